/*
 * Moves stored test results from one item (meter station, meter, CT, VT or charger) to its
 * replacement in a SQLite file, and checks which rows exist afterwards. The tests save a previous
 * item, its results or both, call transferResultsFromPreviousRecordToNewRecord, then read back
 * through the handle's getters and through plain SQL. The transfer adds rows and leaves the old
 * ones: copies under new keys for the new item, and rows with dirty set to 1 that mark the old
 * state as deleted. What counts as current is therefore decided by the newest row of an identity,
 * not by whether a row exists. The tests share no stored data, since init opens a new copy of the
 * seed database before each one.
 */
#include "Common/database/DatabaseHandle.h"
#include "helpers/TestRegistry.h"
#include "Common/structs/db/MeterStation.h"

#include "helpers/DbTestFiles.h"
#include "helpers/DbWriteFixtures.h"
#include "helpers/ResultTables.h"
#include "helpers/ResultTreeBuilder.h"

#include <QTemporaryDir>
#include <QTest>

using namespace DbWriteFixtures;

namespace {
// The current row of an item: newest by insertedDateTime, then by key.
KeyValues currentRow(DatabaseHandle& db, const QString& table, const QString& column, const QString& value)
{
    // Table and column names cannot be bound as SQL parameters, so they are quoted into the text;
    // the value is bound to the question mark.
    KeyValueArray rows;
    db.querySqlite3(QStringLiteral("SELECT * FROM ") + SqlQuery::quotedName(table) + QStringLiteral(" WHERE ")
                        + SqlQuery::quotedName(column)
                        + QStringLiteral(" = ? ORDER BY insertedDateTime DESC, recordKey DESC LIMIT 1"),
                    {value}, &rows);
    // With no matching row this gives an empty KeyValues, which isCurrent reads as "not current".
    return rows.value(0);
}

// True only if the item has a row and its newest one is not a deletion row. Finding some row for
// the value would prove nothing, as the rows of a deleted item stay in the table.
bool isCurrent(DatabaseHandle& db, const QString& table, const QString& column, const QString& value)
{
    const KeyValues row = currentRow(db, table, column, value);
    return !row.isEmpty() && row.value(QStringLiteral("dirty")) == QLatin1String("0");
}
}

// Each test works on its own database file. The moc include at the end is needed because this
// Q_OBJECT class is declared in a .cpp file.
class tst_DbResultTransfer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void stationResultsMoveToTheNewStation();
    void aMovedResultNeverReadsAsItsOlderState();
    void equipmentTheNewStationDropsIsDeleted();
    void transformerAndMeterResultsFollowTheNewSerial();
    void chargerResultsKeepTheirPortsPlace_data();
    void chargerResultsKeepTheirPortsPlace();
    void anItemWithoutResultsIsStillReplaced();
    void aRevisionUnderTheSameIdentityIsNotDeleted();
    void anInvalidItemOrResultWritesNothing();

private:
    QVector<MeterStationSequenceResult> saveRuns(const MeterStation& on, int count);

    // Declared before db: members are destroyed in reverse order, so the handle goes before the
    // directory that holds its file.
    QScopedPointer<QTemporaryDir> dir;
    QScopedPointer<DatabaseHandle> db;
    // Not replaced by init, so its state runs on from one test to the next.
    ResultTreeBuilder builder;
};

// Qt Test calls this before each test function and again before each data row, so rows left by one
// case cannot change the counts of another.
void tst_DbResultTransfer::init()
{
    dir.reset(new QTemporaryDir);
    db.reset(new DatabaseHandle(DbTestFiles::seedCopy(dir->filePath(QStringLiteral("a.db")))));
}

