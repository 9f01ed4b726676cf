#pragma once

#include "Linux/ui/FormOwner.h"
#include "u_PrefsEditPage.h"

class Ui_u_TestingOptions;

// The kWh digits, the default mains frequency and the beeper, saved on SAVE.
class u_TestingOptions : public FormOwner<u_PrefsEditPage, Ui_u_TestingOptions>
{
    Q_OBJECT

public:
    explicit u_TestingOptions(u_MainWindow* window);

    DromilPreferences getPrefsFromUi() const override;

protected:
    void fillForm(const DromilPreferences& prefs) override;
};
