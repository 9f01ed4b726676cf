#pragma once

#include "Linux/ui/Iu_MainWindow.h"
#include "Projects/ActiveCompMainApp/ActiveCompCommands.h"
#include "Projects/Yarlo/YarloConfig.h"
#include "Projects/Yarlo/YarloFixedConfig.h"
#include "Projects/Yarlo/YarloPreferences.h"
#include "Projects/Yarlo/YarloStatus.h"
#include "workers/SerialComm.h"

#include <QList>

class QLabel;
class QPushButton;
class QStackedWidget;

// The console's one main window, 800 x 480: title bar, a stack of pages and
// four soft keys. It keeps the latest copy of each of the core's broadcasts
// (pages read the instrument state only from these) and carries the pages'
// requests to the core as signals.
//
// Until the console's pages exist the stack holds one live panel with the
// comparison, the burden and the prompt of the last status.
class u_MainWindow : public Iu_MainWindow
{
    Q_OBJECT

public:
    static constexpr int screenWidth = 800;
    static constexpr int screenHeight = 480;

    // The single window, made on first call.
    static u_MainWindow* getInstance();
    ~u_MainWindow() override;

    void setPageTitle(const QString& title) override;
    QString getPageTitle() override;
    void setButton(quint32 btnNum, const QString& text, bool enable) override;
    bool isButtonEnabled(quint32 btnNum) override;
    QString getButtonText(quint32 btnNum) override;

    const YarloStatus& systemStatus() const { return prvSystemStatus; }
    const YarloPreferences& preferences() const { return myPrefs; }
    const YarloConfig& configuration() const { return myConfig; }
    const YarloFixedConfig& fixedConfiguration() const { return myFixedConfig; }
    QString liveText() const;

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
    Iu_Page* _createPage(const QString& name) override;
    QStackedWidget* _getStackedWidget() override { return stackedWidget; }

private:
    void buildForm();

    YarloStatus prvSystemStatus;
    YarloPreferences myPrefs;
    YarloConfig myConfig;
    YarloFixedConfig myFixedConfig;

    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QLabel* livePanel = nullptr;
    QList<QPushButton*> btnF;
};
