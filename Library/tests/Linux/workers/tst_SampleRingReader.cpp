/*
 * Feeds hand-made words into a fake sample ring and checks what SampleRingReader makes of them:
 * samples, status flags, log lines and the read index. The helpers play the writing side, storing
 * a word at the write index and moving it on, while the reader takes whole records from the read
 * index. The two sides meet only in the ring structure, which the tests attach to the reader
 * before they publish. A record is a run of words tagged with their place, channels first and two
 * status words last, and the tags let the reader find the next whole record after stray words.
 */
#include "helpers/LogLines.h"
#include "helpers/TestRegistry.h"
#include "helpers/TinySampleRing.h"
#include "Linux/workers/SampleRingReader.h"

#include <QStringList>
#include <QTest>


class tst_SampleRingReader : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test function and again before each data row, so a row
    // never sees the words or indexes an earlier one left. A slot ending in _data supplies the
    // rows for the slot of the same name.
    void init();
    void unattachedReadsNothing();
    void available_data();
    void available();
    void samples_data();
    void samples();
    void statusFlags();
    void programRecordLengths_data();
    void programRecordLengths();
    void lessThanARecordWaits();
    void misalignedStretchIsSkippedAndReportedOnce_data();
    void misalignedStretchIsSkippedAndReportedOnce();
    void countGap_data();
    void countGap();
    void faultWordAtTheCheckpoint();

private:
    // A record with channel values a and b and record count `count`.
    void publish(qint32 a, qint32 b, quint32 count, quint32 flags = 0);
    // Writes words that belong to no record, to put the reader out of step with the record
    // boundaries.
    void publishStray(quint32 words);

    // The reader works on this ring through a pointer, so a change made after attach() is seen by
    // its next call. As a member it outlives the readers, which are local to the test functions.
    TinySampleRing shared{};
};

void tst_SampleRingReader::init()
{
    shared = TinySampleRing{};
    
}

void tst_SampleRingReader::publish(qint32 a, qint32 b, quint32 count, quint32 flags)
{
    // Writes one four-word record: two channels, then two status words. Nothing here looks at the
    // read index, so a test has to keep fewer than 30 words unread or the write index would catch
    // up with it.
    const SampleRingLayout layout = TinySampleRing::layout();
    // The third word and the low bits of the fourth stay zero here; statusFlags() fills them in
    // afterwards with the flags' fractions. The count is cut to three bits, so a count of 8 is
    // published as 0.
    const quint32 words[4] = {layout.tagged(0, quint32(a)), layout.tagged(1, quint32(b)), layout.tagged(2, 0),
                              layout.tagged(3, flags << SampleRingLayout::flagShift
                                                   | (count & 7) << SampleRingLayout::countShift)};
    for (quint32 word : words) {
        shared.meDataBuffer[shared.meWriteDataIndex] = word;
        // The ring holds 30 words, which is no multiple of four. The eighth record therefore
        // starts at word 28 and runs on into words 0 and 1, and a reader has to follow a record
        // over the end.
        shared.meWriteDataIndex = (shared.meWriteDataIndex + 1) % 30;
    }
}

void tst_SampleRingReader::publishStray(quint32 words)
{
    for (quint32 i = 0; i < words; ++i) {
        shared.meDataBuffer[shared.meWriteDataIndex] = 0x03000000u; // a status word's tag in a channel's place
        shared.meWriteDataIndex = (shared.meWriteDataIndex + 1) % 30;
    }
}

void tst_SampleRingReader::unattachedReadsNothing()
{
    // Without attach() there is no ring to look at, so the reader must report nothing waiting and
    // refuse a record rather than touch memory.
    SampleRingReader reader(TinySampleRing::layout(), {});
    SampleRingReader::AdcData adc;
    SampleRingReader::StatusData status;
    QCOMPARE(reader.available(), 0);
    QVERIFY(!reader.next(adc, status));
}

void tst_SampleRingReader::available_data()
{
    QTest::addColumn<quint32>("write");
    QTest::addColumn<quint32>("read");
    QTest::addColumn<qint32>("words");
    QTest::newRow("empty") << 7u << 7u << 0;
    QTest::newRow("writer ahead") << 12u << 4u << 8;
    QTest::newRow("writer wrapped") << 2u << 26u << 6;
    // One word always stays free, because equal indexes mean an empty ring: (3 - 4 + 30) % 30 is
    // 29, the most that can wait.
    QTest::newRow("full but one word") << 3u << 4u << 29;
    // Indexes the companion core may have left outside the ring.
    QTest::newRow("write index past the ring") << 35u << 4u << 1;
    // An index past the end is taken modulo the ring size before the distance is worked out. A
    // read index of 40 counts as 10, and from 10 round to 2 is 22 words; in the row above, 35
    // counts as 5, one ahead of 4.
    QTest::newRow("read index past the ring") << 2u << 40u << 22;
}

