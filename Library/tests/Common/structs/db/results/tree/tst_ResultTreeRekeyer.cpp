// The copy of a stored result tree under fresh keys: every stored row
// re-keyed, the links following, the runs that are not stored left alone.

#include "Common/structs/db/results/tree/ResultTreeRekeyer.h"
#include "helpers/ResultTreeBuilder.h"
#include "helpers/ResultTreeVisits.h"
#include "helpers/TestRegistry.h"

#include <QSet>
#include <QTest>

// Re-keys trees from ResultTreeBuilder in place and checks which rows got a fresh key and whether
// the links still hold. Restamps supplies the keys and leaves a visible stamp, so a row passed
// over can be told from one that was rewritten. The tests vary what decides a row's treatment: a
// run's key and tests, an embedded row's key, the optional mark for test rows and the optional
// station whose equipment the runs take on.
class tst_ResultTreeRekeyer : public QObject
{
    Q_OBJECT

private slots:
    void everyStoredRowUnderAFreshKey();
    void runsOfAStation_data();
    void runsOfAStation();
    void embeddedRowsOnlyWithAKey();
    void testRowsMarked();
    void runsNameTheStationMovedTo();
};

namespace {
// The counter is raised before use, so the first fresh key is 900001. Telling fresh keys from old
// ones by size needs the builder's keys to stay at or below 900000.
const qint64 firstFreshKey = 900000;

// Fresh keys from a counter, each row stamped "copy".
class Restamps
{
public:
    // The returned function holds a pointer to this object, so the object must outlive the rekeyer
    // that uses it.
    ResultTreeRekeyer::Restamp restamp()
    {
        // Taking the base record lets one function stamp rows of different kinds.
        return [this](I_DbRecord& row) {
            row.recordKey = ++lastKey;
            row.insertedBy = QStringLiteral("copy");
        };
    }
    // The distance from firstFreshKey is the number of rows stamped so far.
    qint64 lastKey = firstFreshKey;
};

// The root's own key isn't in the list, and a run that isn't stored shows up as 0.
template<typename Record>
QVector<qint64> keysBelow(const Record& record)
{
    KeyCollector collector;
    ResultTree::walk(record, collector);
    return collector.keys;
}
}

void tst_ResultTreeRekeyer::everyStoredRowUnderAFreshKey()
{
    ResultTreeBuilder builder;
    MeterStationSequenceResult tree = builder.station();
    // A copy taken before the re-keying, which changes the tree itself.
    const MeterStationSequenceResult original = tree;
    Restamps restamps;
    ResultTreeRekeyer(restamps.restamp()).rekey(tree);

    // Children must name their parents' new keys; one still holding an old key would be listed as
    // a failure.
    LinkCheck links;
    ResultTree::walk(tree, links);
    QCOMPARE(links.failures, QStringList());
    QVERIFY(tree.recordKey > firstFreshKey);
    QCOMPARE(tree.insertedBy, QStringLiteral("copy"));
    // Starts with the root's key, so that a row below reusing it is caught as well.
    QSet<qint64> fresh{tree.recordKey};
    for (const qint64 key : keysBelow(tree)) {
        if (key != 0) // the runs that were never stored
            QVERIFY2(key > firstFreshKey && !fresh.contains(key), qPrintable(QString::number(key)));
        fresh.insert(key);
    }
    // The station result, 36 stored rows below it: each took one fresh key.
    QCOMPARE(restamps.lastKey - firstFreshKey, qint64(1 + 36));
    // Identifiers and measured values are kept.
    QCOMPARE(tree.sequenceResultId, original.sequenceResultId);
    // Phase C is one of the CT runs the builder fills; phase B is left empty and would prove
    // little.
    QCOMPARE(tree.ctSequenceResult[PHASE_C].sequenceResultId, original.ctSequenceResult[PHASE_C].sequenceResultId);
    QCOMPARE(tree.ctSequenceResult[PHASE_C].results.first().burdenAndRatioMeasurements.last().rcf,
             original.ctSequenceResult[PHASE_C].results.first().burdenAndRatioMeasurements.last().rcf);
    QCOMPARE(tree.ssResults.first().chanResults.last().datapoints, original.ssResults.first().chanResults.last().datapoints);
}

// A run of a station result is stored with a key or with tests; one with
// neither is not written, and stays without a key.
void tst_ResultTreeRekeyer::runsOfAStation_data()
{
    QTest::addColumn<bool>("keyed");
    QTest::addColumn<bool>("withTests");
    QTest::addColumn<bool>("rekeyed");
    QTest::newRow("key and tests") << true << true << true;
    QTest::newRow("key, no tests") << true << false << true;
    // The tests alone make the run a stored one, so it gets its first key here and its tests must
    // name that key.
    QTest::newRow("tests, no key") << false << true << true;
    QTest::newRow("neither") << false << false << false;
}

