#pragma once

#include "Linux/drivers/linuxDrivers/MemoryMapping.h"
#include "Linux/structs/M4Shared.h"
#include "Sim/PriorityInheritingMutex.h"
#include "Sim/SimCompanionCore.h"
#include "Sim/SimPhysicalMemoryModel.h"
#include "Sim/SimRealTimeCoreRun.h"
#include "Sim/SimRotatingPhasor.h"
#include "Sim/SimSampleRingWriter.h"
#include "sim/SimMeterBank.h"
#include "sim/SimPazzikAmplifiers.h"
#include "sim/SimPazzikFifoPlayer.h"
#include "sim/SimPazzikConverters.h"
#include "sim/SimPazzikScenario.h"
#include "sim/SimPazzikUnitOutput.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

// The meter test board's companion-core firmware as the Linux side sees it:
// once the loader has started the core (its image loaded, out of reset with
// its clock running) it advances heartbeat_M4 (once a millisecond of its
// time) and, while Linux
// has set meEnabled and the FPGA runs the converters, appends tagged 8-word
// frames of the source's voltages and currents to the shared ring at 256
// times the clocked line frequency, in counts of the unit's default
// calibration (SimPazzikCalibration), inverted as the converters deliver
// them. The source feeds the meter bank, whose pick-up on the first socket's
// meter is status channel 0. While the generator plays with an amplifier
// on, its output (SimPazzikAmplifiers) takes the source's place. Paced by the real clock on a thread of its own
// at real-time priority, or stepped by a test in virtual time. The ring
// itself is the kit's writer, with its named faults; this class is the
// bench's physics behind it.
class SimPazzikCompanionCore : private I_SimRingPhysics
{
public:
    enum Fault {
        Stall,           // frames stop, the heartbeat goes on
        FrozenHeartbeat, // the heartbeat stops, frames go on
        ImageLoadFails,  // the core stays in reset when the loader starts it: neither
        FrozenFifo,      // the generator's read index stands still
    };

    SimPazzikCompanionCore(std::shared_ptr<SimPhysicalMemoryModel> memory, SimCompanionCore& core,
                           std::shared_ptr<SimPazzikConverters> converters, const SimPazzikScenario& scenario);
    ~SimPazzikCompanionCore() override;

    void setFault(Fault fault, bool on);
    // Frames a second the generator's FIFO is played at (the FPGA's
    // divided clock), asked on every step.
    void setWfgFrameRate(std::function<double()> rate);
    // The amplifiers' enable lines, the taps and the modules' current modes,
    // asked every `switchesPeriodNs` of core time.
    static constexpr qint64 switchesPeriodNs = 10000000;
    void setAmplifierSwitches(std::function<SimPazzikAmplifiers::Switches()> source);
    void setOpenLoop(bool on);
    // A generator unit's: the last cycle its amplifiers played, written to
    // `path` every `unitOutputPeriodNs` of core time (SimPazzikUnitOutput).
    // A station's: the cycle its unit last wrote to `path`, read as often,
    // is all its sockets see (nothing while no amplifier plays).
    static constexpr qint64 unitOutputPeriodNs = 50000000;
    void writeUnitOutputTo(const QString& path);
    void playUnitOutputFrom(const QString& path);
    qint64 wfgFramesPlayed() const;
    void slipOneWord();
    void loseRecords(int count = 1);

    void setScenario(const SimPazzikScenario& scenario);
    SimPazzikScenario scenario() const;

    // Moves the core's time on by `ns` and does what falls due in it.
    void advanceNs(qint64 ns);
    void advanceMs(qint64 ms) { advanceNs(ms * 1000000); }
    // Paces itself by the monotonic clock until stopped (or destroyed).
    void startRealTime();
    void stop();

    qint64 recordsWritten() const { return writer.recordsWritten(); }
    qint64 pickUpPulses() const;
    double socketWattHours(int socket) const;
    double registerKWh(int socket) const;

private:
    void record(qint64 streamIndex, double seconds, double dt, Record& out) override;
    // The generator's output at `seconds`; false while it drives nothing.
    bool generatorRecord(double seconds, Record& out, std::array<double, SimPazzikScenario::phases>& watts);
    void exchangeUnitOutput(qint64 nowNs);
    SimPazzikUnitOutput::Cycle playedCycle(qint64 nowNs);
    // The scenario's fixed source at `seconds`, dt after the record before.
    void sourceRecord(double seconds, double dt, Record& out, std::array<double, SimPazzikScenario::phases>& watts);
    // What the fixed source's sines are made of while the scenario stands.
    void takeSourceTerms();

    std::shared_ptr<SimPhysicalMemoryModel> memory;
    SimCompanionCore& core;
    std::shared_ptr<SimPazzikConverters> converters;
    std::unique_ptr<MemoryMapping> mapping;
    M4Shared* shared = nullptr;

    mutable PriorityInheritingMutex mutex;
    SimPazzikScenario site;
    SimMeterBank bank;
    SimSampleRingWriter writer;
    std::unique_ptr<SimPazzikFifoPlayer> fifo;
    std::function<double()> wfgFrameRate;
    double wfgRate = 0;
    SimPazzikAmplifiers amplifiers;
    std::function<SimPazzikAmplifiers::Switches()> switchesSource;
    qint64 switchesDueNs = 0;
    QString unitOutputWritten;
    QString unitOutputRead;
    SimPazzikUnitOutput::Cycle unitCycle;
    qint64 unitOutputDueNs = 0;
    // A meter registers the mean power of the last cycle (256 records).
    static constexpr int recordsPerCycle = 256;
    std::array<std::array<double, recordsPerCycle>, SimPazzikScenario::phases> powerRing{};
    std::array<double, SimPazzikScenario::phases> powerSum{};
    int powerAt = 0;
    // Each phase's voltage and current as sin(wt) and cos(wt) terms, and
    // the active power the meters register.
    struct SourcePhase
    {
        double voltsSin = 0;
        double voltsCos = 0;
        double ampsSin = 0;
        double ampsCos = 0;
        double watts = 0;
    };
    std::array<SourcePhase, SimPazzikScenario::phases> source{};
    double sourceOmega = 0;
    SimRotatingPhasor sourcePhasor;

    SimRealTimeCoreRun realTime{mutex, writer, [this](qint64 ns) { advanceNs(ns); }};
};
