#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QObject;
class QTimer;

// The client-to-unit slot of a connection's chunked transfers: chunks of any
// size, numbered from 1, gathered in order until the announced last one. The
// file may not grow past a bound; whoever owns the slot drops the peer then.
class ChunkedDownload
{
public:
    enum Outcome {
        Refused,  // error set, slot unchanged
        Stored,   // more chunks to come
        Complete, // the whole file is in file()
        TooLarge, // error set, slot emptied
    };

    // The timer is a child of parent, so that it follows the connection.
    ChunkedDownload(qint32 cacheTimeoutMs, qint64 maxFileSize, QObject* parent);

    Outcome take(const QString& fileName, qint32 chunkNumber, qint32 totalChunks, const QByteArray& bytes,
                 ErrorCodeString* error);

    const QByteArray& file() const { return downloadFileCache; }
    // Called when the timer has emptied the slot.
    void setEmptied(std::function<void()> callback) { emptied = std::move(callback); }

private:
    ErrorCodeString continuation(const QString& fileName, qint32 chunkNumber, qint32 totalChunks) const;

    QByteArray downloadFileCache;
    QString downloadFileName;
    qint32 downloadFileChunkNum = 0;
    qint32 downloadFileTotalChunks = 0;
    qint64 maxFileSize;
    QTimer* downloadFileCacheTimer;
    std::function<void()> emptied;
};
