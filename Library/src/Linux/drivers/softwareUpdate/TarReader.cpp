#include "TarReader.h"

#include "Linux/drivers/softwareUpdate/GzipInflater.h"

#include <QHash>
#include <QIODevice>

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace {
constexpr int blockSize = 512;
// Long names and pax records are small; anything larger is not an archive
// this system makes.
constexpr qint64 maxExtensionSize = 1024 * 1024;

QByteArray field(const char* block, int offset, int length)
{
    const char* start = block + offset;
    const void* zero = std::memchr(start, '\0', static_cast<size_t>(length));
    return QByteArray(start, zero ? static_cast<const char*>(zero) - start : length);
}

// Octal digits, optionally led by blanks and ended by a blank or NUL.
bool octal(const char* block, int offset, int length, qint64* value)
{
    const QByteArray text = field(block, offset, length).trimmed();
    if (text.isEmpty() || (static_cast<unsigned char>(block[offset]) & 0x80))
        return false;
    qint64 result = 0;
    for (char digit : text) {
        if (digit < '0' || digit > '7' || result > (std::numeric_limits<qint64>::max() >> 3))
            return false;
        result = result * 8 + (digit - '0');
    }
    *value = result;
    return true;
}

bool checksumMatches(const char* block)
{
    qint64 stored = 0;
    if (!octal(block, 148, 8, &stored))
        return false;
    // The field itself counts as eight blanks. Old writers summed the
    // bytes as signed: the two sums differ by 256 for each byte above 127.
    qint64 unsignedSum = 8 * ' ';
    qint64 high = 0;
    for (const auto& [from, to] : {std::pair<int, int>{0, 148}, std::pair<int, int>{156, blockSize}}) {
        for (int i = from; i < to; ++i) {
            const unsigned char byte = static_cast<unsigned char>(block[i]);
            unsignedSum += byte;
            high += byte >> 7;
        }
    }
    return stored == unsignedSum || stored == unsignedSum - 256 * high;
}

bool isZeroBlock(const char* block)
{
    static const char zeros[blockSize] = {};
    return std::memcmp(block, zeros, blockSize) == 0;
}

qint64 paddingOf(qint64 size)
{
    return (blockSize - size % blockSize) % blockSize;
}

TarMember::Type typeOf(char flag)
{
    switch (flag) {
    case '0':
    case '\0':
    case '7':
        return TarMember::File;
    case '5':
        return TarMember::Directory;
    case '2':
        return TarMember::SymLink;
    case '1':
        return TarMember::HardLink;
    default:
        return TarMember::Other;
    }
}

// pax records: "<length> <key>=<value>\n", the length counting the whole
// record. The length is outside input: it is held against what is left of the
// data before any position is made from it.
QHash<QByteArray, QByteArray> paxRecords(const QByteArray& data, bool* ok)
{
    QHash<QByteArray, QByteArray> records;
    const qint64 end = data.size();
    qint64 at = 0;
    *ok = true;
    while (at < end && data.at(int(at)) != '\0') {
        const qint64 space = data.indexOf(' ', int(at));
        bool numeric = false;
        const qint64 length = space > at ? data.mid(int(at), int(space - at)).toLongLong(&numeric) : 0;
        if (!numeric || length <= space - at + 1 || length > end - at || data.at(int(at + length - 1)) != '\n') {
            *ok = false;
            return records;
        }
        const QByteArray record = data.mid(int(space + 1), int(at + length - 1 - (space + 1)));
        const int equals = record.indexOf('=');
        if (equals > 0)
            records.insert(record.left(equals), record.mid(equals + 1));
        at += length;
    }
    return records;
}
}

TarReader::TarReader(GzipInflater& source) : source(source) {}

bool TarReader::fail()
{
    isDamaged = true;
    tooLarge = tooLarge || source.limitReached();
    return false;
}

bool TarReader::failTooLarge()
{
    tooLarge = true;
    return fail();
}

// What follows the end marker (the second zero block, the padding of the
// last record) is not used, but the stream must still end well: only then
// has the gzip trailer been checked.
bool TarReader::finish()
{
    char scratch[16 * blockSize];
    qint64 got = 0;
    while ((got = source.read(scratch, sizeof(scratch))) > 0) {
    }
    return got == 0 || fail();
}

