#pragma once

#include "Common/drivers/SteadyClock.h"
#include "Linux/workers/M4SharedMetrologyEngine.h"
#include "Projects/Yarlo/YarloTemperatures.h"

#include <memory>

// The console's metrology engine: samples come from the companion core's
// ring in shared memory, the converters are switched and clocked through the
// main-board FPGA (both the base's). It adds the temperatures.
class MetrologyEngine : public M4SharedMetrologyEngine
{
    Q_OBJECT

public:
    static constexpr qint32 consoleAdcChannels = 6;
    static constexpr qint32 numStatusChannels = 2;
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

private:
    static MetrologyEngine* instance;
};
