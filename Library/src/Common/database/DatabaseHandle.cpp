#include "DatabaseHandle.h"

#include "Common/database/DatabaseFile.h"
#include "Common/database/DbCatalogue.h"
#include "Common/database/DbCoordinateSearch.h"
#include "Common/database/DbLatestRecordSearch.h"
#include "Common/database/DbNameListReader.h"
#include "Common/database/DbRecordStatements.h"
#include "Common/database/DbScriptChain.h"
#include "Common/database/DbTagReader.h"
#include "Common/database/DbTagWriter.h"
#include "Common/database/RecordKeyGenerator.h"
#include "Common/drivers/RootPath.h"
#include "Common/database/SqlTemplate.h"
#include "Common/database/SqliteStatementRunner.h"
#include "Common/structs/db/I_DbMiniRecord.h"
#include "Common/structs/db/I_DbRecord.h"

#include <sqlite3.h>

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSet>

const QString DatabaseHandle::buildSqlScriptsPath = QStringLiteral(":/Library/DB/build/");
const QString DatabaseHandle::migrateFromPrivateReleaseSqlScriptsPath =
    QStringLiteral(":/Library/DB/migrateFromPrivateRelease/");
const QString DatabaseHandle::helperSqlScriptsPath = QStringLiteral(":/Library/DB/helper/");
const QString DatabaseHandle::dbTableHelperSqlScriptsPath = QStringLiteral(":/Library/DB/helper/dbTable/");
const QString DatabaseHandle::fullSyncHelperSqlScriptsPath = QStringLiteral(":/Library/DB/helper/fullSync/");
const Version DatabaseHandle::latestSchemaVersion(4, 1, 10, 'r');

QMutex DatabaseHandle::busy;

namespace {
// Every handle of the process, so that a replaced file can have all its
// connections closed. Lock order: `busy` before `registryMutex`.
QMutex registryMutex;
QSet<DatabaseHandle*>& registry()
{
    static QSet<DatabaseHandle*> handles;
    return handles;
}

QMutex userNameMutex;
QString& userName()
{
    static QString name = QStringLiteral("Orvane");
    return name;
}

const ErrorCodeString unknownSchema(ERR_DB_UNKNOWN_SCHEMA, QStringLiteral("Unknown schema. Can't update"));

QString samePath(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

SqlQuery refused(const QString& what, const QString& name)
{
    return SqlQuery::failed(ErrorCodeString(ERR_DB_STATEMENT, what + name));
}

// The schema version as the file states it, read with `run` (inside or
// outside a transaction).
Version readSchemaRev(const DatabaseHandle::InTransaction& run)
{
    KeyValueArray tables;
    if (run(SqlQuery(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                    "AND name IN ('Version', 'Versions')")),
            &tables).errorCode != 0)
        return Version();
    QStringList names;
    for (const KeyValues& row : tables)
        names << row.value(QStringLiteral("name"));
    const bool current = names.contains(QStringLiteral("Version"));
    if (!current && !names.contains(QStringLiteral("Versions")))
        return Version();
    KeyValueArray rows;
    const QString sql = current ? QStringLiteral("SELECT schemaVersion FROM Version")
                                : QStringLiteral("SELECT schemaVersion FROM Versions");
    if (run(SqlQuery(sql), &rows).errorCode != 0 || rows.isEmpty())
        return Version();
    const QString text = rows.first().value(QStringLiteral("schemaVersion"));
    return Version(current ? text : text + QLatin1Char('r'));
}

QVector<qint64> keysOf(const KeyValueArray& rows)
{
    QVector<qint64> keys;
    keys.reserve(rows.size());
    for (const KeyValues& row : rows)
        keys.append(row.value(QStringLiteral("recordKey")).toLongLong());
    return keys;
}
}

DatabaseHandle::DatabaseHandle(const QString& path, bool readOnlyFlag)
    : dbPath(RootPath::resolve(path)), readOnly(readOnlyFlag)
{
    QMutexLocker locker(&registryMutex);
    registry().insert(this);
}

DatabaseHandle::~DatabaseHandle()
{
    QMutexLocker locker(&registryMutex);
    registry().remove(this);
    closeConnection();
}

ErrorCodeString DatabaseHandle::openDB()
{
    QMutexLocker locker(&busy);
    return openConnection(false);
}

ErrorCodeString DatabaseHandle::openConnection(bool create)
{
    if (!create && !QFileInfo::exists(dbPath))
        return ErrorCodeString(ERR_FILE_OPEN, QStringLiteral("Database does not exist: ") + dbPath);
    {
        QMutexLocker locker(&registryMutex);
        closeConnection();
    }
    const int flags = readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3* connection = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(dbPath).constData(), &connection, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(connection));
        sqlite3_close(connection);
        return ErrorCodeString(ERR_DB_MODIFIER + rc, QStringLiteral("Cannot open database: ") + message);
    }
    QMutexLocker locker(&registryMutex);
    sqlite3Fp = connection;
    return ErrorCodeString();
}

void DatabaseHandle::closeDB()
{
    QMutexLocker locker(&registryMutex);
    closeConnection();
}

void DatabaseHandle::closeConnection()
{
    if (sqlite3Fp) {
        sqlite3_close(sqlite3Fp);
        sqlite3Fp = nullptr;
    }
}

void DatabaseHandle::setDbPath(const QString& path)
{
    closeDB();
    dbPath = RootPath::resolve(path);
}

void DatabaseHandle::setInsertedByUsername(const QString& name)
{
    QMutexLocker locker(&userNameMutex);
    userName() = name;
}

QString DatabaseHandle::getInsertedByUsername()
{
    QMutexLocker locker(&userNameMutex);
    return userName();
}

ErrorCodeString DatabaseHandle::querySqlite3(const QString& sql, KeyValueArray* rows)
{
    return querySqlite3(QVector<SqlQuery>{SqlQuery(sql)}, rows);
}

ErrorCodeString DatabaseHandle::querySqlite3(const QString& sql, const QVariantList& values, KeyValueArray* rows)
{
    return querySqlite3(QVector<SqlQuery>{SqlQuery(sql, values)}, rows);
}

ErrorCodeString DatabaseHandle::querySqlite3(const SqlQuery& query, KeyValueArray* rows)
{
    return querySqlite3(QVector<SqlQuery>{query}, rows);
}

ErrorCodeString DatabaseHandle::querySqlite3(const QVector<SqlQuery>& queries, KeyValueArray* rows,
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

    // The connection is opened under the lock too, so that a file being
    // replaced never has a connection opened on it half way.
    QMutexLocker locker(&busy);
    if (!sqlite3Fp) {
        const ErrorCodeString opened = openConnection(false);
        if (opened.errorCode != 0)
            return opened;
    }
    ErrorCodeString result = SqliteStatementRunner::exec(sqlite3Fp, "BEGIN TRANSACTION;");
    for (int i = 0; result.errorCode == 0 && i < queries.size(); ++i) {
        const int changesBefore = sqlite3_total_changes(sqlite3Fp);
        result = SqliteStatementRunner::run(sqlite3Fp, queries.at(i), rows);
        if (result.errorCode == 0 && !queries.at(i).conflictMessage.isEmpty()
            && sqlite3_total_changes(sqlite3Fp) == changesBefore)
            result = SqliteStatementRunner::sameRowStored(sqlite3Fp, queries.at(i));
    }
    if (result.errorCode == 0 && beforeCommit) {
        result = beforeCommit([this](const SqlQuery& query, KeyValueArray* inside) {
            return SqliteStatementRunner::run(sqlite3Fp, query, inside);
        });
    }
    if (result.errorCode == 0)
        result = SqliteStatementRunner::exec(sqlite3Fp, "COMMIT;");
    if (result.errorCode != 0) {
        // Undoes every statement of the call; a failed COMMIT is reported too.
        SqliteStatementRunner::exec(sqlite3Fp, "ROLLBACK;");
        qWarning() << Q_FUNC_INFO << "DB_ERR:" << result.toString();
    }
    return result;
}

qint64 DatabaseHandle::generateUniqueKey()
{
    static RecordKeyGenerator generator;
    return generator.generate();
}

// ---------------------------------------------------------------- schema version

QString DatabaseHandle::getSchemaName()
{
    KeyValueArray rows;
    if (querySqlite3(QStringLiteral("SELECT dbName FROM Version"), &rows).errorCode != 0 || rows.isEmpty())
        return QString();
    return rows.first().value(QStringLiteral("dbName"));
}

Version DatabaseHandle::getSchemaRev()
{
    return readSchemaRev([this](const SqlQuery& query, KeyValueArray* rows) { return querySqlite3(query, rows); });
}

