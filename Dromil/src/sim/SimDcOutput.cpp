/*
 * Describes the output voltage as a straight ramp with a start, a goal and a slew, and works out
 * where it stands from the clock when asked, so no timer is needed. A new target or switchOff()
 * starts another ramp at the present voltage, which keeps the curve free of jumps. voltageLocked()
 * and aimLocked() expect the mutex to be held already.
 */
#include "sim/SimDcOutput.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <utility>

SimDcOutput::SimDcOutput(std::shared_ptr<I_Clock> clock) : clock(std::move(clock)) {}

void SimDcOutput::setSettings(const Settings& settings)
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    // After switchOff() the goal is 0, and new settings must not bring the output back up; they
    // wait for the next regulate().
    values = settings;
    // A new voltage or limit of its own holds from now on, the ramp from where it stands.
    if (goalVolts > 0)
        aimLocked(askedVolts);
}

SimDcOutput::Settings SimDcOutput::settings() const
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    return values;
}

void SimDcOutput::setLoad(std::function<double()> draw)
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    loadDraw = std::move(draw);
}

double SimDcOutput::voltageLocked(qint64 nowMs) const
{
    // At 100 V/s, 2500 ms after starting from 0 toward 400 V, this gives 250 V; from 4 s on the
    // goal caps it. A time before fromMs counts as no travel.
    const double travelled = slew * double(std::max<qint64>(0, nowMs - fromMs)) / 1000.0;
    if (goalVolts >= fromVolts)
        return std::min(goalVolts, fromVolts + travelled);
    return std::max(goalVolts, fromVolts - travelled);
}

void SimDcOutput::regulate(double targetVolts)
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    aimLocked(targetVolts);
}

void SimDcOutput::aimLocked(double targetVolts)
{
    const qint64 now = clock->nowMs();
    // Must come before the fields below change, as voltageLocked() computes from the old ramp.
    fromVolts = voltageLocked(now);
    fromMs = now;
    askedVolts = targetVolts;
    const double setPoint = values.ownVoltage > 0 ? values.ownVoltage : targetVolts;
    // The fraction applies before the cap: 520 V asked at 0.9 aims for 468 V, under a 500 V
    // maximum.
    goalVolts = std::clamp(setPoint * values.settleFraction, 0.0, values.maxVoltage);
    slew = goalVolts >= fromVolts ? values.slewVoltsPerSecond : values.fallVoltsPerSecond;
}

void SimDcOutput::setDelivering(bool on)
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    isDelivering = on;
}

void SimDcOutput::holdCurrent(double amps)
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    heldAmps = std::max(0.0, amps);
}

void SimDcOutput::switchOff()
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    const qint64 now = clock->nowMs();
    fromVolts = voltageLocked(now);
    fromMs = now;
    goalVolts = 0;
    slew = values.fallVoltsPerSecond;
    isDelivering = false;
    heldAmps = std::numeric_limits<double>::infinity();
}

double SimDcOutput::voltage() const
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    return voltageLocked(clock->nowMs());
}

bool SimDcOutput::atSetPoint() const
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    // Exact comparison works here because voltageLocked() returns goalVolts itself once the ramp
    // has arrived.
    return goalVolts > 0 && voltageLocked(clock->nowMs()) == goalVolts;
}

bool SimDcOutput::delivering() const
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    return isDelivering;
}

double SimDcOutput::current() const
{
    std::function<double()> draw;
    double limit = 0;
    {
        std::lock_guard<PriorityInheritingMutex> locker(mutex);
        const double volts = voltageLocked(clock->nowMs());
        if (!isDelivering || volts <= 0 || !loadDraw)
            return 0;
        draw = loadDraw;
        // The lowest limit wins: at 400 V, 10000 W allows 25 A even if maxCurrent is 50. The check
        // above keeps volts above 0 for the division.
        limit = std::min({values.maxCurrent, heldAmps, values.maxPower / volts});
    }
    return std::clamp(draw(), 0.0, limit);
}
