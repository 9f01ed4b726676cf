#include "DbConnection.h"

#include "Common/database/SqliteStatementRunner.h"
#include "Common/structs/db/LocalTimeScope.h"

#include <sqlite3.h>

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSet>

#include <algorithm>

namespace {
// Never destroyed: a handle held in a static lives until after them.
QMutex& busyMutex()
{
    static QMutex* const mutex = new QMutex;
    return *mutex;
}

// Every connection of the process, so that a replaced file can have all its
// connections closed. Lock order: the busy lock before this one.
QMutex& registryMutex()
{
    static QMutex* const mutex = new QMutex;
    return *mutex;
}

QSet<DbConnection*>& registry()
{
    static QSet<DbConnection*>* const connections = new QSet<DbConnection*>;
    return *connections;
}

QString samePath(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

// A rollback journal that is deleted at commit, with every step flushed and
// the folder flushed after the journal is gone: a power cut leaves either the
// old or the new state of a transaction, and an acknowledged commit cannot be
// rolled back by a journal that reappears. The file stays the only file: no
// log or shared-memory file lives beside it between transactions.
const char* const writablePragmas = "PRAGMA journal_mode = DELETE; PRAGMA synchronous = EXTRA;";
const char* const readOnlyPragmas = "PRAGMA synchronous = EXTRA;";
}

QMutex& DbConnection::lock()
{
    return busyMutex();
}

DbConnection::DbConnection(const QString& path, bool readOnlyFlag) : filePath(path), readOnly(readOnlyFlag)
{
    QMutexLocker locker(&registryMutex());
    registry().insert(this);
}

DbConnection::~DbConnection()
{
    QMutexLocker locker(&registryMutex());
    registry().remove(this);
    closeLocked();
}

ErrorCodeString DbConnection::open(bool create)
{
    QMutexLocker locker(&busyMutex());
    return openLocked(create);
}

ErrorCodeString DbConnection::openLocked(bool create)
{
    if (!create && !QFileInfo::exists(filePath))
        return ErrorCodeString(ERR_FILE_OPEN, QStringLiteral("Database does not exist: ") + filePath);
    {
        QMutexLocker locker(&registryMutex());
        closeLocked();
    }
    // Every use of the connection is under the process-wide lock, so SQLite's
    // own mutex around each call (each column of each row) is not needed.
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE))
                      | SQLITE_OPEN_NOMUTEX;
    sqlite3* opened = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(filePath).constData(), &opened, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(opened));
        sqlite3_close(opened);
        return ErrorCodeString(ERR_DB_MODIFIER + rc, QStringLiteral("Cannot open database: ") + message);
    }
    // A file that is no database fails here or at its first query alike; the
    // mode is then left as it is.
    SqliteStatementRunner::exec(opened, readOnly ? readOnlyPragmas : writablePragmas);
    QMutexLocker locker(&registryMutex());
    connection = opened;
    return ErrorCodeString();
}

void DbConnection::close()
{
    QMutexLocker locker(&registryMutex());
    closeLocked();
}

void DbConnection::closeLocked()
{
    if (connection) {
        statements.clear();
        sqlite3_close(connection);
        connection = nullptr;
    }
}

void DbConnection::setPath(const QString& path)
{
    close();
    filePath = path;
}

ErrorCodeString DbConnection::control(const char* text)
{
    return SqliteStatementRunner::run(connection, statements, SqlQuery(QLatin1String(text)), nullptr);
}

ErrorCodeString DbConnection::sameRowStored(const SqlQuery& insert)
{
    const ErrorCodeString conflict(ERR_DB_MODIFIER + SQLITE_CONSTRAINT, insert.conflictMessage);
    if (!insert.sameRowCheck)
        return conflict;
    KeyValueArray found;
    const ErrorCodeString ran = SqliteStatementRunner::run(connection, statements, (*insert.sameRowCheck)(), &found);
    if (ran.errorCode != 0)
        return ran;
    return found.isEmpty() ? conflict : ErrorCodeString();
}

