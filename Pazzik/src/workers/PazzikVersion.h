#pragma once

#include "Common/structs/Version.h"

#include <QString>

// The meter test board program's version as the unit reports it (the version
// line of the log and the fixed configuration's software revision) and the
// build stamp the fixed configuration carries.
class PazzikVersion
{
public:
    PazzikVersion() = delete;

    static Version software() { return Version(3, 1, 8, 'r'); }
    static QString buildDate() { return QStringLiteral("2025-06-27"); }
    static QString buildTime() { return QStringLiteral("11:44:12"); }
};
