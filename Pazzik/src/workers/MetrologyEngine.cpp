#include "workers/MetrologyEngine.h"

#include "Common/drivers/AdcChannelCount.h"
#include "Linux/workers/OldMetCalibrationImport.h"

#include <QDebug>

#include <algorithm>
#include <iterator>
#include <utility>

MetrologyEngine* MetrologyEngine::singleton = nullptr;
const QString MetrologyEngine::calibrationFile = QStringLiteral("/home/root//Pazzik//MET_Calibration.json");
const QString MetrologyEngine::oldCalibrationFile = QStringLiteral("/home/root/config/ME_Calibration.bin");
const Version MetrologyEngine::lastUncountedFpgaRev = Version("1.3.2r");

namespace {
constexpr qint32 dmaReqGpio = 46;
constexpr quint32 wordSize = 27;
constexpr double lineFrequencies[] = {50.0, 60.0};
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

MetrologyEngine* MetrologyEngine::getInstance(std::shared_ptr<I_PazzikAdcControl> adcs)
{
    if (!singleton)
        singleton = new MetrologyEngine(std::move(adcs));
    return singleton;
}

MetrologyEngine::MetrologyEngine(std::shared_ptr<I_PazzikAdcControl> adcs, std::shared_ptr<I_Clock> clockToUse)
    : SampleRingMetrologyEngine(boardCalibration(), M4Shared::sampleRing(), boardReading()),
      fpga(std::move(adcs)),
      dmaReqPin(dmaReqGpio),
      clock(clockToUse ? std::move(clockToUse) : SteadyClock::shared())
{
    Q_ASSERT(fpga);
    singleton = this;
    shared = reinterpret_cast<M4Shared*>(M4.sharedMemPtr);
    attachRing(M4.sharedMemPtr);
    OldMetCalibrationImport::run(*this, oldCalibrationFile, calibrationFile, numAdcChannels);
    connect(this, &I_MetrologyEngine::newMetCal, this, &MetrologyEngine::metCalUpdated);
}

MetrologyEngine::~MetrologyEngine()
{
    if (shared)
        shared->meEnabled.store(false, std::memory_order_release);
    setAdcEnabled(false);
    if (singleton == this)
        singleton = nullptr;
}

ErrorCodeString MetrologyEngine::_setAdcEnabled(bool enabled)
{
    if (!fpga->isFpgaOn())
        return ErrorCodeString(ERR_INTERNAL, tr("FPGA is off"));
    fpga->setAdcsEnabled(false);
    if (!enabled)
        return ErrorCodeString();
    // The clock follows the rate the base last set: restarting at 60 Hz
    // would leave a 50 Hz acquisition sampled at the wrong rate, since the
    // base sets the rate again only when an acquisition changes it.
    clock->sleepMs(1);
    _setSamplingRate(adcSamplingRate / pointsPerCycle, pointsPerCycle);
    clock->sleepMs(1);
    fpga->setAdcsEnabled(true);
    return ErrorCodeString();
}

ErrorCodeString MetrologyEngine::_reSyncAdcs()
{
    return ErrorCodeString();
}

ErrorCodeString MetrologyEngine::_setSamplingRate(double fundamental, qint32 pointsPerCycle)
{
    if (std::find(std::begin(lineFrequencies), std::end(lineFrequencies), fundamental)
        == std::end(lineFrequencies))
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Fundamental frequency can only be 50 or 60 Hz"));
    if (pointsPerCycle != I_MetrologyEngine::pointsPerCycle)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("pointsPerCycle must be 256"));
    return fpga->setMclk(fundamental, pointsPerCycle);
}

void MetrologyEngine::newTemperatures(const QVector<double>& adc, const QVector<double>& adcCt)
{
    QVector<double> adcTemps(numAdcChannels, noReading);
    QVector<double> ctTemps(numAdcChannels, noReading);
    for (qint32 c = 0; c < numAdcChannels && c < adc.size(); ++c)
        adcTemps[c] = adc[c];
    for (qint32 c = 0; c < numAdcChannels - firstCurrentChannel && c < adcCt.size(); ++c)
        ctTemps[firstCurrentChannel + c] = adcCt[c];
    applyTempCorrections(adcTemps, ctTemps);
}

void MetrologyEngine::settingsUpdated(bool flip, const Version& mainBoardFpgaRev)
{
    setRecordCountCheck(mainBoardFpgaRev > lastUncountedFpgaRev);
    flipCurrent = flip;
    if (flipCurrent)
        metCalUpdated(calStruct);
}

void MetrologyEngine::metCalUpdated(const MetCalibration& calibration)
{
    if (!flipCurrent)
        return;
    MetCalibration flipped = calibration;
    bool changed = false;
    for (qint32 c = firstCurrentChannel; c < numAdcChannels && c < flipped.chan.size(); ++c) {
        double& constant = flipped.chan[c].engCoef[0];
        if (constant > 0) {
            constant = -constant;
            changed = true;
        }
    }
    // The newMetCal this raises comes back here and finds nothing to flip.
    if (changed)
        setCalibration(flipped, false, {});
}

void MetrologyEngine::_initializeHardware()
{
    _setAdcEnabled(false);
    dmaReqPin.setDirection(GPIO_IN);
    dmaReqPin.setEdge(GPIO_EDGE_RISING);
    if (!shared)
        return;
    // The core fills the ring only while meEnabled is set: clear it before
    // the indexes change and set it after.
    shared->meEnabled.store(false, std::memory_order_release);
    clock->sleepMs(1);
    shared->meWriteDataIndex.store(0, std::memory_order_relaxed);
    shared->meReadDataIndex.store(0, std::memory_order_relaxed);
    shared->meWordSize = wordSize;
    shared->meNumChannels = numFpgaChannels;
    shared->meEnabled.store(true, std::memory_order_release);
}
