/*
 * Converts, checks and compares the result of one CT test, choosing the members to handle by its
 * test type. The base class reads testType first, and forTypeFields then passes the matching field
 * lists to a visitor that reads, writes or compares them. Measured points are handled apart from
 * those lists, because they belong in JSON but not in the row. Validation runs from the base rules
 * through keys and points to the rules of the type, and stops at the first error.
 */
#include "CtTestResult.h"

#include "Common/structs/db/RecordFields.h"
#include "Common/structs/db/results/TestResultList.h"
#include "Common/structs/db/results/ResultRules.h"

namespace {
using T = TestSetup;

constexpr auto keyFields = std::make_tuple(recordField("ctSequenceResultKey", &CtTestResult::ctSequenceResultKey));
// In a list of its own because only the JSON form uses it: a result read from a row keeps phase 0
// until someone sets it. Equality does not compare it either.
constexpr auto phaseFields = std::make_tuple(recordField("phase", &CtTestResult::phase));
constexpr auto probeFields = std::make_tuple(
    recordField("probeSerial", &CtTestResult::probeSerial), recordField("probeModel", &CtTestResult::probeModel),
    recordField("probeSoftwareRev", &CtTestResult::probeSoftwareRev), recordField("probeCalDate", &CtTestResult::probeCalDate));
constexpr auto admittanceFields = std::make_tuple(recordField("millisiemens", &CtTestResult::millisiemens));
constexpr auto multiplierFields = std::make_tuple(recordField("accClassMultiplier", &CtTestResult::accClassMultiplier));
// Kept apart from the multiplier because a burden test carries the multiplier but no windings.
constexpr auto windingFields = std::make_tuple(recordField("probeWindings", &CtTestResult::probeWindings));
constexpr auto verificationFields = std::make_tuple(
    recordField("nameplateRatioPrimary", &CtTestResult::nameplateRatioPrimary),
    recordField("nameplateRatioSecondary", &CtTestResult::nameplateRatioSecondary));
constexpr auto demagnetizationFields = std::make_tuple(recordField("measuredCurrent", &CtTestResult::measuredCurrent));
// JSON only: the points are rows of their own.
constexpr auto ctTestResultMeasurementFields = std::make_tuple(
    recordField("burdenAndRatioMeasurements", &CtTestResult::burdenAndRatioMeasurements));

// Calls visit(fields, addedColumn) for each list of the type's own members
// but the measurements. addedColumn marks a column that older rows lack.
template<typename Visit>
void forTypeFields(T::TestType type, Visit&& visit)
{
    // Each list is a tuple of a different type, so a visitor must be a generic lambda. A CtRatio
    // result, for example, gets two calls, one with accClassMultiplier and one with probeWindings,
    // and none of the other types' members. A new test type needs a case here, or its members are
    // neither stored nor compared.
    switch (type) {
    case T::CtAdmittance:
        visit(admittanceFields, false);
        break;
    case T::CtRatio:
    case T::CtRatioAndBurden:
        visit(multiplierFields, false);
        visit(windingFields, false);
        break;
    case T::CtBurden:
        visit(multiplierFields, false);
        break;
    case T::CtDemagnetization:
        // The readings are shown with the result, so the row keeps them too.
        visit(demagnetizationFields, true);
        break;
    case T::CtVerification:
        visit(verificationFields, false);
        break;
    default:
        break;
    }
}
}

CtTestResult::CtTestResult(const QJsonValue& json) : I_TestResult(json)
{
    const QJsonObject object = json.toObject();
    RecordFields::readJson(object, *this, keyFields);
    RecordFields::readJson(object, *this, probeFields);
    RecordFields::readJson(object, *this, phaseFields);
    // Works only because the base constructor has already set testType; before that the switch
    // could not pick the right lists.
    forTypeFields(testType, [&](const auto& fields, bool) { RecordFields::readJson(object, *this, fields); });
    if (isBurdenAndOrRatioTestResult())
        RecordFields::readJson(object, *this, ctTestResultMeasurementFields);
    // Runs for every type; for one without points the list is empty and nothing changes.
    TestResultList::sortByTargetBurden(burdenAndRatioMeasurements);
}

CtTestResult::CtTestResult(const KeyValues& row) : I_TestResult(row)
{
    RecordFields::readRow(row, *this, keyFields);
    RecordFields::readRow(row, *this, probeFields);
    // A column marked as added is read only when the row has it, so an older row leaves the member
    // at its default.
    forTypeFields(testType, [&](const auto& fields, bool addedColumn) {
        if (addedColumn)
            RecordFields::readPresentColumns(row, *this, fields);
        else
            RecordFields::readRow(row, *this, fields);
    });
}

// The cast keeps the low eight bits, so a phase of -1 would become 255, which isValid then
// refuses.
CtTestResult::CtTestResult(const TestSetup& setup) : I_TestResult(setup), phase(quint8(setup.phase)) {}

QJsonObject CtTestResult::toJsonObj() const
{
    QJsonObject object = I_TestResult::toJsonObj();
    RecordFields::writeJson(object, *this, keyFields);
    RecordFields::writeJson(object, *this, phaseFields);
    // Without a serial all four probe members stay out, even if the model or calibration date is
    // set.
    if (!probeSerial.isEmpty())
        RecordFields::writeJson(object, *this, probeFields);
    forTypeFields(testType, [&](const auto& fields, bool) { RecordFields::writeJson(object, *this, fields); });
    if (isBurdenAndOrRatioTestResult())
        RecordFields::writeJson(object, *this, ctTestResultMeasurementFields);
    return object;
}

