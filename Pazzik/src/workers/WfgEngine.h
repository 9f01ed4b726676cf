#pragma once

#include "drivers/deviceDrivers/PazzikFpga.h"
#include "structs/PazzikCallbackTypes.h"

#include "Common/drivers/DeviceDeadline.h"
#include "Common/drivers/I_Clock.h"
#include "Common/drivers/SteadyClock.h"
#include "Linux/drivers/linuxDrivers/GPIO.h"
#include "Linux/drivers/linuxDrivers/GpioLevelReader.h"
#include "Linux/drivers/linuxDrivers/M4MemoryMapper.h"
#include "Linux/structs/M4Shared.h"
#include "Linux/workers/I_WfgEngine.h"
#include "Projects/Pazzik/AmpXfrmState.h"
#include "Projects/Pazzik/PazzikConfig.h"
#include "Projects/Pazzik/PazzikFixedConfig.h"

#include <array>
#include <memory>
#include <optional>

// The meter test board's waveform generator: the companion core plays the
// FIFO from the memory it shares with Linux, the main-board FPGA paces it,
// and each model switches its own amplifiers. A "Ludran4" station has no
// generator: it forwards power, calibration and metrology results to its
// "Ludran3" unit through the bus worker, whose engine (this class) does the
// work. Without the shared memory there is no FIFO: power-on is refused and
// the memory is never touched.
class WfgEngine : public I_WfgEngine
{
    Q_OBJECT

public:
    static const QString calibrationFile;
    static const QString specialWavesFolder;
    static const QString oldCalibrationFile;
    static constexpr quint32 fifoWords = 24576;
    static constexpr qint32 dmaRequestGpio = 63;
    static constexpr int stalledChecks = 3;
    static constexpr qint64 checkSpacingMs = 10;
    // A series tap raises its phase's voltage by this much.
    static constexpr double seriesTapGain = 1.1;

    static WfgEngine* getInstance();

    explicit WfgEngine(std::shared_ptr<I_Clock> clock = SteadyClock::shared());
    ~WfgEngine() override;

    // The generator unit answers a station only from this software on.
    static bool isLudran3Present(const PazzikFixedConfig& fixedConfig);
    // The GPIO lines that switch each channel's amplifier on; 0 where the
    // model has no amplifier (or does not name itself).
    static std::array<qint32, numWfgChannels> amplifierEnableLines(const QString& model, const QString& nameRev);
    // The first active channel becomes the 0-degree reference.
    static WfgSetup targetSetupOf(const WfgSetup& setup);
    // Voltages on a series tap are divided by the tap's gain.
    static WfgSetup adjustedSetupOf(const WfgSetup& target, const AmpXfrmState& taps);

    using I_WfgEngine::powerOn;

public slots:
    void configUpdated(const PazzikConfig& nConfig, const PazzikFixedConfig& nFixedConfig);
    ErrorCodeString powerOn(const WfgSetup& nCdefs, const AmpXfrmState& ampXfrmState, bool errDetect,
                            bool applyRmsCorrections,
                            bool applyPhaseCorrections, bool enableLineLock, const eLambda& retLambda);
    ErrorCodeString brownout(qint32 cyclesPeriod, qint32 cyclesBrownout, const eLambda& retLambda) override;
    ErrorCodeString powerOff(bool force, const eLambda& retLambda) override;
    ErrorCodeString setCalibration(const WfgCalibration& nCal, bool saveToFile, const eLambda& retLambda) override;
    void newMetTdData(const MetTdResults& results) override;
    void newMetFdData(const MetFdResults& results) override;

signals:
    void ludran3PowerOnReq(const WfgSetup& nCdefs, const AmpXfrmState& ampXfrmState, bool errDetect,
                           bool applyRmsCorrections, bool applyPhaseCorrections, bool enableLineLock,
                           const eLambda& retLambda);
    void ludran3BrownoutReq(qint32 cyclesPeriod, qint32 cyclesBrownout, const eLambda& retLambda);
    void ludran3PowerOffReq(bool force, const eLambda& retLambda);
    void ludran3SetCalibrationReq(const WfgCalibration_1_0_0& nCal, bool saveToFile, const eLambda& retLambda);
    void ludran3SaveWaveformFile(const QString& fileName, const QByteArray& data, const eLambda& retLambda);
    void ludran3NewMetTdData(const MetTdResults& tdResults, const eLambda& retLambda);
    void ludran3NewMetFdData(const MetFdResults& fdResults, const eLambda& retLambda);

protected:
    void _initializeHardware() override;
    ErrorCodeString _checkOnHardware() override;
    ErrorCodeString _setAmplifierEnabled(qint32 chan, bool enabled) override;
    ErrorCodeString _setWfgFrequency(double frequency, bool lineLock) override;
    quint32* _getFifoPtr() override;
    qint32 _getFifoSize() override;
    qint32 _getFifoIndex() override;
    WfgSetup _getNewTargetSetup(const WfgSetup& nCdefs) override;
    WfgSetup _getNewAdjustedSetup(const WfgSetup& nCdefs) override;
    // A station's unit gets every result, whatever this engine plays.
    bool takesTdResults() const override;
    bool takesFdResults() const override;

private:
    bool isStation() const { return fixedConfig.mainBoardFpgaName == QLatin1String("Ludran4"); }
    ErrorCodeString missingLudran3(const eLambda& retLambda);
    void importOldCalibration();
    void recoverLudran3(const PazzikFixedConfig& nFixedConfig);
    // The feed is off or the FPGA stopped: no stand is under way.
    void endStand();

    static WfgEngine* singleton;

    M4MemoryMapper M4;
    M4Shared* shared = nullptr;
    PazzikFpga fpga;
    // The FPGA's reset line, read without allocating while the read index
    // stands.
    GpioLevelReader fpgaRunning;
    GPIO dmaReqPin;
    std::array<std::unique_ptr<GPIO>, numWfgChannels> amplifierEnablePins;
    PazzikFixedConfig fixedConfig;
    PazzikConfig config;
    AmpXfrmState nAmpXfrmState;
    // The companion core's read index, watched on every FIFO tick.
    quint32 lastRead = 0;
    qint64 checkMs = 0;
    qint32 errCount = 0;
    // When the index last moved (or the feed came on): a stand is timed
    // from here.
    std::optional<qint64> standSinceMs;
    // While checks see the index stand: how long it may stand before that is
    // the core's fault.
    std::optional<DeviceDeadline> standing;
    // Standing checks across which the core's heartbeat moved: the core ran
    // and did not read, which no busy host explains.
    qint32 unreadSteps = 0;
    quint64 lastBeat = 0;
    bool stallReported = false;
};
