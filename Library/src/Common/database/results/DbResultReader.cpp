/*
 * Rebuilds stored results from their rows, either one record by key or the list under a parent
 * key. byKey reads the top row and, for the sequence types, calls complete(), which asks the store
 * for each level below; byParent reads the rows of one list, lets fill() fetch what hangs under
 * each, and sorts them. The SQL text is kept per record type and only the key changes between
 * calls. Linked objects start out holding just their key from the row and are then replaced by the
 * full object read with that key.
 */
#include "DbResultReader.h"

#include "Common/database/DbCatalogue.h"
#include "Common/database/DbRevisionQuery.h"
#include "Common/database/DbRowReader.h"
#include "Common/database/DbSession.h"
#include "Common/database/results/ResultStore.h"
#include "Common/structs/db/results/EvseSequenceResult.h"
#include "Common/structs/db/results/MeterStationSequenceResult.h"
#include "Common/structs/db/results/TestResultList.h"

#include <type_traits>

namespace {
// Where the rows of a list are found, and whether deletion rows are left out
// (tests are, in test order; measurements and channels are not).
struct ListOf
{
    const char* parentColumn;
    bool currentTestsOnly;
};

// The pointer is only a type tag that selects the overload and is never dereferenced. A record
// type that is to be read with byParent needs its entry here.
ListOf listOf(const MeterTestResult*) { return {"meterSequenceResultKey", true}; }
ListOf listOf(const CtTestResult*) { return {"ctSequenceResultKey", true}; }
ListOf listOf(const VtTestResult*) { return {"vtSequenceResultKey", true}; }
ListOf listOf(const SiteScanTestResult*) { return {"meterStationSequenceResultKey", true}; }
// Charger tests use the plain child-row query, so the dirty filter and the test order written in
// listQuery do not apply to them; sortList still orders them.
ListOf listOf(const EvseTestResult*) { return {"evseSequenceResultKey", false}; }
ListOf listOf(const CtBurdenAndRatioMeasurement*) { return {"ctTestResultKey", false}; }
ListOf listOf(const VtBurdenAndRatioMeasurement*) { return {"vtTestResultKey", false}; }
ListOf listOf(const SiteScanChanResult*) { return {"siteScanTestResultKey", false}; }

SqlQuery listQuery(const QString& table, const ListOf& list, qint64 parentKey)
{
    if (!list.currentTestsOnly)
        return DbRevisionQuery::childRows(table, QLatin1String(list.parentColumn), parentKey);
    // Table and column names cannot be bound as values, so they are looked up in the catalogue
    // before being quoted into the text. An unknown name yields a query that carries the error in
    // place of a statement.
    const QString name = DbCatalogue::tableName(table);
    const QString column = DbCatalogue::columnName(name, QLatin1String(list.parentColumn));
    if (name.isEmpty() || column.isEmpty())
        return SqlQuery::failed(ErrorCodeString(ERR_DB_STATEMENT, QStringLiteral("Unknown table or column: ") + table
                                                                      + QLatin1Char('.') + QLatin1String(list.parentColumn)));
    // The key is bound as an integer, so the parent column's index is used.
    return SqlQuery(QStringLiteral("SELECT * FROM ") + SqlQuery::quotedName(name) + QStringLiteral(" WHERE ")
                        + SqlQuery::quotedName(column)
                        + QStringLiteral(" = ? AND IFNULL(dirty, 0) = 0 ORDER BY testIndex, testIteration"),
                    {parentKey});
}

// The queries of one record type, by key and by parent key. Their text
// follows from the type alone (catalogue names), so it is built once per type;
// a listing runs hundreds of them.
SqlQuery bound(SqlQuery shape, qint64 key)
{
    // Replaces the whole value list, so a shape must have exactly one placeholder. A failed shape
    // is passed on untouched and keeps its error for the reader.
    if (shape.isRunnable())
        shape.values = {key};
    return shape;
}

template<typename R>
SqlQuery byKeyQuery(qint64 recordKey)
{
    static const SqlQuery shape = DbRevisionQuery::byKey(R().getTableName(), 0);
    return bound(shape, recordKey);
}

template<typename R>
SqlQuery byParentQuery(qint64 parentKey)
{
    static const SqlQuery shape = listQuery(R().getTableName(), listOf(static_cast<R*>(nullptr)), 0);
    return bound(shape, parentKey);
}

// The children of one record of a list, and the list's order.
void fill(ResultStore& db, MeterTestResult& test)
{
    // The target is read even when its key is 0, whereas the metrology result is read only for a
    // nonzero key and otherwise stays as the row built it.
    test.wfgTarget = db.getWaveformTarget(test.wfgTarget.recordKey);
    if (test.metrologyResult.recordKey != 0)
        test.metrologyResult = db.getMetrologyResult(test.metrologyResult.recordKey);
}

void fill(ResultStore& db, CtTestResult& test)
{
    // Admittance and demagnetisation take no burden points, whatever rows point at them.
    if (test.testType != TestSetup::CtAdmittance && test.testType != TestSetup::CtDemagnetization)
        test.burdenAndRatioMeasurements = db.getCtBurdenAndRatioMeasurementsByCtTestResultKey(test.recordKey);
}

void fill(ResultStore& db, VtTestResult& test)
{
    test.burdenAndRatioMeasurements = db.getVtBurdenAndRatioMeasurementsByVtTestResultKey(test.recordKey);
}

void fill(ResultStore& db, SiteScanTestResult& scan)
{
    scan.chanResults = db.getSiteScanChanResultsBySiteScanTestResultKey(scan.recordKey);
    scan.metrologyResult = db.getMetrologyResult(scan.metrologyResult.recordKey);
}

// Chosen for records with nothing below them: charger tests, burden measurements and channel
// results.
template<typename R>
void fill(ResultStore&, R&)
{
}

// Default order for the test lists; the overloads below cover measurements and channels. It runs
// after the query, so this order is the one callers see, not that of the SQL.
template<typename R>
void sortList(QVector<R>& list)
{
    TestResultList::sortByTest(list);
}

void sortList(QVector<CtBurdenAndRatioMeasurement>& list) { TestResultList::sortByTargetBurden(list); }
void sortList(QVector<VtBurdenAndRatioMeasurement>& list) { TestResultList::sortByTargetBurden(list); }
void sortList(QVector<SiteScanChanResult>& list) { TestResultList::sortByChannel(list); }

// Must agree with the complete() overloads. A type listed without an overload does not compile,
// and one left out would be returned by byKey without its children.
template<typename R>
constexpr bool hasTree = std::is_same<R, MeterStationSequenceResult>::value || std::is_same<R, MeterSequenceResult>::value
                         || std::is_same<R, CtSequenceResult>::value || std::is_same<R, VtSequenceResult>::value
                         || std::is_same<R, EvseSequenceResult>::value;
}

