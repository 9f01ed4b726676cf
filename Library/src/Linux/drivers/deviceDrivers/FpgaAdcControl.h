#pragma once

#include "Linux/drivers/deviceDrivers/I_MetrologyAdcControl.h"

// A unit's converters as the metrology engine switches them: through a
// handle of their own on the program's main-board FPGA type, decimating by
// 256.
template<typename Fpga>
class FpgaAdcControl : public I_MetrologyAdcControl
{
public:
    bool isFpgaOn() const override { return fpga.isEnabled(); }
    ErrorCodeString setAdcsEnabled(bool enabled) override { return fpga.setAdcsEnabled(enabled); }
    ErrorCodeString setMclk(double fundamental, qint32 pointsPerCycle) override
    {
        return fpga.setMclk(fundamental, pointsPerCycle, Fpga::dec_256);
    }

private:
    Fpga fpga;
};
