#pragma once

#include "Linux/ui/settings/GeneralOptionsPage.h"
#include "ui/settings/Ui_u_GeneralOptions.h"
#include "ui/u_Page.h"

// "GENERAL OPTIONS" of the meter test board: the clock, the time zone and the
// language, which goes with SAVE.
class u_GeneralOptions : public GeneralOptionsPage<u_Page, Ui_u_GeneralOptions, PazzikPreferences>
{
    Q_OBJECT

public:
    explicit u_GeneralOptions(u_MainWindow* mWindow);

    void loadSupportedLanguage();

public slots:
    void updateCoreUserPrefs();
    void settingsChanged();
    void userPrefUpdated(const PazzikPreferences& prefs) override;
    void retranslateUI() override;

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;
    void openNetworkSetup() override;

private:
    void enableCancelEditButtons(bool enable);
    PazzikPreferences prefsWithChosenLanguage() const;
    void saveLanguage();
};
