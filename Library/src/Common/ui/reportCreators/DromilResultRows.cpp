/*
 * Turns one charger test result into the strings the report prints: a row of ten cells in the
 * order of header(), and a line for the list of errors. cells() picks between a short row of
 * dashes and a full row by the test type, and the row and the error line both take their number
 * from testNumber(). No call depends on an earlier one; the only thing kept is the static list of
 * titles.
 */
#include "DromilResultRows.h"

#include "Common/structs/FigureText.h"
#include "Common/structs/db/results/EvseTestResult.h"

#include <algorithm>
#include <cmath>

namespace {
bool hasEnergyFigures(const EvseTestResult& result)
{
    return result.testType != TestSetup::EvseGfci && result.testType != TestSetup::EvseDiode;
}

// Dividing by 1000 comes before the rounding, so 1234.5 goes to the formatter as 1.2345 with four
// decimals.
QString kWh(double wattHours)
{
    return FigureText::fixed(wattHours / 1000, 4);
}
}

const QStringList& DromilResultRows::header()
{
    static const QStringList titles = {
        QStringLiteral("TEST\nINDEX"),        QStringLiteral("TEST\nNAME"),       QStringLiteral("DURATION"),
        QStringLiteral("RESULT"),             QStringLiteral("ENERGY\nDELIVERED"), QStringLiteral("ENERGY\nREADING"),
        QStringLiteral("%\nERROR"),           QStringLiteral("COMPUTED\nSALES AMT"), QStringLiteral("EVSE\nSALES AMT"),
        QStringLiteral("TOLERANCE")};
    return titles;
}

QStringList DromilResultRows::cells(const EvseTestResult& result)
{
    const QString none = QStringLiteral("-");
    const QString tolerance = QString::number(result.tolerance, 'g', 6) + QLatin1Char('%');
    // Both lists must keep ten entries in the order of header(). The tolerance is filled in even
    // for the tests that have no energy figures.
    if (!hasEnergyFigures(result))
        return {testNumber(result), result.getEvseTestNameStr(), none, verdict(result), none, none, none, none, none,
                tolerance};
    return {testNumber(result),
            result.getEvseTestNameStr(),
            duration(result.seconds),
            verdict(result),
            kWh(result.measuredEnergy),
            kWh(result.evseEnergyReading),
            FigureText::fixed(result.energyErr, 2),
            FigureText::fixed(result.computedSalesAmount, 3),
            FigureText::fixed(result.evseSalesAmount, 3),
            tolerance};
}

QString DromilResultRows::errorLine(const EvseTestResult& result)
{
    return testNumber(result) + QLatin1Char(' ') + result.getEvseTestNameStr() + QStringLiteral(" : ")
           + result.testError;
}

QString DromilResultRows::testNumber(const EvseTestResult& result)
{
    // Widening to 64 bits comes before the + 1, so the largest 32-bit index cannot overflow.
    return QStringLiteral("%1-%2").arg(qint64(result.testIndex) + 1).arg(qint64(result.testIteration) + 1);
}

QString DromilResultRows::duration(double seconds)
{
    if (!std::isfinite(seconds))
        return FigureText::missing();
    // A negative duration counts as 0, and the cap keeps the conversion to qint64 in range. The
    // fraction is dropped, so 3725.9 becomes 3725 and prints as 01:02:05.
    const qint64 whole = seconds > 0 ? qint64(std::min(seconds, 1e15)) : 0;
    const QChar zero(QLatin1Char('0'));
    return QStringLiteral("%1:%2:%3")
        .arg(whole / 3600, 2, 10, zero)
        .arg(whole / 60 % 60, 2, 10, zero)
        .arg(whole % 60, 2, 10, zero);
}

QString DromilResultRows::verdict(const EvseTestResult& result)
{
    // An error text outranks the passed flag: such a test is neither PASS nor FAIL.
    if (!result.testError.isEmpty())
        return QStringLiteral("INVALID");
    return result.passed ? QStringLiteral("PASS") : QStringLiteral("FAIL");
}
