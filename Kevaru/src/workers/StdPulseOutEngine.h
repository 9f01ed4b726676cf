#pragma once

#include "Linux/workers/I_StdPulseOutEngine.h"
#include "drivers/MBoardFpga.h"

// The field tester's standard-pulse output: the main-board FPGA adds a 32-bit
// increment to an accumulator on every tick of its 15.728640 MHz clock and
// emits a pulse at each overflow. Each result's pulses become that increment;
// the rounding residue is carried into the next one, so the long-run count is
// exact although every increment is whole.
class StdPulseOutEngine : public I_StdPulseOutEngine
{
    Q_OBJECT

public:
    static constexpr double fclk = 15728640;
    static constexpr double regSize = 4294967295.0; // full scale of the increment, 2^32 - 1

    // Created on the first call.
    static StdPulseOutEngine* getInstance();

    explicit StdPulseOutEngine(std::shared_ptr<I_Clock> clock = SteadyClock::shared());
    ~StdPulseOutEngine() override;

    // The residue carried to the next increment.
    double residue() const { return stdOutExtra; }

protected:
    void _setStdOutPulseEnabled(bool enabled) override;
    void _setStdOutPulseRate(double numPulses, double fundamentalFrequency) override;

private:
    static StdPulseOutEngine* singleton;

    MBoardFpga fpga;
    double stdOutExtra = 0;
};
