#pragma once

#include "Common/drivers/I_Clock.h"
#include "Common/drivers/SteadyClock.h"
#include "Common/drivers/SoleInstance.h"
#include "Common/drivers/ThreadedWorker.h"
#include "Common/structs/MetHarmonics.h"
#include "Sim/I_SimRingPhysics.h"
#include "Sim/PriorityInheritingMutex.h"
#include "Sim/SimCorePacing.h"
#include "Sim/SimM4StatusPulses.h"
#include "Sim/SimSampleRingWriter.h"
#include "Sim/SimRealTimeCoreRun.h"
#include "Sim/SimTimerPacedCore.h"
#include "structs/M4Shared.h"


#include <array>
#include <functional>
#include <memory>
#include <random>

// Plays the charger tester's companion core: stops the real one and fills
// the shared sample ring with 10-word frames (eight channels, two status
// words with the frame count, the one-second pulse and a meter pulse) while
// the engine has set the ring's enable byte, and advances the 64-bit counter
// of words 0 and 1 on every step. The channels are one programmed cycle each
// (setChannelData), or a simulated instrument's physics in their place. Its
// time is the injected clock's; each step writes every frame due since the
// last (15,360 a second until a rate source says otherwise), so a late step
// reads as a burst. Started, the worker's thread hands the steps to a
// thread it starts (SimRealTimeCoreRun, named as the worker's), which sleeps
// to each block's deadline at the lowest real-time priority instead of
// waking an event loop; what other threads change is behind a
// priority-inheriting lock, so a busy host cannot starve it. Named faults:
// stall, frozenHeartbeat, detectedError, slip, countGap (SimSampleRingWriter).
class M4Simulator : public ThreadedWorker, public SoleInstance<M4Simulator>, private I_SimRingPhysics
{
    Q_OBJECT

public:
    static constexpr qint32 datapointsPerCycle = 256;
    static constexpr qint32 numChannels = 8;
    static constexpr double defaultSampleRate = 15360;
    // How often it steps: once a block, as the other simulated cores do.
    // The ring holds 373 ms, so a shorter step only costs the host wake-ups.
    static constexpr int tickMs = int(SimCorePacing::blockPeriod.count());

    // Frames a second the converters run at now; 0 when they do not.
    using RateSource = std::function<double()>;

    explicit M4Simulator(std::shared_ptr<I_Clock> clock = SteadyClock::shared());
    ~M4Simulator() override;

    // Records in place of the programmed cycles (null: the cycles again);
    // called on the simulator's thread under its lock.
    void setPhysics(I_SimRingPhysics* physics);
    void setRateSource(RateSource source);
    // "stall", "frozenHeartbeat", "detectedError", "slip", "countGap"; false
    // for another name. Callable from any thread.
    bool applyFault(const QString& name);
    // The lasting ones (stall, frozen counter) off again.
    void clearFaults();

    double meterPulsePeriod() const;
    qint64 framesWritten() const { return writer.recordsWritten(); }
    bool hasSharedMemory() const { return core.window() != nullptr; }

public slots:
    void setMeterPulseRate(double period);
    // One cycle of 256 samples: harms[0].a is the DC value, harms[n] (n = 1
    // to 50) a sine of amplitude a and phase b degrees, the whole delayed by
    // `phase` degrees of the fundamental, plus whole-count noise uniform in
    // +-noiseLevel, clipped to the converter's range. A channel beyond 7 is
    // ignored.
    void setChannelData(quint8 chan, double phase, const MetHarmonics& harms, qint32 noiseLevel);
    void readSpiSim();

protected:
    void _initialize() override;

private:
    void record(qint64 streamIndex, double seconds, double dt, Record& out) override;

    mutable PriorityInheritingMutex mutex;
    SimTimerPacedCore core;
    SimSampleRingWriter& writer;
    std::array<std::array<double, datapointsPerCycle>, numChannels> waves{};
    double mpRate = 1.5;
    double rate = defaultSampleRate;
    RateSource rateSource;
    I_SimRingPhysics* physics = nullptr;
    std::minstd_rand random;
    qint32 index = 0;
    SimM4StatusPulses statusPulses;
    bool noMappingReported = false;
    // Last: stopped before what its steps use goes.
    std::unique_ptr<SimRealTimeCoreRun> pacing;
};
