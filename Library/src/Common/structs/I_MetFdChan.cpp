#include "I_MetFdChan.h"

#include "Common/structs/jsonable/DoubleFields.h"

namespace {
const DoubleField<I_MetFdChan> sharedFields[] = {
    {QLatin1String("acRms"), &I_MetFdChan::acRms},
    {QLatin1String("phase"), &I_MetFdChan::phase},
    {QLatin1String("rmsFund"), &I_MetFdChan::rmsFund},
    {QLatin1String("thd"), &I_MetFdChan::thd},
    {QLatin1String("dc"), &I_MetFdChan::dc},
    {QLatin1String("dcDistortion"), &I_MetFdChan::dcDistortion},
    {QLatin1String("trueRms"), &I_MetFdChan::trueRms},
    {QLatin1String("seconds"), &I_MetFdChan::seconds},
};
}

void I_MetFdChan::readShared(const QJsonObject& object)
{
    DoubleFields::read(object, *this, sharedFields);
}

void I_MetFdChan::writeShared(QJsonObject& object) const
{
    DoubleFields::write(object, *this, sharedFields);
}

bool I_MetFdChan::sharedEqual(const I_MetFdChan& other) const
{
    return DoubleFields::equal(*this, other, sharedFields);
}
