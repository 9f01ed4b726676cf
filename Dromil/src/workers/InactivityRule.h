#pragma once

#include "Projects/Dromil/DromilStatus.h"

// What the tick does about a unit nobody touches: idle that long enters
// power save, power save that long reboots, unless the unit holds results
// not yet saved, which a reboot would lose: it then stays in power save.
class InactivityRule
{
public:
    InactivityRule() = delete;

    enum class Action { None, EnterPowerSave, Reboot, KeepResults };

    static Action next(DromilStatus::EV_OPERATING_MODE mode, qint64 idleMs, qint64 limitMs, bool resultsSaved);
};
