#pragma once

#include "Common/database/KeyValueArray.h"
#include "Common/database/SqlQuery.h"
#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/Version.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

class DbRecordTrees;
class DbSession;
class I_DbMiniRecord;
class I_DbRecord;

// The database as a whole and what spans its tables: the schema and its
// migration, replacing the file, generic table access and statements,
// and marking any record as deleted.
class AdministrationStore
{
public:
    // `writeDefaults` rewrites the built-in records once a migrated schema is verified.
    AdministrationStore(DbSession& session, DbRecordTrees& trees, std::function<void()> writeDefaults)
        : session(session), trees(trees), writeDefaults(std::move(writeDefaults))
    {
    }

    // Schema version and migration.
    QString getSchemaName();
    // From table Version, or Versions with the letter r appended; 0.0.0A when
    // neither gives a row.
    Version getSchemaRev();
    // Integrity check; exactly the catalogue's tables (as tables) and indexes,
    // no view, trigger or other object; schema version not below the latest;
    // every table and column of the catalogue present: 1113 or 1114 when not.
    ErrorCodeString verifySchema();
    // Runs the step scripts from the file's version up to `target` exactly;
    // 1114 "Unknown schema. Can't update" when no step starts at a version or
    // when the next step would pass the target.
    ErrorCodeString updateToSchemaVersion(const Version& target);
    // Start-up: a missing or empty file becomes a copy of the seed, a damaged
    // one or one holding a view or trigger is archived first (and reported
    // with 1113), an unversioned file gets the oldest schema, older schemas
    // are migrated, missing later columns are appended, the schema is
    // verified and orphaned rows are cleaned up.
    ErrorCodeString updateToLatestSchema();
    // Replaces the whole file with received bytes that passed the integrity
    // and schema checks in a private temporary file; every connection to the
    // file is closed before the temporary file is renamed over it.
    ErrorCodeString setDatabaseBinary(const QByteArray& dbBinary);
    QByteArray readDatabaseBinary();

    // Statement builders: names are checked against the schema catalogue, a
    // name outside it gives a query that refuses to run (1118).
    static SqlQuery genDeleteQueryWhere(const QString& table, const QString& column, const QVariant& value);
    // Deletes the rows whose column value is named by none of the paired
    // (column, table) references; NULL references are ignored.
    static SqlQuery genDeleteQueryWhereNotIn(const QString& table, const QString& column,
                                             const QStringList& otherColumns, const QStringList& otherTables);
    static SqlQuery genInsertRecordQuery(const I_DbMiniRecord& record);
    // Inserts the row under the key guard; see "Record writing"
    // (DatabaseHandle) for a key that the table already holds.
    static SqlQuery genInsertRecordQuery(const I_DbRecord& record);
    // 1115 "recordKey must not be 0" for a record without a key; not logged.
    ErrorCodeString markRecordAsDirty(const I_DbRecord& record);
    // The dirty copy of the record's own row: fresh key, the current user
    // name, a fresh RowTimestamp, dirty 1.
    static SqlQuery genMarkRecordAsDirtyQuery(const I_DbRecord& record);

    // Generic table access for the database viewer and the JSON commands:
    // every revision and dirty row counts. Failures are logged and give an
    // empty result.
    QStringList getAllTableNames();
    QStringList getColumnNames(const QString& table);
    KeyValueArray getTableSchema(const QString& table);
    // A negative limit means no limit; rows in stored order.
    KeyValueArray getTableRecords(const QString& table, qint64 limit, qint64 offset);
    qint32 getNumTableRecords(const QString& table);
    QVector<qint64> getAllKeys(const QString& table);
    QVector<qint64> getAllKeys(const QString& table, const QString& column, const QString& value);
    // Result column names of the first statement, prepared without running.
    QStringList getQueryFields(const QString& sql);

private:
    DbSession& session;
    DbRecordTrees& trees;
    std::function<void()> writeDefaults;
};
