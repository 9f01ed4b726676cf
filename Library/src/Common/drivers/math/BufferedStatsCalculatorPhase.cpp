/*
 * Passes both arguments unchanged to RingStats and adds no state.
 */
#include "Common/drivers/math/BufferedStatsCalculatorPhase.h"

BufferedStatsCalculatorPhase::BufferedStatsCalculatorPhase(qint32 buffSize, bool zeroTo360)
    : RingStats(buffSize, zeroTo360)
{
}
