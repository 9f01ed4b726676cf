#include "MetFdPowerOld.h"

#include "Common/structs/db/RecordFields.h"

namespace {
using R = MetFdPowerOld;
constexpr auto fields = std::make_tuple(
    recordField("vrms", &R::vrms),
    recordField("irms", &R::irms),
    recordField("realPower", &R::realPower),
    recordField("apparentPower", &R::apparentPower),
    recordField("reactivePower", &R::reactivePower),
    recordField("v_phase", &R::v_phase),
    recordField("i_phase", &R::i_phase),
    recordField("pf1", &R::pf1),
    recordField("vrms1", &R::vrms1),
    recordField("irms1", &R::irms1),
    recordField("realPower1", &R::realPower1),
    recordField("apparentPower1", &R::apparentPower1),
    recordField("reactivePower1", &R::reactivePower1),
    recordField("ioffset", &R::ioffset),
    recordField("voffset", &R::voffset),
    recordField("phaseDiff", &R::phaseDiff),
    recordField("freq", &R::freq),
    recordField("startIndex", &R::startIndex),
    recordField("nthFD", &R::nthFD),
    recordField("nthTD", &R::nthTD),
    recordField("lastIndex", &R::lastIndex),
    recordField("firstIndex", &R::firstIndex),
    recordField("sSub", &R::sSub),
    recordField("eSub", &R::eSub),
    recordField("fIndex", &R::fIndex),
    recordField("lIndex", &R::lIndex),
    recordField("vAcorr", &R::vAcorr),
    recordField("vPcorr", &R::vPcorr),
    recordField("iAcorr", &R::iAcorr),
    recordField("iPcorr", &R::iPcorr),
    recordField("iv", &R::iv),
    recordField("ii", &R::ii),
    recordField("notv", &R::notv),
    recordField("noti", &R::noti),
    recordField("ifract", &R::ifract),
    recordField("PhaseRef", &R::PhaseRef),
    recordField("vharm", &R::vharm),
    recordField("iharm", &R::iharm));
}

MetFdPowerOld::MetFdPowerOld(const QJsonValue& json)
{
    RecordFields::readJson(json.toObject(), *this, fields);
}

QJsonObject MetFdPowerOld::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, fields);
    return object;
}

bool MetFdPowerOld::operator==(const MetFdPowerOld& other) const
{
    return RecordFields::equal(*this, other, fields);
}
