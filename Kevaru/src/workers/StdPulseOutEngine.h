#pragma once

#include "Linux/workers/FpgaStdPulseOutEngine.h"
#include "drivers/MBoardFpga.h"

// The field tester's standard-pulse output on its main-board FPGA.
class StdPulseOutEngine : public FpgaStdPulseOutEngine<MBoardFpga>
{
    Q_OBJECT

public:
    // Created on the first call.
    static StdPulseOutEngine* getInstance();

    explicit StdPulseOutEngine(std::shared_ptr<I_Clock> clock = SteadyClock::shared());
    ~StdPulseOutEngine() override;

private:
    static StdPulseOutEngine* singleton;
};
