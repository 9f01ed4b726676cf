#pragma once

#include "Common/structs/Version.h"

#include <QDate>
#include <QString>

// The field tester program's version and its build stamp, as the unit
// reports them; the GPS clock rule trusts no time before the build date.
class KevaruVersion
{
public:
    KevaruVersion() = delete;

    static Version software() { return Version(1, 4, 8, 'r'); }
    static QString buildDate() { return QStringLiteral("2025-06-27"); }
    static QString buildTime() { return QStringLiteral("11:45:02"); }
    static QDate buildDay() { return QDate::fromString(buildDate(), QStringLiteral("yyyy-MM-dd")); }
};
