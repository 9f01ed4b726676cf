#include "I_MetTdChan.h"

#include "Common/structs/jsonable/DoubleFields.h"

namespace {
const DoubleField<I_MetTdChan> tdSharedFields[] = {
    {QLatin1String("acRms"), &I_MetTdChan::acRms},
    {QLatin1String("dc"), &I_MetTdChan::dc},
    {QLatin1String("max"), &I_MetTdChan::max},
    {QLatin1String("min"), &I_MetTdChan::min},
    {QLatin1String("peakToPeak"), &I_MetTdChan::peakToPeak},
    {QLatin1String("dcDistortion"), &I_MetTdChan::dcDistortion},
    {QLatin1String("trueRms"), &I_MetTdChan::trueRms},
    {QLatin1String("seconds"), &I_MetTdChan::seconds},
};
}

void I_MetTdChan::readShared(const QJsonObject& object)
{
    DoubleFields::read(object, *this, tdSharedFields);
}

void I_MetTdChan::writeShared(QJsonObject& object) const
{
    DoubleFields::write(object, *this, tdSharedFields);
}

bool I_MetTdChan::sharedEqual(const I_MetTdChan& other) const
{
    return DoubleFields::equal(*this, other, tdSharedFields);
}
