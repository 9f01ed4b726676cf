/*
 * Saves whole result trees, changes single rows with plain SQL and checks what the getters of
 * DatabaseHandle give back. The trees come from ResultTreeBuilder, and a read is compared with the
 * saved tree as a whole or in the branch under test. Besides the values, the tests fix which dirty
 * rows are left out, the order of lists, the number of SELECTs a read takes and what remains when
 * a query fails. Each test gets its own database file, while the builder is shared by all of them.
 */
#include "Common/database/DatabaseHandle.h"
#include "helpers/TestRegistry.h"

#include "helpers/DbTestFiles.h"
#include "helpers/ResultTables.h"
#include "helpers/ResultTreeBuilder.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {
using Pairs = QVector<QPair<qint32, qint32>>;

// (testIndex, testIteration) of each test, in list order.
template<typename R>
Pairs pairsOf(const QVector<R>& tests)
{
    // Keeps the list order, so one comparison shows missing, extra and misplaced tests alike.
    Pairs pairs;
    for (const R& test : tests)
        pairs.append({test.testIndex, test.testIteration});
    return pairs;
}
}

// One object runs all the slots. init() replaces the directory and the handle, but the builder
// goes on from where the last test left it, so tests take keys from the built trees instead of
// writing them as numbers.
class tst_DbResultReader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void keysNamingNoRowGiveDefaultsAndEmptyLists();
    void aDirtyResultRowIsStillReadByItsKey();
    void dirtyTestsAreLeftOutButNotTheirRows();
    void evseTestsComeBackInTestOrder();
    void pointsAndChannelsComeBackSorted();
    void admittanceAndDemagnetisationTakeNoPoints();
    void stationSlotsGetThePhaseOfTheirSlot();
    void meterTestWithoutSnapshotOrTarget();
    void queriesFollowTheTreeAndUseKeys();
    void aFailedQueryEmptiesOnlyItsBranch();

private:
    // The values are bound to the question marks of the statement in order. On failure QCOMPARE
    // marks the running test as failed but returns from this helper only, so the caller continues.
    void exec(const QString& sql, const QVariantList& values = QVariantList())
    {
        QCOMPARE(db->querySqlite3(sql, values), ErrorCodeString());
    }
    MeterStationSequenceResult savedStation();

    QScopedPointer<QTemporaryDir> dir;
    QScopedPointer<DatabaseHandle> db;
    ResultTreeBuilder builder;
};

void tst_DbResultReader::init()
{
    dir.reset(new QTemporaryDir);
    db.reset(new DatabaseHandle(DbTestFiles::seedCopy(dir->filePath(QStringLiteral("a.db")))));
}

// Returns the tree in the form in which it was saved, so that a read can be compared with it
// directly. A failed save is only logged, since QCOMPARE contains a plain return and cannot be
// used in a function with a result; the caller's own checks then fail.
MeterStationSequenceResult tst_DbResultReader::savedStation()
{
    const MeterStationSequenceResult station = withoutJsonOnly(builder.station());
    const ErrorCodeString saved = db->saveMeterStationSequenceResult(station);
    if (saved.errorCode != 0)
        qWarning() << saved.toString();
    return station;
}

void tst_DbResultReader::keysNamingNoRowGiveDefaultsAndEmptyLists()
{
    // Fills the tables first, so the empty answers below come from a key that matches nothing and
    // not from empty tables.
    const MeterStationSequenceResult station = savedStation();
    const qint64 none = 424242;
    // Key 0 is how a caller recognises that nothing was found; there is no separate error value.
    QCOMPARE(db->getMeterStationSequenceResult(none).recordKey, qint64(0));
    QVERIFY(db->getMeterStationSequenceResult(none) == MeterStationSequenceResult());
    QVERIFY(db->getMeterSequenceResult(none) == MeterSequenceResult());
    QVERIFY(db->getCtSequenceResult(none) == CtSequenceResult());
    QVERIFY(db->getVtSequenceResult(none) == VtSequenceResult());
    QVERIFY(db->getEvseSequenceResult(none) == EvseSequenceResult());
    QVERIFY(db->getWaveformTarget(none) == WfgTarget());
    QVERIFY(db->getMetrologyResult(none) == MetrologyResult());
    // A key of another table is no key here.
    QCOMPARE(db->getMeterSequenceResult(station.recordKey).recordKey, qint64(0));
    // The getters for child rows take the key of the parent, and an unknown parent gives an empty
    // list.
    QVERIFY(db->getMeterTestResultsByMeterSequenceResultKey(none).isEmpty());
    QVERIFY(db->getCtTestResultsByCtSequenceResultKey(none).isEmpty());
    QVERIFY(db->getVtTestResultsByVtSequenceResultKey(none).isEmpty());
    QVERIFY(db->getSiteScanTestResultsByMeterStationSequenceResultKey(none).isEmpty());
    QVERIFY(db->getEvseTestResultsByEvseSequenceResultKey(none).isEmpty());
    QVERIFY(db->getCtBurdenAndRatioMeasurementsByCtTestResultKey(none).isEmpty());
    QVERIFY(db->getVtBurdenAndRatioMeasurementsByVtTestResultKey(none).isEmpty());
    QVERIFY(db->getSiteScanChanResultsBySiteScanTestResultKey(none).isEmpty());
}

