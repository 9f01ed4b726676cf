#include "ExiVectors.h"
#include "Iso1JsonMap.h"
#include "drivers/exi/ExiError.h"
#include "drivers/exi/ExiPrimitiveWriter.h"
#include "drivers/exi/Iso1Codec.h"
#include "drivers/exi/V2gtpHeader.h"
#include "helpers/TestRegistry.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QTest>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {
const char* const isoVectors = "iso15118-2.json";

const uint8_t* isoBytesOf(const QByteArray& bytes)
{
    return reinterpret_cast<const uint8_t*>(bytes.constData());
}

// The documents are a few kilobytes: keep them off the test's stack.
std::unique_ptr<Iso1EXIDocument> newIsoDocument()
{
    auto document = std::make_unique<Iso1EXIDocument>();
    initIso1EXIDocument(document.get());
    return document;
}

std::unique_ptr<Iso1EXIDocument> isoDocumentFrom(const QJsonObject& fields)
{
    auto document = newIsoDocument();
    JsonFillSide side(fields);
    Iso1Json::document(side, *document);
    return document;
}

QJsonObject isoFieldsOf(Iso1EXIDocument& document)
{
    JsonReadSide side;
    Iso1Json::document(side, document);
    return side.result;
}

QByteArray isoEncoded(const Iso1EXIDocument& document, int* code)
{
    uint8_t buffer[256] = {};
    size_t position = 0;
    *code = Iso1Codec::encode(document, buffer, sizeof buffer, &position);
    return QByteArray(reinterpret_cast<const char*>(buffer), int(position));
}

// Sets `width` bits at bit `position` (most significant first), as a hand-made
// variant of a vector.
void setIsoBits(QByteArray& bytes, size_t position, unsigned width, uint64_t value)
{
    for (unsigned i = 0; i < width; ++i) {
        const size_t bit = position + i;
        const char mask = char(0x80 >> (bit % 8));
        if ((value >> (width - 1 - i)) & 1)
            bytes[int(bit / 8)] = char(bytes[int(bit / 8)] | mask);
        else
            bytes[int(bit / 8)] = char(bytes[int(bit / 8)] & ~mask);
    }
}

// Every ISO message here starts the same: header byte, V2G_Message, the
// header with an 8-byte SessionID; the body's event code (6 bits) follows.
constexpr size_t bodyEventBit = 8 + 7 + 1 + 1 + 1 + 8 + 64 + 1 + 2 + 1;
}

class tst_Iso1Codec : public QObject
{
    Q_OBJECT

private slots:
    void fieldsEncodeToTheVector_data() { ExiVectors::addRows(isoVectors); }
    void fieldsEncodeToTheVector();
    void vectorDecodesToItsFields_data() { ExiVectors::addRows(isoVectors); }
    void vectorDecodesToItsFields();
    void frameIsHeaderAndStream_data() { ExiVectors::addRows(isoVectors); }
    void frameIsHeaderAndStream();
    void everyTruncationFails_data() { ExiVectors::addRows(isoVectors); }
    void everyTruncationFails();
    void bitFlipsFailOrDecodeConsistently_data() { ExiVectors::addRows(isoVectors); }
    void bitFlipsFailOrDecodeConsistently();
    void refusedEvents_data();
    void refusedEvents();
    void arraysStopAtTheirCapacity();
    void stringsStopAtTheirCapacity();
    void documentsTheSchemaRefusesAreNotEncoded_data();
    void documentsTheSchemaRefusesAreNotEncoded();
    void encodingStopsAtTheBuffersEnd();
};

void tst_Iso1Codec::fieldsEncodeToTheVector()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QJsonObject, fields);
    QFETCH(QByteArray, exi);
    EXI_VECTORS_REQUIRED(name, message);

    const auto document = isoDocumentFrom(fields);
    int code = -1;
    const QByteArray stream = isoEncoded(*document, &code);
    QCOMPARE(code, int(EXI_OK));
    QCOMPARE(stream.toHex(), exi.toHex());
}

