/*
 * Holds AppHandshakeCodec to the vectors of appHandshake.json and to inputs written out by hand.
 * Qt Test calls a slot ending in _data first and then runs the slot of the same name once per row;
 * the vector tests pass their rows on to ExiCodecChecks. Refused input is checked beyond its error
 * code: a failed encode must leave the position at zero and the byte behind the buffer alone, and
 * a failed decode must leave both root flags unset.
 */
#include "AppHandshakeJson.h"
#include "ExiBitString.h"
#include "ExiCodecChecks.h"
#include "ExiVectors.h"
#include "drivers/exi/AppHandshakeCodec.h"
#include "drivers/exi/ExiError.h"
#include "helpers/TestRegistry.h"

#include <QJsonDocument>
#include <QTest>

class tst_AppHandshakeCodec : public QObject
{
    Q_OBJECT

private slots:
    void vectors_data();
    void vectors();
    void truncationsFail_data();
    void truncationsFail();
    void bitFlipsFailOrReadAgain_data();
    void bitFlipsFailOrReadAgain();
    void badDocumentsAreRefused_data();
    void badDocumentsAreRefused();
    void repeatedNamespaceIsATableHit();
    void badStreamsAreRefused_data();
    void badStreamsAreRefused();
};

void tst_AppHandshakeCodec::vectors_data()
{
    ExiVectors::addRows("appHandshake.json");
}

void tst_AppHandshakeCodec::vectors()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QJsonObject, fields);
    QFETCH(QByteArray, exi);
    QFETCH(QByteArray, v2gtp);
    // This has to stand in the test function itself, because QFAIL and QSKIP work by returning
    // from the function they are expanded in.
    EXI_VECTORS_REQUIRED(name, message);
    ExiCodecChecks::vector<AppHandshakeCodec>(AppHandshakeJson::fromJson(fields), fields, exi, v2gtp, AppHandshakeJson::toJson);
}

void tst_AppHandshakeCodec::truncationsFail_data()
{
    ExiVectors::addRows("appHandshake.json");
}

void tst_AppHandshakeCodec::truncationsFail()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QByteArray, exi);
    EXI_VECTORS_REQUIRED(name, message);
    ExiCodecChecks::truncations<AppHandshakeCodec, AppHandshakeDocument>(exi);
}

void tst_AppHandshakeCodec::bitFlipsFailOrReadAgain_data()
{
    ExiVectors::addRows("appHandshake.json");
}

void tst_AppHandshakeCodec::bitFlipsFailOrReadAgain()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QByteArray, exi);
    EXI_VECTORS_REQUIRED(name, message);
    ExiCodecChecks::bitFlips<AppHandshakeCodec, AppHandshakeDocument>(exi, AppHandshakeJson::toJson);
}

void tst_AppHandshakeCodec::badDocumentsAreRefused_data()
{
    QTest::addColumn<QByteArray>("fields");
    QTest::addColumn<int>("error");
    QTest::addColumn<size_t>("capacity");
    const QByteArray din = R"({"ProtocolNamespace":"urn:din:70121:2012:MsgDef","VersionNumberMajor":2,"VersionNumberMinor":0,"SchemaID":0,"Priority":1})";
    QTest::newRow("no root") << QByteArray("{}") << int(EXI_BAD_DOCUMENT) << size_t(256);
    QTest::newRow("two roots")
        << QByteArray(R"({"supportedAppProtocolReq":{"AppProtocol":[)" + din + R"(]},"supportedAppProtocolRes":{"ResponseCode":"Failed_NoNegotiation"}})")
        << int(EXI_BAD_DOCUMENT) << size_t(256);
    QTest::newRow("no protocol") << QByteArray(R"({"supportedAppProtocolReq":{"AppProtocol":[]}})") << int(EXI_BAD_DOCUMENT) << size_t(256);
    // replace() changes the array it is called on, so it works on a copy and din stays intact for
    // the last row.
    QTest::newRow("priority 0")
        << QByteArray(R"({"supportedAppProtocolReq":{"AppProtocol":[)" + QByteArray(din).replace("\"Priority\":1", "\"Priority\":0") + "]}}")
        << int(EXI_VALUE_OUT_OF_RANGE) << size_t(256);
    // An unknown literal is a bad document when encoding; the matching fault in a stream, index 3,
    // is reported as a value out of range.
    QTest::newRow("response code beyond the list")
        << QByteArray(R"({"supportedAppProtocolRes":{"ResponseCode":"Unknown"}})") << int(EXI_BAD_DOCUMENT) << size_t(256);
    // The 25-character namespace makes this request 266 bits long, which takes 34 bytes, so 33 is
    // the largest capacity that must fail.
    QTest::newRow("buffer one byte short")
        << QByteArray(R"({"supportedAppProtocolReq":{"AppProtocol":[)" + din + "]}}") << int(EXI_BUFFER_FULL) << size_t(33);
}

