#pragma once

#include "u_Menu.h"

// TEMPS, CONFIG and CAL. F3 and F4 are blank; a quick series of presses of either key
// on the keypad opens the diagnostics (F3) or the utility menu (F4).
class u_SystemMenu : public u_Menu
{
    Q_OBJECT

public:
    explicit u_SystemMenu(u_MainWindow* window);

    // How many presses, each within how long of the one before, open a
    // hidden menu.
    static void setServiceAccess(int count, qint64 intervalMs);
    static int serviceAccessCount();
    static qint64 serviceAccessIntervalMs();

public slots:
    void on_btnMenu3_clicked() override;
    void on_btnMenu4_clicked() override;
};
