#include "MetFdChanOld.h"

#include "Common/structs/db/RecordFields.h"

namespace {
using R = MetFdChanOld;
constexpr auto metFdChanOldFields = std::make_tuple(
    recordField("rms", &R::rms),
    recordField("phase", &R::phase),
    recordField("rmsFundamental", &R::rmsFundamental),
    recordField("offset", &R::offset),
    recordField("harmonicData", &R::harmonicData),
    recordField("dataPoints", &R::dataPoints));
}

MetFdChanOld::MetFdChanOld(const QJsonValue& json)
{
    RecordFields::readJson(json.toObject(), *this, metFdChanOldFields);
}

QJsonObject MetFdChanOld::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, metFdChanOldFields);
    return object;
}

bool MetFdChanOld::operator==(const MetFdChanOld& other) const
{
    return RecordFields::equal(*this, other, metFdChanOldFields);
}
