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
#include <QSet>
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

// The same template for many keys in one run: each of its tests against the
// key becomes a test against the keys of one bound JSON array.
Query deleteTemplateOfKeys(const char* fileName, const QVector<qint64>& keys)
{
    static QMutex mutex;
    static QHash<const char*, SqlQuery> filled;
    SqlQuery query;
    {
        QMutexLocker locker(&mutex);
        auto found = filled.find(fileName);
        if (found == filled.end()) {
            const QString anyKey = QStringLiteral("IN (SELECT value FROM json_each('${RECORD_KEYS}'))");
            QString text = SqlTemplate::readSqlFile(DbScripts::helperSqlScriptsPath + QLatin1String(fileName));
            text.replace(QStringLiteral("IN ('${RECORD_KEY}')"), anyKey);
            text.replace(QStringLiteral("= '${RECORD_KEY}'"), anyKey);
            found = filled.insert(fileName, SqlTemplate(text).setValue(QStringLiteral("RECORD_KEYS"), 0).toQuery());
        }
        query = *found;
    }
    if (query.isRunnable()) {
        QByteArray array = "[";
        for (const qint64 key : keys)
            array += QByteArray::number(key) + ',';
        array.back() = ']';
        query.namedValues.insert(QStringLiteral("RECORD_KEYS"), QString::fromLatin1(array));
    }
    return {query};
}

template<typename R>
bool keysDistinct(const QVector<R>& results, QVector<qint64>& keys)
{
    QSet<qint64> seen;
    seen.reserve(results.size());
    keys.reserve(results.size());
    for (const R& result : results) {
        if (seen.contains(result.recordKey))
            return false;
        seen.insert(result.recordKey);
        keys.append(result.recordKey);
    }
    return true;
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
ErrorCodeString DbResultWriter::saveAll(const QVector<R>& results, const char* deleteFile)
{
    if (results.isEmpty())
        return logged(ErrorCodeString(ERR_DB_EMPTY_QUERY, QStringLiteral("Empty SQL string")));
    for (const R& result : results) {
        const ErrorCodeString valid = result.isValid(true);
        if (valid.errorCode != 0)
            return logged(valid);
    }
    // Whatever is stored under a key goes first, so the new tree replaces it
    // whole and no reader sees a mix of both. Distinct keys have their trees
    // deleted in one run of the template before any insert; a key given
    // twice is saved in turn, each time over the one before.
    QVector<qint64> keys;
    const bool together = results.size() > 1 && keysDistinct(results, keys);
    // The statements run as they are made, inside the one transaction: a
    // vector of any length holds one tree's statements at a time.
    return logged(db.connection().transaction([&](const DbConnection::InTransaction& run) {
        const auto runAll = [&run](const Query& part) {
            for (const SqlQuery& query : part) {
                const ErrorCodeString ran = run(query, nullptr);
                if (ran.errorCode != 0)
                    return ran;
            }
            return ErrorCodeString();
        };
        if (together) {
            const ErrorCodeString deleted = runAll(deleteTemplateOfKeys(deleteFile, keys));
            if (deleted.errorCode != 0)
                return deleted;
        }
        for (const R& result : results) {
            if (!together) {
                const ErrorCodeString deleted = runAll(deleteTemplate(deleteFile, result.recordKey));
                if (deleted.errorCode != 0)
                    return deleted;
            }
            const ErrorCodeString inserted = runAll(DbRecordTrees::rows(result));
            if (inserted.errorCode != 0)
                return inserted;
        }
        return ErrorCodeString();
    }));
}

ErrorCodeString DbResultWriter::save(const QVector<MeterStationSequenceResult>& results)
{
    return saveAll(results, "deleteMeterStationSequenceResult.sql");
}

ErrorCodeString DbResultWriter::save(const QVector<MeterSequenceResult>& results)
{
    return saveAll(results, "deleteMeterSequenceResult.sql");
}

ErrorCodeString DbResultWriter::save(const QVector<CtSequenceResult>& results)
{
    return saveAll(results, "deleteCtSequenceResult.sql");
}

ErrorCodeString DbResultWriter::save(const QVector<VtSequenceResult>& results)
{
    return saveAll(results, "deletePtSequenceResult.sql");
}

ErrorCodeString DbResultWriter::save(const QVector<EvseSequenceResult>& results)
{
    return saveAll(results, "deleteEvseSequenceResult.sql");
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
