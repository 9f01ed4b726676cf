#pragma once

#include "Common/structs/StdPulseParams.h"
#include "Common/structs/db/CtRatio.h"
#include "Common/structs/db/MeterStation.h"
#include "Common/structs/db/Sequence.h"
#include "Common/structs/db/VtRatio.h"
#include "Common/structs/db/WfgSetup.h"
#include "Linux/ui/Iu_MainWindow.h"
#include "Projects/Kevaru/KevaruConfig_2_0_0.h"
#include "Projects/Kevaru/KevaruFixedConfig.h"
#include "Projects/Kevaru/KevaruPreferences1_0_1.h"
#include "Projects/Kevaru/KevaruStatus.h"

#include <QList>

class QLabel;
class QPushButton;
class QStackedWidget;

// The field tester's one main window, 1024 x 600: title bar, a stack of
// pages and five soft keys. It keeps the latest copy of each of the core's
// broadcasts (pages read the instrument state only from these) and carries
// the pages' requests to the core as signals.
//
// Until the field tester's pages exist the stack holds one live panel with
// the mode, the prompt and the live values of the last status.
class u_MainWindow : public Iu_MainWindow
{
    Q_OBJECT

public:
    static constexpr int screenWidth = 1024;
    static constexpr int screenHeight = 600;

    // The single window, made on first call.
    static u_MainWindow* getInstance();
    ~u_MainWindow() override;

    void setPageTitle(const QString& title) override;
    QString getPageTitle() override;
    void setButton(quint32 btnNum, const QString& text, bool enable) override;
    bool isButtonEnabled(quint32 btnNum) override;
    QString getButtonText(quint32 btnNum) override;

    const KevaruStatus& systemStatus() const { return prvSystemStatus; }
    const KevaruPreferences1_0_1& preferences() const { return myPrefs; }
    const KevaruConfig_2_0_0& configuration() const { return myConfig; }
    const KevaruFixedConfig& fixedConfiguration() const { return myFixedConfig; }
    QString liveText() const;

signals:
    void gotoPulseAlignModeReq(QString setupName, WfgSetup setup, eLambda retLambda);
    void gotoSequenceModeReq(Sequence sequence, eLambda retLambda);
    void gotoWfgCalibrationReq(eLambda retLambda);
    void gotoAdmCalibrationReq(eLambda retLambda);
    void gotoBurdenCalibrationReq(eLambda retLambda);
    void setUserPreferencesReq(KevaruPreferences1_0_1 prefs, eLambda retLambda);
    void setPulseParamsReq(StdPulseParams params, eLambda retLambda);
    void setStationReq(MeterStation station, eLambda retLambda);
    void passFailAdmittanceTestResultReq(qint32 index, qint32 iteration, quint8 phase, bool passed, eLambda retLambda);
    void passFailBurdenRatioTestResultReq(qint32 index, qint32 iteration, quint8 phase, double accClassMultiplier,
                                          eLambda retLambda);
    void passFailCtVerificationTestResultReq(qint32 index, qint32 iteration, quint8 phase, CtRatio ratio,
                                             eLambda retLambda);
    void passFailVtVerificationTestResultReq(qint32 index, qint32 iteration, quint8 phase, VtRatio ratio,
                                             eLambda retLambda);
    void setProbeRange(quint8 phase, quint8 range);
    void newTestSessionReq(eLambda retLambda);
    void ratioVerificationPopupClosed(qint32 reply, qint32 primary, qint32 secondary, bool copyToAll,
                                      eLambda retLambda);
    void unmountFlashDriveReq(QString drive, eLambda retLambda);

public slots:
    void systemStatusUpdated(const KevaruStatus& status);
    void userPrefUpdated(const KevaruPreferences1_0_1& prefs);
    void configUpdated(const KevaruConfig_2_0_0& config, const KevaruFixedConfig& fixedConfig);
    void executePopupKeyPress(int key, int modifiers, QString text) override;

protected:
    u_MainWindow();

    void _createMainPage() override;
    Iu_Page* _createPage(const QString& name) override;
    QStackedWidget* _getStackedWidget() override { return stackedWidget; }

private:
    void buildForm();

    KevaruStatus prvSystemStatus;
    KevaruPreferences1_0_1 myPrefs;
    KevaruConfig_2_0_0 myConfig;
    KevaruFixedConfig myFixedConfig;

    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QLabel* livePanel = nullptr;
    QList<QPushButton*> btnF;
};
