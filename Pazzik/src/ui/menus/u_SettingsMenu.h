#pragma once

#include "u_Menu.h"

// "SETTINGS MENU": the preferences and system menus.
class u_SettingsMenu : public u_Menu
{
    Q_OBJECT

public:
    explicit u_SettingsMenu(u_MainWindow* mWindow);

public slots:
    void retranslateUI() override;
};
