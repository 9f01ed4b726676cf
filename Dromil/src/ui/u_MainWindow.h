#pragma once

#include "Common/structs/CallbackTypes.h"
#include "Common/structs/db/CompanyVehicleLibrary.h"
#include "Common/structs/db/EvseCharger.h"
#include "Common/structs/PartNumber.h"
#include "Common/structs/SerialNumber.h"
#include "Linux/ui/CorePromptGate.h"
#include "Linux/ui/CoreRecords.h"
#include "Linux/ui/Iu_MainWindow.h"
#include "Linux/ui/kit/BatteryGauge.h"
#include "Projects/Dromil/DromilConfig.h"
#include "Projects/Dromil/DromilFixedConfig.h"
#include "Projects/Dromil/DromilPreferences.h"
#include "Projects/Dromil/DromilStatus.h"
#include "Projects/GfciMainApp/GfciGroundFaultParams.h"
#include "Projects/GfciMainApp/GfciProxStruct.h"
#include "Projects/MitmMainApp/MitmProductInfo.h"

#include <QString>

class Iu_Popup;
class QTimer;
class Ui_u_MainWindow;
class u_Page;

using DromilRecords = CoreRecords<DromilStatus, DromilPreferences, DromilConfig, DromilFixedConfig>;

// The charger tester's window on the library's shell, 1024 x 600: it turns
// every status into its header icons and battery gauge, the page of the
// core's mode and the popups of the core's prompt (the test result and test
// vehicle ones its own), hands each broadcast to the page in front and
// carries the pages' requests to the core and the serial worker as signals.
class u_MainWindow : public Iu_MainWindow, public DromilRecords
{
    Q_OBJECT

public:
    static constexpr int screenWidth = 1024;
    static constexpr int screenHeight = 600;
    static constexpr int loginToastMs = 5000;
    // A soft key's padding and borders beside its label.
    static constexpr int softKeyPadding = 32;

    static u_MainWindow* getInstance();
    ~u_MainWindow() override;

    void setButton(quint32 btnNum, const QString& text, bool enable) override;

    u_Page* currentPage() const;
    const Ui_u_MainWindow* form() const { return ui; }
    static QTimer* getBlinkTimer() { return BatteryGauge::blinkTimer(); }

public slots:
    void systemStatusUpdated(const DromilStatus& status);
    void userPrefUpdated(const DromilPreferences& prefs);
    void configUpdated(const DromilConfig& config, const DromilFixedConfig& fixedConfig);
    void executePopupKeyPress(int key, int modifiers, QString text) override;

signals:
    void gotoDornel7CalModeReq(eLambda retLambda);
    void setUserPreferencesReq(DromilPreferences userPrefs, eLambda retLambda);
    void setConfigurationReq(DromilConfig config, eLambda retLambda);
    void setEvseChargerReq(EvseCharger charger, QString portName, eLambda retLambda);
    void passFailEvsePortResultReq(qint32 index, qint32 iteration, double pricePerKWh, double energyWh, double sale,
                                   eLambda retLambda);
    void testResultPopupClosed(double unitPrice, double kwhDel, double totalSale, eLambda retLambda);
    void testVehiclePopupClosed(CompanyVehicleLibrary vehicle, eLambda retLambda);
    void gfciSetGfciProxReq(GfciProxStruct gfciProx, eLambda retLambda);
    void gfciSetGroundFaultReq(GfciGroundFaultParams param, eLambda retLambda);
    void gfciSetDiagControlReq(qint32 diagIndex, bool enable, eLambda retLambda);
    void mitmSetProductInfoReq(MitmProductInfo info, eLambda retLambda);
    void mitmSetProxSwitchBtnReq(bool enable, eLambda retLambda);
    void setMcDeviceSerialPartNumberReq(quint8 addr, PartNumber pn, SerialNumber sn, eLambda retLambda);

protected:
    u_MainWindow();

    void _createMainPage() override;
    Iu_Page* _makePage(const QString& pageName) override;

private:
    void updateMainWindowIcons(const DromilStatus& status);
    void updateBatteryIcons(const DromilStatus& status);
    void showPageHandler(const DromilStatus& status);
    void showPopupHandler(const DromilStatus& status);
    Iu_Popup* createWaitStatePopup(const DromilStatus& status);
    Iu_Popup* createReplyPopup(const DromilStatus& status);

    Ui_u_MainWindow* ui;
    CorePromptGate prompts{DromilStatus::EV_WAIT_NONE};

};
