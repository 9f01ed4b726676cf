/*
 * Chooses the action from its arguments alone, keeping no state; reaching the limit exactly
 * already counts, and other modes give None.
 */
#include "workers/InactivityRule.h"

InactivityRule::Action InactivityRule::next(DromilStatus::EV_OPERATING_MODE mode, qint64 idleMs, qint64 limitMs,
                                            bool resultsSaved)
{
    if (idleMs < limitMs)
        return Action::None;
    switch (mode) {
    case DromilStatus::EV_MODE_IDLE:
        return Action::EnterPowerSave;
    case DromilStatus::EV_MODE_POWER_SAVE:
        return resultsSaved ? Action::Reboot : Action::KeepResults;
    default:
        return Action::None;
    }
}
