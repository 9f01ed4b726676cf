#pragma once

#include "Common/drivers/SteadyClock.h"
#include "Linux/workers/Ad7768PairMetrologyEngine.h"
#include "Projects/Kevaru/KevaruConfig_2_0_0.h"
#include "Projects/Kevaru/KevaruTemperatures.h"
#include "drivers/MBoardFpga.h"
#include "structs/M4Shared.h"

#include <memory>

// The field tester's metrology engine: ten channels (0-2 voltages, 3-5
// currents, 6-8 clamp-on probes, 9 admittance) read from the ring the
// companion core fills, with the two AD7768 converters powered, reset and
// clocked through the main-board FPGA. Every record is checked before use: a misaligned ring is
// realigned word by word, a gap in the record count is logged and bridged so
// that the stream keeps its timing.
class MetrologyEngine : public Ad7768PairMetrologyEngine
{
    Q_OBJECT

public:
    static constexpr int numFpgaChannels = M4Shared::recordWords;
    static constexpr int maxSubpt = 256;
    static constexpr qint64 errorCheckRecords = 71500;
    static const QString calibrationFile;
    static const QString legacyCalibrationFile;

    // Created on the first call.
    static MetrologyEngine* getInstance();

    // The clock times the converters' power-up and start pulses.
    explicit MetrologyEngine(std::shared_ptr<I_Clock> clock = SteadyClock::shared());
    ~MetrologyEngine() override;

public slots:
    void configChanged(const KevaruConfig_2_0_0& config);
    void updateTemperatures(const KevaruTemperatures& temps);
    void setProbesAsCurrentChansReq(bool enabled);
    // Raw settings from a service client; once it succeeded the automatic
    // configuration stands aside until the program restarts.
    ErrorCodeString manuallyConfigureAdcs(quint8 fclkDiv, quint8 powMode, quint8 mclkDiv, quint8 decRate,
                                          const eLambda& retLambda);

protected:
    void _initializeHardware() override;
    // Every step is tried; the first failure is the answer.
    ErrorCodeString startAtLineRate(double fundamental) override;
    void _tdComputePostProcess(MetTdResults& results) override;
    void _fdComputePostProcess(MetFdResults& results) override;

private:
    void convertLegacyCalibration();
    template<typename Results>
    void copyProbesOverCurrents(Results& results) const;

    static MetrologyEngine* singleton;

    M4Shared* shared = nullptr;
    MBoardFpga fpga;
    bool reverseAdc1EnableBit = false;
    bool probesAsCurrentChans = false;
};
