#pragma once

#include "Common/structs/Version.h"

// The charger tester program's version as the unit reports it (the version
// line of the log and the fixed configuration's software revision).
class DromilVersion
{
public:
    DromilVersion() = delete;

    static Version software() { return Version(1, 4, 10, 'r'); }
};
