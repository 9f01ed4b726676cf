#pragma once

#include "Common/structs/db/Sequence.h"
#include "Projects/Pazzik/PazzikConfig.h"

#include <QString>

// Which stored sequences the sequence library and editor work on: those of
// the unit's sequence device type. A unit without a synthesizer keeps
// three-phase sequences, as a three-phase generator does.
class UnitSequenceDevice
{
public:
    UnitSequenceDevice() = delete;

    static bool isSeriesParallel(const PazzikConfig& config);
    static Sequence::SEQUENCE_DEVICE_TYPE deviceType(const PazzikConfig& config);
    // The library's search template of that device type.
    static QString searchTemplate(const PazzikConfig& config);
};
