#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// The fake sysfs GPIO tree under the path root: the export file and, per
// line, its direction, value and edge files (an input at low, as after
// power-on). The GPIO driver writes only files that exist, so a simulated
// instrument makes its lines first. Existing files are left as they are.
class SimGpioLines
{
public:
    SimGpioLines() = delete;

    static void create(const QList<qint32>& lines);
    // The line's value file under the path root.
    static QString valueFile(qint32 line);
    // The level a line's value file holds; false when it has none.
    static bool isHigh(qint32 line);
    static void setLevel(qint32 line, bool high);
};
