#pragma once

#include "Common/rules/ThermalCutoff.h"
#include "Projects/Pazzik/PazzikFixedConfig.h"
#include "Projects/Pazzik/PazzikStatus.h"
#include "Projects/Pazzik/PazzikTemperatures.h"
#include "drivers/deviceDrivers/FanController.h"

// The unit's temperatures: which sensors a model shows, the fans' speed
// and the thermal cut-off.
class PazzikUnitTemperatures
{
public:
    enum Change { Unchanged, TooHotWhileWorking, TurnedHot, TurnedCool };

    void startFans(const QString& model) { fans.initFanController(model); }
    // The status takes the model's sensors and the cut-off's state; working:
    // a mode other than idle or external calibration runs.
    Change take(const PazzikTemperatures& temperatures, PazzikStatus& status, const PazzikFixedConfig& fixedConfig,
                const QString& metCalModel, bool working);
    // What the operator is told of a change; empty when unchanged.
    static QString notice(Change change);

private:
    FanController fans;
    ThermalCutoff<PazzikTemperatures> guard;
};
