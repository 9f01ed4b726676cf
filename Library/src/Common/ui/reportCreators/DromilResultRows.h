#pragma once

#include <QString>
#include <QStringList>

class EvseTestResult;

// The words of one charger test in the report: its row of the results table
// and its line under "Test Errors:". Ground-fault and diode tests have no
// duration, energy or sale, which their rows show as "-".
class DromilResultRows
{
public:
    DromilResultRows() = delete;

    // The ten column titles, two lines where the header wraps.
    static const QStringList& header();
    static QStringList cells(const EvseTestResult& result);
    // "3-1 FL : Skipped".
    static QString errorLine(const EvseTestResult& result);

    // "2-1": test and iteration counted from 1.
    static QString testNumber(const EvseTestResult& result);
    // Whole seconds as "hh:mm:ss"; hours go past 99 rather than wrap, and a
    // duration that is not a number is "-".
    static QString duration(double seconds);
    static QString verdict(const EvseTestResult& result);
};
