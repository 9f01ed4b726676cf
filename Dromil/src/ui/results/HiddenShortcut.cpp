#include "HiddenShortcut.h"

#include <QElapsedTimer>

namespace {
qint64 monotonicMs()
{
    static QElapsedTimer sinceStart;
    if (!sinceStart.isValid())
        sinceStart.start();
    return sinceStart.elapsed();
}

std::function<qint64()>& shortcutClock()
{
    static std::function<qint64()> clock = monotonicMs;
    return clock;
}
}

void HiddenShortcut::setClock(std::function<qint64()> clock)
{
    shortcutClock() = clock ? std::move(clock) : std::function<qint64()>(monotonicMs);
}

bool HiddenShortcut::press()
{
    const qint64 now = shortcutClock()();
    if (!started || now - lastPressMs > maxGapMs)
        pressedCntr = 0;
    started = true;
    lastPressMs = now;
    if (++pressedCntr > pressesNeeded - 1) {
        pressedCntr = 0;
        return true;
    }
    return false;
}
