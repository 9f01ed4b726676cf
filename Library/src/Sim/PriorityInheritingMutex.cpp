/*
 * Wraps a POSIX mutex created with the priority-inheritance protocol, so that std::lock_guard can
 * hold it.
 */
#include "PriorityInheritingMutex.h"

PriorityInheritingMutex::PriorityInheritingMutex()
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    // Where the protocol is not supported the mutex stays an ordinary one.
    pthread_mutexattr_setprotocol(&attributes, PTHREAD_PRIO_INHERIT);
    pthread_mutex_init(&handle, &attributes);
    // The attributes matter only while the mutex is initialised; destroying them leaves it as
    // configured.
    pthread_mutexattr_destroy(&attributes);
}

PriorityInheritingMutex::~PriorityInheritingMutex()
{
    pthread_mutex_destroy(&handle);
}

void PriorityInheritingMutex::lock()
{
    pthread_mutex_lock(&handle);
}

void PriorityInheritingMutex::unlock()
{
    pthread_mutex_unlock(&handle);
}

bool PriorityInheritingMutex::try_lock()
{
    // Never waits: a mutex already held gives false.
    return pthread_mutex_trylock(&handle) == 0;
}
