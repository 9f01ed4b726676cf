#pragma once

#include "u_Menu.h"

// GENERAL, USERS, TESTING and CAL options.
class u_PreferencesMenu : public u_Menu
{
    Q_OBJECT

public:
    explicit u_PreferencesMenu(u_MainWindow* window);
};
