#include "DbResultWriter.h"

#include "Common/database/DbOperationName.h"
#include "Common/database/DbRecordTrees.h"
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
ErrorCodeString DbResultWriter::saveAll(const QVector<R>& results, Query (*deleteTree)(qint64))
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
            for (const Query& part : {deleteTree(result.recordKey), DbRecordTrees::rows(result)}) {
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
    return saveAll(results, genDeleteMeterStationSequenceResultQuery);
}

ErrorCodeString DbResultWriter::save(const QVector<MeterSequenceResult>& results)
{
    return saveAll(results, genDeleteMeterSequenceResultQuery);
}

ErrorCodeString DbResultWriter::save(const QVector<CtSequenceResult>& results)
{
    return saveAll(results, genDeleteCtSequenceResultQuery);
}

ErrorCodeString DbResultWriter::save(const QVector<VtSequenceResult>& results)
{
    return saveAll(results, genDeleteVtSequenceResultQuery);
}

ErrorCodeString DbResultWriter::save(const QVector<EvseSequenceResult>& results)
{
    return saveAll(results, genDeleteEvseSequenceResultQuery);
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
