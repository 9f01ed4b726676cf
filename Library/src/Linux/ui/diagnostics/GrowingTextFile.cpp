#include "GrowingTextFile.h"

#include "LogFolderFiles.h"

#include <QFile>

#include <sys/stat.h>

namespace {

constexpr int tailBytes = 64;

bool isAscii(char byte)
{
    return (static_cast<unsigned char>(byte) & 0x80) == 0;
}

} // namespace

GrowingTextFile::Update GrowingTextFile::refresh(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        // Missing: an empty text, once.
        if (readPath == path && readBytes == 0 && readInode == 0)
            return Update();
        readPath = path;
        readInode = 0;
        readBytes = 0;
        tail.clear();
        return Update{Change::Replaced, QString()};
    }
    const quint64 inode = quint64(info.st_ino);
    const qint64 size = qint64(info.st_size);
    if (readPath != path || inode != readInode || readBytes < 0 || size < readBytes || size > limitBytes)
        return readWhole(path, inode);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(readBytes - tail.size()))
        return readWhole(path, inode);
    if (file.read(tail.size()) != tail)
        return readWhole(path, inode);
    const QByteArray chunk = file.read(limitBytes - readBytes);
    if (chunk.isEmpty())
        return Update();
    if (!appendable(chunk))
        return readWhole(path, inode);
    readBytes += chunk.size();
    tail = (tail + chunk).right(tailBytes);
    return Update{Change::Appended, QString::fromUtf8(chunk)};
}

// Decoded on its own, the chunk gives what it gives at the end of the whole
// text only when no character is split at either edge and nothing cuts it.
bool GrowingTextFile::appendable(const QByteArray& chunk) const
{
    return !chunk.contains('\0') && isAscii(chunk.front()) && isAscii(chunk.back()) &&
           (tail.isEmpty() || isAscii(tail.back()));
}

GrowingTextFile::Update GrowingTextFile::readWhole(const QString& path, quint64 inode)
{
    readPath = path;
    readInode = inode;
    const QByteArray bytes = LogFolderFiles::readBytes(path, limitBytes);
    // Cut at the bound, it is read whole every time, as the bound cuts it.
    readBytes = bytes.size() < limitBytes ? bytes.size() : -1;
    tail = bytes.right(tailBytes);
    return Update{Change::Replaced, QString::fromUtf8(bytes)};
}
