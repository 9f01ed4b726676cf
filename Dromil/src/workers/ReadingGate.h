#pragma once

#include <QtGlobal>

// The unit monitor reports every 100 ms but reads its temperatures every
// second and its battery every three: most reports repeat the last reading.
// The thermal and battery rules count readings, so a report counts only once
// the sensor's period has passed since the last one counted; one odd reading
// then never passes for three.
class ReadingGate
{
public:
    explicit ReadingGate(qint64 periodMs) : periodMs(periodMs) {}

    bool fresh(qint64 nowMs)
    {
        if (counted && nowMs - lastMs < periodMs)
            return false;
        counted = true;
        lastMs = nowMs;
        return true;
    }

private:
    const qint64 periodMs;
    bool counted = false;
    qint64 lastMs = 0;
};
