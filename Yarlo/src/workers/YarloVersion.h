#pragma once

#include "Common/structs/Version.h"

#include <QString>

// The console program's own version and build stamp.
class YarloVersion
{
public:
    YarloVersion() = delete;

    static Version software() { return Version(2, 0, 1, 'r'); }
    // yyyy-MM-dd and HH:mm:ss of the build.
    static QString buildDate();
    static QString buildTime();
};
