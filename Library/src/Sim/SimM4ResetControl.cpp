/*
 * Models a reset register whose self-clearing bits drop after a set number of reads. write()
 * starts the countdown and read() advances it, so time here is counted in reads.
 */
#include "SimM4ResetControl.h"

#include <QMutexLocker>

quint32 SimM4ResetControl::read()
{
    QMutexLocker locker(&mutex);
    // Taken before the countdown: with a count of 1 the first read still sees the bit, the second
    // does not.
    const quint32 seen = current;
    if ((current & kSelfClearing) && fault != SimM4ResetFault::StuckReset) {
        if (readsUntilClear > 0)
            --readsUntilClear;
        if (readsUntilClear == 0)
            current &= ~kSelfClearing;
    }
    return seen;
}

void SimM4ResetControl::write(quint32 value)
{
    QMutexLocker locker(&mutex);
    current = value;
    readsUntilClear = clearAfterReads;
    if (readsUntilClear == 0 && fault != SimM4ResetFault::StuckReset)
        current &= ~kSelfClearing;
}

void SimM4ResetControl::setFault(SimM4ResetFault newFault)
{
    QMutexLocker locker(&mutex);
    fault = newFault;
}

void SimM4ResetControl::setClearAfterReads(int reads)
{
    QMutexLocker locker(&mutex);
    // Takes effect from the next write; a negative count becomes 0, which clears the bits at once.
    clearAfterReads = qMax(0, reads);
}

bool SimM4ResetControl::isReleased() const
{
    QMutexLocker locker(&mutex);
    return (current & kEnable) && !(current & (kNonSelfClearingReset | kSelfClearing));
}

quint32 SimM4ResetControl::value() const
{
    QMutexLocker locker(&mutex);
    return current;
}
