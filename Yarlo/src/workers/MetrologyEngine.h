#pragma once

#include "Common/drivers/SteadyClock.h"
#include "Linux/drivers/linuxDrivers/GPIO.h"
#include "Linux/drivers/linuxDrivers/M4MemoryMapper.h"
#include "Linux/workers/SampleRingMetrologyEngine.h"
#include "Projects/Yarlo/YarloTemperatures.h"
#include "drivers/deviceDrivers/YarloFpga.h"
#include "Linux/structs/M4Shared.h"

#include <memory>

// The console's metrology engine: samples come from the companion core's
// ring in shared memory, the converters are switched and clocked through the
// main-board FPGA. Everything else is the base's.
class MetrologyEngine : public SampleRingMetrologyEngine
{
    Q_OBJECT

public:
    static constexpr qint32 consoleAdcChannels = 6;
    static constexpr qint32 numStatusChannels = 2;
    static constexpr qint32 numFpgaChannels = M4Shared::wordsPerSample;
    static constexpr qint32 maxSubpt = 256;
    static const QString calibrationFile;
    static const QString oldCalibrationFile;

    // The single engine, made on first call.
    static MetrologyEngine* getInstance();

    // The clock paces the short waits around the converter switching.
    explicit MetrologyEngine(std::shared_ptr<I_Clock> clock = SteadyClock::shared());
    ~MetrologyEngine() override;

public slots:
    // Converter temperatures for every channel, CT temperatures for the
    // current channels 3 to 5 (the voltage channels have no CT).
    void updateTemperatures(const YarloTemperatures& temperatures);

protected:
    void _initializeHardware() override;
    ErrorCodeString _setAdcEnabled(bool enabled) override;
    ErrorCodeString _reSyncAdcs() override;
    ErrorCodeString _setSamplingRate(double fundamental, qint32 pointsPerCycle) override;

private:
    static MetrologyEngine* instance;

    M4MemoryMapper M4;
    M4Shared* shared = nullptr;
    YarloFpga fpga;
    GPIO dmaReqPin;
    std::shared_ptr<I_Clock> clock;
};