void tst_Iso1Codec::vectorDecodesToItsFields()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QJsonObject, fields);
    QFETCH(QByteArray, exi);
    EXI_VECTORS_REQUIRED(name, message);

    auto document = newIsoDocument();
    size_t position = 0;
    QCOMPARE(Iso1Codec::decode(isoBytesOf(exi), size_t(exi.size()), &position, document.get()), int(EXI_OK));
    QCOMPARE(position, size_t(exi.size()));
    const QJsonObject decoded = isoFieldsOf(*document);
    if (decoded != fields) {
        qWarning().noquote() << "decoded:" << QJsonDocument(decoded).toJson(QJsonDocument::Compact);
        qWarning().noquote() << "vector: " << QJsonDocument(fields).toJson(QJsonDocument::Compact);
    }
    QCOMPARE(decoded, fields);
}

void tst_Iso1Codec::frameIsHeaderAndStream()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QJsonObject, fields);
    QFETCH(QByteArray, exi);
    QFETCH(QByteArray, v2gtp);
    EXI_VECTORS_REQUIRED(name, message);

    uint8_t frame[256] = {};
    size_t position = V2gtpHeader::size;
    QCOMPARE(Iso1Codec::encode(*isoDocumentFrom(fields), frame, sizeof frame, &position), int(EXI_OK));
    V2gtpHeader header;
    header.payloadLength = uint32_t(position - V2gtpHeader::size);
    QCOMPARE(header.writeTo(frame, sizeof frame), int(EXI_OK));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(frame), int(position)).toHex(), v2gtp.toHex());
    QCOMPARE(v2gtp.mid(V2gtpHeader::size).toHex(), exi.toHex());
}

void tst_Iso1Codec::everyTruncationFails()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QByteArray, exi);
    EXI_VECTORS_REQUIRED(name, message);

    auto document = newIsoDocument();
    for (int length = 0; length < exi.size(); ++length) {
        // An exact-size copy, so that a sanitizer build sees any read past it.
        const std::vector<uint8_t> input(exi.constData(), exi.constData() + length);
        size_t position = 0;
        const int code = Iso1Codec::decode(input.data(), input.size(), &position, document.get());
        QVERIFY2(code != EXI_OK, qPrintable(QString("%1 bytes decoded").arg(length)));
        QVERIFY(!document->V2G_Message_isUsed);
    }
}

void tst_Iso1Codec::bitFlipsFailOrDecodeConsistently()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QByteArray, exi);
    EXI_VECTORS_REQUIRED(name, message);

    // A flip inside a value (a SessionID byte, a number) is another valid
    // message; anything the decoder accepts must encode back to a stream that
    // decodes to the same document.
    std::mt19937 random(47);
    auto document = newIsoDocument();
    auto again = newIsoDocument();
    int refused = 0;
    const int flips = 400;
    for (int round = 0; round < flips; ++round) {
        std::vector<uint8_t> input(exi.constData(), exi.constData() + exi.size());
        const int count = 1 + int(random() % 3);
        for (int i = 0; i < count; ++i) {
            const size_t bit = random() % (input.size() * 8);
            input[bit / 8] ^= uint8_t(0x80 >> (bit % 8));
        }
        size_t position = 0;
        if (Iso1Codec::decode(input.data(), input.size(), &position, document.get()) != EXI_OK) {
            ++refused;
            continue;
        }
        QVERIFY(position <= input.size());
        uint8_t buffer[256] = {};
        size_t written = 0;
        QCOMPARE(Iso1Codec::encode(*document, buffer, sizeof buffer, &written), int(EXI_OK));
        size_t read = 0;
        QCOMPARE(Iso1Codec::decode(buffer, written, &read, again.get()), int(EXI_OK));
        QCOMPARE(read, written);
        QVERIFY(memcmp(document.get(), again.get(), sizeof(Iso1EXIDocument)) == 0);
    }
    qInfo("%s: %d of %d flipped streams refused", qPrintable(name), refused, flips);
}

