/*
 * Appends simulated records to a ring in shared memory, paced by a core time that its owner moves
 * on. A step first beats the heartbeat, then works out how many records have fallen due since the
 * current stretch began and writes those not yet taken. A stretch is a run of evenly spaced
 * records at one rate; a rate change or a standstill starts a new one. Each record takes its
 * values from the physics and its tags from a table built once, and is published by moving the
 * write index after its words are stored. Fault calls only set atomics, which the next step or
 * record picks up, except the detected error, which goes straight into the window.
 */
#include "Sim/SimSampleRingWriter.h"

#include "Linux/structs/SharedWord.h"

#include <algorithm>
#include <cmath>

namespace {
using namespace SharedWord;

// Records due `elapsedNs` into a stretch; the margin keeps a whole number of
// records computed in floating point from falling one short.
qint64 recordsDue(qint64 elapsedNs, double perSecond)
{
    // At 5000 a second, 1000000 ns should give 5; a product a hair below 5 would be floored to 4
    // without the margin.
    return qint64(std::floor(double(elapsedNs) * perSecond / 1e9 + 1e-9));
}
}

SimSampleRingWriter::SimSampleRingWriter(const SampleRingLayout& layout, I_SimRingPhysics& recordSource,
                                         const Options& writerOptions)
    : ring(layout), physics(recordSource), options(writerOptions)
{
    // Two words follow the channels in each record: one of edges, one of edges, levels and count.
    Q_ASSERT(ring.recordWords > 2 && ring.channelWords() <= quint32(I_SimRingPhysics::maxChannels));
    for (quint32 i = 0; i < ring.recordWords && i < tags.size(); ++i)
        tags[i] = ring.tagOf(i) << SampleRingLayout::tagShift;
}

void SimSampleRingWriter::attach(void* memory)
{
    window = static_cast<uchar*>(memory);
}

bool SimSampleRingWriter::ringEnabled() const
{
    return window && loadAcquire(reinterpret_cast<const bool*>(window + ring.enabledOffset));
}

void SimSampleRingWriter::setRate(double perSecond, qint64 atNs)
{
    // A negative rate or NaN becomes 0, as neither compares greater than 0.
    perSecond = perSecond > 0 ? perSecond : 0;
    // Setting the same rate again must not restart the stretch, or the part of a record already
    // elapsed would be lost.
    if (perSecond == recordsPerSecond)
        return;
    // At 1000 a second, a change 10 ms into a stretch with 8 records taken carries 2 over.
    if (flowing) {
        // What fell due at the old rate up to the change stays due.
        carried += std::max<qint64>(0, recordsDue(atNs - stretchStartNs, recordsPerSecond) - stretchRecords);
        stretchStartNs = atNs;
        stretchRecords = 0;
    }
    recordsPerSecond = perSecond;
}

void SimSampleRingWriter::beat(qint64 toNs)
{
    if (!heartbeatFrozen.load(std::memory_order_relaxed)) {
        // At least one beat a step: with a period of 1 ms, a step of 0.2 ms adds 1 and a step of 5
        // ms adds 5.
        const qint64 beats = options.heartbeatPeriodNs > 0
                                 ? std::max<qint64>(1, (toNs - heartbeatNs) / options.heartbeatPeriodNs)
                                 : 1;
        __atomic_fetch_add(reinterpret_cast<quint64*>(window + ring.heartbeatOffset), quint64(beats),
                           __ATOMIC_RELAXED);
    }
    // Moves on even while frozen, so that thawing adds no beats for the frozen time.
    heartbeatNs = toNs;
}

void SimSampleRingWriter::skipTo(qint64 ns)
{
    // Core time never runs backwards; an earlier `ns` changes nothing here but the heartbeat's
    // start.
    now = std::max(now, ns);
    heartbeatNs = now;
}

void SimSampleRingWriter::advanceTo(qint64 target)
{
    if (!window)
        return;
    target = std::max(target, now);
    // Before the checks below, so that the heartbeat goes on while records are stalled or the ring
    // is disabled.
    beat(target);
    const bool enabled = ringEnabled();
    if (!enabled && options.count == CountRule::RestartsWithStream)
        stream = 0;
    if (recordsPerSecond <= 0 || stalled.load(std::memory_order_relaxed) || !enabled) {
        // Nothing flows: a later start begins a new stretch, with no burst
        // for the time it stood still.
        flowing = false;
        carried = 0;
        stretchStartNs = target;
        stretchRecords = 0;
        now = target;
        return;
    }
    if (!flowing) {
        flowing = true;
        carried = 0;
        // `now` is still the end of the previous step, so this step's whole span counts towards
        // the records due.
        stretchStartNs = now;
        stretchRecords = 0;
    }
    now = target;
    const double dt = 1.0 / recordsPerSecond;
    const double start = double(stretchStartNs) / 1e9;
    const qint64 due = recordsDue(target - stretchStartNs, recordsPerSecond);
    // The backlog in records: 2 s at 1000 a second lets 2000 wait.
    const qint64 backlog = qint64(double(options.maxBacklogNs) * recordsPerSecond / 1e9);
    const auto mayWait = [&](qint64 behind) { return behind <= backlog; };
    // Carried records are older than the stretch, so they go first, all stamped with its start.
    // When a record has to wait, the return leaves both counters as they are, and the next step
    // tries the same record again.
    for (; carried > 0; --carried) {
        if (!writeRecord(start, dt, mayWait(carried + due - stretchRecords)))
            return;
    }
    for (; stretchRecords < due; ++stretchRecords) {
        // The first record lies one dt after the start: at 1000 a second from 2 s, it is taken at
        // 2.001 s.
        if (!writeRecord(start + double(stretchRecords + 1) * dt, dt, mayWait(due - stretchRecords)))
            return;
    }
}

