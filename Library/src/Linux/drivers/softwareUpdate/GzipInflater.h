#pragma once

#include <QByteArray>

#include <memory>

// Reads a gzip-compressed byte array as a stream, a little at a time, so that
// a large package never has to be held unpacked in memory. Members that
// follow one another are read as one stream, as gzip itself does.
class GzipInflater
{
public:
    // The array must outlive the inflater.
    explicit GzipInflater(const QByteArray& compressed);
    ~GzipInflater();
    GzipInflater(const GzipInflater&) = delete;
    GzipInflater& operator=(const GzipInflater&) = delete;

    // Fills out with up to size bytes; returns how many, 0 at the end of the
    // stream, -1 when the data is not gzip or is damaged or cut short.
    qint64 read(char* out, qint64 size);

private:
    struct Stream;
    std::unique_ptr<Stream> stream;
};
