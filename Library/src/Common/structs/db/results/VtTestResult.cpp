/*
 * Reads, writes, checks and compares the result of one VT test, with testType deciding which
 * fields travel. Common fields go into JSON and rows for both kinds; nameplate values go only with
 * a verification, and measurements only into the JSON of a ratio and burden test. The I_TestResult
 * part comes first in each reader, because the choice of the other fields depends on the testType
 * it holds.
 */
#include "VtTestResult.h"

#include "Common/structs/db/RecordFields.h"
#include "Common/structs/db/results/TestResultList.h"

namespace {
using T = TestSetup;

constexpr auto commonFields = std::make_tuple(
    recordField("vtSequenceResultKey", &VtTestResult::vtSequenceResultKey), recordField("probeSerial", &VtTestResult::probeSerial),
    recordField("probeModel", &VtTestResult::probeModel), recordField("probeSoftwareRev", &VtTestResult::probeSoftwareRev),
    recordField("probeCalDate", &VtTestResult::probeCalDate), recordField("accClassMultiplier", &VtTestResult::accClassMultiplier));
// Kept apart from commonFields because only JSON carries it. A result built from a row starts with
// phase 0.
constexpr auto phaseFields = std::make_tuple(recordField("phase", &VtTestResult::phase));
constexpr auto verificationFields = std::make_tuple(
    recordField("nameplateRatioPrimary", &VtTestResult::nameplateRatioPrimary),
    recordField("nameplateRatioSecondary", &VtTestResult::nameplateRatioSecondary));
constexpr auto vtMeasurementFields = std::make_tuple(
    recordField("burdenAndRatioMeasurements", &VtTestResult::burdenAndRatioMeasurements));
}

VtTestResult::VtTestResult(const QJsonValue& json) : I_TestResult(json)
{
    const QJsonObject object = json.toObject();
    RecordFields::readJson(object, *this, commonFields);
    RecordFields::readJson(object, *this, phaseFields);
    // The base constructor has already run, so testType is known here. Fields of the other kind
    // keep their defaults, for example a nameplate ratio of 0 to 120 on a ratio and burden result.
    if (testType == T::VtRatioAndBurden)
        RecordFields::readJson(object, *this, vtMeasurementFields);
    else if (testType == T::VtVerification)
        RecordFields::readJson(object, *this, verificationFields);
    // For a verification the list is still empty here, so sorting leaves it as it is.
    TestResultList::sortByTargetBurden(burdenAndRatioMeasurements);
}

VtTestResult::VtTestResult(const KeyValues& row) : I_TestResult(row)
{
    RecordFields::readRow(row, *this, commonFields);
    if (testType == T::VtVerification)
        RecordFields::readRow(row, *this, verificationFields);
}

// Starts an empty result for a test about to run: beyond the base part only the phase comes from
// the setup, and the rest keeps its defaults, such as a multiplier of 1.0.
VtTestResult::VtTestResult(const TestSetup& setup) : I_TestResult(setup), phase(quint8(setup.phase)) {}

QJsonObject VtTestResult::toJsonObj() const
{
    QJsonObject object = I_TestResult::toJsonObj();
    RecordFields::writeJson(object, *this, commonFields);
    RecordFields::writeJson(object, *this, phaseFields);
    if (testType == T::VtRatioAndBurden)
        RecordFields::writeJson(object, *this, vtMeasurementFields);
    else if (testType == T::VtVerification)
        RecordFields::writeJson(object, *this, verificationFields);
    return object;
}

KeyValues VtTestResult::toKeyValues() const
{
    KeyValues row = I_TestResult::toKeyValues();
    RecordFields::writeRow(row, *this, commonFields);
    // Measurements have no branch here because each is a row of its own that points back through
    // vtTestResultKey.
    if (testType == T::VtVerification)
        RecordFields::writeRow(row, *this, verificationFields);
    return row;
}

ErrorCodeString VtTestResult::isValid(bool checkRecordKey) const
{
    if (ErrorCodeString base = I_TestResult::isValid(checkRecordKey); base.errorCode != ERR_NONE)
        return base;
    if (!TestSetup::isVtTest(testType))
        return invalidEntry(QStringLiteral("testType should be that of a Vt test!"));
    if (checkRecordKey) {
        if (vtSequenceResultKey == 0)
            return invalidEntry(QStringLiteral("ptKey should not be empty!"));
        // Each measurement must point at this very result: under a result with key 42, one that
        // holds 41 is refused. Keys must therefore be given to the whole tree before this check is
        // asked for.
        for (const VtBurdenAndRatioMeasurement& m : burdenAndRatioMeasurements) {
            if (m.vtTestResultKey != recordKey)
                return invalidEntry(QStringLiteral("m.ptBurdenAndRatioTestResultKey and recordKey do not match"));
        }
    }
    // Only a verification stores the nameplate values, so they are not checked for the other kind.
    // Zero passes, which lets the default primary through.
    if (testType == T::VtVerification) {
        if (nameplateRatioPrimary < 0)
            return invalidEntry(QStringLiteral("nameplateRatioPrimary should not be less than 0!"));
        if (nameplateRatioSecondary < 0)
            return invalidEntry(QStringLiteral("nameplateRatioSecondary should not be less than 0!"));
    }
    // Measurements are checked whether or not keys are, and the first error found is returned
    // unchanged, without saying which measurement it came from.
    for (const VtBurdenAndRatioMeasurement& m : burdenAndRatioMeasurements) {
        if (ErrorCodeString own = m.isValid(checkRecordKey); own.errorCode != ERR_NONE)
            return own;
    }
    return ErrorCodeString();
}

bool VtTestResult::operator==(const VtTestResult& other) const
{
    return I_TestResult::operator==(other) && RecordFields::equal(*this, other, commonFields)
           && RecordFields::equal(*this, other, vtMeasurementFields)
           && RecordFields::equal(*this, other, verificationFields);
}
