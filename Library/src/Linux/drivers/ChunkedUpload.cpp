#include "ChunkedUpload.h"

#include <QTimer>

ChunkedUpload::ChunkedUpload(qint32 cacheTimeoutMs, QObject* parent)
    : uploadFileCacheTimer(new QTimer(parent))
{
    uploadFileCacheTimer->setSingleShot(true);
    uploadFileCacheTimer->setInterval(cacheTimeoutMs);
    // The name stays, so a late request is told it took too long rather than
    // to start again from the first chunk.
    QObject::connect(uploadFileCacheTimer, &QTimer::timeout, uploadFileCacheTimer,
                     [this] { uploadFileCache = QByteArray(); });
}

void ChunkedUpload::restartTimer()
{
    uploadFileCacheTimer->start();
}

QByteArray& ChunkedUpload::begin(const QString& fileName)
{
    uploadFileName = fileName;
    uploadFileCache = QByteArray();
    return uploadFileCache;
}

qint32 ChunkedUpload::totalChunks() const
{
    return static_cast<qint32>((static_cast<qint64>(uploadFileCache.size()) + chunkSize - 1) / chunkSize);
}

ErrorCodeString ChunkedUpload::chunk(qint32 n, const QString& fileName, QByteArray* data) const
{
    data->clear();
    if (n != 1 && uploadFileCache.isEmpty())
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Took to long to query next chunk"));
    if (fileName != uploadFileName)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Request first chunk please"));
    if (n > totalChunks() && n != 1)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("That chunk does not exist. Out of bounds"));
    if (n >= 1)
        *data = uploadFileCache.mid((n - 1) * chunkSize, chunkSize);
    return ErrorCodeString();
}
