/*
 * Forwards the work of a session to its one DbConnection; the querySqlite3 forms differ only in
 * how they build the list of queries that run() receives. Both ways of setting a path resolve it
 * through RootPath first. The key generator and the user name belong to the process, not to a
 * session, so every session shares them.
 */
#include "DbSession.h"

#include "Common/database/RecordKeyGenerator.h"
#include "Common/drivers/RootPath.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex userNameMutex;
QString& userName()
{
    static QString name = QStringLiteral("Orvane");
    return name;
}
}

DbSession::DbSession(const QString& path, bool readOnly) : db(new DbConnection(RootPath::resolve(path), readOnly))
{
}

DbSession::~DbSession() = default;

ErrorCodeString DbSession::openDB()
{
    return db->open();
}

void DbSession::closeDB()
{
    db->close();
}

void DbSession::setDbPath(const QString& path)
{
    db->setPath(RootPath::resolve(path));
}

QString DbSession::getDbPath() const
{
    return db->path();
}

sqlite3* DbSession::getDbPtr() const
{
    return db->handle();
}

ErrorCodeString DbSession::querySqlite3(const QString& sql, KeyValueArray* rows)
{
    return db->run({SqlQuery(sql)}, rows);
}

ErrorCodeString DbSession::querySqlite3(const QString& sql, const QVariantList& values, KeyValueArray* rows)
{
    return db->run({SqlQuery(sql, values)}, rows);
}

ErrorCodeString DbSession::querySqlite3(const SqlQuery& query, KeyValueArray* rows)
{
    return db->run({query}, rows);
}

ErrorCodeString DbSession::querySqlite3(const QVector<SqlQuery>& queries, KeyValueArray* rows,
                                        const BeforeCommit& beforeCommit)
{
    return db->run(queries, rows, beforeCommit);
}

qint64 DbSession::generateUniqueKey()
{
    // One generator serves all sessions because it tells keys apart by remembering the last one it
    // made; two generators could give the same key within one millisecond.
    static RecordKeyGenerator generator;
    return generator.generate();
}

void DbSession::setInsertedByUsername(const QString& name)
{
    QMutexLocker locker(&userNameMutex);
    userName() = name;
}

QString DbSession::getInsertedByUsername()
{
    // The returned copy is made before the lock is released, so a concurrent change of the name
    // cannot disturb it.
    QMutexLocker locker(&userNameMutex);
    return userName();
}
