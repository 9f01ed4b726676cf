#pragma once

#include "u_Menu.h"

// "DIAGNOSTICS MENU": the logs, the database viewer and the status; Page Up returns to the system menu.
class u_DiagMenu : public u_Menu
{
    Q_OBJECT

public:
    explicit u_DiagMenu(u_MainWindow* mWindow);

public slots:
    void retranslateUI() override;

protected:
    bool processKeyEvent(qint32 key) override;
};
