#pragma once

#include "Sim/SimFaultNarrowing.h"

#include <QString>

// One fault a scenario switches on: its name in the scenario, the simulated
// device it goes to, the kind of fault in that device's vocabulary, and which
// requests it acts on.
struct SimFaultSetting
{
    bool operator==(const SimFaultSetting& other) const
    {
        return name == other.name && device == other.device && kind == other.kind && narrowing == other.narrowing;
    }
    bool operator!=(const SimFaultSetting& other) const { return !(*this == other); }

    QString name;
    QString device;
    QString kind;
    SimFaultNarrowing narrowing;
};
