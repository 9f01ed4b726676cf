#include "DbResultWriter.h"

#include "Common/drivers/DatabaseHandle.h"
#include "Common/drivers/SqlTemplate.h"
#include "Common/structs/db/results/EvseSequenceResult.h"
#include "Common/structs/db/results/MeterStationSequenceResult.h"

#include <QDebug>

namespace {
using Query = DbResultWriter::Query;

Query rowOf(const I_DbRecord& record)
{
    return {DatabaseHandle::genInsertRecordQuery(record)};
}

Query deleteTemplate(const char* fileName, qint64 recordKey)
{
    return {SqlTemplate::fromFile(DatabaseHandle::helperSqlScriptsPath + QLatin1String(fileName))
                .setValue(QStringLiteral("RECORD_KEY"), recordKey)
                .toQuery()};
}
}

DbResultWriter::DbResultWriter(DatabaseHandle& handle, const char* operationName)
    : db(handle), operation(operationName)
{
}

ErrorCodeString DbResultWriter::logged(const ErrorCodeString& result) const
{
    if (result.errorCode != 0)
        qWarning().noquote() << operation << result.toString();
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
    Query query;
    for (const R& result : results) {
        const ErrorCodeString valid = result.isValid(true);
        if (valid.errorCode != 0)
            return logged(valid);
        // Whatever is stored under the key goes first, in the same transaction,
        // so the new tree replaces it whole and no reader sees a mix of both.
        query += deleteTree(result.recordKey);
        query += insertTree(result);
    }
    return run(query);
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
    Query query = rowOf(meter);
    for (const MeterTestResult& test : meter.results)
        query += genInsertMeterTestResultQuery(test);
    return query;
}

Query DbResultWriter::genInsertMeterTestResultQuery(const MeterTestResult& test)
{
    return rowOf(test) + rowOf(test.wfgTarget) + rowOf(test.metrologyResult);
}

Query DbResultWriter::genInsertCtSequenceResultQuery(const CtSequenceResult& ct)
{
    Query query = rowOf(ct);
    for (const CtTestResult& test : ct.results)
        query += genInsertCtTestResultQuery(test);
    return query;
}

Query DbResultWriter::genInsertCtTestResultQuery(const CtTestResult& test)
{
    Query query = rowOf(test);
    for (const CtBurdenAndRatioMeasurement& point : test.burdenAndRatioMeasurements)
        query += rowOf(point);
    return query;
}

Query DbResultWriter::genInsertVtSequenceResultQuery(const VtSequenceResult& vt)
{
    Query query = rowOf(vt);
    for (const VtTestResult& test : vt.results)
        query += genInsertVtTestResultQuery(test);
    return query;
}

Query DbResultWriter::genInsertVtTestResultQuery(const VtTestResult& test)
{
    Query query = rowOf(test);
    for (const VtBurdenAndRatioMeasurement& point : test.burdenAndRatioMeasurements)
        query += rowOf(point);
    return query;
}

Query DbResultWriter::genInsertSiteScanResultQuery(const SiteScanTestResult& scan)
{
    Query query = rowOf(scan) + rowOf(scan.metrologyResult);
    for (const SiteScanChanResult& channel : scan.chanResults)
        query += rowOf(channel);
    return query;
}

Query DbResultWriter::genInsertEvseSequenceResultQuery(const EvseSequenceResult& evse)
{
    Query query = rowOf(evse);
    for (const EvseTestResult& test : evse.results)
        query += rowOf(test);
    return query;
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
