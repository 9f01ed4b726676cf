#pragma once

#include "Common/structs/CallbackTypes.h"
#include "Linux/ui/Iu_MainWindow.h"
#include "Projects/Dromil/DromilConfig.h"
#include "Projects/Dromil/DromilFixedConfig.h"
#include "Projects/Dromil/DromilPreferences.h"
#include "Projects/Dromil/DromilStatus.h"

#include <QString>

class QLabel;
class QStackedWidget;

// The charger tester's main window: the requests its pages send to the core,
// the copies of the core's records the pages read, and a header, an empty
// page stack and five soft keys until the pages come. Lives on the GUI thread.
class u_MainWindow : public Iu_MainWindow
{
    Q_OBJECT

public:
    static constexpr int screenWidth = 1024;
    static constexpr int screenHeight = 600;

    static u_MainWindow* getInstance();

    void setPageTitle(const QString& title) override;
    QString getPageTitle() override;
    void setButton(quint32 btnNum, const QString& text, bool enable) override;
    bool isButtonEnabled(quint32 btnNum) override;
    QString getButtonText(quint32 btnNum) override;

    // The latest records the core broadcast.
    const DromilStatus& systemStatus() const { return status; }
    const DromilPreferences& userPreferences() const { return prefs; }
    const DromilConfig& configuration() const { return config; }
    const DromilFixedConfig& fixedConfiguration() const { return fixedConfig; }

public slots:
    void systemStatusUpdated(const DromilStatus& nStatus);
    void userPrefUpdated(const DromilPreferences& nPrefs);
    void configUpdated(const DromilConfig& nConfig, const DromilFixedConfig& nFixedConfig);
    void executePopupKeyPress(int key, int modifiers, QString text) override;

signals:
    void gotoDornel7CalModeReq(eLambda retLambda);
    void setUserPreferencesReq(DromilPreferences prefs, eLambda retLambda);
    void setConfigurationReq(DromilConfig config, eLambda retLambda);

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
    DromilStatus status;
    DromilPreferences prefs;
    DromilConfig config;
    DromilFixedConfig fixedConfig;
};
