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

double SimKevaruPhysics::value(int chan, double t, const std::array<quint8, 3>& relays) const
{
    // Whole cycles dropped first: the angle keeps its precision over hours.
    const double cycles = current.frequency * t;
    const double omegaT = 2 * M_PI * (cycles - std::floor(cycles));
    if (chan < 3)
        return wave(current.voltages[size_t(chan)], omegaT);
    if (chan < 6) {
        const int phase = chan - 3;
        return relays[size_t(phase)] == relayDrive ? 0.0 : wave(current.secondaryCurrent(phase), omegaT);
    }
    if (chan < 9) {
        const SimKevaruScenario::Probe& probe = current.probes[size_t(chan - 6)];
        if (!probe.present || probe.conversionFactor == 0)
            return 0;
        return probe.turns * wave(current.primaryCurrent(probe.phase), omegaT) / probe.conversionFactor;
    }
    return 0;
}

double SimKevaruPhysics::meterPower(double t, const std::array<quint8, 3>& relays) const
{
    double power = 0;
    for (int p = 0; p < 3; ++p)
        power += value(p, t, relays) * value(3 + p, t, relays);
    return power;
}

void SimKevaruPhysics::sample(double t, double dt, const std::array<quint8, 3>& relays, Sample& out)
{
    for (int c = 0; c < channels; ++c)
        out.counts[size_t(c)] = toCounts(value(c, t, relays), unitsPerCount(c));

    // The meter's register, and its pulse output: high for the pulse width
    // from each crossing of a multiple of Kt, the edge placed within the
    // sample period where it fell.
    const SimKevaruScenario::Meter& meter = current.meter;
    const double before = registeredWh;
    registeredWh += meterPower(t, relays) * dt / 3600 * (1 + meter.errorPercent / 100);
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
