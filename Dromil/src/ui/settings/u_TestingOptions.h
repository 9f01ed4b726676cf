#pragma once

#include "u_PrefsEditPage.h"

class Ui_u_TestingOptions;

// The kWh digits, the default mains frequency and the beeper, saved on SAVE.
class u_TestingOptions : public u_PrefsEditPage
{
    Q_OBJECT

public:
    explicit u_TestingOptions(u_MainWindow* window);
    ~u_TestingOptions() override;

    DromilPreferences getPrefsFromUi() const override;

protected:
    void fillForm(const DromilPreferences& prefs) override;

private:
    Ui_u_TestingOptions* ui;
};
