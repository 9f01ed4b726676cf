#include "IntelHexReader.h"

#include "Common/drivers/RootPath.h"

#include <QFile>
#include <QRegularExpression>
#include <QVector>

#include <cstring>

namespace {
enum RecordType : quint8 {
    DataRecord = 0,
    EndOfFile = 1,
    ExtendedSegmentAddress = 2,
    ExtendedLinearAddress = 4,
};

constexpr qint64 segmentSize = 0x10000;

struct Chunk
{
    qint64 address;
    QByteArray data;
};

ErrorCodeString lineError(const char* text, int line)
{
    return ErrorCodeString(ERR_BAD_DATA, QString::fromLatin1(text) + QString::number(line));
}

int hexDigit(char c)
{
    return c <= '9' ? c - '0' : c - 'A' + 10;
}

// Checks one trimmed line and decodes its bytes.
ErrorCodeString decodeLine(const QByteArray& line, int number, QByteArray& bytes)
{
    static const QRegularExpression format(QStringLiteral("^:[0-9A-F]{10}[0-9A-F]*$"));
    if (!format.match(QString::fromLatin1(line)).hasMatch())
        return lineError("Format error at line ", number);
    const int digits = line.size() - 1;
    if (digits % 2 != 0)
        return lineError("Must be even number of chars on line ", number);

    bytes.resize(digits / 2);
    quint8 sum = 0;
    for (int i = 0; i < bytes.size(); ++i) {
        bytes[i] = char(hexDigit(line[1 + 2 * i]) * 16 + hexDigit(line[2 + 2 * i]));
        if (i + 1 < bytes.size())
            sum = quint8(sum + quint8(bytes[i]));
    }
    if (quint8(-sum) != quint8(bytes[bytes.size() - 1]))
        return lineError("Checksum error at line ", number);
    if (bytes.size() != quint8(bytes[0]) + 5)
        return lineError("Length error at line ", number);
    return ErrorCodeString();
}
}

ErrorCodeString IntelHexReader::readFile(const QString& path, QByteArray& image)
{
    static const QRegularExpression hexName(QStringLiteral("\\.hex$"));
    if (!hexName.match(path).hasMatch())
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("File must be a hex file"));
    QFile file(RootPath::resolve(path));
    if (!file.open(QIODevice::ReadOnly))
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Failed to open the hex file"));
    const QByteArray text = file.readAll();
    file.close();
    return parse(text, image);
}

ErrorCodeString IntelHexReader::parse(const QByteArray& text, QByteArray& image)
{
    QVector<Chunk> chunks;
    qint64 base = 0;
    bool segmented = false;
    qint64 lowest = -1;
    qint64 highest = 0; // one past the last data byte
    int number = 0;
    QByteArray bytes;
    const auto place = [&](qint64 address, const QByteArray& data) {
        const qint64 newLowest = lowest < 0 ? address : qMin(lowest, address);
        const qint64 newHighest = qMax(highest, address + data.size());
        if (newHighest - newLowest > maxImageSize)
            return false;
        lowest = newLowest;
        highest = newHighest;
        chunks.append({address, data});
        return true;
    };
    for (const QByteArray& piece : text.split('\n')) {
        if (piece.isEmpty())
            continue;
        ++number;
        const ErrorCodeString lineResult = decodeLine(piece.trimmed(), number, bytes);
        if (lineResult.errorCode != 0)
            return lineResult;

        const int length = quint8(bytes[0]);
        const qint64 offset = (quint8(bytes[1]) << 8) | quint8(bytes[2]);
        const quint8 type = quint8(bytes[3]);
        const QByteArray data = bytes.mid(4, length);
        if (type == EndOfFile)
            break;
        if (type == ExtendedSegmentAddress || type == ExtendedLinearAddress) {
            if (length != 2)
                return lineError("Length error at line ", number);
            const qint64 value = (quint8(data[0]) << 8) | quint8(data[1]);
            segmented = type == ExtendedSegmentAddress;
            base = segmented ? value << 4 : value << 16;
            continue;
        }
        if (type != DataRecord || length == 0)
            continue;

        // A segment is 64 KiB: under segment addressing a record that runs
        // past its end goes on at the segment's start. Linear addresses
        // simply go on.
        const int inSegment = segmented ? int(qMin<qint64>(length, segmentSize - offset)) : length;
        if (!place(base + offset, data.left(inSegment))
            || (inSegment < length && !place(base, data.mid(inSegment))))
            return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Image too large at line %1").arg(number));
    }

    QByteArray flat(lowest < 0 ? 0 : int(highest - lowest), '\0');
    for (const Chunk& chunk : chunks)
        std::memcpy(flat.data() + (chunk.address - lowest), chunk.data.constData(), size_t(chunk.data.size()));
    image = flat;
    return ErrorCodeString();
}
