#pragma once

#include "Linux/workers/I_StdPulseOutEngine.h"
#include "Linux/workers/StdOutIncrement.h"
#include "drivers/deviceDrivers/MBoardFpga.h"

// The charger tester's standard-pulse output: each result's pulses become the
// main-board FPGA's increment (StdOutIncrement), only while the FPGA's output
// is in fast-pulse mode.
class StdPulseOutEngine : public I_StdPulseOutEngine
{
    Q_OBJECT

public:
    // Created on the first call.
    static StdPulseOutEngine* getInstance();

    explicit StdPulseOutEngine(std::shared_ptr<I_Clock> clock = SteadyClock::shared());
    ~StdPulseOutEngine() override;

    // The part of the ideal increment the last rounding dropped.
    double residue() const { return increment.residue(); }

protected:
    void _setStdOutPulseEnabled(bool enabled) override;
    void _setStdOutPulseRate(double numPulses, double fundamentalFrequency) override;

private:
    static StdPulseOutEngine* singleton;

    MBoardFpga fpga;
    StdOutIncrement increment;
};
