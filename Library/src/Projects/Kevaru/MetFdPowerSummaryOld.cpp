#include "MetFdPowerSummaryOld.h"

#include "Common/structs/db/RecordFields.h"

namespace {
constexpr auto metFdPowerSummaryOldFields = std::make_tuple(
    recordField("vrms", &MetFdPowerSummaryOld::vrms),
    recordField("irms", &MetFdPowerSummaryOld::irms),
    recordField("realPower", &MetFdPowerSummaryOld::realPower),
    recordField("apparentPower", &MetFdPowerSummaryOld::apparentPower),
    recordField("reactivePower", &MetFdPowerSummaryOld::reactivePower),
    recordField("v_phase", &MetFdPowerSummaryOld::v_phase),
    recordField("i_phase", &MetFdPowerSummaryOld::i_phase),
    recordField("pf1", &MetFdPowerSummaryOld::pf1),
    recordField("vrms1", &MetFdPowerSummaryOld::vrms1),
    recordField("irms1", &MetFdPowerSummaryOld::irms1),
    recordField("realPower1", &MetFdPowerSummaryOld::realPower1),
    recordField("apparentPower1", &MetFdPowerSummaryOld::apparentPower1),
    recordField("reactivePower1", &MetFdPowerSummaryOld::reactivePower1),
    recordField("ioffset", &MetFdPowerSummaryOld::ioffset),
    recordField("voffset", &MetFdPowerSummaryOld::voffset),
    recordField("num_intervals", &MetFdPowerSummaryOld::num_intervals),
    recordField("startFraction", &MetFdPowerSummaryOld::startFraction),
    recordField("endFraction", &MetFdPowerSummaryOld::endFraction),
    recordField("TDPeriod", &MetFdPowerSummaryOld::TDPeriod),
    recordField("phaseDiff", &MetFdPowerSummaryOld::phaseDiff),
    recordField("sSub", &MetFdPowerSummaryOld::sSub),
    recordField("eSub", &MetFdPowerSummaryOld::eSub),
    recordField("fIndex", &MetFdPowerSummaryOld::fIndex),
    recordField("lIndex", &MetFdPowerSummaryOld::lIndex),
    recordField("length", &MetFdPowerSummaryOld::length),
    recordField("firstPt", &MetFdPowerSummaryOld::firstPt),
    recordField("lastPt", &MetFdPowerSummaryOld::lastPt),
    recordField("vAcorr", &MetFdPowerSummaryOld::vAcorr),
    recordField("vPcorr", &MetFdPowerSummaryOld::vPcorr),
    recordField("iAcorr", &MetFdPowerSummaryOld::iAcorr),
    recordField("iPcorr", &MetFdPowerSummaryOld::iPcorr),
    recordField("vPhaseR", &MetFdPowerSummaryOld::vPhaseR),
    recordField("vPhaseI", &MetFdPowerSummaryOld::vPhaseI),
    recordField("iPhaseR", &MetFdPowerSummaryOld::iPhaseR),
    recordField("iPhaseI", &MetFdPowerSummaryOld::iPhaseI),
    recordField("vharm", &MetFdPowerSummaryOld::vharm),
    recordField("iharm", &MetFdPowerSummaryOld::iharm));
}

MetFdPowerSummaryOld::MetFdPowerSummaryOld(const QJsonValue& json)
{
    RecordFields::readJson(json.toObject(), *this, metFdPowerSummaryOldFields);
}

QJsonObject MetFdPowerSummaryOld::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, metFdPowerSummaryOldFields);
    return object;
}

bool MetFdPowerSummaryOld::operator==(const MetFdPowerSummaryOld& other) const
{
    return RecordFields::equal(*this, other, metFdPowerSummaryOldFields);
}
