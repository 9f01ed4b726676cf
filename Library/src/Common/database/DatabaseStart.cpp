/*
 * Brings the database file to the latest schema in up to two passes and returns at most one error,
 * that of the last pass run. The first pass works on the file as found; only an integrity or
 * unknown-schema error leads to a second one, on a path cleared of the file. The archived flag
 * links the two, so a file copied before the first pass is not copied again.
 */
#include "Common/database/DatabaseStart.h"

#include "Common/database/DbScripts.h"
#include "Common/database/DbSession.h"
#include "Common/database/administration/AdministrationStore.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QVector<ErrorCodeString> DatabaseStart::prepare(AdministrationStore& schema, DbSession& session, const QString& archiveFolder)
{
    QVector<ErrorCodeString> errors;
    const QString path = session.getDbPath();
    bool archived = false;
    const auto archive = [&] {
        QDir().mkpath(archiveFolder);
        // The folder is joined as it stands, so it must end with a slash: "/data/old/" gives
        // "/data/old/archiveDb-1700000000000.db".
        const QString copy = archiveFolder + QStringLiteral("archiveDb-") + QString::number(QDateTime::currentMSecsSinceEpoch()) + QStringLiteral(".db");
        archived = QFile::copy(path, copy);
        if (!archived)
            qWarning() << Q_FUNC_INFO << "Failed to archive" << path << "as" << copy;
    };
    if (QFileInfo::exists(path)) {
        if (schema.getSchemaRev() != DbScripts::latestSchemaVersion) {
            qInfo() << "Found old DB, creating archive";
            archive();
        } else if (schema.verifySchema().errorCode != ERR_NONE) {
            qInfo() << "Found DB with bad schema, creating archive";
            archive();
        }
    }
    ErrorCodeString result = schema.updateToLatestSchema();
    if (result.errorCode == ERR_DB_INTEGRITY || result.errorCode == ERR_DB_UNKNOWN_SCHEMA) {
        // Closed before the file goes, since on Linux an open connection would keep using the
        // removed file.
        session.closeDB();
        qWarning().noquote() << "Failed to update old DB with err:" << result.toString();
        // What the migration found damaged is kept before the file goes.
        if (!archived && QFileInfo::exists(path))
            archive();
        if (QFile::remove(path) || !QFileInfo::exists(path))
            result = schema.updateToLatestSchema();
        if (result.errorCode != ERR_NONE) {
            qWarning().noquote() << "Failed to update old DB again with err:" << result.toString();
            errors << result;
        }
    } else if (result.errorCode != ERR_NONE) {
        qWarning().noquote() << "Failed to update old DB with err:" << result.toString();
        errors << result;
    }
    qInfo().noquote() << "DB:" << schema.getSchemaName() << schema.getSchemaRev().toString();
    return errors;
}
