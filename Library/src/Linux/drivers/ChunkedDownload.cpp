#include "ChunkedDownload.h"

#include <QTimer>

ChunkedDownload::ChunkedDownload(qint32 cacheTimeoutMs, qint64 maxFileSize, QObject* parent)
    : maxFileSize(maxFileSize), downloadFileCacheTimer(new QTimer(parent))
{
    downloadFileCacheTimer->setSingleShot(true);
    downloadFileCacheTimer->setInterval(cacheTimeoutMs);
    QObject::connect(downloadFileCacheTimer, &QTimer::timeout, downloadFileCacheTimer,
                     [this] {
                         downloadFileCache = QByteArray();
                         if (emptied)
                             emptied();
                     });
}

ChunkedDownload::Outcome ChunkedDownload::take(const QString& fileName, qint32 chunkNumber, qint32 totalChunks,
                                               const QByteArray& bytes, ErrorCodeString* error)
{
    if (chunkNumber < 1) {
        *error = ErrorCodeString(ERR_BAD_DATA, QStringLiteral("chunkNumber should at least 1"));
        return Refused;
    }
    if (totalChunks < 1) {
        *error = ErrorCodeString(ERR_BAD_DATA, QStringLiteral("totalChunks should be at least 1"));
        return Refused;
    }
    if (totalChunks < chunkNumber) {
        *error = ErrorCodeString(ERR_BAD_DATA, QStringLiteral("chunkNum must not be greater than totalChunks"));
        return Refused;
    }
    downloadFileCacheTimer->start();

    if (chunkNumber == 1) {
        downloadFileName = fileName;
        downloadFileCache = QByteArray();
        downloadFileTotalChunks = totalChunks;
    } else {
        *error = continuation(fileName, chunkNumber, totalChunks);
        if (error->errorCode != 0)
            return Refused;
    }
    downloadFileChunkNum = chunkNumber;

    if (static_cast<qint64>(downloadFileCache.size()) + bytes.size() > maxFileSize) {
        downloadFileCache = QByteArray();
        *error = ErrorCodeString(ERR_FILE_SIZE, QStringLiteral("File too large: more than %1 bytes").arg(maxFileSize));
        return TooLarge;
    }
    downloadFileCache.append(bytes);
    *error = ErrorCodeString();
    return downloadFileChunkNum == downloadFileTotalChunks ? Complete : Stored;
}

ErrorCodeString ChunkedDownload::continuation(const QString& fileName, qint32 chunkNumber, qint32 totalChunks) const
{
    if (fileName != downloadFileName)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Send first chunk please"));
    if (downloadFileCache.isEmpty())
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral(
            "File cache is empty. Either took too long to set next chunk or did not send a first chunk"));
    if (chunkNumber != static_cast<qint64>(downloadFileChunkNum) + 1)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Data chunks are not in correct order"));
    if (totalChunks != downloadFileTotalChunks)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Total chunks has changed"));
    return ErrorCodeString();
}
