#pragma once

#include "Common/structs/BatteryInfo.h"
#include "Common/structs/ErrorCodeString.h"
#include "Projects/Dromil/DromilStatus.h"
#include "workers/BatteryRule.h"
#include "workers/ThermalRule.h"

#include <QString>
#include <QVector>

// What the unit does, in each mode, once its temperature or battery report
// has been judged: the sequence it cancels (with the error its runs carry),
// the calibration it leaves, the prompts it shows and whether it stays
// awake. The rules say when a limit is crossed; this says what follows.
class UnitAlarmReactions
{
public:
    struct Prompt
    {
        DromilStatus::EV_USER_INPUT_STATE state = DromilStatus::EV_WAIT_NONE;
        QString text;
        // Not over a prompt already open.
        bool onlyWhenNoneOpen = false;
    };
    // Carried out in this order: cancel, idle, awake, prompts.
    struct Reaction
    {
        ErrorCodeString cancelSequence;
        bool leaveToIdle = false;
        bool keepAwake = false;
        QVector<Prompt> prompts;
    };

    UnitAlarmReactions() = delete;

    static Reaction thermal(DromilStatus::EV_OPERATING_MODE mode, ThermalRule::Change change, bool tooHot);
    static Reaction battery(DromilStatus::EV_OPERATING_MODE mode, BatteryRule::Change change, bool low,
                            const BatteryInfo& battery);
};
