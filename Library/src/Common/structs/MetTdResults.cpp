/*
 * Divides the first timed summary's numTds by its seconds; without such a summary the frequency is
 * 0.
 */
#include "MetTdResults.h"

double MetTdResults::getFrequency() const
{
    const MetTdPowerSummary* summary = firstTimedSummary();
    return summary ? summary->numTds / summary->seconds : 0;
}