void tst_SampleRingReader::available()
{
    QFETCH(quint32, write);
    QFETCH(quint32, read);
    QFETCH(qint32, words);
    SampleRingReader reader(TinySampleRing::layout(), {});
    reader.attach(&shared);
    shared.meWriteDataIndex = write;
    shared.meReadDataIndex = read;
    QCOMPARE(reader.available(), words);
}

void tst_SampleRingReader::samples_data()
{
    QTest::addColumn<bool>("negate");
    QTest::addColumn<qint32>("raw");
    QTest::addColumn<qint32>("value");
    // Samples are 24-bit two's complement in a 32-bit word, so bit 23 has to be carried up into
    // the top byte: 0x800000 becomes -8388608 and 0xFFFFFF becomes -1.
    QTest::newRow("most negative") << false << qint32(0x800000) << -8388608;
    QTest::newRow("most positive") << false << qint32(0x7FFFFF) << 8388607;
    QTest::newRow("minus one") << false << qint32(0xFFFFFF) << -1;
    // The sign is turned after widening to 32 bits. 8388608 does not fit in 24 signed bits, so
    // negating any earlier would give the negative value back.
    QTest::newRow("inverted: most negative") << true << qint32(0x800000) << 8388608;
    QTest::newRow("inverted: one") << true << 1 << -1;
    QTest::newRow("inverted: minus one") << true << qint32(0xFFFFFF) << 1;
}

// Channels only: the words past them are left as the caller had them.
void tst_SampleRingReader::samples()
{
    QFETCH(bool, negate);
    QFETCH(qint32, raw);
    QFETCH(qint32, value);
    SampleRingReader::Options options;
    options.negateSamples = negate;
    SampleRingReader reader(TinySampleRing::layout(), options);
    reader.attach(&shared);
    publish(raw, 0, 0);
    SampleRingReader::AdcData adc;
    // 77 marks the slots the reader has no business writing; the record has two channels, so
    // adc[2] must still hold it afterwards.
    adc.fill(77);
    SampleRingReader::StatusData status;
    QVERIFY(reader.next(adc, status));
    QCOMPARE(adc[0], value);
    QCOMPARE(adc[1], 0);
    QCOMPARE(adc[2], 77);
    QCOMPARE(shared.meReadDataIndex, 4u);
}

void tst_SampleRingReader::statusFlags()
{
    SampleRingReader reader(TinySampleRing::layout(), {});
    reader.attach(&shared);
    // 0x15 is binary 10101, which sets flags 0, 2 and 4. The real part of a status is the flag and
    // the imaginary part its byte divided by 256, so 0x40 reads as 0.25 and 0xC0 as 0.75. Flag 3
    // shows that the fraction is delivered even when the flag itself is off.
    publish(0, 0, 0, 0x15);
    shared.meDataBuffer[2] |= 0x80u << 16 | 0x40u; // flag 2 half a sample in, flag 0 a quarter
    shared.meDataBuffer[3] |= 0x20u << 8 | 0xC0u;  // flag 4 an eighth in, flag 3 three quarters
    SampleRingReader::AdcData adc;
    SampleRingReader::StatusData status;
    QVERIFY(reader.next(adc, status));
    QCOMPARE(status[0], Complex(1, 0.25));
    QCOMPARE(status[1], Complex(0, 0));
    QCOMPARE(status[2], Complex(1, 0.5));
    QCOMPARE(status[3], Complex(0, 0.75));
    QCOMPARE(status[4], Complex(1, 0.125));
}

namespace {
// Room for a few records of the programs' own lengths, each tag the word's
// place in its record.
struct WideSampleRing
{
    quint64 heartbeat_M4;
    bool meEnabled;
    quint32 meWriteDataIndex;
    quint32 meReadDataIndex;
    quint32 meDataBuffer[64];
};
}

void tst_SampleRingReader::programRecordLengths_data()
{
    QTest::addColumn<quint32>("words");
    QTest::addColumn<bool>("negate");
    QTest::addColumn<quint32>("badWord");
    // badWord is the place in the second record whose tag gets damaged. The rows cover the first
    // word, channels in the middle and the last status word.
    QTest::newRow("eight words") << 8u << false << 3u;
    QTest::newRow("eight words, inverted") << 8u << true << 7u;
    QTest::newRow("ten words") << 10u << false << 7u;
    QTest::newRow("ten words, inverted") << 10u << true << 0u;
    QTest::newRow("twelve words") << 12u << false << 11u;
    QTest::newRow("twelve words, inverted") << 12u << true << 5u;
    QTest::newRow("seven words") << 7u << false << 6u;
}

