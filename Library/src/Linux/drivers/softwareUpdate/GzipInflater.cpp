#include "GzipInflater.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

struct GzipInflater::Stream
{
    z_stream z{};
    bool ready = false;
    bool failed = false;
    bool finished = false;
};

GzipInflater::GzipInflater(const QByteArray& compressed) : stream(new Stream)
{
    z_stream& z = stream->z;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
    z.avail_in = static_cast<uInt>(compressed.size());
    // 16 + window bits: the gzip wrapper, not zlib's own.
    stream->ready = inflateInit2(&z, 16 + MAX_WBITS) == Z_OK;
    stream->failed = !stream->ready || compressed.isEmpty();
}

GzipInflater::~GzipInflater()
{
    if (stream->ready)
        inflateEnd(&stream->z);
}

qint64 GzipInflater::read(char* out, qint64 size)
{
    if (stream->failed)
        return -1;
    z_stream& z = stream->z;
    z.next_out = reinterpret_cast<Bytef*>(out);
    const uInt wanted = static_cast<uInt>(std::min<qint64>(size, std::numeric_limits<uInt>::max()));
    z.avail_out = wanted;
    while (z.avail_out > 0 && !stream->finished) {
        const int result = inflate(&z, Z_NO_FLUSH);
        if (result == Z_STREAM_END) {
            // Another member may follow; anything else after the end is damage.
            if (z.avail_in == 0)
                stream->finished = true;
            else if (inflateReset(&z) != Z_OK)
                stream->failed = true;
        } else if (result != Z_OK) {
            // Z_BUF_ERROR with input left cannot happen while output has room:
            // it means the data stopped in the middle of a member.
            stream->failed = true;
        }
        if (stream->failed)
            return -1;
    }
    return wanted - z.avail_out;
}
