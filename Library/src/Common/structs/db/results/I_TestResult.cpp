/*
 * Reads, writes, compares and checks the fields shared by the test results, using one table of
 * names and members. Each operation lets I_DbRecord do its part first and then applies the table,
 * and derived records can extend the returned object or row in the same way.
 */
#include "I_TestResult.h"

#include "Common/structs/db/RecordFields.h"

namespace {
// A field added here enters JSON, rows and equality together. isValid does not use the table and
// needs its own rule.
constexpr auto testFields = std::make_tuple(recordField("testIndex", &I_TestResult::testIndex),
                                            recordField("testIteration", &I_TestResult::testIteration),
                                            recordField("testType", &I_TestResult::testType),
                                            recordField("passed", &I_TestResult::passed),
                                            recordField("testError", &I_TestResult::testError));
}

I_TestResult::I_TestResult(const QJsonValue& json) : I_DbRecord(json)
{
    RecordFields::readJson(json.toObject(), *this, testFields);
}

I_TestResult::I_TestResult(const KeyValues& row) : I_DbRecord(row)
{
    RecordFields::readRow(row, *this, testFields);
}

// passed stays false and testError empty until the test fills them in.
I_TestResult::I_TestResult(const TestSetup& setup)
    : testIndex(setup.testIndex), testIteration(setup.testIterations), testType(setup.testType)
{
}

I_TestResult::~I_TestResult() = default;

QJsonObject I_TestResult::toJsonObj() const
{
    QJsonObject object = I_DbRecord::toJsonObj();
    RecordFields::writeJson(object, *this, testFields);
    return object;
}

KeyValues I_TestResult::toKeyValues() const
{
    KeyValues row = I_DbRecord::toKeyValues();
    RecordFields::writeRow(row, *this, testFields);
    return row;
}

ErrorCodeString I_TestResult::isValid(bool checkRecordKey) const
{
    // The first broken rule is the one reported, so errors of the base record come before those
    // below.
    if (ErrorCodeString base = I_DbRecord::isValid(checkRecordKey); base.errorCode != ERR_NONE)
        return base;
    if (testIndex < 0 || testIteration < 0)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Index and iteration must be greater or equal to 0"));
    if (!TestSetup::allTestTypes().contains(testType))
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Unsupported test type!"));
    return ErrorCodeString();
}

bool I_TestResult::operator==(const I_TestResult& other) const
{
    // Compares the common fields only; members of derived records need their own operator.
    return I_DbRecord::operator==(other) && RecordFields::equal(*this, other, testFields);
}
