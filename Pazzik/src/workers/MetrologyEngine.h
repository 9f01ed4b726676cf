#pragma once

#include "Common/drivers/SteadyClock.h"
#include "Common/structs/Version.h"
#include "Linux/workers/M4SharedMetrologyEngine.h"
#include "Projects/Pazzik/PazzikConfig.h"
#include "Projects/Pazzik/PazzikFixedConfig.h"
#include "Projects/Pazzik/PazzikTemperatures.h"

#include <QVector>

#include <memory>

// The meter test board's metrology engine: the console's ring, frame and
// converter switching (the base), and on top of them: the frame count is
// checked only on FPGAs that count frames, damage ahead of the stream's
// first frame is skipped quietly, the converters' temperatures feed the
// corrections, and the current channels' constant terms can be made
// negative for a unit wired the other way round.
class MetrologyEngine : public M4SharedMetrologyEngine
{
    Q_OBJECT

public:
    static constexpr qint32 numAdcChannels = 6;
    static constexpr qint32 numStatusChannels = 2;
    static constexpr qint32 firstCurrentChannel = 3;
    static const QString calibrationFile;
    static const QString oldCalibrationFile;
    // The last FPGA whose frames carry no running count.
    static const Version lastUncountedFpgaRev;

    // The single engine, made on first call with the unit's FPGA.
    static MetrologyEngine* getInstance(std::shared_ptr<I_MetrologyAdcControl> adcs = {});

    explicit MetrologyEngine(std::shared_ptr<I_MetrologyAdcControl> adcs,
                             std::shared_ptr<I_Clock> clock = SteadyClock::shared());
    ~MetrologyEngine() override;

public slots:
    // The converters' temperatures (channels 0 to 5) and the CTs' of the
    // current channels 3 to 5; the voltage channels have no CT.
    void newTemperatures(const PazzikTemperatures& temps);
    // From the configuration broadcast: whether the current channels' sign
    // is flipped, and the FPGA's revision (whether frames carry a count).
    void configUpdated(const PazzikConfig& config, const PazzikFixedConfig& fixedConfig);
    // Every calibration taken on while the flip is set gets it once.
    void metCalUpdated(const MetCalibration& calibration);

private:
    static MetrologyEngine* singleton;

    PazzikConfig config;
    PazzikFixedConfig fixedConfig;
};
