/*
 * Finds out which schema version a file has and moves it forward by running SQL scripts until the
 * wanted version is reached. toVersion() does just that, while toLatest() first repairs or
 * replaces an unusable file and afterwards completes, verifies and cleans the result. Both rely on
 * a default-constructed Version meaning that no version could be read, which leads to the creation
 * scripts. The order in toLatest() matters: later steps assume a usable file, then a versioned
 * one, then one of the latest schema.
 */
#include "DbMigration.h"

#include "Common/database/DatabaseFile.h"
#include "Common/database/DbCatalogue.h"
#include "Common/database/DbScriptChain.h"
#include "Common/database/DbScripts.h"
#include "Common/database/DbSession.h"
#include "Common/database/administration/DbFileReplacement.h"
#include "Common/database/administration/DbSchemaCheck.h"
#include "Common/database/administration/DbTableAccess.h"

#include <sqlite3.h>

#include <QDebug>
#include <QFileInfo>

namespace {
// Returned when no script leads on from the current version, or when the next one would overshoot.
// With a target of 4 and a file at 2, a script from 2 to 5 is refused and the file stays at 2.
const ErrorCodeString unknownSchema(ERR_DB_UNKNOWN_SCHEMA, QStringLiteral("Unknown schema. Can't update"));

// The schema version as the file states it, read with `run` (inside or
// outside a transaction).
Version readSchemaRev(const DbConnection::InTransaction& run)
{
    KeyValueArray tables;
    // Asking sqlite_master first avoids selecting from a table that is not there. A failed query
    // and a file with neither table both end in the default Version.
    if (run(SqlQuery(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                    "AND name IN ('Version', 'Versions')")),
            &tables).errorCode != 0)
        return Version();
    QStringList names;
    for (const KeyValues& row : tables)
        names << row.value(QStringLiteral("name"));
    // When both tables exist, Version wins and Versions is ignored.
    const bool current = names.contains(QStringLiteral("Version"));
    if (!current && !names.contains(QStringLiteral("Versions")))
        return Version();
    KeyValueArray rows;
    const QString sql = current ? QStringLiteral("SELECT schemaVersion FROM Version")
                                : QStringLiteral("SELECT schemaVersion FROM Versions");
    if (run(SqlQuery(sql), &rows).errorCode != 0 || rows.isEmpty())
        return Version();
    const QString text = rows.first().value(QStringLiteral("schemaVersion"));
    // The Versions table holds no release letter, so one is added: a stored 4.1.2 is read as
    // 4.1.2r, which makes it comparable with the versions that script names give.
    return Version(current ? text : text + QLatin1Char('r'));
}
}

QString DbMigration::schemaName()
{
    KeyValueArray rows;
    // A file that still has the older Versions table fails this query and so gets an empty name,
    // as does an empty Version table.
    if (db.querySqlite3(QStringLiteral("SELECT dbName FROM Version"), &rows).errorCode != 0 || rows.isEmpty())
        return QString();
    return rows.first().value(QStringLiteral("dbName"));
}

Version DbMigration::schemaRev()
{
    return readSchemaRev([this](const SqlQuery& query, KeyValueArray* rows) { return db.querySqlite3(query, rows); });
}

ErrorCodeString DbMigration::toVersion(const Version& target)
{
    const QFileInfo file(db.getDbPath());
    // A file of zero bytes counts as missing. It is opened here first, and createWhenUnversioned()
    // then fills it, because its version cannot be read.
    if (!file.exists() || file.size() == 0) {
        const ErrorCodeString opened = db.connection().open(true);
        if (opened.errorCode != 0)
            return opened;
    }
    DatabaseFile::setMode(db.getDbPath());
    const ErrorCodeString created = createWhenUnversioned();
    if (created.errorCode != 0)
        return created;
    return runChain(target);
}

ErrorCodeString DbMigration::createWhenUnversioned()
{
    // Any readable version means the tables exist, and the creation scripts must not run over
    // them.
    if (schemaRev() != Version())
        return ErrorCodeString();
    // The order is fixed: the second script builds on a database the first has already set up, and
    // a failure in the first stops before the second.
    for (const char* script : {"CreateTables.sql", "AddDataTables.sql"}) {
        const ErrorCodeString ran =
            db.querySqlite3(DbScripts::openAndReadSqlFile(DbScripts::buildSqlScriptsPath + QLatin1String(script)));
        if (ran.errorCode != 0)
            return ran;
    }
    return ErrorCodeString();
}

