#pragma once

#include "Linux/workers/I_StdPulseOutEngine.h"
#include "Linux/workers/StdOutIncrement.h"
#include "drivers/MBoardFpga.h"

// The field tester's standard-pulse output: each result's pulses become the
// main-board FPGA's increment (StdOutIncrement).
class StdPulseOutEngine : public I_StdPulseOutEngine
{
    Q_OBJECT

public:
    // Created on the first call.
    static StdPulseOutEngine* getInstance();

    explicit StdPulseOutEngine(std::shared_ptr<I_Clock> clock = SteadyClock::shared());
    ~StdPulseOutEngine() override;

    // The residue carried to the next increment.
    double residue() const { return increment.residue(); }

protected:
    void _setStdOutPulseEnabled(bool enabled) override;
    void _setStdOutPulseRate(double numPulses, double fundamentalFrequency) override;

private:
    static StdPulseOutEngine* singleton;

    MBoardFpga fpga;
    StdOutIncrement increment;
};
