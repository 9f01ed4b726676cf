#pragma once

#include <QtGlobal>

#include <functional>

// A service page opened by the fifth press in a row of one key, each press
// at most a second after the one before. One instance per key, shared by
// every page that offers it.
class HiddenShortcut
{
public:
    static constexpr qint64 maxGapMs = 1000;
    static constexpr int pressesNeeded = 5;

    // True on the press that opens the page; the count then starts again.
    bool press();

    // Milliseconds of a monotonic clock; tests give their own.
    static void setClock(std::function<qint64()> clock);

private:
    int pressedCntr = 0;
    qint64 lastPressMs = 0;
    bool started = false;
};
