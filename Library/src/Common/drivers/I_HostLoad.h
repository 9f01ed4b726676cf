#pragma once

#include <QtGlobal>

// Whether the host's processors were all taken at some moment, so that a
// thread of a simulated device may not have had its chance to run.
class I_HostLoad
{
public:
    virtual ~I_HostLoad() = default;

    // Grows by one for every moment the host was seen too busy to run every
    // ready thread: a change between two readings is a busy host between them.
    virtual quint64 busyMoments() const = 0;
    // The host is too busy right now.
    virtual bool busyNow() const = 0;
};
