#pragma once

#include "u_Menu.h"

// The main menu: MANUAL, SEQUENCE, DATABASE, PREFS and SYSTEM, with the charger panel.
class u_MainMenu : public u_Menu
{
    Q_OBJECT

public:
    explicit u_MainMenu(u_MainWindow* window);
};
