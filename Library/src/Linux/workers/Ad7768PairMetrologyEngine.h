#pragma once

#include "Common/drivers/I_Clock.h"
#include "Linux/drivers/deviceDrivers/Ad7768Pair.h"
#include "Linux/drivers/linuxDrivers/M4MemoryMapper.h"
#include "Linux/workers/SampleRingMetrologyEngine.h"

#include <functional>
#include <memory>

// The metrology engine of a main board whose two AD7768 converters
// (Ad7768Pair) are clocked and started by its FPGA, fed by the companion
// core's ring in the mapped window: switching the converters and holding the
// acquisition's line rate, and standing aside once a service client's
// manual settings took. The program's engine names the FPGA, starts the
// converters at a line rate in its own order and adds its own slots.
class Ad7768PairMetrologyEngine : public SampleRingMetrologyEngine
{
    Q_OBJECT

public:
    bool isManualAdcsMode() const { return manualAdcsMode; }

protected:
    // The clock times the converters' power-up and start pulses.
    Ad7768PairMetrologyEngine(const QString& calFilePath, const SampleRingLayout& layout,
                              const SampleRingReader::Options& options, std::shared_ptr<I_Clock> clock);

    // The program's FPGA driver, which must outlive the engine's switching.
    template<typename Fpga>
    void clockedBy(Fpga& fpga)
    {
        startLine.running = [&fpga] { return fpga.isEnabled(); };
        startLine.set = [&fpga](bool on) { return fpga.setAdcStartCmd(on); };
    }

    // Powered down, or powered and started at the acquisition's rate.
    ErrorCodeString _setAdcEnabled(bool enabled) override;
    ErrorCodeString _reSyncAdcs() override;
    // Only 50 or 60 Hz at 256 points a cycle reach startAtLineRate.
    ErrorCodeString _setSamplingRate(double fundamental, qint32 pointsPerCycle) override;
    virtual ErrorCodeString startAtLineRate(double fundamental) = 0;

    // Once manual settings took, the automatic set-up stands aside until the
    // program restarts.
    void enterManualMode() { manualAdcsMode = true; }
    // Boards whose second converter's enable is active low.
    void setAdc1EnableActiveLow(bool activeLow) { adc1ActiveLow = activeLow; }

    const std::shared_ptr<I_Clock>& engineClock() const { return clock; }
    void* sharedWindow() const { return M4.sharedMemPtr; }
    Ad7768Pair& converters() { return pair; }

private:
    // What Ad7768Pair asks of the FPGA.
    struct StartLine
    {
        std::function<bool()> running;
        std::function<ErrorCodeString(bool)> set;
        bool isEnabled() const { return running(); }
        ErrorCodeString setAdcStartCmd(bool on) const { return set(on); }
    };

    std::shared_ptr<I_Clock> clock;
    M4MemoryMapper M4;
    Ad7768Pair pair;
    StartLine startLine;
    bool manualAdcsMode = false;
    bool adc1ActiveLow = false;
};
