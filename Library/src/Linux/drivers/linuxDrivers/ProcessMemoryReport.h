#pragma once

#include <QString>

// The program's resident memory for the log: awk sums the "Rss" lines of
// its "/proc/<pid>/smaps" (below the root); no shell takes part.
class ProcessMemoryReport
{
public:
    ProcessMemoryReport() = delete;

    // "The app is using N MB of memory after running for M minutes".
    static QString line(qint64 runningMinutes);
    // "... after running for " and the program's own text of its run time.
    static QString line(const QString& runningFor);
};
