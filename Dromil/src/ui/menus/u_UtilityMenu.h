#pragma once

#include "u_Menu.h"

// The service (utility) menu, reached by the system menu's hidden F4 series. Page Up
// returns to the system menu.
class u_UtilityMenu : public u_Menu
{
    Q_OBJECT

public:
    explicit u_UtilityMenu(u_MainWindow* window);
};
