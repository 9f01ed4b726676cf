/*
 * Runs the simulated ring writer against the real reader on one shared window and compares what
 * comes out with what was due. Each test attaches a writer, sets a rate, and moves time on with
 * advanceTo(), which writes the records and heartbeats due by then; readAll() or next() takes them
 * out again. No clock is involved, so the record counts are exact. CountingPhysics puts each
 * record's stream index in channel 0, which shows any lost, repeated or renumbered record by its
 * value.
 */
#include "helpers/LogLines.h"
#include "helpers/TestRegistry.h"
#include "helpers/TinySampleRing.h"

#include "Linux/workers/SampleRingReader.h"
#include "Sim/SimSampleRingWriter.h"

#include <QTest>

#include <cmath>

// The enums travel through the test tables as column types, which QTest allows only for declared
// metatypes. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(SimSampleRingWriter::CountRule)
Q_DECLARE_METATYPE(SimSampleRingWriter::WhenFull)

namespace {
// Times passed to the writer are in nanoseconds; this is one millisecond of them, and one record
// period at the rate of 1000 used in most tests.
constexpr qint64 ms = 1000000;

// Channel 0 carries the record's place in its stream, channel 1 its time in
// milliseconds; status input 2 is high on odd records.
class CountingPhysics : public I_SimRingPhysics
{
public:
    void record(qint64 streamIndex, double seconds, double, Record& out) override
    {
        out.counts[0] = qint32(streamIndex);
        out.counts[1] = qint32(std::lround(seconds * 1000));
        // Bit 2 stands for status input 2, so the record at index 1 gives 0x4 and the one at index
        // 2 gives 0.
        out.levels = streamIndex % 2 ? 0x4 : 0;
        // A different value for each input, so that swapped inputs would show. The reader delivers
        // them divided by 256 as the imaginary part: input 2 gives 3/256.
        out.edges = {1, 2, 3, 4, 5};
    }
};
}

// The writer read back through the reader, both on one hand-built window, the
// writer stepped in virtual time.
class tst_SimSampleRingWriter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void recordsAtTheRateInTheirFormat();
    void rateChangeKeepsWhatWasDue();
    void lateStepIsABurst_data();
    void lateStepIsABurst();
    void disabledRingGetsHeartbeatOnly_data();
    void disabledRingGetsHeartbeatOnly();
    void fullRing_data();
    void fullRing();
    void overwriteIgnoresTheReader();
    void faults_data();
    void faults();
    void noFaultWordInTheLayout();

private:
    // Only the count rule is set here; the other options keep their defaults, and tests that need
    // more change the returned copy.
    SimSampleRingWriter::Options options(SimSampleRingWriter::CountRule count = SimSampleRingWriter::CountRule::Continuous)
    {
        SimSampleRingWriter::Options o;
        o.count = count;
        return o;
    }
    // Everything waiting, as the reader delivers it: channel 0 of each record.
    QList<qint32> readAll(SampleRingReader& reader)
    {
        QList<qint32> seen;
        SampleRingReader::AdcData adc;
        SampleRingReader::StatusData status;
        // next() returns false once no record is waiting, which ends the loop. An empty ring gives
        // an empty list.
        while (reader.next(adc, status))
            seen << adc[0];
        return seen;
    }

    // The window both sides attach to. Tests also read and set its fields directly, to play the
    // reader's part or to check the heartbeat. Writers and readers are locals of a test, so the
    // window outlives them.
    TinySampleRing shared{};
    CountingPhysics physics;
};

void tst_SimSampleRingWriter::init()
{
    // A zeroed window for each test, since indices and heartbeat would otherwise carry over. It
    // must be enabled, or the writer gives heartbeats but no records.
    shared = TinySampleRing{};
    shared.meEnabled = true;
}

