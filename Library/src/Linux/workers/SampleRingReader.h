#pragma once

#include "Linux/structs/SampleRingLayout.h"
#include "Linux/workers/I_MetrologyEngine.h"

#include <QString>

#include <array>

// Takes the companion core's records from the shared sample ring, one at a
// time, for a metrology engine: checks each record's word tags and slides
// word by word over a misaligned stretch (logged once), logs a gap in the
// record count, and decodes channels and status flags. What the programs do
// differently is an option: the console's converters read inverted, the field
// tester bridges a count gap with the last good record so that later samples
// keep their time, and reads the core's fault word at a checkpoint.
// Allocates nothing per record; used on the engine's thread only.
class SampleRingReader
{
public:
    using AdcData = I_MetrologyEngine::AdcData;
    using StatusData = I_MetrologyEngine::StatusData;

    static constexpr quint32 maxRecordWords = 16;
    static constexpr qint32 subSamplePositions = 256;

    struct Options
    {
        bool negateSamples = false;
        bool bridgeCountGaps = false;
        // Non-zero: the record counter runs 1 to this value, and the fault
        // word is read (and cleared) only while it stands there.
        qint64 checkpointRecords = 0;
        // The log lines begin with the function's signature.
        bool signedLogLines = false;
        // Damaged words ahead of the first record after start are skipped
        // without a log line (the stream starts wherever the core was).
        bool quietBeforeFirstRecord = false;
        // Gaps in the record count are looked for; an older firmware does
        // not count its records, and the expected count then just follows.
        bool checkCounts = true;
    };

    SampleRingReader(const SampleRingLayout& layout, const Options& options);

    // The shared window the layout's offsets count from; null reads nothing.
    void attach(void* window);
    bool isAttached() const { return buffer != nullptr; }

    // Words written and not yet read; 0 without a window.
    qint32 available() const;
    quint32 readIndex() const;
    // True when every word carries its tag; a failure is logged once per
    // record counter value.
    bool isRecordValid(const quint32* record, qint64 counter);
    // The next record, or false when less than a record waits. Without
    // `withStatus` the status inputs are not decoded: statusData is left as
    // it was.
    bool next(AdcData& adcData, StatusData& statusData, bool withStatus = true);

    qint64 recordCounter() const { return counter; }
    // Gaps in the record count seen since the start: records were lost.
    qint64 countGaps() const { return gaps; }
    qint32 expectedCount() const { return qint32(expected); }
    const SampleRingLayout& layout() const { return ring; }
    void setCountCheck(bool on) { options.checkCounts = on; }

private:
    QString filling(qint32 words) const;
    bool tagsMatch(const quint32* record, quint32 words) const;
    quint32 wrapped(quint32 index) const;
    // Copies a record that does not wrap and returns its tag mismatch bits.
    quint32 copyInOnePiece(const quint32* from, quint32* record) const;
    using Record = std::array<quint32, maxRecordWords>;

    void decode(const quint32* record, AdcData& adcData, StatusData* statusData) const;
    // At the checkpoint: the fault word, read and cleared.
    void reportDetectedError();
    void logCountGap(quint32 count, qint32 waiting) const;

    SampleRingLayout ring;
    Options options;
    // Each word's tag, worked out once: the check runs on every word.
    std::array<qint32, maxRecordWords> tags{};
    qint32 decodedChannels = 0;
    quint32* buffer = nullptr;
    quint32* writeIndex = nullptr;
    quint32* readIndexWord = nullptr;
    quint16* detectedError = nullptr;

    qint64 counter = 0;
    qint64 gaps = 0;
    quint32 expected = 0;
    qint64 lastCheckedCounter = -1;
    // A count gap is bridged with the last record before the new one. The
    // records are kept as read (decoded again for a bridged sample): one slot
    // holds the last record taken, the other the one being read, or the
    // record waiting behind a bridged gap.
    qint32 gapRecords = 0;
    bool newRecordWaiting = false;
    std::array<Record, 2> records{};
    int lastRecord = 0;
};
