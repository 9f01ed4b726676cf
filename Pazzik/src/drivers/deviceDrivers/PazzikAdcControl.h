#pragma once

#include "Linux/drivers/deviceDrivers/I_MetrologyAdcControl.h"
#include "drivers/deviceDrivers/PazzikFpga.h"

// The meter test board's converters as the metrology engine switches them:
// through its own handle on the main-board FPGA, decimating by 256.
class PazzikAdcControl : public I_MetrologyAdcControl
{
public:
    bool isFpgaOn() const override { return fpga.isEnabled(); }
    ErrorCodeString setAdcsEnabled(bool enabled) override { return fpga.setAdcsEnabled(enabled); }
    ErrorCodeString setMclk(double fundamental, qint32 pointsPerCycle) override
    {
        return fpga.setMclk(fundamental, pointsPerCycle, PazzikFpga::dec_256);
    }

private:
    PazzikFpga fpga;
};
