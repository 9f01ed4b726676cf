#pragma once

#include "Common/drivers/I_Clock.h"
#include "Sim/PriorityInheritingMutex.h"

#include <functional>
#include <limits>
#include <memory>

// A DC charger's power stage (CCS1 DC or CHAdeMO): its output voltage moves
// toward what it is asked for, or toward its own set voltage when it has
// one, at a set slew (and stops short at a set fraction of it when the
// charger cannot reach it), never above its maximum; switched off it falls
// at its own slew. While it delivers, the current is what the load draws,
// up to its current and power limits, or up to the current it is told to
// hold (what the vehicle asked; a charger whose answers are scripted says
// what it delivers). Read on the injected
// clock, so a test sees the ramp on virtual time. Thread-safe: the SECC
// changes it from the power-line worker's thread while the companion
// core's simulator reads it from its real-time one.
class SimDcOutput
{
public:
    struct Settings
    {
        double slewVoltsPerSecond = 100;
        double settleFraction = 1;
        double fallVoltsPerSecond = 200;
        double maxVoltage = 500;
        double maxCurrent = 50;
        double maxPower = 100000; // W
        // The voltage it regulates to whatever it is asked; 0: what it is asked.
        double ownVoltage = 0;
    };

    explicit SimDcOutput(std::shared_ptr<I_Clock> clock);

    void setSettings(const Settings& settings);
    Settings settings() const;
    // What the load draws when the output feeds it, A; read without the lock held.
    void setLoad(std::function<double()> draw);

    // Toward targetVolts (or its own voltage) x the settle fraction, at most
    // the maximum.
    void regulate(double targetVolts);
    void setDelivering(bool on);
    // Delivers at most amps (never above its maximum) until switched off.
    void holdCurrent(double amps);
    // Stops delivering; the output falls to 0.
    void switchOff();

    double voltage() const;
    double current() const;
    bool delivering() const;
    // The voltage stands where it is regulated to (not 0).
    bool atSetPoint() const;

private:
    double voltageLocked(qint64 nowMs) const;
    // A new ramp from where the output stands toward what targetVolts makes of it.
    void aimLocked(double targetVolts);

    std::shared_ptr<I_Clock> clock;
    mutable PriorityInheritingMutex mutex;
    Settings values;
    std::function<double()> loadDraw;
    // The ramp under way: from fromVolts at fromMs toward goalVolts.
    double fromVolts = 0;
    qint64 fromMs = 0;
    double goalVolts = 0;
    double askedVolts = 0;
    double slew = 0;
    double heldAmps = std::numeric_limits<double>::infinity();
    bool isDelivering = false;
};
