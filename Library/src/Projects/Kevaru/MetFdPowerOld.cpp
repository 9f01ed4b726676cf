#include "MetFdPowerOld.h"

#include "Common/structs/db/RecordFields.h"

namespace {
constexpr auto metFdPowerOldFields = std::make_tuple(
    recordField("vrms", &MetFdPowerOld::vrms),
    recordField("irms", &MetFdPowerOld::irms),
    recordField("realPower", &MetFdPowerOld::realPower),
    recordField("apparentPower", &MetFdPowerOld::apparentPower),
    recordField("reactivePower", &MetFdPowerOld::reactivePower),
    recordField("v_phase", &MetFdPowerOld::v_phase),
    recordField("i_phase", &MetFdPowerOld::i_phase),
    recordField("pf1", &MetFdPowerOld::pf1),
    recordField("vrms1", &MetFdPowerOld::vrms1),
    recordField("irms1", &MetFdPowerOld::irms1),
    recordField("realPower1", &MetFdPowerOld::realPower1),
    recordField("apparentPower1", &MetFdPowerOld::apparentPower1),
    recordField("reactivePower1", &MetFdPowerOld::reactivePower1),
    recordField("ioffset", &MetFdPowerOld::ioffset),
    recordField("voffset", &MetFdPowerOld::voffset),
    recordField("phaseDiff", &MetFdPowerOld::phaseDiff),
    recordField("freq", &MetFdPowerOld::freq),
    recordField("startIndex", &MetFdPowerOld::startIndex),
    recordField("nthFD", &MetFdPowerOld::nthFD),
    recordField("nthTD", &MetFdPowerOld::nthTD),
    recordField("lastIndex", &MetFdPowerOld::lastIndex),
    recordField("firstIndex", &MetFdPowerOld::firstIndex),
    recordField("sSub", &MetFdPowerOld::sSub),
    recordField("eSub", &MetFdPowerOld::eSub),
    recordField("fIndex", &MetFdPowerOld::fIndex),
    recordField("lIndex", &MetFdPowerOld::lIndex),
    recordField("vAcorr", &MetFdPowerOld::vAcorr),
    recordField("vPcorr", &MetFdPowerOld::vPcorr),
    recordField("iAcorr", &MetFdPowerOld::iAcorr),
    recordField("iPcorr", &MetFdPowerOld::iPcorr),
    recordField("iv", &MetFdPowerOld::iv),
    recordField("ii", &MetFdPowerOld::ii),
    recordField("notv", &MetFdPowerOld::notv),
    recordField("noti", &MetFdPowerOld::noti),
    recordField("ifract", &MetFdPowerOld::ifract),
    recordField("PhaseRef", &MetFdPowerOld::PhaseRef),
    recordField("vharm", &MetFdPowerOld::vharm),
    recordField("iharm", &MetFdPowerOld::iharm));
}

MetFdPowerOld::MetFdPowerOld(const QJsonValue& json)
{
    RecordFields::readJson(json.toObject(), *this, metFdPowerOldFields);
}

QJsonObject MetFdPowerOld::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, metFdPowerOldFields);
    return object;
}

bool MetFdPowerOld::operator==(const MetFdPowerOld& other) const
{
    return RecordFields::equal(*this, other, metFdPowerOldFields);
}
