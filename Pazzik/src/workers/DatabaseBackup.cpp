/*
 * Checks a target path and writes the database bytes there, answering the first refusal met. The
 * path is judged as the caller gave it and only then resolved to the place where the file is
 * written.
 */
#include "workers/DatabaseBackup.h"

#include "Common/drivers/RootPath.h"
#include "Linux/drivers/linuxDrivers/ComplexSystemCommand.h"
#include "Linux/workers/FileReplacer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
QString backupText(const char* source)
{
    return QCoreApplication::translate("PazzikCore", source);
}

ErrorCodeString refusal(const char* source)
{
    return ErrorCodeString(ERR_FILE_IO, backupText(source));
}
}

ErrorCodeString DatabaseBackup::write(const QByteArray& database, const QString& filePath)
{
    if (filePath.isEmpty())
        return refusal("Path is empty.");
    // One drive folder, one plain file name: nothing reaches past the drive.
    static const QRegularExpression onDrive(QStringLiteral("^/media/[A-Za-z0-9]+/[^/]+$"));
    // The pattern accepts "." and ".." as a last part, so these two names are refused separately.
    const QString name = QFileInfo(filePath).fileName();
    if (!onDrive.match(filePath).hasMatch() || name == QLatin1String(".") || name == QLatin1String(".."))
        return refusal("Path does not exist.");
    const QString target = RootPath::resolve(filePath);
    if (!QFileInfo(QFileInfo(target).absolutePath()).isDir())
        return refusal("Path does not exist.");
    // Refused before the replacement starts, so empty data cannot take the place of an earlier
    // backup.
    if (database.isEmpty())
        return refusal("Failed to write db");
    switch (FileReplacer::replace(target, database)) {
    case FileReplacer::Replaced:
        break;
    case FileReplacer::OpenFailed:
        return refusal("Failed to write db.");
    case FileReplacer::WriteFailed:
        return refusal("Failed to write db to USB");
    }
    // Flushes the system's write buffers before success is answered, because the drive may be
    // pulled out right after.
    ComplexSystemCommand::execute(QStringLiteral("sync"), {});
    return ErrorCodeString();
}