// A lookup by key ignores the dirty flag of the row, for the station as well as for the meter run
// below it. The flag does not spread downwards either: the tests of the run are still clean, so
// all three are read.
void tst_DbResultReader::aDirtyResultRowIsStillReadByItsKey()
{
    const MeterStationSequenceResult station = savedStation();
    exec(QStringLiteral("UPDATE MeterStationSequenceResult SET dirty = 1"));
    exec(QStringLiteral("UPDATE MeterSequenceResult SET dirty = 1"));
    const MeterStationSequenceResult read = db->getMeterStationSequenceResult(station.recordKey);
    QCOMPARE(read.recordKey, station.recordKey);
    QVERIFY(read.dirty);
    QVERIFY(read.meterSequenceResult.dirty);
    QCOMPARE(read.meterSequenceResult.results.size(), 3);
}

// The flag is treated differently from table to table. Dirty meter, CT, VT and site scan tests are
// left out of their lists, while dirty EVSE tests, burden points and channel rows are still
// returned. Of the three meter tests the middle one is marked, which leaves (1, 0) and (2, 0).
void tst_DbResultReader::dirtyTestsAreLeftOutButNotTheirRows()
{
    const MeterStationSequenceResult station = savedStation();
    const EvseSequenceResult evse = builder.evseRun();
    QCOMPARE(db->saveEvseSequenceResult(evse), ErrorCodeString());
    const CtTestResult& ratio = station.ctSequenceResult[PHASE_C].results.at(0);
    exec(QStringLiteral("UPDATE MeterTestResult SET dirty = 1 WHERE recordKey = ?"),
         {station.meterSequenceResult.results.at(1).recordKey});
    exec(QStringLiteral("UPDATE CtTestResult SET dirty = 1 WHERE recordKey = ?"),
         {station.ctSequenceResult[PHASE_A].results.at(0).recordKey});
    exec(QStringLiteral("UPDATE VtTestResult SET dirty = 1"));
    exec(QStringLiteral("UPDATE EvseTestResult SET dirty = 1"));
    exec(QStringLiteral("UPDATE CtBurdenAndRatioMeasurement SET dirty = 1 WHERE ctTestResultKey = ?"), {ratio.recordKey});
    exec(QStringLiteral("UPDATE SiteScanChanResult SET dirty = 1"));

    MeterStationSequenceResult read = db->getMeterStationSequenceResult(station.recordKey);
    QCOMPARE(pairsOf(read.meterSequenceResult.results), (Pairs{{1, 0}, {2, 0}}));
    QCOMPARE(read.ctSequenceResult[PHASE_A].results.size(), 1);
    QVERIFY(read.vtSequenceResult[PHASE_B].results.isEmpty());
    QCOMPARE(read.ctSequenceResult[PHASE_C].results.at(0).burdenAndRatioMeasurements.size(), 3);
    QCOMPARE(read.ssResults.at(0).chanResults.size(), 2);
    // Both tests of this run were marked dirty above and both come back.
    QCOMPARE(db->getEvseSequenceResult(evse.recordKey).results.size(), 2);

    // Done last, because the channel check above needs a site scan test that is still read.
    exec(QStringLiteral("UPDATE SiteScanTestResult SET dirty = 1"));
    QVERIFY(db->getMeterStationSequenceResult(station.recordKey).ssResults.isEmpty());
}

// The list is sorted by testIndex and then by testIteration. Stored as (3, 0), (2, 3), (2, 1), it
// comes back as (2, 1), (2, 3), (3, 0).
void tst_DbResultReader::evseTestsComeBackInTestOrder()
{
    EvseSequenceResult evse = builder.evseRun();
    // A copy and not a reference, since the list it comes from is cleared next.
    const EvseTestResult model = evse.results.at(0);
    evse.results.clear();
    // Stored in this key order, so the table gives them back in it.
    for (const QPair<qint32, qint32>& pair : Pairs{{3, 0}, {2, 3}, {2, 1}}) {
        EvseTestResult test = model;
        // The copies still share the parent key of the model, which keeps them in this run, but
        // each row needs a key of its own.
        test.recordKey = builder.nextKey();
        test.testIndex = pair.first;
        test.testIteration = pair.second;
        evse.results.append(test);
    }
    QCOMPARE(db->saveEvseSequenceResult(evse), ErrorCodeString());
    QCOMPARE(pairsOf(db->getEvseSequenceResult(evse.recordKey).results),
             (Pairs{{2, 1}, {2, 3}, {3, 0}}));
}

