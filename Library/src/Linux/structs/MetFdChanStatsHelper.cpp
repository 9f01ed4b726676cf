/*
 * Tells MetStatsHelper which channel fields to average: seven plain values, and the phase as an
 * angle.
 */
#include "Linux/structs/MetFdChanStatsHelper.h"

#include <iterator>

namespace {
// Named apart: the helpers share unity batches.
namespace metFdChanStatsFields {
using Field = MetFdChanStatsHelper::Field;

const Field values[] = {
    &I_MetFdChan::acRms,        &I_MetFdChan::rmsFund, &I_MetFdChan::thd,     &I_MetFdChan::dc,
    &I_MetFdChan::dcDistortion, &I_MetFdChan::trueRms, &I_MetFdChan::seconds,
};
// Phases wrap, so they are kept apart: 350 and 10 average to 0 as unit vectors, not to 180.
const Field angles[] = {&I_MetFdChan::phase};

const MetFdChanStatsHelper::Layout statsLayout{values, int(std::size(values)), angles, int(std::size(angles)),
                                               nullptr, nullptr};
}
}

MetFdChanStatsHelper::MetFdChanStatsHelper(qint32 bufferSize) : MetStatsHelper(metFdChanStatsFields::statsLayout, bufferSize) {}
