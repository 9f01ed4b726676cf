#include "UnitSequenceDevice.h"

bool UnitSequenceDevice::isSeriesParallel(const PazzikConfig& config)
{
    return config.isSpOrSinglePhaseSynth();
}

Sequence::SEQUENCE_DEVICE_TYPE UnitSequenceDevice::deviceType(const PazzikConfig& config)
{
    return isSeriesParallel(config) ? Sequence::PAZZIK_SERIES_PARALLEL : Sequence::PAZZIK_THREE_PHASE;
}

QString UnitSequenceDevice::searchTemplate(const PazzikConfig& config)
{
    return isSeriesParallel(config) ? QStringLiteral("searchPazzikSeriesParallelSequence.sql")
                                    : QStringLiteral("searchPazzikThreePhaseSequence.sql");
}
