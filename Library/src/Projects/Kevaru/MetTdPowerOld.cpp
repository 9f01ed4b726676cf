#include "MetTdPowerOld.h"

#include "Common/structs/db/RecordFields.h"

namespace {
using R = MetTdPowerOld;
constexpr auto fields = std::make_tuple(
    recordField("freq", &R::freq),
    recordField("period", &R::period),
    recordField("vrms", &R::vrms),
    recordField("irms", &R::irms),
    recordField("realPower", &R::realPower),
    recordField("apparentPower", &R::apparentPower),
    recordField("reactivePower", &R::reactivePower),
    recordField("voffset", &R::voffset),
    recordField("ioffset", &R::ioffset),
    recordField("nthTD", &R::nthTD),
    recordField("startPt", &R::startPt),
    recordField("endPt", &R::endPt),
    recordField("sSub", &R::sSub),
    recordField("eSub", &R::eSub));
}

MetTdPowerOld::MetTdPowerOld(const QJsonValue& json)
{
    RecordFields::readJson(json.toObject(), *this, fields);
}

QJsonObject MetTdPowerOld::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, fields);
    return object;
}

bool MetTdPowerOld::operator==(const MetTdPowerOld& other) const
{
    return RecordFields::equal(*this, other, fields);
}
