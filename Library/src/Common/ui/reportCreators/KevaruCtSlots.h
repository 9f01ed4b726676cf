#pragma once

#include "Common/rules/AccuracyClass.h"
#include "Common/structs/db/CtRatio.h"
#include "Common/structs/db/results/CtTestResult.h"
#include "Common/ui/reportCreators/KevaruReportContext.h"

#include <QVector>

// The CT ratio and burden results of one test index placed on CT #1, #2 and
// #3 (phases A, B, C) by the CT sequence result they name, with each CT's
// ratio row: what the ratio-with-burden section and its charts read.
struct KevaruCtSlots
{
    KevaruCtSlots(const KevaruReportContext& context, const QVector<CtTestResult>& results);

    // The CT a result belongs to, or -1.
    int slotOf(const CtTestResult& result) const;
    // Present, and its error names neither "Skipped" nor "Invalid".
    bool isValid(int ct) const;
    bool isSkipped(int ct) const { return result[ct].testError.contains(QLatin1String("Skipped")); }
    // The number the ratio row's burden class reads as (0 for a name such as "B-0.1").
    static double burdenClassValue(const CtRatio& row) { return row.burdenClass.toDouble(); }
    // The burden class of the station's CT in that position at this CT's ratio.
    double stationBurdenClassValue(int ct) const;
    // The station CT in that position asked for the tested nominal ratio.
    CtRatio stationRatio(int ct) const;

    // Class limit in percent of a measurement: the accuracy class at the
    // measurement's fraction of rated secondary current.
    double classLimit(int ct, const CtBurdenAndRatioMeasurement& measurement) const;
    static double getPhaseError(double accuracy) { return AccuracyClass::phaseLimitOf(accuracy); }
    static double getFixedAccuracyClassValue(double relAccClassVal, const QString& accuracyClass);

    const KevaruReportContext& context;
    CtTestResult result[3];
    bool present[3] = {false, false, false};
    CtRatio ratio[3];
};
