#pragma once

#include <pthread.h>

// A mutex whose holder inherits the priority of the threads waiting on it.
// The simulated companion cores play a real-time processor on a real-time
// thread; the program's ordinary threads share their state. With a plain
// mutex a busy host could preempt an ordinary holder for a whole scheduler
// slice while the real-time thread waits, and the simulated core would stall
// past what its consumers accept. Meets the standard Lockable requirements.
class PriorityInheritingMutex
{
public:
    PriorityInheritingMutex();
    ~PriorityInheritingMutex();
    PriorityInheritingMutex(const PriorityInheritingMutex&) = delete;
    PriorityInheritingMutex& operator=(const PriorityInheritingMutex&) = delete;

    void lock();
    void unlock();
    bool try_lock();

private:
    pthread_mutex_t handle;
};