void tst_Iso1Codec::refusedEvents_data()
{
    QTest::addColumn<QByteArray>("exi");
    QTest::addColumn<int>("code");

    // SessionStopRes, OK: the body's event at bit 94, its ResponseCode's
    // value at bit 102.
    const QByteArray stop = QByteArray::fromHex("8098022970f87c2cb525a1d20000");
    auto variant = [&stop](size_t bit, unsigned width, uint64_t value) {
        QByteArray bytes = stop;
        setIsoBits(bytes, bit, width, value);
        return bytes;
    };
    QTest::newRow("the stream itself") << stop << int(EXI_OK);
    QTest::newRow("header byte with options") << variant(2, 1, 1) << int(EXI_BAD_HEADER);
    QTest::newRow("root other than V2G_Message") << variant(8, 7, 0) << int(EXI_UNSUPPORTED);
    QTest::newRow("root past the schema's") << variant(8, 7, 127) << int(EXI_UNKNOWN_EVENT);
    QTest::newRow("header with a signature") << variant(91, 2, 1) << int(EXI_UNSUPPORTED);
    QTest::newRow("SessionID of 9 bytes") << variant(18, 8, 9) << int(EXI_OUT_OF_BOUNDS);
    QTest::newRow("abstract BodyElement") << variant(bodyEventBit, 6, 2) << int(EXI_UNSUPPORTED);
    QTest::newRow("ChargingStatusReq, never sent") << variant(bodyEventBit, 6, 11) << int(EXI_UNSUPPORTED);
    QTest::newRow("MeteringReceiptRes, never asked") << variant(bodyEventBit, 6, 16) << int(EXI_UNSUPPORTED);
    QTest::newRow("body's escape to the second level") << variant(bodyEventBit, 6, 36) << int(EXI_UNSUPPORTED);
    QTest::newRow("body event past the grammar's") << variant(bodyEventBit, 6, 37) << int(EXI_UNKNOWN_EVENT);
    QTest::newRow("ResponseCode literal 26") << variant(102, 5, 26) << int(EXI_VALUE_OUT_OF_RANGE);
    QTest::newRow("ResponseCode literal 31") << variant(102, 5, 31) << int(EXI_VALUE_OUT_OF_RANGE);
    // The end of SessionStopRes, of the body and of V2G_Message take one
    // bit each; 1 is the escape.
    QTest::newRow("undeclared content after ResponseCode") << variant(108, 1, 1) << int(EXI_UNSUPPORTED);
}

void tst_Iso1Codec::refusedEvents()
{
    QFETCH(QByteArray, exi);
    QFETCH(int, code);

    auto document = newIsoDocument();
    const std::vector<uint8_t> input(exi.constData(), exi.constData() + exi.size());
    size_t position = 0;
    QCOMPARE(Iso1Codec::decode(input.data(), input.size(), &position, document.get()), code);
    QCOMPARE(document->V2G_Message.Body.SessionStopRes_isUsed, code == EXI_OK);
}

