/*
 * Appends tar members to one growing byte array; the calls that add something return the builder,
 * so members are chained in archive order. Each member becomes a header block followed by its
 * content padded to whole blocks, and a path or link target over 100 bytes puts an extension
 * member in front of it. The end marker and the gzip layer go onto copies, so an archive can be
 * taken at one point and built on afterwards. The static helpers hold no state and can also make
 * blocks for a test to spoil and append raw.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include <zlib.h>

#include <cstring>

// Builds small tar archives byte by byte, well-formed or not, and gzips them:
// the packages of the software update tests, hostile members included.
class TarGzBuilder
{
public:
    // How a path longer than the 100 bytes of the header travels.
    enum LongNames { GnuLongName, PaxHeader };

    TarGzBuilder& file(const QString& path, const QByteArray& content, quint32 mode = 0644)
    {
        return entry(path, '0', content, mode);
    }
    TarGzBuilder& directory(const QString& path, quint32 mode = 0755) { return entry(path, '5', {}, mode); }
    TarGzBuilder& symlink(const QString& path, const QString& target) { return entry(path, '2', {}, 0777, target); }
    TarGzBuilder& hardlink(const QString& path, const QString& target) { return entry(path, '1', {}, 0644, target); }
    // A character device ('3'), a FIFO ('6') and the like.
    TarGzBuilder& special(const QString& path, char type) { return entry(path, type, {}, 0644); }
    TarGzBuilder& longNames(LongNames how)
    {
        // Applies to members added after this call; those already in the archive keep their form.
        // It also selects the magic of the later headers.
        longNameStyle = how;
        return *this;
    }

    // Two zero blocks of 512 bytes mark the end of a tar archive.
    QByteArray tar() const { return archive + QByteArray(1024, '\0'); }
    QByteArray gz() const { return gzip(tar()); }

    static QByteArray gzip(const QByteArray& bytes)
    {
        z_stream z{};
        // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its
        // own.
        deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        // deflateBound() gives the worst case for this stream's settings, so one deflate() call
        // with Z_FINISH can complete without a loop that grows the buffer.
        QByteArray out(static_cast<int>(deflateBound(&z, static_cast<uLong>(bytes.size()))) + 64, '\0');
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
        z.avail_in = static_cast<uInt>(bytes.size());
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = static_cast<uInt>(out.size());
        deflate(&z, Z_FINISH);
        out.truncate(static_cast<int>(z.total_out));
        deflateEnd(&z);
        return out;
    }

    // A header block as tar writes it; the checksum is made right unless
    // the caller spoils the block afterwards.
    static QByteArray header(const QByteArray& name, char type, qint64 size, quint32 mode,
                             const QByteArray& link = QByteArray(), bool gnu = false)
    {
        // Starts all zero, so unused fields are empty and a shorter name is already terminated. A
        // name of exactly 100 bytes fills its field without a terminator.
        QByteArray block(512, '\0');
        put(block, 0, name.left(100));
        put(block, 100, octal(mode, 7));
        put(block, 108, octal(0, 7));
        put(block, 116, octal(0, 7));
        // Eleven digits and a NUL fill the 12-byte field: 1000 bytes are written as 00000001750.
        put(block, 124, octal(size, 11));
        put(block, 136, octal(1700000000, 11));
        block[156] = type;
        put(block, 157, link.left(100));
        // Both forms are 8 bytes with a NUL inside, hence the explicit lengths. The second literal
        // is split because "\000" would be read as one octal escape.
        put(block, 257, gnu ? QByteArray("ustar  \0", 8) : QByteArray("ustar\0" "00", 8));
        setChecksum(block);
        return block;
    }

    static void setChecksum(QByteArray& block)
    {
        // The sum is defined with its own field read as eight spaces, so this also makes the call
        // repeatable on a block that already has a checksum.
        std::memset(block.data() + 148, ' ', 8);
        quint32 sum = 0;
        for (char byte : block)
            sum += static_cast<unsigned char>(byte);
        // Six digits, a NUL and a space. The largest possible sum, 512 * 255 = 130560, is 377000
        // in octal and still fits.
        put(block, 148, octal(sum, 6) + ' ');
    }

    static QByteArray padded(const QByteArray& data)
    {
        // The outer modulo keeps full blocks as they are: 1000 bytes get 24 more, while 512 or 0
        // bytes get none.
        return data + QByteArray((512 - data.size() % 512) % 512, '\0');
    }

    // Raw blocks, for archives that no tar would write.
    TarGzBuilder& raw(const QByteArray& bytes)
    {
        archive += bytes;
        return *this;
    }

private:
    TarGzBuilder& entry(const QString& path, char type, const QByteArray& content, quint32 mode,
                        const QString& link = QString())
    {
        const QByteArray name = path.toUtf8();
        const QByteArray target = link.toUtf8();
        // The limit counts UTF-8 bytes, not characters, so a path with accented letters reaches it
        // sooner.
        if (name.size() > 100 || target.size() > 100) {
            if (longNameStyle == GnuLongName) {
                if (name.size() > 100)
                    extension('L', name + '\0');
                if (target.size() > 100)
                    extension('K', target + '\0');
            } else {
                QByteArray records;
                if (name.size() > 100)
                    records += pax("path", name);
                if (target.size() > 100)
                    records += pax("linkpath", target);
                // One extended header carries both records and applies to the member that follows,
                // so it has to be appended first.
                archive += header("PaxHeaders/x", 'x', records.size(), 0644) + padded(records);
            }
        }
        // For a long path this header holds just the first 100 bytes; the full path is in the
        // extension before it.
        archive += header(name, type, content.size(), mode, target, longNameStyle == GnuLongName);
        archive += padded(content);
        return *this;
    }

    void extension(char type, const QByteArray& data)
    {
        archive += header("././@LongLink", type, data.size(), 0644, QByteArray(), true) + padded(data);
    }

    static QByteArray pax(const QByteArray& key, const QByteArray& value)
    {
        const QByteArray body = ' ' + key + '=' + value + '\n';
        // The length at the start of a record counts its own digits. For "path" with a 150-byte
        // value the body is 157 bytes; the search starts at 158 and stops at 160, which is 3
        // digits plus 157.
        int length = body.size() + 1;
        while (QByteArray::number(length).size() + body.size() != length)
            ++length;
        return QByteArray::number(length) + body;
    }

    static QByteArray octal(qint64 value, int digits)
    {
        // Pads but does not cut: a value must fit in the given digits, or it would run into the
        // next field.
        return QByteArray::number(value, 8).rightJustified(digits, '0') + '\0';
    }

    static void put(QByteArray& block, int offset, const QByteArray& bytes)
    {
        std::memcpy(block.data() + offset, bytes.constData(), static_cast<size_t>(bytes.size()));
    }

    QByteArray archive;
    LongNames longNameStyle = GnuLongName;
};
