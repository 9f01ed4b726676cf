#pragma once

#include "Linux/ui/FormOwner.h"
#include "u_PrefsEditPage.h"

class Ui_u_UserInfo;

// The user name and the system name, trimmed, saved on SAVE.
class u_UserInfo : public FormOwner<u_PrefsEditPage, Ui_u_UserInfo>
{
    Q_OBJECT

public:
    explicit u_UserInfo(u_MainWindow* window);

    DromilPreferences getPrefsFromUi() const override;

protected:
    void fillForm(const DromilPreferences& prefs) override;
};
