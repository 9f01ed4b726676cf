#include "MetTdChanOld.h"

#include "Common/structs/db/RecordFields.h"

namespace {
using R = MetTdChanOld;
constexpr auto fields = std::make_tuple(
    recordField("rms", &R::rms),
    recordField("offset", &R::offset),
    recordField("dataPoints", &R::dataPoints));
}

MetTdChanOld::MetTdChanOld(const QJsonValue& json)
{
    RecordFields::readJson(json.toObject(), *this, fields);
}

QJsonObject MetTdChanOld::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, fields);
    return object;
}

bool MetTdChanOld::operator==(const MetTdChanOld& other) const
{
    return RecordFields::equal(*this, other, fields);
}