ErrorCodeString DatabaseHandle::verifySchema()
{
    KeyValueArray check;
    const ErrorCodeString ran = querySqlite3(QStringLiteral("PRAGMA integrity_check"), &check);
    if (ran.errorCode != 0)
        return ran;
    const QString verdict = check.isEmpty() ? QString() : check.first().first();
    if (verdict != QLatin1String("ok"))
        return ErrorCodeString(ERR_DB_INTEGRITY, QStringLiteral("Database integrity check failed: ") + verdict);
    const Version version = getSchemaRev();
    if (version < latestSchemaVersion)
        return ErrorCodeString(ERR_DB_UNKNOWN_SCHEMA,
                               QStringLiteral("Database schema ") + version.toString()
                                   + QStringLiteral(" is not ") + latestSchemaVersion.toString());
    for (const DbCatalogue::Table& table : DbCatalogue::tables()) {
        const QStringList present = getColumnNames(table.name);
        if (present.isEmpty())
            return ErrorCodeString(ERR_DB_INTEGRITY, QStringLiteral("Missing table: ") + table.name);
        for (const QString& column : table.columns) {
            const bool added = std::any_of(DbCatalogue::addedColumns().begin(), DbCatalogue::addedColumns().end(),
                                           [&](const DbCatalogue::AddedColumn& later) {
                                               return later.table == table.name && later.column == column;
                                           });
            if (!added && !present.contains(column, Qt::CaseInsensitive))
                return ErrorCodeString(ERR_DB_INTEGRITY,
                                       QStringLiteral("Missing column: ") + table.name + QLatin1Char('.') + column);
        }
    }
    return ErrorCodeString();
}

ErrorCodeString DatabaseHandle::updateToSchemaVersion(const Version& target)
{
    const QFileInfo file(dbPath);
    if (!file.exists() || file.size() == 0) {
        QMutexLocker locker(&busy);
        const ErrorCodeString opened = openConnection(true);
        if (opened.errorCode != 0)
            return opened;
    }
    DatabaseFile::setMode(dbPath);
    const ErrorCodeString created = createWhenUnversioned();
    if (created.errorCode != 0)
        return created;
    return runChain(target);
}

ErrorCodeString DatabaseHandle::createWhenUnversioned()
{
    if (getSchemaRev() != Version())
        return ErrorCodeString();
    for (const char* script : {"CreateTables.sql", "AddDataTables.sql"}) {
        const ErrorCodeString ran = querySqlite3(openAndReadSqlFile(buildSqlScriptsPath + QLatin1String(script)));
        if (ran.errorCode != 0)
            return ran;
    }
    return ErrorCodeString();
}

ErrorCodeString DatabaseHandle::runChain(const Version& target)
{
    Version version = getSchemaRev();
    if (version >= target)
        return ErrorCodeString();
    const QStringList names = DbScriptChain::scriptNames(buildSqlScriptsPath);
    while (version != target) {
        const QString script = DbScriptChain::stepFrom(names, version);
        // A step that would pass the target would leave the file at a version
        // nobody asked for.
        if (script.isEmpty() || DbScriptChain::target(script) > target)
            return unknownSchema;
        const ErrorCodeString ran = runStep(buildSqlScriptsPath + script, DbScriptChain::target(script));
        if (ran.errorCode != 0)
            return ran;
        version = getSchemaRev();
    }
    return ErrorCodeString();
}

ErrorCodeString DatabaseHandle::runStep(const QString& script, const Version& expected)
{
    // A step must write the version it names before it commits; one that
    // does not would otherwise run again and again.
    return querySqlite3(QVector<SqlQuery>{SqlQuery(openAndReadSqlFile(script))}, nullptr,
                        [&](const InTransaction& inside) {
                            const Version reached = readSchemaRev(inside);
                            if (reached == expected)
                                return ErrorCodeString();
                            return ErrorCodeString(ERR_DB_UNKNOWN_SCHEMA,
                                                   QFileInfo(script).fileName() + QStringLiteral(" left the schema at ")
                                                       + reached.toString() + QStringLiteral(" instead of ")
                                                       + expected.toString());
                        });
}

ErrorCodeString DatabaseHandle::completeSchema()
{
    QVector<SqlQuery> additions;
    for (const DbCatalogue::AddedColumn& added : DbCatalogue::addedColumns()) {
        const QStringList present = getColumnNames(added.table);
        if (!present.isEmpty() && !present.contains(added.column, Qt::CaseInsensitive))
            additions << SqlQuery(QStringLiteral("ALTER TABLE ") + SqlQuery::quotedName(added.table)
                                  + QStringLiteral(" ADD COLUMN ") + SqlQuery::quotedName(added.column)
                                  + QLatin1Char(' ') + added.declaration);
    }
    for (const DbCatalogue::AddedIndex& index : DbCatalogue::addedIndexes()) {
        if (getColumnNames(index.table).isEmpty())
            continue;
        QStringList columns;
        for (const QString& column : index.columns)
            columns << SqlQuery::quotedName(column);
        additions << SqlQuery(QStringLiteral("CREATE INDEX IF NOT EXISTS ") + SqlQuery::quotedName(index.name)
                              + QStringLiteral(" ON ") + SqlQuery::quotedName(index.table) + QStringLiteral(" (")
                              + columns.join(QStringLiteral(", ")) + QLatin1Char(')'));
    }
    return additions.isEmpty() ? ErrorCodeString() : querySqlite3(additions);
}

ErrorCodeString DatabaseHandle::updateToLatestSchema()
{
    QString archived;
    ErrorCodeString result = prepareFile(archived);
    if (result.errorCode != 0)
        return result;
    DatabaseFile::setMode(dbPath);
    result = createWhenUnversioned();
    if (result.errorCode != 0)
        return result;
    const Version version = getSchemaRev();
    if (version == Version(4, 1, 3, 'A') || version == Version(4, 1, 3, 'B')) {
        const QString script = QStringLiteral("UpdateFrom_4.1.3") + QLatin1Char(version.revPatch)
                               + QStringLiteral("_to_4.1.3r.sql");
        result = runStep(migrateFromPrivateReleaseSqlScriptsPath + script, Version(4, 1, 3, 'r'));
        if (result.errorCode != 0)
            return result;
    }
    result = runChain(latestSchemaVersion);
    if (result.errorCode != 0)
        return result;
    result = completeSchema();
    if (result.errorCode == 0)
        result = verifySchema();
    if (result.errorCode != 0)
        return result;
    // The default sequences are rewritten here, before the clean-up.
    createDefaultSequences();
    result = querySqlite3(openAndReadSqlFile(helperSqlScriptsPath + QStringLiteral("CleanDB.sql")));
    if (result.errorCode == 0 && !archived.isEmpty())
        return ErrorCodeString(ERR_DB_INTEGRITY, QStringLiteral("Database was damaged and has been archived as ")
                                                     + archived + QStringLiteral("; a new database was created"));
    return result;
}

ErrorCodeString DatabaseHandle::prepareFile(QString& archived)
{
    const QFileInfo file(dbPath);
    if (!file.exists() || file.size() == 0)
        return copySeed();
    KeyValueArray check;
    const ErrorCodeString ran = querySqlite3(QStringLiteral("PRAGMA quick_check"), &check);
    const int code = ran.errorCode - ERR_DB_MODIFIER;
    const bool damaged = (ran.errorCode == 0 && (check.isEmpty() || check.first().first() != QLatin1String("ok")))
                         || code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
    if (!damaged)
        return ran;
    closeDB();
    archived = DatabaseFile::archive(dbPath);
    if (archived.isEmpty())
        return ErrorCodeString(ERR_DB_INTEGRITY, QStringLiteral("Database is damaged and could not be archived: ")
                                                     + dbPath);
    qWarning() << Q_FUNC_INFO << "Damaged database archived as" << archived;
    return copySeed();
}

ErrorCodeString DatabaseHandle::copySeed()
{
    QFile seed(buildSqlScriptsPath + QStringLiteral("Common.db"));
    if (!seed.open(QIODevice::ReadOnly))
        return ErrorCodeString(ERR_DB_INIT, QStringLiteral("Seed database missing"));
    QDir().mkpath(QFileInfo(dbPath).absolutePath());
    ErrorCodeString error;
    const QString temporary = DatabaseFile::writeTemporary(dbPath, seed.readAll(), error);
    return temporary.isEmpty() ? error : installFile(temporary);
}

ErrorCodeString DatabaseHandle::installFile(const QString& temporary)
{
    QMutexLocker locker(&busy);
    {
        QMutexLocker handles(&registryMutex);
        const QString target = samePath(dbPath);
        for (DatabaseHandle* handle : registry()) {
            if (samePath(handle->dbPath) == target)
                handle->closeConnection();
        }
    }
    return DatabaseFile::replace(temporary, dbPath);
}