ErrorCodeString DbMigration::runChain(const Version& target)
{
    Version version = schemaRev();
    // A file that is already newer than the target is left alone and reported as success, so this
    // never downgrades.
    if (version >= target)
        return ErrorCodeString();
    const QStringList names = DbScriptChain::scriptNames(DbScripts::buildSqlScriptsPath);
    // The loop ends because runStep() succeeds only if the file states exactly the script's
    // target, and that target was checked not to exceed the wanted one.
    while (version != target) {
        const QString script = DbScriptChain::stepFrom(names, version);
        // A step that would pass the target would leave the file at a version
        // nobody asked for.
        if (script.isEmpty() || DbScriptChain::target(script) > target)
            return unknownSchema;
        const ErrorCodeString ran = runStep(DbScripts::buildSqlScriptsPath + script, DbScriptChain::target(script));
        if (ran.errorCode != 0)
            return ran;
        // Read again from the file, since the next script is chosen by what the file now states.
        version = schemaRev();
    }
    return ErrorCodeString();
}

ErrorCodeString DbMigration::runStep(const QString& script, const Version& expected)
{
    // A step must write the version it names before it commits; one that
    // does not would otherwise run again and again.
    return db.querySqlite3(QVector<SqlQuery>{SqlQuery(DbScripts::openAndReadSqlFile(script))}, nullptr,
                           [&](const DbConnection::InTransaction& inside) {
                               // Read through the running transaction, so the version row the
                               // script has just written is visible before the commit.
                               const Version reached = readSchemaRev(inside);
                               if (reached == expected)
                                   return ErrorCodeString();
                               return ErrorCodeString(ERR_DB_UNKNOWN_SCHEMA,
                                                      QFileInfo(script).fileName() + QStringLiteral(" left the schema at ")
                                                          + reached.toString() + QStringLiteral(" instead of ")
                                                          + expected.toString());
                           });
}

ErrorCodeString DbMigration::completeSchema()
{
    // Columns are collected before indexes, because an index may cover a column added in the same
    // batch.
    QVector<SqlQuery> additions;
    for (const DbCatalogue::AddedColumn& added : DbCatalogue::addedColumns()) {
        const QStringList present = DbTableAccess(db, Q_FUNC_INFO).columnNames(added.table);
        // An empty list means the table is absent or could not be read, and altering it would
        // fail. The comparison ignores case as SQLite does: adding a column that differs only in
        // case would be a duplicate column error.
        if (!present.isEmpty() && !present.contains(added.column, Qt::CaseInsensitive))
            additions << SqlQuery(QStringLiteral("ALTER TABLE ") + SqlQuery::quotedName(added.table)
                                  + QStringLiteral(" ADD COLUMN ") + SqlQuery::quotedName(added.column)
                                  + QLatin1Char(' ') + added.declaration);
    }
    for (const DbCatalogue::AddedIndex& index : DbCatalogue::addedIndexes()) {
        if (DbTableAccess(db, Q_FUNC_INFO).columnNames(index.table).isEmpty())
            continue;
        QStringList columns;
        for (const QString& column : index.columns)
            columns << SqlQuery::quotedName(column);
        // IF NOT EXISTS lets this run on a file that already has the index, so repeated calls are
        // harmless for indexes as the check above makes them for columns.
        additions << SqlQuery(QStringLiteral("CREATE INDEX IF NOT EXISTS ") + SqlQuery::quotedName(index.name)
                              + QStringLiteral(" ON ") + SqlQuery::quotedName(index.table) + QStringLiteral(" (")
                              + columns.join(QStringLiteral(", ")) + QLatin1Char(')'));
    }
    return additions.isEmpty() ? ErrorCodeString() : db.querySqlite3(additions);
}

