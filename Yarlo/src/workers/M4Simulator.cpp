/*
 * Writes synthetic converter samples into the shared ring in place of the measurement core. Slots
 * turn harmonics into one precomputed cycle per channel; a timer tick then lets the ring writer
 * catch up with the clock, and the writer calls back record() for each sample due. The fault
 * methods pass straight to that writer.
 */
#include "workers/M4Simulator.h"

#include "Sim/SimM4StatusPulses.h"
#include "Sim/SimTestChannel.h"

#include <QDateTime>
#include <QDebug>

#include <algorithm>
#include <cmath>
#include <utility>

// The writer is a reference into core, so core must stay declared before it.
M4Simulator::M4Simulator(std::shared_ptr<I_Clock> clockToUse)
    : ThreadedWorker(QStringLiteral("M4 SIM")),
      core(M4Shared::sampleRing(), *this, std::move(clockToUse), this, tickMs),
      writer(core.ringWriter()),
      random(std::minstd_rand::result_type(QDateTime::currentMSecsSinceEpoch()))
{
    adopt(this);
    shared = reinterpret_cast<M4Shared*>(core.window());
    writer.setRate(perMs * 1000, core.nowNs());
    writer.skipTo(core.nowNs());
    connect(core.ticks(), &QTimer::timeout, this, &M4Simulator::readSpiSim);
}

M4Simulator::~M4Simulator() = default;

void M4Simulator::_initialize()
{
    core.takeOver();
    // Skips the time since construction, which would otherwise be due as a backlog at the first
    // tick.
    writer.skipTo(core.nowNs());
    core.startTicks();
}

void M4Simulator::setMeterPulseRate(double period)
{
    mpRate = period;
}

void M4Simulator::setChannelData(quint8 chan, double phase, const MetHarmonics& harmonics, qint32 noise)
{
    if (chan >= numChannels)
        return;
    const SimTestChannel channel = SimTestChannel::fromPeakSines(phase, harmonics);
    Cycle cycle;
    // Point i lies at 2 * pi * i / 256, so point 64 is a quarter cycle in.
    for (int i = 0; i < datapointsPerCycle; ++i)
        cycle[size_t(i)] = channel.valueAt(2 * M_PI * i / datapointsPerCycle);
    // The console's own noise: uniform whole counts, not the kit's Gaussian.
    if (noise != 0) {
        // Noise 3 gives a span of 7; the remainder 0 to 6 less 3 is -3 to +3.
        const qint64 span = 2 * qint64(std::abs(noise)) + 1;
        for (double& point : cycle)
            point += double(qint64(random() % quint64(span)) - std::abs(noise));
    }
    // Clipping follows the noise, so that noise cannot push a peak out of the converter's range.
    for (double& point : cycle)
        point = std::clamp(point, SampleRingLayout::minCount, SampleRingLayout::maxCount);
    waves[chan] = cycle;
    for (int i = 0; i < datapointsPerCycle; ++i)
        counts[chan][size_t(i)] = qint32(std::lround(cycle[size_t(i)]));
}

void M4Simulator::setSampleRate(double samplesPerSecond)
{
    const double newPerMs = samplesPerSecond / 1000;
    // The negated test also rejects NaN, which a plain "<= 0" would let through.
    if (!(newPerMs > 0) || newPerMs == perMs)
        return;
    writer.setRate(samplesPerSecond, core.nowNs());
    perMs = newPerMs;
}

void M4Simulator::readSpiSim()
{
    if (!shared) {
        if (!noMappingReported)
            qWarning() << Q_FUNC_INFO << "No shared memory mapped: the simulator writes no samples";
        noMappingReported = true;
        return;
    }
    // The heartbeat advances on every tick with a mapping, apart from the samples.
    ++shared->wfgBufferIndex;
    writer.advanceTo(core.nowNs());
}

void M4Simulator::record(qint64 streamIndex, double, double, Record& out)
{
    for (quint32 c = 0; c < numChannels; ++c)
        out.counts[c] = counts[c][size_t(index)];
    // One index serves all channels, which keeps them in phase; after 255 it returns to 0.
    index = (index + 1) % datapointsPerCycle;

    out.levels = statusPulses.levels(streamIndex, perMs * 1000, mpRate);
}

bool M4Simulator::faultFromName(const QString& name, M4Simulator* simulator)
{
    return simulator->writer.applyFault(name);
}

void M4Simulator::setFault(Fault fault, bool on)
{
    writer.setFault(fault == Stall ? SimSampleRingWriter::Stall : SimSampleRingWriter::FrozenHeartbeat, on);
}

bool M4Simulator::raiseDetectedError(quint16 code)
{
    return writer.raiseDetectedError(code);
}

void M4Simulator::slipOneWord()
{
    writer.slipOneWord();
}

void M4Simulator::loseRecords(int count)
{
    writer.loseRecords(count);
}
