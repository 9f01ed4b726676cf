/*
 * Checks a database against the catalogue by the names of its objects and columns, without
 * comparing the text of their definitions. verify goes from SQLite's own integrity check to the
 * list of objects, the schema revision, and then each catalogue table with its columns. The first
 * failure ends the run and is returned; a default ErrorCodeString means that nothing was found.
 * The object check can also run alone, with unknown tables allowed.
 */
#include "DbSchemaCheck.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/database/DbCatalogue.h"

#include <algorithm>

namespace {
// Tables that SQLite itself keeps in a file.
bool sqliteOwn(const QString& name)
{
    // The prefix covers the numbered statistics tables, such as sqlite_stat1, that ANALYZE
    // creates.
    return name.compare(QLatin1String("sqlite_sequence"), Qt::CaseInsensitive) == 0
           || name.startsWith(QLatin1String("sqlite_stat"), Qt::CaseInsensitive);
}

bool catalogueIndex(const QString& name, const QString& table)
{
    // SQLite creates these for PRIMARY KEY and UNIQUE constraints and makes up the names itself,
    // so only the table they belong to can be checked.
    if (name.startsWith(QLatin1String("sqlite_autoindex_"), Qt::CaseInsensitive))
        return !DbCatalogue::tableName(table).isEmpty();
    return std::any_of(DbCatalogue::addedIndexes().begin(), DbCatalogue::addedIndexes().end(),
                       [&](const DbCatalogue::AddedIndex& index) {
                           // Both names must agree: a catalogue index name on a different table
                           // does not count.
                           return index.name.compare(name, Qt::CaseInsensitive) == 0
                                  && index.table.compare(table, Qt::CaseInsensitive) == 0;
                       });
}

ErrorCodeString foreign(const QString& type, const QString& name)
{
    return ErrorCodeString(ERR_DB_INTEGRITY, QStringLiteral("Database holds a ") + type + QStringLiteral(" that is not "
                                                                                                        "part of the "
                                                                                                        "schema: ")
                                                 + name);
}
}

ErrorCodeString DbSchemaCheck::onlyCatalogueObjects(bool allowUnknownTables)
{
    KeyValueArray objects;
    const ErrorCodeString read =
        db.querySqlite3(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY rowid"), &objects);
    if (read.errorCode != 0)
        return read;
    for (const KeyValues& object : objects) {
        const QString type = object.value(QStringLiteral("type"));
        const QString name = object.value(QStringLiteral("name"));
        const QString sql = object.value(QStringLiteral("sql")).trimmed();
        if (type == QLatin1String("table")) {
            // A virtual table is also listed with type "table", so only its SQL text tells it
            // apart. It is tested first because it is refused even under a catalogue name or with
            // unknown tables allowed.
            if (sql.startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive))
                return foreign(QStringLiteral("virtual table"), name);
            if (!sqliteOwn(name) && !allowUnknownTables && DbCatalogue::tableName(name).isEmpty())
                return foreign(type, name);
        } else if (type == QLatin1String("index")) {
            // Allowing unknown tables allows unknown indexes as well, on any table.
            if (!catalogueIndex(name, object.value(QStringLiteral("tbl_name"))) && !allowUnknownTables)
                return foreign(type, name);
        } else {
            // What remains is views and triggers, refused whatever the flag says.
            return foreign(type, name);
        }
    }
    return ErrorCodeString();
}

ErrorCodeString DbSchemaCheck::verify()
{
    KeyValueArray check;
    const ErrorCodeString ran = db.querySqlite3(QStringLiteral("PRAGMA integrity_check"), &check);
    if (ran.errorCode != 0)
        return ran;
    // SQLite answers with a single "ok" row, or with rows that describe problems, of which the
    // first goes into the message. No row at all gives an empty verdict and fails too.
    const QString verdict = check.isEmpty() ? QString() : check.first().first();
    if (verdict != QLatin1String("ok"))
        return ErrorCodeString(ERR_DB_INTEGRITY, QStringLiteral("Database integrity check failed: ") + verdict);
    // Before anything reads a table: a view or trigger would run in here.
    const ErrorCodeString objects = onlyCatalogueObjects(false);
    if (objects.errorCode != 0)
        return objects;
    const Version version = db.getSchemaRev();
    // Only an older revision stops here; a newer one goes on to the table and column checks.
    if (version < DatabaseHandle::latestSchemaVersion)
        return ErrorCodeString(ERR_DB_UNKNOWN_SCHEMA, QStringLiteral("Database schema ") + version.toString()
                                                          + QStringLiteral(" is not ")
                                                          + DatabaseHandle::latestSchemaVersion.toString());
    for (const DbCatalogue::Table& table : DbCatalogue::tables()) {
        const QStringList present = db.getColumnNames(table.name);
        // No columns is taken to mean that the table does not exist.
        if (present.isEmpty())
            return ErrorCodeString(ERR_DB_INTEGRITY, QStringLiteral("Missing table: ") + table.name);
        for (const QString& column : table.columns) {
            // A column listed among the added ones may be absent without an error; any other
            // catalogue column must be present. This match is case-sensitive, while the search in
            // the file's own columns ignores case.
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
