#pragma once

#include "Linux/ui/PressCounter.h"
#include "u_Menu.h"

// "SYSTEM MENU": temperatures, configuration and calibration; Page Up
// returns to the settings menu. Quick presses of the blank F3 open the
// diagnostics menu.
class u_SystemMenu : public u_Menu
{
    Q_OBJECT

public:
    static constexpr int diagPresses = 5;
    static constexpr qint64 diagMaxGapMs = 1000;

    explicit u_SystemMenu(u_MainWindow* mWindow);

    // The presses count for all system menus of the program; tests give the clock.
    static PressCounter& diagCounter();

public slots:
    void retranslateUI() override;
    void on_btnMenu3_clicked() override;

protected:
    bool processKeyEvent(qint32 key) override;
};
