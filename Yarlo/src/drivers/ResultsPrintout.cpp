/*
 * Formats one comparison result as a block of text whose headings, units and decimals follow from
 * the transformer kind, the ratio form and the phase form. The figures are first turned into text,
 * then padded into columns that line up with the headings, and last joined line by line. No state
 * is kept between calls.
 */
#include "ResultsPrintout.h"

#include "Common/structs/FigureText.h"

#include <QString>

#include <cmath>

namespace {
const char kLineEnd[] = "\r\n";

// Heading lines 3 and 4, by layout (CT, VT), ratio (RCF, percent) and phase
// (minutes, milliradians).
const char* const kUnitHeadings[2][2][2][2] = {
    {{{" CURRENT   CORR.      ERROR      CLASS  ", " (AMPS)   FACTOR    (MINUTES)     (%)   "},
      {" CURRENT   CORR.      ERROR      CLASS  ", " (AMPS)   FACTOR   (MILLIRAD.)    (%)   "}},
     {{" CURRENT   ERROR      ERROR      CLASS  ", " (AMPS)     (%)     (MINUTES)     (%)   "},
      {" CURRENT   ERROR      ERROR      CLASS  ", " (AMPS)     (%)    (MILLIRAD.)    (%)   "}}},
    {{{" VOLTAGE   CORR.      ERROR      CLASS  ", " (VOLTS)  FACTOR    (MINUTES)     (%)   "},
      {" VOLTAGE   CORR.      ERROR      CLASS  ", " (VOLTS)  FACTOR   (MILLIRAD.)    (%)   "}},
     {{" VOLTAGE   ERROR      ERROR      CLASS  ", " (VOLTS)    (%)     (MINUTES)     (%)   "},
      {" VOLTAGE   ERROR      ERROR      CLASS  ", " (VOLTS)    (%)    (MILLIRAD.)    (%)   "}}},
};

QString fixed(double value, int decimals)
{
    return FigureText::fixed(value, decimals);
}

// Zero and below carry a minus sign: only a value above zero is "+". A
// missing figure is the dash alone.
QString signedFixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return FigureText::missing();
    // The sign comes from the unrounded value and the digits from its magnitude, so a minus is
    // never doubled.
    return (value > 0 ? QStringLiteral("+") : QStringLiteral("-")) + fixed(std::fabs(value), decimals);
}

// For example, "-1.25" in a width of 7 gets two leading blanks.
QString field(const QString& text, int width)
{
    return text.rightJustified(width, QLatin1Char(' '), false);
}
}

QByteArray ResultsPrintout::record(const YarloBoralt& result, YarloPreferences::RsultType ratioAs,
                                   YarloPreferences::PhaseType phaseAs, YarloModel::BORX_TYPE comparator)
{
    const bool ct = comparator == YarloModel::CurrentComparator;
    const bool rcf = ratioAs == YarloPreferences::RCF;
    const bool milliRads = phaseAs == YarloPreferences::MilliRads;

    // The computed phase is in degrees: 0.5 becomes 30 minutes, or about 8.73 milliradians.
    const double phase = milliRads ? result.phaseTutComputed * 1000.0 * M_PI / 180.0 : result.phaseTutComputed * 60.0;
    const QString test = fixed(result.rmsRef, ct ? 2 : 1);
    // A correction factor of 1.0003 prints as "1.00030", or for a VT in percent as "+0.030", since
    // (1.0003 - 1) * 100 is 0.03.
    const QString ratio = rcf ? fixed(std::fabs(result.rcfComputed), 5)
                              : signedFixed((result.rcfComputed - 1.0) * 100.0, ct ? 5 : 3);
    // Blanks and fields add up to 40 characters, the width of the heading lines. Five such lines
    // and nine two-byte line ends make the usual 218 bytes, so a changed width must be matched in
    // the headings and in usualLength.
    const QString values = QStringLiteral("  ") + field(test, 5) + QStringLiteral("   ") + field(ratio, 7)
                           + QStringLiteral("    ") + field(signedFixed(phase, 2), 7) + QStringLiteral("     ")
                           + field(fixed(result.accClassComputed, 2), 5) + QStringLiteral("  ");

    // The index order must follow the table: CT, correction factor and minutes come first.
    const char* const* units = kUnitHeadings[ct ? 0 : 1][rcf ? 0 : 1][milliRads ? 1 : 0];
    QByteArray text;
    text += kLineEnd;
    text += kLineEnd;
    text += ct ? " CT TEST:                               " : " VT TEST:                               ";
    text += kLineEnd;
    text += "  TEST     RATIO      PHASE    ACCURACY ";
    text += kLineEnd;
    text += units[0];
    text += kLineEnd;
    text += units[1];
    text += kLineEnd;
    text += values.toLatin1();
    text += kLineEnd;
    text += kLineEnd;
    text += kLineEnd;
    return text;
}
