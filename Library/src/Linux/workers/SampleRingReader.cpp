#include "Linux/workers/SampleRingReader.h"

#include "Linux/structs/SharedWord.h"

#include <QDebug>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {
using namespace SharedWord;

qint32 signExtend24(quint32 word)
{
    return qint32(word << 8) >> 8;
}

template<typename T>
T* field(uchar* window, std::size_t offset)
{
    return reinterpret_cast<T*>(window + offset);
}

// Four words side by side; the operations on them are those on each word.
typedef quint32 WordLanes __attribute__((vector_size(4 * sizeof(quint32))));
typedef qint32 CountLanes __attribute__((vector_size(4 * sizeof(qint32))));

WordLanes lanesAt(const void* words)
{
    WordLanes lanes;
    std::memcpy(&lanes, words, sizeof lanes);
    return lanes;
}

// The words of a record the write index published (its acquire load orders
// them before these reads), copied at once, and their tags checked four
// words at a time. The tags are below 128: a signed tag has the bits of its
// unsigned one.
template<quint32 Words, size_t... Lane>
quint32 copyRecordOf(const quint32* from, const qint32* tags, quint32* record, std::index_sequence<Lane...>)
{
    std::memcpy(record, from, Words * sizeof(quint32));
    const WordLanes differ
        = (((lanesAt(record + 4 * Lane) >> SampleRingLayout::tagShift) ^ lanesAt(tags + 4 * Lane)) | ...);
    quint32 mismatch = differ[0] | differ[1] | differ[2] | differ[3];
    for (quint32 i = 4 * sizeof...(Lane); i < Words; ++i)
        mismatch |= (record[i] >> SampleRingLayout::tagShift) ^ quint32(tags[i]);
    return mismatch;
}

template<quint32 Words>
quint32 copyRecordOf(const quint32* from, const qint32* tags, quint32* record)
{
    return copyRecordOf<Words>(from, tags, record, std::make_index_sequence<Words / 4>());
}

quint32 copyRecord(const quint32* from, quint32 words, const qint32* tags, quint32* record)
{
    std::memcpy(record, from, words * sizeof(quint32));
    quint32 mismatch = 0;
    for (quint32 i = 0; i < words; ++i)
        mismatch |= (record[i] >> SampleRingLayout::tagShift) ^ quint32(tags[i]);
    return mismatch;
}

// A fixed count, sign-extended four channels at a time.
template<qint32 Channels, size_t... Lane>
void decodeChannels(const quint32* __restrict record, bool negate, qint32* __restrict adcData,
                    std::index_sequence<Lane...>)
{
    const auto four = [&](qint32 c) {
        CountLanes counts = CountLanes(lanesAt(record + c) << 8) >> 8;
        if (negate)
            counts = -counts;
        std::memcpy(adcData + c, &counts, sizeof counts);
    };
    (four(qint32(4 * Lane)), ...);
    for (qint32 c = qint32(4 * sizeof...(Lane)); c < Channels; ++c)
        adcData[c] = negate ? -signExtend24(record[c]) : signExtend24(record[c]);
}

template<qint32 Channels>
void decodeChannels(const quint32* __restrict record, bool negate, qint32* __restrict adcData)
{
    decodeChannels<Channels>(record, negate, adcData, std::make_index_sequence<size_t(Channels / 4)>());
}
}

SampleRingReader::SampleRingReader(const SampleRingLayout& layout, const Options& readerOptions)
    : ring(layout), options(readerOptions)
{
    Q_ASSERT(ring.recordWords > 2 && ring.recordWords <= maxRecordWords && ring.tagModulo > 0);
    Q_ASSERT(ring.ringWords >= ring.recordWords);
    for (quint32 i = 0; i < ring.recordWords && i < maxRecordWords; ++i)
        tags[i] = qint32(ring.tagOf(i));
    decodedChannels = std::min<qint32>(qint32(ring.channelWords()), I_MetrologyEngine::maxAdcChannels);
    if (options.quietBeforeFirstRecord)
        lastCheckedCounter = 0;
}

