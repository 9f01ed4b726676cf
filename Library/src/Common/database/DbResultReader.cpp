/*
 * Reads one level of a stored result tree, turns its rows into records and asks the database
 * handle for the level below. Single records come through byKey, and sequence results are then
 * filled by the matching complete overload. Lists come through byParent, get their children where
 * they have any, and are sorted last. Descent goes through the handle, not from one method here to
 * another, so each level can be read on its own. A read that finds nothing gives a default record
 * or an empty list, not an error.
 */
#include "DbResultReader.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/database/DbCatalogue.h"
#include "Common/database/DbRevisionQuery.h"
#include "Common/database/DbRowReader.h"
#include "Common/structs/db/results/EvseSequenceResult.h"
#include "Common/structs/db/results/MeterStationSequenceResult.h"
#include "Common/structs/db/results/TestResultList.h"

DbResultReader::DbResultReader(DatabaseHandle& handle, const char* operationName)
    : db(handle), operation(operationName)
{
}

// Selects the rows under one parent that are not marked dirty; a null flag counts as 0, so such a
// row is kept. Table and column names cannot be bound as parameters, so they are looked up in the
// catalogue and quoted, and only the key is a parameter. An unknown name yields a failed query
// that carries the message in place of SQL.
SqlQuery DbResultReader::currentTests(const QString& table, const char* parentColumn, qint64 parentKey)
{
    const QString name = DbCatalogue::tableName(table);
    const QString column = DbCatalogue::columnName(name, QLatin1String(parentColumn));
    if (name.isEmpty() || column.isEmpty())
        return SqlQuery::failed(ErrorCodeString(ERR_DB_STATEMENT, QStringLiteral("Unknown table or column: ") + table
                                                                      + QLatin1Char('.') + QLatin1String(parentColumn)));
    // The key is bound as an integer, so the parent column's index is used.
    return SqlQuery(QStringLiteral("SELECT * FROM ") + SqlQuery::quotedName(name) + QStringLiteral(" WHERE ")
                        + SqlQuery::quotedName(column)
                        + QStringLiteral(" = ? AND IFNULL(dirty, 0) = 0 ORDER BY testIndex, testIteration"),
                    {parentKey});
}

// A default-constructed R is made just to ask for its table name. `found` may be null; it tells a
// missing row from a stored row that happens to hold default values, since both can look the same
// in the returned record.
template<typename R>
R DbResultReader::byKey(qint64 recordKey, bool* found)
{
    const std::optional<R> row = DbRowReader(db, operation).first<R>(DbRevisionQuery::byKey(R().getTableName(), recordKey));
    if (found)
        *found = row.has_value();
    return row.value_or(R());
}

// The tree below is read only when the row exists. Without that test a missing key would still
// start queries for the children of a default record.
template<typename R>
R DbResultReader::completeByKey(qint64 recordKey)
{
    bool found = false;
    R result = byKey<R>(recordKey, &found);
    if (found)
        complete(db, result);
    return result;
}

// `rows` chooses between two selections: CurrentTests leaves out dirty rows and orders by
// testIndex and testIteration, while the other choice takes every row under the parent in rowid
// order, dirty or not.
template<typename R>
QVector<R> DbResultReader::byParent(const char* column, qint64 key, Rows rows)
{
    const QString table = R().getTableName();
    return DbRowReader(db, operation)
        .all<R>(rows == Rows::CurrentTests ? currentTests(table, column, key)
                                           : DbRevisionQuery::childRows(table, QLatin1String(column), key));
}

// ---------------------------------------------------------------- one record by key

MeterStationSequenceResult DbResultReader::meterStationSequenceResult(qint64 recordKey)
{
    return completeByKey<MeterStationSequenceResult>(recordKey);
}

MeterSequenceResult DbResultReader::meterSequenceResult(qint64 recordKey)
{
    return completeByKey<MeterSequenceResult>(recordKey);
}

