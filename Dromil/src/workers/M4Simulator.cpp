/*
 * Feeds the shared sample ring in place of the real companion core. Once started, the pacing
 * thread calls readSpiSim, which brings the writer up to the present, and record supplies the
 * content of a frame from the physics source or the programmed cycles. Setters called from other
 * threads swap the waves, rates and sources under the same mutex the step holds.
 */
#include "workers/M4Simulator.h"

#include "Sim/SimM4StatusPulses.h"

#include <QDateTime>
#include <QDebug>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

M4Simulator::M4Simulator(std::shared_ptr<I_Clock> clockToUse)
    : ThreadedWorker(QStringLiteral("M4 SIM")),
      core(M4Shared::sampleRing(), *this, std::move(clockToUse), this, tickMs),
      writer(core.ringWriter()),
      random(std::minstd_rand::result_type(QDateTime::currentMSecsSinceEpoch()))
{
    writer.setRate(rate, core.nowNs());
    writer.skipTo(core.nowNs());
}

M4Simulator::~M4Simulator() = default;

void M4Simulator::_initialize()
{
    core.takeOver();
    {
        std::lock_guard<PriorityInheritingMutex> locker(mutex);
        // Moves the writer to the present again, so the time between construction and start is not
        // written out as a burst of overdue frames.
        writer.skipTo(core.nowNs());
    }
    // The real core overwrites what the engine has not read; a busy host may
    // hold the engine back for longer than the ring lasts, so the run lets
    // frames wait for room instead of losing them. Its steps read the
    // injected clock, not the time the run measured.
    pacing = std::make_unique<SimRealTimeCoreRun>(mutex, writer, [this](qint64) { readSpiSim(); });
    pacing->start();
}

void M4Simulator::setPhysics(I_SimRingPhysics* source)
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    physics = source;
}

void M4Simulator::setRateSource(RateSource source)
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    rateSource = std::move(source);
}

bool M4Simulator::applyFault(const QString& name)
{
    return writer.applyFault(name);
}

void M4Simulator::clearFaults()
{
    writer.setFault(SimSampleRingWriter::Stall, false);
    writer.setFault(SimSampleRingWriter::FrozenHeartbeat, false);
}

double M4Simulator::meterPulsePeriod() const
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    return mpRate;
}

void M4Simulator::setMeterPulseRate(double period)
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    mpRate = period;
}

void M4Simulator::setChannelData(quint8 chan, double phase, const MetHarmonics& harms, qint32 noiseLevel)
{
    if (chan >= numChannels)
        return;
    std::array<double, datapointsPerCycle> cycle;
    for (int i = 0; i < datapointsPerCycle; ++i) {
        double value = harms[0].a;
        for (int n = 1; n < int(harms.size()); ++n) {
            // Dividing the sample index by 256 gives the fraction of a cycle. With only harms[1].a
            // = 1000, b = 0 and phase 90, sample 64 gives sin(0) = 0 and sample 128 the peak of
            // 1000.
            if (harms[n].a != 0)
                value += harms[n].a
                         * std::sin(harms[n].b * 2 * M_PI / 360
                                    + n * 2 * M_PI * (double(i) / datapointsPerCycle - phase / 360));
        }
        cycle[size_t(i)] = value;
    }
    if (noiseLevel != 0) {
        // Widened before taking the magnitude, so the most negative qint32 does not overflow. A
        // level of 3 draws 0 to 6 and subtracts 3, giving -3 to 3.
        const qint64 level = std::abs(qint64(noiseLevel));
        for (double& point : cycle)
            point += double(qint64(random() % quint64(2 * level + 1)) - level);
    }
    for (double& point : cycle)
        point = std::clamp(point, SampleRingLayout::minCount, SampleRingLayout::maxCount);
    // The cycle is computed before locking, so the step waits only for the copy and sees either
    // the old wave or the new one, not a mix.
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    waves[chan] = cycle;
}

void M4Simulator::readSpiSim()
{
    if (!core.window()) {
        if (!noMappingReported)
            qCritical() << Q_FUNC_INFO << "No shared memory: the simulator writes neither frames nor its counter";
        noMappingReported = true;
        return;
    }
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    const qint64 now = core.nowNs();
    if (rateSource)
        rate = rateSource();
    // The rate is set at the writer's own time rather than at now, before the writer advances.
    writer.setRate(rate, writer.nowNs());
    writer.advanceTo(now);
}

void M4Simulator::record(qint64 streamIndex, double seconds, double dt, Record& out)
{
    if (physics) {
        physics->record(streamIndex, seconds, dt, out);
    } else {
        for (int c = 0; c < numChannels; ++c)
            out.counts[size_t(c)] = qint32(std::lround(waves[size_t(c)][size_t(index)]));
        // One sample per frame, so 15,360 frames a second repeat the 256-sample cycle at 60 Hz.
        // The index stands still while physics is in use.
        index = (index + 1) % datapointsPerCycle;
    }
    out.levels = statusPulses.levels(streamIndex, rate, mpRate);
    out.edges = {};
}