// Every channel decoded, and a wrong tag on any word of a record caught: the
// record is skipped and the next whole one read.
void tst_SampleRingReader::programRecordLengths()
{
    QFETCH(quint32, words);
    QFETCH(bool, negate);
    QFETCH(quint32, badWord);
    WideSampleRing window{};
    const SampleRingLayout layout = SampleRingLayout::of<WideSampleRing>(64, words, words);
    const quint32 channels = words - 2;
    const auto publishRecord = [&](qint32 base, quint32 count) {
        for (quint32 i = 0; i < words; ++i) {
            // Even channels carry base + i and odd ones base - i, so a channel decoded into the
            // wrong slot shows up: with base 1000, channel 2 is 1002 and channel 3 is 997. The
            // last word carries the record count.
            const quint32 payload = i < channels ? quint32(base + (i % 2 ? -qint32(i) : qint32(i))) & 0xFFFFFF
                                                 : (i == words - 1 ? count << SampleRingLayout::countShift : 0);
            window.meDataBuffer[window.meWriteDataIndex] = layout.tagged(i, payload);
            window.meWriteDataIndex = (window.meWriteDataIndex + 1) % 64;
        }
    };
    SampleRingReader::Options options;
    options.negateSamples = negate;
    SampleRingReader reader(layout, options);
    reader.attach(&window);
    LogLines log;
    publishRecord(1000, 0);
    publishRecord(2000, 1);
    // The second record starts at index `words`. Flipping bit 25 changes the tag by two and leaves
    // the payload alone, so tag 3 turns into 1 and the reader can only notice it by checking tags.
    window.meDataBuffer[words + badWord] ^= 1u << 25;
    publishRecord(3000, 2);

    SampleRingReader::AdcData adc;
    adc.fill(77);
    SampleRingReader::StatusData status;
    for (qint32 base : {1000, 3000}) {
        QVERIFY(reader.next(adc, status));
        for (quint32 c = 0; c < channels; ++c) {
            const qint32 value = base + (c % 2 ? -qint32(c) : qint32(c));
            QCOMPARE(adc[qint32(c)], negate ? -value : value);
        }
        // The slot just past the channels must be untouched, but it exists only when the record
        // has fewer channels than AdcData has room for.
        if (channels < quint32(SampleRingReader::AdcData::count))
            QCOMPARE(adc[qint32(channels)], 77);
    }
    QVERIFY(!reader.next(adc, status));
    QCOMPARE(log.count("ME_ENGINE - Chan error"), 1);
}

void tst_SampleRingReader::lessThanARecordWaits()
{
    SampleRingReader reader(TinySampleRing::layout(), {});
    reader.attach(&shared);
    publish(5, 6, 0);
    // Pulling the write index back to 3 leaves a record one word short. The reader must leave the
    // read index, the counter and the caller's samples as they were, so the same record can be
    // read once it is complete.
    shared.meWriteDataIndex = 3;
    SampleRingReader::AdcData adc;
    adc.fill(123);
    SampleRingReader::StatusData status;
    QVERIFY(!reader.next(adc, status));
    QCOMPARE(adc[0], 123);
    QCOMPARE(shared.meReadDataIndex, 0u);
    QCOMPARE(reader.recordCounter(), qint64(0));
}

void tst_SampleRingReader::misalignedStretchIsSkippedAndReportedOnce_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<quint32>("stray");
    QTest::newRow("ring starts a word off") << 0 << 1u;
    QTest::newRow("three stray words, later") << 2 << 3u;
    // Six records fill words 0 to 23 and the strays 24 to 26, so the next whole record lies in
    // words 27, 28, 29 and 0.
    QTest::newRow("stray words over the ring's end") << 6 << 3u;
}

