/*
 * Converts one CT measurement to and from JSON and a database row, and checks and compares it. A
 * single field tuple serves both formats and the comparison, after I_DbRecord has handled the base
 * part; a second, smaller tuple selects the values that must not be negative.
 */
#include "CtBurdenAndRatioMeasurement.h"

#include "Common/structs/db/RecordFields.h"
#include "Common/structs/db/results/ResultRules.h"

namespace {
using M = CtBurdenAndRatioMeasurement;
// A member missing from this list would be neither saved, sent nor compared.
constexpr auto measurementFields = std::make_tuple(
    recordField("ctTestResultKey", &M::ctTestResultKey), recordField("isComparator", &M::isComparator),
    recordField("priCurrent", &M::priCurrent), recordField("secCurrent", &M::secCurrent),
    recordField("targetBurden", &M::targetBurden), recordField("measuredBurden", &M::measuredBurden),
    recordField("yrlIsUsingMeasured", &M::yrlIsUsingMeasured), recordField("rcf", &M::rcf),
    recordField("deltaPhase", &M::deltaPhase), recordField("computedAccClass", &M::computedAccClass));

// rcf and deltaPhase are left out, so a negative value of either passes the check.
constexpr auto nonNegativeFields = std::make_tuple(
    recordField("priCurrent", &M::priCurrent), recordField("secCurrent", &M::secCurrent),
    recordField("targetBurden", &M::targetBurden), recordField("measuredBurden", &M::measuredBurden));
}

CtBurdenAndRatioMeasurement::CtBurdenAndRatioMeasurement(const QJsonValue& json) : I_DbRecord(json)
{
    RecordFields::readJson(json.toObject(), *this, measurementFields);
}

CtBurdenAndRatioMeasurement::CtBurdenAndRatioMeasurement(const KeyValues& row) : I_DbRecord(row)
{
    RecordFields::readRow(row, *this, measurementFields);
}

QJsonObject CtBurdenAndRatioMeasurement::toJsonObj() const
{
    QJsonObject object = I_DbRecord::toJsonObj();
    RecordFields::writeJson(object, *this, measurementFields);
    return object;
}

KeyValues CtBurdenAndRatioMeasurement::toKeyValues() const
{
    KeyValues row = I_DbRecord::toKeyValues();
    RecordFields::writeRow(row, *this, measurementFields);
    return row;
}

ErrorCodeString CtBurdenAndRatioMeasurement::isValid(bool checkRecordKey) const
{
    if (ErrorCodeString base = I_DbRecord::isValid(checkRecordKey); base.errorCode != ERR_NONE)
        return base;
    // The link to the test result is required only when checkRecordKey is true, so a measurement
    // whose ctTestResultKey is still 0 can be checked by passing false.
    if (checkRecordKey && ctTestResultKey == 0)
        return invalidEntry(QStringLiteral("ctTestResultKey should not be empty!"));
    // firstNegative returns the message itself, and an empty string means that no listed field
    // broke the rule.
    if (const QString reason = ResultRules::firstNegative(*this, nonNegativeFields); !reason.isEmpty())
        return invalidEntry(reason);
    return ErrorCodeString();
}

bool CtBurdenAndRatioMeasurement::operator==(const CtBurdenAndRatioMeasurement& other) const
{
    // The base part counts too, unlike in the ratio rows, so equal readings in records with
    // different base fields can compare unequal.
    return I_DbRecord::operator==(other) && RecordFields::equal(*this, other, measurementFields);
}