namespace {
// The start of a hand-written ChargeParameterDiscoveryRes up to the start tag
// of PMaxScheduleEntry number `entries`: what a charger sending more entries
// than the document holds looks like to the decoder.
std::vector<uint8_t> isoScheduleWithEntries(int entries)
{
    std::vector<uint8_t> bytes(1024);
    ExiPrimitiveWriter out(bytes.data(), bytes.size());
    const uint8_t sessionID[8] = {0xa5, 0xc3, 0xe1, 0xf0, 0xb2, 0xd4, 0x96, 0x87};
    out.writeHeader();
    out.writeEventCode(7, 76);           // V2G_Message
    out.writeEventCode(1, 0);            // Header
    out.writeEventCode(1, 0);            // SessionID
    out.startValue();
    out.writeBinary(sessionID, sizeof sessionID);
    out.endElement();
    out.writeEventCode(2, 2);            // end of Header
    out.writeEventCode(1, 0);            // Body
    out.writeEventCode(6, 10);           // ChargeParameterDiscoveryRes
    out.writeEventCode(1, 0);            // ResponseCode OK
    out.startValue();
    out.writeNBitUnsigned(5, 0);
    out.endElement();
    out.writeEventCode(1, 0);            // EVSEProcessing Finished
    out.startValue();
    out.writeNBitUnsigned(2, 0);
    out.endElement();
    out.writeEventCode(3, 0);            // SAScheduleList
    out.writeEventCode(1, 0);            // SAScheduleTuple
    out.writeEventCode(1, 0);            // SAScheduleTupleID 1
    out.startValue();
    out.writeRanged(1, 1, 255);
    out.endElement();
    out.writeEventCode(1, 0);            // PMaxSchedule
    for (int entry = 0; entry < entries; ++entry) {
        out.writeEventCode(entry == 0 ? 1 : 2, 0);  // PMaxScheduleEntry
        if (entry == entries - 1)
            break;
        out.writeEventCode(2, 0);        // RelativeTimeInterval
        out.writeEventCode(1, 0);        // start
        out.startValue();
        out.writeUnsigned(uint64_t(entry) * 600);
        out.endElement();
        out.writeEventCode(2, 1);        // no duration: end
        out.writeEventCode(1, 0);        // PMax: 50 kW
        out.writeEventCode(1, 0);
        out.startValue();
        out.writeRanged(3, -3, 3);
        out.endElement();
        out.writeEventCode(1, 0);
        out.startValue();
        out.writeNBitUnsigned(3, 5);
        out.endElement();
        out.writeEventCode(1, 0);
        out.startValue();
        out.writeInteger(50);
        out.endElement();
        out.writeEventCode(1, 0);        // end of PMax
        out.writeEventCode(1, 0);        // end of the entry
    }
    bytes.resize(out.bytePosition());
    return bytes;
}
}

void tst_Iso1Codec::arraysStopAtTheirCapacity()
{
    auto document = newIsoDocument();
    // The schema allows 1024 entries; the document holds what a 256-byte
    // frame can carry.
    const std::vector<uint8_t> tooMany = isoScheduleWithEntries(int(Iso1Capacity::pMaxScheduleEntry) + 1);
    size_t position = 0;
    QCOMPARE(Iso1Codec::decode(tooMany.data(), tooMany.size(), &position, document.get()), int(EXI_OUT_OF_BOUNDS));

    // At the capacity the same entries are read up to the stream's end.
    const std::vector<uint8_t> full = isoScheduleWithEntries(int(Iso1Capacity::pMaxScheduleEntry));
    position = 0;
    QCOMPARE(Iso1Codec::decode(full.data(), full.size(), &position, document.get()), int(EXI_END_OF_STREAM));

    // And a document at the capacity goes both ways.
    auto schedule = newIsoDocument();
    schedule->V2G_Message_isUsed = true;
    schedule->V2G_Message.Header.SessionID.bytesLen = 8;
    Iso1BodyType& body = schedule->V2G_Message.Body;
    body.ChargeParameterDiscoveryRes_isUsed = true;
    Iso1ChargeParameterDiscoveryResType& res = body.ChargeParameterDiscoveryRes;
    res.SAScheduleList_isUsed = true;
    res.SAScheduleList.SAScheduleTuple.arrayLen = 1;
    Iso1SAScheduleTupleType& tuple = res.SAScheduleList.SAScheduleTuple.array[0];
    tuple.SAScheduleTupleID = 1;
    tuple.PMaxSchedule.PMaxScheduleEntry.arrayLen = uint16_t(Iso1Capacity::pMaxScheduleEntry);
    for (size_t i = 0; i < Iso1Capacity::pMaxScheduleEntry; ++i) {
        Iso1PMaxScheduleEntryType& entry = tuple.PMaxSchedule.PMaxScheduleEntry.array[i];
        entry.RelativeTimeInterval.start = uint32_t(i * 600);
        entry.PMax = {3, Iso1UnitSymbol::W, 50};
    }
    res.DC_EVSEChargeParameter_isUsed = true;
    int code = -1;
    const QByteArray stream = isoEncoded(*schedule, &code);
    QCOMPARE(code, int(EXI_OK));
    QVERIFY(stream.size() <= 256 - int(V2gtpHeader::size));
    position = 0;
    QCOMPARE(Iso1Codec::decode(isoBytesOf(stream), size_t(stream.size()), &position, document.get()), int(EXI_OK));
    QVERIFY(memcmp(document.get(), schedule.get(), sizeof(Iso1EXIDocument)) == 0);
}