// Stores count runs for the station, one second apart, and returns them newest first. With count 2
// the result is run-1, run-0, the order in which the getter by station id is expected to list
// them, so callers can compare index by index.
QVector<MeterStationSequenceResult> tst_DbResultTransfer::saveRuns(const MeterStation& on, int count)
{
    QVector<MeterStationSequenceResult> runs;
    for (int i = 0; i < count; ++i) {
        // Fields that the tables do not hold are dropped here, so a run read back later can be
        // compared with this one as a whole.
        MeterStationSequenceResult run = withoutJsonOnly(builder.station(on.meterStationId));
        run.sequenceResultId = on.meterStationId + QStringLiteral("-run-%1").arg(i);
        // Links the run to the row of this station; the tests later check that the copy carries
        // the new station's key instead.
        run.meterStationKey = on.recordKey;
        run.insertedDateTime = fixedTime().addSecs(i);
        runs.prepend(run);
    }
    // QCOMPARE leaves its function with a bare return, which a function with a return value cannot
    // contain. A failed save is therefore printed here, and the caller's checks have to catch it.
    const ErrorCodeString saved = db->saveMeterStationSequenceResult(runs);
    if (saved.errorCode != 0)
        qWarning() << saved.toString();
    return runs;
}

void tst_DbResultTransfer::stationResultsMoveToTheNewStation()
{
    const MeterStation previous = station(100, QStringLiteral("ST-old"));
    QCOMPARE(db->saveMeterStation(previous), ErrorCodeString());
    const QVector<MeterStationSequenceResult> runs = saveRuns(previous, 2);
    // Holds only the result tables that have rows, so equipment rows written by the transfer do
    // not show up in the comparison below.
    const QMap<QString, int> before = ResultTables::rowCounts(*db);
    // A full copy, so the meter, CTs and VT keep their keys and serials; only the station itself
    // changes. This is what makes the equipment stay current further down.
    MeterStation next = previous;
    next.recordKey = 200;
    next.meterStationId = QStringLiteral("ST-new");
    next.modificationNum = 1;

    QCOMPARE(db->transferResultsFromPreviousRecordToNewRecord(previous, next), ErrorCodeString());

    // Every result row twice, and a deletion row for each station result;
    // the points stored under demagnetisation tests are read by no reader and
    // so not copied (two runs, two CT runs each, three points).
    QMap<QString, int> after = before;
    // Worked through for two runs: MeterStationSequenceResult goes from 2 to 4 and then to 6,
    // being 2 originals, 2 deletion rows and 2 copies. The CT points go from 24 to 48 and then
    // back to 36, because only 12 of the 24 are copied.
    for (auto it = after.begin(); it != after.end(); ++it)
        it.value() *= 2;
    after["MeterStationSequenceResult"] += 2;
    after["CtBurdenAndRatioMeasurement"] -= 2 * 2 * 3;
    QCOMPARE(ResultTables::rowCounts(*db), after);
    QVERIFY(!isCurrent(*db, "MeterStation", "meterStationId", "ST-old"));
    QVERIFY(isCurrent(*db, "MeterStation", "meterStationId", "ST-new"));
    // The equipment stays with the new station.
    QVERIFY(isCurrent(*db, "Meter", "meterSerial", previous.meter.meterSerial));
    QVERIFY(isCurrent(*db, "Ct", "ctSerial", previous.ct[PHASE_C].ctSerial));

    // The old rows are still in the table, but the newest row of each run no longer belongs to
    // ST-old, so a search by that station finds nothing.
    QVERIFY(db->getMeterStationSequenceResultsByMeterStationId(QStringLiteral("ST-old")).isEmpty());
    const QVector<MeterStationSequenceResult> moved =
        db->getMeterStationSequenceResultsByMeterStationId(QStringLiteral("ST-new"));
    QCOMPARE(moved.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const MeterStationSequenceResult& copy = moved.at(i);
        const MeterStationSequenceResult& old = runs.at(i);
        // The identifier names the run and survives the move; the record key names one row and
        // must be new, or the copy would collide with its original.
        QCOMPARE(copy.sequenceResultId, old.sequenceResultId);
        QVERIFY(copy.recordKey != old.recordKey);
        QCOMPARE(copy.meterStationKey, next.recordKey);
        // Taken from the new station's modification number, not from the stored run.
        QCOMPARE(copy.meterStationModificationNum, 1);
        QCOMPARE(copy.insertedBy, DatabaseHandle::getInsertedByUsername());
        QCOMPARE(copy.meterSequenceResult.meterKey, next.meter.recordKey);
        QCOMPARE(copy.ctSequenceResult[PHASE_C].ctSerial, next.ct[PHASE_C].ctSerial);
        const CtTestResult& ratio = copy.ctSequenceResult[PHASE_C].results.at(0);
        QCOMPARE(ratio.burdenAndRatioMeasurements.at(2).rcf,
                 old.ctSequenceResult[PHASE_C].results.at(0).burdenAndRatioMeasurements.at(2).rcf);
        // Links inside the copied tree must point to the copied parent. A point still holding the
        // old test's key would belong to the original tree.
        QCOMPARE(ratio.burdenAndRatioMeasurements.at(2).ctTestResultKey, ratio.recordKey);
        QCOMPARE(copy.meterSequenceResult.results.size(), old.meterSequenceResult.results.size());
        QCOMPARE(copy.meterSequenceResult.results.at(2).percentError, old.meterSequenceResult.results.at(2).percentError);
        QCOMPARE(copy.ssResults.at(0).chanResults.at(1).rms, old.ssResults.at(0).chanResults.at(1).rms);
        QCOMPARE(copy.vtSequenceResult[PHASE_B].results.at(0).burdenAndRatioMeasurements.size(), 2);
        // The old rows are still read by their keys.
        QVERIFY(db->getMeterStationSequenceResult(old.recordKey) == old);
    }
}

