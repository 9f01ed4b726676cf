/*
 * Holds the single atomic count that all users of the header share.
 */
#include "AdcChannelCount.h"

std::atomic<qint32> AdcChannelCount::count{AdcChannelCount::defaultCount};
