/*
 * Sounds one beep per call, either by the board itself or as an on and an off half period that a
 * timer plays out.
 */
#include "drivers/Beeper.h"

#include "drivers/MBoardFpga.h"

namespace {
constexpr int beepTickMs = 30;
constexpr int maxBeepHalfPeriods = 6;
}

void Beeper::beep()
{
    if (board.getFpgaVersion() > Version(1, 1, 0, 'r')) {
        board.beep();
        return;
    }
    if (!timer) {
        timer = new QTimer(this);
        timer->setTimerType(Qt::PreciseTimer);
        connect(timer, &QTimer::timeout, this, &Beeper::tick);
    }
    // 6 still passes, so at most 8 half periods, four beeps, are queued.
    if (halfPeriods > maxBeepHalfPeriods)
        return;
    halfPeriods += 2;
    if (!timer->isActive())
        timer->start(beepTickMs);
}

void Beeper::tick()
{
    if (halfPeriods <= 0) {
        timer->stop();
        return;
    }
    board.setBuzzerEnabled(halfPeriods % 2 == 0);
    --halfPeriods;
}
