#pragma once

#include <QByteArray>

#include <memory>

// Reads a gzip-compressed byte array as a stream, a little at a time, so that
// a large package never has to be held unpacked in memory. Members that
// follow one another are read as one stream, as gzip itself does. The stream
// is bounded: a few compressed bytes can stand for gigabytes.
class GzipInflater
{
public:
    // The array must outlive the inflater. A stream that unpacks to more than
    // maxOutput bytes fails when it gets there.
    GzipInflater(const QByteArray& compressed, qint64 maxOutput);
    ~GzipInflater();
    GzipInflater(const GzipInflater&) = delete;
    GzipInflater& operator=(const GzipInflater&) = delete;

    // Fills out with up to size bytes; returns how many, 0 at the end of the
    // stream (each member's CRC-32 and length verified), -1 when the data is
    // not gzip, is damaged or cut short, or goes past the bound.
    qint64 read(char* out, qint64 size);

    // Bytes that the bound still allows.
    qint64 remaining() const;
    bool limitReached() const;

private:
    struct Stream;
    std::unique_ptr<Stream> stream;
};
