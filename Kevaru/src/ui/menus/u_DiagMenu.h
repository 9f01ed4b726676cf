#pragma once

#include "u_Menu.h"

// LOGS, DB VIEWER and STATUS; Page Up returns to the system menu.
class u_DiagMenu : public u_Menu
{
    Q_OBJECT

public:
    explicit u_DiagMenu(u_MainWindow* window);

protected:
    bool processKeyEvent(qint32 key) override;
};
