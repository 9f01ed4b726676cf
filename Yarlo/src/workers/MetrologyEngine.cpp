/*
 * Prepares the shared metrology engine for the console and feeds it temperatures. Construction has
 * a fixed order: channel count and reading options first, then the base, then the instance
 * pointer, the meta types and the import of the old calibration file. After that,
 * updateTemperatures() spreads the readings over the six channels and passes them to
 * applyTempCorrections().
 */
#include "workers/MetrologyEngine.h"

#include "Common/drivers/AdcChannelCount.h"
#include "Linux/workers/OldMetCalibrationImport.h"
#include "drivers/deviceDrivers/YarloAdcControl.h"
#include "workers/YarloMetaTypes.h"

#include <utility>

MetrologyEngine* MetrologyEngine::instance = nullptr;
const QString MetrologyEngine::calibrationFile = QStringLiteral("/home/root//Yarlo//MET_Calibration.json");
const QString MetrologyEngine::oldCalibrationFile = QStringLiteral("/home/root/Yarlo/ME_Calibration.bin");

namespace {
// The base sizes its channels from the program's count when it is built.
QString consoleCalibration()
{
    // Evaluated as a base constructor argument, so the count is set before the base constructor
    // runs.
    AdcChannelCount::set(MetrologyEngine::consoleAdcChannels);
    return MetrologyEngine::calibrationFile;
}

// The console's converters deliver their samples inverted.
SampleRingReader::Options consoleReading()
{
    SampleRingReader::Options options;
    options.negateSamples = true;
    options.signedLogLines = true;
    return options;
}
}

MetrologyEngine* MetrologyEngine::getInstance()
{
    if (!instance)
        instance = new MetrologyEngine();
    return instance;
}

MetrologyEngine::MetrologyEngine(std::shared_ptr<I_Clock> clock)
    : M4SharedMetrologyEngine(consoleCalibration(), consoleReading(), std::make_shared<YarloAdcControl>(),
                              std::move(clock))
{
    // An engine constructed directly thereby becomes the one getInstance() returns.
    instance = this;
    YarloMetaTypes::registerAll();
    OldMetCalibrationImport::run(*this, oldCalibrationFile, calibrationFile, consoleAdcChannels);
}

MetrologyEngine::~MetrologyEngine()
{
    // Only the engine the pointer names clears it; another one leaves it alone.
    if (instance == this)
        instance = nullptr;
}

void MetrologyEngine::updateTemperatures(const YarloTemperatures& temperatures)
{
    QVector<double> adcTemps(consoleAdcChannels);
    QVector<double> ctTemps(consoleAdcChannels, YarloTemperatures::notRead);
    for (qint32 c = 0; c < consoleAdcChannels; ++c)
        adcTemps[c] = temperatures.adc[c];
    // ct[0] to ct[2] land in channels 3 to 5; channels 0 to 2 keep notRead.
    for (qint32 c = 0; c < 3; ++c)
        ctTemps[3 + c] = temperatures.ct[c];
    applyTempCorrections(adcTemps, ctTemps);
}
