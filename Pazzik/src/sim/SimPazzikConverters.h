#pragma once

#include "Linux/drivers/deviceDrivers/I_MetrologyAdcControl.h"

#include <atomic>

// The simulated main-board FPGA's converter side, as the engine switches it
// and the companion core sees it: whether the FPGA runs (one that still
// needs programming does not), the converters on or off and the line their
// master clock is set for, and whether that clock is lost (the converters
// then trickle at a hundredth of their rate). Read from the core's thread, set from the
// engine's: every field is atomic.
class SimPazzikConverters : public I_MetrologyAdcControl
{
public:
    static constexpr int pointsPerCycle = 256;

    bool isFpgaOn() const override { return fpgaOn.load(); }
    ErrorCodeString setAdcsEnabled(bool enabled) override;
    ErrorCodeString setMclk(double fundamental, qint32 pointsPerCycle) override;

    void setFpgaOn(bool on) { fpgaOn = on; }
    void setClockLost(bool lost) { clockLost = lost; }
    bool adcsEnabled() const { return adcsOn.load(); }
    double clockedLineHz() const { return lineHz.load(); }
    // Records a second the converters deliver now; 0 while they stand.
    double recordRate() const;

private:
    std::atomic<bool> fpgaOn{true};
    std::atomic<bool> adcsOn{false};
    std::atomic<bool> clockLost{false};
    std::atomic<double> lineHz{60.0};
};
