#include "GzipInflater.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

struct GzipInflater::Stream
{
    z_stream z{};
    qint64 maxOutput = 0;
    qint64 produced = 0;
    bool ready = false;
    bool failed = false;
    bool finished = false;
    bool overLimit = false;
};

GzipInflater::GzipInflater(const QByteArray& compressed, qint64 maxOutput) : stream(new Stream)
{
    z_stream& z = stream->z;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
    z.avail_in = static_cast<uInt>(compressed.size());
    stream->maxOutput = std::max<qint64>(maxOutput, 0);
    // 16 + window bits: the gzip wrapper, not zlib's own. zlib checks each
    // member's trailer when it reaches it.
    stream->ready = inflateInit2(&z, 16 + MAX_WBITS) == Z_OK;
    stream->failed = !stream->ready || compressed.isEmpty();
}

GzipInflater::~GzipInflater()
{
    if (stream->ready)
        inflateEnd(&stream->z);
}

qint64 GzipInflater::remaining() const
{
    return stream->maxOutput - stream->produced;
}

bool GzipInflater::limitReached() const
{
    return stream->overLimit;
}

qint64 GzipInflater::read(char* out, qint64 size)
{
    if (stream->failed)
        return -1;
    if (size <= 0)
        return 0;
    z_stream& z = stream->z;
    z.next_out = reinterpret_cast<Bytef*>(out);
    // One byte past the bound is asked for, so that a stream that goes on
    // is told from one that ends right there.
    const qint64 allowed = remaining() < size ? remaining() + 1 : size;
    const uInt wanted = static_cast<uInt>(std::min<qint64>(allowed, std::numeric_limits<uInt>::max()));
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
            // it means the data stopped in the middle of a member. A wrong
            // CRC-32 or length in a trailer is Z_DATA_ERROR.
            stream->failed = true;
        }
        if (stream->failed)
            return -1;
    }
    const qint64 got = wanted - z.avail_out;
    stream->produced += got;
    if (stream->produced > stream->maxOutput) {
        stream->overLimit = stream->failed = true;
        return -1;
    }
    return got;
}