DbResultReader::DbResultReader(DbSession& session, ResultStore& resultStore, const char* operationName)
    : db(session), store(resultStore), operation(operationName)
{
}

template<typename R>
R DbResultReader::row(qint64 recordKey, bool& found)
{
    // Both a missing row and a failed query end as a default record; found is what tells byKey
    // whether there is a stored row to complete.
    const std::optional<R> stored = DbRowReader(db, operation).first<R>(byKeyQuery<R>(recordKey));
    found = stored.has_value();
    return stored.value_or(R());
}

template<typename R>
R DbResultReader::byKey(qint64 recordKey)
{
    bool found = false;
    // The branch has to be decided at compile time, because WfgTarget and MetrologyResult have no
    // complete() overload. They are single rows and need no transaction here.
    if constexpr (!hasTree<R>) {
        return row<R>(recordKey, found);
    } else {
        // One snapshot for the whole tree: a writer on another thread comes
        // before or after it, never in between.
        R result;
        const ErrorCodeString ran = db.connection().transaction([&](const DbConnection::InTransaction&) {
            result = row<R>(recordKey, found);
            // Without this test, children would be looked up under the key of a default record.
            if (found)
                complete(store, result);
            return ErrorCodeString();
        });
        // A failed transaction is only logged, and the caller gets whatever had been read into
        // result by then.
        if (ran.errorCode != 0)
            DbRowReader(db, operation).warn(ran);
        return result;
    }
}

