#include "DbResultWriter.h"

#include "Common/database/DbOperationName.h"
#include "Common/database/DbRecordStatements.h"
#include "Common/database/DbScripts.h"
#include "Common/database/DbSession.h"
#include "Common/database/SqlTemplate.h"
#include "Common/structs/db/results/EvseSequenceResult.h"
#include "Common/structs/db/results/MeterStationSequenceResult.h"

#include <QDebug>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace {
using Query = DbResultWriter::Query;

Query rowOf(const I_DbRecord& record)
{
    return {DbRecordStatements::insert(record)};
}

// The parent's row, then the statements of each child in order.
template<typename Child, typename ChildRows>
Query withChildren(const I_DbRecord& parent, const QVector<Child>& children, ChildRows childRows)
{
    Query query = rowOf(parent);
    for (const Child& child : children)
        query += childRows(child);
    return query;
}

// The delete templates are filled once; only the key changes.
Query deleteTemplate(const char* fileName, qint64 recordKey)
{
    static QMutex mutex;
    static QHash<const char*, SqlQuery> filled;
    SqlQuery query;
    {
        QMutexLocker locker(&mutex);
        auto found = filled.find(fileName);
        if (found == filled.end())
            found = filled.insert(fileName, SqlTemplate::fromFile(DbScripts::helperSqlScriptsPath
                                                                 + QLatin1String(fileName))
                                                .setValue(QStringLiteral("RECORD_KEY"), 0)
                                                .toQuery());
        query = *found;
    }
    if (query.isRunnable())
        query.namedValues.insert(QStringLiteral("RECORD_KEY"), recordKey);
    return {query};
}
}

DbResultWriter::DbResultWriter(DbSession& session, const char* operationName)
    : db(session), operation(operationName)
{
}

ErrorCodeString DbResultWriter::logged(const ErrorCodeString& result) const
{
    if (result.errorCode != 0)
        qWarning().noquote() << DbOperationName::shown(operation).constData() << result.toString();
    return result;
}

ErrorCodeString DbResultWriter::run(const Query& query)
{
    return logged(db.querySqlite3(query));
}

template<typename R>
ErrorCodeString DbResultWriter::saveAll(const QVector<R>& results, Query (*deleteTree)(qint64),
                                        Query (*insertTree)(const R&))
{
    if (results.isEmpty())
        return logged(ErrorCodeString(ERR_DB_EMPTY_QUERY, QStringLiteral("Empty SQL string")));
    for (const R& result : results) {
        const ErrorCodeString valid = result.isValid(true);
        if (valid.errorCode != 0)
            return logged(valid);
    }
    // The statements run as they are made, inside the one transaction: a
    // vector of any length holds one tree's statements at a time.
    return logged(db.connection().transaction([&](const DbConnection::InTransaction& run) {
        for (const R& result : results) {
            // Whatever is stored under the key goes first, so the new tree
            // replaces it whole and no reader sees a mix of both.
            for (const Query& part : {deleteTree(result.recordKey), insertTree(result)}) {
                for (const SqlQuery& query : part) {
                    const ErrorCodeString ran = run(query, nullptr);
                    if (ran.errorCode != 0)
                        return ran;
                }
            }
        }
        return ErrorCodeString();
    }));
}

ErrorCodeString DbResultWriter::save(const QVector<MeterStationSequenceResult>& results)
{
    return saveAll(results, genDeleteMeterStationSequenceResultQuery, genInsertMeterStationSequenceResultQuery);
}

ErrorCodeString DbResultWriter::save(const QVector<MeterSequenceResult>& results)
{
    return saveAll(results, genDeleteMeterSequenceResultQuery, genInsertMeterSequenceResultQuery);
}

ErrorCodeString DbResultWriter::save(const QVector<CtSequenceResult>& results)
{
    return saveAll(results, genDeleteCtSequenceResultQuery, genInsertCtSequenceResultQuery);
}

ErrorCodeString DbResultWriter::save(const QVector<VtSequenceResult>& results)
{
    return saveAll(results, genDeleteVtSequenceResultQuery, genInsertVtSequenceResultQuery);
}

ErrorCodeString DbResultWriter::save(const QVector<EvseSequenceResult>& results)
{
    return saveAll(results, genDeleteEvseSequenceResultQuery, genInsertEvseSequenceResultQuery);
}

// ---------------------------------------------------------------- inserts of a tree

Query DbResultWriter::genInsertMeterStationSequenceResultQuery(const MeterStationSequenceResult& station)
{
    Query query = rowOf(station);
    if (!station.meterSequenceResult.results.isEmpty())
        query += genInsertMeterSequenceResultQuery(station.meterSequenceResult);
    for (const CtSequenceResult& ct : station.ctSequenceResult) {
        if (!ct.results.isEmpty())
            query += genInsertCtSequenceResultQuery(ct);
    }
    for (const SiteScanTestResult& scan : station.ssResults)
        query += genInsertSiteScanResultQuery(scan);
    for (const VtSequenceResult& vt : station.vtSequenceResult) {
        if (!vt.results.isEmpty())
            query += genInsertVtSequenceResultQuery(vt);
    }
    return query;
}

Query DbResultWriter::genInsertMeterSequenceResultQuery(const MeterSequenceResult& meter)
{
    return withChildren(meter, meter.results, genInsertMeterTestResultQuery);
}

Query DbResultWriter::genInsertMeterTestResultQuery(const MeterTestResult& test)
{
    return rowOf(test) + rowOf(test.wfgTarget) + rowOf(test.metrologyResult);
}

Query DbResultWriter::genInsertCtSequenceResultQuery(const CtSequenceResult& ct)
{
    return withChildren(ct, ct.results, genInsertCtTestResultQuery);
}

Query DbResultWriter::genInsertCtTestResultQuery(const CtTestResult& test)
{
    return withChildren(test, test.burdenAndRatioMeasurements, rowOf);
}

Query DbResultWriter::genInsertVtSequenceResultQuery(const VtSequenceResult& vt)
{
    return withChildren(vt, vt.results, genInsertVtTestResultQuery);
}

Query DbResultWriter::genInsertVtTestResultQuery(const VtTestResult& test)
{
    return withChildren(test, test.burdenAndRatioMeasurements, rowOf);
}

Query DbResultWriter::genInsertSiteScanResultQuery(const SiteScanTestResult& scan)
{
    return rowOf(scan) + withChildren(scan.metrologyResult, scan.chanResults, rowOf);
}

Query DbResultWriter::genInsertEvseSequenceResultQuery(const EvseSequenceResult& evse)
{
    return withChildren(evse, evse.results, rowOf);
}

// ---------------------------------------------------------------- deletes of a tree

Query DbResultWriter::genDeleteMeterStationSequenceResultQuery(qint64 recordKey)
{
    return deleteTemplate("deleteMeterStationSequenceResult.sql", recordKey);
}

Query DbResultWriter::genDeleteMeterSequenceResultQuery(qint64 recordKey)
{
    return deleteTemplate("deleteMeterSequenceResult.sql", recordKey);
}

Query DbResultWriter::genDeleteCtSequenceResultQuery(qint64 recordKey)
{
    return deleteTemplate("deleteCtSequenceResult.sql", recordKey);
}

Query DbResultWriter::genDeleteVtSequenceResultQuery(qint64 recordKey)
{
    return deleteTemplate("deletePtSequenceResult.sql", recordKey);
}

Query DbResultWriter::genDeleteEvseSequenceResultQuery(qint64 recordKey)
{
    return deleteTemplate("deleteEvseSequenceResult.sql", recordKey);
}
