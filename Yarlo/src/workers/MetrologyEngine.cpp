#include "workers/MetrologyEngine.h"

#include "Common/drivers/AdcChannelCount.h"
#include "Linux/workers/OldMetCalibrationImport.h"

#include <QDebug>

#include <algorithm>
#include <iterator>
#include <utility>

MetrologyEngine* MetrologyEngine::instance = nullptr;
const QString MetrologyEngine::calibrationFile = QStringLiteral("/home/root//Yarlo//MET_Calibration.json");
const QString MetrologyEngine::oldCalibrationFile = QStringLiteral("/home/root/Yarlo/ME_Calibration.bin");

namespace {
constexpr qint32 dmaReqGpio = 46;
constexpr quint32 wordSize = 27;
constexpr double consoleFrequencies[] = {50.0, 60.0};

// The base sizes its channels from the program's count when it is built.
QString consoleCalibration()
{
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

MetrologyEngine::MetrologyEngine(std::shared_ptr<I_Clock> clockToUse)
    : SampleRingMetrologyEngine(consoleCalibration(), M4Shared::sampleRing(), consoleReading()),
      dmaReqPin(dmaReqGpio),
      clock(clockToUse ? std::move(clockToUse) : SteadyClock::shared())
{
    instance = this;
    shared = reinterpret_cast<M4Shared*>(M4.sharedMemPtr);
    attachRing(M4.sharedMemPtr);
    qRegisterMetaType<YarloTemperatures>("YarloTemperatures");
    OldMetCalibrationImport::run(*this, oldCalibrationFile, calibrationFile, consoleAdcChannels);
}

MetrologyEngine::~MetrologyEngine()
{
    if (shared)
        shared->meEnabled.store(false, std::memory_order_release);
    setAdcEnabled(false);
    if (instance == this)
        instance = nullptr;
}

ErrorCodeString MetrologyEngine::_setAdcEnabled(bool enabled)
{
    if (!fpga.isEnabled())
        return ErrorCodeString(ERR_INTERNAL, QStringLiteral("FPGA is off"));
    fpga.setAdcsEnabled(false);
    if (!enabled)
        return ErrorCodeString();
    // The clock follows the acquisition's frequency: a 50 Hz acquisition
    // must not fall back to 60 Hz when the converters restart.
    clock->sleepMs(1);
    _setSamplingRate(adcSamplingRate / pointsPerCycle, pointsPerCycle);
    clock->sleepMs(1);
    fpga.setAdcsEnabled(true);
    return ErrorCodeString();
}

ErrorCodeString MetrologyEngine::_reSyncAdcs()
{
    return ErrorCodeString();
}

ErrorCodeString MetrologyEngine::_setSamplingRate(double fundamental, qint32 pointsPerCycle)
{
    if (std::find(std::begin(consoleFrequencies), std::end(consoleFrequencies), fundamental)
        == std::end(consoleFrequencies))
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Fundamental frequency can only be 50 or 60 Hz"));
    if (pointsPerCycle != I_MetrologyEngine::pointsPerCycle)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("pointsPerCycle must be 256"));
    return fpga.setMclk(fundamental, pointsPerCycle, YarloFpga::dec_256);
}

void MetrologyEngine::updateTemperatures(const YarloTemperatures& temperatures)
{
    QVector<double> adcTemps(consoleAdcChannels);
    QVector<double> ctTemps(consoleAdcChannels, YarloTemperatures::notRead);
    for (qint32 c = 0; c < consoleAdcChannels; ++c)
        adcTemps[c] = temperatures.adc[c];
    for (qint32 c = 0; c < 3; ++c)
        ctTemps[3 + c] = temperatures.ct[c];
    applyTempCorrections(adcTemps, ctTemps);
}

void MetrologyEngine::_initializeHardware()
{
    _setAdcEnabled(false);
    dmaReqPin.setDirection(GPIO_IN);
    dmaReqPin.setEdge(GPIO_EDGE_RISING);
    if (!shared) {
        qCritical() << Q_FUNC_INFO << "No shared memory: the sample ring cannot be read";
        return;
    }
    // The writer fills the ring only while meEnabled is set: clear it
    // before the indexes change and set it after.
    shared->meEnabled.store(false, std::memory_order_release);
    clock->sleepMs(1);
    shared->meWriteDataIndex.store(0, std::memory_order_relaxed);
    shared->meReadDataIndex.store(0, std::memory_order_relaxed);
    shared->meWordSize = wordSize;
    shared->meNumChannels = numFpgaChannels;
    shared->meEnabled.store(true, std::memory_order_release);
}
