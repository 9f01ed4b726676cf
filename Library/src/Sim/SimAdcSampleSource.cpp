/*
 * Computes sample sets from formulas over time: the index of a set divided by the rate gives its
 * instant, at which channel values and pulse phases are evaluated. getNextAdcData() hands out one
 * set per call while some are waiting; the waiting count grows through makeAvailable() or from the
 * clock. Settings, counters and the random generator share one mutex, which the public methods
 * take and the private helpers expect to be held.
 */
#include "Sim/SimAdcSampleSource.h"

#include "Sim/SimTestChannel.h"

#include <QMutexLocker>

#include <cmath>
#include <limits>

SimAdcSampleSource::SimAdcSampleSource(quint64 seed) : random(seed) {}

void SimAdcSampleSource::setChannel(qint32 chan, const Channel& channel)
{
    QMutexLocker locker(&mutex);
    if (chan >= 0 && chan < I_MetrologyEngine::maxAdcChannels)
        channels[size_t(chan)] = channel;
}

void SimAdcSampleSource::setSignalFrequency(double hz)
{
    QMutexLocker locker(&mutex);
    signalFrequency = hz;
}

void SimAdcSampleSource::setSamplingRate(double fundamental, qint32 pointsPerCycle)
{
    QMutexLocker locker(&mutex);
    rate = fundamental * pointsPerCycle;
    restartPacing();
}

double SimAdcSampleSource::samplingRate() const
{
    QMutexLocker locker(&mutex);
    return rate;
}

void SimAdcSampleSource::setPulseTrain(qint32 input, const PulseTrain& train)
{
    QMutexLocker locker(&mutex);
    if (input >= 0 && input < I_MetrologyEngine::numStatusFlags)
        pulseTrains[size_t(input)] = train;
}

void SimAdcSampleSource::setFault(Fault newFault)
{
    QMutexLocker locker(&mutex);
    fault = newFault;
}

// With a clock set, these sets are an advance on those the clock makes due, since
// catchUpWithClock() takes the larger number and not the sum.
void SimAdcSampleSource::makeAvailable(qint64 count)
{
    QMutexLocker locker(&mutex);
    available += count;
}

void SimAdcSampleSource::setClock(Clock newClock)
{
    QMutexLocker locker(&mutex);
    // The clock is called with the mutex held, so it must not call back into this object.
    clock = std::move(newClock);
    restartPacing();
}

// From now on, sets become due at the current rate.
void SimAdcSampleSource::restartPacing()
{
    if (clock) {
        clockOrigin = clock();
        // Sets still waiting count as already due, so a restart neither loses them nor makes them
        // due twice.
        producedAtOrigin = produced + available;
    }
}

qint64 SimAdcSampleSource::delivered() const
{
    QMutexLocker locker(&mutex);
    return produced;
}

void SimAdcSampleSource::catchUpWithClock()
{
    if (!clock)
        return;
    const double seconds = double(clock() - clockOrigin) / 1e9;
    const qint64 due = producedAtOrigin + qint64(std::floor(seconds * rate));
    // At 1000 sets per second, 12.5 ms after an origin of 0 gives 12 due; with 10 handed out, 2
    // wait. The maximum keeps sets granted by makeAvailable().
    available = std::max(available, due - produced);
}

bool SimAdcSampleSource::getNextAdcData(I_MetrologyEngine::AdcData& adcData,
                                        I_MetrologyEngine::StatusData& statusData)
{
    QMutexLocker locker(&mutex);
    // Returns before the clock is read, but the clock runs on: after a 2 s stall at 1000 sets per
    // second, 2000 sets are waiting at once.
    if (fault == Stall)
        return false;
    catchUpWithClock();
    if (available <= 0)
        return false;
    --available;

    const double now = double(produced) / rate;
    const double previous = double(produced - 1) / rate;
    ++produced;
    for (qint32 c = 0; c < I_MetrologyEngine::maxAdcChannels; ++c) {
        const Channel& channel = channels[size_t(c)];
        double value = valueOf(c, now);
        // Channels without noise draw no random numbers, so the noise sequence depends on which
        // channels have some.
        if (channel.noiseRms != 0)
            value += channel.noiseRms * gaussian();
        const double counts = std::round(value / channel.unitsPerCount);
        // Clamped before the cast, because converting a double outside the qint32 range is
        // undefined behaviour.
        adcData[c] = qint32(qBound(double(std::numeric_limits<qint32>::min()), counts,
                                   double(std::numeric_limits<qint32>::max())));
    }
    for (qint32 k = 0; k < I_MetrologyEngine::numStatusFlags; ++k) {
        // High while the phase's fraction lies in (0, 0.5]: an edge that
        // falls on a sample instant shows at the next sample, at position 0.
        const double p1 = pulsePhase(k, now);
        const double p0 = pulsePhase(k, previous);
        const double fraction = p1 - std::floor(p1);
        const bool high = p1 > 0 && fraction > 0 && fraction <= 0.5;
        double edge = 0;
        const double lastEdge = std::ceil(2 * p1) / 2 - 0.5; // last multiple of 0.5 below p1
        // Phases p0 = 0.9 and p1 = 1.2 give lastEdge 1.0 and position 0.1 / 0.3, a third into the
        // interval. Edges before the first rise are left out, and of several in one interval only
        // the last is reported.
        if (pulseTrains[size_t(k)].frequency > 0 && lastEdge >= 0 && lastEdge >= p0 && p1 > p0)
            edge = (lastEdge - p0) / (p1 - p0);
        statusData[k] = Complex(high ? 1 : 0, edge);
    }
    return true;
}

double SimAdcSampleSource::valueAt(qint32 chan, double seconds) const
{
    QMutexLocker locker(&mutex);
    return valueOf(chan, seconds);
}

// Does not check chan, which must be a valid channel index.
double SimAdcSampleSource::valueOf(qint32 chan, double seconds) const
{
    const Channel& channel = channels[size_t(chan)];
    double value = channel.dc;
    const double theta = 2 * M_PI * signalFrequency * seconds;
    for (const Harmonic& h : channel.harmonics)
        value += SimTestChannel::tone(h.rms, h.order, theta, h.phaseDegrees);
    return value;
}

double SimAdcSampleSource::gaussian()
{
    // Box-Muller on the seeded generator: the same noise on every library.
    const double u1 = (double(random() >> 11) + 1) / 9007199254740993.0;
    // Drawn in a statement of its own, so the order of the two draws is fixed. The 1 added to u1
    // keeps the logarithm finite.
    const double u2 = double(random() >> 11) / 9007199254740992.0;
    return std::sqrt(-2 * std::log(u1)) * std::cos(2 * M_PI * u2);
}

// Counts periods since the first rise, negative before it: firstRise 0.5 s at 2 pulses per second
// gives 1.5 at 1.25 s.
double SimAdcSampleSource::pulsePhase(qint32 input, double seconds) const
{
    const PulseTrain& train = pulseTrains[size_t(input)];
    return (seconds - train.firstRise) * train.frequency;
}
