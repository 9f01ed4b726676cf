#pragma once

#include <QString>

// The zone the unit's zone file (/etc/timezone under the root) names, read
// up to a zero byte and trimmed; the fallback without the file.
class UnitTimeZone
{
public:
    UnitTimeZone() = delete;

    static QString read(const QString& fallback);
    // The zone name the core is sent for a zone picked from the list; the
    // fallback where the list's name maps to none.
    static QString linuxZone(const QString& windowsZone, const QString& fallback);
};
