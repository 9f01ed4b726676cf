#pragma once

#include "workers/sequencer/EvseCheck.h"

class I_EvseBench;

// The boards a test started with. A board the serial worker lost and found
// again between two ticks looks as it did, but whatever it was doing for
// the test (an injection, a pilot state, a load) was lost with it: the test
// has no measurement left to grade.
class EvseBoardSessions
{
public:
    void remember(const I_EvseBench& bench);
    // The GFCI board lost since the test started ends the sequence, as a
    // board seen gone does.
    EvseCheck gfciCheck(const I_EvseBench& bench) const;
    // The peripheral lost since the test started ends this test.
    EvseCheck perifCheck(const I_EvseBench& bench, const QString& lostText) const;

private:
    quint32 gfciFinds = 0;
    quint32 perifFinds = 0;
};
