/*
 * Turns a meter test result into a heading and label-value text pairs, driven by one table that
 * maps each test kind to its heading pattern and its rows. isDrawn(), heading() and rows() look
 * the kind up in that table, so they agree on which kinds have a block. rows() settles the
 * rounding of the percent error once and then has row() format each listed figure. Nothing is
 * drawn here and no state changes between calls.
 */
#include "MeterTestFigures.h"

#include <QMap>

#include <cmath>

namespace {
// Names what a row shows, independent of the test kind. WholePulses and Pulses carry the same
// label and read the same field, but print with no decimals and with two.
enum class Row {
    PassFail,
    Registration,
    PercentError,
    MeterMeasured,
    ActualMeasured,
    IntervalMeasured,
    Interval,
    Subinterval,
    Delivered,
    WholePulses,
    Pulses,
    Seconds,
    Tolerance,
    Weight,
};

// In the heading, %1 takes the result's tag and %2 the test number. The order of rows is the order
// in which they are returned.
struct Kind
{
    QString heading;
    QVector<Row> rows;
};

// Built on first use and then shared. A new test kind needs just an entry here, while a new figure
// also needs a Row value and a case in row().
const QMap<TestSetup::TestType, Kind>& kinds()
{
    static const QMap<TestSetup::TestType, Kind> table = {
        {TestSetup::MeterAccuracy,
         {QStringLiteral("%1 Meter Accuracy Test %2"),
          {Row::PassFail, Row::Registration, Row::PercentError, Row::MeterMeasured, Row::ActualMeasured,
           Row::WholePulses, Row::Tolerance, Row::Weight}}},
        {TestSetup::MeterDemand,
         {QStringLiteral("%1 Meter Demand Test %2"),
          {Row::PassFail, Row::Registration, Row::PercentError, Row::MeterMeasured, Row::ActualMeasured,
           Row::IntervalMeasured, Row::Interval, Row::Subinterval, Row::Tolerance, Row::Weight}}},
        {TestSetup::MeterEnergyDelivery,
         {QStringLiteral("%1 Meter Energy Delivery Test %2"),
          {Row::PassFail, Row::Registration, Row::PercentError, Row::Delivered, Row::Tolerance, Row::Weight}}},
        {TestSetup::MeterTimeRun,
         {QStringLiteral("%1 Meter Time Run Test %2"),
          {Row::PassFail, Row::Registration, Row::PercentError, Row::Pulses, Row::Seconds, Row::Tolerance,
           Row::Weight}}},
        {TestSetup::MeterTimedRegister,
         {QStringLiteral("%1 Meter Timed Register Test %2"),
          {Row::PassFail, Row::Registration, Row::PercentError, Row::Seconds, Row::Tolerance, Row::Weight}}},
    };
    return table;
}

QString meterTestFiguresFixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

// Picks the total that matches the measure type. Unlisted types fall back to Wh, and energyUnit()
// must keep the same fallback, or a figure would be printed with the wrong unit.
double actualEnergy(const MeterTestResult& result)
{
    switch (result.measureType) {
    case TestSetup::VARh:
        return result.metrologyResult.totalVarh;
    case TestSetup::VAh:
        return result.metrologyResult.totalVah;
    default:
        return result.metrologyResult.totalWh;
    }
}

// The error comes in as an argument because the caller may have rounded it. Percent error and
// registration both use it and so stay exactly 100 apart; result.percentError must not be read
// here directly.
QPair<QString, QString> row(Row which, const MeterTestResult& result, double error)
{
    const QString unit = QLatin1Char(' ') + MeterTestFigures::energyUnit(result.measureType);
    // There is no default branch, so a compiler that checks enum switches can report a Row without
    // a case. The empty pair after the switch covers a value outside the enum.
    switch (which) {
    case Row::PassFail:
        return {QStringLiteral("Pass/Fail: "), result.passed ? QStringLiteral("PASS") : QStringLiteral("FAIL")};
    case Row::Registration:
        return {QStringLiteral("Registration: "), meterTestFiguresFixed(error + 100, 2)};
    case Row::PercentError:
        return {QStringLiteral("% Error: "), meterTestFiguresFixed(error, 2)};
    case Row::MeterMeasured:
        return {QStringLiteral("Meter Measured: "), meterTestFiguresFixed(result.meterMeasured, 2) + unit};
    case Row::ActualMeasured:
        return {QStringLiteral("Actual Measured: "), meterTestFiguresFixed(actualEnergy(result), 2) + unit};
    case Row::IntervalMeasured:
        return {QStringLiteral("Interval Measured: "), meterTestFiguresFixed(result.intervalMeasured, 2)};
    case Row::Interval:
        return {QStringLiteral("Interval: "), meterTestFiguresFixed(result.targetIntervalSeconds, 1) + QLatin1Char('s')};
    case Row::Subinterval:
        return {QStringLiteral("Subinterval: "), meterTestFiguresFixed(result.subIntervalSeconds, 1) + QLatin1Char('s')};
    case Row::Delivered:
        return {QStringLiteral("Delivered: "), meterTestFiguresFixed(result.energyDelivered, 2)};
    case Row::WholePulses:
        return {QStringLiteral("Pulses: "), meterTestFiguresFixed(result.pulses, 0)};
    case Row::Pulses:
        return {QStringLiteral("Pulses: "), meterTestFiguresFixed(result.pulses, 2)};
    case Row::Seconds:
        return {QStringLiteral("Seconds: "), meterTestFiguresFixed(result.seconds, 2)};
    case Row::Tolerance:
        return {QStringLiteral("Tolerance: "), meterTestFiguresFixed(result.tolerance, 1) + QLatin1Char('%')};
    case Row::Weight:
        return {QStringLiteral("Weight: "), meterTestFiguresFixed(result.weight, 1)};
    }
    return {};
}
}

bool MeterTestFigures::isDrawn(TestSetup::TestType type)
{
    return kinds().contains(type);
}

QString MeterTestFigures::heading(const MeterTestResult& result, TestSetup::TestType type)
{
    const auto kind = kinds().constFind(type);
    if (kind == kinds().constEnd())
        return QString();
    // Index and iteration count from zero in the result and from one in print. Both texts go into
    // one arg() call, which replaces in a single pass, so a tag that itself contains "%2" stays as
    // it is.
    return kind->heading.arg(result.tag, QStringLiteral("%1-%2").arg(result.testIndex + 1).arg(result.testIteration + 1));
}

// A kind without a block gives an empty list, matching the empty heading.
QVector<QPair<QString, QString>> MeterTestFigures::rows(const MeterTestResult& result, TestSetup::TestType type,
                                                       ErrorRounding rounding)
{
    QVector<QPair<QString, QString>> figures;
    const auto kind = kinds().constFind(type);
    if (kind == kinds().constEnd())
        return figures;
    // With Hundredths, 0.125 becomes 12.5, rounds to 13 and yields 0.13, so registration prints
    // 100.13. An error of -0.125 gives -0.13 and 99.87.
    const double error =
        rounding == ErrorRounding::Hundredths ? std::round(result.percentError * 100) / 100 : result.percentError;
    for (const Row which : kind->rows)
        figures << row(which, result, error);
    return figures;
}

QString MeterTestFigures::energyUnit(TestSetup::MeasureType type)
{
    switch (type) {
    case TestSetup::VARh:
        return QStringLiteral("VARh");
    case TestSetup::VAh:
        return QStringLiteral("VAh");
    default:
        return QStringLiteral("Wh");
    }
}
