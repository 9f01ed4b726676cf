#pragma once

#include "Common/structs/db/results/MeterTestResult.h"

#include <QString>

// The texts of the meter test result page, worked out from a result alone
// (a running test's progress is the library's MeterTestProgress): the
// energy so far, and the preset, actual, error, accumulated energy and
// badge of a finished one.
class MeterResultTexts
{
public:
    MeterResultTexts() = delete;

    struct Caption
    {
        QString label;
        QString value;
    };

    static QString testStatus(const MeterTestResult& result);
    // "Wh:" ... or, for a demand test, "AVG W:" ...
    static QString energyLabel(const MeterTestResult& result);
    static QString energyValue(const MeterTestResult& result);

    // Hours, minutes and seconds of the whole seconds.
    static QString timeText(double seconds);
    static QString presetText(const MeterTestResult& result);
    static QString actualText(const MeterTestResult& result);
    static Caption error(const MeterTestResult& result, bool useRegistration);
    static Caption accumulated(const MeterTestResult& result);
    // The badge's text and its style class.
    static Caption badge(const MeterTestResult& result);

    // ABC when the Vc angle is at least the Vb angle, both in 0 to 360.
    static QString phaseRotation(double vbDegrees, double vcDegrees);
    // Into 0 to 360 degrees.
    static double wrap360(double degrees);

    static constexpr double shownVolts = 10.0;
    static constexpr double shownAmps = 0.01;
};
