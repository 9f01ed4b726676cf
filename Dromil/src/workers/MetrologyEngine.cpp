/*
 * Connects the base engine to the sample ring shared with the companion core and to the FPGA that
 * clocks the two AD7768 converters. The constructor hands the base its calibration path, ring and
 * reading options; _initializeHardware then publishes the ring's settings, and the destructor
 * withdraws the enable byte. Automatic starts go through startAtLineRate, while
 * manuallyConfigureAdcs replaces them with raw settings. Commands that take a callback give the
 * same result to it and to the caller.
 */
#include "workers/MetrologyEngine.h"

#include "Common/drivers/AdcChannelCount.h"
#include "Linux/structs/SharedWord.h"
#include "Linux/workers/SampleRingReader.h"

#include <QDebug>

MetrologyEngine* MetrologyEngine::singleton = nullptr;
const QString MetrologyEngine::calibrationFile = QStringLiteral("/home/root//Dromil//MET_Calibration.json");

namespace {
// Absolute zero in degrees Celsius, used as the mark of a channel that has no temperature reading.
constexpr double noTemperature = -273.15;

// The base sizes its channels from the program's count when it is built.
QString chargerTesterCalibration()
{
    // This runs while the base's constructor arguments are evaluated, so the count is in place
    // before any base code uses it.
    AdcChannelCount::set(MetrologyEngine::dromilAdcChannels);
    return MetrologyEngine::calibrationFile;
}

// A frame after a count gap is used as it is; the core's fault word is read
// once every 71,500 frames.
SampleRingReader::Options chargerTesterReading()
{
    SampleRingReader::Options options;
    options.checkpointRecords = MetrologyEngine::errorCheckFrames;
    return options;
}

}

MetrologyEngine* MetrologyEngine::getInstance()
{
    if (!singleton)
        singleton = new MetrologyEngine();
    return singleton;
}

// The clock is moved into the base, so fpga takes it back through engineClock() instead of the
// emptied parameter. That works because the base is built before the members.
MetrologyEngine::MetrologyEngine(std::shared_ptr<I_Clock> clockToUse)
    : Ad7768PairMetrologyEngine(chargerTesterCalibration(), M4Shared::sampleRing(), chargerTesterReading(),
                                std::move(clockToUse)),
      fpga(engineClock())
{
    shared = reinterpret_cast<M4Shared*>(sharedWindow());
    clockedBy(fpga);
}

MetrologyEngine::~MetrologyEngine()
{
    // The core sees the enable byte cleared before the converters are disabled.
    if (shared)
        SharedWord::storeRelease(&shared->meEnabled, false);
    setAdcEnabled(false);
    // An engine built directly must not clear the pointer to another one. Once the singleton
    // itself is gone, the next getInstance builds a new engine.
    if (singleton == this)
        singleton = nullptr;
}

void MetrologyEngine::_initializeHardware()
{
    // The 60 Hz divider applies until startAtLineRate sets one for the given fundamental.
    fpga.setMClkDivider(Ad7768Pair::mclkDividerFor(60.0));
    setFastPulseDivider(initialFastPulseDivider, eLambda());
    if (shared) {
        // The indexes and settings first; the core fills the ring only once
        // the enable byte, published after them, says so.
        SharedWord::storeRelaxed(&shared->meWordSize, M4Shared::converterWordSize);
        SharedWord::storeRelaxed(&shared->meNumChannels, M4Shared::recordWords);
        SharedWord::storeRelaxed(&shared->meWriteDataIndex, quint32(0));
        SharedWord::storeRelaxed(&shared->meReadDataIndex, quint32(0));
        SharedWord::storeRelease(&shared->meEnabled, true);
    } else {
        qCritical() << Q_FUNC_INFO << "No shared memory: the sample ring is neither set up nor read";
    }
    // The converters' lines are set up even when there is no shared memory.
    converters().setUpLines();
}

