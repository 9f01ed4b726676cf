#pragma once

#include "Common/structs/CallbackTypes.h"
#include "Common/structs/Network.h"
#include "Common/structs/db/Meter.h"
#include "Common/structs/db/WfgSetup.h"
#include "Linux/ui/Iu_MainWindow.h"
#include "Projects/Pazzik/PazzikConfig.h"
#include "Projects/Pazzik/PazzikFixedConfig.h"
#include "Projects/Pazzik/PazzikPreferences.h"
#include "Projects/Pazzik/PazzikStatus.h"

#include <QString>
#include <QVector>

class QLabel;
class QStackedWidget;

// The meter test board's main window: the requests its pages send to the
// core, the copies of the core's records the pages read, and a title, an
// empty page stack and five soft keys until the pages come. Lives on the GUI
// thread.
class u_MainWindow : public Iu_MainWindow
{
    Q_OBJECT

public:
    static constexpr int screenWidth = 800;
    static constexpr int screenHeight = 480;

    static u_MainWindow* getInstance();

    void setPageTitle(const QString& title) override;
    QString getPageTitle() override;
    void setButton(quint32 btnNum, const QString& text, bool enable) override;
    bool isButtonEnabled(quint32 btnNum) override;
    QString getButtonText(quint32 btnNum) override;

    // The latest records the core broadcast.
    const PazzikStatus& systemStatus() const { return prvSystemStatus; }
    const PazzikPreferences& userPreferences() const { return myPrefs; }
    const PazzikConfig& configuration() const { return myConfig; }
    const PazzikFixedConfig& fixedConfiguration() const { return myFixedConfig; }

public slots:
    void systemStatusUpdated(const PazzikStatus& nStatus);
    void userPrefUpdated(const PazzikPreferences& nPrefs);
    void configUpdated(const PazzikConfig& nConfig, const PazzikFixedConfig& nFixedConfig);
    void executePopupKeyPress(int key, int modifiers, QString text) override;

signals:
    void gotoMeterDriveModeReq(QString setupName, WfgSetup setup, QString service, eLambda retLambda);
    void gotoPulseAlignModeReq(QString setupName, WfgSetup setup, QString service, eLambda retLambda);
    void gotoDisconnectModeReq(double current, bool backVoltage, eLambda retLambda);
    void gotoPlcModeReq(double voltage, double current, eLambda retLambda);
    void gotoWfgCalModeReq(eLambda retLambda);
    void setUserPreferencesReq(PazzikPreferences prefs, eLambda retLambda);
    // Both Ethernet ports: this unit's and its generator unit's.
    void setNetworkInfoReq(Network primary, Network secondary, eLambda retLambda);
    void setMeterInfoReq(QVector<Meter> meters, QString service, eLambda retLambda);
    void meterReadingsConfirmed(double r0, double r1, double r2, double r3, double r4, double r5, eLambda retLambda);
    void unmountFlashDriveReq(QString deviceName, eLambda retLambda);
    void backupDbReq(QString filePath, eLambda retLambda);

protected:
    void _createMainPage() override;
    Iu_Page* _createPage(const QString& name) override;
    QStackedWidget* _getStackedWidget() override;

private:
    u_MainWindow();

    static u_MainWindow* singleton;

    QLabel* title = nullptr;
    QStackedWidget* stack = nullptr;
    QLabel* softKeys[5] = {};
    PazzikStatus prvSystemStatus;
    PazzikPreferences myPrefs;
    PazzikConfig myConfig;
    PazzikFixedConfig myFixedConfig;
};