template<typename R>
QVector<R> DbResultReader::byParent(qint64 parentKey)
{
    // Opens no transaction itself, although fill() may run more queries for each row. A consistent
    // view across them comes from the transaction of an enclosing byKey or search.
    QVector<R> list = DbRowReader(db, operation).all<R>(byParentQuery<R>(parentKey));
    for (R& record : list)
        fill(store, record);
    sortList(list);
    return list;
}

// ---------------------------------------------------------------- completing a result

void DbResultReader::complete(ResultStore& db, MeterStationSequenceResult& station)
{
    station.meterSequenceResult = db.getMeterSequenceResult(station.meterSequenceResult.recordKey);
    station.ssResults = db.getSiteScanTestResultsByMeterStationSequenceResultKey(station.recordKey);
    // Every slot is read, key 0 too; the slot, not the stored test, gives the phase.
    for (quint8 phase = PHASE_A; phase <= PHASE_C; ++phase) {
        // A reference into the slot, so the assignment below replaces the stub in place; its key
        // is read before it is overwritten.
        CtSequenceResult& ct = station.ctSequenceResult[phase];
        ct = db.getCtSequenceResult(ct.recordKey);
        // A test stored with phase A but reached through the slot of phase C is returned as phase
        // C.
        for (CtTestResult& test : ct.results)
            test.phase = phase;
        VtSequenceResult& vt = station.vtSequenceResult[phase];
        vt = db.getVtSequenceResult(vt.recordKey);
        for (VtTestResult& test : vt.results)
            test.phase = phase;
    }
}

void DbResultReader::complete(ResultStore& db, MeterSequenceResult& meter)
{
    meter.results = db.getMeterTestResultsByMeterSequenceResultKey(meter.recordKey);
}

void DbResultReader::complete(ResultStore& db, CtSequenceResult& ct)
{
    ct.results = db.getCtTestResultsByCtSequenceResultKey(ct.recordKey);
}

void DbResultReader::complete(ResultStore& db, VtSequenceResult& vt)
{
    vt.results = db.getVtTestResultsByVtSequenceResultKey(vt.recordKey);
}

void DbResultReader::complete(ResultStore& db, EvseSequenceResult& evse)
{
    evse.results = db.getEvseTestResultsByEvseSequenceResultKey(evse.recordKey);
}

// The template bodies live in this source file, so other files can link only to the types
// instantiated here. A new record type needs its own line.
template MeterStationSequenceResult DbResultReader::byKey(qint64);
template MeterSequenceResult DbResultReader::byKey(qint64);
template CtSequenceResult DbResultReader::byKey(qint64);
template VtSequenceResult DbResultReader::byKey(qint64);
template EvseSequenceResult DbResultReader::byKey(qint64);
template WfgTarget DbResultReader::byKey(qint64);
template MetrologyResult DbResultReader::byKey(qint64);
template QVector<MeterTestResult> DbResultReader::byParent(qint64);
template QVector<CtTestResult> DbResultReader::byParent(qint64);
template QVector<VtTestResult> DbResultReader::byParent(qint64);
template QVector<SiteScanTestResult> DbResultReader::byParent(qint64);
template QVector<EvseTestResult> DbResultReader::byParent(qint64);
template QVector<CtBurdenAndRatioMeasurement> DbResultReader::byParent(qint64);
template QVector<VtBurdenAndRatioMeasurement> DbResultReader::byParent(qint64);
template QVector<SiteScanChanResult> DbResultReader::byParent(qint64);
