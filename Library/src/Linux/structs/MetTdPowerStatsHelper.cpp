#include "Linux/structs/MetTdPowerStatsHelper.h"

#include <iterator>

namespace {
// Named apart: the helpers share unity batches.
namespace metTdPowerStatsFields {
using TdPower = I_MetTdPower;
using Field = MetTdPowerStatsHelper::Field;

const Field values[] = {
    &TdPower::vAcRms,         &TdPower::iAcRms,          &TdPower::realPower,      &TdPower::reactivePower,     &TdPower::apparentPower,
    &TdPower::realEnergy,     &TdPower::reactiveEnergy,  &TdPower::apparentEnergy, &TdPower::pf,                &TdPower::vDc,
    &TdPower::iDc,            &TdPower::vMax,            &TdPower::iMax,           &TdPower::vMin,              &TdPower::iMin,
    &TdPower::vPeakToPeak,    &TdPower::iPeakToPeak,     &TdPower::vDcDistortion,  &TdPower::iDcDistortion,     &TdPower::trueRealPower,
    &TdPower::trueApparentPower, &TdPower::trueRealEnergy, &TdPower::trueApparentEnergy, &TdPower::seconds,
};

const MetTdPowerStatsHelper::Layout statsLayout{values, int(std::size(values)), nullptr, 0,
                                           &MetTdPower::powPairF, &MetTdPowerStat::powPairF};
}
}

MetTdPowerStatsHelper::MetTdPowerStatsHelper(qint32 bufferSize) : MetStatsHelper(metTdPowerStatsFields::statsLayout, bufferSize) {}
