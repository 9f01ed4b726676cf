#include "DbResultWriter.h"

#include "Common/database/DbOperationName.h"
#include "Common/database/DbRecordTrees.h"
#include "Common/database/DbScripts.h"
#include "Common/database/DbSession.h"
#include "Common/database/SqlTemplate.h"
#include "Common/structs/db/results/EvseSequenceResult.h"
#include "Common/structs/db/results/MeterStationSequenceResult.h"

#include <QDebug>
#include <QSet>
#include <QStringList>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>

namespace {
using Query = DbResultWriter::Query;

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
                                        const StoredTreeRows& probe)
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
        for (int first = 0; first < results.size(); first += probedKeys) {
            const int end = std::min(int(results.size()), first + probedKeys);
            QVector<qint64> keys;
            keys.reserve(end - first);
            for (int i = first; i < end; ++i)
                keys << results.at(i).recordKey;
            QSet<qint64> stored;
            const ErrorCodeString probed = storedTrees(run, probe, keys, stored);
            if (probed.errorCode != 0)
                return probed;
            for (int i = first; i < end; ++i) {
                const R& result = results.at(i);
                // Whatever is stored under the key goes first, so the new
                // tree replaces it whole and no reader sees a mix of both;
                // a key this batch saved already is stored now.
                const bool replaces = stored.contains(result.recordKey);
                stored.insert(result.recordKey);
                for (const Query& part : {replaces ? deleteTree(result.recordKey) : Query(), DbRecordTrees::rows(result)}) {
                    for (const SqlQuery& query : part) {
                        const ErrorCodeString ran = run(query, nullptr);
                        if (ran.errorCode != 0)
                            return ran;
                    }
                }
            }
        }
        return ErrorCodeString();
    }));
}

ErrorCodeString DbResultWriter::storedTrees(const DbConnection::InTransaction& run, const StoredTreeRows& probe,
                                            const QVector<qint64>& keys, QSet<qint64>& stored)
{
    // One text for every batch: a short batch repeats its last key.
    QStringList marks;
    QVariantList values;
    for (int i = 0; i < probedKeys; ++i) {
        marks << QStringLiteral("?");
        values << keys.at(std::min(i, int(keys.size()) - 1));
    }
    const QString list = marks.join(QLatin1Char(','));
    const QString text = QStringLiteral("SELECT recordKey AS k FROM ") + SqlQuery::quotedName(probe.table)
                         + QStringLiteral(" WHERE recordKey IN (") + list + QStringLiteral(") UNION SELECT ")
                         + SqlQuery::quotedName(probe.childColumn) + QStringLiteral(" FROM ")
                         + SqlQuery::quotedName(probe.childTable) + QStringLiteral(" WHERE ")
                         + SqlQuery::quotedName(probe.childColumn) + QStringLiteral(" IN (") + list + QLatin1Char(')');
    KeyValueArray rows;
    const ErrorCodeString ran = run(SqlQuery(text, values + values), &rows);
    for (const KeyValues& row : rows)
        stored.insert(row.value(QStringLiteral("k")).toLongLong());
    return ran;
}

ErrorCodeString DbResultWriter::save(const QVector<MeterStationSequenceResult>& results)
{
    return saveAll(results, genDeleteMeterStationSequenceResultQuery,
                   {QStringLiteral("MeterStationSequenceResult"), QStringLiteral("SiteScanTestResult"), QStringLiteral("meterStationSequenceResultKey")});
}

ErrorCodeString DbResultWriter::save(const QVector<MeterSequenceResult>& results)
{
    return saveAll(results, genDeleteMeterSequenceResultQuery,
                   {QStringLiteral("MeterSequenceResult"), QStringLiteral("MeterTestResult"), QStringLiteral("meterSequenceResultKey")});
}

ErrorCodeString DbResultWriter::save(const QVector<CtSequenceResult>& results)
{
    return saveAll(results, genDeleteCtSequenceResultQuery,
                   {QStringLiteral("CtSequenceResult"), QStringLiteral("CtTestResult"), QStringLiteral("ctSequenceResultKey")});
}

ErrorCodeString DbResultWriter::save(const QVector<VtSequenceResult>& results)
{
    return saveAll(results, genDeleteVtSequenceResultQuery,
                   {QStringLiteral("VtSequenceResult"), QStringLiteral("VtTestResult"), QStringLiteral("vtSequenceResultKey")});
}

ErrorCodeString DbResultWriter::save(const QVector<EvseSequenceResult>& results)
{
    return saveAll(results, genDeleteEvseSequenceResultQuery,
                   {QStringLiteral("EvseSequenceResult"), QStringLiteral("EvseTestResult"), QStringLiteral("evseSequenceResultKey")});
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
