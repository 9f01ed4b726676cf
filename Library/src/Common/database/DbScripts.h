#pragma once

#include "Common/structs/Version.h"

#include <QString>

// Where the SQL scripts and the seed of the shared schema are kept, and the
// schema version this program writes.
class DbScripts
{
public:
    static const QString buildSqlScriptsPath;
    static const QString migrateFromPrivateReleaseSqlScriptsPath;
    static const QString helperSqlScriptsPath;
    static const QString dbTableHelperSqlScriptsPath;
    static const QString fullSyncHelperSqlScriptsPath;
    static const Version latestSchemaVersion;

    static QString openAndReadSqlFile(const QString& fileName);
};