void tst_Iso1Codec::stringsStopAtTheirCapacity()
{
    // SessionSetupRes with an EVSEID one character longer than the schema's 37.
    auto evseID = [](int characters) {
        std::vector<uint8_t> bytes(256);
        ExiPrimitiveWriter out(bytes.data(), bytes.size());
        const uint8_t sessionID[8] = {};
        out.writeHeader();
        out.writeEventCode(7, 76);
        out.writeEventCode(1, 0);
        out.writeEventCode(1, 0);
        out.startValue();
        out.writeBinary(sessionID, sizeof sessionID);
        out.endElement();
        out.writeEventCode(2, 2);
        out.writeEventCode(1, 0);
        out.writeEventCode(6, 30);       // SessionSetupRes
        out.writeEventCode(1, 0);        // ResponseCode OK
        out.startValue();
        out.writeNBitUnsigned(5, 0);
        out.endElement();
        out.writeEventCode(1, 0);        // EVSEID
        out.startValue();
        const std::vector<uint32_t> text(size_t(characters), uint32_t('Z'));
        out.writeString(text.data(), text.size());
        out.endElement();
        out.writeEventCode(2, 1);        // no EVSETimeStamp: end
        out.writeEventCode(1, 0);        // end of Body
        out.writeEventCode(1, 0);        // end of V2G_Message
        bytes.resize(out.bytePosition());
        return bytes;
    };
    auto document = newIsoDocument();
    const std::vector<uint8_t> longest = evseID(int(Iso1Capacity::evseID));
    size_t position = 0;
    QCOMPARE(Iso1Codec::decode(longest.data(), longest.size(), &position, document.get()), int(EXI_OK));
    QCOMPARE(document->V2G_Message.Body.SessionSetupRes.EVSEID.charactersLen, uint16_t(Iso1Capacity::evseID));
    const std::vector<uint8_t> tooLong = evseID(int(Iso1Capacity::evseID) + 1);
    position = 0;
    QCOMPARE(Iso1Codec::decode(tooLong.data(), tooLong.size(), &position, document.get()), int(EXI_OUT_OF_BOUNDS));
}

void tst_Iso1Codec::documentsTheSchemaRefusesAreNotEncoded_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("code");
    QTest::newRow("no V2G_Message") << 0 << int(EXI_BAD_DOCUMENT);
    QTest::newRow("two messages in one body") << 1 << int(EXI_BAD_DOCUMENT);
    QTest::newRow("charge parameters of neither kind") << 2 << int(EXI_BAD_DOCUMENT);
    QTest::newRow("no payment option") << 3 << int(EXI_BAD_DOCUMENT);
    QTest::newRow("more payment options than the schema's 2") << 4 << int(EXI_BAD_DOCUMENT);
    QTest::newRow("multiplier 4") << 5 << int(EXI_VALUE_OUT_OF_RANGE);
    QTest::newRow("SessionID of 9 bytes") << 6 << int(EXI_BAD_DOCUMENT);
    QTest::newRow("SAScheduleTupleID 0") << 7 << int(EXI_VALUE_OUT_OF_RANGE);
    QTest::newRow("state of charge 101") << 8 << int(EXI_VALUE_OUT_OF_RANGE);
    QTest::newRow("response code past the literals") << 9 << int(EXI_BAD_DOCUMENT);
}

