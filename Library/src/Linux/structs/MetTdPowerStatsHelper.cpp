#include "Linux/structs/MetTdPowerStatsHelper.h"

#include <iterator>

namespace {
using P = I_MetTdPower;
using Field = MetTdPowerStatsHelper::Field;

const Field values[] = {
    &P::vAcRms,         &P::iAcRms,          &P::realPower,      &P::reactivePower,     &P::apparentPower,
    &P::realEnergy,     &P::reactiveEnergy,  &P::apparentEnergy, &P::pf,                &P::vDc,
    &P::iDc,            &P::vMax,            &P::iMax,           &P::vMin,              &P::iMin,
    &P::vPeakToPeak,    &P::iPeakToPeak,     &P::vDcDistortion,  &P::iDcDistortion,     &P::trueRealPower,
    &P::trueApparentPower, &P::trueRealEnergy, &P::trueApparentEnergy, &P::seconds,
};

const MetTdPowerStatsHelper::Layout statsLayout{values, int(std::size(values)), nullptr, 0,
                                           &MetTdPower::powPairF, &MetTdPowerStat::powPairF};
}

MetTdPowerStatsHelper::MetTdPowerStatsHelper(qint32 bufferSize) : MetStatsHelper(statsLayout, bufferSize) {}
