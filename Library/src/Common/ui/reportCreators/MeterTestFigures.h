#pragma once

#include "Common/structs/db/results/MeterTestResult.h"

#include <QPair>
#include <QString>
#include <QVector>

// The figures of one meter test as both reports print them: the heading and
// the label-value rows that each test kind shows.
class MeterTestFigures
{
public:
    enum class ErrorRounding {
        // The percent error as measured, printed with two decimals.
        AsMeasured,
        // Rounded to hundredths, halves away from zero, before printing.
        Hundredths,
    };

    MeterTestFigures() = delete;

    // The kinds that get a block: accuracy, demand, energy delivery, time run
    // and timed register.
    static bool isDrawn(TestSetup::TestType type);
    // "FL Meter Accuracy Test 1-2" for the kind; empty for a kind without a block.
    static QString heading(const MeterTestResult& result, TestSetup::TestType kind);
    static QVector<QPair<QString, QString>> rows(const MeterTestResult& result, TestSetup::TestType kind,
                                                 ErrorRounding rounding);
    // Energy units: the tests measure energy, so reactive and apparent
    // energy read VARh and VAh.
    static QString energyUnit(TestSetup::MeasureType type);
};
