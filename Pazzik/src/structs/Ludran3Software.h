#pragma once

#include "Common/structs/Version.h"

// A generator unit below 3.0.0A knows only the old command set: a station
// forwards nothing else to it.
namespace Ludran3Software {
inline const Version firstCurrent(3, 0, 0, 'A');

inline bool isCurrent(const Version& rev)
{
    return rev.toInt() >= firstCurrent.toInt();
}
}
