/*
 * Tells MetStatsHelper which channel fields to average: eight plain values, with no angles and no
 * factor.
 */
#include "Linux/structs/MetTdChanStatsHelper.h"

#include <iterator>

namespace {

const MetTdChanStatsHelper::Field metTdChanStatsHelperValues[] = {
    &I_MetTdChan::acRms,      &I_MetTdChan::dc,           &I_MetTdChan::max,     &I_MetTdChan::min,
    &I_MetTdChan::peakToPeak, &I_MetTdChan::dcDistortion, &I_MetTdChan::trueRms, &I_MetTdChan::seconds,
};

// The null angle table is never read because its count is 0, and without a factor the ring holds
// just the eight values.
const MetTdChanStatsHelper::Layout metTdChanStatsHelperStatsLayout{metTdChanStatsHelperValues, int(std::size(metTdChanStatsHelperValues)), nullptr, 0, nullptr, nullptr};
}

MetTdChanStatsHelper::MetTdChanStatsHelper(qint32 bufferSize) : MetStatsHelper(metTdChanStatsHelperStatsLayout, bufferSize) {}
