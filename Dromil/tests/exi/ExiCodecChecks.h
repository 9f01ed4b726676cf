#pragma once

// The checks every codec's reference vectors go through, for any codec class
// with encode(document, buffer, capacity, &position) and decode(buffer,
// length, &position, &document), and the test's JSON mapping of its document.
// They report through QTest: the calling test returns when one failed.
#include "drivers/exi/V2gtpHeader.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTest>

#include <cstdint>
#include <memory>

namespace ExiCodecChecks {

inline const uint8_t* bytesOf(const QByteArray& bytes)
{
    return reinterpret_cast<const uint8_t*>(bytes.constData());
}

// The fields encode to exi (after a transport header's room, as the
// controller does), header and exi make v2gtp, exi decodes to the fields.
template <typename Codec, typename Document, typename ToJson>
void vector(const Document& filled, const QJsonObject& fields, const QByteArray& exi, const QByteArray& v2gtp, ToJson toJson)
{
    uint8_t buffer[256];
    size_t position = V2gtpHeader::size;
    QCOMPARE(Codec::encode(filled, buffer, sizeof buffer, &position), 0);
    const QByteArray encoded(reinterpret_cast<char*>(buffer + V2gtpHeader::size), int(position - V2gtpHeader::size));
    QCOMPARE(encoded.toHex(), exi.toHex());

    V2gtpHeader header;
    header.payloadLength = uint32_t(encoded.size());
    QCOMPARE(header.writeTo(buffer, sizeof buffer), 0);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(buffer), int(position)).toHex(), v2gtp.toHex());

    const auto decoded = std::make_unique<Document>();
    position = 0;
    QCOMPARE(Codec::decode(bytesOf(exi), size_t(exi.size()), &position, decoded.get()), 0);
    QCOMPARE(position, size_t(exi.size()));
    const QJsonObject read = toJson(*decoded);
    QVERIFY2(read == fields, QJsonDocument(read).toJson(QJsonDocument::Compact).constData());
}

// Every shorter stream is refused and nothing is reported read.
template <typename Codec, typename Document>
void truncations(const QByteArray& exi)
{
    const auto decoded = std::make_unique<Document>();
    for (int length = 0; length < exi.size(); ++length) {
        // A copy of exactly `length` bytes, so a read past it is the sanitizer's to see.
        const QByteArray cut = exi.left(length);
        size_t position = 0;
        QVERIFY2(Codec::decode(bytesOf(cut), size_t(length), &position, decoded.get()) != 0,
                 qPrintable(QString("%1 bytes decoded").arg(length)));
        QCOMPARE(position, size_t(0));
    }
}

// Random single-bit flips (a fixed seed): each is refused or, a value bit,
// reads as another document that encodes to a stream reading back the same.
template <typename Codec, typename Document, typename ToJson>
void bitFlips(const QByteArray& exi, ToJson toJson)
{
    QRandomGenerator random(4711);
    const auto decoded = std::make_unique<Document>();
    const auto reread = std::make_unique<Document>();
    int refused = 0;
    for (int flip = 0; flip < 200; ++flip) {
        QByteArray flipped = exi;
        const int bit = int(random.bounded(quint32(exi.size() * 8)));
        flipped[bit / 8] = char(flipped[bit / 8] ^ (0x80 >> (bit % 8)));
        size_t position = 0;
        if (Codec::decode(bytesOf(flipped), size_t(flipped.size()), &position, decoded.get()) != 0) {
            ++refused;
            continue;
        }
        uint8_t again[4096];
        size_t length = 0;
        QCOMPARE(Codec::encode(*decoded, again, sizeof again, &length), 0);
        position = 0;
        QCOMPARE(Codec::decode(again, length, &position, reread.get()), 0);
        QCOMPARE(toJson(*reread), toJson(*decoded));
    }
    QVERIFY(refused > 0);
}

}