void tst_SimSampleRingWriter::recordsAtTheRateInTheirFormat()
{
    SimSampleRingWriter writer(TinySampleRing::layout(), physics, options());
    writer.attach(&shared);
    writer.setRate(1000, 0);
    SampleRingReader reader(TinySampleRing::layout(), {});
    reader.attach(&shared);
    LogLines log;
    SampleRingReader::AdcData adc;
    SampleRingReader::StatusData status;
    for (qint64 step = 1; step <= 20; ++step) {
        writer.advanceTo(step * ms);
        QVERIFY(reader.next(adc, status));
        QCOMPARE(adc[0], qint32(step - 1));
        QCOMPARE(adc[1], qint32(step)); // the record ends its period
        // Step 1 delivers index 0, which is even, so the level is 0 on odd steps and 1 on even
        // ones.
        QCOMPARE(status[2], Complex(step % 2 ? 0 : 1, 3 / 256.0));
        QCOMPARE(status[4], Complex(0, 5 / 256.0));
        // One step of one period brings exactly one record, never a second.
        QVERIFY(!reader.next(adc, status));
    }
    QCOMPARE(shared.heartbeat_M4, quint64(20));
    QCOMPARE(writer.recordsWritten(), qint64(20));
    QCOMPARE(log.all(), QStringList()); // tags and counts as the reader expects them
}

void tst_SimSampleRingWriter::rateChangeKeepsWhatWasDue()
{
    SimSampleRingWriter::Options o = options();
    // Nothing is read in this test and nine records are due, more than the seven the ring holds.
    // Overwriting keeps a full ring from changing the count.
    o.whenFull = SimSampleRingWriter::WhenFull::Overwrite;
    SimSampleRingWriter writer(TinySampleRing::layout(), physics, o);
    writer.attach(&shared);
    writer.setRate(1000, 0);
    writer.advanceTo(4 * ms + ms / 2);
    QCOMPARE(writer.recordsWritten(), qint64(4));
    // The new rate starts at 5 ms, after the current time of 4.5 ms. The record of the old rate at
    // 5 ms makes five, then 5.5, 6, 6.5 and 7 ms bring four more.
    writer.setRate(2000, 5 * ms); // the record due at 5 ms is still to come
    writer.advanceTo(7 * ms);
    QCOMPARE(writer.recordsWritten(), qint64(5 + 4));
}

void tst_SimSampleRingWriter::lateStepIsABurst_data()
{
    QTest::addColumn<qint64>("heartbeatPeriodNs");
    QTest::addColumn<quint64>("beats");
    // With a period of 1 ms the step from 1 to 7 ms brings six beats. A period of 0 gives one beat
    // for the whole step, however long it is.
    QTest::newRow("heartbeat by core time") << ms << quint64(6);
    QTest::newRow("heartbeat by step") << qint64(0) << quint64(1);
}

// The step that comes late brings what fell due meanwhile, heartbeat
// included, so the reader sees a burst and no gap.
void tst_SimSampleRingWriter::lateStepIsABurst()
{
    QFETCH(qint64, heartbeatPeriodNs);
    QFETCH(quint64, beats);
    SimSampleRingWriter::Options o = options();
    o.heartbeatPeriodNs = heartbeatPeriodNs;
    SimSampleRingWriter writer(TinySampleRing::layout(), physics, o);
    writer.attach(&shared);
    writer.setRate(1000, 0);
    SampleRingReader reader(TinySampleRing::layout(), {});
    reader.attach(&shared);
    LogLines log;
    writer.advanceTo(ms);
    QCOMPARE(readAll(reader), QList<qint32>{0});
    // The first step has already moved the heartbeat, so only the difference over the late step is
    // compared.
    const quint64 before = shared.heartbeat_M4;
    writer.advanceTo(7 * ms);
    QCOMPARE(shared.heartbeat_M4 - before, beats);
    QCOMPARE(readAll(reader), (QList<qint32>{1, 2, 3, 4, 5, 6}));
    QCOMPARE(log.all(), QStringList());
}

void tst_SimSampleRingWriter::disabledRingGetsHeartbeatOnly_data()
{
    QTest::addColumn<SimSampleRingWriter::CountRule>("rule");
    QTest::addColumn<qint32>("firstAfter");
    // Three records, 0 to 2, come before the pause. Continuous goes on at 3 and not at 10, so the
    // paused milliseconds use up no index; the other rule begins again at 0.
    QTest::newRow("count runs on") << SimSampleRingWriter::CountRule::Continuous << 3;
    QTest::newRow("count restarts") << SimSampleRingWriter::CountRule::RestartsWithStream << 0;
}

