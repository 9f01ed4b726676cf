#pragma once

#include <pthread.h>
#include <sched.h>

// The companion core is a real-time processor: its consumers call it dead
// after about 45 ms without data. Where the host allows it, the thread that
// plays it runs at the lowest real-time priority, so that a busy host delays
// it by microseconds instead of a scheduler slice; it sleeps most of the time.
// Where the host refuses, the thread keeps its ordinary priority.
namespace SimRealTimeThread {
inline bool raiseCurrentIfAllowed()
{
    sched_param param{};
    param.sched_priority = sched_get_priority_min(SCHED_FIFO);
    return pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0;
}
}
