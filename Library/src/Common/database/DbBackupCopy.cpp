/*
 * Copies every page of one SQLite file into a new one. Both connections are opened and closed
 * within the call, and a failure at any stage ends in an error result and the removal of the
 * unfinished target.
 */
#include "DbBackupCopy.h"

#include "Common/database/DbConnection.h"
#include "Common/structs/ErrorCodes.h"

#include <QFile>
#include <QMutexLocker>

#include <sqlite3.h>

namespace DbBackupCopyErrors {
ErrorCodeString sqliteError(sqlite3* db, int code)
{
    // Without a connection the message comes from the code alone; code 14, for example, is
    // returned as ERR_DB_MODIFIER + 14.
    return ErrorCodeString(ERR_DB_MODIFIER + code, QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(code)));
}
}

ErrorCodeString DbBackupCopy::copy(const QString& sourcePath, const QString& targetPath)
{
    if (!QFile::exists(sourcePath))
        return ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("Database does not exist: ") + sourcePath);
    if (QFile::exists(targetPath))
        return ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("File already exists: ") + targetPath);

    QMutexLocker guard(&DbConnection::lock());
    sqlite3* source = nullptr;
    sqlite3* target = nullptr;
    int rc = sqlite3_open_v2(sourcePath.toUtf8().constData(), &source, SQLITE_OPEN_READONLY, nullptr);
    ErrorCodeString result;
    if (rc != SQLITE_OK) {
        result = DbBackupCopyErrors::sqliteError(source, rc);
    } else {
        rc = sqlite3_open_v2(targetPath.toUtf8().constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
        if (rc != SQLITE_OK) {
            result = DbBackupCopyErrors::sqliteError(target, rc);
        } else if (sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main")) {
            // -1 asks for all remaining pages in one step; a complete copy then reports
            // SQLITE_DONE, not SQLITE_OK.
            rc = sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
            if (rc != SQLITE_DONE)
                result = DbBackupCopyErrors::sqliteError(target, rc);
        } else {
            result = DbBackupCopyErrors::sqliteError(target, sqlite3_errcode(target));
        }
    }
    // A failed open can still leave a handle that has to be closed; closing a null one does
    // nothing.
    sqlite3_close(source);
    sqlite3_close(target);
    if (result.errorCode != 0)
        QFile::remove(targetPath);
    return result;
}