ErrorCodeString DbConnection::runOne(const SqlQuery& query, KeyValueArray* rows)
{
    if (!query.isRunnable())
        return query.error;
    if (query.text.isEmpty())
        return ErrorCodeString(ERR_DB_EMPTY_QUERY, QStringLiteral("Empty SQL string"));
    const int changesBefore = sqlite3_total_changes(connection);
    ErrorCodeString result = SqliteStatementRunner::run(connection, statements, query, rows);
    if (result.errorCode == 0 && !query.conflictMessage.isEmpty() && sqlite3_total_changes(connection) == changesBefore)
        result = sameRowStored(query);
    return result;
}

ErrorCodeString DbConnection::run(const QVector<SqlQuery>& queries, KeyValueArray* rows,
                                  const BeforeCommit& beforeCommit)
{
    if (queries.isEmpty())
        return ErrorCodeString(ERR_DB_EMPTY_QUERY, QStringLiteral("Empty SQL string"));
    for (const SqlQuery& query : queries) {
        if (!query.isRunnable()) {
            qWarning() << Q_FUNC_INFO << "DB_ERR:" << query.error.toString();
            return query.error;
        }
        if (query.text.isEmpty())
            return ErrorCodeString(ERR_DB_EMPTY_QUERY, QStringLiteral("Empty SQL string"));
    }
    const auto all = [&](const InTransaction& inside) {
        ErrorCodeString result;
        for (int i = 0; result.errorCode == 0 && i < queries.size(); ++i)
            result = inside(queries.at(i), rows);
        if (result.errorCode == 0 && beforeCommit)
            result = beforeCommit(inside);
        return result;
    };
    if (depth > 0) {
        // Inside a scope: a savepoint makes this call all or nothing on its
        // own. Queries that only read have nothing to undo (the readers of a
        // tree run dozens of them in one scope).
        const bool reads = !beforeCommit && std::all_of(queries.cbegin(), queries.cend(), [this](const SqlQuery& query) {
            return statements.onlyReads(query.text);
        });
        ErrorCodeString result = reads ? ErrorCodeString() : control("SAVEPOINT query");
        if (result.errorCode == 0)
            result = all([this](const SqlQuery& query, KeyValueArray* into) { return runOne(query, into); });
        if (result.errorCode == 0)
            return reads ? result : control("RELEASE query");
        if (!reads) {
            control("ROLLBACK TO query");
            control("RELEASE query");
        }
        qWarning() << Q_FUNC_INFO << "DB_ERR:" << result.toString();
        return result;
    }
    return transaction(all);
}

ErrorCodeString DbConnection::transaction(const std::function<ErrorCodeString(const InTransaction&)>& work)
{
    const InTransaction inside = [this](const SqlQuery& query, KeyValueArray* rows) { return runOne(query, rows); };
    if (depth > 0)
        return work(inside);
    // The connection is opened under the lock too, so that a file being
    // replaced never has a connection opened on it half way.
    QMutexLocker locker(&busyMutex());
    if (!connection) {
        const ErrorCodeString opened = openLocked(false);
        if (opened.errorCode != 0)
            return opened;
    }
    ErrorCodeString result = control("BEGIN");
    if (result.errorCode == 0) {
        // The records built from one snapshot share their stamps.
        const LocalTimeScope stamps(localTimes);
        ++depth;
        result = work(inside);
        --depth;
    }
    if (result.errorCode == 0)
        result = control("COMMIT");
    if (result.errorCode != 0) {
        // Undoes every statement of the transaction; a failed COMMIT is reported too.
        if (!sqlite3_get_autocommit(connection))
            control("ROLLBACK");
        qWarning() << Q_FUNC_INFO << "DB_ERR:" << result.toString();
    }
    return result;
}

QByteArray DbConnection::readFile()
{
    // Under the lock no transaction of the process is half way.
    QMutexLocker locker(&busyMutex());
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

ErrorCodeString DbConnection::replaceFile(const QString& path, const std::function<ErrorCodeString()>& replace)
{
    QMutexLocker locker(&busyMutex());
    {
        QMutexLocker connections(&registryMutex());
        const QString target = samePath(path);
        for (DbConnection* other : registry()) {
            if (samePath(other->filePath) == target)
                other->closeLocked();
        }
    }
    return replace();
}
