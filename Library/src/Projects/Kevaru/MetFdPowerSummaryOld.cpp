#include "MetFdPowerSummaryOld.h"

#include "Common/structs/db/RecordFields.h"

namespace {
using R = MetFdPowerSummaryOld;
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
    recordField("num_intervals", &R::num_intervals),
    recordField("startFraction", &R::startFraction),
    recordField("endFraction", &R::endFraction),
    recordField("TDPeriod", &R::TDPeriod),
    recordField("phaseDiff", &R::phaseDiff),
    recordField("sSub", &R::sSub),
    recordField("eSub", &R::eSub),
    recordField("fIndex", &R::fIndex),
    recordField("lIndex", &R::lIndex),
    recordField("length", &R::length),
    recordField("firstPt", &R::firstPt),
    recordField("lastPt", &R::lastPt),
    recordField("vAcorr", &R::vAcorr),
    recordField("vPcorr", &R::vPcorr),
    recordField("iAcorr", &R::iAcorr),
    recordField("iPcorr", &R::iPcorr),
    recordField("vPhaseR", &R::vPhaseR),
    recordField("vPhaseI", &R::vPhaseI),
    recordField("iPhaseR", &R::iPhaseR),
    recordField("iPhaseI", &R::iPhaseI),
    recordField("vharm", &R::vharm),
    recordField("iharm", &R::iharm));
}

MetFdPowerSummaryOld::MetFdPowerSummaryOld(const QJsonValue& json)
{
    RecordFields::readJson(json.toObject(), *this, fields);
}

QJsonObject MetFdPowerSummaryOld::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, fields);
    return object;
}

bool MetFdPowerSummaryOld::operator==(const MetFdPowerSummaryOld& other) const
{
    return RecordFields::equal(*this, other, fields);
}