ErrorCodeString DatabaseHandle::setDatabaseBinary(const QByteArray& dbBinary)
{
    ErrorCodeString error;
    const QString temporary = DatabaseFile::writeTemporary(dbPath, dbBinary, error);
    if (temporary.isEmpty())
        return error;
    {
        DatabaseHandle received(temporary);
        error = received.verifySchema();
        if (error.errorCode == 0)
            error = received.completeSchema();
    }
    if (error.errorCode != 0) {
        QFile::remove(temporary);
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            QFile::remove(temporary + QLatin1String(suffix));
        return error;
    }
    return installFile(temporary);
}

QString DatabaseHandle::openAndReadSqlFile(const QString& fileName)
{
    return SqlTemplate::readSqlFile(fileName);
}

QByteArray DatabaseHandle::readDatabaseBinary()
{
    QMutexLocker locker(&busy);
    QFile file(dbPath);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << Q_FUNC_INFO << "This should never happen!";
        return QByteArray();
    }
    return file.readAll();
}

// ---------------------------------------------------------------- builders

SqlQuery DatabaseHandle::genDeleteQueryWhere(const QString& table, const QString& column, const QVariant& value)
{
    const QString name = DbCatalogue::tableName(table);
    const QString col = DbCatalogue::columnName(table, column);
    if (name.isEmpty())
        return refused(QStringLiteral("Unknown table: "), table);
    if (col.isEmpty())
        return refused(QStringLiteral("Unknown column: "), column);
    return SqlQuery(QStringLiteral("DELETE FROM ") + SqlQuery::quotedName(name) + QStringLiteral(" WHERE ")
                        + SqlQuery::quotedName(col) + QStringLiteral(" = ?"),
                    {value});
}

SqlQuery DatabaseHandle::genDeleteQueryWhereNotIn(const QString& table, const QString& column,
                                                  const QStringList& otherColumns, const QStringList& otherTables)
{
    const QString name = DbCatalogue::tableName(table);
    const QString col = DbCatalogue::columnName(table, column);
    if (name.isEmpty())
        return refused(QStringLiteral("Unknown table: "), table);
    if (col.isEmpty())
        return refused(QStringLiteral("Unknown column: "), column);
    if (otherColumns.isEmpty() || otherColumns.size() != otherTables.size())
        return refused(QStringLiteral("Unpaired references of "), table);
    QStringList selects;
    for (int i = 0; i < otherColumns.size(); ++i) {
        const QString otherTable = DbCatalogue::tableName(otherTables.at(i));
        const QString otherColumn = DbCatalogue::columnName(otherTables.at(i), otherColumns.at(i));
        if (otherTable.isEmpty() || otherColumn.isEmpty())
            return refused(QStringLiteral("Unknown reference: "), otherTables.at(i) + QLatin1Char('.') + otherColumns.at(i));
        // A NULL among the values would make NOT IN undecided for every row.
        selects << QStringLiteral("SELECT ") + SqlQuery::quotedName(otherColumn) + QStringLiteral(" FROM ")
                       + SqlQuery::quotedName(otherTable) + QStringLiteral(" WHERE ")
                       + SqlQuery::quotedName(otherColumn) + QStringLiteral(" IS NOT NULL");
    }
    return SqlQuery(QStringLiteral("DELETE FROM ") + SqlQuery::quotedName(name) + QStringLiteral(" WHERE ")
                    + SqlQuery::quotedName(col) + QStringLiteral(" NOT IN (") + selects.join(QStringLiteral(" UNION "))
                    + QLatin1Char(')'));
}

namespace {
// Column list and values of a record's row, every column checked against its table.
bool rowOf(const QString& table, const KeyValues& row, QStringList& columns, QVariantList& values, QString& unknown)
{
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        const QString column = DbCatalogue::columnName(table, it.key());
        if (column.isEmpty()) {
            unknown = it.key();
            return false;
        }
        columns << SqlQuery::quotedName(column);
        values << it.value();
    }
    return !columns.isEmpty();
}
}

SqlQuery DatabaseHandle::genInsertRecordQuery(const I_DbMiniRecord& record)
{
    const QString table = DbCatalogue::tableName(record.getTableName());
    if (table.isEmpty())
        return refused(QStringLiteral("Unknown table: "), record.getTableName());
    QStringList columns;
    QVariantList values;
    QString unknown;
    if (!rowOf(table, record.toKeyValues(), columns, values, unknown))
        return refused(QStringLiteral("Unknown column: "), unknown);
    QStringList parameters;
    for (int i = 0; i < values.size(); ++i)
        parameters << QStringLiteral("?");
    return SqlQuery(QStringLiteral("INSERT INTO ") + SqlQuery::quotedName(table) + QStringLiteral(" (")
                        + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                        + parameters.join(QStringLiteral(", ")) + QLatin1Char(')'),
                    values);
}

SqlQuery DatabaseHandle::genInsertRecordQuery(const I_DbRecord& record)
{
    return DbRecordStatements::insert(record);
}

// ---------------------------------------------------------------- generic table access

namespace {
// "<head>"<table>"<tail>" for a table of the catalogue, else a refused query.
SqlQuery onTable(const QString& table, const QString& head, const QString& tail = QString(),
                 const QVariantList& values = QVariantList())
{
    const QString name = DbCatalogue::tableName(table);
    if (name.isEmpty())
        return refused(QStringLiteral("Unknown table: "), table);
    return SqlQuery(head + SqlQuery::quotedName(name) + tail, values);
}
}

KeyValueArray DatabaseHandle::tableRows(const char* operation, const SqlQuery& query)
{
    KeyValueArray rows;
    const ErrorCodeString ran = querySqlite3(query, &rows);
    if (ran.errorCode != 0) {
        qWarning() << operation << ran.toString();
        return KeyValueArray();
    }
    return rows;
}

