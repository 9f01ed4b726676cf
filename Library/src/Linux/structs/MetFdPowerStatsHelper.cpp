/*
 * Tells MetStatsHelper which fields of a power pair to average: 31 plain values, three angles and
 * the factor powPairF.
 */
#include "Linux/structs/MetFdPowerStatsHelper.h"

#include <iterator>

namespace {
using P = I_MetFdPower;

const MetFdPowerStatsHelper::Field metFdPowerStatsHelperValues[] = {
    &P::vAcRms,          &P::iAcRms,            &P::realPower,         &P::reactivePower,
    &P::apparentPower,   &P::realEnergy,        &P::reactiveEnergy,    &P::apparentEnergy,
    &P::pf,              &P::vThd,              &P::iThd,              &P::vRmsFund,
    &P::iRmsFund,        &P::realPowerFund,     &P::reactivePowerFund, &P::apparentPowerFund,
    &P::realEnergyFund,  &P::reactiveEnergyFund, &P::apparentEnergyFund, &P::pfFund,
    &P::vDc,             &P::iDc,               &P::vDcDistortion,     &P::iDcDistortion,
    &P::trueVRms,        &P::trueIRms,          &P::trueRealPower,     &P::trueApparentPower,
    &P::trueRealEnergy,  &P::trueApparentEnergy, &P::seconds,
};
const MetFdPowerStatsHelper::Field metFdPowerStatsHelperAngles[] = {&P::vPhase, &P::iPhase, &P::phaseDiff};

// The factor is not in the shared base, so it needs one pointer to read it from the record and
// another to write it to the statistics. It takes the ring's last place, index 31 after values 0
// to 30. The base class keeps only a pointer to this layout, so it must have static lifetime.
const MetFdPowerStatsHelper::Layout metFdPowerStatsHelperStatsLayout{metFdPowerStatsHelperValues, int(std::size(metFdPowerStatsHelperValues)), metFdPowerStatsHelperAngles, int(std::size(metFdPowerStatsHelperAngles)),
                                           &MetFdPower::powPairF, &MetFdPowerStat::powPairF};
}

MetFdPowerStatsHelper::MetFdPowerStatsHelper(qint32 bufferSize) : MetStatsHelper(metFdPowerStatsHelperStatsLayout, bufferSize) {}