// While the reader holds the ring disabled: the heartbeat, no records, and no
// burst for that time once it is enabled again.
void tst_SimSampleRingWriter::disabledRingGetsHeartbeatOnly()
{
    QFETCH(SimSampleRingWriter::CountRule, rule);
    QFETCH(qint32, firstAfter);
    SimSampleRingWriter writer(TinySampleRing::layout(), physics, options(rule));
    writer.attach(&shared);
    writer.setRate(1000, 0);
    writer.advanceTo(3 * ms);
    shared.meEnabled = false;
    writer.advanceTo(10 * ms);
    QCOMPARE(writer.recordsWritten(), qint64(3));
    // Two calls to advanceTo() have given ten beats: by default the heartbeat follows core time,
    // not the number of steps, and it runs on through the pause.
    QCOMPARE(shared.heartbeat_M4, quint64(10));
    shared.meEnabled = true;
    // Empties the ring as seen by the reader, which discards the three records from before the
    // pause. Without this they would come first in the list below.
    shared.meReadDataIndex = shared.meWriteDataIndex;
    writer.advanceTo(12 * ms);
    SampleRingReader reader(TinySampleRing::layout(), {});
    reader.attach(&shared);
    QCOMPARE(readAll(reader), (QList<qint32>{firstAfter, firstAfter + 1}));
    // The record count follows the stream's: 3 and 4 run on, 0 and 1 restart.
    QCOMPARE(reader.expectedCount(), (firstAfter + 2) % 8);
}

void tst_SimSampleRingWriter::fullRing_data()
{
    QTest::addColumn<SimSampleRingWriter::WhenFull>("whenFull");
    QTest::addColumn<qint64>("backlogMs");
    QTest::addColumn<qint64>("dropped");
    QTest::addColumn<QList<qint32>>("later"); // read once the reader has made room, a millisecond on
    using W = SimSampleRingWriter::WhenFull;
    // At 10 ms indices 0 to 6 are in the ring and 7, 8 and 9 do not fit. Dropping loses those
    // three, so the next step brings only 10.
    QTest::newRow("drop what does not fit") << W::Drop << qint64(2000) << qint64(3) << QList<qint32>{10};
    QTest::newRow("wait for room") << W::Wait << qint64(2000) << qint64(0) << QList<qint32>{7, 8, 9, 10};
    // A backlog of 2 ms has room for two records of 1 ms each. Index 7 is given up, and 8 and 9
    // wait.
    QTest::newRow("wait, but not for more than 2 ms") << W::Wait << qint64(2) << qint64(1) << QList<qint32>{8, 9, 10};
}

// 29 words fit in the ring of 30: seven records of four; ten fall due.
void tst_SimSampleRingWriter::fullRing()
{
    QFETCH(SimSampleRingWriter::WhenFull, whenFull);
    QFETCH(qint64, backlogMs);
    QFETCH(qint64, dropped);
    QFETCH(QList<qint32>, later);
    SimSampleRingWriter::Options o = options();
    o.whenFull = whenFull;
    o.maxBacklogNs = backlogMs * ms;
    SimSampleRingWriter writer(TinySampleRing::layout(), physics, o);
    writer.attach(&shared);
    writer.setRate(1000, 0);
    writer.advanceTo(10 * ms);
    QCOMPARE(writer.recordsDropped(), dropped);
    QCOMPARE(writer.recordsWritten(), qint64(7));
    SampleRingReader reader(TinySampleRing::layout(), {});
    reader.attach(&shared);
    // In each case the oldest seven are kept. Reading them also frees the ring, which the next
    // step needs to write its records.
    QCOMPARE(readAll(reader), (QList<qint32>{0, 1, 2, 3, 4, 5, 6}));
    writer.advanceTo(11 * ms);
    QCOMPARE(readAll(reader), later);
    // Once there is room, writing the backlog must not drop anything further.
    QCOMPARE(writer.recordsDropped(), dropped);
}

