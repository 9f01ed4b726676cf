#pragma once

#include "Common/structs/MetHarmonics.h"
#include "Linux/drivers/linuxDrivers/MemoryMapping.h"
#include "Sim/PriorityInheritingMutex.h"
#include "Sim/SimCompanionCore.h"
#include "Sim/SimPhysicalMemoryModel.h"
#include "Sim/SimRealTimeCoreRun.h"
#include "Sim/SimSampleRingWriter.h"
#include "Sim/SimBoardFpga.h"
#include "sim/SimBoardSnapshot.h"
#include "sim/SimKevaruPhysics.h"
#include "sim/SimWfgPlayer.h"
#include "structs/M4Shared.h"

#include <QString>

#include <array>
#include <atomic>
#include <memory>
#include <thread>

// The field tester's companion-core firmware as the Linux side sees it.
// Once the loader has started the core it advances heartbeat_M4 (once a
// millisecond of its time); while Linux has set meEnabled and the main-board
// FPGA runs the converters (enabled, started, clocked with divider 3 or 4),
// it appends 12-word sample records of the physics to the shared ring at
// 256 x 60 or 256 x 50 records a second. A full ring drops records (their
// count still moves on); paced by the host's clock, they wait for room (up
// to 2 s of them) instead. While Linux has set wfgEnabled and the CT board's
// DACs run, it plays the generator's FIFO (SimWfgPlayer), whose output the
// physics routes to the driven phases. Paced by the real clock on a thread of
// its own, or stepped by a test in virtual time. Named faults switch on what
// can go wrong. The ring itself is the kit's writer; this class is the
// field tester's physics behind it.
class SimKevaruCompanionCore : private I_SimRingPhysics
{
public:
    enum Fault {
        Stall,           // records stop, the heartbeat goes on
        FrozenHeartbeat, // the heartbeat stops, records go on
        WfgStall,        // the generator's read index stands still
    };

    SimKevaruCompanionCore(std::shared_ptr<SimPhysicalMemoryModel> memory, SimCompanionCore& core,
                           std::shared_ptr<SimBoardFpga> mainBoard, std::shared_ptr<SimBoardFpga> ctBoard,
                           const SimKevaruScenario& scenario);
    ~SimKevaruCompanionCore();

    // "stall", "frozenHeartbeat", "detectedError", "slip", "countGap", "wfgStall".
    static bool faultFromName(const QString& name, SimKevaruCompanionCore* core);

    void setFault(Fault fault, bool on);
    // One-shot events: an acquisition fault flagged in meDetectedError, one
    // stray word written between two records, records lost from the stream.
    void raiseDetectedError(quint16 code = 1);
    void slipOneWord();
    void loseRecords(int count = 1);

    void setScenario(const SimKevaruScenario& scenario);
    SimKevaruScenario scenario() const;
    // Plays harmonics (RMS in the channel's engineering unit and degrees from
    // the fundamental, whose phase is given) and noise (converter counts RMS)
    // on a channel in place of its input, as the firmware's test channel does;
    // converted into the kit's convention (SimTestChannel).
    void setSimChannel(quint8 chan, double phase, const MetHarmonics& harms, qint32 noiseLevel);

    // Records per second the converters run at now; 0 when they do not.
    double recordRate() const;

    // Moves the core's time on by `ns` and does what falls due in it.
    void advanceNs(qint64 ns);
    void advanceMs(qint64 ms) { advanceNs(ms * 1000000); }
    // Paces itself by the monotonic clock until stopped (or destroyed); the
    // companion core's watchdogs allow for a busy host meanwhile.
    void startRealTime();
    void stop();

    // Generator frames the core has played since it started.
    qint64 wfgFramesPlayed() const;
    qint64 recordsWritten() const { return writer.recordsWritten(); }
    qint64 recordsDropped() const { return writer.recordsDropped(); }
    double signalSeconds() const;
    double meterRegisteredWh() const;
    qint64 meterPulses() const;
    M4Shared* sharedMemory() const { return shared; }

private:
    static double rateOf(const SimBoardSnapshot& mainBoard);
    void readCtBoard(const SimBoardSnapshot& registers);
    void record(qint64 streamIndex, double seconds, double dt, Record& out) override;

    std::shared_ptr<SimPhysicalMemoryModel> memory;
    SimCompanionCore& core;
    std::shared_ptr<SimBoardFpga> mainBoard;
    std::shared_ptr<SimBoardFpga> ctBoard;
    std::unique_ptr<MemoryMapping> mapping;
    M4Shared* shared = nullptr;

    mutable PriorityInheritingMutex mutex;
    SimKevaruPhysics physics;
    SimWfgPlayer player;
    std::array<quint8, 3> relays{};
    SimSampleRingWriter writer;

    SimRealTimeCoreRun realTime{mutex, writer, [this](qint64 ns) { advanceNs(ns); }};
};
