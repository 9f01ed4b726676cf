#pragma once

#include "Common/drivers/SteadyClock.h"
#include "Common/drivers/SoleInstance.h"
#include "Common/drivers/ThreadedWorker.h"
#include "Common/structs/MetHarmonics.h"
#include "Sim/SimM4StatusPulses.h"
#include "Sim/SimSampleRingWriter.h"
#include "Sim/SimTimerPacedCore.h"
#include "Linux/structs/M4Shared.h"

#include <QTimer>

#include <array>
#include <memory>
#include <random>

// Plays the companion core for bench work without the measurement hardware:
// fills the shared sample ring with one synthetic cycle per channel, the
// status words and the heartbeat, at the rate the converters are clocked for
// (256 samples per cycle of the line; 15360 samples/s, a 60 Hz line, until
// told otherwise), each tick writing the samples due since the last. Started
// only with "-sim"; unstarted it only holds its mapping. Paced by the host's
// clock, it widens the companion core's watchdogs while it lives
// (WatchdogGrace): a busy host delays its ticks, not a real core's. The ring
// itself is the kit's writer (SimSampleRingWriter), which also gives it the
// companion core's named faults; this class is the console's physics.
class M4Simulator : public ThreadedWorker, public SoleInstance<M4Simulator>, private I_SimRingPhysics
{
    Q_OBJECT

public:
    enum Fault {
        Stall,           // samples stop, the heartbeat goes on
        FrozenHeartbeat, // the heartbeat stops, samples go on
    };

    static constexpr qint32 datapointsPerCycle = 256;
    static constexpr qint32 numChannels = 6;
    static constexpr double samplesPerMs = 15.36;
    // How often the simulator wakes to write the samples due by then and
    // advance the heartbeat. Each wake-up costs far more than the samples it
    // writes (every millisecond it took 2 to 12 % of a core on a PC, mostly
    // in the kernel); the ring holds 166 ms, the engine drains it every
    // 15 ms, and the unit monitor, which looks for a new heartbeat every
    // 20 ms, allows the host's grace while this simulator plays, so a
    // monitor tick that comes just before a step sees the same stream.
    static constexpr int tickMs = 20;

    using Cycle = std::array<double, datapointsPerCycle>;

    // The clock is the time base of the sample rate.
    explicit M4Simulator(std::shared_ptr<I_Clock> clock = SteadyClock::shared());
    ~M4Simulator() override;

    // The cycle a channel plays; a copy, read in the simulator's thread.
    Cycle channelCycle(qint32 chan) const { return waves.at(size_t(chan)); }
    double meterPulsePeriod() const { return mpRate; }
    double sampleRate() const { return perMs * 1000; }
    qint64 samplesWritten() const { return writer.streamRecords(); }

    // "stall", "frozenHeartbeat", "slip", "countGap"; false for another name
    // (the console's layout has no fault word, so no "detectedError").
    static bool faultFromName(const QString& name, M4Simulator* simulator);
    // Callable from any thread.
    void setFault(Fault fault, bool on);
    // False: the console's ring has no fault word to raise.
    bool raiseDetectedError(quint16 code = 1);
    void slipOneWord();
    void loseRecords(int count = 1);

public slots:
    void setMeterPulseRate(double period);
    // A channel's cycle from its harmonics (real part: peak amplitude of a
    // sine in counts, imaginary part: phase in degrees; order 0 is the DC
    // value), shifted in time by the channel phase, plus uniform integer
    // noise of +-noise counts, clipped to the converter's range. The sines
    // are converted into the kit's test-channel convention (SimTestChannel).
    void setChannelData(quint8 chan, double phase, const MetHarmonics& harmonics, qint32 noise);
    // Samples per second from now on; what was due at the old rate stays due.
    void setSampleRate(double samplesPerSecond);
    void readSpiSim();

protected:
    void _initialize() override;

private:
    void record(qint64 streamIndex, double seconds, double dt, Record& out) override;

    M4Shared* shared = nullptr;
    SimTimerPacedCore core;
    SimSampleRingWriter& writer;
    double perMs = samplesPerMs;
    std::array<Cycle, numChannels> waves{};
    // The cycles as the converters deliver them, rounded once per change.
    std::array<std::array<qint32, datapointsPerCycle>, numChannels> counts{};
    double mpRate = 1.5;
    std::minstd_rand random;
    qint32 index = 0;
    SimM4StatusPulses statusPulses;
    bool noMappingReported = false;
};