// Swaps keys so that the storage order contradicts the expected one. The points must then come
// back by rising targetBurden and the channels by rising channelNumber.
void tst_DbResultReader::pointsAndChannelsComeBackSorted()
{
    MeterStationSequenceResult station = withoutJsonOnly(builder.station());
    // The largest burden and the highest channel get the smallest keys.
    QVector<CtBurdenAndRatioMeasurement>& points = station.ctSequenceResult[PHASE_A].results[0].burdenAndRatioMeasurements;
    std::swap(points[0].recordKey, points[2].recordKey);
    QVector<SiteScanChanResult>& channels = station.ssResults[0].chanResults;
    std::swap(channels[0].recordKey, channels[1].recordKey);
    QCOMPARE(db->saveMeterStationSequenceResult(station), ErrorCodeString());
    // Checks the setup itself: the first row in the table is the one with burden 2.0. Without
    // that, a read with no sorting at all could pass the test.
    QCOMPARE(DbTestFiles::value(*db, QStringLiteral("SELECT targetBurden FROM CtBurdenAndRatioMeasurement "
                                                    "WHERE ctTestResultKey = ? ORDER BY rowid LIMIT 1"),
                                {station.ctSequenceResult[PHASE_A].results[0].recordKey}),
             QStringLiteral("2.0"));

    const MeterStationSequenceResult read = db->getMeterStationSequenceResult(station.recordKey);
    QVector<double> burdens;
    for (const CtBurdenAndRatioMeasurement& point : read.ctSequenceResult[PHASE_A].results[0].burdenAndRatioMeasurements)
        burdens << point.targetBurden;
    QCOMPARE(burdens, (QVector<double>{0.1, 0.5, 2.0}));
    QCOMPARE(read.ssResults[0].chanResults[0].channelNumber, 0);
    QCOMPARE(read.ssResults[0].chanResults[1].channelNumber, 3);
    // The builder lists its points and channels in sorted order, so the whole tree is equal again
    // although the keys were swapped.
    QVERIFY(read == station);
}

void tst_DbResultReader::admittanceAndDemagnetisationTakeNoPoints()
{
    MeterStationSequenceResult station = withoutJsonOnly(builder.station());
    // Turns the ratio test of slot A into an admittance test but leaves its points in place, so
    // rows exist that the read has to pass over.
    CtTestResult& admittance = station.ctSequenceResult[PHASE_A].results[0];
    admittance.testType = TestSetup::CtAdmittance;
    admittance.millisiemens = 1.25;
    // Saving does not look at the type: slots A and C hold two tests each with three points per
    // test, which makes the 12 rows counted next.
    QCOMPARE(db->saveMeterStationSequenceResult(station), ErrorCodeString());
    // Points of both tests are stored...
    QCOMPARE(db->getNumTableRecords(QStringLiteral("CtBurdenAndRatioMeasurement")), 12);

    const MeterStationSequenceResult read = db->getMeterStationSequenceResult(station.recordKey);
    // ... but an admittance or demagnetisation test reads none.
    QVERIFY(read.ctSequenceResult[PHASE_A].results.at(0).burdenAndRatioMeasurements.isEmpty());
    QCOMPARE(read.ctSequenceResult[PHASE_A].results.at(1).testType, TestSetup::CtDemagnetization);
    QVERIFY(read.ctSequenceResult[PHASE_A].results.at(1).burdenAndRatioMeasurements.isEmpty());
    // The ratio test in slot C kept its type and its points, so the decision is made for each test
    // and not for the station.
    QCOMPARE(read.ctSequenceResult[PHASE_C].results.at(0).burdenAndRatioMeasurements.size(), 3);
    QCOMPARE(read.vtSequenceResult[PHASE_B].results.at(0).burdenAndRatioMeasurements.size(), 2);
    QCOMPARE(read.ctSequenceResult[PHASE_A].results.at(0).millisiemens, 1.25);
}

