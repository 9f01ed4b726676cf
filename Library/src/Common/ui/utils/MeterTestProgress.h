#pragma once

#include "Common/structs/db/TestSetup.h"
#include "Common/structs/db/results/MeterTestResult.h"

#include <QString>

// How far a running meter test has come against its setup's preset, as the
// meter test result pages of both testers show it: pulses, seconds or
// energy, the count before the first pulse (-1) as 0, the time left never
// below 0, the pulses and energy left going negative past their preset.
struct MeterTestProgress
{
    // False for a test type without a progress row: the fields keep what
    // they showed.
    bool shown = false;
    // "Pulses", "Seconds" or "Energy", for the page to caption.
    QString quantity;
    QString preset;
    QString actual;
    QString remaining;

    static MeterTestProgress of(const MeterTestResult& result, const TestSetup& active);

    // Slewing or stabilising: the test counts nothing yet.
    static bool preparing(const MeterTestResult& result);
    // The energy a running test shows, of the measure type the page picks:
    // 0 while preparing; for a demand test the interval's average power, as
    // the core works out the demand (0 for an interval of no length).
    static QString energySoFar(const MeterTestResult& result, double energy);
};
