/*
 * Clamps a negative pulse count to zero and decides whether a result's error figure counts.
 */
#include "MeterResultFigures.h"

#include <QtGlobal>

qint32 MeterResultFigures::countedPulses(const MeterTestResult& result)
{
    return qMax(0, result.pulses);
}

bool MeterResultFigures::hasErrorFigure(const MeterTestResult& result)
{
    return result.testError.isEmpty() || result.pulses > 0;
}
