#pragma once

#include "u_Menu.h"

#include <memory>

class I_Clock;

// TEMPS, CONFIGURATION and CALIBRATION; five quick presses of the blank F3
// open the diagnostics menu.
class u_SystemMenu : public u_Menu
{
    Q_OBJECT

public:
    explicit u_SystemMenu(u_MainWindow* window);

    static constexpr qint64 hiddenPressGapMs = 1000;
    static constexpr int hiddenPresses = 5;

    // The clock of the hidden key sequence (monotonic; tests give their own).
    static void setClock(std::shared_ptr<I_Clock> clock);

public slots:
    void on_btnMenu3_clicked() override;
};
