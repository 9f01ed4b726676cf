#pragma once

#include "Common/database/DbConnection.h"
#include "Common/database/KeyValueArray.h"
#include "Common/database/SqlQuery.h"
#include "Common/structs/ErrorCodeString.h"

#include <QString>
#include <QVariantList>
#include <QVector>

#include <memory>

struct sqlite3;

// The handle's connection to one file and the plain running of SQL on it,
// with what every writer stamps on a row: a fresh key and the user's name.
class DbSession
{
public:
    using InTransaction = DbConnection::InTransaction;
    using BeforeCommit = DbConnection::BeforeCommit;

    // The path goes through RootPath, so "/home/root/Kevaru/Kevaru.db" names
    // the file under the scratch root in a simulation.
    DbSession(const QString& path, bool readOnly);
    ~DbSession();
    DbSession(const DbSession&) = delete;
    DbSession& operator=(const DbSession&) = delete;

    // A missing file is never created here: 101 "Database does not exist: ".
    ErrorCodeString openDB();
    void closeDB();
    void setDbPath(const QString& path);
    QString getDbPath() const;
    // Valid on the handle's own thread between queries only.
    sqlite3* getDbPtr() const;
    // The connection with its transactions: a reader that reads several rows
    // as one snapshot, or a writer that streams its statements into one
    // transaction, runs them inside connection().transaction().
    DbConnection& connection() { return *db; }

    // One transaction: every statement of the text, or of every query in
    // order, or none. Rows of every statement are appended to `rows` (never
    // cleared first). An empty text gives 1111 "Empty SQL string".
    ErrorCodeString querySqlite3(const QString& sql, KeyValueArray* rows = nullptr);
    ErrorCodeString querySqlite3(const QString& sql, const QVariantList& values, KeyValueArray* rows = nullptr);
    ErrorCodeString querySqlite3(const SqlQuery& query, KeyValueArray* rows = nullptr);
    ErrorCodeString querySqlite3(const QVector<SqlQuery>& queries, KeyValueArray* rows = nullptr,
                                 const BeforeCommit& beforeCommit = BeforeCommit());

    // A new record key, different from every key this process made before.
    static qint64 generateUniqueKey();
    // The user name that writers store in insertedBy; "Orvane" until set.
    static void setInsertedByUsername(const QString& userName);
    static QString getInsertedByUsername();

private:
    std::unique_ptr<DbConnection> db;
};