QStringList DatabaseHandle::getAllTableNames()
{
    QStringList names;
    const KeyValueArray rows =
        tableRows(Q_FUNC_INFO, SqlQuery(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid")));
    for (const KeyValues& row : rows)
        names << row.value(QStringLiteral("name"));
    return names;
}

KeyValueArray DatabaseHandle::getTableSchema(const QString& table)
{
    const QString name = DbCatalogue::tableName(table);
    return tableRows(Q_FUNC_INFO, name.isEmpty() ? refused(QStringLiteral("Unknown table: "), table)
                                                 : SqlQuery(QStringLiteral("SELECT * FROM pragma_table_info(?)"), {name}));
}

QStringList DatabaseHandle::getColumnNames(const QString& table)
{
    QStringList names;
    for (const KeyValues& row : getTableSchema(table))
        names << row.value(QStringLiteral("name"));
    return names;
}

KeyValueArray DatabaseHandle::getTableRecords(const QString& table, qint64 limit, qint64 offset)
{
    return tableRows(Q_FUNC_INFO, onTable(table, QStringLiteral("SELECT * FROM "),
                                          QStringLiteral(" ORDER BY rowid LIMIT ? OFFSET ?"),
                                          {limit < 0 ? qint64(-1) : limit, offset < 0 ? qint64(0) : offset}));
}

qint32 DatabaseHandle::getNumTableRecords(const QString& table)
{
    const KeyValueArray rows = tableRows(Q_FUNC_INFO, onTable(table, QStringLiteral("SELECT count(*) AS numRecords FROM ")));
    if (rows.isEmpty()) {
        qWarning() << Q_FUNC_INFO << "Failed to get count(recordKeys) from" << table;
        return 0;
    }
    return rows.first().value(QStringLiteral("numRecords")).toInt();
}

QVector<qint64> DatabaseHandle::getAllKeys(const QString& table)
{
    if (!DbCatalogue::isKeyed(table))
        return keysOf(tableRows(Q_FUNC_INFO, refused(QStringLiteral("Not a keyed table: "), table)));
    return keysOf(tableRows(Q_FUNC_INFO, onTable(table, QStringLiteral("SELECT recordKey FROM "),
                                                 QStringLiteral(" ORDER BY rowid"))));
}

QVector<qint64> DatabaseHandle::getAllKeys(const QString& table, const QString& column, const QString& value)
{
    const QString col = DbCatalogue::columnName(table, column);
    if (!DbCatalogue::isKeyed(table) || col.isEmpty())
        return keysOf(tableRows(Q_FUNC_INFO, refused(QStringLiteral("Unknown keyed table or column: "),
                                                     table + QLatin1Char('.') + column)));
    return keysOf(tableRows(Q_FUNC_INFO, onTable(table, QStringLiteral("SELECT recordKey FROM "),
                                                 QStringLiteral(" WHERE ") + SqlQuery::quotedName(col)
                                                     + QStringLiteral(" = ? ORDER BY rowid"),
                                                 {value})));
}

QStringList DatabaseHandle::getQueryFields(const QString& sql)
{
    QStringList fields;
    if (sql.trimmed().isEmpty())
        return fields;
    QMutexLocker locker(&busy);
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3Fp ? sqlite3_prepare_v2(sqlite3Fp, utf8.constData(), utf8.size(), &statement, nullptr)
                             : SQLITE_MISUSE;
    if (rc != SQLITE_OK) {
        qWarning() << Q_FUNC_INFO << "Failed to prepare query (1):" << sql
                   << (sqlite3Fp ? QString::fromUtf8(sqlite3_errmsg(sqlite3Fp)) : QStringLiteral("no connection"));
        sqlite3_finalize(statement);
        return fields;
    }
    if (statement == nullptr) {
        qWarning() << Q_FUNC_INFO << "Failed to prepare query (2):" << sql;
        return fields;
    }
    const int columns = sqlite3_column_count(statement);
    if (columns == 0)
        qWarning() << Q_FUNC_INFO << "Failed to get no. of columns for query!";
    for (int column = 0; column < columns; ++column)
        fields << QString::fromUtf8(sqlite3_column_name(statement, column));
    sqlite3_finalize(statement);
    return fields;
}

// ---------------------------------------------------------------- deletes by record key

namespace {
struct Reference
{
    const char* table;
    const char* column;
};

QString name(const char* identifier)
{
    return SqlQuery::quotedName(QLatin1String(identifier));
}

SqlQuery keyed(const QString& text, qint64 key)
{
    SqlQuery query(text);
    query.namedValues.insert(QStringLiteral("KEY"), key);
    return query;
}

SqlQuery deleteRow(const char* table, const char* column, qint64 key)
{
    return keyed(QStringLiteral("DELETE FROM ") + name(table) + QStringLiteral(" WHERE ") + name(column)
                     + QStringLiteral(" = :KEY"),
                 key);
}

// The keys that the row `key` of `owner` names in `columns`.
QString namedBy(const char* owner, std::initializer_list<const char*> columns)
{
    QStringList selects;
    for (const char* column : columns)
        selects << QStringLiteral("SELECT ") + name(column) + QStringLiteral(" FROM ") + name(owner)
                       + QStringLiteral(" WHERE recordKey = :KEY");
    return selects.join(QStringLiteral(" UNION "));
}

// Rows of `target` that the deleted row of `owner` names, unless another row
// of `owner` (any revision) or one of `keepers` names them too: a hard delete
// removes what only the deleted row used, never equipment, sites or results
// that merely nothing else references.
SqlQuery deleteUnshared(const char* target, const char* owner, std::initializer_list<const char*> columns,
                        std::initializer_list<Reference> keepers, qint64 key)
{
    QStringList others;
    for (const char* column : columns)
        others << QStringLiteral("SELECT ") + name(column) + QStringLiteral(" FROM ") + name(owner)
                      + QStringLiteral(" WHERE recordKey <> :KEY AND ") + name(column) + QStringLiteral(" IS NOT NULL");
    for (const Reference& keeper : keepers)
        others << QStringLiteral("SELECT ") + name(keeper.column) + QStringLiteral(" FROM ") + name(keeper.table)
                      + QStringLiteral(" WHERE ") + name(keeper.column) + QStringLiteral(" IS NOT NULL");
    return keyed(QStringLiteral("DELETE FROM ") + name(target) + QStringLiteral(" WHERE recordKey IN (")
                     + namedBy(owner, columns) + QStringLiteral(") AND recordKey NOT IN (")
                     + others.join(QStringLiteral(" UNION ")) + QLatin1Char(')'),
                 key);
}

// Child rows of linked rows that the same call removed.
SqlQuery deleteOrphanedChildren(const char* child, const char* parentKey, const char* parent, const char* owner,
                                std::initializer_list<const char*> columns, qint64 key)
{
    return keyed(QStringLiteral("DELETE FROM ") + name(child) + QStringLiteral(" WHERE ") + name(parentKey)
                     + QStringLiteral(" IN (") + namedBy(owner, columns) + QStringLiteral(") AND ") + name(parentKey)
                     + QStringLiteral(" NOT IN (SELECT recordKey FROM ") + name(parent) + QLatin1Char(')'),
                 key);
}
}

ErrorCodeString DatabaseHandle::runDeletes(const char* operation, const QVector<SqlQuery>& queries)
{
    const ErrorCodeString result = querySqlite3(queries);
    if (result.errorCode != 0)
        qWarning() << operation << result.toString();
    return result;
}

ErrorCodeString DatabaseHandle::deleteSequence(qint64 key)
{
    // Waveform setups that only the tests of this sequence used.
    const SqlQuery setups = keyed(QStringLiteral("DELETE FROM WfgSetup WHERE recordKey IN (SELECT wfgSetupKey FROM "
                                                 "TestSetup WHERE sequenceKey = :KEY) AND recordKey NOT IN (SELECT "
                                                 "wfgSetupKey FROM TestSetup WHERE sequenceKey <> :KEY AND wfgSetupKey "
                                                 "IS NOT NULL)"),
                                  key);
    return runDeletes(Q_FUNC_INFO,
                      {setups, deleteRow("TestSetup", "sequenceKey", key), deleteRow("Sequence", "recordKey", key)});
}

ErrorCodeString DatabaseHandle::deleteMeterStation(qint64 key)
{
    const auto cts = {"ctKeyA", "ctKeyB", "ctKeyC"};
    const auto vts = {"vtKeyA", "vtKeyB", "vtKeyC"};
    return runDeletes(
        Q_FUNC_INFO,
        {deleteUnshared("Site", "MeterStation", {"siteKey"}, {{"EvseCharger", "siteKey"}}, key),
         deleteUnshared("Meter", "MeterStation", {"meterKey"}, {{"MeterSequenceResult", "meterKey"}}, key),
         deleteUnshared("Ct", "MeterStation", cts, {{"CtSequenceResult", "ctKey"}}, key),
         deleteOrphanedChildren("CtRatio", "ctKey", "Ct", "MeterStation", cts, key),
         deleteUnshared("Vt", "MeterStation", vts, {{"VtSequenceResult", "vtKey"}}, key),
         deleteOrphanedChildren("VtRatio", "vtKey", "Vt", "MeterStation", vts, key),
         deleteRow("MeterStation", "recordKey", key)});
}

ErrorCodeString DatabaseHandle::deleteEvseCharger(qint64 key)
{
    return runDeletes(Q_FUNC_INFO, {deleteUnshared("Site", "EvseCharger", {"siteKey"}, {{"MeterStation", "siteKey"}}, key),
                                    deleteRow("EvsePort", "evseChargerKey", key),
                                    deleteRow("EvseCharger", "recordKey", key)});
}

ErrorCodeString DatabaseHandle::deleteMeter(qint64 key)
{
    return runDeletes(Q_FUNC_INFO, {deleteRow("Meter", "recordKey", key)});
}

ErrorCodeString DatabaseHandle::deleteCt(qint64 key)
{
    return runDeletes(Q_FUNC_INFO, {deleteRow("CtRatio", "ctKey", key), deleteRow("Ct", "recordKey", key)});
}

ErrorCodeString DatabaseHandle::deleteVt(qint64 key)
{
    return runDeletes(Q_FUNC_INFO, {deleteRow("VtRatio", "vtKey", key), deleteRow("Vt", "recordKey", key)});
}

ErrorCodeString DatabaseHandle::deleteLocationCodeLibrary(qint64 key)
{
    return runDeletes(Q_FUNC_INFO, {deleteRow("LocationCodeLibrary", "recordKey", key)});
}

ErrorCodeString DatabaseHandle::deleteMeterLibrary(qint64 key)
{
    return runDeletes(Q_FUNC_INFO, {deleteRow("MeterLibrary", "recordKey", key)});
}

ErrorCodeString DatabaseHandle::deleteCtLibrary(qint64 key)
{
    return runDeletes(Q_FUNC_INFO, {deleteRow("CtLibraryRatio", "ctLibraryKey", key),
                                    deleteRow("CtLibrary", "recordKey", key)});
}

ErrorCodeString DatabaseHandle::deleteVtLibrary(qint64 key)
{
    return runDeletes(Q_FUNC_INFO, {deleteRow("VtLibraryRatio", "vtLibraryKey", key),
                                    deleteRow("VtLibrary", "recordKey", key)});
}

ErrorCodeString DatabaseHandle::deleteEvseLibrary(qint64 key)
{
    return runDeletes(Q_FUNC_INFO, {deleteRow("EvseChargerLibraryPort", "evseChargerLibraryKey", key),
                                    deleteRow("EvseChargerLibrary", "recordKey", key)});
}

ErrorCodeString DatabaseHandle::deleteCompanyVehicleLibrary(qint64 key)
{
    return runDeletes(Q_FUNC_INFO, {deleteRow("CompanyVehicleLibrary", "recordKey", key)});
}

ErrorCodeString DatabaseHandle::deleteSynthWaveform(qint64 key)
{
    return runDeletes(Q_FUNC_INFO, {deleteRow("SynthWaveform", "recordKey", key)});
}

ErrorCodeString DatabaseHandle::deleteTag(qint64 key)
{
    return runDeletes(Q_FUNC_INFO, {deleteRow("Tag", "recordKey", key)});
}

ErrorCodeString DatabaseHandle::deleteItemTag(qint64 key)
{
    return runDeletes(Q_FUNC_INFO, {deleteRow("ItemTag", "recordKey", key)});
}

// ---------------------------------------------------------------- record writing

#include "Common/database/DbRecordTrees.h"
#include "Common/database/DbRecordWriter.h"
#include "Common/database/DefaultSequences.h"
#include "Common/structs/db/CompanyVehicleLibrary.h"
#include "Common/structs/db/Ct.h"
#include "Common/structs/db/CtLibrary.h"
#include "Common/structs/db/EvseCharger.h"
#include "Common/structs/db/EvseChargerLibrary.h"
#include "Common/structs/db/ItemTag.h"
#include "Common/structs/db/LocationCodeLibrary.h"
#include "Common/structs/db/Meter.h"
#include "Common/structs/db/MeterLibrary.h"
#include "Common/structs/db/MeterStation.h"
#include "Common/structs/db/Sequence.h"
#include "Common/structs/db/SynthWaveform.h"
#include "Common/structs/db/Tag.h"
#include "Common/structs/db/Vt.h"
#include "Common/structs/db/VtLibrary.h"

ErrorCodeString DatabaseHandle::saveSequence(const Sequence& sequence)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(sequence);
}

ErrorCodeString DatabaseHandle::saveSequence(const QVector<Sequence>& sequences)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(sequences);
}