ErrorCodeString DbMigration::toLatest(const std::function<void()>& writeDefaults)
{
    QString archived;
    ErrorCodeString result = prepareFile(archived);
    if (result.errorCode != 0)
        return result;
    DatabaseFile::setMode(db.getDbPath());
    result = createWhenUnversioned();
    if (result.errorCode != 0)
        return result;
    const Version version = schemaRev();
    // These two versions have their own scripts in a separate directory and must reach 4.1.3r
    // before the ordinary chain can take over. For 4.1.3A the name becomes
    // UpdateFrom_4.1.3A_to_4.1.3r.sql.
    if (version == Version(4, 1, 3, 'A') || version == Version(4, 1, 3, 'B')) {
        const QString script = QStringLiteral("UpdateFrom_4.1.3") + QLatin1Char(version.revPatch)
                               + QStringLiteral("_to_4.1.3r.sql");
        result = runStep(DbScripts::migrateFromPrivateReleaseSqlScriptsPath + script, Version(4, 1, 3, 'r'));
        if (result.errorCode != 0)
            return result;
    }
    result = runChain(DbScripts::latestSchemaVersion);
    if (result.errorCode != 0)
        return result;
    // Completion precedes verification here, so the added columns and indexes are checked against
    // the seed as well.
    result = completeSchema();
    if (result.errorCode == 0)
        result = DbSchemaCheck(db).verify();
    if (result.errorCode != 0)
        return result;
    // The default sequences are rewritten here, before the clean-up.
    writeDefaults();
    result = db.querySqlite3(
        DbScripts::openAndReadSqlFile(DbScripts::helperSqlScriptsPath + QStringLiteral("CleanDB.sql")));
    // This error is returned although the new database is ready for use: it tells the caller that
    // the old content was set aside. A failed clean-up takes precedence and hides the archive
    // name.
    if (result.errorCode == 0 && !archived.isEmpty())
        return ErrorCodeString(ERR_DB_INTEGRITY, QStringLiteral("Database was damaged and has been archived as ")
                                                     + archived + QStringLiteral("; a new database was created"));
    return result;
}

ErrorCodeString DbMigration::prepareFile(QString& archived)
{
    const QString path = db.getDbPath();
    const QFileInfo file(path);
    if (!file.exists() || file.size() == 0)
        return DbFileReplacement(db).installSeed();
    KeyValueArray check;
    const ErrorCodeString ran = db.querySqlite3(QStringLiteral("PRAGMA quick_check"), &check);
    // Query errors carry the SQLite result code shifted by ERR_DB_MODIFIER; subtracting it gives
    // back the plain code for comparison with the SQLite constants.
    const int code = ran.errorCode - ERR_DB_MODIFIER;
    // A sound file answers quick_check with the single value ok. No row, another text, or an error
    // saying that the file is no database or is malformed all count as damage.
    const bool corrupt = (ran.errorCode == 0 && (check.isEmpty() || check.first().first() != QLatin1String("ok")))
                         || code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
    // Other errors, such as a locked file, prove no damage, so the file stays where it is and the
    // error goes to the caller.
    if (!corrupt && ran.errorCode != 0)
        return ran;
    // A file that carries code of its own (a view, a trigger) is not used:
    // its statements would run inside every read and write of the program.
    // Nor is one of the latest schema that defines a table or index otherwise
    // than the seed: its types, constraints or index expressions would apply
    // to every save. Older files differ by nature until they are migrated.
    ErrorCodeString objects = corrupt ? ErrorCodeString() : DbSchemaCheck(db).onlyCatalogueObjects(true);
    if (!corrupt && objects.errorCode == 0 && schemaRev() >= DbScripts::latestSchemaVersion)
        objects = DbSchemaCheck(db).seedDefinitions();
    if (!corrupt && objects.errorCode == 0)
        return ErrorCodeString();
    // The connection must let go of the file before it is archived and a new one takes its path.
    db.closeDB();
    archived = DatabaseFile::archive(path);
    // Without an archive no seed is installed, since that would overwrite the only copy of the
    // user's data.
    if (archived.isEmpty())
        return ErrorCodeString(ERR_DB_INTEGRITY, QStringLiteral("Database is damaged and could not be archived: ") + path);
    qWarning() << Q_FUNC_INFO << "Damaged database archived as" << archived
               << (corrupt ? QString() : objects.errorString);
    return DbFileReplacement(db).installSeed();
}
