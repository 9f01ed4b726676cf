#include "SimKevaruPhysics.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif


namespace {
constexpr double voltsPerCount = 1e-4;    // +/-838 V at full scale
// +/-41.9 A at full scale: a class 20 meter's 20 A with the 1575 Hz tone
// (up to 5.5 A peak) on top; at 1e-6 the tone over the default 2.5 A clipped.
constexpr double ampsPerCount = 5e-6;
constexpr double probeUnitsPerCount = 1e-6;
constexpr double admittanceVoltsPerCount = 1e-4; // +/-838 V: the tone over a 50 mS loop
constexpr quint8 relayDrive = 3;          // the phase is driven by the instrument
constexpr quint8 relayBurden = 6;         // the phase's loop is in the burden state

double perCountOf(int chan)
{
    if (chan < 3)
        return voltsPerCount;
    if (chan < 6)
        return ampsPerCount;
    if (chan == 9)
        return admittanceVoltsPerCount;
    return probeUnitsPerCount;
}

// Counts a unit of each channel, the exact reciprocals of the above: a
// multiplication per channel and sample instead of a division, looked up
// rather than chosen by a chain of comparisons.
constexpr std::array<double, SimKevaruPhysics::channels> countsPerUnit{1e4, 1e4, 1e4, 2e5, 2e5,
                                                                      2e5, 1e6, 1e6, 1e6, 1e4};

#if !defined(__SSE2__)
// Rounded half away from zero (as std::round, without its call per
// channel per sample) and held to the converter's range.
qint32 toCounts(double value, double countsPerUnit)
{
    constexpr double fullScale = 8388607;
    const double counts = value * countsPerUnit;
    if (!(counts < fullScale))
        return qint32(fullScale);
    if (counts <= -fullScale - 1)
        return qint32(-fullScale - 1);
    const qint32 whole = qint32(counts);
    const double fraction = counts - whole; // exact: both lie within a factor of two
    // Compared without a branch: the fraction's side is a coin toss per sample.
    return whole + qint32(fraction >= 0.5) - qint32(fraction <= -0.5);
}
#endif

// Every channel of a sample rounded half away from zero (as std::round) and
// held to the converter's range, as toCounts() converts one, two at a time where
// the processor has SSE2: the same IEEE operations on pairs, the range and
// the rounding chosen by masks instead of per channel by branches.
void toCountsAll(const std::array<double, SimKevaruPhysics::channels>& values, SimKevaruPhysics::Sample& out)
{
#if defined(__SSE2__)
    static_assert(SimKevaruPhysics::channels % 2 == 0, "channels convert in pairs");
    const __m128d fullScale = _mm_set1_pd(8388607);
    const __m128d lowest = _mm_set1_pd(-8388608);
    const __m128d half = _mm_set1_pd(0.5);
    const __m128d minusHalf = _mm_set1_pd(-0.5);
    for (size_t c = 0; c < values.size(); c += 2) {
        __m128d counts = _mm_mul_pd(_mm_loadu_pd(&values[c]), _mm_loadu_pd(&countsPerUnit[c]));
        const __m128d high = _mm_cmpnlt_pd(counts, fullScale); // a NaN too
        counts = _mm_or_pd(_mm_and_pd(high, fullScale), _mm_andnot_pd(high, counts));
        const __m128d low = _mm_cmple_pd(counts, lowest);
        counts = _mm_or_pd(_mm_and_pd(low, lowest), _mm_andnot_pd(low, counts));
        const __m128i whole = _mm_cvttpd_epi32(counts);
        const __m128d fraction = _mm_sub_pd(counts, _mm_cvtepi32_pd(whole));
        // The masks' low halves, as the two counts lie: -1 where true.
        const __m128i up = _mm_shuffle_epi32(_mm_castpd_si128(_mm_cmpge_pd(fraction, half)), _MM_SHUFFLE(3, 3, 2, 0));
        const __m128i down =
            _mm_shuffle_epi32(_mm_castpd_si128(_mm_cmple_pd(fraction, minusHalf)), _MM_SHUFFLE(3, 3, 2, 0));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(&out.counts[c]), _mm_add_epi32(_mm_sub_epi32(whole, up), down));
    }
#else
    for (size_t c = 0; c < values.size(); ++c)
        out.counts[c] = toCounts(values[c], countsPerUnit[c]);
#endif
}
}

double SimKevaruPhysics::unitsPerCount(int chan)
{
    return perCountOf(chan);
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
    meterErrorFactor = 1 + scenario.meter.errorPercent / 100;
    blockTermsValid = false;
    linePhasor.reset();
}