ErrorCodeString DatabaseHandle::saveMeter(const Meter& meter)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(meter);
}

ErrorCodeString DatabaseHandle::saveCt(const Ct& ct)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(ct);
}

ErrorCodeString DatabaseHandle::saveVt(const Vt& vt)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(vt);
}

ErrorCodeString DatabaseHandle::saveEvseCharger(const EvseCharger& charger)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(charger);
}

ErrorCodeString DatabaseHandle::saveEvseCharger(const QVector<EvseCharger>& chargers)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(chargers);
}

ErrorCodeString DatabaseHandle::saveLocationCodeLibrary(const LocationCodeLibrary& library)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(library);
}

ErrorCodeString DatabaseHandle::saveLocationCodeLibrary(const QVector<LocationCodeLibrary>& libraries)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(libraries);
}

ErrorCodeString DatabaseHandle::saveMeterLibrary(const MeterLibrary& library)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(library);
}

ErrorCodeString DatabaseHandle::saveMeterLibrary(const QVector<MeterLibrary>& libraries)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(libraries);
}

ErrorCodeString DatabaseHandle::saveMeterLibraryForm(const MeterLibrary& library)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(library);
}

ErrorCodeString DatabaseHandle::saveCtLibrary(const CtLibrary& library)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(library);
}

ErrorCodeString DatabaseHandle::saveCtLibrary(const QVector<CtLibrary>& libraries)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(libraries);
}

ErrorCodeString DatabaseHandle::saveVtLibrary(const VtLibrary& library)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(library);
}

ErrorCodeString DatabaseHandle::saveVtLibrary(const QVector<VtLibrary>& libraries)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(libraries);
}

ErrorCodeString DatabaseHandle::saveEvseLibrary(const EvseChargerLibrary& library)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(library);
}

ErrorCodeString DatabaseHandle::saveCompanyVehicleLibrary(const CompanyVehicleLibrary& vehicle)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(vehicle);
}

ErrorCodeString DatabaseHandle::saveSynthWaveform(const SynthWaveform& waveform)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(waveform);
}

ErrorCodeString DatabaseHandle::saveTag(const Tag& tag)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(tag);
}

ErrorCodeString DatabaseHandle::saveItemTag(const ItemTag& itemTag)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(itemTag);
}

ErrorCodeString DatabaseHandle::markRecordAsDirty(const I_DbRecord& record)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).markDirty(record);
}

SqlQuery DatabaseHandle::genMarkRecordAsDirtyQuery(const I_DbRecord& record)
{
    return DbRecordStatements::markDirty(record);
}

QVector<SqlQuery> DatabaseHandle::genInsertCtRecordQuery(const Ct& ct)
{
    return DbRecordTrees::rows(ct);
}

QVector<SqlQuery> DatabaseHandle::genInsertVtRecordQuery(const Vt& vt)
{
    return DbRecordTrees::rows(vt);
}

QVector<SqlQuery> DatabaseHandle::genInsertEvseChargerRecordQuery(const EvseCharger& charger)
{
    return DbRecordTrees::rows(charger);
}

QVector<SqlQuery> DatabaseHandle::genInsertMeterStationRecordQuery(const MeterStation& station)
{
    return DbRecordTrees(*this).rows(station);
}

ErrorCodeString DatabaseHandle::saveMeterStation(const MeterStation& station)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(station);
}

ErrorCodeString DatabaseHandle::saveMeterStation(const QVector<MeterStation>& stations)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(stations);
}

ErrorCodeString DatabaseHandle::saveMeters(const QVector<Meter>& meters)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).saveNew(meters);
}

ErrorCodeString DatabaseHandle::saveCt(const QVector<Ct>& cts)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).saveNew(cts);
}

ErrorCodeString DatabaseHandle::saveVt(const QVector<Vt>& vts)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).saveNew(vts);
}

void DatabaseHandle::createDefaultSequences()
{
    DefaultSequences::write(*this, Q_FUNC_INFO);
}

// ---------------------------------------------------------------- record readers

#include "Common/database/DbEquipmentReader.h"
#include "Common/database/DbItemLists.h"
#include "Common/database/DbLibraryReader.h"
#include "Common/database/DbSequenceReader.h"

Meter DatabaseHandle::getMeter(qint64 recordKey, bool getLatestCor)
{
    return DbEquipmentReader(*this, Q_FUNC_INFO).get<Meter>(recordKey, getLatestCor);
}

Meter DatabaseHandle::getMeter(const QString& meterSerial)
{
    return DbEquipmentReader(*this, Q_FUNC_INFO).get<Meter>(meterSerial);
}

Ct DatabaseHandle::getCt(qint64 recordKey, bool getLatestCor)
{
    return DbEquipmentReader(*this, Q_FUNC_INFO).get<Ct>(recordKey, getLatestCor);
}

Ct DatabaseHandle::getCt(const QString& ctSerial)
{
    return DbEquipmentReader(*this, Q_FUNC_INFO).get<Ct>(ctSerial);
}

Vt DatabaseHandle::getVt(qint64 recordKey, bool getLatestCor)
{
    return DbEquipmentReader(*this, Q_FUNC_INFO).get<Vt>(recordKey, getLatestCor);
}

Vt DatabaseHandle::getVt(const QString& vtSerial)
{
    return DbEquipmentReader(*this, Q_FUNC_INFO).get<Vt>(vtSerial);
}

Site DatabaseHandle::getSite(qint64 recordKey, bool getLatestCor)
{
    return DbEquipmentReader(*this, Q_FUNC_INFO).get<Site>(recordKey, getLatestCor);
}

Site DatabaseHandle::getSite(const QString& siteName)
{
    return DbEquipmentReader(*this, Q_FUNC_INFO).get<Site>(siteName);
}

MeterStation DatabaseHandle::getMeterStation(qint64 recordKey, bool getLatestCor)
{
    return DbEquipmentReader(*this, Q_FUNC_INFO).get<MeterStation>(recordKey, getLatestCor);
}

MeterStation DatabaseHandle::getMeterStation(const QString& meterStationId, bool allowDirty)
{
    return DbEquipmentReader(*this, Q_FUNC_INFO).get<MeterStation>(meterStationId, allowDirty);
}

EvseCharger DatabaseHandle::getEvseCharger(qint64 recordKey, bool getLatestCor)
{
    return DbEquipmentReader(*this, Q_FUNC_INFO).get<EvseCharger>(recordKey, getLatestCor);
}

EvseCharger DatabaseHandle::getEvseCharger(const QString& chargerSerial)
{
    return DbEquipmentReader(*this, Q_FUNC_INFO).get<EvseCharger>(chargerSerial);
}

Meter DatabaseHandle::getMeterInfoByCode(const QString& code)
{
    return DbEquipmentReader(*this, Q_FUNC_INFO).getMeterInfoByCode(code);
}

