#pragma once

#include "Common/drivers/SteadyClock.h"
#include "Common/structs/Version.h"
#include "Linux/drivers/linuxDrivers/GPIO.h"
#include "Linux/drivers/linuxDrivers/M4MemoryMapper.h"
#include "Linux/structs/M4Shared.h"
#include "Linux/workers/SampleRingMetrologyEngine.h"
#include "drivers/I_PazzikAdcControl.h"

#include <QVector>

#include <memory>

// The meter test board's metrology engine: samples come from the companion
// core's ring in shared memory (the console's layout and frame), the
// converters are switched and clocked through the main-board FPGA. On top of
// the base: the frame count is checked only on FPGAs that count frames, the
// converters' temperatures feed the corrections, and the current channels'
// constant terms can be made negative for a unit wired the other way round.
class MetrologyEngine : public SampleRingMetrologyEngine
{
    Q_OBJECT

public:
    static constexpr qint32 numAdcChannels = 6;
    static constexpr qint32 numFpgaChannels = M4Shared::wordsPerSample;
    static constexpr qint32 numStatusChannels = 2;
    static constexpr qint32 maxSubpt = 256;
    static constexpr qint32 firstCurrentChannel = 3;
    static const QString calibrationFile;
    static const QString oldCalibrationFile;
    // The last FPGA whose frames carry no running count.
    static const Version lastUncountedFpgaRev;

    // The single engine, made on first call with the unit's FPGA.
    static MetrologyEngine* getInstance(std::shared_ptr<I_PazzikAdcControl> adcs = {});

    // The clock paces the short waits around the converter switching.
    explicit MetrologyEngine(std::shared_ptr<I_PazzikAdcControl> adcs,
                             std::shared_ptr<I_Clock> clock = SteadyClock::shared());
    ~MetrologyEngine() override;

public slots:
    // The converters' temperatures (channels 0 to 5) and the CTs' of the
    // current channels 3 to 5; the voltage channels have no CT.
    void newTemperatures(const QVector<double>& adc, const QVector<double>& adcCt);
    // From the configuration broadcast: the FPGA's revision and whether the
    // current channels' sign is flipped.
    void settingsUpdated(bool flipCurrent, const Version& mainBoardFpgaRev);
    // Every calibration taken on while the flip is set gets it once.
    void metCalUpdated(const MetCalibration& calibration);

protected:
    void _initializeHardware() override;
    ErrorCodeString _setAdcEnabled(bool enabled) override;
    ErrorCodeString _reSyncAdcs() override;
    ErrorCodeString _setSamplingRate(double fundamental, qint32 pointsPerCycle) override;

private:
    static MetrologyEngine* singleton;

    M4MemoryMapper M4;
    M4Shared* shared = nullptr;
    std::shared_ptr<I_PazzikAdcControl> fpga;
    GPIO dmaReqPin;
    std::shared_ptr<I_Clock> clock;
    bool flipCurrent = false;
};
