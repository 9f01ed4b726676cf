/*
 * Passes buffSize on to RingStats and adds no state.
 */
#include "Common/drivers/math/BufferedStatsCalculator.h"

BufferedStatsCalculator::BufferedStatsCalculator(qint32 buffSize) : RingStats(buffSize) {}