void tst_Iso1Codec::documentsTheSchemaRefusesAreNotEncoded()
{
    QFETCH(int, fault);
    QFETCH(int, code);

    auto document = newIsoDocument();
    document->V2G_Message_isUsed = true;
    document->V2G_Message.Header.SessionID.bytesLen = 8;
    Iso1BodyType& body = document->V2G_Message.Body;
    body.ServiceDiscoveryRes_isUsed = true;
    Iso1ServiceDiscoveryResType& services = body.ServiceDiscoveryRes;
    services.PaymentOptionList.PaymentOption.arrayLen = 1;
    services.ChargeService.SupportedEnergyTransferMode.EnergyTransferMode.arrayLen = 1;
    int result = -1;
    isoEncoded(*document, &result);
    QCOMPARE(result, int(EXI_OK));

    switch (fault) {
    case 0: document->V2G_Message_isUsed = false; break;
    case 1: body.SessionStopRes_isUsed = true; break;
    case 2:
        body.ServiceDiscoveryRes_isUsed = false;
        body.ChargeParameterDiscoveryReq_isUsed = true;
        break;
    case 3: services.PaymentOptionList.PaymentOption.arrayLen = 0; break;
    case 4: services.PaymentOptionList.PaymentOption.arrayLen = 3; break;
    case 5:
        body.ServiceDiscoveryRes_isUsed = false;
        body.PreChargeRes_isUsed = true;
        body.PreChargeRes.EVSEPresentVoltage.Multiplier = 4;
        break;
    case 6: document->V2G_Message.Header.SessionID.bytesLen = 9; break;
    case 7:
        body.ServiceDiscoveryRes_isUsed = false;
        body.PowerDeliveryReq_isUsed = true;
        break;
    case 8:
        body.ServiceDiscoveryRes_isUsed = false;
        body.CableCheckReq_isUsed = true;
        body.CableCheckReq.DC_EVStatus.EVRESSSOC = 101;
        break;
    case 9: services.ResponseCode = Iso1ResponseCode(26); break;
    }
    isoEncoded(*document, &result);
    QCOMPARE(result, code);
}

void tst_Iso1Codec::encodingStopsAtTheBuffersEnd()
{
    // CurrentDemandRes_OK's fields, the largest message a session receives.
    auto document = newIsoDocument();
    document->V2G_Message_isUsed = true;
    document->V2G_Message.Header.SessionID.bytesLen = 8;
    document->V2G_Message.Body.CurrentDemandRes_isUsed = true;
    Iso1CurrentDemandResType& res = document->V2G_Message.Body.CurrentDemandRes;
    res.EVSEMaximumVoltageLimit_isUsed = res.EVSEMaximumCurrentLimit_isUsed = res.EVSEMaximumPowerLimit_isUsed = true;
    res.EVSEID.charactersLen = 7;
    res.SAScheduleTupleID = 1;
    int code = -1;
    const QByteArray stream = isoEncoded(*document, &code);
    QCOMPARE(code, int(EXI_OK));
    for (size_t capacity = 0; capacity < size_t(stream.size()); ++capacity) {
        std::vector<uint8_t> buffer(capacity);
        size_t position = 0;
        QCOMPARE(Iso1Codec::encode(*document, buffer.data(), buffer.size(), &position), int(EXI_BUFFER_FULL));
        QCOMPARE(position, size_t(0));
    }
}

ORVANE_TEST_GUILESS_MAIN(tst_Iso1Codec)
#include "tst_Iso1Codec.moc"
