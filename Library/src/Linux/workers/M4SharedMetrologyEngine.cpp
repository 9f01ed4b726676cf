#include "Linux/workers/M4SharedMetrologyEngine.h"

#include <QDebug>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {
constexpr qint32 dmaReqGpio = 46;
constexpr quint32 wordSize = 27;
constexpr double lineFrequencies[] = {50.0, 60.0};
}

M4SharedMetrologyEngine::M4SharedMetrologyEngine(const QString& calFilePath, const SampleRingReader::Options& options,
                                                 std::shared_ptr<I_MetrologyAdcControl> adcs,
                                                 std::shared_ptr<I_Clock> clockToUse)
    : SampleRingMetrologyEngine(calFilePath, M4Shared::sampleRing(), options),
      fpga(std::move(adcs)),
      dmaReqPin(dmaReqGpio),
      clock(clockToUse ? std::move(clockToUse) : SteadyClock::shared())
{
    Q_ASSERT(fpga);
    shared = reinterpret_cast<M4Shared*>(M4.sharedMemPtr);
    attachRing(M4.sharedMemPtr);
}

M4SharedMetrologyEngine::~M4SharedMetrologyEngine()
{
    if (shared)
        shared->meEnabled.store(false, std::memory_order_release);
    setAdcEnabled(false);
}

ErrorCodeString M4SharedMetrologyEngine::_setAdcEnabled(bool enabled)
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

ErrorCodeString M4SharedMetrologyEngine::_reSyncAdcs()
{
    return ErrorCodeString();
}

ErrorCodeString M4SharedMetrologyEngine::_setSamplingRate(double fundamental, qint32 pointsPerCycle)
{
    if (std::find(std::begin(lineFrequencies), std::end(lineFrequencies), fundamental)
        == std::end(lineFrequencies))
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Fundamental frequency can only be 50 or 60 Hz"));
    if (pointsPerCycle != I_MetrologyEngine::pointsPerCycle)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("pointsPerCycle must be 256"));
    return fpga->setMclk(fundamental, pointsPerCycle);
}

void M4SharedMetrologyEngine::_initializeHardware()
{
    _setAdcEnabled(false);
    dmaReqPin.setDirection(GPIO_IN);
    dmaReqPin.setEdge(GPIO_EDGE_RISING);
    if (!shared) {
        qCritical() << Q_FUNC_INFO << "No shared memory: the sample ring cannot be read";
        return;
    }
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
