#pragma once

#include "Common/structs/db/TestSetup.h"
#include "Common/structs/db/results/MeterTestResult.h"

#include <QString>

// The texts of the meter test result page worked out from a result alone
// (its progress is MeterTestProgress): a running test's energy so far; a finished test's pulses or time, error, accumulated energy or demand
// and badge. Words a translator sees are returned in English and translated
// by the page.
class MeterTestResultTexts
{
public:
    MeterTestResultTexts() = delete;

    struct Caption
    {
        QString label;
        QString value;
    };

    // A skipped test measured nothing: its pulses or time, error and
    // accumulated energy are left empty, as the summary leaves its cells
    // and the report prints only the test's error.
    static bool measured(const MeterTestResult& result);
    static QString energyLabel(const MeterTestResult& result);
    static QString energyValue(const MeterTestResult& result);
    // The pulses of an accuracy test, the time of a timed or demand test.
    static QString finishedParam(const MeterTestResult& result);
    static Caption error(const MeterTestResult& result, bool useRegistration);
    static Caption accumulated(const MeterTestResult& result);
    // The badge's text and its style role.
    static Caption badge(const MeterTestResult& result);
};
