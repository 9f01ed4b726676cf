#pragma once

#include "Common/database/DbStatementCache.h"
#include "Common/database/KeyValueArray.h"
#include "Common/database/SqlQuery.h"
#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/LocalTimeScope.h"

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QVector>

#include <functional>

struct sqlite3;

// One SQLite connection to a file and the transactions on it. Every
// connection of the process shares one lock, so that one SQL text at a time
// runs anywhere in the process, each as a transaction of its own; a scope
// (transaction()) holds the lock and one transaction across several texts,
// and the texts run inside it join it, each undone alone when it fails.
//
// Durability (docs/ARCHITECTURE.md): a rollback journal deleted at commit,
// synchronous EXTRA. A commit that returned is on storage, and a power cut
// never leaves half a transaction. A connection is used by one thread at a
// time.
class DbConnection
{
public:
    // Runs one query inside the transaction of the call that hands it out.
    using InTransaction = std::function<ErrorCodeString(const SqlQuery&, KeyValueArray*)>;
    // Runs after the last statement and before COMMIT; an error rolls back.
    using BeforeCommit = std::function<ErrorCodeString(const InTransaction&)>;

    DbConnection(const QString& path, bool readOnly);
    ~DbConnection();
    DbConnection(const DbConnection&) = delete;
    DbConnection& operator=(const DbConnection&) = delete;

    // 101 "Database does not exist: " for a path without a file; `create`
    // makes an empty file instead.
    ErrorCodeString open(bool create = false);
    void close();
    void setPath(const QString& path);
    QString path() const { return filePath; }
    sqlite3* handle() const { return connection; }
    bool isOpen() const { return connection != nullptr; }

    // The queries in order as one transaction, rows of every statement
    // appended to `rows`; the first failure undoes them all, is logged with
    // "DB_ERR:" and returned.
    ErrorCodeString run(const QVector<SqlQuery>& queries, KeyValueArray* rows = nullptr,
                        const BeforeCommit& beforeCommit = BeforeCommit());
    // `work` as one transaction under the lock: every run() inside joins it;
    // an error from `work` or from COMMIT undoes all of it and is returned.
    ErrorCodeString transaction(const std::function<ErrorCodeString(const InTransaction&)>& work);

    // The whole file as committed, read under the lock; empty when it cannot
    // be read.
    QByteArray readFile();
    // Under the lock, closes every connection of the process to `path` and
    // runs `replace` (which puts a new file there).
    static ErrorCodeString replaceFile(const QString& path, const std::function<ErrorCodeString()>& replace);
    // The process-wide lock, for work on the file outside SQLite.
    static QMutex& lock();

    // Statements compiled on this connection since it opened.
    qint64 prepares() const { return statements.prepares(); }

private:
    ErrorCodeString openLocked(bool create);
    void closeLocked();
    ErrorCodeString runOne(const SqlQuery& query, KeyValueArray* rows);
    ErrorCodeString control(const char* text);
    ErrorCodeString sameRowStored(const SqlQuery& insert);

    QString filePath;
    bool readOnly = false;
    sqlite3* connection = nullptr;
    DbStatementCache statements;
    // Local date-times of what this connection read, reused by later reads.
    LocalTimeScope::Kept localTimes;
    // Transactions this connection is inside: the lock is held while > 0.
    int depth = 0;
};
