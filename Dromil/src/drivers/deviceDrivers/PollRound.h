#pragma once

#include "Common/drivers/I_Clock.h"

#include <utility>

// One round of a polling wait on a socket: the socket is waited on for at most
// the round, and what is left of the round passes on the clock. On the real
// clock a round costs at most its length; on a virtual one an empty round
// costs its length in virtual time only.
template<class WaitReady>
bool pollRound(I_Clock& clock, int roundMs, WaitReady&& waitReady)
{
    const qint64 start = clock.nowMs();
    if (std::forward<WaitReady>(waitReady)(roundMs))
        return true;
    const qint64 rest = roundMs - (clock.nowMs() - start);
    if (rest > 0)
        clock.sleepMs(rest);
    return false;
}
