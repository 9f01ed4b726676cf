#include "I_MetFdPower.h"

#include "Common/structs/jsonable/DoubleFields.h"

namespace {
const DoubleField<I_MetFdPower> fdPowerSharedFields[] = {
    {QLatin1String("vAcRms"), &I_MetFdPower::vAcRms},
    {QLatin1String("iAcRms"), &I_MetFdPower::iAcRms},
    {QLatin1String("vPhase"), &I_MetFdPower::vPhase},
    {QLatin1String("iPhase"), &I_MetFdPower::iPhase},
    {QLatin1String("phaseDiff"), &I_MetFdPower::phaseDiff},
    {QLatin1String("realPower"), &I_MetFdPower::realPower},
    {QLatin1String("reactivePower"), &I_MetFdPower::reactivePower},
    {QLatin1String("apparentPower"), &I_MetFdPower::apparentPower},
    {QLatin1String("realEnergy"), &I_MetFdPower::realEnergy},
    {QLatin1String("reactiveEnergy"), &I_MetFdPower::reactiveEnergy},
    {QLatin1String("apparentEnergy"), &I_MetFdPower::apparentEnergy},
    {QLatin1String("pf"), &I_MetFdPower::pf},
    {QLatin1String("vThd"), &I_MetFdPower::vThd},
    {QLatin1String("iThd"), &I_MetFdPower::iThd},
    {QLatin1String("vRmsFund"), &I_MetFdPower::vRmsFund},
    {QLatin1String("iRmsFund"), &I_MetFdPower::iRmsFund},
    {QLatin1String("realPowerFund"), &I_MetFdPower::realPowerFund},
    {QLatin1String("reactivePowerFund"), &I_MetFdPower::reactivePowerFund},
    {QLatin1String("apparentPowerFund"), &I_MetFdPower::apparentPowerFund},
    {QLatin1String("realEnergyFund"), &I_MetFdPower::realEnergyFund},
    {QLatin1String("reactiveEnergyFund"), &I_MetFdPower::reactiveEnergyFund},
    {QLatin1String("apparentEnergyFund"), &I_MetFdPower::apparentEnergyFund},
    {QLatin1String("pfFund"), &I_MetFdPower::pfFund},
    {QLatin1String("vDc"), &I_MetFdPower::vDc},
    {QLatin1String("iDc"), &I_MetFdPower::iDc},
    {QLatin1String("vDcDistortion"), &I_MetFdPower::vDcDistortion},
    {QLatin1String("iDcDistortion"), &I_MetFdPower::iDcDistortion},
    {QLatin1String("trueVRms"), &I_MetFdPower::trueVRms},
    {QLatin1String("trueIRms"), &I_MetFdPower::trueIRms},
    {QLatin1String("trueRealPower"), &I_MetFdPower::trueRealPower},
    {QLatin1String("trueApparentPower"), &I_MetFdPower::trueApparentPower},
    {QLatin1String("trueRealEnergy"), &I_MetFdPower::trueRealEnergy},
    {QLatin1String("trueApparentEnergy"), &I_MetFdPower::trueApparentEnergy},
    {QLatin1String("seconds"), &I_MetFdPower::seconds},
};
}

void I_MetFdPower::readShared(const QJsonObject& object)
{
    DoubleFields::read(object, *this, fdPowerSharedFields);
}

void I_MetFdPower::writeShared(QJsonObject& object) const
{
    DoubleFields::write(object, *this, fdPowerSharedFields);
}

bool I_MetFdPower::sharedEqual(const I_MetFdPower& other) const
{
    return DoubleFields::equal(*this, other, fdPowerSharedFields);
}
