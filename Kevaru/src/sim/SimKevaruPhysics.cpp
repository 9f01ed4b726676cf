#include "SimKevaruPhysics.h"

#include <cmath>


namespace {
constexpr double voltsPerCount = 1e-4;    // +/-838 V at full scale
constexpr double ampsPerCount = 1e-6;     // +/-8.4 A at full scale
constexpr double probeUnitsPerCount = 1e-6;
constexpr quint8 relayDrive = 3;          // the phase is driven by the instrument

double wave(const SimKevaruScenario::Phasor& phasor, double omegaT)
{
    return phasor.rms * M_SQRT2 * std::cos(omegaT + phasor.degrees * M_PI / 180);
}

qint32 toCounts(double value, double perCount)
{
    const double counts = std::round(value / perCount);
    constexpr double fullScale = 8388607;
    return qint32(qBound(-fullScale - 1, counts, fullScale));
}
}

double SimKevaruPhysics::unitsPerCount(int chan)
{
    if (chan < 3)
        return voltsPerCount;
    if (chan < 6)
        return ampsPerCount;
    return probeUnitsPerCount;
}

MetCalibration SimKevaruPhysics::unitCalibration()
{
    MetCalibration cal;
    cal.calDate = QDateTime(QDate(2024, 1, 15), QTime(9, 0), Qt::UTC);
    cal.technician = QStringLiteral("SIM");
    cal.model = QStringLiteral("FEXO. 19");
    cal.serialNo = QStringLiteral("SIM-00001");
    cal.chan.resize(channels);
    for (int c = 0; c < channels; ++c) {
        MetCalibration::MetChanCalibration& chan = cal.chan[c];
        chan.chanType = c < 3   ? MetCalibration::MetVoltageChannel
                        : c < 6 ? MetCalibration::MetCurrentChannel
                        : c < 9 ? MetCalibration::MetProbeChannel
                                : MetCalibration::MetAdmittanceChannel;
        chan._chanIndex = c;
        chan.calPtsChan = c < 3 ? c + 3 : c % 3;
        chan.engCoef[0] = 0;
        chan.engCoef[1] = unitsPerCount(c);
    }
    return cal;
}

ProbeCalStruct_1_1_1 SimKevaruPhysics::probeRecord(const SimKevaruScenario::Probe& probe)
{
    ProbeCalStruct_1_1_1 record;
    record.setModel(probe.model);
    record.setSerial(probe.serial);
    record.setCalDate(QDateTime(QDate(2024, 1, 10), QTime(8, 0), Qt::UTC));
    record.ranges[0].conversionFactor = float(probe.conversionFactor);
    record.calibrated = probe.calibrated;
    record.updateCRC16();
    return record;
}

SimKevaruPhysics::SimKevaruPhysics(const SimKevaruScenario& scenario)
{
    setScenario(scenario);
}

void SimKevaruPhysics::setScenario(const SimKevaruScenario& scenario)
{
    current = scenario;
    omega = 2 * M_PI * scenario.frequency;
}

SimWfgPlayer::Line SimKevaruPhysics::lineReference() const
{
    // A cosine of angle d is a sine of angle d + 90.
    const SimKevaruScenario::Phasor& a = current.voltages[0];
    if (a.rms == 0)
        return {};
    return {current.frequency, (a.degrees + 90) / 360};
}

bool SimKevaruPhysics::amplifierDrives(int phase) const
{
    const SimKevaruScenario::Amplifier& amplifier = current.amplifiers[size_t(phase)];
    return generator && !amplifier.open && amplifier.countsPerAmpere > 0 && generator->amplifierOn(3 + phase);
}

double SimKevaruPhysics::driveCurrent(int phase, double t) const
{
    if (!amplifierDrives(phase))
        return 0;
    const SimKevaruScenario::Amplifier& amplifier = current.amplifiers[size_t(phase)];
    const int chan = 3 + phase;
    const double f = generator->cyclesPerSecond();
    const double lag = f > 0 ? amplifier.phaseErrorDegrees / 360 / f : 0;
    return (1 + amplifier.gainErrorPercent / 100) * generator->dacCounts(chan, t - lag) / amplifier.countsPerAmpere
           * M_SQRT2;
}

double SimKevaruPhysics::value(int chan, double t, const std::array<quint8, 3>& relays) const
{
    // Whole cycles dropped first: the angle keeps its precision over hours.
    const double cycles = current.frequency * t;
    const double omegaT = 2 * M_PI * (cycles - std::floor(cycles));
    if (chan < 3)
        return wave(current.voltages[size_t(chan)], omegaT);
    if (chan < 6) {
        const int phase = chan - 3;
        return relays[size_t(phase)] == relayDrive ? driveCurrent(phase, t) : wave(current.secondaryCurrent(phase), omegaT);
    }
    if (chan < 9) {
        const SimKevaruScenario::Probe& probe = current.probes[size_t(chan - 6)];
        if (!probe.present || probe.conversionFactor == 0)
            return 0;
        return probe.turns * wave(current.primaryCurrent(probe.phase), omegaT) / probe.conversionFactor;
    }
    return 0;
}

double SimKevaruPhysics::meterPower(const std::array<double, channels>& values) const
{
    double power = 0;
    for (int p = 0; p < 3; ++p)
        power += values[size_t(p)] * values[size_t(3 + p)];
    return power;
}

void SimKevaruPhysics::sample(double t, double dt, const std::array<quint8, 3>& relays, Sample& out)
{
    std::array<double, channels> values;
    for (int c = 0; c < channels; ++c)
        values[size_t(c)] = value(c, t, relays);
    for (int p = 0; p < 3; ++p) {
        const double rms = current.amplifiers[size_t(p)].noiseAmps;
        if (rms > 0 && relays[size_t(p)] == relayDrive && amplifierDrives(p))
            values[size_t(3 + p)] += rms * noise(noiseSource);
    }
    for (int c = 0; c < channels; ++c)
        out.counts[size_t(c)] = toCounts(values[size_t(c)], unitsPerCount(c));

    // The meter's register, and its pulse output: high for the pulse width
    // from each crossing of a multiple of Kt, the edge placed within the
    // sample period where it fell.
    const SimKevaruScenario::Meter& meter = current.meter;
    const double before = registeredWh;
    registeredWh += meterPower(values) * dt / 3600 * (1 + meter.errorPercent / 100);
    const double start = t - dt;
    if (pulseHigh && t >= pulseEnds) {
        pulseHigh = false;
        lastEdge = quint8(qBound(0.0, std::floor((pulseEnds - start) / dt * 256), 255.0));
    }
    if (meter.kt > 0 && registeredWh >= double(pulses + 1) * meter.kt && registeredWh > before) {
        ++pulses;
        const double fraction = (double(pulses) * meter.kt - before) / (registeredWh - before);
        pulseHigh = true;
        pulseEnds = start + fraction * dt + meter.pulseWidthMs / 1000;
        lastEdge = quint8(qBound(0.0, std::floor(fraction * 256), 255.0));
    }
    out.levels = pulseHigh ? quint8(1u << meter.pulseInput) : 0;
    out.edges.fill(0);
    out.edges[size_t(meter.pulseInput)] = lastEdge;
}
