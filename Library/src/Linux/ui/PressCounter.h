#pragma once

#include <QtGlobal>

#include <functional>

// The service gesture of the keypads: presses of one key in a row, each within
// maxGapMs of the one before; the press that makes `needed` answers true and
// starts the count again. The clock (milliseconds) is the user interface's
// clock (UiElapsedTimer) unless one is given.
class PressCounter
{
public:
    using Clock = std::function<qint64()>;

    PressCounter(int needed, qint64 maxGapMs, Clock clock = Clock());

    bool press();
    // A null clock restores the user interface's clock; the count starts afresh.
    void setClock(Clock clock);

private:
    int needed;
    qint64 maxGapMs;
    Clock now;
    int pressedCntr = 0;
    qint64 lastPressMs = 0;
    bool pressedBefore = false;
};
