/*
 * Decides whether a database file matches the catalogue and the seed, by reading sqlite_master and
 * comparing what it lists. verify() goes from cheap to costly: object names, schema version,
 * tables and columns, definitions, and at the end SQLite's own integrity check. The two narrower
 * checks can also be called alone, for files that may still have to be migrated. Each check stops
 * at the first mismatch and returns it as an error, with code 0 meaning success.
 */
#include "DbSchemaCheck.h"

#include "Common/database/DbCatalogue.h"
#include "Common/database/DbReferenceSchema.h"
#include "Common/database/DbScripts.h"
#include "Common/database/DbSession.h"
#include "Common/database/administration/DbMigration.h"
#include "Common/database/administration/DbTableAccess.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {
// Tables that SQLite itself keeps in a file.
bool sqliteOwn(const QString& name)
{
    // The prefix covers the numbered statistics tables that ANALYZE writes, such as sqlite_stat1
    // and sqlite_stat4.
    return name.compare(QLatin1String("sqlite_sequence"), Qt::CaseInsensitive) == 0
           || name.startsWith(QLatin1String("sqlite_stat"), Qt::CaseInsensitive);
}

bool catalogueIndex(const QString& name, const QString& table)
{
    // SQLite creates these indexes itself for UNIQUE and PRIMARY KEY constraints, so the owning
    // table decides. Their constraint is compared later as part of the table's definition.
    if (name.startsWith(QLatin1String("sqlite_autoindex_"), Qt::CaseInsensitive))
        return !DbCatalogue::tableName(table).isEmpty();
    return std::any_of(DbCatalogue::addedIndexes().begin(), DbCatalogue::addedIndexes().end(),
                       [&](const DbCatalogue::AddedIndex& index) {
                           // Name and table must both match: a known index name on another table
                           // is still refused.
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

// The same frame and the same entries in the same order; a column added after
// the layout was fixed may be missing or stand anywhere (ALTER TABLE appends
// it after any table constraint), but only as the seed declares it.
bool sameTable(const QString& table, const SqlDefinition& file, const SqlDefinition& seed)
{
    if (file.frame() != seed.frame())
        return false;
    QSet<QString> added;
    for (const DbCatalogue::AddedColumn& column : DbCatalogue::addedColumns()) {
        if (column.table.compare(table, Qt::CaseInsensitive) == 0)
            added.insert(column.column.toLower());
    }
    // An item is a column or a constraint, and its first token is the column name in the first
    // case.
    const auto isAdded = [&](const QStringList& item) { return !item.isEmpty() && added.contains(item.first()); };
    QVector<QStringList> seedFixed;
    QHash<QString, QStringList> seedAdded;
    for (const QStringList& item : seed.items()) {
        if (isAdded(item))
            seedAdded.insert(item.first(), item);
        else
            seedFixed << item;
    }
    // If the seed has a, b and the added column c, a file with a, b or with c, a, b matches, while
    // b, a does not, because the fixed items must keep their order.
    QVector<QStringList> fileFixed;
    for (const QStringList& item : file.items()) {
        // take() removes the seed's entry, so a second item for the same added column is compared
        // with an empty list and fails.
        if (!isAdded(item))
            fileFixed << item;
        else if (seedAdded.take(item.first()) != item)
            return false;
    }
    return fileFixed == seedFixed;
}
}

ErrorCodeString DbSchemaCheck::onlyCatalogueObjects(bool allowUnknownTables)
{
    KeyValueArray objects;
    // Ordering by rowid makes the reported object the earliest offender in the file.
    const ErrorCodeString read =
        db.querySqlite3(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY rowid"), &objects);
    if (read.errorCode != 0)
        return read;
    for (const KeyValues& object : objects) {
        const QString type = object.value(QStringLiteral("type"));
        const QString name = object.value(QStringLiteral("name"));
        const QString sql = object.value(QStringLiteral("sql")).trimmed();
        if (type == QLatin1String("table")) {
            // sqlite_master lists virtual tables with the type table, so only the statement text
            // tells them apart. This test comes before allowUnknownTables is looked at, so they
            // are refused in either mode.
            if (sql.startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive))
                return foreign(QStringLiteral("virtual table"), name);
            if (!sqliteOwn(name) && !allowUnknownTables && DbCatalogue::tableName(name).isEmpty())
                return foreign(type, name);
        } else if (type == QLatin1String("index")) {
            // The flag covers indexes too, since an older schema may have its own indexes as well
            // as its own tables.
            if (!catalogueIndex(name, object.value(QStringLiteral("tbl_name"))) && !allowUnknownTables)
                return foreign(type, name);
        } else {
            // What remains are views and triggers, which are refused whatever the flag says.
            return foreign(type, name);
        }
    }
    return ErrorCodeString();
}

ErrorCodeString DbSchemaCheck::seedDefinitions()
{
    KeyValueArray objects;
    // Automatic indexes have no SQL text and are left out here.
    const ErrorCodeString read = db.querySqlite3(
        QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY rowid"), &objects);
    if (read.errorCode != 0)
        return read;
    const DbReferenceSchema& reference = DbReferenceSchema::seed();
    for (const KeyValues& object : objects) {
        const QString type = object.value(QStringLiteral("type"));
        const QString name = object.value(QStringLiteral("name"));
        const SqlDefinition file(object.value(QStringLiteral("sql")));
        const bool table = type == QLatin1String("table");
        if (!table && type != QLatin1String("index"))
            continue;
        // Unknown tables have no counterpart in the seed and are left to onlyCatalogueObjects().
        // Indexes get no such exception: one that the seed lacks yields a null pointer below and
        // is refused.
        if (table && DbCatalogue::tableName(name).isEmpty())
            continue;
        const SqlDefinition* seed = table ? reference.table(name) : reference.index(name);
        // Tables are compared with room for the added columns, indexes token by token.
        const bool same = seed && (table ? sameTable(name, file, *seed) : file.tokens() == seed->tokens());
        if (!same)
            return foreign(type + QStringLiteral(" definition"), name);
    }
    return ErrorCodeString();
}

ErrorCodeString DbSchemaCheck::verify()
{
    // Only the schema and the version row are read before the integrity
    // check: it evaluates every index expression and constraint of the file
    // on every row, and those must be the seed's first. No view or trigger
    // runs in any of it.
    const ErrorCodeString objects = onlyCatalogueObjects(false);
    if (objects.errorCode != 0)
        return objects;
    const Version version = DbMigration(db).schemaRev();
    // A file without a readable version gives a default Version and ends here too. A version above
    // the latest passes this test, but the checks below still apply to it.
    if (version < DbScripts::latestSchemaVersion)
        return ErrorCodeString(ERR_DB_UNKNOWN_SCHEMA, QStringLiteral("Database schema ") + version.toString()
                                                          + QStringLiteral(" is not ")
                                                          + DbScripts::latestSchemaVersion.toString());
    for (const DbCatalogue::Table& table : DbCatalogue::tables()) {
        const QStringList present = DbTableAccess(db, Q_FUNC_INFO).columnNames(table.name);
        if (present.isEmpty())
            return ErrorCodeString(ERR_DB_INTEGRITY, QStringLiteral("Missing table: ") + table.name);
        for (const QString& column : table.columns) {
            // Columns added later may be absent, since receive() appends them with
            // completeSchema() only after this check has passed.
            const bool added = std::any_of(DbCatalogue::addedColumns().begin(), DbCatalogue::addedColumns().end(),
                                           [&](const DbCatalogue::AddedColumn& later) {
                                               return later.table == table.name && later.column == column;
                                           });
            if (!added && !present.contains(column, Qt::CaseInsensitive))
                return ErrorCodeString(ERR_DB_INTEGRITY,
                                       QStringLiteral("Missing column: ") + table.name + QLatin1Char('.') + column);
        }
    }
    const ErrorCodeString definitions = seedDefinitions();
    if (definitions.errorCode != 0)
        return definitions;
    KeyValueArray check;
    const ErrorCodeString ran = db.querySqlite3(QStringLiteral("PRAGMA integrity_check"), &check);
    if (ran.errorCode != 0)
        return ran;
    // The check returns either ok or a list of problems, of which the first is reported. An empty
    // result leaves an empty verdict and therefore fails.
    const QString verdict = check.isEmpty() ? QString() : check.first().first();
    if (verdict != QLatin1String("ok"))
        return ErrorCodeString(ERR_DB_INTEGRITY, QStringLiteral("Database integrity check failed: ") + verdict);
    return ErrorCodeString();
}
