#include "MetTdPowerSummaryOld.h"

#include "Common/structs/db/RecordFields.h"

namespace {
using R = MetTdPowerSummaryOld;
constexpr auto fields = std::make_tuple(
    recordField("vrms", &R::vrms),
    recordField("irms", &R::irms),
    recordField("realPower", &R::realPower),
    recordField("apparentPower", &R::apparentPower),
    recordField("reactivePower", &R::reactivePower),
    recordField("voffset", &R::voffset),
    recordField("ioffset", &R::ioffset),
    recordField("num_tds", &R::num_tds),
    recordField("period", &R::period),
    recordField("sFract", &R::sFract),
    recordField("eFract", &R::eFract),
    recordField("sSub", &R::sSub),
    recordField("eSub", &R::eSub),
    recordField("length", &R::length),
    recordField("firstPt", &R::firstPt),
    recordField("lastPt", &R::lastPt));
}

MetTdPowerSummaryOld::MetTdPowerSummaryOld(const QJsonValue& json)
{
    RecordFields::readJson(json.toObject(), *this, fields);
}

QJsonObject MetTdPowerSummaryOld::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, fields);
    return object;
}

bool MetTdPowerSummaryOld::operator==(const MetTdPowerSummaryOld& other) const
{
    return RecordFields::equal(*this, other, fields);
}
