#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QString>

class TestSetup;

// The rules a test setup must meet before it is stored or run, and the check
// of the setup against the service of its sequence. A value that is not a
// number never meets a numeric rule.
class TestSetupRules
{
public:
    static ErrorCodeString isValid(const TestSetup& setup, bool checkRecordKey);
    static ErrorCodeString isValidBasedOnService(const TestSetup& setup, const QString& service);

private:
    static ErrorCodeString meterRules(const TestSetup& setup, bool checkRecordKey);
    static ErrorCodeString meterTargetRules(const TestSetup& setup);
    static ErrorCodeString transformerRules(const TestSetup& setup);
    static ErrorCodeString chargerRules(const TestSetup& setup);
    static ErrorCodeString simulationLoadRules(const TestSetup& setup);
    static ErrorCodeString meterServiceRules(const TestSetup& setup, const QString& service);
    static ErrorCodeString chargerServiceRules(const TestSetup& setup, const QString& service);
};
