/*
 * Fixes the resource folders that SQL scripts are read from and the schema version 4.1.10r, and
 * leaves the reading to SqlTemplate. Each folder ends in a slash, because callers append the bare
 * file name to it.
 */
#include "DbScripts.h"

#include "Common/database/SqlTemplate.h"

const QString DbScripts::buildSqlScriptsPath = QStringLiteral(":/Library/DB/build/");
const QString DbScripts::migrateFromPrivateReleaseSqlScriptsPath =
    QStringLiteral(":/Library/DB/migrateFromPrivateRelease/");
const QString DbScripts::helperSqlScriptsPath = QStringLiteral(":/Library/DB/helper/");
const QString DbScripts::dbTableHelperSqlScriptsPath = QStringLiteral(":/Library/DB/helper/dbTable/");
const QString DbScripts::fullSyncHelperSqlScriptsPath = QStringLiteral(":/Library/DB/helper/fullSync/");
const Version DbScripts::latestSchemaVersion(4, 1, 10, 'r');

QString DbScripts::openAndReadSqlFile(const QString& fileName)
{
    return SqlTemplate::readSqlFile(fileName);
}