void tst_SimSampleRingWriter::overwriteIgnoresTheReader()
{
    SimSampleRingWriter::Options o = options();
    o.whenFull = SimSampleRingWriter::WhenFull::Overwrite;
    SimSampleRingWriter writer(TinySampleRing::layout(), physics, o);
    writer.attach(&shared);
    writer.setRate(1000, 0);
    writer.advanceTo(10 * ms);
    QCOMPARE(writer.recordsDropped(), qint64(0));
    // Ten records went into a ring that holds seven with nobody reading, and none counts as
    // dropped.
    QCOMPARE(writer.recordsWritten(), qint64(10));
}

void tst_SimSampleRingWriter::faults_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QList<qint32>>("read");     // channel 0 of what the reader delivers after the fault
    QTest::addColumn<quint64>("beats");          // heartbeat steps in those 4 ms
    QTest::addColumn<QString>("logged");         // the reader's line
    // A stalled writer still beats, so only the missing records show the fault, and the reader
    // logs nothing.
    QTest::newRow("stall") << "stall" << QList<qint32>{} << quint64(4) << "";
    QTest::newRow("frozen heartbeat") << "frozenHeartbeat" << QList<qint32>{2, 3, 4, 5} << quint64(0) << "";
    QTest::newRow("slip") << "slip" << QList<qint32>{2, 3, 4, 5} << quint64(4) << "ME_ENGINE - Chan error: 2";
    // The lost record's place is held by the one before it.
    QTest::newRow("count gap") << "countGap" << QList<qint32>{1, 3, 4, 5} << quint64(4)
                               << "ME_ENGINE - CNT error: 2 expecting: 2 got 3";
    QTest::newRow("detected error") << "detectedError" << QList<qint32>{2, 3, 4, 5} << quint64(4)
                                    << "M4 detected an error: 1";
}

void tst_SimSampleRingWriter::faults()
{
    QFETCH(QString, fault);
    QFETCH(QList<qint32>, read);
    QFETCH(quint64, beats);
    QFETCH(QString, logged);
    SimSampleRingWriter writer(TinySampleRing::layout(), physics, options());
    writer.attach(&shared);
    writer.setRate(1000, 0);
    SampleRingReader::Options readerOptions;
    // Lets the reader fill a lost record's place with the one before it. The count gap row relies
    // on this to deliver four values, 1 in place of 2.
    readerOptions.bridgeCountGaps = true;
    readerOptions.checkpointRecords = 3;
    SampleRingReader reader(TinySampleRing::layout(), readerOptions);
    reader.attach(&shared);
    writer.advanceTo(2 * ms);
    // Two good records first, so the reader already has a count to expect and a record to repeat
    // when the fault comes.
    QCOMPARE(readAll(reader), (QList<qint32>{0, 1}));

    LogLines log;
    QVERIFY(writer.applyFault(fault));
    const quint64 before = shared.heartbeat_M4;
    writer.advanceTo(6 * ms);
    QCOMPARE(readAll(reader), read);
    QCOMPARE(shared.heartbeat_M4 - before, beats);
    // A fault is logged once at most, though the step after it covers four record periods.
    QCOMPARE(log.all().size(), logged.isEmpty() ? 0 : 1);
    if (!logged.isEmpty())
        QVERIFY2(log.all().first().startsWith(logged), qPrintable(log.all().first()));
}

void tst_SimSampleRingWriter::noFaultWordInTheLayout()
{
    SampleRingLayout layout = TinySampleRing::layout();
    // The window still has the error word, but the layout no longer tells the writer where it is.
    // Raising the error has to be refused and the word left at 0, rather than written at the
    // marker's offset.
    layout.detectedErrorOffset = SampleRingLayout::noField;
    SimSampleRingWriter writer(layout, physics, options());
    writer.attach(&shared);
    QVERIFY(!writer.raiseDetectedError(5));
    QVERIFY(!writer.applyFault("detectedError"));
    QVERIFY(!writer.applyFault("wfgStall"));
    QCOMPARE(shared.meDetectedError, quint16(0));
}

ORVANE_TEST_GUILESS_MAIN(tst_SimSampleRingWriter)
#include "tst_SimSampleRingWriter.moc"
