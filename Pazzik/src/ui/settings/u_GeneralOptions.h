#pragma once

#include "ui/u_Page.h"

class QTimer;
class Ui_u_GeneralOptions;

// "GENERAL OPTIONS": the unit's date and time, its time zone (sent a second
// after the last pick, so that only the last of quick picks goes) and the
// language (sent with SAVE); F1 opens the network setup.
class u_GeneralOptions : public u_Page
{
    Q_OBJECT

public:
    static constexpr int timeZoneDelayMs = 1000;

    explicit u_GeneralOptions(u_MainWindow* mWindow);
    ~u_GeneralOptions() override;

    const Ui_u_GeneralOptions* form() const { return ui; }
    void loadSupportedLanguage();

public slots:
    void on_cmbTimeZone_activated(int index);
    void updateCoreTimeZone();
    void updateCoreUserPrefs();
    void settingsChanged();
    void systemStatusUpdated(const PazzikStatus& status) override;
    void userPrefUpdated(const PazzikPreferences& prefs) override;
    void retranslateUI() override;

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;

private:
    void enableCancelEditButtons(bool enable);
    PazzikPreferences prefsWithChosenLanguage() const;
    void saveLanguage();

    Ui_u_GeneralOptions* ui;
    QTimer* delayUpdateTimeZoneTmr;
};
