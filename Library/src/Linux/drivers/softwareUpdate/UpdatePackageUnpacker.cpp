/*
 * Reads the same archive bytes twice: a first pass judges every member and adds up sizes, a second
 * one writes. The second pass calls insidePath again without looking at its result and relies on
 * the first having accepted the same members, so extract may only run after check succeeded on
 * that array with that bound. Each pass builds its own inflater and reader, because the stream is
 * only read forwards.
 */
#include "UpdatePackageUnpacker.h"

#include "Linux/drivers/softwareUpdate/GzipInflater.h"
#include "Linux/drivers/softwareUpdate/TarReader.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <sys/stat.h>
#include <unistd.h>

namespace {
ErrorCodeString invalidContents(const TarMember& member)
{
    qWarning().noquote() << Q_FUNC_INFO << "Refused member" << member.path << member.linkTarget;
    return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Invalid software update package contents!"));
}

// Damage, a passed bound and a failed write share one error; only the logged text tells them
// apart.
ErrorCodeString extractionFailed(const QString& what)
{
    qWarning().noquote() << Q_FUNC_INFO << what;
    return ErrorCodeString(ERR_FILE_IO, QStringLiteral("Failed to extract software update package!"));
}

// A link target that leads only downwards from the link's own folder stays
// inside, whatever other links it passes through (they lead downwards too).
bool pointsDown(const QString& target)
{
    // An embedded NUL would cut the target short once it is passed on as a C string, so the link
    // made would differ from the one checked.
    if (target.isEmpty() || target.startsWith(QLatin1Char('/')) || target.contains(QChar(0)))
        return false;
    // Whole steps are compared, so "lib..so" passes. "a/../b" is refused although it looks
    // harmless: if "a" is a link to ".", the ".." after it leads out of the folder.
    return !target.split(QLatin1Char('/')).contains(QStringLiteral(".."));
}

// Makes room for a new file or link: an entry of the same name goes, unless
// it is a folder. A link is removed itself, never followed.
bool clear(const QString& path)
{
    const QFileInfo entry(path);
    if (entry.isDir() && !entry.isSymLink())
        return false;
    // exists() follows links and is false for one whose target is missing, hence the second test.
    // Such a link left in place would have the new file written at its target.
    return !(entry.exists() || entry.isSymLink()) || QFile::remove(path);
}

// chmod sets the mode exactly as given, whatever the process's umask.
bool setMode(const QString& path, quint32 mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}
}

bool UpdatePackageUnpacker::insidePath(const QString& path, QString* inside)
{
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.contains(QChar(0)))
        return false;
    QStringList kept;
    // "./a//b/." becomes "a/b", and "./" becomes the empty string. On a refusal *inside is left as
    // it was.
    for (const QString& step : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (step == QLatin1String(".."))
            return false;
        if (step != QLatin1String("."))
            kept.append(step);
    }
    *inside = kept.join(QLatin1Char('/'));
    return true;
}

ErrorCodeString UpdatePackageUnpacker::unpack(const QByteArray& archive, const QString& folder,
                                              qint64 maxUnpackedSize)
{
    const ErrorCodeString checked = check(archive, maxUnpackedSize);
    if (checked.errorCode != 0)
        return checked;
    return extract(archive, folder, maxUnpackedSize);
}

ErrorCodeString UpdatePackageUnpacker::check(const QByteArray& archive, qint64 maxUnpackedSize)
{
    GzipInflater inflater(archive, maxUnpackedSize);
    TarReader reader(inflater);
    // Sizes of the files so far, for the copies that hard links make.
    QHash<QString, qint64> files;
    // Counts file data only, while the inflater counts the whole tar stream, headers and padding
    // included. Each is held against the same bound.
    qint64 written = 0;
    TarMember member;
    while (reader.next(&member)) {
        QString path;
        QString target;
        bool valid = insidePath(member.path, &path);
        switch (member.type) {
        case TarMember::File:
            valid = valid && !path.isEmpty();
            files.insert(path, member.size);
            written += member.size;
            break;
        case TarMember::Directory:
            break;
        case TarMember::SymLink:
            valid = valid && !path.isEmpty() && pointsDown(member.linkTarget);
            break;
        case TarMember::HardLink:
            valid = valid && !path.isEmpty() && insidePath(member.linkTarget, &target) && files.contains(target);
            // The link is entered under its own name too, so a later hard link may name it in
            // turn. A file of 100 bytes with two hard links brings written to 300.
            files.insert(path, files.value(target));
            written += files.value(target);
            break;
        case TarMember::Other:
            valid = false;
            break;
        }
        if (!valid)
            return invalidContents(member);
        // Hard links are written as copies: they count as often as they appear.
        if (written > maxUnpackedSize)
            return extractionFailed(QStringLiteral("Unpacks to more than %1 bytes").arg(maxUnpackedSize));
    }
    // Asked before damaged(), which is also true when the bound was passed; the other way round
    // the log would blame damage.
    if (reader.exceedsLimit())
        return extractionFailed(QStringLiteral("Unpacks to more than %1 bytes").arg(maxUnpackedSize));
    if (reader.damaged())
        return extractionFailed(QStringLiteral("Damaged archive"));
    return ErrorCodeString();
}

ErrorCodeString UpdatePackageUnpacker::extract(const QByteArray& archive, const QString& folder,
                                               qint64 maxUnpackedSize)
{
    GzipInflater inflater(archive, maxUnpackedSize);
    TarReader reader(inflater);
    const QDir root(folder);
    TarMember member;
    while (reader.next(&member)) {
        QString inside;
        insidePath(member.path, &inside);
        const QString path = root.filePath(inside);
        if (member.type == TarMember::Directory) {
            // "./" is the folder itself, which keeps its own (private) mode.
            if (inside.isEmpty())
                continue;
            // Owner access kept, so that the folder's own members can follow.
            if (!root.mkpath(inside) || !setMode(path, (member.mode & 0777) | 0700))
                return extractionFailed(QStringLiteral("Cannot make folder ") + path);
            continue;
        }
        // An archive may list a file without listing its folder first. For a name at the top,
        // path() gives ".", which already exists.
        if (!root.mkpath(QFileInfo(inside).path()) || !clear(path))
            return extractionFailed(QStringLiteral("Cannot make room for ") + path);
        bool done = false;
        switch (member.type) {
        case TarMember::File: {
            QFile file(path);
            // flush brings out write errors that buffering would otherwise hide until the file
            // closes. The mask drops the set-user-ID, set-group-ID and sticky bits: a stored 04755
            // becomes 0755.
            done = file.open(QIODevice::WriteOnly) && reader.copyData(&file) == TarReader::DataCopied
                   && file.flush() && setMode(path, member.mode & 0777);
            break;
        }
        case TarMember::SymLink:
            // The target is stored as the archive gives it, so it resolves from the link's own
            // folder.
            done = ::symlink(QFile::encodeName(member.linkTarget).constData(), QFile::encodeName(path).constData())
                   == 0;
            break;
        case TarMember::HardLink: {
            QString target;
            insidePath(member.linkTarget, &target);
            // QFile::copy does not overwrite, so it depends on clear() having removed an entry of
            // this name.
            done = QFile::copy(root.filePath(target), path);
            break;
        }
        default:
            break;
        }
        if (!done)
            return extractionFailed(QStringLiteral("Cannot write ") + path);
    }
    if (reader.damaged())
        return extractionFailed(QStringLiteral("Damaged archive"));
    return ErrorCodeString();
}
