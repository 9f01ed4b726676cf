/*
 * Both entry points write the new content to a temporary file first and share install() for the
 * final swap, so the live database stays untouched until its replacement is complete. The seed is
 * taken as it is, while received bytes must pass verification and completion on their own session
 * before the swap.
 */
#include "DbFileReplacement.h"

#include "Common/database/DatabaseFile.h"
#include "Common/database/DbScripts.h"
#include "Common/database/DbSession.h"
#include "Common/database/administration/DbMigration.h"
#include "Common/database/administration/DbSchemaCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

ErrorCodeString DbFileReplacement::installSeed()
{
    QFile seed(DbScripts::buildSqlScriptsPath + QStringLiteral("Common.db"));
    if (!seed.open(QIODevice::ReadOnly))
        return ErrorCodeString(ERR_DB_INIT, QStringLiteral("Seed database missing"));
    // On a first start the directory may not exist yet, and the temporary file is written for this
    // same path.
    QDir().mkpath(QFileInfo(db.getDbPath()).absolutePath());
    ErrorCodeString error;
    const QString temporary = DatabaseFile::writeTemporary(db.getDbPath(), seed.readAll(), error);
    return temporary.isEmpty() ? error : install(temporary);
}

ErrorCodeString DbFileReplacement::install(const QString& temporary)
{
    const QString path = db.getDbPath();
    // The rename runs as a callback, so replaceFile decides when it happens relative to closing
    // the connections.
    return DbConnection::replaceFile(path, [&] { return DatabaseFile::replace(temporary, path); });
}

ErrorCodeString DbFileReplacement::receive(const QByteArray& bytes)
{
    ErrorCodeString error;
    const QString temporary = DatabaseFile::writeTemporary(db.getDbPath(), bytes, error);
    if (temporary.isEmpty())
        return error;
    {
        DbSession received(temporary, false);
        // Verification comes first because completeSchema() writes to the file.
        error = DbSchemaCheck(received).verify();
        if (error.errorCode == 0)
            error = DbMigration(received).completeSchema();
        // The checked state goes into the file itself, not a log beside it.
        received.closeDB();
    }
    if (error.errorCode != 0) {
        QFile::remove(temporary);
        // SQLite names its side files by appending to the full database name, so they need
        // removing one by one.
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            QFile::remove(temporary + QLatin1String(suffix));
        return error;
    }
    return install(temporary);
}
