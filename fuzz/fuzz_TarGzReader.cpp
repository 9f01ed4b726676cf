// Feeds bytes to the reader of software update packages. Bytes that begin
// with the gzip magic are read as they are, so that damaged, cut and
// oversized gzip streams are met; any others are taken as a tar stream and
// wrapped in stored deflate blocks with a correct trailer, so that the tar
// headers, pax records and long names are reached. Checks that nothing
// handed out goes past the bound.
#include "Linux/drivers/softwareUpdate/GzipInflater.h"
#include "Linux/drivers/softwareUpdate/TarReader.h"

#include <QIODevice>

#include <zlib.h>

#include <cstddef>
#include <cstdint>

namespace {
// Small enough that a stream which unpacks to the bound stays quick.
constexpr qint64 bound = 1024 * 1024;

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// Counts what it is given and keeps nothing.
class CountingSink : public QIODevice
{
public:
    CountingSink() { open(QIODevice::WriteOnly); }
    qint64 written = 0;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override
    {
        written += size;
        return size;
    }
};

void putLittleEndian(QByteArray& out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// A gzip member holding the bytes in stored blocks: no compression work.
QByteArray storedGzip(const uint8_t* data, size_t size)
{
    QByteArray out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
    size_t at = 0;
    do {
        const size_t length = qMin<size_t>(size - at, 65535);
        const bool last = at + length == size;
        out.append(char(last ? 1 : 0));
        putLittleEndian(out, quint32(length), 2);
        putLittleEndian(out, quint32(~length & 0xFFFF), 2);
        out.append(reinterpret_cast<const char*>(data + at), int(length));
        at += length;
    } while (at < size);
    putLittleEndian(out, quint32(crc32(0, data, uInt(size))), 4);
    putLittleEndian(out, quint32(size), 4);
    return out;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const bool gzip = size >= 2 && data[0] == 0x1f && data[1] == 0x8b;
    const QByteArray archive = gzip ? QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size))
                                    : storedGzip(data, size);
    static CountingSink sink;
    sink.written = 0;
    GzipInflater inflater(archive, bound);
    TarReader reader(inflater);
    TarMember member;
    while (reader.next(&member)) {
        require(member.size >= 0 && member.size <= bound);
        require(reader.copyData(&sink) != TarReader::SinkFailed);
        require(inflater.remaining() >= 0);
    }
    require(sink.written <= bound);
    require(!reader.exceedsLimit() || reader.damaged());
    return 0;
}
