#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QByteArray>
#include <QString>

// A file a station uploads to its generator unit in pieces: a start with the
// destination path, data, and an end with the CRC of the whole. The path is
// a system path resolved under the path root; one with a ".." part is
// refused. The cached bytes are bounded, and the file is written to a
// temporary file that replaces the old one only once complete. An upload
// that sees no command for more than 15 s takes no more data.
class Ludran3Upload
{
public:
    static constexpr qint64 openForMs = 15000;
    // More than any file a station sends its unit; a larger upload is refused.
    static constexpr qint64 maxCachedBytes = 64 * 1024 * 1024;

    ErrorCodeString start(const QByteArray& pathText, qint64 nowMs);
    ErrorCodeString append(const QByteArray& data, qint64 nowMs);
    // crcBody: the two bytes of the CRC-16/CCITT-FALSE, little-endian.
    ErrorCodeString finish(const QByteArray& crcBody, qint64 nowMs);

    bool isOpen(qint64 nowMs) const;
    QString fileName() const { return downloadFileName; }

private:
    QString downloadFileName;
    QByteArray downloadFileCache;
    qint64 lastCommandMs = 0;
};
