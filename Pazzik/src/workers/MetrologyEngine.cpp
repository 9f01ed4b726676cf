/*
 * Adds to the shared metrology engine what depends on this board: the channel count, the sample
 * reading options, the temperature corrections and the sign of the current channels. A
 * configuration is stored first and then decides both the frame count check and the flip, and a
 * newMetCal signal runs the flip again. The flip goes one way: clearing the setting does not turn
 * the constants positive again here.
 */
#include "workers/MetrologyEngine.h"

#include "Common/drivers/AdcChannelCount.h"
#include "Linux/workers/OldMetCalibrationImport.h"

#include <utility>

MetrologyEngine* MetrologyEngine::singleton = nullptr;
const QString MetrologyEngine::calibrationFile = QStringLiteral("/home/root//Pazzik//MET_Calibration.json");
const QString MetrologyEngine::oldCalibrationFile = QStringLiteral("/home/root/config/ME_Calibration.bin");
const Version MetrologyEngine::lastUncountedFpgaRev = Version("1.3.2r");

namespace {
constexpr double noReading = -273.15;

// The base sizes its channels from the program's count when it is built.
QString boardCalibration()
{
    AdcChannelCount::set(MetrologyEngine::numAdcChannels);
    return MetrologyEngine::calibrationFile;
}

// The converters deliver their samples inverted. Until the configuration
// names the FPGA, its revision is taken as one that does not count frames.
SampleRingReader::Options boardReading()
{
    SampleRingReader::Options options;
    options.negateSamples = true;
    options.signedLogLines = true;
    options.quietBeforeFirstRecord = true;
    options.checkCounts = false;
    return options;
}
}

MetrologyEngine* MetrologyEngine::getInstance(std::shared_ptr<I_MetrologyAdcControl> adcs)
{
    if (!singleton)
        singleton = new MetrologyEngine(std::move(adcs));
    return singleton;
}

MetrologyEngine::MetrologyEngine(std::shared_ptr<I_MetrologyAdcControl> adcs, std::shared_ptr<I_Clock> clock)
    : M4SharedMetrologyEngine(boardCalibration(), boardReading(), std::move(adcs), std::move(clock))
{
    // Set here as well, so that an engine built directly is the one getInstance returns
    // afterwards.
    singleton = this;
    // The import runs before the connection is made, so a newMetCal raised during it does not
    // reach metCalUpdated.
    OldMetCalibrationImport::run(*this, oldCalibrationFile, calibrationFile, numAdcChannels);
    connect(this, &I_MetrologyEngine::newMetCal, this, &MetrologyEngine::metCalUpdated);
}

MetrologyEngine::~MetrologyEngine()
{
    // An engine that a later one has replaced leaves the pointer alone.
    if (singleton == this)
        singleton = nullptr;
}

void MetrologyEngine::newTemperatures(const PazzikTemperatures& temps)
{
    QVector<double> adcTemps(numAdcChannels, noReading);
    QVector<double> ctTemps(numAdcChannels, noReading);
    for (qint32 c = 0; c < numAdcChannels; ++c)
        adcTemps[c] = temps.adc[c];
    // CT readings count from 0, channels from 3: adcCt[0] goes to channel 3 and adcCt[2] to
    // channel 5. Channels 0 to 2 keep noReading.
    for (qint32 c = 0; c < numAdcChannels - firstCurrentChannel; ++c)
        ctTemps[firstCurrentChannel + c] = temps.adcCt[c];
    applyTempCorrections(adcTemps, ctTemps);
}

void MetrologyEngine::configUpdated(const PazzikConfig& newConfig, const PazzikFixedConfig& newFixedConfig)
{
    config = newConfig;
    fixedConfig = newFixedConfig;
    setRecordCountCheck(fixedConfig.mainBoardFpgaRev > lastUncountedFpgaRev);
    if (config.metrologyFlipCurrent)
        metCalUpdated(calStruct);
}

void MetrologyEngine::metCalUpdated(const MetCalibration& calibration)
{
    if (!config.metrologyFlipCurrent)
        return;
    MetCalibration flipped = calibration;
    bool changed = false;
    for (qint32 c = firstCurrentChannel; c < numAdcChannels && c < flipped.chan.size(); ++c) {
        double& constant = flipped.chan[c].engCoef[0];
        // Only a positive constant is negated: 0.5 becomes -0.5 and then stays, and 0 is left
        // alone.
        if (constant > 0) {
            constant = -constant;
            changed = true;
        }
    }
    // The newMetCal this raises comes back here and finds nothing to flip.
    if (changed)
        setCalibration(flipped, false, {});
}
