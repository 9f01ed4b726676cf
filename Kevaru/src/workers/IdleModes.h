#pragma once

#include "Common/drivers/I_Clock.h"
#include "Common/structs/MetFdResults.h"

#include <QVector>

#include <functional>
#include <memory>

class I_KevaruBench;

// The field tester's idle and power-save modes: whether the site shows
// voltage or load current, counted over consecutive metrology results; the
// operator's inactivity; idle's steps (the generator off, then power save
// once the unit has been left alone long enough); and power save left for
// idle when the site comes alive, or ended with a reboot when it stays
// quiet as long again. Lives on the core's thread.
class IdleModes
{
public:
    static constexpr double siteVoltageLevel = 10.0;
    static constexpr double siteCurrentLevel = 0.025;
    static constexpr qint64 inactivityLimitMs = 899999;

    struct Actions
    {
        // The power pins, the backlight and the converters, off (true) or on.
        std::function<void(bool)> powerSave;
        std::function<void()> reboot;
    };

    IdleModes(I_KevaruBench& bench, std::shared_ptr<I_Clock> clock, Actions actions);

    // One metrology result's instantaneous channels (voltages 0 to 2,
    // currents 3 to 5); while the CT board drives, the currents are the
    // unit's own and do not count.
    void takeSite(const QVector<MetFdChan>& inst, bool driving);
    qint64 siteVoltageTicks() const { return voltageTicks; }
    qint64 siteCurrentTicks() const { return currentTicks; }

    void restartActivity() { activityStartMs = clock->nowMs(); }

    void stepIdle();
    void stepPowerSave();

private:
    qint64 inactiveMs() const { return clock->nowMs() - activityStartMs; }

    I_KevaruBench& bench;
    std::shared_ptr<I_Clock> clock;
    Actions actions;
    qint64 activityStartMs = 0;
    qint64 voltageTicks = 0;
    qint64 currentTicks = 0;
};
