#pragma once

#include "Projects/Dromil/DromilStatus.h"

// The line's voltage, current, power and power factor as the result page
// shows them while a test runs, from the instantaneous time-domain result or
// the averaged power pair 0, with the small readings cut to zero.
class EvseLiveReadings
{
public:
    // Channels of the acquisition: the AC voltages and currents, then the DC pair.
    enum Channel { VA = 0, VB = 1, VC = 2, IA = 3, IB = 4, IC = 5, VD = 6, ID = 7 };

    static constexpr double voltageFloor = 10.0;
    static constexpr double dcCurrentFloor = 0.05;
    static constexpr double acCurrentFloor = 0.025;
    // A line above either counts as live before a test starts.
    static constexpr double liveVoltageLimit = 50.0;
    static constexpr double liveCurrentLimit = 0.45;

    EvseLiveReadings(const DromilStatus& status, bool instantaneous, bool dcPort);

    bool lineIsLive() const { return voltage > liveVoltageLimit || current > liveCurrentLimit; }
    static double currentFloor(bool dcPort) { return dcPort ? dcCurrentFloor : acCurrentFloor; }

    double voltage = 0;
    double current = 0;
    double power = 0;
    double powerFactor = 0;
};
