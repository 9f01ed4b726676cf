/*
 * Derives the frequency from a summary's block count and duration.
 */
#include "MetFdResults.h"

double MetFdResults::getFrequency() const
{
    const MetFdPowerSummary* summary = firstTimedSummary();
    // 15 blocks in 1 second give 4 * 15 / 1 = 60; with no timed summary the result is 0.
    return summary ? 4 * summary->numFds / summary->seconds : 0;
}