void tst_SampleRingReader::misalignedStretchIsSkippedAndReportedOnce()
{
    QFETCH(int, before);
    QFETCH(quint32, stray);
    SampleRingReader reader(TinySampleRing::layout(), {});
    reader.attach(&shared);
    SampleRingReader::AdcData adc;
    SampleRingReader::StatusData status;
    LogLines log;
    for (int i = 0; i < before; ++i) {
        publish(i, 0, quint32(i));
        QVERIFY(reader.next(adc, status));
    }
    publishStray(stray);
    // The counts go on from the records already read, so the strays are the only irregularity and
    // no count error joins the one expected log line.
    publish(42, 0, quint32(before));
    publish(43, 0, quint32(before + 1));
    QVERIFY(reader.next(adc, status));
    QCOMPARE(adc[0], 42);
    QVERIFY(reader.next(adc, status));
    QCOMPARE(adc[0], 43);
    QVERIFY(!reader.next(adc, status));
    // The number after "Chan error:" is the count of records read so far. Three stray words still
    // give a single line, naming the first mismatch: tag 0 expected, tag 3 found.
    QCOMPARE(log.count("ME_ENGINE - Chan error: " + QString::number(before) + " expecting: 0 got: 3"), 1);
    QCOMPARE(log.count("ME_ENGINE"), 1);
}

void tst_SampleRingReader::countGap_data()
{
    QTest::addColumn<bool>("bridge");
    QTest::addColumn<quint32>("lost");
    QTest::addColumn<QList<qint32>>("delivered");
    // Records 10, 11, then (after the lost ones) 20 and 21.
    QTest::newRow("used as they come: one lost") << false << 1u << QList<qint32>{10, 11, 20, 21};
    QTest::newRow("used as they come: three lost") << false << 3u << QList<qint32>{10, 11, 20, 21};
    QTest::newRow("bridged: one lost") << true << 1u << QList<qint32>{10, 11, 11, 20, 21};
    QTest::newRow("bridged: three lost") << true << 3u << QList<qint32>{10, 11, 11, 11, 11, 20, 21};
    // The count has three bits: seven lost look like none lost.
    QTest::newRow("bridged: eight lost look like none") << true << 8u << QList<qint32>{10, 11, 20, 21};
}

void tst_SampleRingReader::countGap()
{
    QFETCH(bool, bridge);
    QFETCH(quint32, lost);
    QFETCH(QList<qint32>, delivered);
    SampleRingReader::Options options;
    options.bridgeCountGaps = bridge;
    SampleRingReader reader(TinySampleRing::layout(), options);
    reader.attach(&shared);
    LogLines log;
    // The first record may carry any count.
    publish(10, 0, 6);
    // After count 7 the three-bit count wraps, so the reader expects 0 next. With three records
    // lost the next one carries 11 & 7 = 3, and bridging repeats the last record, 11, three times
    // to keep the sample timing.
    publish(11, 0, 7);
    publish(20, 0, 8 + lost);
    publish(21, 0, 9 + lost);
    QList<qint32> seen;
    SampleRingReader::AdcData adc;
    SampleRingReader::StatusData status;
    while (reader.next(adc, status))
        seen << adc[0];
    QCOMPARE(seen, delivered);
    const int gaps = lost % 8 == 0 ? 0 : 1;
    QCOMPARE(log.count("ME_ENGINE - CNT error: 2 expecting: 0 got " + QString::number(lost % 8)), gaps);
    QCOMPARE(log.count("ME_ENGINE"), gaps);
    // The reader takes up the count it was given, whether it bridged or not. With three lost, the
    // last record carries 12 & 7 = 4 and the next is expected to carry 5.
    QCOMPARE(reader.expectedCount(), qint32((10 + lost) % 8));
}

// Read and cleared only while the record counter stands at the checkpoint;
// the counter then starts again at 1.
void tst_SampleRingReader::faultWordAtTheCheckpoint()
{
    SampleRingReader::Options options;
    options.checkpointRecords = 3;
    SampleRingReader reader(TinySampleRing::layout(), options);
    reader.attach(&shared);
    shared.meDetectedError = 9;
    LogLines log;
    SampleRingReader::AdcData adc;
    SampleRingReader::StatusData status;
    QList<qint64> counters;
    for (quint32 r = 0; r < 5; ++r) {
        publish(0, 0, r);
        QVERIFY(reader.next(adc, status));
        counters << reader.recordCounter();
        // After the third record the counter stands at 3 but the fault word is still 9: the
        // checkpoint is handled at the start of the following next(), which logs and clears the
        // word and restarts the counter before counting its own record as 1.
        if (r < 3)
            QCOMPARE(shared.meDetectedError, quint16(9));
    }
    QVERIFY(!reader.next(adc, status));
    QCOMPARE(counters, (QList<qint64>{1, 2, 3, 1, 2}));
    QCOMPARE(log.all().filter("M4 detected an error:"), QStringList{"M4 detected an error: 9"});
    QCOMPARE(shared.meDetectedError, quint16(0));

}

// The test class is declared in this source file, so its generated moc code has to be included
// here for Q_OBJECT to link.
ORVANE_TEST_GUILESS_MAIN(tst_SampleRingReader)
#include "tst_SampleRingReader.moc"