// The copy and the deletion row of its original share the identifier; the
// copy is written later, so it must be the newer row even within one
// millisecond.
void tst_DbResultTransfer::aMovedResultNeverReadsAsItsOlderState()
{
    const MeterStation previous = station(100, QStringLiteral("ST-old"));
    const QVector<MeterStationSequenceResult> runs = saveRuns(previous, 1);
    MeterStation next = station(200, QStringLiteral("ST-new"));
    QCOMPARE(db->transferResultsFromPreviousRecordToNewRecord(previous, next), ErrorCodeString());

    // Reads the whole history of one run, oldest first: the original, its deletion row, then the
    // copy.
    KeyValueArray rows;
    QCOMPARE(db->querySqlite3(QStringLiteral("SELECT recordKey, dirty, insertedDateTime FROM MeterStationSequenceResult "
                                             "WHERE sequenceResultId = ? ORDER BY insertedDateTime, recordKey"),
                              {runs.at(0).sequenceResultId}, &rows),
             ErrorCodeString());
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(1).value("dirty"), QStringLiteral("1"));
    QCOMPARE(rows.at(2).value("dirty"), QStringLiteral("0"));
    // Must be strictly less. With equal times the order would rest on the record keys alone.
    QVERIFY(rows.at(1).value("insertedDateTime") < rows.at(2).value("insertedDateTime"));
    // Looking up by identifier returns the newest row of the run, whereas the overload taking a
    // record key returns exactly that row.
    const MeterStationSequenceResult current = db->getMeterStationSequenceResult(runs.at(0).sequenceResultId);
    QCOMPARE(QString::number(current.recordKey), rows.at(2).value("recordKey"));
    QCOMPARE(current.meterStationId, QStringLiteral("ST-new"));
}

void tst_DbResultTransfer::equipmentTheNewStationDropsIsDeleted()
{
    // Equipment is compared by its own identity and not by slot: what the previous station had and
    // the new one has nowhere is deleted.
    const MeterStation previous = station(100, QStringLiteral("ST-old"));
    QCOMPARE(db->saveMeterStation(previous), ErrorCodeString());
    MeterStation next = station(200, QStringLiteral("ST-new"));
    // Keeps CT A (moved to slot B) and the VT; the meter and CTs B and C are new.
    next.ct[PHASE_B] = previous.ct[PHASE_A];
    // The VT keeps its slot, while CT A changes its slot; both have to remain current.
    next.vt[PHASE_A] = previous.vt[PHASE_A];
    QCOMPARE(db->transferResultsFromPreviousRecordToNewRecord(previous, next), ErrorCodeString());
    QVERIFY(!isCurrent(*db, "Meter", "meterSerial", previous.meter.meterSerial));
    QVERIFY(isCurrent(*db, "Ct", "ctSerial", previous.ct[PHASE_A].ctSerial));
    // Slot B is filled in the new station too, but with the former CT A, so the CT that used to
    // sit there counts as dropped.
    QVERIFY(!isCurrent(*db, "Ct", "ctSerial", previous.ct[PHASE_B].ctSerial));
    QVERIFY(!isCurrent(*db, "Ct", "ctSerial", previous.ct[PHASE_C].ctSerial));
    QVERIFY(isCurrent(*db, "Vt", "vtSerial", previous.vt[PHASE_A].vtSerial));
    QVERIFY(isCurrent(*db, "Meter", "meterSerial", next.meter.meterSerial));
    // A deletion row copies the row under the current user.
    QCOMPARE(currentRow(*db, "Meter", "meterSerial", previous.meter.meterSerial).value("insertedBy"),
             DatabaseHandle::getInsertedByUsername());
}

