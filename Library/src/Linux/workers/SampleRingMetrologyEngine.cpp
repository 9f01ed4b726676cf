/*
 * Feeds the metrology engine from the sample ring and turns the reader's gap count into signals.
 */
#include "Linux/workers/SampleRingMetrologyEngine.h"

SampleRingMetrologyEngine::SampleRingMetrologyEngine(const QString& calFilePath, const SampleRingLayout& layout,
                                                     const SampleRingReader::Options& options)
    : I_MetrologyEngine(calFilePath), ring(layout, options)
{
}

qint32 SampleRingMetrologyEngine::getNumAvailableData() const
{
    return ring.available();
}

bool SampleRingMetrologyEngine::isRawDataValid(const quint32* record, qint64 counter)
{
    return ring.isRecordValid(record, counter);
}

bool SampleRingMetrologyEngine::_getNextAdcData(AdcData& adcData, StatusData& statusData)
{
    const qint64 gapsBefore = ring.countGaps();
    const bool taken = ring.next(adcData, statusData, statusInputsWanted());
    // Compared across a single next(), so one gap is signalled once however many records it lost.
    // The signals go out before the return, so directly connected slots hear of the loss before
    // the caller uses the sample.
    if (ring.countGaps() != gapsBefore) {
        emit samplesLost();
        if (tdResults.acquiring || fdResults.acquiring)
            emit samplesLostWhileAcquiring();
    }
    return taken;
}
