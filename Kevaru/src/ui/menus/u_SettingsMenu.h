#pragma once

#include "u_Menu.h"

// GENERAL, USERS, DISPLAY, TESTING, CALIBRATION: the settings pages.
class u_SettingsMenu : public u_Menu
{
    Q_OBJECT

public:
    explicit u_SettingsMenu(u_MainWindow* window);
};
