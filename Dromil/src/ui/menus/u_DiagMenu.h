#pragma once

#include "u_Menu.h"

// The diagnostics menu, reached by the system menu's hidden F3 series: LOGS, DB VIEWER,
// STATUS, METROLOGY. Page Up returns to the system menu.
class u_DiagMenu : public u_Menu
{
    Q_OBJECT

public:
    explicit u_DiagMenu(u_MainWindow* window);
};
