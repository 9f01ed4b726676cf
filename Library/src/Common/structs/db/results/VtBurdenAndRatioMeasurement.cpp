/*
 * Converts one VT measurement to and from JSON and database rows, checks it and compares it. A
 * single table of names and members drives both readers, both writers and the equality test, so a
 * field added to it reaches all five together. In each of them the I_DbRecord part is handled
 * first and the table adds this class's own fields.
 */
#include "VtBurdenAndRatioMeasurement.h"

#include "Common/structs/db/RecordFields.h"
#include "Common/structs/db/results/ResultRules.h"

namespace {
// Each string is the name of the field in JSON and in rows alike, so changing one changes both
// formats.
constexpr auto measurementFields = std::make_tuple(
    recordField("vtTestResultKey", &VtBurdenAndRatioMeasurement::vtTestResultKey), recordField("isComparator", &VtBurdenAndRatioMeasurement::isComparator),
    recordField("priVoltage", &VtBurdenAndRatioMeasurement::priVoltage), recordField("secVoltage", &VtBurdenAndRatioMeasurement::secVoltage),
    recordField("targetBurden", &VtBurdenAndRatioMeasurement::targetBurden), recordField("measuredBurden", &VtBurdenAndRatioMeasurement::measuredBurden),
    recordField("yrlIsUsingMeasured", &VtBurdenAndRatioMeasurement::yrlIsUsingMeasured), recordField("rcf", &VtBurdenAndRatioMeasurement::rcf),
    recordField("deltaPhase", &VtBurdenAndRatioMeasurement::deltaPhase), recordField("computedAccClass", &VtBurdenAndRatioMeasurement::computedAccClass));

// The fields isValid() refuses below zero. deltaPhase is not among them and may be negative: a
// secondary angle of 0.1 against a primary of 0.3 gives -0.2.
constexpr auto nonNegativeFields = std::make_tuple(
    recordField("priVoltage", &VtBurdenAndRatioMeasurement::priVoltage), recordField("secVoltage", &VtBurdenAndRatioMeasurement::secVoltage),
    recordField("targetBurden", &VtBurdenAndRatioMeasurement::targetBurden), recordField("measuredBurden", &VtBurdenAndRatioMeasurement::measuredBurden));
}

VtBurdenAndRatioMeasurement::VtBurdenAndRatioMeasurement(const QJsonValue& json) : I_DbRecord(json)
{
    RecordFields::readJson(json.toObject(), *this, measurementFields);
}

VtBurdenAndRatioMeasurement::VtBurdenAndRatioMeasurement(const KeyValues& row) : I_DbRecord(row)
{
    RecordFields::readRow(row, *this, measurementFields);
}

QJsonObject VtBurdenAndRatioMeasurement::toJsonObj() const
{
    QJsonObject object = I_DbRecord::toJsonObj();
    RecordFields::writeJson(object, *this, measurementFields);
    return object;
}

KeyValues VtBurdenAndRatioMeasurement::toKeyValues() const
{
    KeyValues row = I_DbRecord::toKeyValues();
    RecordFields::writeRow(row, *this, measurementFields);
    return row;
}

ErrorCodeString VtBurdenAndRatioMeasurement::isValid(bool checkRecordKey) const
{
    if (ErrorCodeString base = I_DbRecord::isValid(checkRecordKey); base.errorCode != ERR_NONE)
        return base;
    // The link is checked only on request, so a measurement that has not been given its parent's
    // key yet can still be checked with checkRecordKey false. A key of 0 counts as missing.
    if (checkRecordKey && vtTestResultKey == 0)
        return invalidEntry(QStringLiteral("vtTestResultKey should not be empty!"));
    if (const QString reason = ResultRules::firstNegative(*this, nonNegativeFields); !reason.isEmpty())
        return invalidEntry(reason);
    return ErrorCodeString();
}

bool VtBurdenAndRatioMeasurement::operator==(const VtBurdenAndRatioMeasurement& other) const
{
    return I_DbRecord::operator==(other) && RecordFields::equal(*this, other, measurementFields);
}
