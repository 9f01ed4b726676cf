#pragma once

#include "u_Menu.h"

// "MANUAL MENU": drive, and PLC and disconnect on a unit with sockets that is able to.
class u_ManualMenu : public u_Menu
{
    Q_OBJECT

public:
    explicit u_ManualMenu(u_MainWindow* mWindow);

public slots:
    void retranslateUI() override;

    void on_btnMenu3_clicked() override;
    void on_btnMenu4_clicked() override;

    bool offersPlc() const;
    bool offersDisconnect() const;
};