CtSequenceResult DbResultReader::ctSequenceResult(qint64 recordKey)
{
    return completeByKey<CtSequenceResult>(recordKey);
}

VtSequenceResult DbResultReader::vtSequenceResult(qint64 recordKey)
{
    return completeByKey<VtSequenceResult>(recordKey);
}

EvseSequenceResult DbResultReader::evseSequenceResult(qint64 recordKey)
{
    return completeByKey<EvseSequenceResult>(recordKey);
}

// A record with nothing to fill below it: there is no complete overload for this type, so byKey
// alone is enough. The same holds for metrologyResult.
WfgTarget DbResultReader::waveformTarget(qint64 recordKey)
{
    return byKey<WfgTarget>(recordKey);
}

MetrologyResult DbResultReader::metrologyResult(qint64 recordKey)
{
    return byKey<MetrologyResult>(recordKey);
}

// ---------------------------------------------------------------- the rows under a parent

QVector<MeterTestResult> DbResultReader::meterTestResults(qint64 meterSequenceResultKey)
{
    QVector<MeterTestResult> tests = byParent<MeterTestResult>("meterSequenceResultKey", meterSequenceResultKey,
                                                               Rows::CurrentTests);
    // The nested records serve as foreign keys at first: the recordKey that the row put into each
    // one is used for the read, and the full record then replaces the nested one.
    for (MeterTestResult& test : tests) {
        test.wfgTarget = db.getWaveformTarget(test.wfgTarget.recordKey);
        // Key 0 skips the read and leaves the nested record as the row built it. The waveform
        // target above is read whatever its key is.
        if (test.metrologyResult.recordKey != 0)
            test.metrologyResult = db.getMetrologyResult(test.metrologyResult.recordKey);
    }
    TestResultList::sortByTest(tests);
    return tests;
}

QVector<CtTestResult> DbResultReader::ctTestResults(qint64 ctSequenceResultKey)
{
    // The measurement points hang on each test's own recordKey. For the two test types skipped
    // below, the list stays as the row's constructor left it, and no query is spent on them.
    QVector<CtTestResult> tests = byParent<CtTestResult>("ctSequenceResultKey", ctSequenceResultKey, Rows::CurrentTests);
    for (CtTestResult& test : tests) {
        // Admittance and demagnetisation take no burden points, whatever rows point at them.
        if (test.testType != TestSetup::CtAdmittance && test.testType != TestSetup::CtDemagnetization)
            test.burdenAndRatioMeasurements = db.getCtBurdenAndRatioMeasurementsByCtTestResultKey(test.recordKey);
    }
    TestResultList::sortByTest(tests);
    return tests;
}

QVector<VtTestResult> DbResultReader::vtTestResults(qint64 vtSequenceResultKey)
{
    QVector<VtTestResult> tests = byParent<VtTestResult>("vtSequenceResultKey", vtSequenceResultKey, Rows::CurrentTests);
    // Unlike the CT tests, every VT test gets its points, whatever its type.
    for (VtTestResult& test : tests)
        test.burdenAndRatioMeasurements = db.getVtBurdenAndRatioMeasurementsByVtTestResultKey(test.recordKey);
    TestResultList::sortByTest(tests);
    return tests;
}

QVector<SiteScanTestResult> DbResultReader::siteScanTestResults(qint64 meterStationSequenceResultKey)
{
    // Scans hang directly on the station's key, not on a meter, CT or VT sequence.
    QVector<SiteScanTestResult> scans = byParent<SiteScanTestResult>(
        "meterStationSequenceResultKey", meterStationSequenceResultKey, Rows::CurrentTests);
    for (SiteScanTestResult& scan : scans) {
        scan.chanResults = db.getSiteScanChanResultsBySiteScanTestResultKey(scan.recordKey);
        // Read for key 0 as well, unlike in meterTestResults.
        scan.metrologyResult = db.getMetrologyResult(scan.metrologyResult.recordKey);
    }
    TestResultList::sortByTest(scans);
    return scans;
}

