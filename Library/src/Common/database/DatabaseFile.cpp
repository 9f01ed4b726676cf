/*
 * Replaces a database file as a whole and sets an old one aside. writeTemporary puts the complete
 * bytes on disk beside the target, and replace then renames that file over it, so a reader finds
 * either the old contents or the new. Both renaming methods finish by syncing the folder.
 */
#include "DatabaseFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {
// A rename is an entry in the folder, so syncing the file alone would not make it last through a
// power cut.
void syncFolder(const QString& path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
}

QString DatabaseFile::writeTemporary(const QString& path, const QByteArray& bytes, ErrorCodeString& error)
{
    const QFileInfo target(path);
    // It must share the target's folder, since a rename cannot cross file systems.
    QTemporaryFile file(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral("-XXXXXX"));
    file.setAutoRemove(false);
    if (!file.open()) {
        error = ErrorCodeString(ERR_INTERNAL, QStringLiteral("Could not create temporary database"));
        return QString();
    }
    // The data must reach the disk before the rename can expose it under the real name.
    const bool written = file.write(bytes) == bytes.size() && file.flush() && ::fsync(file.handle()) == 0;
    file.close();
    if (!written) {
        file.remove();
        error = ErrorCodeString(ERR_INTERNAL, QStringLiteral("Could not create temporary database"));
        return QString();
    }
    return file.fileName();
}

ErrorCodeString DatabaseFile::replace(const QString& temporary, const QString& path)
{
    // SQLite could otherwise apply the old database's leftovers to the new file.
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
    setMode(temporary);
    // Unlike QFile::rename, this overwrites an existing target.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temporary);
        return ErrorCodeString(ERR_INTERNAL, QStringLiteral("Could not overwrite database"));
    }
    syncFolder(path);
    return ErrorCodeString();
}

QString DatabaseFile::archive(const QString& path)
{
    const QString archived =
        path + QStringLiteral(".damaged-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    if (QFileInfo::exists(archived) || !QFile::rename(path, archived))
        return QString();
    // A journal left by an interrupted write belongs to the archived file.
    QFile::rename(path + QStringLiteral("-journal"), archived + QStringLiteral("-journal"));
    syncFolder(path);
    return archived;
}

bool DatabaseFile::setMode(const QString& path)
{
    return QFile::setPermissions(path, mode);
}
