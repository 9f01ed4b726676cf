#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/WfgSetup.h"

#include <QString>

class I_KevaruBench;

// Pulse align: the generator drives the station's meter with a setup's
// waveform (or the customer load does) while the unit counts the meter's
// pulses, so the operator can line the meter's pulse output up. A
// sub-state machine stepped once per tick while the mode is active.
class PulseAlignProcedure
{
public:
    enum State : qint32 { VERIFY, ENTER_CL_STATE, POWER_ON, UPDATE_DRV_STATE, COUNT };

    explicit PulseAlignProcedure(I_KevaruBench& bench) : bench(bench) {}

    // The entry checks, then the mode with its first sub-state.
    ErrorCodeString enter(const QString& setupName, const WfgSetup& setup);
    void step();

private:
    I_KevaruBench& bench;
};