void tst_DbResultTransfer::transformerAndMeterResultsFollowTheNewSerial()
{
    // The parts of a station run are saved as runs of their own, without a station row, so that
    // each item type can be moved by its own overload.
    const MeterStationSequenceResult run = withoutJsonOnly(builder.station());
    const MeterSequenceResult meterRun = run.meterSequenceResult;
    const CtSequenceResult ctRun = run.ctSequenceResult[PHASE_A];
    const VtSequenceResult vtRun = run.vtSequenceResult[PHASE_B];
    QCOMPARE(db->saveMeterSequenceResult(meterRun), ErrorCodeString());
    QCOMPARE(db->saveCtSequenceResult(ctRun), ErrorCodeString());
    QCOMPARE(db->saveVtSequenceResult(vtRun), ErrorCodeString());

    // The old items take key and serial from the stored runs, which ties those runs to the item
    // being replaced.
    Meter oldMeter = meter(meterRun.meterKey, meterRun.meterSerial);
    Meter newMeter = meter(builder.nextKey(), QStringLiteral("M-new"));
    // A value other than the default, so the check on meterModificationNum below proves that it
    // was carried over.
    newMeter.modificationNum = 4;
    Ct oldCt = ct(ctRun.ctKey, ctRun.ctSerial);
    Ct newCt = ct(builder.nextKey(), QStringLiteral("CT-new"));
    Vt oldVt = vt(vtRun.vtKey, vtRun.vtSerial);
    Vt newVt = vt(builder.nextKey(), QStringLiteral("VT-new"));
    QCOMPARE(db->transferResultsFromPreviousRecordToNewRecord(oldMeter, newMeter), ErrorCodeString());
    QCOMPARE(db->transferResultsFromPreviousRecordToNewRecord(oldCt, newCt), ErrorCodeString());
    QCOMPARE(db->transferResultsFromPreviousRecordToNewRecord(oldVt, newVt), ErrorCodeString());

    QVERIFY(db->getMeterSequenceResultsByMeterSerial(meterRun.meterSerial).isEmpty());
    QVERIFY(db->getCtSequenceResultsByCtSerial(ctRun.ctSerial).isEmpty());
    QVERIFY(db->getVtSequenceResultsByVtSerial(vtRun.vtSerial).isEmpty());
    const QVector<MeterSequenceResult> meters = db->getMeterSequenceResultsByMeterSerial(QStringLiteral("M-new"));
    QCOMPARE(meters.size(), 1);
    QCOMPARE(meters.at(0).meterKey, newMeter.recordKey);
    QCOMPARE(meters.at(0).meterModificationNum, 4);
    QCOMPARE(meters.at(0).results.size(), 3);
    // The snapshot nested in a meter test is copied as well: new key, same measured values.
    QVERIFY(meters.at(0).results.at(1).metrologyResult.recordKey != meterRun.results.at(1).metrologyResult.recordKey);
    QCOMPARE(meters.at(0).results.at(1).metrologyResult.pp1VRms, meterRun.results.at(1).metrologyResult.pp1VRms);
    const QVector<CtSequenceResult> cts = db->getCtSequenceResultsByCtSerial(QStringLiteral("CT-new"));
    QCOMPARE(cts.size(), 1);
    QCOMPARE(cts.at(0).ctKey, newCt.recordKey);
    QCOMPARE(cts.at(0).results.at(0).burdenAndRatioMeasurements.size(), 3);
    QCOMPARE(cts.at(0).results.at(0).burdenAndRatioMeasurements.at(0).ctTestResultKey, cts.at(0).results.at(0).recordKey);
    // On an empty vector value(0) gives a default run, so a missing result fails this comparison,
    // where at(0) would be out of range.
    QCOMPARE(db->getVtSequenceResultsByVtSerial(QStringLiteral("VT-new")).value(0).vtKey, newVt.recordKey);
    QVERIFY(!isCurrent(*db, "Meter", "meterSerial", meterRun.meterSerial));
    QVERIFY(isCurrent(*db, "Ct", "ctSerial", QStringLiteral("CT-new")));
}

