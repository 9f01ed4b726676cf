#include "I_MetTdPower.h"

#include "Common/structs/jsonable/DoubleFields.h"

namespace {
const DoubleField<I_MetTdPower> tdPowerSharedFields[] = {
    {QLatin1String("vAcRms"), &I_MetTdPower::vAcRms},
    {QLatin1String("iAcRms"), &I_MetTdPower::iAcRms},
    {QLatin1String("realPower"), &I_MetTdPower::realPower},
    {QLatin1String("reactivePower"), &I_MetTdPower::reactivePower},
    {QLatin1String("apparentPower"), &I_MetTdPower::apparentPower},
    {QLatin1String("realEnergy"), &I_MetTdPower::realEnergy},
    {QLatin1String("reactiveEnergy"), &I_MetTdPower::reactiveEnergy},
    {QLatin1String("apparentEnergy"), &I_MetTdPower::apparentEnergy},
    {QLatin1String("pf"), &I_MetTdPower::pf},
    {QLatin1String("vDc"), &I_MetTdPower::vDc},
    {QLatin1String("iDc"), &I_MetTdPower::iDc},
    {QLatin1String("vMax"), &I_MetTdPower::vMax},
    {QLatin1String("iMax"), &I_MetTdPower::iMax},
    {QLatin1String("vMin"), &I_MetTdPower::vMin},
    {QLatin1String("iMin"), &I_MetTdPower::iMin},
    {QLatin1String("vPeakToPeak"), &I_MetTdPower::vPeakToPeak},
    {QLatin1String("iPeakToPeak"), &I_MetTdPower::iPeakToPeak},
    {QLatin1String("vDcDistortion"), &I_MetTdPower::vDcDistortion},
    {QLatin1String("iDcDistortion"), &I_MetTdPower::iDcDistortion},
    {QLatin1String("trueVRms"), &I_MetTdPower::trueVRms},
    {QLatin1String("trueIRms"), &I_MetTdPower::trueIRms},
    {QLatin1String("trueRealPower"), &I_MetTdPower::trueRealPower},
    {QLatin1String("trueApparentPower"), &I_MetTdPower::trueApparentPower},
    {QLatin1String("trueRealEnergy"), &I_MetTdPower::trueRealEnergy},
    {QLatin1String("trueApparentEnergy"), &I_MetTdPower::trueApparentEnergy},
    {QLatin1String("seconds"), &I_MetTdPower::seconds},
};
}

void I_MetTdPower::readShared(const QJsonObject& object)
{
    DoubleFields::read(object, *this, tdPowerSharedFields);
}

void I_MetTdPower::writeShared(QJsonObject& object) const
{
    DoubleFields::write(object, *this, tdPowerSharedFields);
}

bool I_MetTdPower::sharedEqual(const I_MetTdPower& other) const
{
    return DoubleFields::equal(*this, other, tdPowerSharedFields);
}
