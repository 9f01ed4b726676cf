#pragma once

#include "Common/structs/StdPulseParams.h"
#include "Common/structs/db/CtRatio.h"
#include "Common/structs/db/MeterStation.h"
#include "Common/structs/db/Sequence.h"
#include "Common/structs/db/VtRatio.h"
#include "Common/structs/db/WfgSetup.h"
#include "Linux/ui/CorePromptGate.h"
#include "Linux/ui/CoreRecords.h"
#include "Linux/ui/Iu_MainWindow.h"
#include "Linux/ui/kit/BatteryGauge.h"
#include "Projects/Kevaru/KevaruConfig_2_0_0.h"
#include "Projects/Kevaru/KevaruFixedConfig.h"
#include "Projects/Kevaru/KevaruPreferences1_0_1.h"
#include "Projects/Kevaru/KevaruStatus.h"

#include <QPointer>
#include <QTimer>
#include <QVector>

class Iu_Popup;
class Ui_u_MainWindow;
class u_Page;
class u_PulseAlignCheck;

using KevaruRecords = CoreRecords<KevaruStatus, KevaruPreferences1_0_1, KevaruConfig_2_0_0, KevaruFixedConfig>;

// The field tester's window on the library's shell, 1024 x 600: it turns
// every status into header icons and the battery gauge, the result page of a
// running test, the pulse-align and calibration popups and the popups of the
// core's prompt, hands each broadcast to the page in front and carries the
// pages' requests to the core as signals.
class u_MainWindow : public Iu_MainWindow, public KevaruRecords
{
    Q_OBJECT

public:
    static constexpr int screenWidth = 1024;
    static constexpr int screenHeight = 600;

    // The single window, made on first call.
    static u_MainWindow* getInstance();
    ~u_MainWindow() override;

    u_Page* currentPage() const;
    const Ui_u_MainWindow* form() const { return ui; }
    Iu_Popup* getCalibrationPopup() const { return calibrationPopup; }
    u_PulseAlignCheck* getPulseAlignPopup() const;
    static QTimer* getBlinkTimer() { return BatteryGauge::blinkTimer(); }

signals:
    void setStationReq(MeterStation info, eLambda retLambda);
    void gotoAdmCalibrationReq(eLambda retLambda);
    void gotoPulseAlignModeReq(QString wfgSetupName, WfgSetup cdefs, eLambda retLambda);
    void gotoSequenceModeReq(Sequence sequence, eLambda retLambda);
    void gotoWfgCalibrationReq(eLambda retLambda);
    void gotoBurdenCalibrationReq(eLambda retLambda);
    void passFailAdmittanceTestResultReq(qint32 index, qint32 iteration, quint8 phase, bool passed,
                                         eLambda retLambda);
    void passFailBurdenRatioTestResultReq(qint32 index, qint32 iteration, quint8 phase, double accClassMultiplier,
                                          eLambda retLambda);
    void passFailCtVerificationTestResultReq(qint32 index, qint32 iteration, quint8 phase, const CtRatio& testRatio,
                                             eLambda retLambda);
    void passFailVtVerificationTestResultReq(qint32 index, qint32 iteration, quint8 phase, const VtRatio& testRatio,
                                             eLambda retLambda);
    void setProbeRange(quint8 chan, quint8 range);
    void newTestSessionReq(eLambda retLambda);
    void setUserPreferencesReq(KevaruPreferences1_0_1 userPrefs, eLambda retLambda);
    void setPulseParamsReq(const StdPulseParams& nParams, eLambda retLambda);
    void ratioVerificationPopupClosed(qint32 reply, qint32 primary, qint32 secondary, bool copyToAll,
                                      eLambda retLambda);
    void unmountFlashDriveReq(QString deviceName, eLambda retLambda);

public slots:
    void systemStatusUpdated(const KevaruStatus& status);
    void userPrefUpdated(const KevaruPreferences1_0_1& prefs);
    void configUpdated(const KevaruConfig_2_0_0& config, const KevaruFixedConfig& fixedConfig);
    void executePopupKeyPress(int key, int modifiers, QString text) override;

protected:
    u_MainWindow();

    void _createMainPage() override;
    Iu_Page* _makePage(const QString& pageName) override;

private:
    void updateMainWindowIcons(const KevaruStatus& status);
    void updateBatteryIcons(const KevaruStatus& status);

    void showPageHandler(const KevaruStatus& status);
    void showPopupHandler(const KevaruStatus& status);
    void showModePopups(const KevaruStatus& status);
    Iu_Popup* createWaitStatePopup(const KevaruStatus& status);
    // The request that carries a popup's answer: the popup stays answered
    // until the core has taken the answer (CorePromptGate).
    eLambda answerTaken();

    Ui_u_MainWindow* ui;
    QPointer<Iu_Popup> calibrationPopup;
    QPointer<u_PulseAlignCheck> pulseAlignPopup;

    CorePromptGate prompts{KevaruStatus::ZV_WAIT_NONE};

};