void SampleRingReader::attach(void* window)
{
    uchar* base = static_cast<uchar*>(window);
    buffer = base ? field<quint32>(base, ring.bufferOffset) : nullptr;
    writeIndex = base ? field<quint32>(base, ring.writeIndexOffset) : nullptr;
    readIndexWord = base ? field<quint32>(base, ring.readIndexOffset) : nullptr;
    detectedError = base && ring.detectedErrorOffset != SampleRingLayout::noField
                        ? field<quint16>(base, std::size_t(ring.detectedErrorOffset))
                        : nullptr;
}

qint32 SampleRingReader::available() const
{
    if (!buffer)
        return 0;
    return ring.available(loadAcquire(writeIndex), loadRelaxed(readIndexWord));
}

quint32 SampleRingReader::readIndex() const
{
    return readIndexWord ? loadRelaxed(readIndexWord) : 0;
}

QString SampleRingReader::filling(qint32 words) const
{
    return QString::number(words * 100.0 / double(ring.ringWords), 'f', 3) + QLatin1Char('%');
}

bool SampleRingReader::tagsMatch(const quint32* record, quint32 words) const
{
    // Tags are below 128, so the unsigned top byte equals the signed one
    // exactly when it matches; one test for the whole record.
    quint32 mismatch = 0;
    for (quint32 i = 0; i < words; ++i)
        mismatch |= (record[i] >> SampleRingLayout::tagShift) ^ quint32(tags[i]);
    return mismatch == 0;
}

bool SampleRingReader::isRecordValid(const quint32* record, qint64 recordCounter)
{
    if (tagsMatch(record, ring.recordWords)) {
        lastCheckedCounter = recordCounter;
        return true;
    }
    for (quint32 i = 0; i < ring.recordWords; ++i) {
        const qint32 tag = qint8(record[i] >> SampleRingLayout::tagShift);
        if (tag == tags[i])
            continue;
        if (recordCounter != lastCheckedCounter) {
            QDebug line = qCritical().noquote();
            if (options.signedLogLines)
                line << Q_FUNC_INFO;
            line << "ME_ENGINE - Chan error:" << recordCounter << "expecting:" << ring.tagOf(i) << "got:" << tag
                 << "buffer:" << filling(available()) << "index:" << readIndex() << i;
        }
        lastCheckedCounter = recordCounter;
        return false;
    }
    lastCheckedCounter = recordCounter;
    return true;
}

void SampleRingReader::decode(const quint32* record, AdcData& adcData, StatusData* statusData) const
{
    // In locals: the stores below could otherwise change them.
    const qint32 channels = decodedChannels;
    const quint32 words = ring.recordWords;
    const bool negate = options.negateSamples;
    switch (channels) {
    case 6:
        decodeChannels<6>(record, negate, adcData.data());
        break;
    case 8:
        decodeChannels<8>(record, negate, adcData.data());
        break;
    case 10:
        decodeChannels<10>(record, negate, adcData.data());
        break;
    default:
        for (qint32 c = 0; c < channels; ++c)
            adcData[c] = negate ? -signExtend24(record[c]) : signExtend24(record[c]);
        break;
    }
    if (!statusData)
        return;
    const quint32 first = record[words - 2];
    const quint32 second = record[words - 1];
    const quint32 positions[I_MetrologyEngine::numStatusFlags] = {first & 0xFF, (first >> 8) & 0xFF,
                                                                   (first >> 16) & 0xFF, second & 0xFF,
                                                                   (second >> 8) & 0xFF};
    // A power of two: the product is the quotient, to the bit.
    constexpr double perPosition = 1.0 / subSamplePositions;
    for (qint32 k = 0; k < I_MetrologyEngine::numStatusFlags; ++k)
        (*statusData)[k] = Complex((second >> (SampleRingLayout::flagShift + k)) & 1, double(positions[k]) * perPosition);
}

void SampleRingReader::reportDetectedError()
{
    if (loadRelaxed(detectedError) == 0)
        return;
    // Read and cleared in one step: a fault raised between the two is not lost.
    qCritical().noquote() << "M4 detected an error:" << take(detectedError);
}