// portRunOn is the port name stored in the run, movedPort the name expected after the move. An
// empty name means that no port of the new charger corresponds.
void tst_DbResultTransfer::chargerResultsKeepTheirPortsPlace_data()
{
    QTest::addColumn<QString>("portRunOn");
    QTest::addColumn<QString>("movedPort");
    QTest::newRow("second port") << "Right" << "R";
    QTest::newRow("first port") << "Left" << "L";
    // Port names are matched exactly, so "right" is not the port "Right".
    QTest::newRow("letter case differs") << "right" << "";
    QTest::newRow("port unknown to the previous charger") << "Gone" << "";
    // "Third" is known to the previous charger at index 2, but the new one has only indexes 0 and
    // 1.
    QTest::newRow("index the new charger lacks") << "Third" << "";
}

// A port is carried over by its place, not by its name. "Right" is found at index 1 of the
// previous charger, and index 1 of the new one is named "R", so the moved run reads "R".
void tst_DbResultTransfer::chargerResultsKeepTheirPortsPlace()
{
    QFETCH(QString, portRunOn);
    QFETCH(QString, movedPort);
    EvseCharger previous = charger(300, QStringLiteral("CH-1"));
    previous.ports.append(EvsePort(1, QStringLiteral("Right"), PortType::CCS1_AC));
    previous.ports.append(EvsePort(2, QStringLiteral("Third"), PortType::CCS1_AC));
    // Ports refer to their charger by key, so the link is set for the appended ports as well as
    // for the one the fixture made.
    for (EvsePort& port : previous.ports)
        port.evseChargerKey = previous.recordKey;
    EvseCharger next = charger(400, QStringLiteral("CH-2"));
    next.ports = {EvsePort(0, QStringLiteral("L"), PortType::CCS1_AC), EvsePort(1, QStringLiteral("R"), PortType::CCS1_AC)};
    for (EvsePort& port : next.ports)
        port.evseChargerKey = next.recordKey;
    EvseSequenceResult run = builder.evseRun();
    run.evseChargerSerial = previous.chargerSerial;
    run.evsePortName = portRunOn;
    QCOMPARE(db->saveEvseSequenceResult(run), ErrorCodeString());

    QCOMPARE(db->transferResultsFromPreviousRecordToNewRecord(previous, next), ErrorCodeString());
    const QVector<EvseSequenceResult> moved = db->getEvseSequenceResultByChargerSerial(QStringLiteral("CH-2"));
    // A port without a counterpart does not stop the move: the run goes to the new charger in all
    // five cases, only its port name is left empty.
    QCOMPARE(moved.size(), 1);
    QCOMPARE(moved.at(0).evsePortName, movedPort);
    QCOMPARE(moved.at(0).evseChargerKey, next.recordKey);
    QCOMPARE(moved.at(0).results.size(), 2);
    QCOMPARE(moved.at(0).results.at(1).evseSequenceResultKey, moved.at(0).recordKey);
    QCOMPARE(moved.at(0).results.at(0).protocolUsed, QStringLiteral("DIN 70121"));
    QVERIFY(db->getEvseSequenceResultByChargerSerial(QStringLiteral("CH-1")).isEmpty());
    // These are the new charger's two ports. The previous charger was never saved, and replacing
    // it adds no port rows for it.
    QCOMPARE(count(*db, QStringLiteral("EvsePort")), 2);
}

