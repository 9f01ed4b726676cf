/*
 * Counts consecutive results with site voltage or current and uses them, with the clock, to move
 * the unit between idle and power save. takeSite feeds the counters and restarts the inactivity
 * time; the two step methods act on what it leaves.
 */
#include "workers/IdleModes.h"

#include "workers/I_KevaruBench.h"

#include <QDebug>

namespace {
using S = KevaruStatus;
}

IdleModes::IdleModes(I_KevaruBench& bench, std::shared_ptr<I_Clock> clock, Actions actions)
    : bench(bench), clock(std::move(clock)), actions(std::move(actions))
{
    restartActivity();
}

void IdleModes::takeSite(const QVector<MetFdChan>& inst, bool driving)
{
    // A channel absent from the result reads as 0.0, so a short or empty list counts as a quiet
    // site.
    const auto rms = [&](int c) { return c < inst.size() ? inst[c].acRms : 0.0; };
    const bool voltage = rms(0) >= siteVoltageLevel || rms(1) >= siteVoltageLevel || rms(2) >= siteVoltageLevel;
    voltageTicks = voltage ? voltageTicks + 1 : 0;
    const bool noCurrent = rms(3) < siteCurrentLevel && rms(4) < siteCurrentLevel && rms(5) < siteCurrentLevel;
    currentTicks = driving || noCurrent ? 0 : currentTicks + 1;
    if (voltageTicks != 0 || currentTicks != 0)
        restartActivity();
}

void IdleModes::stepIdle()
{
    switch (bench.subState()) {
    case 0:
        bench.wfgPowerOff(true);
        restartActivity();
        bench.setSubState(1);
        break;
    case 1:
        // The comparison is strict: at 899999 ms the unit stays idle, at 900000 ms, 15 minutes, it
        // goes to power save.
        if (inactiveMs() > inactivityLimitMs) {
            // Starts a new count, so power save gets a full period of its own before it reboots.
            restartActivity();
            bench.unitStatus().operatingMode = S::ZV_MODE_POWER_SAVE;
            actions.powerSave(true);
        }
        break;
    default:
        qWarning() << Q_FUNC_INFO << "Invalid IDLE mode activeSubState";
        bench.goIdle();
        bench.setPrompt(S::ZV_WAIT_ERROR_MSG, QStringLiteral("Internal error! Unknown IdleMode substate!"));
        break;
    }
}

void IdleModes::stepPowerSave()
{
    if (voltageTicks != 0 || currentTicks != 0) {
        bench.goIdle();
        return;
    }
    if (inactiveMs() > inactivityLimitMs) {
        restartActivity();
        actions.reboot();
    }
}
