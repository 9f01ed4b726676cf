#include "MetrologyResult.h"

#include "Common/structs/db/RecordFields.h"

namespace {
using M = MetrologyResult;
constexpr auto metrologyFields = std::make_tuple(
    recordField("pp1VRms", &M::pp1VRms), recordField("pp2VRms", &M::pp2VRms), recordField("pp3VRms", &M::pp3VRms),
    recordField("pp1VPhase", &M::pp1VPhase), recordField("pp2VPhase", &M::pp2VPhase),
    recordField("pp3VPhase", &M::pp3VPhase), recordField("pp1IRms", &M::pp1IRms), recordField("pp2IRms", &M::pp2IRms),
    recordField("pp3IRms", &M::pp3IRms), recordField("pp1IPhase", &M::pp1IPhase),
    recordField("pp2IPhase", &M::pp2IPhase), recordField("pp3IPhase", &M::pp3IPhase),
    recordField("pp1Wh", &M::pp1Wh), recordField("pp2Wh", &M::pp2Wh), recordField("pp3Wh", &M::pp3Wh),
    recordField("pp1Varh", &M::pp1Varh), recordField("pp2Varh", &M::pp2Varh), recordField("pp3Varh", &M::pp3Varh),
    recordField("pp1Vah", &M::pp1Vah), recordField("pp2Vah", &M::pp2Vah), recordField("pp3Vah", &M::pp3Vah),
    recordField("totalWh", &M::totalWh), recordField("totalVarh", &M::totalVarh),
    recordField("totalVah", &M::totalVah), recordField("pF", &M::pF), recordField("rmsVa", &M::rmsVa),
    recordField("rmsVb", &M::rmsVb), recordField("phaseVb", &M::phaseVb), recordField("rmsVc", &M::rmsVc),
    recordField("phaseVc", &M::phaseVc), recordField("rmsIa", &M::rmsIa), recordField("phaseIa", &M::phaseIa),
    recordField("rmsIb", &M::rmsIb), recordField("phaseIb", &M::phaseIb), recordField("rmsIc", &M::rmsIc),
    recordField("phaseIc", &M::phaseIc), recordField("frequency", &M::frequency),
    recordField("seconds", &M::seconds), recordField("pulses", &M::pulses));

// The table declares these three with a lower-case r; SQL matches either, and
// rows coming back from a query carry the declared names.
constexpr auto declaredVoltageNames = std::make_tuple(recordField("pp1Vrms", &M::pp1VRms),
                                                      recordField("pp2Vrms", &M::pp2VRms),
                                                      recordField("pp3Vrms", &M::pp3VRms));
constexpr auto memberVoltageNames = std::make_tuple(recordField("pp1VRms", &M::pp1VRms),
                                                    recordField("pp2VRms", &M::pp2VRms),
                                                    recordField("pp3VRms", &M::pp3VRms));
}

MetrologyResult::MetrologyResult(const QJsonValue& json) : I_DbRecord(json)
{
    RecordFields::readJson(json.toObject(), *this, metrologyFields);
}

MetrologyResult::MetrologyResult(const KeyValues& row) : I_DbRecord(row)
{
    RecordFields::readRow(row, *this, metrologyFields);
    // The member names win when both are there.
    RecordFields::readPresentColumns(row, *this, declaredVoltageNames);
    RecordFields::readPresentColumns(row, *this, memberVoltageNames);
}

QJsonObject MetrologyResult::toJsonObj() const
{
    QJsonObject object = I_DbRecord::toJsonObj();
    RecordFields::writeJson(object, *this, metrologyFields);
    return object;
}

KeyValues MetrologyResult::toKeyValues() const
{
    KeyValues row = I_DbRecord::toKeyValues();
    RecordFields::writeRow(row, *this, metrologyFields);
    return row;
}

bool MetrologyResult::operator==(const MetrologyResult& other) const
{
    return I_DbRecord::operator==(other) && RecordFields::equal(*this, other, metrologyFields);
}
