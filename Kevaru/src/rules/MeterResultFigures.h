#pragma once

#include "Common/structs/db/results/MeterTestResult.h"

// What a meter test result holds as measured, for every page that shows it.
// A test cancelled or skipped before its end is filed from its setup with the
// reason: it counted no pulse (-1, as a test does before its first) and
// worked out no error, though the record holds 0 %.
class MeterResultFigures
{
public:
    MeterResultFigures() = delete;

    // The pulses counted, none before the first.
    static qint32 countedPulses(const MeterTestResult& result);
    // Whether its error (or registration) is one the test worked out: every
    // test that ended without a test error, and one whose count ended though
    // it was then made invalid (lost samples); not one filed unrun.
    static bool hasErrorFigure(const MeterTestResult& result);
};
