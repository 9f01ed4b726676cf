#pragma once

#include "Common/structs/db/results/MeterSequenceResult.h"

#include <QColor>
#include <QStringList>

class u_CustomTableWidget;

// The summary table of one meter sequence result: a row per iteration, an
// average row after each test run more than once, the run's weighted average
// (as the core worked it out) and the as-found and as-left errors of the FL,
// LL and PF points.
class SequenceSummaryTable
{
public:
    SequenceSummaryTable() = delete;

    enum Column { INDEX = 0, LOAD, TEST, PASS_FAIL, ERR, PARAM, NUM_COLUMNS };

    static const QColor mintGreen;
    static const QColor yellow;
    static const QColor blue;

    static QStringList headers(bool useRegistration);
    static void fill(u_CustomTableWidget* table, const MeterSequenceResult& result, bool useRegistration);
    // The PARAM cell of a measured result.
    static QString paramText(const MeterTestResult& result);
    // Registration: 100 plus the error, without a percent sign.
    static QString errorText(double percentError, bool useRegistration);

private:
    static void setColumnWidths(u_CustomTableWidget* table);
    static void appendSeparator(u_CustomTableWidget* table);
    static void appendAsFoundBlock(u_CustomTableWidget* table, const MeterSequenceResult& result,
                                   bool useRegistration);
};
