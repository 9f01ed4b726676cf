#pragma once

#include "u_Menu.h"

// The first page: MANUAL, SEQUENCE, DATABASE, SETTINGS, SYSTEM, with the station group.
class u_MainMenu : public u_Menu
{
    Q_OBJECT

public:
    explicit u_MainMenu(u_MainWindow* window);
};
