#pragma once

#include <QtGlobal>

#include <cstddef>

// Where a program's companion core keeps its sample ring in the shared
// window, and the shape of one record: the writer (the companion core or its
// simulator) and the reader (the metrology engine) both work from it. Byte
// offsets count from the start of the window; every field is a plain aligned
// word that only one side writes.
//
// A record is `recordWords` words. Word i carries i % `tagModulo` in bits 24
// to 31. The words before the last two are the converter channels (signed
// 24-bit values in bits 0 to 23); the last two are the status words: the
// sub-sample positions of status flags 0 to 2 (first) and 3 to 4 (second) a
// byte each, then in the second bits 16 to 20 the levels of flags 0 to 4 and
// bits 21 to 23 a record count that rises by one per record and wraps at 8.
struct SampleRingLayout
{
    static constexpr quint32 tagShift = 24;
    static constexpr quint32 flagShift = 16;
    static constexpr quint32 countShift = 21;
    static constexpr quint32 countMask = 0x7;
    static constexpr quint32 payloadMask = 0xFFFFFF;
    static constexpr qint64 noField = -1;
    // A converter channel's signed 24-bit range.
    static constexpr double maxCount = 8388607;
    static constexpr double minCount = -8388608;

    std::size_t heartbeatOffset = 0;  // 64-bit, advanced by the writer
    std::size_t enabledOffset = 0;    // bool, set by the reader when the ring may be filled
    std::size_t writeIndexOffset = 0; // 32-bit, next word the writer fills
    std::size_t readIndexOffset = 0;  // 32-bit, next word the reader takes
    std::size_t bufferOffset = 0;     // the ring's first word
    qint64 detectedErrorOffset = noField; // 16-bit fault code the writer raises, where the layout has one
    quint32 ringWords = 0;
    quint32 recordWords = 0;
    quint32 tagModulo = 0;

    // The fields where a program's shared-memory struct has them, under the
    // names the companion core's firmware gives them.
    template<typename Shared>
    static SampleRingLayout of(quint32 ringWords, quint32 recordWords, quint32 tagModulo)
    {
        SampleRingLayout layout;
        layout.heartbeatOffset = offsetof(Shared, heartbeat_M4);
        layout.enabledOffset = offsetof(Shared, meEnabled);
        layout.writeIndexOffset = offsetof(Shared, meWriteDataIndex);
        layout.readIndexOffset = offsetof(Shared, meReadDataIndex);
        layout.bufferOffset = offsetof(Shared, meDataBuffer);
        layout.ringWords = ringWords;
        layout.recordWords = recordWords;
        layout.tagModulo = tagModulo;
        return layout;
    }

    // The same for a struct that sizes its ring (ringWords, recordWords) and
    // has the companion core's fault word (meDetectedError).
    template<typename Shared>
    static SampleRingLayout withFaultWord(quint32 tagModulo)
    {
        SampleRingLayout layout = of<Shared>(Shared::ringWords, Shared::recordWords, tagModulo);
        layout.detectedErrorOffset = qint64(offsetof(Shared, meDetectedError));
        return layout;
    }

    // True when a shared struct has the ring's fields at the byte offsets
    // the companion core's firmware gives them.
    template<typename Shared>
    static constexpr bool placedAt(std::size_t enabled, std::size_t writeIndex, std::size_t readIndex,
                                   std::size_t buffer)
    {
        return offsetof(Shared, meEnabled) == enabled && offsetof(Shared, meWriteDataIndex) == writeIndex
               && offsetof(Shared, meReadDataIndex) == readIndex && offsetof(Shared, meDataBuffer) == buffer;
    }

    quint32 channelWords() const { return recordWords - 2; }
    quint32 tagOf(quint32 position) const { return position % tagModulo; }
    quint32 tagged(quint32 position, quint32 payload) const
    {
        return (tagOf(position) << tagShift) | (payload & payloadMask);
    }
    // Words written and not yet read: a signed difference taken modulo the
    // ring, so equal indexes mean empty.
    qint32 available(quint32 write, quint32 read) const
    {
        const qint32 n = qint32(ringWords);
        // Indexes inside the ring, as they nearly always are: no division.
        if (write < ringWords && read < ringWords) {
            const qint32 difference = qint32(write) - qint32(read);
            return difference < 0 ? difference + n : difference;
        }
        return ((qint32(write) - qint32(read)) % n + n) % n;
    }
};