bool TarReader::readExactly(char* out, qint64 size)
{
    while (size > 0) {
        const qint64 got = source.read(out, size);
        if (got <= 0)
            return false;
        out += got;
        size -= got;
    }
    return true;
}

bool TarReader::readBlock(char* block)
{
    return readExactly(block, blockSize);
}

bool TarReader::skip(qint64 size)
{
    char scratch[16 * blockSize];
    while (size > 0) {
        const qint64 step = std::min<qint64>(size, sizeof(scratch));
        if (!readExactly(scratch, step))
            return false;
        size -= step;
    }
    return true;
}

bool TarReader::readExtension(qint64 size, QByteArray* data)
{
    if (size > maxExtensionSize)
        return false;
    data->resize(static_cast<int>(size));
    return readExactly(data->data(), size) && skip(paddingOf(size));
}

bool TarReader::next(TarMember* member)
{
    if (isDamaged || atEnd)
        return false;
    if (!skip(unreadData + unreadPadding))
        return fail();
    unreadData = unreadPadding = 0;

    QByteArray longPath;
    QByteArray longLink;
    QHash<QByteArray, QByteArray> pax;
    char block[blockSize];
    for (;;) {
        if (!readBlock(block))
            return fail();
        if (isZeroBlock(block)) {
            atEnd = true;
            finish();
            return false;
        }
        if (!checksumMatches(block))
            return fail();
        qint64 size = 0;
        if (!octal(block, 124, 12, &size))
            return fail();
        const char flag = block[156];
        if (flag == 'L' || flag == 'K') {
            QByteArray name;
            if (!readExtension(size, &name))
                return fail();
            (flag == 'L' ? longPath : longLink) = field(name.constData(), 0, name.size());
            continue;
        }
        if (flag == 'x' || flag == 'g') {
            QByteArray data;
            bool ok = false;
            if (!readExtension(size, &data))
                return fail();
            const QHash<QByteArray, QByteArray> records = paxRecords(data, &ok);
            if (!ok)
                return fail();
            // Global records carry nothing this reader uses.
            if (flag == 'x')
                pax = records;
            continue;
        }

        QByteArray path = field(block, 0, 100);
        const bool posix = std::memcmp(block + 257, "ustar\0", 6) == 0;
        const QByteArray prefix = posix ? field(block, 345, 155) : QByteArray();
        if (!prefix.isEmpty())
            path = prefix + '/' + path;
        if (!longPath.isEmpty())
            path = longPath;
        if (pax.contains("path"))
            path = pax.value("path");
        QByteArray link = longLink.isEmpty() ? field(block, 157, 100) : longLink;
        if (pax.contains("linkpath"))
            link = pax.value("linkpath");
        if (pax.contains("size")) {
            bool ok = false;
            size = pax.value("size").toLongLong(&ok);
            if (!ok || size < 0)
                return fail();
        }
        // Before anything is skipped or copied: the data must fit in what
        // the stream may still give, which also keeps the sums below small.
        if (size > source.remaining())
            return failTooLarge();
        qint64 mode = 0;
        octal(block, 100, 8, &mode);

        member->type = typeOf(flag);
        member->path = QString::fromUtf8(path);
        member->linkTarget = QString::fromUtf8(link);
        member->mode = static_cast<quint32>(mode & 07777);
        // Only regular files carry data that belongs to them; the sizes of
        // other kinds still have to be stepped over.
        member->size = member->type == TarMember::File ? size : 0;
        unreadData = size;
        unreadPadding = paddingOf(size);
        return true;
    }
}

TarReader::DataResult TarReader::copyData(QIODevice* sink)
{
    char chunk[64 * blockSize];
    while (unreadData > 0) {
        const qint64 step = std::min<qint64>(unreadData, sizeof(chunk));
        if (!readExactly(chunk, step)) {
            isDamaged = true;
            return ArchiveDamaged;
        }
        unreadData -= step;
        if (sink->write(chunk, step) != step)
            return SinkFailed;
    }
    return DataCopied;
}
