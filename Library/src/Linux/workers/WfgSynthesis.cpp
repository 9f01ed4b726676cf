/*
 * Builds the DAC words of six channels from a set-up and its calibration. Parallel-current
 * channels are first tied to their primaries; then each channel in use goes from a raw cycle to
 * peak 1, from its RMS to an ideal amplitude code, and on to a whole code with a matching peak.
 * The order matters, since the RMS ratio holds only for a normalized cycle. The functions keep no
 * state and pass everything through arguments, so the set-up check can share the primary filling
 * and the calibration lookup.
 */
#include "Linux/workers/WfgSynthesis.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
using ChanCal = WfgCalibration::WfgChanCalibration;
// The harmonic sums read entries 1 to 50, so the harmonics record must hold at least 51 entries.
constexpr int lastSynthesisHarmonic = 50;

bool isParallel(const WfgCalibration& cal, int chan)
{
    return WfgSynthesis::channelCal(cal, chan).type == ChanCal::WfgParallelCurrentChannel;
}

// A primary index outside the six channels falls back to the channel itself, which turns the
// copying between the two into a copy onto itself.
int primaryOf(const WfgCalibration& cal, int chan)
{
    const int primary = WfgSynthesis::channelCal(cal, chan).priCurrentChan;
    return primary >= 0 && primary < WfgWaveformSet::channels ? primary : chan;
}

// All values are read before the first is written, because from and to may be the same set-up, as
// in fillIdlePrimaries.
void copyChannel(const WfgSetup& from, int source, WfgSetup& to, int target)
{
    const WChanSetup_const in = from.chan(source);
    const double rms = in.rms;
    const double phase = in.phase;
    const SynthWaveform waveform = in.waveform;
    WChanSetup out = to.chan(target);
    out.rms = rms;
    out.phase = phase;
    out.waveform = waveform;
}

// Wraps into -180 up to but not including 180. The inner fmod can be negative, hence the added 360
// and the second fmod: -200 gives -20, then 340, then 160. An input of 180 comes out as -180.
double normalizedPhase(double degrees)
{
    return std::fmod(std::fmod(degrees + 180, 360) + 360, 360) - 180;
}
}

ChanCal WfgSynthesis::channelCal(const WfgCalibration& cal, int chan)
{
    return chan >= 0 && chan < cal.chan.size() ? cal.chan.at(chan) : ChanCal();
}

QVector<double> WfgSynthesis::synthesizePureSineWave(double phase, int points)
{
    QVector<double> x(qMax(points, 0));
    // At 512 points and a phase of 90, sample 128 is the rising zero: 128/512 - 90/360 = 0.
    for (int i = 0; i < x.size(); ++i)
        x[i] = std::sin(2 * M_PI * (double(i) / points - phase / 360));
    return x;
}

QVector<double> WfgSynthesis::synthesizeAmpPhaseSineWave(const MetHarmonics& harm, double phase, int points)
{
    QVector<double> x(qMax(points, 0), 0.0);
    for (int n = 1; n <= lastSynthesisHarmonic; ++n) {
        const double a = harm[n].a;
        const double b = harm[n].b;
        if (a == 0)
            continue;
        // The delay is multiplied by n so that the whole shape moves in time without changing: 90
        // degrees of the fundamental are 270 degrees of the third harmonic. The harmonic's own
        // angle b is added unscaled.
        for (int i = 0; i < x.size(); ++i)
            x[i] += a * std::sin(b * 2 * M_PI / 360 + 2 * M_PI * n * (double(i) / points - phase / 360));
    }
    return x;
}

QVector<double> WfgSynthesis::synthesizeAmpAmpSineWave(const MetHarmonics& harm, double phase, int points)
{
    QVector<double> x(qMax(points, 0), 0.0);
    for (int n = 1; n <= lastSynthesisHarmonic; ++n) {
        const double a = harm[n].a;
        const double b = harm[n].b;
        // Here b is an amplitude as well, so a harmonic can be skipped only when both are zero.
        if (a == 0 && b == 0)
            continue;
        for (int i = 0; i < x.size(); ++i) {
            const double theta = 2 * M_PI * n * (double(i) / points - phase / 360);
            x[i] += a * std::cos(theta) + b * std::sin(theta);
        }
    }
    return x;
}