void tst_DbResultTransfer::anItemWithoutResultsIsStillReplaced()
{
    const MeterStation previous = station(100, QStringLiteral("ST-old"));
    QCOMPARE(db->saveMeterStation(previous), ErrorCodeString());
    const MeterStation next = station(200, QStringLiteral("ST-new"));
    QCOMPARE(db->transferResultsFromPreviousRecordToNewRecord(previous, next), ErrorCodeString());
    // The extra parentheses keep the comma of the template arguments from splitting the macro's
    // arguments. An empty map means that no result table has a row.
    QCOMPARE(ResultTables::rowCounts(*db), (QMap<QString, int>()));
    QVERIFY(!isCurrent(*db, "MeterStation", "meterStationId", "ST-old"));
    QVERIFY(isCurrent(*db, "MeterStation", "meterStationId", "ST-new"));
    QVERIFY(!isCurrent(*db, "Meter", "meterSerial", previous.meter.meterSerial));
    QVERIFY(!isCurrent(*db, "Vt", "vtSerial", previous.vt[PHASE_A].vtSerial));
    // Three rows: the previous meter, its deletion row and the new meter.
    QCOMPARE(count(*db, QStringLiteral("Meter")), 3);
}

// Here the new record is a later revision of the same station: same identifier, new key and
// modification number. A deletion row for ST-1 would compete with the revision for being its
// newest row.
void tst_DbResultTransfer::aRevisionUnderTheSameIdentityIsNotDeleted()
{
    const MeterStation previous = station(100, QStringLiteral("ST-1"));
    QCOMPARE(db->saveMeterStation(previous), ErrorCodeString());
    const QVector<MeterStationSequenceResult> runs = saveRuns(previous, 1);
    MeterStation next = previous;
    next.recordKey = 200;
    next.modificationNum = 1;
    QCOMPARE(db->transferResultsFromPreviousRecordToNewRecord(previous, next), ErrorCodeString());
    QCOMPARE(currentRow(*db, "MeterStation", "meterStationId", "ST-1").value("recordKey"), QStringLiteral("200"));
    // Keys 100 and 200 and nothing else; a third row would be a deletion row.
    QCOMPARE(count(*db, QStringLiteral("MeterStation")), 2);
    // Both the original run and its copy now belong to ST-1, yet only the copy may be listed.
    const QVector<MeterStationSequenceResult> moved = db->getMeterStationSequenceResultsByMeterStationId("ST-1");
    QCOMPARE(moved.size(), 1);
    QCOMPARE(moved.at(0).meterStationKey, qint64(200));
    QVERIFY(moved.at(0).recordKey != runs.at(0).recordKey);
}

// Items and results are written together or not at all, whether the refusal comes from the new
// item or from a stored result.
void tst_DbResultTransfer::anInvalidItemOrResultWritesNothing()
{
    const MeterStation previous = station(100, QStringLiteral("ST-old"));
    QCOMPARE(db->saveMeterStation(previous), ErrorCodeString());
    saveRuns(previous, 1);
    // Taken after the setup, so the comparisons at the end cover both refused transfers.
    const int stations = count(*db, QStringLiteral("MeterStation"));
    const QMap<QString, int> results = ResultTables::rowCounts(*db);
    MeterStation next = station(200, QStringLiteral("ST-new"));

    MeterStation unkeyed = next;
    // A record key of 0 means "not set", and such an item is refused.
    unkeyed.recordKey = 0;
    QCOMPARE(db->transferResultsFromPreviousRecordToNewRecord(previous, unkeyed).errorCode, ERR_BAD_DATA);
    // A stored result that no longer passes its own check stops the move.
    QCOMPARE(db->querySqlite3(QStringLiteral("UPDATE MeterStationSequenceResult SET userName = ''")), ErrorCodeString());
    // The new station is valid here; the reason for the refusal is the stored run, and the error
    // text names its failed check.
    const ErrorCodeString refused = db->transferResultsFromPreviousRecordToNewRecord(previous, next);
    QCOMPARE(refused.errorCode, ERR_BAD_DATA);
    QVERIFY(refused.errorString.contains(QStringLiteral("username")));
    QCOMPARE(count(*db, QStringLiteral("MeterStation")), stations);
    QCOMPARE(ResultTables::rowCounts(*db), results);
}

ORVANE_TEST_GUILESS_MAIN(tst_DbResultTransfer)
#include "tst_DbResultTransfer.moc"
