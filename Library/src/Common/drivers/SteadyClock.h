#pragma once

#include "Common/drivers/I_Clock.h"

#include <QElapsedTimer>

#include <memory>

// The real monotonic clock; sleeping blocks the calling thread.
class SteadyClock : public I_Clock
{
public:
    SteadyClock();

    qint64 nowMs() const override;
    void sleepMs(qint64 ms) override;

    // One instance for the whole process, the default of every clock parameter.
    static std::shared_ptr<I_Clock> shared();

private:
    QElapsedTimer timer;
};