ErrorCodeString MetrologyEngine::startAtLineRate(double fundamental)
{
    const ErrorCodeString configured = converters().configureForLine();
    if (configured.errorCode != ERR_NONE)
        return configured;
    // The clock changes only after the converters accepted their configuration. The divider's
    // result is held until after the start and is then the answer.
    const ErrorCodeString divider = fpga.setMClkDivider(Ad7768Pair::mclkDividerFor(fundamental));
    converters().startTogether(fpga);
    return divider;
}

void MetrologyEngine::updateTemperatures(const DromilTemperatures& temps)
{
    applyCtTemperatures(temps.ct);
}

// Spreads the four CT temperatures over the eight channels. With ct = {20, 21, 22, 23}, channels
// 3, 4, 5 and 7 get 20, 21, 22 and 23; channels 0, 1, 2 and 6, and all the ADC temperatures, keep
// noTemperature.
void MetrologyEngine::applyCtTemperatures(const JArray<double, 4>& ct)
{
    QVector<double> adcTemps(dromilAdcChannels, noTemperature);
    QVector<double> ctTemps(dromilAdcChannels, noTemperature);
    for (int i = 0; i < 4; ++i)
        ctTemps[ctChannels[i]] = ct[i];
    applyTempCorrections(adcTemps, ctTemps);
}

ErrorCodeString MetrologyEngine::setFastPulseDivider(qint32 div, const eLambda& retLambda)
{
    ErrorCodeString result;
    if (div < 2 || div > 65537) {
        result = ErrorCodeString(ERR_BAD_DATA, QStringLiteral("The divisor must be between 2 and 65537"));
    } else {
        // The FPGA takes the divisor less 2, so 2 to 65537 maps onto 0 to 65535, the full range of
        // a quint16; a divisor of 100 is sent as 98. The range check above keeps the cast from
        // wrapping.
        result = fpga.setFastPulseInDivider(quint16(div - 2));
        if (result.errorCode == ERR_NONE)
            fastPulseDivX = div;
    }
    callReturnLambda(result, retLambda);
    return result;
}

// The output can be set by hand only while the FPGA is on and not in fast pulse mode; otherwise
// nothing is written and ERR_WRONG_STATE is the answer.
ErrorCodeString MetrologyEngine::setManaulPulse(bool enabled, const eLambda& retLambda)
{
    ErrorCodeString result;
    if (!fpga.isEnabled())
        result = ErrorCodeString(ERR_WRONG_STATE, QStringLiteral("FPGA is off"));
    else if (fpga.isStdOutFastPulseMode())
        result = ErrorCodeString(ERR_WRONG_STATE, QStringLiteral("FPGA is in fast pulse mode"));
    else
        result = fpga.setStdOutValManual(enabled);
    callReturnLambda(result, retLambda);
    return result;
}

ErrorCodeString MetrologyEngine::manuallyConfigureAdcs(quint8 fclkDiv, quint8 powMode, quint8 mclkDiv, quint8 decRate,
                                                       const eLambda& retLambda)
{
    const auto configure = [&](int which) {
        return converters().configure(which, AD7768_Adc::POWER_MODE(powMode), AD7768_Adc::DCLK_DIV(mclkDiv),
                                    AD7768_Adc::DECIMATION_RATE(decRate));
    };
    // Each step runs only if the one before it succeeded, so the first error is the one reported.
    ErrorCodeString result = fpga.setMClkDivider(fclkDiv);
    if (result.errorCode == ERR_NONE)
        result = configure(0);
    if (result.errorCode == ERR_NONE)
        result = configure(1);
    if (result.errorCode == ERR_NONE) {
        converters().startTogether(fpga);
        enterManualMode();
    } else {
        // A failure may come after the divider or the first converter has already changed, so the
        // automatic 60 Hz setting is applied again. The error from the failed step remains the
        // answer.
        _setSamplingRate(60.0, pointsPerCycle);
    }
    callReturnLambda(result, retLambda);
    return result;
}
