#include "workers/M4Simulator.h"

#include "Common/drivers/WatchdogGrace.h"
#include "Linux/drivers/linuxDrivers/M4Flasher.h"
#include "Sim/SimM4StatusFlags.h"
#include "Sim/SimRealTimeThread.h"

#include <QDateTime>
#include <QDebug>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

M4Simulator* M4Simulator::singleton = nullptr;

namespace {
// The core does not look at the reader; the frame count restarts whenever
// the engine enables the ring again; one counter step per wake-up.
SimSampleRingWriter::Options chargerTesterCore()
{
    SimSampleRingWriter::Options options;
    options.whenFull = SimSampleRingWriter::WhenFull::Overwrite;
    options.count = SimSampleRingWriter::CountRule::RestartsWithStream;
    options.heartbeatPeriodNs = 0;
    return options;
}
}

M4Simulator* M4Simulator::getInstance()
{
    if (!singleton)
        singleton = new M4Simulator();
    return singleton;
}

M4Simulator::M4Simulator(std::shared_ptr<I_Clock> clockToUse)
    : ThreadedWorker(QStringLiteral("M4 SIM")),
      clock(clockToUse ? std::move(clockToUse) : SteadyClock::shared()),
      trigger(new QTimer(this)),
      writer(M4Shared::sampleRing(), *this, chargerTesterCore()),
      random(std::minstd_rand::result_type(QDateTime::currentMSecsSinceEpoch()))
{
    shared = reinterpret_cast<M4Shared*>(M4.sharedMemPtr);
    writer.attach(M4.sharedMemPtr);
    writer.setRate(rate, nowNs());
    writer.skipTo(nowNs());
    trigger->setTimerType(Qt::PreciseTimer);
    connect(trigger, &QTimer::timeout, this, &M4Simulator::readSpiSim);
}

M4Simulator::~M4Simulator()
{
    if (widenedGrace)
        WatchdogGrace::setGraceMs(0);
    if (singleton == this)
        singleton = nullptr;
}

void M4Simulator::_initialize()
{
    SimRealTimeThread::raiseCurrentIfAllowed();
    M4Flasher().stopM4();
    // Paced by the host's clock: a busy host must not read as a dead core.
    WatchdogGrace::setGraceMs(WatchdogGrace::hostPacedCoreMs);
    widenedGrace = true;
    {
        std::lock_guard<PriorityInheritingMutex> locker(mutex);
        // The real core overwrites what the engine has not read; a busy host
        // may hold the engine back for longer than the ring lasts, so here
        // frames wait for room instead of being lost.
        writer.setWhenFull(SimSampleRingWriter::WhenFull::Wait);
        writer.skipTo(nowNs());
    }
    trigger->start(tickMs);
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
            if (harms[n].a != 0)
                value += harms[n].a
                         * std::sin(harms[n].b * 2 * M_PI / 360
                                    + n * 2 * M_PI * (double(i) / datapointsPerCycle - phase / 360));
        }
        cycle[size_t(i)] = value;
    }
    if (noiseLevel != 0) {
        const qint64 level = std::abs(qint64(noiseLevel));
        for (double& point : cycle)
            point += double(qint64(random() % quint64(2 * level + 1)) - level);
    }
    for (double& point : cycle)
        point = std::clamp(point, minCount, maxCount);
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    waves[chan] = cycle;
}

void M4Simulator::readSpiSim()
{
    if (!shared) {
        if (!noMappingReported)
            qCritical() << Q_FUNC_INFO << "No shared memory: the simulator writes neither frames nor its counter";
        noMappingReported = true;
        return;
    }
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    const qint64 now = nowNs();
    if (rateSource)
        rate = rateSource();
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
        index = (index + 1) % datapointsPerCycle;
    }
    out.levels = SimM4StatusFlags::levels(streamIndex, rate, mpRate);
    out.edges = {};
}
