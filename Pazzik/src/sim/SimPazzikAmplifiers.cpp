/*
 * Turns the DAC counts of the FIFO player into the volts and amps at the sockets at a given
 * moment. setScenario() takes scale factors and enable channels from the calibration, and at()
 * then goes through driving(), played() and wired(): is anything on, what does each channel put
 * out, and how do the taps and current modes route it. Channels 0 to 2 are the phase voltages and
 * 3 to 5 the phase currents.
 */
#include "sim/SimPazzikAmplifiers.h"

#include "Projects/Pazzik/PazzikModuleEnums.h"
#include "sim/SimPazzikCalibration.h"

#include <cmath>

SimPazzikAmplifiers::SimPazzikAmplifiers(const SimPazzikScenario& scenario)
{
    setScenario(scenario);
}

// The amplifiers are what the unit's calibration says they are, but for
// the scenario's errors; a channel the model has none for stays silent.
void SimPazzikAmplifiers::setScenario(const SimPazzikScenario& scenario)
{
    site = scenario;
    // A Ludran4 plays through a Ludran3 generator unit, so that board's calibration applies.
    const QString board = scenario.model == QLatin1String("Ludran4") ? QStringLiteral("Ludran3") : scenario.model;
    const WfgCalibration cal = SimPazzikCalibration::generatorCalibration(board);
    for (int chan = 0; chan < channels; ++chan) {
        const auto& chanCal = cal.chan.at(chan);
        // A scale of zero marks the channel as silent for channelValue(), which also keeps it from
        // dividing by zero.
        const bool empty = chanCal.type == WfgCalibration::WfgChanCalibration::WfgEmptyChannel;
        countsPerUnit[size_t(chan)] = empty ? 0.0 : chanCal.engUnits;
        // A parallel current channel plays through its primary's amplifier.
        enabledBy[size_t(chan)] = chanCal.type == WfgCalibration::WfgChanCalibration::WfgParallelCurrentChannel
                                      ? chanCal.priCurrentChan
                                      : chan;
    }
}

bool SimPazzikAmplifiers::driving(double cyclesPerSecond) const
{
    // Written as a negation so that NaN is turned away as well as zero and negative frequencies;
    // channelValue() divides by this number.
    if (!(cyclesPerSecond > 0))
        return false;
    for (bool on : switches.enabled) {
        if (on)
            return true;
    }
    return false;
}

double SimPazzikAmplifiers::channelValue(const SimPazzikFifoPlayer& fifo, int chan, double cyclesPerSecond, double t)
{
    const size_t c = size_t(chan);
    if (!switches.enabled[size_t(enabledBy[c])] || !(countsPerUnit[c] > 0))
        return 0;
    // Degrees to seconds: 1.8 degrees at 50 Hz is 0.0001 s. A positive error reads the FIFO at an
    // earlier time, so the output lags.
    const double lag = site.amplifierPhaseErrorDegrees[c] / 360 / cyclesPerSecond;
    const double counts = fifo.dacCounts(t - lag)[c];
    const double gain = 1 + site.amplifierGainErrorPercent[c] / 100;
    // Counts equal to the scale give 1.414, the peak of a sine of 1 unit RMS; a gain error of 1
    // percent makes that 1.428.
    double value = gain * counts / countsPerUnit[c] * M_SQRT2;
    // The noise scales the value, so a zero crossing stays zero, and no random number is drawn
    // when the percentage is zero.
    if (site.amplifierNoisePercent[c] > 0)
        value *= 1 + site.amplifierNoisePercent[c] / 100 * noise(noiseSource);
    return value;
}

std::array<double, SimPazzikAmplifiers::channels> SimPazzikAmplifiers::played(const SimPazzikFifoPlayer& fifo,
                                                                              double cyclesPerSecond, double t)
{
    std::array<double, channels> out{};
    for (int chan = 0; chan < channels; ++chan)
        out[size_t(chan)] = channelValue(fifo, chan, cyclesPerSecond, t);
    return out;
}

SimPazzikAmplifiers::Output SimPazzikAmplifiers::at(const SimPazzikFifoPlayer& fifo, double cyclesPerSecond, double t)
{
    if (!driving(cyclesPerSecond))
        return Output();
    return wired(played(fifo, cyclesPerSecond, t));
}

SimPazzikAmplifiers::Output SimPazzikAmplifiers::wired(const std::array<double, channels>& amplified) const
{
    Output out;
    for (int p = 0; p < phases; ++p) {
        const size_t i = size_t(p);
        out.volts[i] = amplified[i] * (switches.seriesTap[i] ? seriesTapGain : 1.0);
        // An open loop stops the current for the meter and the loop alike, whatever the current
        // mode.
        const double amps = openLoop || switches.loopOpen[i] ? 0.0 : amplified[i + 3];
        out.loopAmps[i] = amps;
        switch (switches.currentMode[i]) {
        case currentNormal: out.meterAmps[i] = amps; break;
        // Only the meter sees the reversed sign; the loop current keeps its own.
        case currentInvert: out.meterAmps[i] = -amps; break;
        default: out.meterAmps[i] = 0; break; // around the meter, or no path at all
        }
    }
    return out;
}
