// The stamping of a gathered result tree before a save: keys where there are
// none, links to the parents, the save's stamp and the station's items named.

#include "Common/structs/db/results/tree/ResultTreeStamper.h"
#include "helpers/ResultTreeBuilder.h"
#include "helpers/ResultTreeVisits.h"
#include "helpers/TestRegistry.h"

#include <QSet>
#include <QTest>

class tst_ResultTreeStamper : public QObject
{
    Q_OBJECT

private slots:
    void newTreeGetsKeysAndLinks();
    void keyedRecordsKeepTheirKeys();
    void transformerRunsAlike_data();
    void transformerRunsAlike();
};

namespace {
const QDateTime saveTime(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::UTC);

// The station the runs were made on: every item keyed, named and revised.
MeterStation where()
{
    MeterStation station;
    station.recordKey = 10;
    station.meterStationId = QStringLiteral("ST-7");
    station.modificationNum = 4;
    station.meter.recordKey = 11;
    station.meter.meterSerial = QStringLiteral("M-7");
    station.meter.modificationNum = 2;
    for (int slot = PHASE_A; slot <= PHASE_C; ++slot) {
        Ct& ct = station.ct[slot];
        ct.recordKey = 20 + slot;
        ct.ctSerial = QStringLiteral("CT-%1").arg(slot);
        ct.modificationNum = 1 + slot;
        ct.ctRatios[0].priNoml = 400 * (slot + 1);
        ct.ctRatios[0].secNoml = 5;
        Vt& vt = station.vt[slot];
        vt.recordKey = 30 + slot;
        vt.vtSerial = QStringLiteral("VT-%1").arg(slot);
        vt.modificationNum = 5 + slot;
        vt.vtRatios[0].priNoml = 7200 * (slot + 1);
        vt.vtRatios[0].secNoml = 120;
    }
    return station;
}

// A tree as the core gathers it: records without keys.
MeterStationSequenceResult gathered()
{
    ResultTreeBuilder builder;
    MeterStationSequenceResult tree = builder.station();
    tree.recordKey = 0;
    KeyClearer clearer;
    ResultTree::walk(tree, clearer);
    return tree;
}

void stamp(MeterStationSequenceResult& tree, qint64& lastKey, const QString& user = QStringLiteral("tech"))
{
    ResultTreeStamper(where(), user, saveTime, [&lastKey] { return ++lastKey; }).stamp(tree);
}

QVector<qint64> keysOf(const MeterStationSequenceResult& tree)
{
    KeyCollector collector;
    collector.keys << tree.recordKey;
    ResultTree::walk(tree, collector);
    return collector.keys;
}
}

void tst_ResultTreeStamper::newTreeGetsKeysAndLinks()
{
    MeterStationSequenceResult tree = gathered();
    qint64 lastKey = 5000;
    stamp(tree, lastKey);

    LinkCheck links;
    ResultTree::walk(tree, links);
    QCOMPARE(links.failures, QStringList());
    QCOMPARE(tree.sequenceResultId, QString::number(tree.recordKey));
    QCOMPARE(tree.meterStationKey, qint64(10));
    QCOMPARE(tree.meterStationId, QStringLiteral("ST-7"));
    QCOMPARE(tree.meterStationModificationNum, 4);
    QCOMPARE(tree.insertedBy, QStringLiteral("tech"));
    QCOMPARE(tree.insertedDateTime, saveTime);

    // The meter run shares the station result's key; a test's target and
    // metrology rows take the test's; every other key is a new one.
    const MeterSequenceResult& meter = tree.meterSequenceResult;
    QCOMPARE(meter.recordKey, tree.recordKey);
    QCOMPARE(meter.meterKey, qint64(11));
    QCOMPARE(meter.meterSerial, QStringLiteral("M-7"));
    for (const MeterTestResult& test : meter.results) {
        QCOMPARE(test.wfgTarget.recordKey, test.recordKey);
        QCOMPARE(test.metrologyResult.recordKey, test.recordKey);
        QCOMPARE(test.wfgTarget.insertedDateTime, saveTime);
    }
    for (const SiteScanTestResult& scan : tree.ssResults)
        QCOMPARE(scan.metrologyResult.recordKey, scan.recordKey);
    QSet<qint64> distinct;
    int rows = 0;
    for (const qint64 key : keysOf(tree)) {
        if (key == 0)
            continue; // the runs without tests: CT B, VT A and VT C
        QVERIFY(key > 5000);
        distinct.insert(key);
        ++rows;
    }
    QCOMPARE(keysOf(tree).count(0), 3);
    // Shared: the meter run's key and the 3 meter tests' and the scan's 7 embedded rows.
    QCOMPARE(distinct.size(), rows - 1 - 7);
    QCOMPARE(distinct.size(), int(lastKey - 5000));
}