void WfgSynthesis::normalizeData(QVector<double>& buffer)
{
    double largest = 0;
    for (double v : buffer)
        largest = std::max(largest, std::abs(v));
    for (double& v : buffer) {
        v /= largest;
        // In an all-zero buffer each division is 0/0, which gives NaN; it is set back to 0 here.
        if (std::isnan(v))
            v = 0;
    }
}

void WfgSynthesis::removeMean(QVector<double>& points)
{
    double sum = 0;
    for (double v : points)
        sum += v;
    const double mean = sum / points.size();
    for (double& v : points)
        v -= mean;
}

// An empty buffer gives NaN, so synthChanData sorts out empty cycles before calling this.
double WfgSynthesis::calculateRMS(const QVector<double>& buffer)
{
    double sum = 0;
    for (double v : buffer)
        sum += v * v;
    return std::sqrt(sum / buffer.size());
}

// Shifts signed samples to unsigned codes around the offset and adds the address bits. With an
// offset of 32768 and a conversion of 32767, samples -1, 0 and 1 become 1, 32768 and 65535. The
// code must stay clear of the address bits, since the two are joined by OR.
QVector<quint32> WfgSynthesis::convertToDacData(const QVector<double>& rawData, double conversion,
                                                const WfgDacLayout& layout)
{
    QVector<quint32> words(rawData.size());
    for (int i = 0; i < rawData.size(); ++i)
        words[i] = layout.dacWaveformAddressMask
                   | quint32(std::round(double(layout.dacOffset) + conversion * rawData.at(i)));
    return words;
}

WfgSynthesis::Amplitude WfgSynthesis::chooseAmplitude(double ideal, const WfgDacLayout& layout)
{
    // Written as a negation so that NaN is caught along with zero and negatives; the divisions by
    // ideal below need a positive value.
    if (!(ideal > 0))
        return {0, layout.dacMaxWaveAmplitude};
    const double maxWave = layout.dacMaxWaveAmplitude;
    const double ceilCode = std::ceil(ideal);
    const double ceilPeak = std::round(ideal / ceilCode * maxWave);
    const double floorCode = std::floor(ideal);
    // Both errors are percentages of the ideal output. For an ideal of 10.4 and a full peak of
    // 1000, code 11 with peak 945 errs by about 0.05, while code 10 at full peak errs by about
    // 3.8, so 11 and 945 are chosen. A whole-number ideal ties at 0 and keeps the full peak.
    const double ceilErr = std::abs(ceilCode / ideal * 100 * ceilPeak / maxWave - 100);
    const double floorErr = std::abs(floorCode / ideal * 100 - 100);
    if (floorErr < ceilErr)
        return {quint32(floorCode), layout.dacMaxWaveAmplitude};
    return {quint32(ceilCode), quint32(ceilPeak)};
}

void WfgSynthesis::fillIdlePrimaries(WfgSetup& setup, const WfgCalibration& cal)
{
    for (int c = 0; c < WfgWaveformSet::channels; ++c) {
        const int primary = primaryOf(cal, c);
        // When several parallel channels share an idle primary, the lowest-numbered one in use
        // fills it; the later ones then find it in use and leave it alone.
        if (isParallel(cal, c) && setup.chan(c).rms != 0 && setup.chan(primary).rms == 0)
            copyChannel(setup, c, setup, primary);
    }
}

void WfgSynthesis::copyPrimariesToParallels(WfgSetup& adjusted, const WfgSetup& target, const WfgCalibration& cal)
{
    // A primary the target leaves off plays its parallel's target.
    WfgSetup aimed = target;
    fillIdlePrimaries(aimed, cal);
    for (int c = 0; c < WfgWaveformSet::channels; ++c) {
        if (!isParallel(cal, c) || adjusted.chan(c).rms == 0)
            continue;
        const WChanSetup_const own = target.chan(c);
        const WChanSetup_const corrected = std::as_const(adjusted).chan(c);
        // Gain and shift have to be taken before copyChannel overwrites this channel. A target of
        // 4 A at 0 degrees adjusted to 4.08 A at 2 degrees gives 1.02 and 2; a primary target of 4
        // A at 180 degrees then becomes 4.08 A at -178. A channel without a target of its own has
        // no correction to carry over.
        const double gain = own.rms != 0 ? corrected.rms / own.rms : 1.0;
        const double shift = own.rms != 0 ? corrected.phase - own.phase : 0.0;
        copyChannel(aimed, primaryOf(cal, c), adjusted, c);
        WChanSetup out = adjusted.chan(c);
        out.rms *= gain;
        out.phase = normalizedPhase(out.phase + shift);
    }
}

