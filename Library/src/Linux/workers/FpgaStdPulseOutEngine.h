#pragma once

#include "Common/drivers/I_Clock.h"
#include "Common/drivers/SteadyClock.h"
#include "Linux/workers/I_StdPulseOutEngine.h"
#include "Linux/workers/StdOutIncrement.h"

#include <QDebug>

#include <memory>

// The standard-pulse output of a main board whose FPGA has the library's
// generator (MainBoardFpga): each result's pulses become its increment
// (StdOutIncrement), only while the output is in fast-pulse mode. A failed
// write is logged; the base has nobody to answer. A program has one, on its
// own main-board FPGA type.
template<typename Fpga>
class FpgaStdPulseOutEngine : public I_StdPulseOutEngine
{
public:
    // Created on the first call.
    static FpgaStdPulseOutEngine* getInstance()
    {
        if (!singleton)
            singleton = new FpgaStdPulseOutEngine();
        return singleton;
    }

    explicit FpgaStdPulseOutEngine(std::shared_ptr<I_Clock> clock = SteadyClock::shared()) : fpga(std::move(clock))
    {
    }
    ~FpgaStdPulseOutEngine() override
    {
        if (singleton == this)
            singleton = nullptr;
    }

    // The part of the ideal increment the last rounding dropped.
    double residue() const { return increment.residue(); }

protected:
    void _setStdOutPulseEnabled(bool enabled) override
    {
        const ErrorCodeString result = fpga.setStdOutMode(enabled);
        if (result.errorCode != ERR_NONE)
            qWarning() << Q_FUNC_INFO << result.toString();
    }
    void _setStdOutPulseRate(double numPulses, double fundamentalFrequency) override
    {
        if (!fpga.isStdOutFastPulseMode())
            return;
        const ErrorCodeString result = fpga.setStdOutIncRate(increment.next(numPulses, fundamentalFrequency));
        if (result.errorCode != ERR_NONE)
            qWarning() << Q_FUNC_INFO << result.toString();
    }

private:
    static inline FpgaStdPulseOutEngine* singleton = nullptr;
    Fpga fpga;
    StdOutIncrement increment;
};