QStringList DatabaseHandle::getAllMeterStationIds()
{
    return DbItemLists(*this, Q_FUNC_INFO).ids(QStringLiteral("MeterStation"), QStringLiteral("insertedDateTime"));
}

QStringList DatabaseHandle::getAllEvseChargerSerials()
{
    return DbItemLists(*this, Q_FUNC_INFO).ids(QStringLiteral("EvseCharger"), QStringLiteral("chargerSerial"));
}

QStringList DatabaseHandle::getAllMeterSerials()
{
    return DbItemLists(*this, Q_FUNC_INFO).ids(QStringLiteral("Meter"), QStringLiteral("meterSerial"));
}

QStringList DatabaseHandle::getAllCtSerials()
{
    return DbItemLists(*this, Q_FUNC_INFO).ids(QStringLiteral("Ct"), QStringLiteral("ctSerial"));
}

QStringList DatabaseHandle::getAllVtSerials()
{
    return DbItemLists(*this, Q_FUNC_INFO).ids(QStringLiteral("Vt"), QStringLiteral("vtSerial"));
}

QStringList DatabaseHandle::getAllSiteNames()
{
    return DbItemLists(*this, Q_FUNC_INFO).ids(QStringLiteral("Site"), QStringLiteral("siteName"));
}

QStringList DatabaseHandle::getAllSiteNamesLike(const QString& siteName)
{
    return DbItemLists(*this, Q_FUNC_INFO).siteNamesContaining(siteName);
}

QStringList DatabaseHandle::getAllMeterSerialsThatBelongsToAStation()
{
    return DbItemLists(*this, Q_FUNC_INFO).meterSerialsAtStations();
}

QString DatabaseHandle::getMeterStationIdByMeterSerial(const QString& meterSerial)
{
    return DbItemLists(*this, Q_FUNC_INFO).stationIdOfMeter(meterSerial);
}

bool DatabaseHandle::isMeterUsedAtAnyMeterStation(const QString& serial)
{
    return DbItemLists(*this, Q_FUNC_INFO).isUsedAtAnyMeterStation(QStringLiteral("isMeterUsedAtAnyMeterStation.sql"), serial);
}

bool DatabaseHandle::isCtUsedAtAnyMeterStation(const QString& ctSerial)
{
    return DbItemLists(*this, Q_FUNC_INFO).isUsedAtAnyMeterStation(QStringLiteral("isCtUsedAtAnyMeterStation.sql"), ctSerial);
}

bool DatabaseHandle::isVtUsedAtAnyMeterStation(const QString& vtSerial)
{
    return DbItemLists(*this, Q_FUNC_INFO).isUsedAtAnyMeterStation(QStringLiteral("isPtUsedAtAnyMeterStation.sql"), vtSerial);
}

QVector<Meter> DatabaseHandle::getAllRevisionsOfMeter(const QString& serial)
{
    return DbEquipmentReader(*this, Q_FUNC_INFO).allRevisions<Meter>(serial);
}

QVector<MeterStation> DatabaseHandle::getAllRevisionsOfMeterStation(const QString& meterStationId)
{
    return DbEquipmentReader(*this, Q_FUNC_INFO).allRevisions<MeterStation>(meterStationId);
}

QVector<EvseCharger> DatabaseHandle::getAllRevisionsOfEvseCharger(const QString& serial)
{
    return DbEquipmentReader(*this, Q_FUNC_INFO).allRevisions<EvseCharger>(serial);
}

LocationCodeLibrary DatabaseHandle::getLocationCodeLibrary(qint64 recordKey, bool getLatestCor)
{
    return DbLibraryReader(*this, Q_FUNC_INFO).get<LocationCodeLibrary>(recordKey, getLatestCor);
}

LocationCodeLibrary DatabaseHandle::getLocationCodeLibrary(const QString& locationCode)
{
    return DbLibraryReader(*this, Q_FUNC_INFO).get<LocationCodeLibrary>(locationCode);
}

QStringList DatabaseHandle::getAllLocationCodeLibraries()
{
    return DbItemLists(*this, Q_FUNC_INFO).ids(QStringLiteral("LocationCodeLibrary"), QStringLiteral("locationCode"));
}

MeterLibrary DatabaseHandle::getMeterLibrary(qint64 recordKey, bool getLatestCor)
{
    return DbLibraryReader(*this, Q_FUNC_INFO).get<MeterLibrary>(recordKey, getLatestCor);
}

MeterLibrary DatabaseHandle::getMeterLibraryModel(const QString& model)
{
    return DbLibraryReader(*this, Q_FUNC_INFO).get<MeterLibrary>(model);
}

MeterLibrary DatabaseHandle::getMeterLibraryForm(const QString& form)
{
    return DbLibraryReader(*this, Q_FUNC_INFO).getMeterLibraryForm(form);
}

QStringList DatabaseHandle::getAllMeterLibraryByForm()
{
    return DbItemLists(*this, Q_FUNC_INFO).ids(QStringLiteral("MeterLibrary"), QStringLiteral("meterForm"), QStringLiteral("meterForm"));
}

CtLibrary DatabaseHandle::getCtLibrary(qint64 recordKey, bool getLatestCor)
{
    return DbLibraryReader(*this, Q_FUNC_INFO).get<CtLibrary>(recordKey, getLatestCor);
}

CtLibrary DatabaseHandle::getCtLibrary(const QString& model)
{
    return DbLibraryReader(*this, Q_FUNC_INFO).get<CtLibrary>(model);
}

VtLibrary DatabaseHandle::getVtLibrary(qint64 recordKey, bool getLatestCor)
{
    return DbLibraryReader(*this, Q_FUNC_INFO).get<VtLibrary>(recordKey, getLatestCor);
}

VtLibrary DatabaseHandle::getVtLibrary(const QString& model)
{
    return DbLibraryReader(*this, Q_FUNC_INFO).get<VtLibrary>(model);
}

SynthWaveform DatabaseHandle::getSynthWaveform(qint64 recordKey, bool getLatestCor)
{
    return DbLibraryReader(*this, Q_FUNC_INFO).get<SynthWaveform>(recordKey, getLatestCor);
}

SynthWaveform DatabaseHandle::getSynthWaveform(const QString& waveFormName)
{
    return DbLibraryReader(*this, Q_FUNC_INFO).get<SynthWaveform>(waveFormName);
}

QStringList DatabaseHandle::getAllSynthWaveformNames()
{
    return DbItemLists(*this, Q_FUNC_INFO).ids(QStringLiteral("SynthWaveform"), QStringLiteral("insertedDateTime"));
}

EvseChargerLibrary DatabaseHandle::getEvseChargerLibrary(qint64 recordKey, bool getLatestCor)
{
    return DbLibraryReader(*this, Q_FUNC_INFO).get<EvseChargerLibrary>(recordKey, getLatestCor);
}

EvseChargerLibrary DatabaseHandle::getEvseChargerLibrary(const QString& model)
{
    return DbLibraryReader(*this, Q_FUNC_INFO).get<EvseChargerLibrary>(model);
}

QStringList DatabaseHandle::getAllEvseChargerLibraryModels()
{
    return DbItemLists(*this, Q_FUNC_INFO).ids(QStringLiteral("EvseChargerLibrary"), QStringLiteral("chargerModel"));
}

CompanyVehicleLibrary DatabaseHandle::getCompanyVehicleLibrary(qint64 recordKey, bool getLatestCor)
{
    return DbLibraryReader(*this, Q_FUNC_INFO).get<CompanyVehicleLibrary>(recordKey, getLatestCor);
}

CompanyVehicleLibrary DatabaseHandle::getCompanyVehicleLibrary(const QString& vehicleVin)
{
    return DbLibraryReader(*this, Q_FUNC_INFO).get<CompanyVehicleLibrary>(vehicleVin);
}

QStringList DatabaseHandle::getAllCompanyVehicleLibraryVins()
{
    return DbItemLists(*this, Q_FUNC_INFO).ids(QStringLiteral("CompanyVehicleLibrary"), QStringLiteral("vehicleVin"));
}

WfgSetup DatabaseHandle::getWaveformSetup(qint64 recordKey)
{
    return DbSequenceReader(*this, Q_FUNC_INFO).getWaveformSetup(recordKey);
}

QVector<TestSetup> DatabaseHandle::getTestSetupsBySequenceKey(qint64 recordKey)
{
    return DbSequenceReader(*this, Q_FUNC_INFO).getTestSetupsBySequenceKey(recordKey);
}

Sequence DatabaseHandle::getSequence(qint64 recordKey)
{
    return DbSequenceReader(*this, Q_FUNC_INFO).getSequence(recordKey);
}

Sequence DatabaseHandle::getSequence(const QString& sequenceName, Sequence::SEQUENCE_DEVICE_TYPE devType)
{
    return DbSequenceReader(*this, Q_FUNC_INFO).getSequence(sequenceName, devType);
}

