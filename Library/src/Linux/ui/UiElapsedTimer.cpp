/*
 * Measures elapsed time on one replaceable clock shared by the whole process.
 */
#include "UiElapsedTimer.h"

#include "Common/drivers/SteadyClock.h"

#include <limits>

namespace {
std::shared_ptr<I_Clock>& uiClock()
{
    static std::shared_ptr<I_Clock> current = SteadyClock::shared();
    return current;
}
}

qint64 UiElapsedTimer::elapsed() const
{
    // Never started gives the largest qint64, so it reaches any limit.
    return started ? now() - startMs : std::numeric_limits<qint64>::max();
}

qint64 UiElapsedTimer::now()
{
    return uiClock()->nowMs();
}

void UiElapsedTimer::setClock(std::shared_ptr<I_Clock> newClock)
{
    uiClock() = newClock ? std::move(newClock) : SteadyClock::shared();
}
