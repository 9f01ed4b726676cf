#pragma once

#include "Common/structs/db/I_DbRecord.h"
#include "Common/structs/db/TestSetup.h"

// Base of every per-test result: where the test stands in its sequence
// result, which iteration it is, its kind, its verdict and the error that
// ended it. Within a sequence result a test is known by (testIndex,
// testIteration).
class I_TestResult : public I_DbRecord
{
public:
    I_TestResult() = default;
    explicit I_TestResult(const QJsonValue& json);
    explicit I_TestResult(const KeyValues& row);
    // The result about to be filled by the test the setup describes.
    explicit I_TestResult(const TestSetup& setup);
    ~I_TestResult() override;

    QJsonObject toJsonObj() const override;
    KeyValues toKeyValues() const override;
    ErrorCodeString isValid(bool checkRecordKey) const override;

    bool operator==(const I_TestResult& other) const;
    bool operator!=(const I_TestResult& other) const { return !(*this == other); }

    qint32 testIndex = 0;
    qint32 testIteration = 0;
    TestSetup::TestType testType = TestSetup::TestTypeUnknown;
    bool passed = false;
    // Empty when the test ran to its end.
    QString testError;

protected:
    I_TestResult(const I_TestResult&) = default;
    I_TestResult(I_TestResult&&) = default;
    I_TestResult& operator=(const I_TestResult&) = default;
    I_TestResult& operator=(I_TestResult&&) = default;
};
