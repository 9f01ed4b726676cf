#include "MeterResultFigures.h"

#include <QtGlobal>

qint32 MeterResultFigures::countedPulses(const MeterTestResult& result)
{
    return qMax(0, result.pulses);
}

bool MeterResultFigures::hasError(const MeterTestResult& result)
{
    return result.testError.isEmpty() || result.pulses > 0;
}
