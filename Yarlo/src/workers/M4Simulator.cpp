#include "workers/M4Simulator.h"

#include "Common/drivers/WatchdogGrace.h"
#include "Linux/drivers/linuxDrivers/M4Flasher.h"

#include <QDateTime>
#include <QDebug>

#include <algorithm>
#include <cmath>
#include <utility>

M4Simulator* M4Simulator::instance = nullptr;

namespace {
constexpr quint32 ringWords = M4Shared::meRingWords;
constexpr quint32 word6 = 6u << 24;
constexpr quint32 word7 = 7u << 24;
constexpr quint32 meterPulseBit = 1u << 16;
constexpr quint32 secondFlagBit = 1u << 19;
constexpr int numHarmonicOrders = 51;
}

M4Simulator* M4Simulator::getInstance()
{
    if (!instance)
        instance = new M4Simulator();
    return instance;
}

M4Simulator::M4Simulator(std::shared_ptr<I_Clock> clockToUse)
    : ThreadedWorker(QStringLiteral("M4 SIM")),
      clock(clockToUse ? std::move(clockToUse) : SteadyClock::shared()),
      trigger(new QTimer(this)),
      random(std::minstd_rand::result_type(QDateTime::currentMSecsSinceEpoch()))
{
    instance = this;
    shared = reinterpret_cast<M4Shared*>(M4.sharedMemPtr);
    eTimerStart = clock->nowMs();
    trigger->setTimerType(Qt::PreciseTimer);
    connect(trigger, &QTimer::timeout, this, &M4Simulator::readSpiSim);
}

M4Simulator::~M4Simulator()
{
    if (widenedGrace)
        WatchdogGrace::setGraceMs(0);
    if (instance == this)
        instance = nullptr;
}

void M4Simulator::_initialize()
{
    M4Flasher().stopM4();
    // Paced by the host's clock: a busy host must not read as a dead core.
    WatchdogGrace::setGraceMs(WatchdogGrace::hostPacedCoreMs);
    widenedGrace = true;
    eTimerStart = clock->nowMs();
    dueBeforeRate = 0;
    trigger->start(tickMs);
}

void M4Simulator::setMeterPulseRate(double period)
{
    mpRate = period;
}

void M4Simulator::setChannelData(quint8 chan, double phase, const MetHarmonics& harmonics, qint32 noise)
{
    if (chan >= numChannels)
        return;
    Cycle cycle;
    cycle.fill(harmonics[0].a);
    for (int order = 1; order < numHarmonicOrders; ++order) {
        const double amplitude = harmonics[order].a;
        if (amplitude == 0)
            continue;
        const double start = 2 * M_PI * harmonics[order].b / 360;
        for (int i = 0; i < datapointsPerCycle; ++i)
            cycle[size_t(i)] += amplitude
                                * std::sin(start + 2 * M_PI * order * (double(i) / datapointsPerCycle - phase / 360));
    }
    if (noise != 0) {
        const qint64 span = 2 * qint64(std::abs(noise)) + 1;
        for (double& point : cycle)
            point += double(qint64(random() % quint64(span)) - std::abs(noise));
    }
    for (double& point : cycle)
        point = std::clamp(point, minCount, maxCount);
    waves[chan] = cycle;
}

void M4Simulator::setSampleRate(double samplesPerSecond)
{
    const double newPerMs = samplesPerSecond / 1000;
    if (!(newPerMs > 0) || newPerMs == perMs)
        return;
    const qint64 now = clock->nowMs();
    dueBeforeRate += qint64(double(now - eTimerStart) * perMs);
    eTimerStart = now;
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
    M4Shared& ring = *shared;
    ring.heartbeat_M4.fetch_add(1, std::memory_order_relaxed);
    ++ring.wfgBufferIndex;
    if (!ring.meEnabled.load(std::memory_order_acquire)) {
        eTimerStart = clock->nowMs();
        dueBeforeRate = 0;
        sampled = 0;
        return;
    }

    const qint64 target = dueBeforeRate + qint64(double(clock->nowMs() - eTimerStart) * perMs);
    const quint32 wordsPerSample = ring.meNumChannels;
    quint32 write = ring.meWriteDataIndex.load(std::memory_order_relaxed);
    while (sampled < target) {
        writeSample(ring, write);
        write = (write + wordsPerSample) % ringWords;
        // Release: the engine that sees the new index sees the words too.
        ring.meWriteDataIndex.store(write, std::memory_order_release);
        index = (index + 1) % datapointsPerCycle;
        ++sampled;
    }
}

void M4Simulator::writeSample(M4Shared& ring, quint32 at) const
{
    const auto put = [&ring, at](quint32 offset, quint32 word) {
        ring.meDataBuffer[(at + offset) % ringWords].store(word, std::memory_order_relaxed);
    };
    for (quint32 c = 0; c < numChannels; ++c) {
        const quint32 value = quint32(std::lround(waves[c][size_t(index)])) & 0xFFFFFF;
        put(c, value | (c << 24));
    }
    put(6, word6);

    // The second and the meter pulse count in samples of the line the
    // converters are clocked for: high for the last quarter of each period.
    const qint64 samplesPerSecond = std::llround(perMs * 1000);
    const qint64 lineHz = std::llround(perMs * 1000 / datapointsPerCycle);
    const qint64 lastQuarterStart = samplesPerSecond * 3 / 4 - 1;
    // A pulse period shorter than one sample's worth gives no pulses at all.
    const qint64 pulsePeriod = qint64(mpRate * datapointsPerCycle) * lineHz;
    quint32 status = word7 | (quint32(sampled % 8) << 21);
    if (sampled % samplesPerSecond > lastQuarterStart)
        status |= secondFlagBit;
    if (pulsePeriod > 0 && sampled % pulsePeriod > lastQuarterStart)
        status |= meterPulseBit;
    put(7, status);
}
