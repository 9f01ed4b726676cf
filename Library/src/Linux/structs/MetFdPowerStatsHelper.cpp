#include "Linux/structs/MetFdPowerStatsHelper.h"

#include <iterator>

namespace {
using P = I_MetFdPower;
using Field = MetFdPowerStatsHelper::Field;

const Field values[] = {
    &P::vAcRms,          &P::iAcRms,            &P::realPower,         &P::reactivePower,
    &P::apparentPower,   &P::realEnergy,        &P::reactiveEnergy,    &P::apparentEnergy,
    &P::pf,              &P::vThd,              &P::iThd,              &P::vRmsFund,
    &P::iRmsFund,        &P::realPowerFund,     &P::reactivePowerFund, &P::apparentPowerFund,
    &P::realEnergyFund,  &P::reactiveEnergyFund, &P::apparentEnergyFund, &P::pfFund,
    &P::vDc,             &P::iDc,               &P::vDcDistortion,     &P::iDcDistortion,
    &P::trueVRms,        &P::trueIRms,          &P::trueRealPower,     &P::trueApparentPower,
    &P::trueRealEnergy,  &P::trueApparentEnergy, &P::seconds,
};
const Field angles[] = {&P::vPhase, &P::iPhase, &P::phaseDiff};

const MetFdPowerStatsHelper::Layout statsLayout{values, int(std::size(values)), angles, int(std::size(angles)),
                                           &MetFdPower::powPairF, &MetFdPowerStat::powPairF};
}

MetFdPowerStatsHelper::MetFdPowerStatsHelper(qint32 bufferSize) : MetStatsHelper(statsLayout, bufferSize) {}
