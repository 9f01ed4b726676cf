#include "workers/UnitAlarmReactions.h"

using S = DromilStatus;

namespace {
UnitAlarmReactions::Prompt info(const QString& text)
{
    return {S::EV_WAIT_INFO_MSG, text, false};
}

UnitAlarmReactions::Prompt error(const QString& text)
{
    return {S::EV_WAIT_ERROR_MSG, text, false};
}
}

UnitAlarmReactions::Reaction UnitAlarmReactions::thermal(S::EV_OPERATING_MODE mode, ThermalRule::Change change,
                                                         bool tooHot)
{
    Reaction reaction;
    switch (mode) {
    case S::EV_MODE_IDLE:
    case S::EV_MODE_EXT_CALIBRATION:
        if (change == ThermalRule::Change::BecameHot)
            reaction.prompts << info(QStringLiteral("Unit is too hot! Unit needs to cool down."));
        else if (change == ThermalRule::Change::BecameCool)
            reaction.prompts << info(QStringLiteral("Unit is cool enough to use."));
        break;
    case S::EV_MODE_SEQUENCE:
        if (tooHot) {
            reaction.cancelSequence = ErrorCodeString(ERR_UNIT_TOO_HOT, QStringLiteral("Thermal cutout"));
            reaction.prompts << error(QStringLiteral("Unit is too hot!\r\nCanceling sequence test."));
        }
        break;
    case S::EV_MODE_DORNEL7_CALIBRATION:
        if (tooHot) {
            reaction.leaveToIdle = true;
            reaction.prompts << error(QStringLiteral("Unit is too hot!\r\nCanceling Dornel7 calibration."));
        }
        break;
    case S::EV_MODE_POWER_SAVE:
        break;
    }
    return reaction;
}

UnitAlarmReactions::Reaction UnitAlarmReactions::battery(S::EV_OPERATING_MODE mode, BatteryRule::Change change,
                                                         bool low, const BatteryInfo& battery)
{
    Reaction reaction;
    const bool nowEnough = change == BatteryRule::Change::BecameEnough;
    const bool empty = low && battery.percentCharge < BatteryRule::emptyPercent;
    const Prompt enough = info(QStringLiteral("Unit has enough power to use for testing!"));
    const Prompt connectCharger{S::EV_WAIT_ERROR_MSG, QStringLiteral("Battery is low!\r\nConnect the charger!"), true};
    switch (mode) {
    case S::EV_MODE_IDLE:
        if (nowEnough)
            reaction.prompts << enough;
        if (empty)
            reaction.prompts << connectCharger;
        // A charging instrument does not enter power save.
        reaction.keepAwake = battery.charging;
        break;
    case S::EV_MODE_POWER_SAVE:
        reaction.leaveToIdle = battery.charging;
        break;
    case S::EV_MODE_SEQUENCE:
        if (empty) {
            reaction.cancelSequence = ErrorCodeString(ERR_BATTERY_LOW, QStringLiteral("Low battery"));
            reaction.prompts << error(QStringLiteral("Battery is low!\r\nCanceling sequence test!"));
        }
        break;
    case S::EV_MODE_EXT_CALIBRATION:
        if (empty)
            reaction.prompts << connectCharger;
        break;
    case S::EV_MODE_DORNEL7_CALIBRATION:
        // The calibration is left first: the prompt that says so is the one shown.
        if (empty) {
            reaction.leaveToIdle = true;
            reaction.prompts << error(QStringLiteral("Battery is low!\r\nCanceling Dornel7 calibration!"));
        } else if (nowEnough) {
            reaction.prompts << enough;
        }
        break;
    }
    return reaction;
}
