#include "Linux/workers/Ad7768PairMetrologyEngine.h"

#include "Common/drivers/SteadyClock.h"

#include <utility>

Ad7768PairMetrologyEngine::Ad7768PairMetrologyEngine(const QString& calFilePath, const SampleRingLayout& layout,
                                                     const SampleRingReader::Options& options,
                                                     std::shared_ptr<I_Clock> clockToUse)
    : SampleRingMetrologyEngine(calFilePath, layout, options),
      clock(clockToUse ? std::move(clockToUse) : SteadyClock::shared()),
      pair(clock)
{
    attachRing(M4.sharedMemPtr);
}

ErrorCodeString Ad7768PairMetrologyEngine::_setAdcEnabled(bool enabled)
{
    if (manualAdcsMode)
        return ErrorCodeString();
    // The rate the base computes with: a 50 Hz acquisition must not come
    // back at 60 Hz after power save or a watchdog's re-enable.
    return pair.switchWith(startLine, enabled, adc1ActiveLow, [this] {
        return _setSamplingRate(adcSamplingRate / pointsPerCycle, pointsPerCycle);
    });
}

ErrorCodeString Ad7768PairMetrologyEngine::_reSyncAdcs()
{
    return ErrorCodeString();
}

ErrorCodeString Ad7768PairMetrologyEngine::_setSamplingRate(double fundamental, qint32 pointsPerCycle)
{
    if (manualAdcsMode)
        return ErrorCodeString();
    if (const ErrorCodeString refused = Ad7768Pair::lineRateRefusal(fundamental, pointsPerCycle);
        refused.errorCode != ERR_NONE)
        return refused;
    return startAtLineRate(fundamental);
}
