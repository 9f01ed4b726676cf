#include "MetTdPowerSummaryOld.h"

#include "Common/structs/db/RecordFields.h"

namespace {
constexpr auto metTdPowerSummaryOldFields = std::make_tuple(
    recordField("vrms", &MetTdPowerSummaryOld::vrms),
    recordField("irms", &MetTdPowerSummaryOld::irms),
    recordField("realPower", &MetTdPowerSummaryOld::realPower),
    recordField("apparentPower", &MetTdPowerSummaryOld::apparentPower),
    recordField("reactivePower", &MetTdPowerSummaryOld::reactivePower),
    recordField("voffset", &MetTdPowerSummaryOld::voffset),
    recordField("ioffset", &MetTdPowerSummaryOld::ioffset),
    recordField("num_tds", &MetTdPowerSummaryOld::num_tds),
    recordField("period", &MetTdPowerSummaryOld::period),
    recordField("sFract", &MetTdPowerSummaryOld::sFract),
    recordField("eFract", &MetTdPowerSummaryOld::eFract),
    recordField("sSub", &MetTdPowerSummaryOld::sSub),
    recordField("eSub", &MetTdPowerSummaryOld::eSub),
    recordField("length", &MetTdPowerSummaryOld::length),
    recordField("firstPt", &MetTdPowerSummaryOld::firstPt),
    recordField("lastPt", &MetTdPowerSummaryOld::lastPt));
}

MetTdPowerSummaryOld::MetTdPowerSummaryOld(const QJsonValue& json)
{
    RecordFields::readJson(json.toObject(), *this, metTdPowerSummaryOldFields);
}

QJsonObject MetTdPowerSummaryOld::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, metTdPowerSummaryOldFields);
    return object;
}

bool MetTdPowerSummaryOld::operator==(const MetTdPowerSummaryOld& other) const
{
    return RecordFields::equal(*this, other, metTdPowerSummaryOldFields);
}