void tst_AppHandshakeCodec::badDocumentsAreRefused()
{
    QFETCH(QByteArray, fields);
    QFETCH(int, error);
    QFETCH(size_t, capacity);
    AppHandshakeDocument document = AppHandshakeJson::fromJson(QJsonDocument::fromJson(fields).object());
    // One byte more than the largest capacity in the rows, so that the guard byte at
    // buffer[capacity] lies inside the array. A larger capacity in a new row needs a larger
    // buffer.
    uint8_t buffer[257];
    buffer[capacity] = 0xA5;
    size_t position = 0;
    QCOMPARE(AppHandshakeCodec::encode(document, buffer, capacity, &position), error);
    QCOMPARE(position, size_t(0));
    QCOMPARE(buffer[capacity], uint8_t(0xA5));
}

void tst_AppHandshakeCodec::repeatedNamespaceIsATableHit()
{
    const QJsonObject fields = QJsonDocument::fromJson(R"({"supportedAppProtocolReq":{"AppProtocol":[
        {"ProtocolNamespace":"ab","VersionNumberMajor":2,"VersionNumberMinor":0,"SchemaID":0,"Priority":1},
        {"ProtocolNamespace":"ab","VersionNumberMajor":2,"VersionNumberMinor":0,"SchemaID":1,"Priority":2}]}})").object();
    // Each simple element: SE, CH, value, EE; the second namespace is a hit
    // in its name's partition of one (00, no index bits).
    const auto protocol = [](const QString& namespaceBits, const QString& schemaId, const QString& priority) {
        // The major version 2 takes eight bits, and so does the schema ID. Priority is written as
        // its distance from 1 in five bits, so priority 1 is 00000 and 2 is 00001. The last 0
        // closes the AppProtocol element.
        return "0" "0" + namespaceBits + "0" + "0" "0" "00000010" "0" + "0" "0" "00000000" "0" + "0" "0" + schemaId + "0"
               + "0" "0" + priority + "0" + "0";
    };
    // The first AppProtocol is announced by one bit, as the list cannot be empty. After it the
    // list may also end, so two bits are needed: 00 for another item, 01 for the end. The miss
    // writes "ab" as length 2 + 2 = 4 and then its two characters.
    const QString expected = "10000000" "00" "0" + protocol("000001000110000101100010", "00000000", "00000")
                             + "00" + protocol("00000000", "00000001", "00001") + "01";
    uint8_t buffer[64];
    size_t position = 0;
    QCOMPARE(AppHandshakeCodec::encode(AppHandshakeJson::fromJson(fields), buffer, sizeof buffer, &position), 0);
    const QByteArray encoded(reinterpret_cast<char*>(buffer), int(position));
    QCOMPARE(encoded, ExiBitString::toBytes(expected));

    AppHandshakeDocument decoded;
    // Encoding left the position at the end of the stream, so it must go back to the start before
    // decoding.
    position = 0;
    QCOMPARE(AppHandshakeCodec::decode(buffer, size_t(encoded.size()), &position, &decoded), 0);
    QCOMPARE(AppHandshakeJson::toJson(decoded), fields);
}

void tst_AppHandshakeCodec::badStreamsAreRefused_data()
{
    QTest::addColumn<QByteArray>("exi");
    QTest::addColumn<int>("error");
    // 0x80, then the root's two bits.
    QTest::newRow("empty") << QByteArray() << int(EXI_END_OF_STREAM);
    QTest::newRow("not the header") << QByteArray::fromHex("a000") << int(EXI_BAD_HEADER);
    QTest::newRow("any other root") << QByteArray::fromHex("8080") << int(EXI_UNSUPPORTED);
    // The root's two bits are 11 here, which stands for no event, while the 10 above is a known
    // event that the codec does not take.
    QTest::newRow("no such root") << QByteArray::fromHex("80c0") << int(EXI_UNKNOWN_EVENT);
    // Res, ResponseCode CH, index 3 of 3 literals.
    QTest::newRow("response code 3") << QByteArray::fromHex("804c") << int(EXI_VALUE_OUT_OF_RANGE);
    // Res with the escape instead of ResponseCode.
    QTest::newRow("second-level event") << QByteArray::fromHex("8060") << int(EXI_UNSUPPORTED);
}

void tst_AppHandshakeCodec::badStreamsAreRefused()
{
    QFETCH(QByteArray, exi);
    QFETCH(int, error);
    AppHandshakeDocument decoded;
    size_t position = 0;
    QCOMPARE(AppHandshakeCodec::decode(reinterpret_cast<const uint8_t*>(exi.constData()), size_t(exi.size()), &position, &decoded), error);
    QVERIFY(!decoded.supportedAppProtocolReq_isUsed);
    QVERIFY(!decoded.supportedAppProtocolRes_isUsed);
}

// Q_OBJECT is used in a source file, so the moc output is included below, where the class is
// already complete.
ORVANE_TEST_GUILESS_MAIN(tst_AppHandshakeCodec)
#include "tst_AppHandshakeCodec.moc"
