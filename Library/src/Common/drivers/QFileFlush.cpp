#include "QFileFlush.h"

QFileFlush::QFileFlush() = default;

QFileFlush::QFileFlush(const QString& name)
    : QFile(name)
{
}

QFileFlush::QFileFlush(QObject* parent)
    : QFile(parent)
{
}

QFileFlush::QFileFlush(const QString& name, QObject* parent)
    : QFile(name, parent)
{
}

QFileFlush::~QFileFlush()
{
    if (!toWrite.isEmpty())
        writePending();
}

bool QFileFlush::open(OpenMode mode)
{
    return QFile::open(mode | QIODevice::Unbuffered);
}

ErrorCodeString QFileFlush::writeAndFlush(const QString& data)
{
    toWrite.append(data.toUtf8());
    return writePending();
}

void QFileFlush::close()
{
    if (!toWrite.isEmpty()) {
        writePending();
        toWrite.clear();
    }
    QFile::close();
}

ErrorCodeString QFileFlush::writePending()
{
    if (tryWritePending())
        return ErrorCodeString();
    if (!reopenForAppend())
        return deviceError();
    if (tryWritePending())
        return ErrorCodeString();
    return deviceError();
}

// Whatever reached the file leaves toWrite, so a retry sends only the rest.
bool QFileFlush::tryWritePending()
{
    if (!isOpen())
        return false;
    const qint64 written = write(toWrite);
    if (written > 0)
        toWrite.remove(0, static_cast<int>(written));
    return toWrite.isEmpty() && flush();
}

bool QFileFlush::reopenForAppend()
{
    QFile::close();
    return open(QIODevice::WriteOnly | QIODevice::Append);
}

ErrorCodeString QFileFlush::deviceError() const
{
    // A short write that the system left unexplained must still not read as success.
    const FileError code = error() == NoError ? WriteError : error();
    return ErrorCodeString(ERR_QFILE_MODIFIER + code, errorString());
}
