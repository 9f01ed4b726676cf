#include "Linux/structs/MetTdChanStatsHelper.h"

#include <iterator>

namespace {
using Field = MetTdChanStatsHelper::Field;

const Field values[] = {
    &I_MetTdChan::acRms,      &I_MetTdChan::dc,           &I_MetTdChan::max,     &I_MetTdChan::min,
    &I_MetTdChan::peakToPeak, &I_MetTdChan::dcDistortion, &I_MetTdChan::trueRms, &I_MetTdChan::seconds,
};

const MetTdChanStatsHelper::Layout statsLayout{values, int(std::size(values)), nullptr, 0, nullptr, nullptr};
}

MetTdChanStatsHelper::MetTdChanStatsHelper(qint32 bufferSize) : MetStatsHelper(statsLayout, bufferSize) {}