void SampleRingReader::logCountGap(quint32 count, qint32 waiting) const
{
    QDebug line = qCritical().noquote();
    if (options.signedLogLines)
        line << Q_FUNC_INFO;
    line << "ME_ENGINE - CNT error:" << counter << "expecting:" << expected << "got" << count
         << "buffer:" << filling(waiting);
}

// An index past a read position inside the ring, by at most one ring.
quint32 SampleRingReader::wrapped(quint32 index) const
{
    return index < ring.ringWords ? index : index - ring.ringWords;
}

// The programs' record lengths have a copy of their own.
quint32 SampleRingReader::copyInOnePiece(const quint32* from, quint32* record) const
{
    switch (ring.recordWords) {
    case 8:
        return copyRecordOf<8>(from, tags.data(), record);
    case 10:
        return copyRecordOf<10>(from, tags.data(), record);
    case 12:
        return copyRecordOf<12>(from, tags.data(), record);
    default:
        return copyRecord(from, ring.recordWords, tags.data(), record);
    }
}

bool SampleRingReader::next(AdcData& adcData, StatusData& statusData, bool withStatus)
{
    StatusData* const status = withStatus ? &statusData : nullptr;
    if (gapRecords > 0) {
        --gapRecords;
        decode(records[size_t(lastRecord)].data(), adcData, status);
        return true;
    }
    if (newRecordWaiting) {
        newRecordWaiting = false;
        lastRecord ^= 1;
        decode(records[size_t(lastRecord)].data(), adcData, status);
        return true;
    }
    if (!buffer)
        return false;

    if (detectedError && options.checkpointRecords > 0 && counter >= options.checkpointRecords)
        reportDetectedError();
    // Kept in locals: the index stores below may alias any quint32 member.
    const quint32 words = ring.recordWords;
    const quint32 ringWords = ring.ringWords;
    Record& record = records[size_t(lastRecord ^ 1)];
    for (;;) {
        // The index lives in memory the companion core can write too: one
        // beyond the ring must not take the copy outside it.
        const quint32 stored = loadRelaxed(readIndexWord);
        const qint32 waiting = ring.available(loadAcquire(writeIndex), stored);
        if (waiting < qint32(words))
            return false;
        const quint32 read = stored < ringWords ? stored : stored % ringWords;
        // The tags are checked as the words are copied (see tagsMatch); a
        // record that fails goes through the full check, which logs it.
        quint32 mismatch = 0;
        if (read + words <= ringWords) {
            mismatch = copyInOnePiece(buffer + read, record.data());
        } else {
            for (quint32 i = 0; i < words; ++i) {
                const quint32 word = loadRelaxed(&buffer[(read + i) % ringWords]);
                record[i] = word;
                mismatch |= (word >> SampleRingLayout::tagShift) ^ quint32(tags[i]);
            }
        }
        if (mismatch == 0) {
            lastCheckedCounter = counter;
        } else if (!isRecordValid(record.data(), counter)) {
            // Slide word by word until the reader is aligned on a record again.
            storeRelease(readIndexWord, wrapped(read + 1));
            continue;
        }
        storeRelease(readIndexWord, wrapped(read + words));

        const quint32 count = (record[words - 1] >> SampleRingLayout::countShift) & SampleRingLayout::countMask;
        const bool gap = options.checkCounts && count != expected && counter != 0;
        if (gap) {
            ++gaps;
            logCountGap(count, waiting);
        }
        const quint32 missing = (count - expected) & SampleRingLayout::countMask;
        expected = (count + 1) & SampleRingLayout::countMask;
        counter = counter == options.checkpointRecords && counter > 0 ? 1 : counter + 1;

        if (options.bridgeCountGaps && gap) {
            // The converters went on sampling while those records were lost:
            // the last one stands in for them, so later samples keep their
            // time; the new one waits in its slot.
            newRecordWaiting = true;
            gapRecords = qint32(missing) - 1;
            decode(records[size_t(lastRecord)].data(), adcData, status);
            return true;
        }
        lastRecord ^= 1;
        decode(record.data(), adcData, status);
        return true;
    }
}
