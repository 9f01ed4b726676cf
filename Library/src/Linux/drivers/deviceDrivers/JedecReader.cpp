#include "JedecReader.h"

#include <QFile>
#include <QFileInfo>

namespace {
constexpr qint64 kMaxLineLength = 1024;
constexpr int kFuseRowChars = 128;
constexpr char kStx = '\x02';
constexpr char kEtx = '\x03';

QByteArray nextLine(QIODevice& file)
{
    QByteArray line = file.readLine(kMaxLineLength + 1);
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return line;
}

// Characters '0'/'1', most significant bit first, eight to a byte.
bool bitsToBytes(const QByteArray& bits, int byteCount, quint8* out)
{
    if (bits.size() < byteCount * 8)
        return false;
    for (int i = 0; i < byteCount; ++i) {
        quint8 value = 0;
        for (int bit = 0; bit < 8; ++bit) {
            const char c = bits.at(i * 8 + bit);
            if (c != '0' && c != '1')
                return false;
            value = quint8(value << 1 | (c == '1'));
        }
        out[i] = value;
    }
    return true;
}

QByteArray fieldValue(const QByteArray& line)
{
    const int star = line.indexOf('*');
    return (star < 0 ? line : line.left(star)).mid(1).trimmed();
}

quint8 userCodeByte(const QByteArray& value)
{
    // "UH" gives the code in hexadecimal, a plain "U" in binary.
    bool ok = false;
    const quint64 code = value.startsWith('H') ? value.mid(1).toULongLong(&ok, 16) : value.toULongLong(&ok, 2);
    return ok ? quint8(code & 0xFF) : 0;
}
}

ErrorCodeString JedecReader::readJedec(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("JEDEC file does not exist"));
    if (info.size() <= 0)
        return ErrorCodeString(ERR_FILE_SIZE, QStringLiteral("JEDEC file is too small"));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return ErrorCodeString(ERR_FILE_OPEN, QStringLiteral("Failed to open JEDEC file"));

    QByteArray line = nextLine(file);
    if (!line.startsWith(kStx))
        return ErrorCodeString(ERR_FILE_IO, QStringLiteral("Expected STX as first char"));
    jedec = XO2_JEDEC_Orvane();
    deviceNamed = false;
    fuseRows = 0;
    line.remove(0, 1);
    for (;;) {
        if (line.startsWith(kEtx))
            return ErrorCodeString();
        const ErrorCodeString result = readLine(line, file);
        if (result.errorCode != 0)
            return result;
        if (file.atEnd())
            return ErrorCodeString();
        line = nextLine(file);
    }
}

ErrorCodeString JedecReader::readLine(const QByteArray& line, QIODevice& file)
{
    if (line.startsWith('0') || line.startsWith('1'))
        return readFuseRow(line);
    if (line.startsWith("NOTE"))
        return readNote(line);
    if (line.startsWith('E')) {
        // The feature bits are on the line after the feature row.
        bitsToBytes(line.mid(1), int(jedec.featureRow.size()), jedec.featureRow.data());
        bitsToBytes(nextLine(file), int(jedec.featureBits.size()), jedec.featureBits.data());
    } else if (line.startsWith('G')) {
        jedec.securityFuses = quint8(fieldValue(line).toUInt());
    } else if (line.startsWith('U')) {
        jedec.userCode = userCodeByte(fieldValue(line));
    }
    return ErrorCodeString();
}

ErrorCodeString JedecReader::readNote(QByteArray note)
{
    const int star = note.indexOf('*');
    if (star >= 0)
        note.truncate(star);
    static const QByteArray kDeviceName("DEVICE NAME:");
    const int at = note.indexOf(kDeviceName);
    if (at < 0)
        return ErrorCodeString();
    const QString partName = QString::fromLatin1(note.mid(at + kDeviceName.size()).trimmed());
    if (!XO2DevList::fromPartName(partName, jedec.devId))
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Unknown JEDEC device: ") + partName);
    deviceNamed = true;
    return ErrorCodeString();
}

ErrorCodeString JedecReader::readFuseRow(const QByteArray& line)
{
    if (!deviceNamed)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("JEDEC file names no device before its fuse rows"));
    ++fuseRows;
    // A short row holds no page but still takes its place in the count.
    if (line.size() < kFuseRowChars)
        return ErrorCodeString();
    quint8 page[kFuseRowChars / 8];
    if (!bitsToBytes(line, int(sizeof page), page))
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Invalid JEDEC fuse row %1").arg(fuseRows));
    QByteArray& target = fuseRows <= XO2DevList::info(jedec.devId).cfgPages ? jedec.cfgData : jedec.ufmData;
    target.append(reinterpret_cast<const char*>(page), int(sizeof page));
    return ErrorCodeString();
}