// The stored-key rule: a second save of the same tree stores it under the
// same keys, and a test added since gets a key of its own.
void tst_ResultTreeStamper::keyedRecordsKeepTheirKeys()
{
    MeterStationSequenceResult tree = gathered();
    qint64 lastKey = 5000;
    stamp(tree, lastKey);
    const QVector<qint64> first = keysOf(tree);

    stamp(tree, lastKey, QStringLiteral("other"));
    QCOMPARE(keysOf(tree), first);
    QCOMPARE(lastKey, qint64(5000 + first.size() - 3 - 8));
    QCOMPARE(tree.meterSequenceResult.results.last().insertedBy, QStringLiteral("other"));

    ResultTreeBuilder builder;
    CtTestResult added = builder.ctTest(0, 12, TestSetup::CtRatioAndBurden, PHASE_C);
    added.recordKey = 0;
    for (CtBurdenAndRatioMeasurement& point : added.burdenAndRatioMeasurements)
        point.recordKey = 0;
    tree.appendTestResult(GenTestResult(added));
    const qint64 before = lastKey;
    stamp(tree, lastKey);
    QCOMPARE(lastKey, before + 1 + 3);
    const CtTestResult& stored = tree.ctSequenceResult[PHASE_C].results.last();
    QCOMPARE(stored.recordKey, before + 1);
    QCOMPARE(stored.ctSequenceResultKey, tree.ctSequenceResult[PHASE_C].recordKey);
    const QVector<qint64> again = keysOf(tree);
    for (const qint64 key : first)
        QVERIFY(again.contains(key));
}

// A CT run and a VT run in any slot are stamped the same way: a key and an
// identifier of their own, the slot's item named with its nominal ratio, the
// tests and their points linked; the runs without tests stay as they were.
void tst_ResultTreeStamper::transformerRunsAlike_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("slot");
    QTest::newRow("CT slot A") << "ct" << int(PHASE_A);
    QTest::newRow("CT slot C") << "ct" << int(PHASE_C);
    QTest::newRow("VT slot A") << "vt" << int(PHASE_A);
    QTest::newRow("VT slot B") << "vt" << int(PHASE_B);
}

void tst_ResultTreeStamper::transformerRunsAlike()
{
    QFETCH(QString, prefix);
    QFETCH(int, slot);
    const bool isCt = prefix == QLatin1String("ct");
    ResultTreeBuilder builder;
    MeterStationSequenceResult tree;
    if (isCt) {
        tree.appendTestResult(GenTestResult(builder.ctTest(0, 1, TestSetup::CtRatioAndBurden, quint8(slot))));
    } else {
        GenTestResult wrapped{TestSetup::VtRatioAndBurden};
        wrapped.castAsVtTestResult() = builder.vtTest(0, 1, TestSetup::VtRatioAndBurden, quint8(slot));
        tree.appendTestResult(wrapped);
    }
    KeyClearer clearer;
    ResultTree::walk(tree, clearer);
    qint64 lastKey = 5000;
    stamp(tree, lastKey);

    const MeterStation station = where();
    const I_DbRecord& run = isCt ? static_cast<const I_DbRecord&>(tree.ctSequenceResult[slot])
                                 : static_cast<const I_DbRecord&>(tree.vtSequenceResult[slot]);
    const KeyValues row = run.toKeyValues();
    QCOMPARE(run.recordKey, qint64(5002));
    QCOMPARE(row.value(QStringLiteral("sequenceResultId")), QStringLiteral("5002"));
    QCOMPARE(run.insertedDateTime, saveTime);
    const qint64 itemKey = isCt ? station.ct[slot].recordKey : station.vt[slot].recordKey;
    const QString serial = isCt ? station.ct[slot].ctSerial : station.vt[slot].vtSerial;
    const qint32 revision = isCt ? station.ct[slot].modificationNum : station.vt[slot].modificationNum;
    const double primary = isCt ? station.ct[slot].ctRatios[0].priNoml : station.vt[slot].vtRatios[0].priNoml;
    const double secondary = isCt ? 5 : 120;
    QCOMPARE(row.value(prefix + QStringLiteral("Key")), QString::number(itemKey));
    QCOMPARE(row.value(prefix + QStringLiteral("Serial")), serial);
    QCOMPARE(row.value(prefix + QStringLiteral("ModificationNum")), QString::number(revision));
    QCOMPARE(row.value(prefix + QStringLiteral("PriNoml")).toDouble(), primary);
    QCOMPARE(row.value(prefix + QStringLiteral("SecNoml")).toDouble(), secondary);

    LinkCheck links;
    ResultTree::walk(tree, links);
    QCOMPARE(links.failures, QStringList());
    QCOMPARE(links.rows, isCt ? 1 + 1 + 3 : 1 + 1 + 2);

    // Every other run holds no test and is left alone.
    KeyCollector keys;
    ResultTree::walk(tree, keys);
    QCOMPARE(keys.keys.count(0), 1 + 3 + 3 - 1);
    QVERIFY(tree.meterSequenceResult.meterSerial.isEmpty());
    for (int other = PHASE_A; other <= PHASE_C; ++other) {
        const CtSequenceResult& ct = tree.ctSequenceResult[other];
        const VtSequenceResult& vt = tree.vtSequenceResult[other];
        if (!isCt || other != slot)
            QVERIFY(ct.recordKey == 0 && ct.ctSerial.isEmpty() && ct.insertedBy.isEmpty());
        if (isCt || other != slot)
            QVERIFY(vt.recordKey == 0 && vt.vtSerial.isEmpty() && vt.insertedBy.isEmpty());
    }
}

ORVANE_TEST_MAIN(tst_ResultTreeStamper)
#include "tst_ResultTreeStamper.moc"
