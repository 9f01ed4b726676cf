#include "SysfsFile.h"

#include <QFile>

namespace {
QByteArray withoutLineFeed(QByteArray text)
{
    if (text.endsWith('\n'))
        text.chop(1);
    return text;
}
}

QByteArray SysfsFile::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return withoutLineFeed(file.readAll());
}

qint64 SysfsFile::readNumber(const QString& path)
{
    return read(path).trimmed().toLongLong();
}

QByteArray SysfsFile::readFirstNonEmpty(const QString& path, int attempts, int* attemptsUsed)
{
    int used = 0;
    QByteArray text;
    while (used < attempts && text.isEmpty()) {
        ++used;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            text = file.readAll();
    }
    if (attemptsUsed)
        *attemptsUsed = used;
    return withoutLineFeed(text);
}

bool SysfsFile::write(const QString& path, const QByteArray& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::ExistingOnly))
        return false;
    return file.write(text) == text.size();
}

void SysfsFile::writeNumber(const QString& path, qint64 value)
{
    write(path, QByteArray::number(value));
}
