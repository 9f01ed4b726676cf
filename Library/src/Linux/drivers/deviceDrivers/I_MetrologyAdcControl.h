#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QtGlobal>

// What a metrology engine fed by the companion core's ring asks of the
// main-board FPGA: whether it runs, the converters on or off, and their
// master clock. The program's FPGA driver answers on the unit, a simulated
// board in the simulator.
class I_MetrologyAdcControl
{
public:
    virtual ~I_MetrologyAdcControl() = default;

    // False while the FPGA is held in reset.
    virtual bool isFpgaOn() const = 0;
    virtual ErrorCodeString setAdcsEnabled(bool enabled) = 0;
    // The clock for a line at `fundamental` Hz sampled `pointsPerCycle` times
    // a cycle, decimating by 256.
    virtual ErrorCodeString setMclk(double fundamental, qint32 pointsPerCycle) = 0;
};
