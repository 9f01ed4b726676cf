/*
 * Swaps a file's content in one step by writing a temporary neighbour and renaming it over the
 * target.
 */
#include "Linux/workers/FileReplacer.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {
void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}
}

FileReplacer::Result FileReplacer::replace(const QString& path, const QByteArray& bytes)
{
    const QFileInfo target(path);
    // Created in the target's own folder because rename cannot move a file between file systems.
    QTemporaryFile file(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral("-XXXXXX"));
    if (!file.open())
        return OpenFailed;
    // The order counts: flush hands Qt's buffer to the kernel, and only then can fsync store it.
    // QTemporaryFile creates files for the owner alone, so read access for others is added.
    const bool written = file.write(bytes) == bytes.size() && file.flush() && ::fsync(file.handle()) == 0
                         && file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                | QFile::ReadOther);
    file.close();
    if (!written)
        return WriteFailed;
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return WriteFailed;
    // Cleared only once the rename has succeeded; on the earlier returns the temporary file is
    // still removed automatically.
    file.setAutoRemove(false);
    syncFolder(target.absolutePath());
    return Replaced;
}
