/*
 * Checks the searches that find results by serial, station or run identifier instead of by key.
 * The rows of a result share its identifier; the newest one counts, with the greater key deciding
 * between equal times, and if that row is dirty the searches find nothing. save() stores a full
 * tree at a fixed time and addRow() puts further rows of the same result beside it, so each test
 * decides which row is the newest. The rest covers exact text matching, list order, query counts,
 * admittance readings and a failed search.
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
// A fixed UTC time on one day, so the order of rows follows from the test and not from the clock.
// at(0, 5) is 07:00:00.005. The minute must stay within 0 to 59 and the milliseconds within 0 to
// 999, or the time is invalid.
QDateTime at(int minute, int msec = 0)
{
    return QDateTime(QDate(2024, 5, 6), QTime(7, minute, 0, msec), Qt::UTC);
}
}

class tst_DbResultSearch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void findsTheCurrentResultByEveryIdentifier();
    void aNewestDirtyRowHidesTheResultFromEverySearch();
    void aTieInTimeGoesToTheGreaterKey_data();
    void aTieInTimeGoesToTheGreaterKey();
    void onlyTheCurrentRevisionsSerialFindsIt();
    void containmentSearchesLookInEverySlot();
    void identifyingTextsMatchExactly_data();
    void identifyingTextsMatchExactly();
    void listsComeNewestFirst();
    void listingAStationQueriesItsOwnRowsOnly();
    void admittanceReadings();
    void aFailedSearchIsLoggedAndFindsNothing();

private:
    void exec(const QString& sql, const QVariantList& values = QVariantList())
    {
        QCOMPARE(db->querySqlite3(sql, values), ErrorCodeString());
    }
    MeterStationSequenceResult save(const QString& stationId = QStringLiteral("ST-1"),
                                    const QString& runId = QStringLiteral("run-1"));
    // Another row of the same station result: a later revision or its deletion.
    void addRow(MeterStationSequenceResult row, qint64 key, const QDateTime& inserted, bool dirty);

    // Both are replaced in init() for each test and each data row, while the builder below keeps
    // its state for the whole run.
    QScopedPointer<QTemporaryDir> dir;
    QScopedPointer<DatabaseHandle> db;
    ResultTreeBuilder builder;
};

void tst_DbResultSearch::init()
{
    dir.reset(new QTemporaryDir);
    db.reset(new DatabaseHandle(DbTestFiles::seedCopy(dir->filePath(QStringLiteral("a.db")))));
}

// Returns the tree as it was saved, for comparison with a search result. Calls with different
// identifiers still use the builder's serials for meters and transformers. A failed save is only
// logged here and shows up in the checks of the caller.
MeterStationSequenceResult tst_DbResultSearch::save(const QString& stationId, const QString& runId)
{
    MeterStationSequenceResult station = withoutJsonOnly(builder.station(stationId));
    station.sequenceResultId = runId;
    // The starting point for addRow(): a row at minute 1 or later is newer than this one.
    station.insertedDateTime = at(0);
    const ErrorCodeString saved = db->saveMeterStationSequenceResult(station);
    if (saved.errorCode != 0)
        qWarning() << saved.toString();
    return station;
}

// Inserts the station row alone. It still names the runs of the first save, so these are not
// stored twice and the new row reads as a full tree. The record is taken by value, which leaves
// the caller's copy as the expected result. The key must not be in use yet.
void tst_DbResultSearch::addRow(MeterStationSequenceResult row, qint64 key, const QDateTime& inserted, bool dirty)
{
    row.recordKey = key;
    row.insertedDateTime = inserted;
    row.dirty = dirty;
    QCOMPARE(db->querySqlite3(DatabaseHandle::genInsertRecordQuery(row)), ErrorCodeString());
}

void tst_DbResultSearch::findsTheCurrentResultByEveryIdentifier()
{
    const MeterStationSequenceResult station = save();
    const EvseSequenceResult evse = builder.evseRun();
    QCOMPARE(db->saveEvseSequenceResult(evse), ErrorCodeString());

    // The text argument selects the search by sequenceResultId; the overload with a number reads
    // by recordKey.
    QVERIFY(db->getMeterStationSequenceResult(QStringLiteral("run-1")) == station);
    QCOMPARE(db->getMeterStationSequenceResultsByMeterStationId(QStringLiteral("ST-1")),
             QVector<MeterStationSequenceResult>{station});
    QCOMPARE(db->getMeterSequenceResultsByMeterSerial(QStringLiteral("M-1")),
             QVector<MeterSequenceResult>{station.meterSequenceResult});
    QCOMPARE(db->getCtSequenceResultsByCtSerial(QStringLiteral("CT-2")).size(), 1);
    // The search returns the run with its tests loaded, not just the matching row.
    QCOMPARE(db->getCtSequenceResultsByCtSerial(QStringLiteral("CT-2")).at(0).results.size(), 2);
    QCOMPARE(db->getVtSequenceResultsByVtSerial(QStringLiteral("VT-B")),
             QVector<VtSequenceResult>{station.vtSequenceResult[PHASE_B]});
    QCOMPARE(db->getEvseSequenceResultByChargerSerial(QStringLiteral("CH-1")), QVector<EvseSequenceResult>{evse});

    // A search for a single result reports a miss with key 0, a search for several with an empty
    // list.
    QCOMPARE(db->getMeterStationSequenceResult(QStringLiteral("run-2")).recordKey, qint64(0));
    QVERIFY(db->getMeterStationSequenceResultsByMeterStationId(QStringLiteral("ST-2")).isEmpty());
    QVERIFY(db->getEvseSequenceResultByChargerSerial(QStringLiteral("CH-2")).isEmpty());
}

// Follows one result through three rows: saved at minute 0, deleted at minute 1 and stored again
// at minute 2. After the deletion the searches by run, by station and by meter run all miss it,
// though the first row still exists.
void tst_DbResultSearch::aNewestDirtyRowHidesTheResultFromEverySearch()
{
    const MeterStationSequenceResult station = save();
    addRow(station, builder.nextKey(), at(1), true);
    QCOMPARE(db->getMeterStationSequenceResult(QStringLiteral("run-1")).recordKey, qint64(0));
    QVERIFY(db->getMeterStationSequenceResultsByMeterStationId(QStringLiteral("ST-1")).isEmpty());
    QCOMPARE(db->getMeterStationSequenceResultWithMeterSequenceResultId(QStringLiteral("Meter-run")).recordKey,
             qint64(0));
    // The older row is still read by its key.
    QVERIFY(db->getMeterStationSequenceResult(station.recordKey) == station);
    // A dirty row that is not the newest hides nothing.
    addRow(station, builder.nextKey(), at(2), false);
    // Three rows now share the identifier, but they count as one result, so the list has one
    // entry.
    QCOMPARE(db->getMeterStationSequenceResultsByMeterStationId(QStringLiteral("ST-1")).size(), 1);
}

// In the first case the deletion has the greater key, counts as newer and hides the result. In the
// second it has the smaller key, so the saved row stays current.
void tst_DbResultSearch::aTieInTimeGoesToTheGreaterKey_data()
{
    QTest::addColumn<bool>("deletionHasGreaterKey");
    QTest::addColumn<bool>("found");
    QTest::newRow("deletion after the row") << true << false;
    QTest::newRow("deletion before the row") << false << true;
}

// A result and its moved copy, or a row and its deletion, written in one
// millisecond: the row with the greater key is the newer.
void tst_DbResultSearch::aTieInTimeGoesToTheGreaterKey()
{
    QFETCH(bool, deletionHasGreaterKey);
    QFETCH(bool, found);
    const MeterStationSequenceResult station = save();
    // Both rows carry the same time, and the keys lie 1000 apart in one direction or the other, so
    // nothing but the key can decide.
    addRow(station, station.recordKey + (deletionHasGreaterKey ? 1000 : -1000), station.insertedDateTime, true);
    QCOMPARE(db->getMeterStationSequenceResultsByMeterStationId(QStringLiteral("ST-1")).size(), found ? 1 : 0);
    QCOMPARE(db->getMeterStationSequenceResult(QStringLiteral("run-1")).recordKey, found ? station.recordKey : 0);
}

// Stores a second revision of one meter run with a changed serial. The newest row is chosen first
// and its serial compared afterwards. Filtering by serial first would find the outdated row for
// "M-1".
void tst_DbResultSearch::onlyTheCurrentRevisionsSerialFindsIt()
{
    MeterSequenceResult meter = withoutJsonOnly(builder.station()).meterSequenceResult;
    meter.insertedDateTime = at(0);
    QCOMPARE(db->saveMeterSequenceResult(meter), ErrorCodeString());
    MeterSequenceResult revision = meter;
    revision.recordKey = builder.nextKey();
    revision.insertedDateTime = at(1);
    revision.meterSerial = QStringLiteral("M-1b");
    // The revision is a complete tree of its own. A stored key cannot be used again for other
    // content, and each test has to name the new parent, or it would still be listed under the
    // first run.
    for (MeterTestResult& test : revision.results) {
        test.recordKey = builder.nextKey();
        test.meterSequenceResultKey = revision.recordKey;
        test.wfgTarget.recordKey = builder.nextKey();
        test.metrologyResult.recordKey = builder.nextKey();
    }
    QCOMPARE(db->saveMeterSequenceResult(revision), ErrorCodeString());
    QVERIFY(db->getMeterSequenceResultsByMeterSerial(QStringLiteral("M-1")).isEmpty());
    QCOMPARE(db->getMeterSequenceResultsByMeterSerial(QStringLiteral("M-1b")), QVector<MeterSequenceResult>{revision});
}

// The identifiers are changed in the station row alone, while the stored runs keep theirs. Finding
// the station by the new text shows that these searches read the slot columns of the station and
// not the run tables.
void tst_DbResultSearch::containmentSearchesLookInEverySlot()
{
    const MeterStationSequenceResult station = save();
    // The builder names the runs of every slot "CT-run" and "VT-run"; only
    // slot C holds this one.
    exec(QStringLiteral("UPDATE MeterStationSequenceResult SET ctSequenceResultIdC = 'ct-in-C', "
                        "vtSequenceResultIdB = 'vt-in-B'"));
    QCOMPARE(db->getMeterStationSequenceResultWithCtSequenceResultId(QStringLiteral("ct-in-C")).recordKey,
             station.recordKey);
    QCOMPARE(db->getMeterStationSequenceResultWithVtSequenceResultId(QStringLiteral("vt-in-B")).recordKey,
             station.recordKey);
    QCOMPARE(db->getMeterStationSequenceResultWithMeterSequenceResultId(QStringLiteral("Meter-run")).recordKey,
             station.recordKey);
    // The identifiers are swapped on purpose: a CT search must not look in the VT slots, nor the
    // other way round.
    QCOMPARE(db->getMeterStationSequenceResultWithCtSequenceResultId(QStringLiteral("vt-in-B")).recordKey, qint64(0));
    QCOMPARE(db->getMeterStationSequenceResultWithVtSequenceResultId(QStringLiteral("ct-in-C")).recordKey, qint64(0));
}

// The stored text holds a quote, double quotes, a percent sign and an underscore. With SQL LIKE,
// "O'Brien%" would match it, and so would the rows that differ only in letter case, because
// SQLite's LIKE ignores the case of ASCII letters. The empty text must not act as a match for
// everything.
void tst_DbResultSearch::identifyingTextsMatchExactly_data()
{
    QTest::addColumn<QString>("searched");
    QTest::addColumn<bool>("found");
    QTest::newRow("same text") << "O'Brien \"7\" 100%_a" << true;
    QTest::newRow("other case") << "o'brien \"7\" 100%_a" << false;
    QTest::newRow("percent as wildcard") << "O'Brien%" << false;
    QTest::newRow("underscore as wildcard") << "O'Brien \"7\" 100%_A" << false;
    QTest::newRow("trailing blank") << "O'Brien \"7\" 100%_a " << false;
    QTest::newRow("empty") << "" << false;
}

void tst_DbResultSearch::identifyingTextsMatchExactly()
{
    QFETCH(QString, searched);
    QFETCH(bool, found);
    const QString id = QStringLiteral("O'Brien \"7\" 100%_a");
    // One text serves as station and as run identifier, so both searches are tested with the same
    // input.
    save(id, id);
    QCOMPARE(db->getMeterStationSequenceResultsByMeterStationId(searched).size(), found ? 1 : 0);
    QCOMPARE(db->getMeterStationSequenceResult(searched).recordKey != 0, found);
}

void tst_DbResultSearch::listsComeNewestFirst()
{
    const MeterStationSequenceResult older = save(QStringLiteral("ST-1"), QStringLiteral("run-1"));
    MeterStationSequenceResult newer = withoutJsonOnly(builder.station(QStringLiteral("ST-1")));
    // A run identifier of its own makes this a second result. With "run-1" it would be a later
    // revision, and the list would show one entry instead of two.
    newer.sequenceResultId = QStringLiteral("run-2");
    newer.insertedDateTime = at(5);
    QCOMPARE(db->saveMeterStationSequenceResult(newer), ErrorCodeString());
    // Belongs to another station and must not appear in the list checked next.
    save(QStringLiteral("ST-2"), QStringLiteral("run-3"));
    QCOMPARE(db->getMeterStationSequenceResultsByMeterStationId(QStringLiteral("ST-1")),
             (QVector<MeterStationSequenceResult>{newer, older}));

    EvseSequenceResult first = builder.evseRun();
    first.sequenceResultId = QStringLiteral("evse-1");
    first.insertedDateTime = at(1);
    EvseSequenceResult second = builder.evseRun();
    second.sequenceResultId = QStringLiteral("evse-2");
    second.insertedDateTime = at(2);
    // Saved in one call, the older one first, so the expected order has to come from
    // insertedDateTime and not from the order of saving.
    QCOMPARE(db->saveEvseSequenceResult(QVector<EvseSequenceResult>{first, second}), ErrorCodeString());
    QCOMPARE(db->getEvseSequenceResultByChargerSerial(QStringLiteral("CH-1")),
             (QVector<EvseSequenceResult>{second, first}));
}

// With 29 stations stored, listing one of them costs as much as if it were alone. Reading a
// station by key takes 24 queries; here the search has already delivered the station row, so that
// one is saved and the search itself is added.
void tst_DbResultSearch::listingAStationQueriesItsOwnRowsOnly()
{
    save(QStringLiteral("ST-1"), QStringLiteral("run-1"));
    for (int i = 2; i < 30; ++i)
        save(QStringLiteral("ST-%1").arg(i), QStringLiteral("run-%1").arg(i));
    ResultTables::SelectCounter counter(*db);
    QCOMPARE(db->getMeterStationSequenceResultsByMeterStationId(QStringLiteral("ST-1")).size(), 1);
    // The search, then the tree of the one result found.
    QCOMPARE(counter.selects, 1 + 24 - 1);
    QCOMPARE(counter.fullScanSteps, 0);
}

// A station result yields one output row with a reading for each slot. It is listed only if slot A
// has an admittance test without error. r10 has a good reading in slot C but an error in A and is
// left out; r20 has A alone and is listed with the other slots empty.
void tst_DbResultSearch::admittanceReadings()
{
    // Station results started at minute 0, 10 and 20; CT A of the second has
    // no error-free admittance test; the third has one in slot A only.
    const auto withAdmittance = [&](const QString& runId, int startMinute, double slotA, bool errorInA, bool onlyA) {
        MeterStationSequenceResult station = withoutJsonOnly(builder.station());
        station.sequenceResultId = runId;
        station.startTime = at(startMinute);
        station.endTime = station.startTime;
        // Slot B holds no CT run in the builder's station, so just A and C are turned into
        // admittance tests.
        for (int phase : {PHASE_A, PHASE_C}) {
            CtTestResult& test = station.ctSequenceResult[phase].results[0];
            test.testType = TestSetup::CtAdmittance;
            // Slot C reads 1 more than slot A, so a mix-up of the two columns would show: r0 has
            // 1.5 in A and 2.5 in C.
            test.millisiemens = phase == PHASE_A ? slotA : slotA + 1;
            // Five milliseconds after the start time, which shows that the insertedDateTime of an
            // output row is the time of the test.
            test.insertedDateTime = at(startMinute, 5);
            if (phase == PHASE_A && errorInA)
                test.testError = QStringLiteral("Probe not connected");
        }
        if (onlyA)
            station.ctSequenceResult[PHASE_C].results.clear();
        QCOMPARE(db->saveMeterStationSequenceResult(station), ErrorCodeString());
    };
    withAdmittance(QStringLiteral("r0"), 0, 1.5, false, false);
    withAdmittance(QStringLiteral("r10"), 10, 2.5, true, false);
    withAdmittance(QStringLiteral("r20"), 20, 3.5, false, true);

    // The third argument limits the number of rows. 11 is more than there are, so both usable
    // results come back, the latest start first.
    KeyValueArray rows = db->getAdmittanceResultsByStationId(QStringLiteral("ST-1"), at(30), 11, Qt::DescendingOrder);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).value("meterStationSequenceResultId"), QStringLiteral("r20"));
    QCOMPARE(rows.at(0).value("ctAMillisiemens"), QStringLiteral("3.5"));
    // A slot without a reading gives an empty text and not "0", which would pass for a measured
    // value.
    QCOMPARE(rows.at(0).value("ctBMillisiemens"), QString());
    QCOMPARE(rows.at(0).value("ctCMillisiemens"), QString());
    QCOMPARE(rows.at(1).value("meterStationSequenceResultId"), QStringLiteral("r0"));
    QCOMPARE(rows.at(1).value("ctCMillisiemens"), QStringLiteral("2.5"));
    QCOMPARE(rows.at(1).value("insertedDateTime"), QStringLiteral("2024-05-06 07:00:00.005"));

    // Started exactly at the given time: not before it.
    rows = db->getAdmittanceResultsByStationId(QStringLiteral("ST-1"), at(20), -1, Qt::AscendingOrder);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).value("meterStationSequenceResultId"), QStringLiteral("r0"));
    // The limit applies after sorting and after unusable results are dropped: with rising order
    // and one row allowed, the earliest result r0 remains.
    rows = db->getAdmittanceResultsByStationId(QStringLiteral("ST-1"), at(30), 1, Qt::AscendingOrder);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).value("meterStationSequenceResultId"), QStringLiteral("r0"));
    // The quote is part of the name searched for, and no station has that name.
    QVERIFY(db->getAdmittanceResultsByStationId(QStringLiteral("ST-1'"), at(30), -1, Qt::AscendingOrder).isEmpty());
}

// A missing table gives an empty list, the same answer as for an unknown station, so the log is
// what tells the two apart.
void tst_DbResultSearch::aFailedSearchIsLoggedAndFindsNothing()
{
    save();
    exec(QStringLiteral("DROP TABLE MeterStationSequenceResult"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("DB_ERR"));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^QVector<MeterStationSequenceResult> DatabaseHandle::"
                                            "getMeterStationSequenceResultsByMeterStationId\\(const QString&\\) 1001: "
                                            "no such table"));
    QVERIFY(db->getMeterStationSequenceResultsByMeterStationId(QStringLiteral("ST-1")).isEmpty());
}

ORVANE_TEST_GUILESS_MAIN(tst_DbResultSearch)
#include "tst_DbResultSearch.moc"
