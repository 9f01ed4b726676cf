#pragma once

#include "Common/drivers/SteadyClock.h"
#include "Linux/drivers/deviceDrivers/I_MetrologyAdcControl.h"
#include "Linux/drivers/linuxDrivers/GPIO.h"
#include "Linux/drivers/linuxDrivers/M4MemoryMapper.h"
#include "Linux/structs/M4Shared.h"
#include "Linux/workers/SampleRingMetrologyEngine.h"

#include <memory>

// The metrology engine of the programs whose companion core shares the
// console's layout (M4Shared): maps the window, sets the stream up, and
// switches and clocks the converters through the main-board FPGA (50 or
// 60 Hz, 256 points a cycle). A program's engine adds its own slots.
class M4SharedMetrologyEngine : public SampleRingMetrologyEngine
{
    Q_OBJECT

public:
    static constexpr qint32 numFpgaChannels = M4Shared::wordsPerSample;
    static constexpr qint32 maxSubpt = 256;

    ~M4SharedMetrologyEngine() override;

protected:
    // The clock paces the short waits around the converter switching.
    M4SharedMetrologyEngine(const QString& calFilePath, const SampleRingReader::Options& options,
                            std::shared_ptr<I_MetrologyAdcControl> adcs, std::shared_ptr<I_Clock> clock);

    void _initializeHardware() override;
    ErrorCodeString _setAdcEnabled(bool enabled) override;
    ErrorCodeString _reSyncAdcs() override;
    ErrorCodeString _setSamplingRate(double fundamental, qint32 pointsPerCycle) override;

private:
    M4MemoryMapper M4;
    M4Shared* shared = nullptr;
    std::shared_ptr<I_MetrologyAdcControl> fpga;
    GPIO dmaReqPin;
    std::shared_ptr<I_Clock> clock;
};
