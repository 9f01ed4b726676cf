#pragma once

#include <QFont>

// The fonts of one report, normal weight and upright; users take a copy and
// make it bold or underlined where a heading needs it. The field tester's
// report names Carlito, the meter-sequence and charger reports Calibri, for
// which Carlito (same metrics) stands in where Calibri is not installed.
struct ReportFonts
{
    QFont title;   // 16 pt
    QFont header1; // 14 pt, test section titles
    QFont header2; // 13 pt, table titles
    QFont reg;     // 12 pt
    QFont small;   // 10 pt
    QFont table;   // 9 pt
    QFont chart;   // 7 pt

    static const ReportFonts& kevaru();
    static const ReportFonts& pazzik();
    static const ReportFonts& dromil();

    // Copies for headings and values.
    static QFont bold(QFont font);
    static QFont underlined(QFont font);
};
