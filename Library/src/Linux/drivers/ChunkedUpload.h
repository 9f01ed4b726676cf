#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QByteArray>
#include <QString>

class QObject;
class QTimer;

// The unit-to-client slot of a connection's chunked transfers: one whole file,
// handed out in chunks of 65536 bytes, forgotten when the client stops asking.
class ChunkedUpload
{
public:
    static constexpr qint32 chunkSize = 65536;

    // The timer is a child of parent, so that it follows the connection.
    ChunkedUpload(qint32 cacheTimeoutMs, QObject* parent);

    void restartTimer();

    // Starts the transfer fileName; the returned cache, emptied, is for the
    // producer to fill with the whole file.
    QByteArray& begin(const QString& fileName);

    qint32 totalChunks() const;

    // Bytes of chunk n of the transfer fileName (1-based), or the refusal.
    ErrorCodeString chunk(qint32 n, const QString& fileName, QByteArray* data) const;

private:
    QByteArray uploadFileCache;
    QString uploadFileName;
    QTimer* uploadFileCacheTimer;
};