KeyValues CtTestResult::toKeyValues() const
{
    KeyValues row = I_TestResult::toKeyValues();
    RecordFields::writeRow(row, *this, keyFields);
    if (!probeSerial.isEmpty())
        RecordFields::writeRow(row, *this, probeFields);
    // Added columns are written like the others; the flag matters only when reading.
    forTypeFields(testType, [&](const auto& fields, bool) { RecordFields::writeRow(row, *this, fields); });
    return row;
}

bool CtTestResult::isBurdenAndOrRatioTestResult() const
{
    return testType == T::CtRatio || testType == T::CtBurden || testType == T::CtRatioAndBurden;
}

CtBurdenAndRatioMeasurement CtTestResult::getMeasurementWithTargetBurdenAt(double targetBurden) const
{
    // The comparison is exact, with no rounding margin. With points at 0.1, 0.2 and 0.5, asking
    // for 0.2 gives the second and asking for 0.3 gives the one at 0.5. A caller that must know
    // whether its burden was found has to compare targetBurden in the returned point.
    for (const CtBurdenAndRatioMeasurement& m : burdenAndRatioMeasurements) {
        if (m.targetBurden == targetBurden)
            return m;
    }
    return burdenAndRatioMeasurements.isEmpty() ? CtBurdenAndRatioMeasurement()
                                                : burdenAndRatioMeasurements.last();
}

ErrorCodeString CtTestResult::isValid(bool checkRecordKey) const
{
    if (ErrorCodeString base = I_TestResult::isValid(checkRecordKey); base.errorCode != ERR_NONE)
        return base;
    // The member is unsigned, so an upper bound is enough.
    if (phase > 2)
        return invalidEntry(QStringLiteral("Invalid phase"));
    if (!TestSetup::isCtTest(testType))
        return invalidEntry(QStringLiteral("testType should be that of a Ct test!"));
    if (checkRecordKey) {
        if (ErrorCodeString keys = keyRules(); keys.errorCode != ERR_NONE)
            return keys;
    }
    for (const CtBurdenAndRatioMeasurement& m : burdenAndRatioMeasurements) {
        if (ErrorCodeString own = m.isValid(checkRecordKey); own.errorCode != ERR_NONE)
            return own;
    }
    // A test that ended in error needs to pass only the checks above; its readings are not held to
    // the rules of its type.
    if (!testError.isEmpty())
        return ErrorCodeString();
    return typeRules();
}

ErrorCodeString CtTestResult::keyRules() const
{
    if (ctSequenceResultKey == 0)
        return invalidEntry(QStringLiteral("ctKey should not be empty!"));
    // Each point must already carry this result's recordKey, so the keys have to be handed down to
    // the points before a check with checkRecordKey set.
    for (const CtBurdenAndRatioMeasurement& m : burdenAndRatioMeasurements) {
        if (m.ctTestResultKey != recordKey)
            return invalidEntry(QStringLiteral("m.ctBurdenAndRatioTestResultKey and recordKey do not match"));
    }
    return ErrorCodeString();
}

ErrorCodeString CtTestResult::typeRules() const
{
    switch (testType) {
    case T::CtAdmittance:
        if (ResultRules::below(millisiemens, 0))
            return invalidEntry(QStringLiteral("millisiemens should not be negative!"));
        break;
    case T::CtRatio:
    case T::CtBurden:
    case T::CtRatioAndBurden:
        if (ResultRules::below(accClassMultiplier, 1))
            return invalidEntry(QStringLiteral("ccClassMultiplier should not be less than 1!"));
        // Windings are left unchecked for a burden test, whose forms do not carry them.
        if (testType != T::CtBurden && probeWindings < 1)
            return invalidEntry(QStringLiteral("probeWinding should not be less than 1!"));
        break;
    case T::CtVerification:
        // Zero is accepted for both nameplate values; only negative ones are refused.
        if (nameplateRatioPrimary < 0)
            return invalidEntry(QStringLiteral("nameplateRatioPrimary should not be less than 0!"));
        if (nameplateRatioSecondary < 0)
            return invalidEntry(QStringLiteral("nameplateRatioSecondary should not be less than 0!"));
        break;
    default:
        break;
    }
    return ErrorCodeString();
}

bool CtTestResult::operator==(const CtTestResult& other) const
{
    if (!I_TestResult::operator==(other) || !RecordFields::equal(*this, other, keyFields))
        return false;
    // The probe members are compared even when the serial is empty, although the forms would then
    // leave them out.
    if (!TestSetup::isCtTest(testType) || !RecordFields::equal(*this, other, probeFields))
        return false;
    // Element by element, NaN equal to NaN.
    if (testType == T::CtDemagnetization)
        return JsonConvert::sameDoubles(measuredCurrent, other.measuredCurrent);
    // Starts as true for types without points. After the first difference the && skips the
    // remaining comparisons, though forTypeFields still visits each list.
    bool same = !isBurdenAndOrRatioTestResult() || RecordFields::equal(*this, other, ctTestResultMeasurementFields);
    forTypeFields(testType,
                  [&](const auto& fields, bool) { same = same && RecordFields::equal(*this, other, fields); });
    return same;
}