// ---------------------------------------------------------------- searches, name lists and tags

QStringList DatabaseHandle::getAllSequenceNames(Sequence::SEQUENCE_DEVICE_TYPE deviceType)
{
    return DbNameListReader(*this, Q_FUNC_INFO).getAllSequenceNames(deviceType);
}

QStringList DatabaseHandle::getAllSequenceNames(const QString& serviceName, Sequence::SEQUENCE_DEVICE_TYPE deviceType)
{
    return DbNameListReader(*this, Q_FUNC_INFO).getAllSequenceNames(serviceName, deviceType);
}

QStringList DatabaseHandle::getAllSequenceNamesByPassComp(const QString& serviceName,
                                                          Sequence::SEQUENCE_DEVICE_TYPE deviceType)
{
    return DbNameListReader(*this, Q_FUNC_INFO).getAllSequenceNamesByPassComp(serviceName, deviceType);
}

QStringList DatabaseHandle::getAllSequencPreTestNotes()
{
    return DbNameListReader(*this, Q_FUNC_INFO).getAllSequencPreTestNotes();
}

QStringList DatabaseHandle::getAllSequencTestReason()
{
    return DbNameListReader(*this, Q_FUNC_INFO).getAllSequencTestReason();
}

QStringList DatabaseHandle::getAllUniqueMeterFunctionalityCodes()
{
    return DbNameListReader(*this, Q_FUNC_INFO).getAllUniqueMeterFunctionalityCodes();
}

Tag DatabaseHandle::getTag(qint64 recordKey)
{
    return DbTagReader(*this, Q_FUNC_INFO).getTag(recordKey);
}

ItemTag DatabaseHandle::getItemTag(qint64 recordKey)
{
    return DbTagReader(*this, Q_FUNC_INFO).getItemTag(recordKey);
}

QStringList DatabaseHandle::getAllTags()
{
    return DbTagReader(*this, Q_FUNC_INFO).getAllTags();
}

QStringList DatabaseHandle::getTags(ItemTag::TagType itemTagType, const QString& itemId)
{
    return DbTagReader(*this, Q_FUNC_INFO).getTags(itemTagType, itemId);
}

QStringList DatabaseHandle::getAllItemIds(ItemTag::TagType itemTagType, const QString& tagName)
{
    return DbTagReader(*this, Q_FUNC_INFO).getAllItemIds(itemTagType, tagName);
}

QStringList DatabaseHandle::getAllMeterStationIdsByCoordinates(double latitude, double longitude, double kmRange)
{
    return DbCoordinateSearch(*this, Q_FUNC_INFO).getAllMeterStationIdsByCoordinates(latitude, longitude, kmRange);
}

QStringList DatabaseHandle::getAllEvseChargerIdsByCoordinates(double latitude, double longitude, double kmRange)
{
    return DbCoordinateSearch(*this, Q_FUNC_INFO).getAllEvseChargerIdsByCoordinates(latitude, longitude, kmRange);
}

QStringList DatabaseHandle::searchMeterManufacturers(const QString& searchStr)
{
    return DbLatestRecordSearch(*this, Q_FUNC_INFO).searchMeterManufacturers(searchStr);
}

QStringList DatabaseHandle::searchTestReason(const QString& searchStr)
{
    return DbLatestRecordSearch(*this, Q_FUNC_INFO).searchTestReason(searchStr);
}

QVector<qint64> DatabaseHandle::getRecordKeysOfLatestMeters()
{
    return DbLatestRecordSearch(*this, Q_FUNC_INFO).getRecordKeysOfLatestMeters();
}

QVector<qint64> DatabaseHandle::getRecordKeysOfLatestMeterStations()
{
    return DbLatestRecordSearch(*this, Q_FUNC_INFO).getRecordKeysOfLatestMeterStations();
}

QVector<qint64> DatabaseHandle::getRecordKeysOfLatestEvseChargers()
{
    return DbLatestRecordSearch(*this, Q_FUNC_INFO).getRecordKeysOfLatestEvseChargers();
}

QVector<qint64> DatabaseHandle::getRecordKeysOfLatestSequences(Sequence::SEQUENCE_DEVICE_TYPE deviceType)
{
    return DbLatestRecordSearch(*this, Q_FUNC_INFO).getRecordKeysOfLatestSequences(deviceType);
}

ErrorCodeString DatabaseHandle::addTag(const QString& tagName)
{
    return DbTagWriter(*this, Q_FUNC_INFO).addTag(tagName);
}

ErrorCodeString DatabaseHandle::renameTag(const QString& oldTagName, const QString& newTagName)
{
    return DbTagWriter(*this, Q_FUNC_INFO).renameTag(oldTagName, newTagName);
}

ErrorCodeString DatabaseHandle::tagItem(ItemTag::TagType tagType, const QString& itemId, const QString& tagName)
{
    return DbTagWriter(*this, Q_FUNC_INFO).tagItem(tagType, itemId, tagName);
}

ErrorCodeString DatabaseHandle::untagItem(ItemTag::TagType tagType, const QString& itemId, const QString& tagName)
{
    return DbTagWriter(*this, Q_FUNC_INFO).untagItem(tagType, itemId, tagName);
}

ErrorCodeString DatabaseHandle::bulkApplyTags(const QVector<ItemTag>& itemTags)
{
    return DbTagWriter(*this, Q_FUNC_INFO).bulkApplyTags(itemTags);
}

ErrorCodeString DatabaseHandle::clearAllTagsFromItem(ItemTag::TagType tagType, const QString& itemId)
{
    return DbTagWriter(*this, Q_FUNC_INFO).clearAllTagsFromItem(tagType, itemId);
}

ErrorCodeString DatabaseHandle::clearAllItemsFromTag(ItemTag::TagType tagType, const QString& tagName)
{
    return DbTagWriter(*this, Q_FUNC_INFO).clearAllItemsFromTag(tagType, tagName);
}

ErrorCodeString DatabaseHandle::clearAllTags(ItemTag::TagType iTagType)
{
    return DbTagWriter(*this, Q_FUNC_INFO).clearAllTags(iTagType);
}

ErrorCodeString DatabaseHandle::deleteTag(const QString& tagName)
{
    return DbTagWriter(*this, Q_FUNC_INFO).deleteTag(tagName);
}

// ---------------------------------------------------------------- test results

#include "Common/database/DbResultReader.h"
#include "Common/database/DbResultSearch.h"
#include "Common/database/DbResultTransfer.h"
#include "Common/database/DbResultWriter.h"
#include "Common/structs/db/results/EvseSequenceResult.h"
#include "Common/structs/db/results/MeterStationSequenceResult.h"

MeterStationSequenceResult DatabaseHandle::getMeterStationSequenceResult(qint64 recordKey)
{
    return DbResultReader(*this, Q_FUNC_INFO).meterStationSequenceResult(recordKey);
}

MeterSequenceResult DatabaseHandle::getMeterSequenceResult(qint64 recordKey)
{
    return DbResultReader(*this, Q_FUNC_INFO).meterSequenceResult(recordKey);
}

CtSequenceResult DatabaseHandle::getCtSequenceResult(qint64 recordKey)
{
    return DbResultReader(*this, Q_FUNC_INFO).ctSequenceResult(recordKey);
}

VtSequenceResult DatabaseHandle::getVtSequenceResult(qint64 recordKey)
{
    return DbResultReader(*this, Q_FUNC_INFO).vtSequenceResult(recordKey);
}

EvseSequenceResult DatabaseHandle::getEvseSequenceResult(qint64 recordKey)
{
    return DbResultReader(*this, Q_FUNC_INFO).evseSequenceResult(recordKey);
}

WfgTarget DatabaseHandle::getWaveformTarget(qint64 recordKey)
{
    return DbResultReader(*this, Q_FUNC_INFO).waveformTarget(recordKey);
}

MetrologyResult DatabaseHandle::getMetrologyResult(qint64 recordKey)
{
    return DbResultReader(*this, Q_FUNC_INFO).metrologyResult(recordKey);
}

QVector<MeterTestResult> DatabaseHandle::getMeterTestResultsByMeterSequenceResultKey(qint64 key)
{
    return DbResultReader(*this, Q_FUNC_INFO).meterTestResults(key);
}

QVector<CtTestResult> DatabaseHandle::getCtTestResultsByCtSequenceResultKey(qint64 key)
{
    return DbResultReader(*this, Q_FUNC_INFO).ctTestResults(key);
}

QVector<VtTestResult> DatabaseHandle::getVtTestResultsByVtSequenceResultKey(qint64 key)
{
    return DbResultReader(*this, Q_FUNC_INFO).vtTestResults(key);
}

