#include "sim/SimBenchPhysics.h"

#include <cmath>

namespace {
using Phasor = std::complex<double>;

Phasor polar(double magnitude, double degrees)
{
    return std::polar(magnitude, degrees * M_PI / 180);
}

// The reference's secondary rating as the relays have switched it.
double referenceSecondary(const SimBenchScenario& scenario, const SimBenchLines& lines)
{
    if (!scenario.isVt() && lines.e && lines.s)
        return 1.0;
    if (scenario.isVt() && lines.eb1)
        return scenario.ratedSecondary;
    return scenario.referenceSecondary;
}
}

SimBenchPhysics::Inputs SimBenchPhysics::inputs(const SimBenchScenario& scenario, const SimBenchLines& lines)
{
    Inputs inputs;
    // No converter clock, or the inputs switched away from the transformers:
    // nothing reaches the channels. The converter enable does not blank
    // them: the bench sees that line only when it next polls it, while the
    // engine counts its samples from the enable on, so silence there would
    // be taken for the start of the measurement.
    if (!lines.fpgaRunning || lines.c)
        return inputs;

    const YarloModel model(scenario.model);
    const double omega = 2 * M_PI * scenario.frequency;
    const double refRating = referenceSecondary(scenario, lines);
    const Phasor tutTransfer = polar(scenario.ratedSecondary / scenario.ratedPrimary / scenario.rcf,
                                     scenario.phaseMinutes / 60);
    const double burdenR = scenario.burdenResistance
                           + (!scenario.isVt() && lines.ratioMismatch ? scenario.demagResistance : 0);

    QVector<SimBenchScenario::Harmonic> orders{{1, 100, 0}};
    orders += scenario.harmonics;
    for (const SimBenchScenario::Harmonic& h : orders) {
        const Phasor primary = polar(scenario.primary() * h.percent / 100, h.phase);
        const Phasor reference = primary * (refRating / scenario.ratedPrimary);
        const Phasor tut = primary * tutTransfer;
        const Phasor burden(burdenR, h.order * omega * scenario.burdenInductance);
        // A CT drives its current through the burden; a VT's burden draws
        // current from its voltage (no burden connected: no current).
        const Phasor burdenSignal = scenario.isVt() ? (burden == Phasor() ? Phasor() : tut / burden) : tut * burden;

        const auto put = [&inputs, &h](qint32 chan, Phasor phasor) {
            inputs[size_t(chan)].append({h.order, phasor});
        };
        put(model.refIndex(), reference);
        put(model.errIndex(), tut - reference);
        put(model.tutIndex(), tut);
        put(model.burdenCompIndex(), burdenSignal);
        put(model.burdenCompIndex2(), burdenSignal);
    }
    return inputs;
}
