#pragma once

#include "Common/drivers/SteadyClock.h"
#include "Common/structs/jsonable/JArray.h"
#include "Linux/workers/Ad7768PairMetrologyEngine.h"
#include "Projects/Dromil/DromilTemperatures.h"
#include "drivers/deviceDrivers/MBoardFpga.h"
#include "structs/M4Shared.h"

#include <memory>

// The charger tester's metrology engine: eight channels (VA, VB, VC, IA, IB,
// IC, VD, ID) read from the ring the companion core fills, each 10-word frame
// checked before use (a misaligned ring is realigned word by word, a gap in
// the frame count is logged and the frame kept), with the two AD7768
// converters powered, configured and clocked from here through the
// main-board FPGA. Everything else is the base's.
class MetrologyEngine : public Ad7768PairMetrologyEngine
{
    Q_OBJECT

public:
    static constexpr qint32 dromilAdcChannels = 8;
    static constexpr qint32 numStatusChannels = 2;
    static constexpr qint32 numFpgaChannels = M4Shared::recordWords;
    static constexpr qint32 maxSubpt = 256;
    // The core's fault word is looked at once per this many frames.
    static constexpr qint64 errorCheckFrames = 71500;
    static constexpr qint32 initialFastPulseDivider = 65537;
    // The current channels that carry a CT temperature, in the order of the
    // temperatures record's "ct" array.
    static constexpr qint32 ctChannels[4] = {3, 4, 5, 7};
    static const QString calibrationFile;

    // Created on the first call.
    static MetrologyEngine* getInstance();

    // The clock times the converters' power-up and start pulses.
    explicit MetrologyEngine(std::shared_ptr<I_Clock> clock = SteadyClock::shared());
    ~MetrologyEngine() override;

    qint32 fastPulseDivisor() const { return fastPulseDivX; }

public slots:
    // The unit monitor's record: only its current sensors correct the channels.
    void updateTemperatures(const DromilTemperatures& temps);
    // The temperatures record's "ct" array: phases A to C, then the DC sensor.
    void applyCtTemperatures(const JArray<double, 4>& ct);
    ErrorCodeString setFastPulseDivider(qint32 div, const eLambda& retLambda);
    ErrorCodeString setManaulPulse(bool enabled, const eLambda& retLambda);
    // Raw settings from a service client; once it succeeded the automatic
    // configuration stands aside until the program restarts.
    ErrorCodeString manuallyConfigureAdcs(quint8 fclkDiv, quint8 powMode, quint8 mclkDiv, quint8 decRate,
                                          const eLambda& retLambda);

protected:
    void _initializeHardware() override;
    // A converter that refused its configuration is the answer, and the
    // clock stays where it was: the base then goes on computing at the rate
    // the converters really run at.
    ErrorCodeString startAtLineRate(double fundamental) override;

private:
    static MetrologyEngine* singleton;

    M4Shared* shared = nullptr;
    MBoardFpga fpga;
    qint32 fastPulseDivX = 2;
};
