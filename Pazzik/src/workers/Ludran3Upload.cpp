#include "Ludran3Upload.h"

#include "Common/drivers/CRC16.h"
#include "Common/drivers/RootPath.h"
#include "Common/structs/ErrorCodes.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {
ErrorCodeString notStarted()
{
    return ErrorCodeString(ERR_WRONG_STATE, QStringLiteral("Use the upload file start command first"));
}
}

bool Ludran3Upload::isOpen(qint64 nowMs) const
{
    return !downloadFileName.isEmpty() && nowMs - lastCommandMs <= openForMs;
}

ErrorCodeString Ludran3Upload::start(const QByteArray& pathText, qint64 nowMs)
{
    if (pathText.isEmpty())
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Cannot have a blank file name"));
    // Checked on the bytes: decoding a QByteArray stops at its first NUL, so
    // "name\0rest" would become "name" and a leading NUL an empty name.
    if (pathText.contains('\0'))
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Invalid file name"));
    const QString path = QString::fromUtf8(pathText.constData(), pathText.size());
    if (path.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Invalid file name"));
    downloadFileName = path;
    downloadFileCache.clear();
    lastCommandMs = nowMs;
    return ErrorCodeString();
}

ErrorCodeString Ludran3Upload::append(const QByteArray& data, qint64 nowMs)
{
    if (!isOpen(nowMs))
        return notStarted();
    if (qint64(downloadFileCache.size()) + qint64(data.size()) > maxCachedBytes)
        return ErrorCodeString(ERR_FILE_SIZE, QStringLiteral("File is too large"));
    downloadFileCache.append(data);
    lastCommandMs = nowMs;
    return ErrorCodeString();
}

ErrorCodeString Ludran3Upload::finish(const QByteArray& crcBody, qint64 nowMs)
{
    if (crcBody.size() != 2)
        return ErrorCodeString(ERR_BPP_EXPECTED_LENGTH, QStringLiteral("Invalid packet length"));
    if (!isOpen(nowMs))
        return notStarted();
    lastCommandMs = nowMs;
    const quint16 expected = quint16(quint8(crcBody[0]) | quint8(crcBody[1]) << 8);
    if (CRC16(downloadFileCache.constData(), quint32(downloadFileCache.size())) != expected)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("CRC16 does not match comuted CRC16"));

    // Relative names land in the root's top folder, as they would in "/".
    const QString target = RootPath::resolve(QDir::cleanPath(QStringLiteral("/") + downloadFileName));
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return ErrorCodeString(ERR_FILE_OPEN, QStringLiteral("Failed to open file"));
    if (file.write(downloadFileCache) != downloadFileCache.size() || !file.commit())
        return ErrorCodeString(ERR_FILE_IO, QStringLiteral("Failed to write to file"));
    downloadFileName.clear();
    downloadFileCache.clear();
    return ErrorCodeString();
}
