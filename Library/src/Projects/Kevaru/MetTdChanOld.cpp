#include "MetTdChanOld.h"

#include "Common/structs/db/RecordFields.h"

namespace {
constexpr auto metTdChanOldFields = std::make_tuple(
    recordField("rms", &MetTdChanOld::rms),
    recordField("offset", &MetTdChanOld::offset),
    recordField("dataPoints", &MetTdChanOld::dataPoints));
}

MetTdChanOld::MetTdChanOld(const QJsonValue& json)
{
    RecordFields::readJson(json.toObject(), *this, metTdChanOldFields);
}

QJsonObject MetTdChanOld::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, metTdChanOldFields);
    return object;
}

bool MetTdChanOld::operator==(const MetTdChanOld& other) const
{
    return RecordFields::equal(*this, other, metTdChanOldFields);
}
