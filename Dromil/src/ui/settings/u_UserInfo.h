#pragma once

#include "u_PrefsEditPage.h"

class Ui_u_UserInfo;

// The user name and the system name, trimmed, saved on SAVE.
class u_UserInfo : public u_PrefsEditPage
{
    Q_OBJECT

public:
    explicit u_UserInfo(u_MainWindow* window);
    ~u_UserInfo() override;

    DromilPreferences getPrefsFromUi() const override;

protected:
    void fillForm(const DromilPreferences& prefs) override;

private:
    Ui_u_UserInfo* ui;
};
