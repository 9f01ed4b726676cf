#include "ImageSignature.h"

#include <QtEndian>

namespace {
quint32 bigEndian32(const QByteArray& bytes, int offset)
{
    return qFromBigEndian<quint32>(bytes.constData() + offset);
}

quint16 bigEndian16(const QByteArray& bytes, int offset)
{
    return qFromBigEndian<quint16>(bytes.constData() + offset);
}

quint32 littleEndian32(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

quint16 littleEndian16(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

quint8 byteAt(const QByteArray& bytes, int offset)
{
    return static_cast<quint8>(bytes.at(offset));
}
}

bool ImageSignature::isImage(const QByteArray& bytes)
{
    return isPng(bytes) || isJpeg(bytes) || isGif(bytes) || isBmp(bytes);
}

// Signature, then the IHDR chunk first with its 13 bytes and a non-zero size.
bool ImageSignature::isPng(const QByteArray& bytes)
{
    static const QByteArray signature = QByteArray::fromHex("89504e470d0a1a0a");
    constexpr int ihdrEnd = 8 + 8 + 13 + 4;
    return bytes.size() >= ihdrEnd && bytes.startsWith(signature) && bigEndian32(bytes, 8) == 13
        && bytes.mid(12, 4) == "IHDR" && bigEndian32(bytes, 16) != 0 && bigEndian32(bytes, 20) != 0;
}

// Start of image, then a marker segment whose length fits in the data.
bool ImageSignature::isJpeg(const QByteArray& bytes)
{
    if (bytes.size() < 6 || byteAt(bytes, 0) != 0xFF || byteAt(bytes, 1) != 0xD8 || byteAt(bytes, 2) != 0xFF)
        return false;
    const quint8 marker = byteAt(bytes, 3);
    const quint16 length = bigEndian16(bytes, 4);
    return marker >= 0xC0 && marker != 0xFF && marker != 0xD8 && marker != 0xD9 && length >= 2
        && 4 + int(length) <= bytes.size();
}

// "GIF87a" or "GIF89a" and a screen of non-zero size.
bool ImageSignature::isGif(const QByteArray& bytes)
{
    return bytes.size() >= 13 && (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        && littleEndian16(bytes, 6) != 0 && littleEndian16(bytes, 8) != 0;
}

// "BM", an information header of a known length with a non-zero size (the
// height is signed: top-down pictures) and pixel data inside the file.
bool ImageSignature::isBmp(const QByteArray& bytes)
{
    if (bytes.size() < 26 || !bytes.startsWith("BM"))
        return false;
    const quint32 headerSize = littleEndian32(bytes, 14);
    bool sized = false;
    if (headerSize == 12) {
        sized = littleEndian16(bytes, 18) != 0 && littleEndian16(bytes, 20) != 0;
    } else if (headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 64 || headerSize == 108
               || headerSize == 124) {
        sized = littleEndian32(bytes, 18) != 0 && littleEndian32(bytes, 22) != 0;
    }
    const quint32 dataOffset = littleEndian32(bytes, 10);
    return sized && dataOffset >= 14 + headerSize && dataOffset < quint32(bytes.size());
}