QVector<double> WfgSynthesis::rawCycle(const SynthWaveform& waveform, double phase)
{
    switch (waveform.waveformDataType) {
    case SynthWaveform::Harmonic:
    case SynthWaveform::Ansi:
        return synthesizeAmpPhaseSineWave(waveform.harm, phase, pointsPerCycle);
    case SynthWaveform::Fourier:
        return synthesizeAmpAmpSineWave(waveform.harm, phase, pointsPerCycle);
    case SynthWaveform::Wave: {
        // A point list plays as stored: no phase.
        QVector<double> points = waveform.wave;
        removeMean(points);
        return points;
    }
    // Sinusoidal and any type not listed above play as a pure sine.
    default:
        return synthesizePureSineWave(phase, pointsPerCycle);
    }
}

WfgWaveformSet WfgSynthesis::synthChanData(const WfgSetup& oCdefs, const WfgSetup& tCdefs, const WfgSetup& aCdefs,
                                           const WfgCalibration& cal, const WfgDacLayout& layout)
{
    WfgWaveformSet set;
    WfgSetup tmp = aCdefs;
    // Must come first: the next call writes to parallel channels only, so a primary that is off
    // would otherwise stay silent.
    fillIdlePrimaries(tmp, cal);
    copyPrimariesToParallels(tmp, tCdefs, cal);

    for (int c = 0; c < WfgWaveformSet::channels; ++c) {
        const WChanSetup_const channel = std::as_const(tmp).chan(c);
        QVector<double> raw;
        if (channel.rms != 0) {
            const ChanCal chanCal = channelCal(cal, c);
            raw = rawCycle(channel.waveform, normalizedPhase(channel.phase + chanCal.phaseCorrection));
        }
        // An empty point list has nothing to play: the channel stays off.
        if (raw.isEmpty()) {
            // An idle channel still gets a full cycle of valid words; it is silent because its
            // amplitude word carries the address bits without a code.
            set.dacDataBuffer[size_t(c)] =
                convertToDacData(synthesizePureSineWave(0, pointsPerCycle), layout.dacMaxWaveAmplitude, layout);
            set.dacAmplitudes[size_t(c)] = layout.dacAmplitudeAddressMask;
            set.dacPeakWaveform[size_t(c)] = layout.dacMaxWaveAmplitude;
            continue;
        }
        normalizeData(raw);
        // Shapes with a higher RMS than a sine need a smaller code. A normalized shape of RMS 1
        // gives 0.7071, so 100 V at 10 codes per volt asks for 707.1 instead of 1000. The result
        // is capped at the largest code below.
        const double rmsRatioToPureSine = pureSineRms / calculateRMS(raw);
        const double ideal =
            std::min(rmsRatioToPureSine * channel.rms * channelCal(cal, c).engUnits, double(layout.dacDataPointMask));
        const Amplitude amplitude = chooseAmplitude(ideal, layout);
        set.dacDataBuffer[size_t(c)] = convertToDacData(raw, amplitude.peak, layout);
        set.dacAmplitudes[size_t(c)] = layout.amplitudeWord(amplitude.code);
        set.dacPeakWaveform[size_t(c)] = amplitude.peak;
    }

    // Runs after the words are made: a primary filled in for its parallel channel keeps its words
    // but is cleared in the reported set-up, because the target has it off.
    for (int c = 0; c < WfgWaveformSet::channels; ++c) {
        if (tCdefs.chan(c).rms == 0)
            tmp.chan(c).clear();
    }
    set.origSetup = oCdefs;
    set.targetSetup = tCdefs;
    set.adjustedSetup = tmp;
    return set;
}