void SimKevaruPhysics::setBoard(const Board& board)
{
    if (board.burden == ctBoard.burden && board.burdenRelay == ctBoard.burdenRelay
        && board.admittance == ctBoard.admittance && board.rdac == ctBoard.rdac)
        return;
    ctBoard = board;
    blockTermsValid = false;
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

double SimKevaruPhysics::burdenOhms(quint8 code)
{
    // The factory table: codes for 0, 0.05, ... 8 ohm.
    static const double codes[] = {0, 20, 29, 43, 57, 80, 111, 156, 194, 221, 237};
    static const double ohms[] = {0, 0.05, 0.1, 0.15, 0.2, 0.35, 0.5, 1.0, 2.0, 4.0, 8.0};
    constexpr int n = 11;
    const double c = code;
    if (c >= codes[n - 1])
        return ohms[n - 1] + (c - codes[n - 1]) * (ohms[n - 1] - ohms[n - 2]) / (codes[n - 1] - codes[n - 2]);
    int k = 1;
    while (c > codes[k])
        ++k;
    return ohms[k - 1] + (c - codes[k - 1]) * (ohms[k] - ohms[k - 1]) / (codes[k] - codes[k - 1]);
}

double SimKevaruPhysics::adapterOhms(quint8 code)
{
    // Its leads add a little, and its network reads 4 % high.
    return 0.004 + burdenOhms(code) * 1.04;
}

double SimKevaruPhysics::loopBurden(int phase, const std::array<quint8, 3>& relays) const
{
    const bool inLoop = relays[size_t(phase)] == relayBurden && ctBoard.burden && ctBoard.burdenRelay;
    return inLoop ? burdenOhms(ctBoard.rdac) : 0.0;
}

SimKevaruScenario::Phasor SimKevaruPhysics::secondaryAt(int phase, double ohms) const
{
    const SimKevaruScenario::Ct& ct = current.cts[size_t(phase)];
    SimKevaruScenario::Phasor s = current.secondaryCurrent(phase);
    s.rms *= (1 + (ct.ratioErrorPercent + ct.ratioErrorPercentPerOhm * ohms) / 100) / (1 + ct.ratioErrorPercent / 100);
    s.degrees += ct.phaseErrorDegreesPerOhm * ohms;
    return s;
}

void SimKevaruPhysics::setOverride(int chan, const Override& o)
{
    if (chan >= 0 && chan < channels)
        overrides[size_t(chan)] = o;
    anyOverride = std::any_of(overrides.cbegin(), overrides.cend(), [](const Override& each) { return each.on; });
    blockTermsValid = false;
}

double SimKevaruPhysics::overrideValue(int chan, double omegaT) const
{
    return overrides[size_t(chan)].channel.valueAt(omegaT) * unitsPerCount(chan);
}

SimKevaruPhysics::ChannelTerms SimKevaruPhysics::waveTerms(const SimKevaruScenario::Phasor& phasor)
{
    // rms sqrt2 cos(wt + d) = rms sqrt2 (cos d cos wt - sin d sin wt)
    const double peak = phasor.rms * M_SQRT2;
    const double radians = phasor.degrees * M_PI / 180;
    ChannelTerms terms;
    terms.inPhase = peak * std::cos(radians);
    terms.quadrature = -peak * std::sin(radians);
    return terms;
}

SimKevaruPhysics::ChannelTerms SimKevaruPhysics::driveTerms(int phase, double scale)
{
    ChannelTerms terms;
    terms.drivePhase = phase;
    terms.driveScale = scale;
    return terms;
}

SimKevaruPhysics::ChannelTerms SimKevaruPhysics::scaled(ChannelTerms terms, double factor)
{
    terms.inPhase *= factor;
    terms.quadrature *= factor;
    terms.driveScale *= factor;
    return terms;
}

// The tone the generator's IA amplifier sends through the admittance path
// into the loop in its burden state, over the loop's admittance.
SimKevaruPhysics::ChannelTerms SimKevaruPhysics::admittanceTerms(const std::array<quint8, 3>& relays) const
{
    if (!ctBoard.admittance)
        return {};
    for (int p = 0; p < 3; ++p) {
        if (relays[size_t(p)] == relayBurden)
            return driveTerms(0, 1 / (current.cts[size_t(p)].loopMilliSiemens() / 1000));
    }
    return {};
}

SimKevaruPhysics::ChannelTerms SimKevaruPhysics::currentInputTerms(int phase,
                                                                   const std::array<quint8, 3>& relays) const
{
    const quint8 relay = relays[size_t(phase)];
    if (current.burdenAdapter && phase == 0)
        return relays[1] == relayDrive && relay == relayBurden ? driveTerms(1) : ChannelTerms();
    if (relay == relayDrive)
        return driveTerms(phase);
    ChannelTerms terms = waveTerms(secondaryAt(phase, loopBurden(phase, relays)));
    if (relay == relayBurden && ctBoard.admittance) {
        terms.drivePhase = 0;
        terms.driveScale = 1;
    }
    return terms;
}

SimKevaruPhysics::ChannelTerms SimKevaruPhysics::channelTerms(int chan, const std::array<quint8, 3>& relays) const
{
    if (chan < 3)
        return waveTerms(current.voltages[size_t(chan)]);
    if (chan < 6)
        return currentInputTerms(chan - 3, relays);
    if (chan == 6 && current.burdenAdapter) {
        // The adapter's voltage reaches the port scaled as a probe's signal.
        if (!ctBoard.burden)
            return {};
        const ChannelTerms volts = scaled(currentInputTerms(0, relays), adapterOhms(ctBoard.rdac));
        const double factor = current.probes[0].conversionFactor;
        return factor > 0 ? scaled(volts, 1 / factor) : volts;
    }
    if (chan == 9)
        return admittanceTerms(relays);
    if (chan < 9) {
        const SimKevaruScenario::Probe& probe = current.probes[size_t(chan - 6)];
        if (!probe.present || probe.conversionFactor == 0)
            return {};
        return scaled(waveTerms(current.primaryCurrent(probe.phase)), probe.turns / probe.conversionFactor);
    }
    return {};
}

double SimKevaruPhysics::valueOf(const ChannelTerms& terms, double t, double cosWt, double sinWt) const
{
    double v = terms.inPhase * cosWt + terms.quadrature * sinWt;
    if (terms.drivePhase >= 0)
        v += terms.driveScale * driveCurrent(terms.drivePhase, t);
    return v;
}

double SimKevaruPhysics::lineAngle(double t) const
{
    // Whole cycles dropped first: the angle keeps its precision over hours.
    const double cycles = current.frequency * t;
    return 2 * M_PI * (cycles - std::floor(cycles));
}

double SimKevaruPhysics::value(int chan, double t, const std::array<quint8, 3>& relays) const
{
    const double omegaT = lineAngle(t);
    if (overrides[size_t(chan)].on)
        return overrideValue(chan, omegaT);
    return valueOf(channelTerms(chan, relays), t, std::cos(omegaT), std::sin(omegaT));
}

double SimKevaruPhysics::meterPower(const std::array<double, channels>& values) const
{
    double power = 0;
    for (int p = 0; p < 3; ++p)
        power += values[size_t(p)] * values[size_t(3 + p)];
    return power;
}

void SimKevaruPhysics::takeBlockTerms(const std::array<quint8, 3>& relays)
{
    drivenCount = 0;
    for (int c = 0; c < channels; ++c) {
        const size_t i = size_t(c);
        blockTerms[i] = channelTerms(c, relays);
        blockInPhase[i] = blockTerms[i].inPhase;
        blockQuadrature[i] = blockTerms[i].quadrature;
        // A channel played in place of its input takes nothing of the drive.
        if (blockTerms[i].drivePhase >= 0 && !overrides[i].on)
            drivenChannels[size_t(drivenCount++)] = c;
    }
    blockRelays = relays;
    blockTermsValid = true;
}

void SimKevaruPhysics::sample(double t, double dt, const std::array<quint8, 3>& relays, Sample& out)
{
    // Compared byte by byte: an array's != is a call of memcmp per sample.
    const bool sameRelays =
        relays[0] == blockRelays[0] && relays[1] == blockRelays[1] && relays[2] == blockRelays[2];
    if (!blockTermsValid || !sameRelays)
        takeBlockTerms(relays);
    double cosWt = 1;
    double sinWt = 0;
    linePhasor.at(t, dt, omega, [this](double at) { return lineAngle(at); }, cosWt, sinWt);
    std::array<double, channels> values;
    for (size_t c = 0; c < size_t(channels); ++c)
        values[c] = blockInPhase[c] * cosWt + blockQuadrature[c] * sinWt;
    for (int i = 0; i < drivenCount; ++i) {
        const size_t c = size_t(drivenChannels[size_t(i)]);
        values[c] += blockTerms[c].driveScale * driveCurrent(blockTerms[c].drivePhase, t);
    }
    for (int c = 0; anyOverride && c < channels; ++c) {
        if (overrides[size_t(c)].on)
            values[size_t(c)] = overrideValue(c, lineAngle(t));
    }
    for (int p = 0; p < 3; ++p) {
        const double rms = current.amplifiers[size_t(p)].noiseAmps;
        if (rms > 0 && relays[size_t(p)] == relayDrive && amplifierDrives(p))
            values[size_t(3 + p)] += rms * noise(noiseSource);
    }
    for (int c = 0; anyOverride && c < channels; ++c) {
        const double counts = overrides[size_t(c)].channel.noiseRms();
        if (overrides[size_t(c)].on && counts > 0)
            values[size_t(c)] += counts * perCountOf(c) * noise(noiseSource);
    }
    toCountsAll(values, out);

    // The meter's register, and its pulse output: high for the pulse width
    // from each crossing of a multiple of Kt, the edge placed within the
    // sample period where it fell.
    const SimKevaruScenario::Meter& meter = current.meter;
    const double before = registeredWh;
    registeredWh += meterPower(values) * dt / 3600 * meterErrorFactor;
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