QVector<EvseTestResult> DbResultReader::evseTestResults(qint64 evseSequenceResultKey)
{
    // No dirty filter applies to these tests, so a row marked dirty is listed too. Nothing further
    // is read per test.
    QVector<EvseTestResult> tests = byParent<EvseTestResult>("evseSequenceResultKey", evseSequenceResultKey, Rows::All);
    TestResultList::sortByTest(tests);
    return tests;
}

QVector<CtBurdenAndRatioMeasurement> DbResultReader::ctMeasurements(qint64 ctTestResultKey)
{
    // Points are taken whatever their dirty flag; the sort replaces the rowid order in which the
    // query returns them.
    QVector<CtBurdenAndRatioMeasurement> points =
        byParent<CtBurdenAndRatioMeasurement>("ctTestResultKey", ctTestResultKey, Rows::All);
    TestResultList::sortByTargetBurden(points);
    return points;
}

QVector<VtBurdenAndRatioMeasurement> DbResultReader::vtMeasurements(qint64 vtTestResultKey)
{
    QVector<VtBurdenAndRatioMeasurement> points =
        byParent<VtBurdenAndRatioMeasurement>("vtTestResultKey", vtTestResultKey, Rows::All);
    TestResultList::sortByTargetBurden(points);
    return points;
}

QVector<SiteScanChanResult> DbResultReader::siteScanChanResults(qint64 siteScanTestResultKey)
{
    // All channel rows of the scan are taken, then put into channel order in place of stored
    // order.
    QVector<SiteScanChanResult> channels =
        byParent<SiteScanChanResult>("siteScanTestResultKey", siteScanTestResultKey, Rows::All);
    TestResultList::sortByChannel(channels);
    return channels;
}

// ---------------------------------------------------------------- completing a result

void DbResultReader::complete(DatabaseHandle& db, MeterStationSequenceResult& station)
{
    // The station must already carry its own recordKey and the keys of its nested results. Meter,
    // CT and VT sequences are found by those nested keys, whereas the site scans are found by the
    // station's key.
    station.meterSequenceResult = db.getMeterSequenceResult(station.meterSequenceResult.recordKey);
    station.ssResults = db.getSiteScanTestResultsByMeterStationSequenceResultKey(station.recordKey);
    // Every slot is read, key 0 too; the slot, not the stored test, gives the phase.
    for (quint8 phase = PHASE_A; phase <= PHASE_C; ++phase) {
        // A reference into the station, so the assignment below fills the slot itself. The key is
        // read from the slot before the loaded result overwrites it.
        CtSequenceResult& ct = station.ctSequenceResult[phase];
        ct = db.getCtSequenceResult(ct.recordKey);
        // This has to follow the load, which replaces the whole result list. A test loaded into
        // the PHASE_B slot ends up with PHASE_B even if its row named another phase.
        for (CtTestResult& test : ct.results)
            test.phase = phase;
        VtSequenceResult& vt = station.vtSequenceResult[phase];
        vt = db.getVtSequenceResult(vt.recordKey);
        for (VtTestResult& test : vt.results)
            test.phase = phase;
    }
}

// Needs only meter.recordKey to be set; a list already in `results` is replaced, not extended. The
// three overloads below work the same way.
void DbResultReader::complete(DatabaseHandle& db, MeterSequenceResult& meter)
{
    meter.results = db.getMeterTestResultsByMeterSequenceResultKey(meter.recordKey);
}

void DbResultReader::complete(DatabaseHandle& db, CtSequenceResult& ct)
{
    ct.results = db.getCtTestResultsByCtSequenceResultKey(ct.recordKey);
}

void DbResultReader::complete(DatabaseHandle& db, VtSequenceResult& vt)
{
    vt.results = db.getVtTestResultsByVtSequenceResultKey(vt.recordKey);
}

void DbResultReader::complete(DatabaseHandle& db, EvseSequenceResult& evse)
{
    evse.results = db.getEvseTestResultsByEvseSequenceResultKey(evse.recordKey);
}
