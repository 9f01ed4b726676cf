#include "MetPowerPairOld.h"

#include "Common/structs/db/RecordFields.h"

namespace {
using PP = MetPowerPairOld;
constexpr auto metPowerPairOldFields = std::make_tuple(recordField("ENA", &PP::ENA), recordField("V1", &PP::V1),
                                        recordField("V2", &PP::V2), recordField("I1", &PP::I1),
                                        recordField("I2", &PP::I2), recordField("F", &PP::F));
}

MetPowerPairOld::MetPowerPairOld(bool ena, qint32 v1, qint32 v2, qint32 i1, qint32 i2, double f)
    : ENA(ena), V1(v1), V2(v2), I1(i1), I2(i2), F(f)
{
}

MetPowerPairOld::MetPowerPairOld(const QJsonValue& json)
{
    RecordFields::readJson(json.toObject(), *this, metPowerPairOldFields);
}

QJsonObject MetPowerPairOld::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, metPowerPairOldFields);
    return object;
}

bool MetPowerPairOld::operator==(const MetPowerPairOld& other) const
{
    return RecordFields::equal(*this, other, metPowerPairOldFields);
}
