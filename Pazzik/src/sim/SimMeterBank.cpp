/*
 * Integrates the phase powers over each time step into true energy per metered socket and into the
 * register of the meter there, and derives the first socket's pick-up pulse from the registered
 * energy. setScenario() reduces the sockets to a short list of meters, which step() then walks
 * without looking at the scenario again.
 */
#include "sim/SimMeterBank.h"

#include <algorithm>
#include <cmath>

SimMeterBank::SimMeterBank(const SimPazzikScenario& scenario)
{
    setScenario(scenario);
}

void SimMeterBank::setScenario(const SimPazzikScenario& scenario)
{
    // Copied before the sockets are replaced, because the loop below compares old and new serials.
    const QVector<SimPazzikScenario::Socket> old = sockets;
    const QVector<double> oldRegisters = registers;
    sockets = scenario.sockets;
    // Resizing keeps the true energy of sockets that remain, even where the meter in them changes.
    trueWh.resize(sockets.size());
    registers.resize(sockets.size());
    for (int s = 0; s < sockets.size(); ++s) {
        const bool same = s < old.size() && old[s].hasMeter() && sockets[s].hasMeter()
                          && old[s].serial == sockets[s].serial;
        registers[s] = same ? oldRegisters[s] : sockets[s].registerKWh;
    }
    meters.clear();
    for (int s = 0; s < sockets.size(); ++s) {
        const SimPazzikScenario::Socket& socket = sockets.at(s);
        if (!socket.hasMeter())
            continue;
        Metering metering;
        metering.socket = s;
        metering.elements = elementsOf(socket.form);
        metering.errorFactor = 1 + socket.errorPercent / 100.0;
        // Zero keeps a meter out of the pulse logic in step().
        metering.kt = s == 0 && socket.kt > 0 ? socket.kt : 0;
        meters.push_back(metering);
    }
}

int SimMeterBank::elementsOf(qint32 form)
{
    if (form >= 1 && form <= 4)
        return 1;
    if (form == 5 || form == 12 || form == 45)
        return 2;
    return 3;
}

SimMeterBank::PickUp SimMeterBank::step(const std::array<double, SimPazzikScenario::phases>& watts, double dt)
{
    PickUp pickUp;
    double* trueAt = trueWh.data();
    double* registerAt = registers.data();
    for (const Metering& meter : meters) {
        double w = 0;
        for (int p = 0; p < meter.elements; ++p)
            w += watts[size_t(p)];
        // Watt-seconds to Wh: 3600 W for 0.5 s gives 0.5 Wh.
        const double wh = w * dt / 3600.0;
        const double registered = wh * meter.errorFactor;
        trueAt[meter.socket] += wh;
        registerAt[meter.socket] += registered / 1000.0;
        if (meter.kt <= 0)
            continue;
        const double before = pickUpWh;
        pickUpWh += registered;
        // Strictly above the energy before the step, so a pulse due exactly at a multiple is not
        // counted twice: with Kt 2, 3.9 leads to 4, and 4 leads to 6.
        const double nextPulseWh = (std::floor(before / meter.kt) + 1) * meter.kt;
        // Energy flowing backwards starts no pulse, and the test also keeps the division below
        // from a zero divisor.
        if (registered > 0 && pickUpWh >= nextPulseWh) {
            ++pulseCount;
            // From 3.9 Wh, a step of 0.4 Wh passes 4 Wh at a fraction of 0.25.
            pickUp.edgeFraction = std::clamp((nextPulseWh - before) / registered, 0.0, 1.0);
            // High for a while, but low again well before the next pulse.
            const double period = meter.kt / std::max(registered / dt, 1e-12);
            highFor = std::min(pulseSeconds, period / 2) + dt * (1 - pickUp.edgeFraction);
        }
    }
    // Taken before the countdown, so a pulse shorter than the step still shows as high once.
    pickUp.level = highFor > 0;
    highFor = std::max(0.0, highFor - dt);
    return pickUp;
}