// When a station is read, each CT and VT test takes the phase of the slot that names its run,
// whatever the row says. The test files a run in slot C with phase A in its first test and expects
// C from the station, but the stored phase from the run alone.
void tst_DbResultReader::stationSlotsGetThePhaseOfTheirSlot()
{
    MeterStationSequenceResult station = withoutJsonOnly(builder.station());
    // Filed in slot C, stored without its phase.
    station.ctSequenceResult[PHASE_C].results[0].phase = PHASE_A;
    QCOMPARE(db->saveMeterStationSequenceResult(station), ErrorCodeString());
    // Slot A of the VTs names a run that is not stored.
    exec(QStringLiteral("UPDATE MeterStationSequenceResult SET vtSequenceResultKeyA = 777, vtSequenceResultIdA = 'gone'"));

    const MeterStationSequenceResult read = db->getMeterStationSequenceResult(station.recordKey);
    QVERIFY(read.ctSequenceResult[PHASE_B] == CtSequenceResult());
    // A slot key without a stored run gives a default run, just like slot B of the CTs, which was
    // never filled.
    QVERIFY(read.vtSequenceResult[PHASE_A] == VtSequenceResult());
    for (const CtTestResult& test : read.ctSequenceResult[PHASE_C].results)
        QCOMPARE(test.phase, quint8(PHASE_C));
    QCOMPARE(read.vtSequenceResult[PHASE_B].results.at(0).phase, quint8(PHASE_B));
    // Read on its own a run keeps the phase of the row.
    QCOMPARE(db->getCtSequenceResult(station.ctSequenceResult[PHASE_C].recordKey).results.at(0).phase, quint8(0));
}

// The two links fail in different ways. A snapshot key of 0 is not looked up at all, while the key
// of the deleted target still costs a query that finds nothing. Both leave a default object in the
// test.
void tst_DbResultReader::meterTestWithoutSnapshotOrTarget()
{
    const MeterStationSequenceResult station = savedStation();
    const MeterTestResult& first = station.meterSequenceResult.results.at(0);
    exec(QStringLiteral("UPDATE MeterTestResult SET metrologyResultKey = 0 WHERE recordKey = ?"), {first.recordKey});
    exec(QStringLiteral("DELETE FROM WfgTarget WHERE recordKey = ?"), {first.wfgTarget.recordKey});

    // Created after the save and the changes above, so that just the read is counted.
    ResultTables::SelectCounter counter(*db);
    const MeterSequenceResult read = db->getMeterSequenceResult(station.meterSequenceResult.recordKey);
    // Its row, its tests, a target for each test, a snapshot for two of them.
    QCOMPARE(counter.selects, 2 + 3 + 2);
    QVERIFY(read.results.at(0).wfgTarget == WfgTarget());
    QVERIFY(read.results.at(0).metrologyResult == MetrologyResult());
    QVERIFY(read.results.at(1).wfgTarget == station.meterSequenceResult.results.at(1).wfgTarget);
}

// Every query goes through a key column with an index, and their number
// follows the tree, not the tables.
void tst_DbResultReader::queriesFollowTheTreeAndUseKeys()
{
    // Twenty more stations fill the same tables. If the number of queries grew with the tables,
    // the counts below would no longer fit.
    const MeterStationSequenceResult station = savedStation();
    for (int i = 0; i < 20; ++i)
        savedStation();
    ResultTables::SelectCounter counter(*db);
    QCOMPARE(db->getMeterSequenceResult(station.meterSequenceResult.recordKey).results.size(), 3);
    // One query for the run, one for its list of tests, then a target and a snapshot for each of
    // the three tests: 8.
    QCOMPARE(counter.selects, 2 + 2 * 3);
    counter.selects = 0;
    QVERIFY(db->getMeterStationSequenceResult(station.recordKey) == station);
    // Station row; meter run 2 + 2 * 3; site scans 1 + 2; CT A and C each run,
    // tests and the points of the ratio test (none for demagnetisation); VT B
    // run, tests, points; the three empty slots one query each.
    QCOMPARE(counter.selects, 1 + 8 + 3 + 2 * 3 + 3 + 3);
    // The sum above is 24, and tst_DbResultSearch builds on the same number. No counted query may
    // walk through a whole table, which would happen if an index on a key column were missing.
    QCOMPARE(counter.fullScanSteps, 0);
}

// A query that fails gives an empty list and a log entry, and the read goes on with the rest of
// the tree. The caller gets no error code, so the result looks like a site scan without channels.
void tst_DbResultReader::aFailedQueryEmptiesOnlyItsBranch()
{
    const MeterStationSequenceResult station = savedStation();
    exec(QStringLiteral("DROP TABLE SiteScanChanResult"));
    // Two messages are awaited: one from the database layer with SQLite's reason, and one from the
    // getter with its signature and the error code.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("DB_ERR.*no such table: SiteScanChanResult"));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^QVector<SiteScanChanResult> DatabaseHandle::"
                                            "getSiteScanChanResultsBySiteScanTestResultKey\\(qint64\\) 1001: "));
    const MeterStationSequenceResult read = db->getMeterStationSequenceResult(station.recordKey);
    QVERIFY(read.ssResults.at(0).chanResults.isEmpty());
    // Clearing this one list in the saved tree gives the expected result, so damage to any other
    // compared branch would show.
    MeterStationSequenceResult expected = station;
    expected.ssResults[0].chanResults.clear();
    QVERIFY(read == expected);
}

ORVANE_TEST_GUILESS_MAIN(tst_DbResultReader)
#include "tst_DbResultReader.moc"
