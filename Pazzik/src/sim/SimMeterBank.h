#pragma once

#include "sim/SimPazzikScenario.h"

#include <QVector>

#include <array>
#include <vector>

// The meters in the bench's sockets. On a series-parallel bench every socket
// sees the source's voltages and its currents in series, so each meter
// meters the active energy of the phases its form has elements for (forms 1 to 4:
// phase A; 5, 12 and 45: A and B; the others all three), registering it
// times (1 + its set error). The pick-up looks at the first socket's meter:
// its pulse starts each time the registered energy passes a multiple of Kt
// and stays high for pulseSeconds (or half the pulse period, when shorter).
// Used on the companion core's thread only.
class SimMeterBank
{
public:
    static constexpr double pulseSeconds = 0.005;

    struct PickUp
    {
        bool level = false;
        double edgeFraction = 0; // where in the last step the pulse began, 0 to 1
    };

    explicit SimMeterBank(const SimPazzikScenario& scenario);

    // The sockets change; the meters' registers carry on where the same
    // socket holds a meter with the same serial.
    void setScenario(const SimPazzikScenario& scenario);

    // `dt` seconds at the active power of each phase (W) have passed.
    PickUp step(const std::array<double, SimPazzikScenario::phases>& watts, double dt);

    static int elementsOf(qint32 form);
    // True energy through a socket so far, and its meter's register.
    double socketWattHours(int socket) const { return trueWh.value(socket); }
    double registerKWh(int socket) const { return registers.value(socket); }
    qint64 pulses() const { return pulseCount; }

private:
    // What step() needs of a socket that holds a meter, taken once per
    // scenario rather than looked up per record.
    struct Metering
    {
        int socket = 0;
        int elements = 3;
        double errorFactor = 1; // 1 + the set error
        double kt = 0;          // > 0 on the pick-up's meter only
    };

    QVector<SimPazzikScenario::Socket> sockets;
    std::vector<Metering> meters;
    QVector<double> trueWh;
    QVector<double> registers;
    double pickUpWh = 0; // registered by the first socket's meter since the bench started
    qint64 pulseCount = 0;
    double highFor = 0;
};
