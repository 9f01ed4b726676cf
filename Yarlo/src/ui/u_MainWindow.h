#pragma once

#include "Linux/ui/CoreRecords.h"
#include "Linux/ui/Iu_MainWindow.h"
#include "Projects/ActiveCompMainApp/ActiveCompAdcResultsBuffer.h"
#include "Projects/ActiveCompMainApp/ActiveCompCommands.h"
#include "Projects/Yarlo/YarloConfig.h"
#include "Projects/Yarlo/YarloFixedConfig.h"
#include "Projects/Yarlo/YarloPreferences.h"
#include "Projects/Yarlo/YarloStatus.h"

#include <QMetaMethod>

class Iu_Popup;
class QLabel;
class Ui_u_MainWindow;
class u_Page;

using YarloRecords = CoreRecords<YarloStatus, YarloPreferences, YarloConfig, YarloFixedConfig>;

// The console's window on the library's shell, 800 x 480, with four soft keys
// and an overlay line for measurement errors: it hands each broadcast to the
// page on screen, shows the disconnected-board icon, turns the status's
// prompts into popups whose replies go back to the core, and carries the
// pages' requests to the core as signals.
class u_MainWindow : public Iu_MainWindow, public YarloRecords
{
    Q_OBJECT

public:
    static constexpr int screenWidth = 800;
    static constexpr int screenHeight = 480;

    // The single window, made on first call.
    static u_MainWindow* getInstance();
    ~u_MainWindow() override;

    void setOverlayError(const QString& msg);

    const YarloStatus& systemStatus() const { return prvSystemStatus; }
    const YarloPreferences& preferences() const { return myPrefs; }
    const YarloConfig& configuration() const { return myConfig; }
    const YarloFixedConfig& fixedConfiguration() const { return myFixedConfig; }

    // The popup of the core's current prompt, if one is open or finished.
    Iu_Popup* currentPopup() const { return corePopup; }
    QLabel* overlay() const { return lblErrMsgOverlay; }
    const Ui_u_MainWindow* form() const { return ui; }
    u_Page* currentPage() const;
    // Whether a core (or a test's stand-in) receives a request signal.
    bool isRequestConnected(const QMetaMethod& signal) const { return isSignalConnected(signal); }

    // The picture of the disconnected-board icon at a second of the clock.
    static QString boardDisconnectedImage(int second);
    // How long the start-up keeps the event loop turning after the main page
    // exists (3000 ms); tests shorten it.
    static void setMainPageSettleMs(int ms) { mainPageSettleMs = ms; }

signals:
    void gotoNormalModeReq(eLambda retLambda);
    void goto1ARefModeReq(eLambda retLambda);
    void gotoDemagModeReq(eLambda retLambda);
    void startHoldAndMeasureReq(qint32 seconds, eLambda retLambda);
    void stopHoldAndMeasureReq(eLambda retLambda);
    void setUserPreferencesReq(YarloPreferences userPrefs, eLambda retLambda);
    void sendSerialDataReq(eLambda retLambda);
    void getActiveCompADC1Buffer(ACTIVE_COMP_ADC1 chan, ActiveCompAdcResultsBufferLambda retLambda);

public slots:
    void systemStatusUpdated(const YarloStatus& status);
    void userPrefUpdated(const YarloPreferences& prefs);
    void configUpdated(const YarloConfig& config, const YarloFixedConfig& fixedConfig);
    void executePopupKeyPress(int key, int modifiers, QString text) override;

protected:
    u_MainWindow();

    void _createMainPage() override;
    Iu_Page* _makePage(const QString& name) override;

private:
    static int mainPageSettleMs;

    void updateHeaderIcons(const YarloStatus& status);
    void showPopupHandler(const YarloStatus& status);
    Iu_Popup* openPopup(const YarloStatus& status);
    void popupFinished(Iu_Popup* popup);

    Ui_u_MainWindow* ui;
    QLabel* lblErrMsgOverlay = nullptr;

    // The prompt last turned into a popup (or into no popup); the window lives
    // as long as the program, so these do too.
    qint32 lastWaitState = YarloStatus::YRL_WAIT_NONE;
    QString lastWaitMsg;
    // The open popup has sent its reply to the core.
    bool popupReplied = false;
};
