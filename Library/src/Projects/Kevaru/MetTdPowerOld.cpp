#include "MetTdPowerOld.h"

#include "Common/structs/db/RecordFields.h"

namespace {
constexpr auto metTdPowerOldFields = std::make_tuple(
    recordField("freq", &MetTdPowerOld::freq),
    recordField("period", &MetTdPowerOld::period),
    recordField("vrms", &MetTdPowerOld::vrms),
    recordField("irms", &MetTdPowerOld::irms),
    recordField("realPower", &MetTdPowerOld::realPower),
    recordField("apparentPower", &MetTdPowerOld::apparentPower),
    recordField("reactivePower", &MetTdPowerOld::reactivePower),
    recordField("voffset", &MetTdPowerOld::voffset),
    recordField("ioffset", &MetTdPowerOld::ioffset),
    recordField("nthTD", &MetTdPowerOld::nthTD),
    recordField("startPt", &MetTdPowerOld::startPt),
    recordField("endPt", &MetTdPowerOld::endPt),
    recordField("sSub", &MetTdPowerOld::sSub),
    recordField("eSub", &MetTdPowerOld::eSub));
}

MetTdPowerOld::MetTdPowerOld(const QJsonValue& json)
{
    RecordFields::readJson(json.toObject(), *this, metTdPowerOldFields);
}

QJsonObject MetTdPowerOld::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, metTdPowerOldFields);
    return object;
}

bool MetTdPowerOld::operator==(const MetTdPowerOld& other) const
{
    return RecordFields::equal(*this, other, metTdPowerOldFields);
}