// True means the record is used up, even if it was lost or dropped; the caller then counts it as
// taken.
bool SimSampleRingWriter::writeRecord(double seconds, double dt, bool mayWait)
{
    const quint32 stray = straySlips.load(std::memory_order_relaxed) > 0 ? 1 : 0;
    const bool room = options.whenFull == WhenFull::Overwrite || fits(ring.recordWords + stray);
    // Before the physics is asked and the counts move, so that a waiting record can be tried again
    // unchanged.
    if (options.whenFull == WhenFull::Wait && mayWait && !room)
        return false;
    I_SimRingPhysics::Record record;
    physics.record(stream, seconds, dt, record);
    // The restarting count is the stream's number modulo 8: record 9, counted from 0, carries 1.
    const quint32 thisCount = options.count == CountRule::RestartsWithStream ? quint32(stream) & 0x7 : count;
    // Moved on before the record can be lost or dropped, so that the reader sees the gap in the
    // count.
    count = (count + 1) & SampleRingLayout::countMask;
    ++stream;
    if (recordsToLose.load(std::memory_order_relaxed) > 0) {
        recordsToLose.fetch_sub(1);
        return true;
    }
    if (!room) {
        // One writer: a plain store, not a locked increment per record.
        dropped.store(dropped.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
        return true;
    }

    // The layout's sizes held apart: a store into the buffer may alias any
    // word of this object, so read from it they would be read again per word.
    const quint32 ringWords = ring.ringWords;
    const quint32 recordWords = ring.recordWords;
    const quint32 channels = ring.channelWords();
    quint32* writeIndex = word(ring.writeIndexOffset);
    quint32* buffer = word(ring.bufferOffset);
    quint32 at = inRing(loadRelaxed(writeIndex));
    if (stray) {
        // A word out of place: a copy of the last one written.
        straySlips.fetch_sub(1);
        // At index 0 the last word written is the ring's last one.
        storeRelaxed(&buffer[at], loadRelaxed(&buffer[at > 0 ? at - 1 : ringWords - 1]));
        at = at + 1 < ringWords ? at + 1 : 0;
    }
    const auto& edges = record.edges;
    const quint32 edgeWord = tags[channels] | quint32(edges[0]) | quint32(edges[1]) << 8 | quint32(edges[2]) << 16;
    const quint32 statusWord = tags[channels + 1] | quint32(edges[3]) | quint32(edges[4]) << 8
                               | quint32(record.levels & 0x1F) << SampleRingLayout::flagShift
                               | thisCount << SampleRingLayout::countShift;
    // In a ring of 10 words, a record of 4 starting at 6 fills 6 to 9 straight; one starting at 8
    // wraps to 8, 9, 0 and 1.
    if (at + recordWords <= ringWords) {
        // Most records: straight into the buffer, no word of them set aside.
        quint32* to = buffer + at;
        for (quint32 c = 0; c < channels; ++c)
            storeRelaxed(&to[c], tags[c] | (quint32(record.counts[c]) & SampleRingLayout::payloadMask));
        storeRelaxed(&to[channels], edgeWord);
        storeRelaxed(&to[channels + 1], statusWord);
    } else {
        std::array<quint32, I_SimRingPhysics::maxChannels + 2> words;
        for (quint32 c = 0; c < channels; ++c)
            words[c] = tags[c] | (quint32(record.counts[c]) & SampleRingLayout::payloadMask);
        words[channels] = edgeWord;
        words[channels + 1] = statusWord;
        for (quint32 i = 0; i < recordWords; ++i)
            storeRelaxed(&buffer[(at + i) % ringWords], words[i]);
    }
    // Release: a reader that sees the new index sees the words too.
    storeRelease(writeIndex, inRing(at + recordWords));
    written.store(written.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    return true;
}

void SimSampleRingWriter::setFault(Fault fault, bool on)
{
    switch (fault) {
    case Stall: stalled = on; break;
    case FrozenHeartbeat: heartbeatFrozen = on; break;
    }
}

bool SimSampleRingWriter::applyFault(const QString& name)
{
    if (name == QLatin1String("stall"))
        setFault(Stall, true);
    else if (name == QLatin1String("frozenHeartbeat"))
        setFault(FrozenHeartbeat, true);
    else if (name == QLatin1String("detectedError"))
        return raiseDetectedError();
    else if (name == QLatin1String("slip"))
        slipOneWord();
    else if (name == QLatin1String("countGap"))
        loseRecords(1);
    else
        return false;
    return true;
}

bool SimSampleRingWriter::raiseDetectedError(quint16 code)
{
    // Without a window or a fault word in the layout there is nowhere to store the code.
    if (!window || ring.detectedErrorOffset == SampleRingLayout::noField)
        return false;
    storeRelease(reinterpret_cast<quint16*>(window + ring.detectedErrorOffset), code);
    return true;
}

void SimSampleRingWriter::slipOneWord()
{
    // Slips add up: two calls put a stray word before each of the next two records written.
    ++straySlips;
}

void SimSampleRingWriter::loseRecords(int lost)
{
    if (lost > 0)
        recordsToLose += lost;
}

double SimSampleRingWriter::signalSeconds() const
{
    // Matches the time given to the stretch's last record; with no rate it is the stretch's start,
    // which also avoids dividing by 0.
    return double(stretchStartNs) / 1e9 + (recordsPerSecond > 0 ? double(stretchRecords) / recordsPerSecond : 0);
}