void tst_ResultTreeRekeyer::runsOfAStation()
{
    QFETCH(bool, keyed);
    QFETCH(bool, withTests);
    QFETCH(bool, rekeyed);
    ResultTreeBuilder builder;
    MeterStationSequenceResult tree = builder.station();
    VtSequenceResult& stored = tree.vtSequenceResult[PHASE_B];
    if (!keyed)
        stored.recordKey = 0;
    if (!withTests)
        stored.results.clear();
    // Read after the changes above, so it is 0 in the row where the run must stay as it is.
    const qint64 before = tree.vtSequenceResult[PHASE_B].recordKey;
    Restamps restamps;
    ResultTreeRekeyer(restamps.restamp()).rekey(tree);
    const VtSequenceResult& run = tree.vtSequenceResult[PHASE_B];
    QCOMPARE(run.recordKey > firstFreshKey, rekeyed);
    QCOMPARE(run.insertedBy == QLatin1String("copy"), rekeyed);
    if (!rekeyed)
        QCOMPARE(run.recordKey, before);
    // Checks nothing where the tests were cleared; otherwise each test needs a fresh key of its
    // own and a link to the run's new one.
    for (const VtTestResult& test : run.results)
        QVERIFY(test.recordKey > firstFreshKey && test.vtSequenceResultKey == run.recordKey);
}

void tst_ResultTreeRekeyer::embeddedRowsOnlyWithAKey()
{
    ResultTreeBuilder builder;
    // Copies the run out of a temporary station; the rekeyer also accepts a single run as its
    // root.
    MeterSequenceResult run = builder.station().meterSequenceResult;
    // Each of the two tests loses the key of a different embedded row and keeps the other, which
    // shows that the two are decided separately.
    run.results[0].wfgTarget.recordKey = 0;
    run.results[1].metrologyResult.recordKey = 0;
    Restamps restamps;
    ResultTreeRekeyer(restamps.restamp()).rekey(run);
    QCOMPARE(run.results[0].wfgTarget.recordKey, qint64(0));
    QVERIFY(run.results[0].wfgTarget.insertedBy != QLatin1String("copy"));
    QVERIFY(run.results[0].metrologyResult.recordKey > firstFreshKey);
    QCOMPARE(run.results[1].metrologyResult.recordKey, qint64(0));
    QVERIFY(run.results[1].wfgTarget.recordKey > firstFreshKey);
}

// The test rows of every kind, and only they, go past the mark.
void tst_ResultTreeRekeyer::testRowsMarked()
{
    ResultTreeBuilder builder;
    MeterStationSequenceResult tree = builder.station();
    QStringList marked;
    // Notes the table name of each row it is given, so a measurement point or channel passed by
    // mistake would add a foreign name to the list.
    const auto mark = [&marked](I_TestResult& test) { marked << test.getTableName(); };
    Restamps restamps;
    ResultTreeRekeyer(restamps.restamp(), nullptr, mark).rekey(tree);
    // The order of marking isn't part of this check. The nine names are two tests in each of two
    // CT runs, three meter tests, one scan and one VT test.
    marked.sort();
    QCOMPARE(marked, QStringList({"CtTestResult", "CtTestResult", "CtTestResult", "CtTestResult", "MeterTestResult",
                                  "MeterTestResult", "MeterTestResult", "SiteScanTestResult", "VtTestResult"}));
}

void tst_ResultTreeRekeyer::runsNameTheStationMovedTo()
{
    ResultTreeBuilder builder;
    MeterStationSequenceResult tree = builder.station();
    MeterStation next;
    next.meter.recordKey = 71;
    next.meter.meterSerial = QStringLiteral("M-next");
    next.meter.modificationNum = 3;
    // Different keys and serials for each phase make a mix-up visible: phase C has CT key 80 + 2 =
    // 82 and phase B has VT key 90 + 1 = 91.
    for (int slot = PHASE_A; slot <= PHASE_C; ++slot) {
        next.ct[slot].recordKey = 80 + slot;
        next.ct[slot].ctSerial = QStringLiteral("CT-next-%1").arg(slot);
        next.vt[slot].recordKey = 90 + slot;
        next.vt[slot].vtSerial = QStringLiteral("VT-next-%1").arg(slot);
    }
    // Read before the re-keying, because the tree is changed in place.
    const double nominal = tree.ctSequenceResult[PHASE_C].ctPriNoml;
    Restamps restamps;
    ResultTreeRekeyer(restamps.restamp(), &next).rekey(tree);
    QCOMPARE(tree.meterSequenceResult.meterKey, qint64(71));
    QCOMPARE(tree.meterSequenceResult.meterSerial, QStringLiteral("M-next"));
    QCOMPARE(tree.meterSequenceResult.meterModificationNum, 3);
    QCOMPARE(tree.ctSequenceResult[PHASE_C].ctKey, qint64(82));
    QCOMPARE(tree.ctSequenceResult[PHASE_C].ctSerial, QStringLiteral("CT-next-2"));
    QCOMPARE(tree.vtSequenceResult[PHASE_B].vtKey, qint64(91));
    // What was measured stays: the copy keeps the run's nominal ratio.
    QCOMPARE(tree.ctSequenceResult[PHASE_C].ctPriNoml, nominal);
    // A run that is not stored names nothing.
    QCOMPARE(tree.ctSequenceResult[PHASE_B].ctKey, qint64(0));
    // The new station does have a VT on phase A, with serial VT-next-0, yet the run stays blank
    // because it has neither a key nor tests.
    QVERIFY(tree.vtSequenceResult[PHASE_A].vtSerial.isEmpty());
}

ORVANE_TEST_MAIN(tst_ResultTreeRekeyer)
#include "tst_ResultTreeRekeyer.moc"
