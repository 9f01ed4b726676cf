#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QtGlobal>

// What the metrology engine asks of the main-board FPGA: whether it runs, the
// converters on or off, and their master clock. The FPGA driver answers on
// the unit, the simulated bench's converters in the simulator.
class I_PazzikAdcControl
{
public:
    virtual ~I_PazzikAdcControl() = default;

    // False while the FPGA is held in reset.
    virtual bool isFpgaOn() const = 0;
    virtual ErrorCodeString setAdcsEnabled(bool enabled) = 0;
    // The clock for a line at `fundamental` Hz sampled `pointsPerCycle` times
    // a cycle, decimating by 256.
    virtual ErrorCodeString setMclk(double fundamental, qint32 pointsPerCycle) = 0;
};
