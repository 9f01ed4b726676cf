#pragma once

#include "Common/structs/PartNumber.h"
#include "Common/structs/SerialNumber.h"
#include "Common/structs/db/EvseCharger.h"
#include "Linux/ui/Iu_Page.h"
#include "Projects/Dromil/DromilConfig.h"
#include "Projects/Dromil/DromilFixedConfig.h"
#include "Projects/Dromil/DromilPreferences.h"
#include "Projects/Dromil/DromilStatus.h"
#include "Projects/GfciMainApp/GfciGroundFaultParams.h"
#include "Projects/GfciMainApp/GfciProxStruct.h"
#include "Projects/MitmMainApp/MitmProductInfo.h"

class DatabaseHandle;
class u_MainWindow;

// Base of every charger tester page: read access to the main window's copies
// of the core's records, the three hooks through which a page follows them
// (also run on every show, so a page fills itself the same way either time),
// one wrapper per request of this program (each raises the window's signal
// with copies of its arguments) and the database handle all pages share.
class u_Page : public Iu_Page
{
    Q_OBJECT

public:
    explicit u_Page(u_MainWindow* window);
    ~u_Page() override;

    // One handle for all pages, on the unit's database; opened by its first query.
    static DatabaseHandle& myDB();

    const DromilStatus& getPrevSystemStatus() const;
    const DromilPreferences& getPrevUserPrefs() const;
    const DromilConfig& getPrevConfig() const;
    const DromilFixedConfig& getPrevFixedConfig() const;
    const EvseCharger& getChargerInfo() const;
    const EvsePort& getPortInfo() const;

    void gotoDornel7CalMode(eLambda retLambda);
    void setUserPreferences(const DromilPreferences& prefs, eLambda retLambda);
    void setConfiguration(const DromilConfig& config, eLambda retLambda);
    void setEvseCharger(const EvseCharger& charger, const QString& portName, eLambda retLambda);
    void passFailEvseTestResult(qint32 index, qint32 iteration, double pricePerKWh, double energyWh, double sale,
                                eLambda retLambda);
    void gfciSetGfciProx(const GfciProxStruct& prox, eLambda retLambda);
    void gfciSetGroundFault(const GfciGroundFaultParams& params, eLambda retLambda);
    void gfciSetDiagControl(qint32 diagIndex, bool enable, eLambda retLambda);
    void mitmSetProductInfo(const MitmProductInfo& info, eLambda retLambda);
    void mitmSetProxSwitchBtn(bool enable, eLambda retLambda);
    void setMcDeviceSerialPartNumber(quint8 addr, const PartNumber& pn, const SerialNumber& sn, eLambda retLambda);

    // Tests reach the page's own key handling through this.
    bool handleKey(qint32 key) { return processKeyEvent(key); }

    // An error answer as the user sees it: its message, or "Error: %1."
    // with the code when the message is empty.
    static QString errorText(const ErrorCodeString& error);

public slots:
    virtual void systemStatusUpdated(const DromilStatus& status);
    virtual void userPrefUpdated(const DromilPreferences& prefs);
    virtual void configUpdated(const DromilConfig& config, const DromilFixedConfig& fixedConfig);

protected:
    bool _keyPressEvent(QKeyEvent* event) override;
    void _showEvent(QShowEvent* event) override;
    void _hideEvent(QHideEvent* event) override;

    u_MainWindow* myWindow;
};
