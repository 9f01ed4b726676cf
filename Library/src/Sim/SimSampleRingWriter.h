#pragma once

#include "Linux/structs/SampleRingLayout.h"
#include "Linux/structs/SharedWord.h"
#include "Sim/I_SimRingPhysics.h"

#include <QString>

#include <array>
#include <atomic>

// The companion core's side of the shared sample ring, for any program's
// simulated instrument: advances the heartbeat and, while the reader has set
// the ring's enable flag and the converters run, appends the physics'
// records at the converters' rate, tagged and counted as the layout says.
// Time is the core's own, moved on by its owner: stepped by a test in
// virtual time, or by the host's clock. Each step writes every record that
// fell due since the last one, so a late step reads as a burst, not a stop.
//
// Named faults switch on what can go wrong: stall (records stop, the
// heartbeat goes on), frozen heartbeat (the reverse), slip (one stray word
// between two records), count gap (records lost, their count moves on) and
// detected error (the layout's fault word set). The fault calls may come
// from any thread; everything else from the owner's.
class SimSampleRingWriter
{
public:
    enum Fault {
        Stall,
        FrozenHeartbeat,
    };
    enum class WhenFull {
        Drop,      // a record that does not fit is lost, its count moves on
        Overwrite, // the writer does not look at the reader
        // A record that does not fit waits for room, up to `maxBacklogNs` of
        // them; older ones are lost as with Drop. For a core paced by the
        // host's clock, whose reader a busy host may hold back for longer
        // than the ring lasts: the records come late instead of never.
        Wait,
    };
    enum class CountRule {
        Continuous,         // the record count runs on for as long as the core does
        RestartsWithStream, // it restarts at 0 whenever the ring is enabled again
    };
    struct Options
    {
        WhenFull whenFull = WhenFull::Drop;
        CountRule count = CountRule::Continuous;
        // One heartbeat per this much core time; 0: one per step.
        qint64 heartbeatPeriodNs = 1000000;
        qint64 maxBacklogNs = 2000000000;
    };

    SimSampleRingWriter(const SampleRingLayout& layout, I_SimRingPhysics& physics, const Options& options);

    // The shared window the layout's offsets count from; null writes nothing.
    void attach(void* window);
    bool isAttached() const { return window != nullptr; }

    void setWhenFull(WhenFull whenFull) { options.whenFull = whenFull; }

    // Records a second from `atNs` of core time on; 0 when the converters
    // stop. What fell due at the old rate stays due.
    void setRate(double recordsPerSecond, qint64 atNs);
    double rate() const { return recordsPerSecond; }
    // Moves the core's time on to `ns` and does what falls due meanwhile.
    void advanceTo(qint64 ns);
    // Moves the core's time on without it running: no heartbeat, no records.
    void skipTo(qint64 ns);
    qint64 nowNs() const { return now; }

    void setFault(Fault fault, bool on);
    // "stall", "frozenHeartbeat" (switched on), "slip", "countGap" (one
    // record) and "detectedError" (where the layout has the word); false for
    // another name.
    bool applyFault(const QString& name);
    bool raiseDetectedError(quint16 code = 1);
    void slipOneWord();
    void loseRecords(int count = 1);

    qint64 recordsWritten() const { return written.load(); }
    qint64 recordsDropped() const { return dropped.load(); }
    // Records of this stream (since the ring was last enabled).
    qint64 streamRecords() const { return stream; }
    // The core time of the last record taken, in seconds.
    double signalSeconds() const;

private:
    bool ringEnabled() const;
    void beat(qint64 toNs);
    // Defined here, so that the sample path inlines them (a member of a
    // shared library defined out of line stays a call).
    quint32* word(std::size_t offset) const { return reinterpret_cast<quint32*>(window + offset); }
    // Indexes are kept within the ring: no division on the sample path.
    quint32 inRing(quint32 index) const { return index < ring.ringWords ? index : index % ring.ringWords; }
    bool fits(quint32 words) const
    {
        const quint32 ringWords = ring.ringWords;
        const quint32 w = inRing(SharedWord::loadRelaxed(word(ring.writeIndexOffset)));
        const quint32 r = inRing(SharedWord::loadAcquire(word(ring.readIndexOffset)));
        const quint32 waiting = w >= r ? w - r : w + ringWords - r;
        return ringWords - 1 - waiting >= words;
    }
    // False when it waits for room (Wait): nothing was taken then.
    bool writeRecord(double seconds, double dt, bool mayWait);

    SampleRingLayout ring;
    I_SimRingPhysics& physics;
    // Each word's tag in place, worked out once.
    std::array<quint32, I_SimRingPhysics::maxChannels + 2> tags{};
    Options options;
    uchar* window = nullptr;

    double recordsPerSecond = 0;
    qint64 stretchStartNs = 0; // core time when evenly spaced records began
    qint64 stretchRecords = 0; // records due so far in this stretch
    qint64 carried = 0;        // due at a rate that has since changed, not yet written
    qint64 now = 0;
    qint64 heartbeatNs = 0;    // core time of the last heartbeat step
    qint64 stream = 0;
    quint32 count = 0;
    bool flowing = false;

    std::atomic<bool> stalled{false};
    std::atomic<bool> heartbeatFrozen{false};
    std::atomic<int> straySlips{0};
    std::atomic<int> recordsToLose{0};
    std::atomic<qint64> written{0};
    std::atomic<qint64> dropped{0};
};