QVector<SiteScanTestResult> DatabaseHandle::getSiteScanTestResultsByMeterStationSequenceResultKey(qint64 key)
{
    return DbResultReader(*this, Q_FUNC_INFO).siteScanTestResults(key);
}

QVector<EvseTestResult> DatabaseHandle::getEvseTestResultsByEvseSequenceResultKey(qint64 key)
{
    return DbResultReader(*this, Q_FUNC_INFO).evseTestResults(key);
}

QVector<CtBurdenAndRatioMeasurement> DatabaseHandle::getCtBurdenAndRatioMeasurementsByCtTestResultKey(qint64 key)
{
    return DbResultReader(*this, Q_FUNC_INFO).ctMeasurements(key);
}

QVector<VtBurdenAndRatioMeasurement> DatabaseHandle::getVtBurdenAndRatioMeasurementsByVtTestResultKey(qint64 key)
{
    return DbResultReader(*this, Q_FUNC_INFO).vtMeasurements(key);
}

QVector<SiteScanChanResult> DatabaseHandle::getSiteScanChanResultsBySiteScanTestResultKey(qint64 key)
{
    return DbResultReader(*this, Q_FUNC_INFO).siteScanChanResults(key);
}

MeterStationSequenceResult DatabaseHandle::getMeterStationSequenceResult(const QString& sequenceResultId)
{
    return DbResultSearch(*this, Q_FUNC_INFO).meterStationSequenceResults(QStringLiteral("sequenceResultId"),
                                                                          sequenceResultId).value(0);
}

QVector<MeterStationSequenceResult> DatabaseHandle::getMeterStationSequenceResultsByMeterStationId(const QString& id)
{
    return DbResultSearch(*this, Q_FUNC_INFO).meterStationSequenceResults(QStringLiteral("meterStationId"), id);
}

MeterStationSequenceResult DatabaseHandle::getMeterStationSequenceResultWithMeterSequenceResultId(const QString& id)
{
    return DbResultSearch(*this, Q_FUNC_INFO).meterStationSequenceResultWith({QStringLiteral("meterSequenceResultId")}, id);
}

MeterStationSequenceResult DatabaseHandle::getMeterStationSequenceResultWithCtSequenceResultId(const QString& id)
{
    return DbResultSearch(*this, Q_FUNC_INFO).meterStationSequenceResultWith(
        {QStringLiteral("ctSequenceResultIdA"), QStringLiteral("ctSequenceResultIdB"), QStringLiteral("ctSequenceResultIdC")},
        id);
}

MeterStationSequenceResult DatabaseHandle::getMeterStationSequenceResultWithVtSequenceResultId(const QString& id)
{
    return DbResultSearch(*this, Q_FUNC_INFO).meterStationSequenceResultWith(
        {QStringLiteral("vtSequenceResultIdA"), QStringLiteral("vtSequenceResultIdB"), QStringLiteral("vtSequenceResultIdC")},
        id);
}

QVector<MeterSequenceResult> DatabaseHandle::getMeterSequenceResultsByMeterSerial(const QString& meterSerial)
{
    return DbResultSearch(*this, Q_FUNC_INFO).meterSequenceResults(QStringLiteral("meterSerial"), meterSerial);
}

QVector<CtSequenceResult> DatabaseHandle::getCtSequenceResultsByCtSerial(const QString& ctSerial)
{
    return DbResultSearch(*this, Q_FUNC_INFO).ctSequenceResults(QStringLiteral("ctSerial"), ctSerial);
}

QVector<VtSequenceResult> DatabaseHandle::getVtSequenceResultsByVtSerial(const QString& vtSerial)
{
    return DbResultSearch(*this, Q_FUNC_INFO).vtSequenceResults(QStringLiteral("vtSerial"), vtSerial);
}

QVector<EvseSequenceResult> DatabaseHandle::getEvseSequenceResultByChargerSerial(const QString& chargerSerial)
{
    return DbResultSearch(*this, Q_FUNC_INFO).evseSequenceResults(QStringLiteral("evseChargerSerial"), chargerSerial);
}

KeyValueArray DatabaseHandle::getAdmittanceResultsByStationId(const QString& meterStationId, const QDateTime& before,
                                                              qint32 limit, Qt::SortOrder order)
{
    return DbResultSearch(*this, Q_FUNC_INFO).admittanceResults(meterStationId, before, limit, order);
}

ErrorCodeString DatabaseHandle::saveMeterStationSequenceResult(const MeterStationSequenceResult& result)
{
    return DbResultWriter(*this, Q_FUNC_INFO).save(QVector<MeterStationSequenceResult>{result});
}

ErrorCodeString DatabaseHandle::saveMeterStationSequenceResult(const QVector<MeterStationSequenceResult>& results)
{
    return DbResultWriter(*this, Q_FUNC_INFO).save(results);
}

ErrorCodeString DatabaseHandle::saveMeterSequenceResult(const MeterSequenceResult& result)
{
    return DbResultWriter(*this, Q_FUNC_INFO).save(QVector<MeterSequenceResult>{result});
}

ErrorCodeString DatabaseHandle::saveMeterSequenceResult(const QVector<MeterSequenceResult>& results)
{
    return DbResultWriter(*this, Q_FUNC_INFO).save(results);
}

ErrorCodeString DatabaseHandle::saveCtSequenceResult(const CtSequenceResult& result)
{
    return DbResultWriter(*this, Q_FUNC_INFO).save(QVector<CtSequenceResult>{result});
}

ErrorCodeString DatabaseHandle::saveCtSequenceResult(const QVector<CtSequenceResult>& results)
{
    return DbResultWriter(*this, Q_FUNC_INFO).save(results);
}

ErrorCodeString DatabaseHandle::saveVtSequenceResult(const VtSequenceResult& result)
{
    return DbResultWriter(*this, Q_FUNC_INFO).save(QVector<VtSequenceResult>{result});
}

ErrorCodeString DatabaseHandle::saveVtSequenceResult(const QVector<VtSequenceResult>& results)
{
    return DbResultWriter(*this, Q_FUNC_INFO).save(results);
}

ErrorCodeString DatabaseHandle::saveEvseSequenceResult(const EvseSequenceResult& result)
{
    return DbResultWriter(*this, Q_FUNC_INFO).save(QVector<EvseSequenceResult>{result});
}

ErrorCodeString DatabaseHandle::saveEvseSequenceResult(const QVector<EvseSequenceResult>& results)
{
    return DbResultWriter(*this, Q_FUNC_INFO).save(results);
}

ErrorCodeString DatabaseHandle::deleteMeterStationSequenceResult(qint64 recordKey)
{
    return DbResultWriter(*this, Q_FUNC_INFO).run(DbResultWriter::genDeleteMeterStationSequenceResultQuery(recordKey));
}

ErrorCodeString DatabaseHandle::deleteMeterSequenceResult(qint64 recordKey)
{
    return DbResultWriter(*this, Q_FUNC_INFO).run(DbResultWriter::genDeleteMeterSequenceResultQuery(recordKey));
}

ErrorCodeString DatabaseHandle::deleteCtSequenceResult(qint64 recordKey)
{
    return DbResultWriter(*this, Q_FUNC_INFO).run(DbResultWriter::genDeleteCtSequenceResultQuery(recordKey));
}

ErrorCodeString DatabaseHandle::deleteVtSequenceResult(qint64 recordKey)
{
    return DbResultWriter(*this, Q_FUNC_INFO).run(DbResultWriter::genDeleteVtSequenceResultQuery(recordKey));
}

ErrorCodeString DatabaseHandle::deleteEvseSequenceResult(qint64 recordKey)
{
    return DbResultWriter(*this, Q_FUNC_INFO).run(DbResultWriter::genDeleteEvseSequenceResultQuery(recordKey));
}

ErrorCodeString DatabaseHandle::transferResultsFromPreviousRecordToNewRecord(const MeterStation& previous,
                                                                             const MeterStation& next)
{
    return DbResultTransfer(*this).transfer(previous, next);
}

ErrorCodeString DatabaseHandle::transferResultsFromPreviousRecordToNewRecord(const Meter& previous, const Meter& next)
{
    return DbResultTransfer(*this).transfer(previous, next);
}

ErrorCodeString DatabaseHandle::transferResultsFromPreviousRecordToNewRecord(const Ct& previous, const Ct& next)
{
    return DbResultTransfer(*this).transfer(previous, next);
}

ErrorCodeString DatabaseHandle::transferResultsFromPreviousRecordToNewRecord(const Vt& previous, const Vt& next)
{
    return DbResultTransfer(*this).transfer(previous, next);
}

ErrorCodeString DatabaseHandle::transferResultsFromPreviousRecordToNewRecord(const EvseCharger& previous,
                                                                             const EvseCharger& next)
{
    return DbResultTransfer(*this).transfer(previous, next);
}
