#pragma once

#include "Common/drivers/I_Clock.h"
#include "Common/drivers/SteadyClock.h"

#include <QDateTime>

#include <functional>
#include <memory>

// What differs between a program's core on the instrument and in a test, as
// every core takes it; a core's own options add to it.
struct CoreOptions
{
    quint16 jsonPort = 1235;
    // How long a tick waits for a frequency-domain result before it runs anyway.
    int metTimeoutMs = 300;
    qint64 rebootDelayMs = 15000;
    // Monotonic time of the core's timing (activity, reboot delay).
    std::shared_ptr<I_Clock> clock = SteadyClock::shared();
    // Local wall time (the start notices, the stamps of status and saves).
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    bool quitWhenDestroyed = true;
    // The program's core owns its workers and ends them; a test that
    // started its own keeps them.
    bool ownsWorkers = true;
};
