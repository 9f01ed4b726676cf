/*
 * Tests the ISO 15118-2 EXI codec with JSON reference vectors, hand-written streams, documents it
 * must refuse, and round trips. Documents are built from JSON or filled field by field, encoded
 * through isoEncoded, then in several tests decoded and encoded again, so that two documents are
 * compared by their streams. ExiPrimitiveWriter and patched bit strings supply input the decoder
 * has to refuse or stop at. Several tests carry a plain number in their rows that picks a case in
 * a switch, so rows and switch have to change together. The position passed to the codec starts at
 * 0 for a new stream.
 */
#include "ExiBitString.h"
#include "ExiCodecChecks.h"
#include "ExiVectors.h"
#include "Iso1JsonMap.h"
#include "drivers/exi/ExiError.h"
#include "drivers/exi/ExiPrimitiveWriter.h"
#include "drivers/exi/Iso1Codec.h"
#include "drivers/exi/V2gtpHeader.h"
#include "helpers/TestRegistry.h"

#include <QByteArray>
#include <QTest>

#include <cstring>
#include <memory>
#include <vector>

namespace {
const char* const isoVectors = "iso15118-2.json";

// The documents are a few kilobytes: keep them off the test's stack.
std::unique_ptr<Iso1EXIDocument> newIsoDocument()
{
    // make_unique without arguments value-initialises the document, and the tests lean on that: a
    // field they leave alone counts as 0, the first literal or an absent element. The init call
    // comes before anyone fills in a field.
    auto document = std::make_unique<Iso1EXIDocument>();
    initIso1EXIDocument(document.get());
    return document;
}

std::unique_ptr<Iso1EXIDocument> isoDocumentFrom(const QJsonObject& fields)
{
    // The fields are laid over a fresh document, so whatever the JSON does not mention stays as
    // newIsoDocument left it.
    auto document = newIsoDocument();
    JsonFillSide side(fields);
    Iso1Json::document(side, *document);
    return document;
}

// The way back from isoDocumentFrom: the same Iso1Json::document call, but with a side that
// collects into result instead of filling. One mapping for both directions is why the document is
// taken by non-const reference even though it is only read here.
QJsonObject isoFieldsOf(Iso1EXIDocument& document)
{
    JsonReadSide side;
    Iso1Json::document(side, document);
    return side.result;
}

// Encodes into a 256-byte buffer and returns a copy of the first position bytes, so the result
// outlives the local buffer. The outcome goes to code, which must not be null; the returned bytes
// alone do not tell a failure from an empty stream, so callers check code before using them.
QByteArray isoEncoded(const Iso1EXIDocument& document, int* code)
{
    uint8_t buffer[256] = {};
    size_t position = 0;
    *code = Iso1Codec::encode(document, buffer, sizeof buffer, &position);
    return QByteArray(reinterpret_cast<const char*>(buffer), int(position));
}


// Every ISO message here starts the same: header byte, V2G_Message, the
// header with an 8-byte SessionID; the body's event code (6 bits) follows.
constexpr int bodyEventBit = 8 + 7 + 1 + 1 + 1 + 8 + 64 + 1 + 2 + 1;
}

// QTest runs the slot named like a test plus _data first and then the test once per row, so
// renaming one means renaming the other. Q_OBJECT in a .cpp file also needs the .moc include at
// the end, or the class does not link.
class tst_Iso1Codec : public QObject
{
    Q_OBJECT

private slots:
    void vectors_data() { ExiVectors::addRows(isoVectors); }
    void vectors();
    void truncations_data() { ExiVectors::addRows(isoVectors); }
    void truncations();
    void bitFlips_data() { ExiVectors::addRows(isoVectors); }
    void bitFlips();
    void refusedEvents_data();
    void refusedEvents();
    void arraysStopAtTheirCapacity();
    void stringsStopAtTheirCapacity();
    void documentsTheSchemaRefusesAreNotEncoded_data();
    void documentsTheSchemaRefusesAreNotEncoded();
    void encodingStopsAtTheBuffersEnd();
    void everyElementRoundTrips_data();
    void everyElementRoundTrips();
    void bitsBesideVectors_data();
    void bitsBesideVectors();
};

void tst_Iso1Codec::vectors()
{
    // QFETCH finds columns by name at run time, with the type given here. The names and types have
    // to agree with the columns ExiVectors::addRows declares; the compiler does not notice a
    // mismatch.
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QJsonObject, fields);
    QFETCH(QByteArray, exi);
    QFETCH(QByteArray, v2gtp);
    EXI_VECTORS_REQUIRED(name, message);
    // The check gets the row in each of its forms: the document built from the fields, the fields
    // themselves, the bare EXI stream and the one framed for V2GTP. isoFieldsOf is the way from a
    // decoded document back to fields.
    ExiCodecChecks::vector<Iso1Codec, Iso1EXIDocument>(*isoDocumentFrom(fields), fields, exi, v2gtp, isoFieldsOf);
}

void tst_Iso1Codec::truncations()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QByteArray, exi);
    EXI_VECTORS_REQUIRED(name, message);
    ExiCodecChecks::truncations<Iso1Codec, Iso1EXIDocument>(exi);
}

void tst_Iso1Codec::bitFlips()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QByteArray, exi);
    EXI_VECTORS_REQUIRED(name, message);
    // A flipped bit need not make a stream invalid: one inside the 64 bits of the SessionID just
    // gives another ID. Hence isoFieldsOf goes along, to turn a document that did decode into
    // fields.
    ExiCodecChecks::bitFlips<Iso1Codec, Iso1EXIDocument>(exi, isoFieldsOf);
}

void tst_Iso1Codec::refusedEvents_data()
{
    QTest::addColumn<QByteArray>("exi");
    QTest::addColumn<int>("code");

    // SessionStopRes, OK: the body's event at bit 94, its ResponseCode's
    // value at bit 102.
    const QByteArray stop = QByteArray::fromHex("8098022970f87c2cb525a1d20000");
    // Overwrites width bits from bit on and leaves the rest where it was, so a variant differs
    // from the valid stream in one field only. The value has to fit the width: rightJustified pads
    // but does not cut, and a longer number would shift everything behind it. For example
    // variant(18, 8, 9) writes 00001001 over the length byte, which held 8.
    auto variant = [&stop](int bit, int width, unsigned value) {
        QString bits = ExiBitString::fromBytes(stop);
        bits.replace(bit, width, QString::number(value, 2).rightJustified(width, '0'));
        return ExiBitString::toBytes(bits);
    };
    QTest::newRow("the stream itself") << stop << int(EXI_OK);
    // The header byte 0x80 is 10000000: the two distinguishing bits 10, then the bit that
    // announces EXI options. Setting bit 2 makes it 0xa0.
    QTest::newRow("header byte with options") << variant(2, 1, 1) << int(EXI_BAD_HEADER);
    // V2G_Message is code 76 of the 7-bit root event. Code 0 belongs to another root element,
    // which gives EXI_UNSUPPORTED, while 127 belongs to none and gives EXI_UNKNOWN_EVENT. The body
    // rows below draw the same line: 2, 11, 16 and the escape 36 are in the grammar, 37 is not.
    QTest::newRow("root other than V2G_Message") << variant(8, 7, 0) << int(EXI_UNSUPPORTED);
    QTest::newRow("root past the schema's") << variant(8, 7, 127) << int(EXI_UNKNOWN_EVENT);
    // Bits 91 and 92 are the event after the SessionID: 0 is a Notification, 1 a Signature and 2
    // the end of the header, which the valid stream has.
    QTest::newRow("header with a signature") << variant(91, 2, 1) << int(EXI_UNSUPPORTED);
    // Only the length changes, from 8 to 9; no ninth byte is added. The refusal therefore has to
    // come from the length, before the bits that follow are taken for the ID.
    QTest::newRow("SessionID of 9 bytes") << variant(18, 8, 9) << int(EXI_OUT_OF_BOUNDS);
    QTest::newRow("abstract BodyElement") << variant(bodyEventBit, 6, 2) << int(EXI_UNSUPPORTED);
    QTest::newRow("ChargingStatusReq, never sent") << variant(bodyEventBit, 6, 11) << int(EXI_UNSUPPORTED);
    QTest::newRow("MeteringReceiptRes, never asked") << variant(bodyEventBit, 6, 16) << int(EXI_UNSUPPORTED);
    QTest::newRow("body's escape to the second level") << variant(bodyEventBit, 6, 36) << int(EXI_UNSUPPORTED);
    QTest::newRow("body event past the grammar's") << variant(bodyEventBit, 6, 37) << int(EXI_UNKNOWN_EVENT);
    // The literals run from 0 to 25 but take 5 bits, which reach up to 31. Both ends of the unused
    // codes are tried, 26 and 31, since the width alone does not keep them out.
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
    // QByteArray keeps a zero byte behind its data. The vector holds the stream's bytes and
    // nothing more, so a read past the end does not land on that zero.
    const std::vector<uint8_t> input(exi.constData(), exi.constData() + exi.size());
    size_t position = 0;
    QCOMPARE(Iso1Codec::decode(input.data(), input.size(), &position, document.get()), code);
    // Holds for the late refusals too. With ResponseCode 26 the decoder has already seen the event
    // of SessionStopRes when it fails, and the message must still not be marked as used.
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
    // A ranged value is written as its distance from the minimum: 1 in 1 to 255 becomes 0 in 8
    // bits. The multiplier further down, 3 in -3 to 3, becomes 6 in 3 bits.
    out.writeRanged(1, 1, 255);
    out.endElement();
    out.writeEventCode(1, 0);            // PMaxSchedule
    for (int entry = 0; entry < entries; ++entry) {
        // Before the first entry the grammar offers only an entry, which with the escape makes two
        // codes and 1 bit. After it, another entry or the end of the list is possible; with the
        // escape that is three codes and 2 bits. A wrong width here would shift all the bits that
        // follow.
        out.writeEventCode(entry == 0 ? 1 : 2, 0);  // PMaxScheduleEntry
        if (entry == entries - 1)
            break;
        out.writeEventCode(2, 0);        // RelativeTimeInterval
        out.writeEventCode(1, 0);        // start
        out.startValue();
        // Each start is 600 after the one before, so entry 3 starts at 1800. The unsigned value
        // takes more bytes as it grows: 0 fits one 7-bit group, 600 needs two.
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
    // Cuts the vector to the bytes written. With the unused zeros left on, the decoder would read
    // them as further events instead of meeting the end of the stream.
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
    // The counterpart that pins the limit from below: the last entry that fits is accepted and the
    // decoder fails only because the bits run out. Were the limit one too low, this would be
    // EXI_OUT_OF_BOUNDS as well.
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
    // The length and the loop below use the same constant, so the array is full and each counted
    // entry is filled. Should the capacity change, the test follows it.
    tuple.PMaxSchedule.PMaxScheduleEntry.arrayLen = uint16_t(Iso1Capacity::pMaxScheduleEntry);
    for (size_t i = 0; i < Iso1Capacity::pMaxScheduleEntry; ++i) {
        Iso1PMaxScheduleEntryType& entry = tuple.PMaxSchedule.PMaxScheduleEntry.array[i];
        entry.RelativeTimeInterval.start = uint32_t(i * 600);
        entry.PMax = {3, Iso1UnitSymbol::W, 50};
    }
    // The response needs one kind of charge parameters beside the schedule. The DC ones are marked
    // present and keep their zero values, which are valid.
    res.DC_EVSEChargeParameter_isUsed = true;
    int code = -1;
    const QByteArray stream = isoEncoded(*schedule, &code);
    QCOMPARE(code, int(EXI_OK));
    // isoEncoded alone allows 256 bytes. The frame also carries the V2GTP header, so a full
    // schedule has to leave room for it; raising the capacity of the array can break this line
    // first.
    QVERIFY(stream.size() <= 256 - int(V2gtpHeader::size));
    position = 0;
    // Decodes into the document that the two failed attempts above have already used. The
    // comparisons below therefore also show that nothing left over from them gets into the result.
    QCOMPARE(Iso1Codec::decode(exiBytesOf(stream), size_t(stream.size()), &position, document.get()), int(EXI_OK));
    // The last entry is the one an off-by-one in the array handling would lose, and its start
    // differs from the start of every other entry.
    QCOMPARE(document->V2G_Message.Body.ChargeParameterDiscoveryRes.SAScheduleList.SAScheduleTuple.array[0]
                 .PMaxSchedule.PMaxScheduleEntry.array[Iso1Capacity::pMaxScheduleEntry - 1]
                 .RelativeTimeInterval.start,
             uint32_t((Iso1Capacity::pMaxScheduleEntry - 1) * 600));
    QCOMPARE(isoEncoded(*document, &code).toHex(), stream.toHex());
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
        // The writer takes characters as 32-bit code points, not as bytes. On the wire the
        // string's length is sent with 2 added, so 37 characters are announced as 39 and 38 as 40;
        // both fit one byte, and the events around the string stay the same.
        const std::vector<uint32_t> text(size_t(characters), uint32_t('Z'));
        out.writeString(text.data(), text.size(), 0);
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
    // EXI_OK alone would not show a string that was cut short without an error, so the decoded
    // length is compared too.
    QCOMPARE(document->V2G_Message.Body.SessionSetupRes.EVSEID.charactersLen, uint16_t(Iso1Capacity::evseID));
    const std::vector<uint8_t> tooLong = evseID(int(Iso1Capacity::evseID) + 1);
    position = 0;
    QCOMPARE(Iso1Codec::decode(tooLong.data(), tooLong.size(), &position, document.get()), int(EXI_OUT_OF_BOUNDS));
}

void tst_Iso1Codec::documentsTheSchemaRefusesAreNotEncoded_data()
{
    // The number picks the case in the switch of the test. On the encoder's side flags, counts,
    // lengths and unknown literals give EXI_BAD_DOCUMENT, numbers outside their range
    // EXI_VALUE_OUT_OF_RANGE. The decoder answers differently to similar faults: there a 9-byte
    // SessionID is EXI_OUT_OF_BOUNDS and ResponseCode 26 EXI_VALUE_OUT_OF_RANGE.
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
    // The two lists need at least one element each. Their first elements keep the value 0, which
    // is a valid literal in both.
    services.PaymentOptionList.PaymentOption.arrayLen = 1;
    services.ChargeService.SupportedEnergyTransferMode.EnergyTransferMode.arrayLen = 1;
    int result = -1;
    isoEncoded(*document, &result);
    // The document has to encode before it is spoiled. Otherwise a flaw in the setup could produce
    // the expected error code and hide that the fault itself goes unnoticed.
    QCOMPARE(result, int(EXI_OK));

    switch (fault) {
    case 0: document->V2G_Message_isUsed = false; break;
    case 1: body.SessionStopRes_isUsed = true; break;
    case 2:
        // The message set up before is taken out first. Left in, it would make two messages in one
        // body, which gives the same EXI_BAD_DOCUMENT, and the missing AC or DC parameters would
        // go untested.
        body.ServiceDiscoveryRes_isUsed = false;
        body.ChargeParameterDiscoveryReq_isUsed = true;
        break;
    case 3: services.PaymentOptionList.PaymentOption.arrayLen = 0; break;
    // Only the count is raised; no third option is stored. The encoder has to refuse on the count.
    case 4: services.PaymentOptionList.PaymentOption.arrayLen = 3; break;
    case 5:
        body.ServiceDiscoveryRes_isUsed = false;
        body.PreChargeRes_isUsed = true;
        body.PreChargeRes.EVSEPresentVoltage.Multiplier = 4;
        break;
    case 6: document->V2G_Message.Header.SessionID.bytesLen = 9; break;
    case 7:
        body.ServiceDiscoveryRes_isUsed = false;
        // No ID is set: the tuple ID stays at 0, one below its range of 1 to 255. Written as ID -
        // 1 it would be negative.
        body.PowerDeliveryReq_isUsed = true;
        break;
    case 8:
        body.ServiceDiscoveryRes_isUsed = false;
        body.CableCheckReq_isUsed = true;
        body.CableCheckReq.DC_EVStatus.EVRESSSOC = 101;
        break;
    // 26 is the first value after the literals 0 to 25. It would still fit the 5 bits of the
    // field, so the encoder has to check the value and not just the width.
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
    // Only the length is set; the seven characters stay 0. What matters here is how many bytes the
    // message takes.
    res.EVSEID.charactersLen = 7;
    res.SAScheduleTupleID = 1;
    int code = -1;
    const QByteArray stream = isoEncoded(*document, &code);
    QCOMPARE(code, int(EXI_OK));
    // Tries each size from 0 up to one byte short of the stream, so the buffer ends once within
    // every byte the encoder writes. For capacity 0 the vector is empty and data() may be null,
    // which the encoder has to cope with.
    for (size_t capacity = 0; capacity < size_t(stream.size()); ++capacity) {
        std::vector<uint8_t> buffer(capacity);
        size_t position = 0;
        QCOMPARE(Iso1Codec::encode(*document, buffer.data(), buffer.size(), &position), int(EXI_BUFFER_FULL));
        // A message cut off by the buffer's end must not look like a shorter one: after the
        // failure position is still 0, not the number of bytes that did fit.
        QCOMPARE(position, size_t(0));
    }
}

namespace {
// Copies one byte to one code point and stops at the terminator or at N characters, so a longer
// text is cut without notice and no terminator is stored. The cast to uchar matters from 0x80 on:
// where char is signed, 0xfc would otherwise turn into 0xfffffffc instead of 252.
template <size_t N>
void setIsoText(ExiString<N>& text, const char* value)
{
    text.charactersLen = 0;
    while (value[text.charactersLen] && text.charactersLen < N) {
        text.characters[text.charactersLen] = uint32_t(uchar(value[text.charactersLen]));
        ++text.charactersLen;
    }
}

// Fills count bytes that go up by one from first and wrap after 0xff, so a swapped or lost byte
// changes the stream: 8 from 0xa0 give a0 to a7. The caller keeps count within N.
template <size_t N>
void setIsoBytes(ExiBytes<N>& bytes, size_t count, uint8_t first)
{
    bytes.bytesLen = uint16_t(count);
    for (size_t i = 0; i < count; ++i)
        bytes.bytes[i] = uint8_t(first + i);
}

Iso1PhysicalValueType isoValue(int8_t multiplier, Iso1UnitSymbol unit, int16_t value)
{
    return {multiplier, unit, value};
}

// The messages with the elements no reference vector carries, each filled
// as far as its schema allows; an unused optional element keeps its zero, as
// a decoded one does.
enum IsoFullMessage {
    MeteredCurrentDemandRes,
    TariffChargeParameterDiscoveryRes,
    AcChargeParameterDiscoveryRes,
    AcChargeParameterDiscoveryReq,
    ListedServiceDiscoveryRes,
    SixteenServicesSelected,
    ChallengedAuthorizationReq,
    ProfiledPowerDeliveryReq,
    AcPowerDeliveryRes,
    TimedCurrentDemandReq,
};

// Marks one message of the body as used and fills it; the document has to come fresh from
// newIsoDocument, since nothing set earlier is cleared. For a number outside the enum only the
// header is filled.
void fillIsoFullMessage(Iso1EXIDocument& document, int message)
{
    document.V2G_Message_isUsed = true;
    Iso1MessageHeaderType& header = document.V2G_Message.Header;
    setIsoBytes(header.SessionID, 8, 0xa0);
    Iso1BodyType& body = document.V2G_Message.Body;
    switch (message) {
    case MeteredCurrentDemandRes: {
        header.Notification_isUsed = true;
        header.Notification.FaultCode = Iso1FaultCode::UnknownError;
        header.Notification.FaultMsg_isUsed = true;
        // The literal is split because a hex escape takes in every hex digit that follows: in one
        // piece, the b and the e of the word would become part of the escape.
        setIsoText(header.Notification.FaultMsg, "meter \xfc""berlast");
        body.CurrentDemandRes_isUsed = true;
        Iso1CurrentDemandResType& res = body.CurrentDemandRes;
        res.ResponseCode = Iso1ResponseCode::FAILED_CertificateRevoked;
        res.DC_EVSEStatus = {65535, Iso1EVSENotification::ReNegotiation, Iso1IsolationLevel::No_IMD, true,
                             Iso1DC_EVSEStatusCode::Reserved_C};
        // The limits of both fields at once: multipliers from -3 to 3, values over the whole range
        // of int16_t. The case goes on with 255 as the tuple ID and the ends of the 64-bit types.
        res.EVSEPresentVoltage = isoValue(-3, Iso1UnitSymbol::V, -32768);
        res.EVSEPresentCurrent = isoValue(3, Iso1UnitSymbol::A, 32767);
        res.EVSECurrentLimitAchieved = res.EVSEPowerLimitAchieved = true;
        res.EVSEMaximumVoltageLimit_isUsed = res.EVSEMaximumCurrentLimit_isUsed = true;
        res.EVSEMaximumPowerLimit_isUsed = true;
        res.EVSEMaximumPowerLimit = isoValue(3, Iso1UnitSymbol::W, 350);
        setIsoText(res.EVSEID, "DE*ORV*E0001*0001*0001*0001*0001*001");
        res.SAScheduleTupleID = 255;
        res.MeterInfo_isUsed = true;
        setIsoText(res.MeterInfo.MeterID, "METER-0000000000000000000000001");
        res.MeterInfo.MeterReading_isUsed = true;
        // The longest unsigned value: 64 bits in groups of 7 take ten bytes.
        res.MeterInfo.MeterReading = UINT64_MAX;
        res.MeterInfo.SigMeterReading_isUsed = true;
        setIsoBytes(res.MeterInfo.SigMeterReading, Iso1Capacity::sigMeterReading, 1);
        res.MeterInfo.MeterStatus_isUsed = true;
        res.MeterInfo.MeterStatus = -1;
        res.MeterInfo.TMeter_isUsed = true;
        // EXI writes an integer as a sign bit and a magnitude, and a negative one as -(value + 1).
        // The lowest value therefore becomes 2^63 - 1; negating it directly would overflow. The -1
        // above becomes sign 1 and magnitude 0.
        res.MeterInfo.TMeter = INT64_MIN;
        res.ReceiptRequired_isUsed = true;
        res.ReceiptRequired = true;
        break;
    }
    case TariffChargeParameterDiscoveryRes: {
        body.ChargeParameterDiscoveryRes_isUsed = true;
        Iso1ChargeParameterDiscoveryResType& res = body.ChargeParameterDiscoveryRes;
        res.EVSEProcessing = Iso1EVSEProcessing::Ongoing_WaitingForCustomerInteraction;
        res.SAScheduleList_isUsed = true;
        res.SAScheduleList.SAScheduleTuple.arrayLen = 1;
        Iso1SAScheduleTupleType& tuple = res.SAScheduleList.SAScheduleTuple.array[0];
        tuple.SAScheduleTupleID = 7;
        tuple.PMaxSchedule.PMaxScheduleEntry.arrayLen = 1;
        // The members are start, duration and the flag for the duration. This entry has a
        // duration, the tariff entries below have none, so both ways out of the state after start
        // are taken.
        tuple.PMaxSchedule.PMaxScheduleEntry.array[0].RelativeTimeInterval = {0, 86400, true};
        tuple.PMaxSchedule.PMaxScheduleEntry.array[0].PMax = isoValue(3, Iso1UnitSymbol::W, 50);
        tuple.SalesTariff_isUsed = true;
        Iso1SalesTariffType& tariff = tuple.SalesTariff;
        tariff.Id_isUsed = true;
        setIsoText(tariff.Id, "tariff1");
        tariff.SalesTariffID = 3;
        tariff.SalesTariffDescription_isUsed = true;
        setIsoText(tariff.SalesTariffDescription, "night rate");
        tariff.NumEPriceLevels_isUsed = true;
        tariff.NumEPriceLevels = 255;
        tariff.SalesTariffEntry.arrayLen = 2;
        for (uint16_t e = 0; e < 2; ++e) {
            Iso1SalesTariffEntryType& entry = tariff.SalesTariffEntry.array[e];
            entry.RelativeTimeInterval = {uint32_t(e) * 3600, 0, false};
            // The first tariff entry carries a price level and three costs, the second neither, so
            // the optional parts are seen both present and absent within one list.
            entry.EPriceLevel_isUsed = e == 0;
            entry.EPriceLevel = e == 0 ? 2 : 0;
            entry.ConsumptionCost.arrayLen = e == 0 ? 3 : 0;
            for (uint16_t c = 0; c < entry.ConsumptionCost.arrayLen; ++c) {
                Iso1ConsumptionCostType& cost = entry.ConsumptionCost.array[c];
                cost.startValue = isoValue(0, Iso1UnitSymbol::Wh, int16_t(c * 1000));
                // The three costs have amounts 0, 100 and 200 and multipliers -1, 0 and 1. The one
                // in the middle is marked as not used, and k - 1 is 0 just there, in line with the
                // rule that an unused element keeps its zero.
                cost.Cost.arrayLen = 3;
                for (uint16_t k = 0; k < 3; ++k)
                    cost.Cost.array[k] = {Iso1CostKind(k), 100u * k, int8_t(k - 1), k != 1};
            }
        }
        res.DC_EVSEChargeParameter_isUsed = true;
        res.DC_EVSEChargeParameter.EVSECurrentRegulationTolerance_isUsed = true;
        res.DC_EVSEChargeParameter.EVSECurrentRegulationTolerance = isoValue(0, Iso1UnitSymbol::A, 5);
        res.DC_EVSEChargeParameter.EVSEEnergyToBeDelivered_isUsed = true;
        res.DC_EVSEChargeParameter.EVSEEnergyToBeDelivered = isoValue(3, Iso1UnitSymbol::Wh, 40);
        break;
    }
    case AcChargeParameterDiscoveryRes:
        body.ChargeParameterDiscoveryRes_isUsed = true;
        body.ChargeParameterDiscoveryRes.AC_EVSEChargeParameter_isUsed = true;
        body.ChargeParameterDiscoveryRes.AC_EVSEChargeParameter.AC_EVSEStatus = {
            12, Iso1EVSENotification::StopCharging, true};
        body.ChargeParameterDiscoveryRes.AC_EVSEChargeParameter.EVSENominalVoltage =
            isoValue(0, Iso1UnitSymbol::V, 230);
        break;
    case AcChargeParameterDiscoveryReq:
        body.ChargeParameterDiscoveryReq_isUsed = true;
        body.ChargeParameterDiscoveryReq.MaxEntriesSAScheduleTuple_isUsed = true;
        body.ChargeParameterDiscoveryReq.MaxEntriesSAScheduleTuple = 65535;
        body.ChargeParameterDiscoveryReq.RequestedEnergyTransferMode = Iso1EnergyTransferMode::AC_three_phase_core;
        body.ChargeParameterDiscoveryReq.AC_EVChargeParameter_isUsed = true;
        body.ChargeParameterDiscoveryReq.AC_EVChargeParameter.DepartureTime_isUsed = true;
        body.ChargeParameterDiscoveryReq.AC_EVChargeParameter.DepartureTime = UINT32_MAX;
        body.ChargeParameterDiscoveryReq.AC_EVChargeParameter.EVMinCurrent = isoValue(0, Iso1UnitSymbol::A, 6);
        break;
    case ListedServiceDiscoveryRes: {
        body.ServiceDiscoveryRes_isUsed = true;
        Iso1ServiceDiscoveryResType& res = body.ServiceDiscoveryRes;
        res.PaymentOptionList.PaymentOption.arrayLen = 2;
        res.PaymentOptionList.PaymentOption.array[1] = Iso1PaymentOption::ExternalPayment;
        res.ChargeService.SupportedEnergyTransferMode.EnergyTransferMode.arrayLen = 6;
        for (uint16_t m = 0; m < 6; ++m)
            res.ChargeService.SupportedEnergyTransferMode.EnergyTransferMode.array[m] = Iso1EnergyTransferMode(m);
        res.ServiceList_isUsed = true;
        res.ServiceList.Service.arrayLen = uint16_t(Iso1Capacity::service);
        for (uint16_t i = 0; i < Iso1Capacity::service; ++i) {
            Iso1ServiceType& service = res.ServiceList.Service.array[i];
            service.ServiceID = uint16_t(i + 2);
            // Names go with every second service and scopes with every third, so the first four
            // services already show all combinations: both, neither, name only, scope only.
            service.ServiceName_isUsed = i % 2 == 0;
            if (service.ServiceName_isUsed)
                setIsoText(service.ServiceName, "Internet");
            service.ServiceCategory = Iso1ServiceCategory(i % 4);
            service.ServiceScope_isUsed = i % 3 == 0;
            if (service.ServiceScope_isUsed)
                setIsoText(service.ServiceScope, "x");
            service.FreeService = i % 2 == 1;
        }
        break;
    }
    case SixteenServicesSelected:
        body.PaymentServiceSelectionReq_isUsed = true;
        body.PaymentServiceSelectionReq.SelectedServiceList.SelectedService.arrayLen =
            uint16_t(Iso1Capacity::selectedService);
        for (uint16_t i = 0; i < Iso1Capacity::selectedService; ++i) {
            Iso1SelectedServiceType& selected = body.PaymentServiceSelectionReq.SelectedServiceList.SelectedService.array[i];
            // The highest ID is 15 * 4000 = 60000, which needs all 16 bits of the unsigned type.
            // With more than 17 services the product would no longer fit.
            selected.ServiceID = uint16_t(i * 4000);
            selected.ParameterSetID_isUsed = i % 2 == 0;
            // Set for even i only, with 0, -2 and so on down to -14, so the sign is exercised too.
            // The unused ones stay 0.
            selected.ParameterSetID = selected.ParameterSetID_isUsed ? int16_t(-i) : 0;
        }
        break;
    case ChallengedAuthorizationReq:
        body.AuthorizationReq_isUsed = true;
        body.AuthorizationReq.Id_isUsed = true;
        setIsoText(body.AuthorizationReq.Id, "ID1");
        body.AuthorizationReq.GenChallenge_isUsed = true;
        setIsoBytes(body.AuthorizationReq.GenChallenge, Iso1Capacity::genChallenge, 0xf0);
        break;
    case ProfiledPowerDeliveryReq:
        body.PowerDeliveryReq_isUsed = true;
        body.PowerDeliveryReq.ChargeProgress = Iso1ChargeProgress::Renegotiate;
        body.PowerDeliveryReq.SAScheduleTupleID = 1;
        body.PowerDeliveryReq.ChargingProfile_isUsed = true;
        body.PowerDeliveryReq.ChargingProfile.ProfileEntry.arrayLen = uint16_t(Iso1Capacity::profileEntry);
        for (uint16_t i = 0; i < Iso1Capacity::profileEntry; ++i) {
            Iso1ProfileEntryType& entry = body.PowerDeliveryReq.ChargingProfile.ProfileEntry.array[i];
            // Hours from the start of the profile: the last of the 24 entries begins at 23 * 3600
            // = 82800.
            entry.ChargingProfileEntryStart = uint32_t(i) * 3600;
            entry.ChargingProfileEntryMaxPower = isoValue(3, Iso1UnitSymbol::W, int16_t(i));
            entry.ChargingProfileEntryMaxNumberOfPhasesInUse_isUsed = i % 2 == 0;
            // Even entries name a number of phases, odd ones do not. As i runs 0, 2, 4 the value
            // is 1, 3, 2, so each number from 1 to 3 occurs.
            entry.ChargingProfileEntryMaxNumberOfPhasesInUse = entry.ChargingProfileEntryMaxNumberOfPhasesInUse_isUsed
                                                                   ? int8_t(1 + i % 3)
                                                                   : 0;
        }
        break;
    case AcPowerDeliveryRes:
        body.PowerDeliveryRes_isUsed = true;
        body.PowerDeliveryRes.AC_EVSEStatus_isUsed = true;
        body.PowerDeliveryRes.AC_EVSEStatus.RCD = true;
        break;
    case TimedCurrentDemandReq:
        body.CurrentDemandReq_isUsed = true;
        body.CurrentDemandReq.RemainingTimeToFullSoC_isUsed = true;
        body.CurrentDemandReq.RemainingTimeToFullSoC = isoValue(0, Iso1UnitSymbol::s, 1800);
        body.CurrentDemandReq.RemainingTimeToBulkSoC_isUsed = true;
        // The multiplier is a power of ten: 3 with multiplier 1 stands for 30, beside the plain
        // 1800 above.
        body.CurrentDemandReq.RemainingTimeToBulkSoC = isoValue(1, Iso1UnitSymbol::m, 3);
        body.CurrentDemandReq.DC_EVStatus = {false, Iso1DC_EVErrorCode::NoData, 100};
        break;
    }
}
}

void tst_Iso1Codec::everyElementRoundTrips_data()
{
    // Carried as an int, which QTest columns take without registering the enum as a meta type.
    QTest::addColumn<int>("message");
    QTest::newRow("CurrentDemandRes with meter info, receipt and a notification") << int(MeteredCurrentDemandRes);
    QTest::newRow("ChargeParameterDiscoveryRes with a sales tariff") << int(TariffChargeParameterDiscoveryRes);
    QTest::newRow("ChargeParameterDiscoveryRes for AC") << int(AcChargeParameterDiscoveryRes);
    QTest::newRow("ChargeParameterDiscoveryReq for AC") << int(AcChargeParameterDiscoveryReq);
    QTest::newRow("ServiceDiscoveryRes with eight listed services") << int(ListedServiceDiscoveryRes);
    QTest::newRow("PaymentServiceSelectionReq with sixteen services") << int(SixteenServicesSelected);
    QTest::newRow("AuthorizationReq with Id and GenChallenge") << int(ChallengedAuthorizationReq);
    QTest::newRow("PowerDeliveryReq with a 24-entry profile") << int(ProfiledPowerDeliveryReq);
    QTest::newRow("PowerDeliveryRes with an AC status") << int(AcPowerDeliveryRes);
    QTest::newRow("CurrentDemandReq with remaining times") << int(TimedCurrentDemandReq);
}

void tst_Iso1Codec::everyElementRoundTrips()
{
    QFETCH(int, message);

    auto document = newIsoDocument();
    fillIsoFullMessage(*document, message);
    int code = -1;
    const QByteArray stream = isoEncoded(*document, &code);
    QCOMPARE(code, int(EXI_OK));
    auto decoded = newIsoDocument();
    const std::vector<uint8_t> input(stream.constData(), stream.constData() + stream.size());
    size_t position = 0;
    QCOMPARE(Iso1Codec::decode(input.data(), input.size(), &position, decoded.get()), int(EXI_OK));
    // The decoder has to use up the whole stream, including the last byte that may be only partly
    // filled. A decoder that ended early could still return EXI_OK.
    QCOMPARE(position, input.size());
    // Compared by their streams: the filled document's padding is not the decoder's.
    int again = -1;
    // This shows that encoder and decoder agree with each other, not that they are right: a
    // mistake both share passes unseen. That is what bitsBesideVectors is for, with bits worked
    // out independently of the codec.
    QCOMPARE(isoEncoded(*decoded, &again).toHex(), stream.toHex());
    QCOMPARE(again, int(EXI_OK));
}

namespace {
// Elements no vector carries, added to a vector's fields.
enum IsoAddition { PlainSalesTariff, SalesTariffWithId, MeterInfoAndReceipt, HeaderNotification };

void addToIsoDocument(Iso1EXIDocument& document, int addition)
{
    Iso1BodyType& body = document.V2G_Message.Body;
    // Only the two tariff cases use this reference. They do not mark the schedule list as used or
    // set its length, so the vector they are added to has to contain a tuple already; otherwise
    // the tariff would not reach the stream.
    Iso1SAScheduleTupleType& tuple = body.ChargeParameterDiscoveryRes.SAScheduleList.SAScheduleTuple.array[0];
    switch (addition) {
    case SalesTariffWithId:
        tuple.SalesTariff.Id_isUsed = true;
        tuple.SalesTariff.Id.charactersLen = 3;
        tuple.SalesTariff.Id.characters[0] = 'T';
        tuple.SalesTariff.Id.characters[1] = 'T';
        tuple.SalesTariff.Id.characters[2] = '1';
        // The Id is the only difference between the two tariff cases; the rest of the tariff is
        // shared by falling through.
        Q_FALLTHROUGH();
    case PlainSalesTariff:
        tuple.SalesTariff_isUsed = true;
        tuple.SalesTariff.SalesTariffID = 1;
        // One entry with nothing set: start 0, no duration, no price level and no cost. The
        // worked-out bits in tariffFromId describe exactly this entry, so a change here needs a
        // change there.
        tuple.SalesTariff.SalesTariffEntry.arrayLen = 1;
        break;
    case MeterInfoAndReceipt: {
        Iso1CurrentDemandResType& res = body.CurrentDemandRes;
        res.MeterInfo_isUsed = true;
        res.MeterInfo.MeterID.charactersLen = 2;
        res.MeterInfo.MeterID.characters[0] = 'M';
        res.MeterInfo.MeterID.characters[1] = '1';
        res.MeterInfo.MeterReading_isUsed = true;
        res.MeterInfo.MeterReading = 1234;
        res.ReceiptRequired_isUsed = true;
        res.ReceiptRequired = true;
        break;
    }
    case HeaderNotification: {
        Iso1MessageHeaderType& header = document.V2G_Message.Header;
        header.Notification_isUsed = true;
        header.Notification.FaultCode = Iso1FaultCode::UnknownError;
        header.Notification.FaultMsg_isUsed = true;
        header.Notification.FaultMsg.charactersLen = 1;
        header.Notification.FaultMsg.characters[0] = 'x';
        break;
    }
    }
}
}

void tst_Iso1Codec::bitsBesideVectors_data()
{
    QTest::addColumn<QString>("vector");
    QTest::addColumn<int>("addition");
    QTest::addColumn<QString>("replaced");
    QTest::addColumn<QString>("bits");

    // Worked out by hand from the schemas: each state's width counts its
    // productions and the escape; a value is CH, the value, EE (1 bit each).
    //
    // SalesTariff ("00" beside the tuple's end "01"): its first state has
    // AT(Id) and SE(SalesTariffID) (2 bits); the ID is 8 bits of ID - 1;
    // then SalesTariffDescription, NumEPriceLevels or SalesTariffEntry
    // (2 bits); the entry's RelativeTimeInterval (2 bits beside the abstract
    // TimeInterval), start 0, no duration; the entry ends without EPriceLevel
    // or ConsumptionCost (2 bits), the tariff after it (2 bits), the tuple
    // with nothing left (1 bit).
    const QString tariffFromId = "0" "00000000" "0"      // SalesTariffID 1
                                 "10"                    // SalesTariffEntry
                                 "00"                    // RelativeTimeInterval
                                 "0" "0" "00000000" "0"  // start 0
                                 "01"                    // no duration: end
                                 "10"                    // end of the entry
                                 "01"                    // end of SalesTariff
                                 "0";                    // end of the tuple
    // The replaced code 01 is the end of the tuple. The new bits contain that end as well, as the
    // single 0 that closes tariffFromId, since after the tariff the state is a different one and
    // narrower. The other rows also replace an end and bring their own.
    QTest::newRow("sales tariff") << "ChargeParameterDiscoveryRes_OK" << int(PlainSalesTariff) << "01"
                                  << QString("00" "01" + tariffFromId);
    // AT(Id) is code 0, its value a string of 3 (length + 2); then only
    // SE(SalesTariffID) is left (1 bit).
    QTest::newRow("sales tariff with an Id")
        << "ChargeParameterDiscoveryRes_OK" << int(SalesTariffWithId) << "01"
        << QString("00" "00" "00000101" "01010100" "01010100" "00110001" "0" + tariffFromId);
    // After SAScheduleTupleID: MeterInfo, ReceiptRequired or the end (2
    // bits). MeterID "M1"; then MeterReading, SigMeterReading, MeterStatus,
    // TMeter or the end (3 bits); MeterReading 1234 in two 7-bit groups;
    // then the end (3 bits of 4 productions and the escape); ReceiptRequired
    // or the end (2 bits); the message's end (1 bit).
    QTest::newRow("meter info and receipt")
        << "CurrentDemandRes_OK" << int(MeterInfoAndReceipt) << "10"
        << QString("00" "0" "0" "00000100" "01001101" "00110001" "0"
                   "000" "0" "11010010" "00001001" "0"
                   "011"
                   "00" "0" "1" "0"
                   "0");
    // After SessionID: Notification, Signature or the end (2 bits);
    // FaultCode UnknownError (2 bits), FaultMsg "x", the notification's end
    // (1 bit); then Signature or the header's end (2 bits).
    QTest::newRow("notification in the header")
        << "SessionStopRes_OK" << int(HeaderNotification) << "10"
        << QString("00" "0" "0" "10" "0" "00" "0" "00000011" "01111000" "0" "0" "01");
}

void tst_Iso1Codec::bitsBesideVectors()
{
    QFETCH(QString, vector);
    QFETCH(int, addition);
    QFETCH(QString, replaced);
    QFETCH(QString, bits);

    QString missing;
    QJsonObject fields;
    // Looks up the vector's fields by name; exiOf then gets the stream of the same vector, so
    // document and stream describe the same message before the addition.
    for (const QJsonValue& value : ExiVectors::load(isoVectors, &missing)) {
        if (value.toObject().value("name").toString() == vector)
            fields = value.toObject().value("fields").toObject();
    }
    const QByteArray exi = ExiVectors::exiOf(isoVectors, vector, &missing);
    EXI_VECTORS_MISSING(missing);

    auto document = isoDocumentFrom(fields);
    addToIsoDocument(*document, addition);
    int code = -1;
    const QByteArray stream = isoEncoded(*document, &code);
    QCOMPARE(code, int(EXI_OK));

    // The vector's event code where the addition goes is replaced by the
    // worked-out bits; the rest of the vector follows unchanged.
    const QString ours = ExiBitString::fromBytes(stream);
    const QString plain = ExiBitString::fromBytes(exi);
    // Finds where the addition starts. The new bits can begin like the replaced ones, which puts
    // the first difference behind the start: with 01 replaced by 0001 the first 0 is common and
    // the difference is one bit late. The loop steps back until the replaced code is found, at
    // most by its own width, because two different codes of one state differ somewhere within it.
    const int difference = ExiBitString::firstDifference(ours, plain);
    int at = difference;
    while (at > difference - replaced.size() && plain.mid(at, replaced.size()) != replaced)
        --at;
    // Stops here if the loop gave up without finding the code, since the expected stream would
    // then be put together at the wrong place.
    QCOMPARE(plain.mid(at, replaced.size()), replaced);
    const QString expected = plain.left(at) + bits + plain.mid(at + replaced.size());
    // Either side may end in more padding than the other.
    QString padded = expected;
    // The plain stream brings its own padding along. The tariff row adds 36 bits for 2, so
    // expected grows by 34 while ours grows by whole bytes: by 32 if the vector had at least two
    // padding bits, else by 40. In the first case expected is two bits longer, in the second it
    // lacks six zeros.
    while (padded.size() < ours.size())
        padded += '0';
    QCOMPARE(ours, padded.left(ours.size()));
    // Covers the first of these cases: what reaches beyond our stream may only be padding.
    QVERIFY(!padded.mid(ours.size()).contains('1'));

    // The worked-out stream reads back to the document: encoded again, it is ours.
    const QByteArray worked = ExiBitString::toBytes(expected);
    auto decoded = newIsoDocument();
    size_t position = 0;
    QCOMPARE(Iso1Codec::decode(exiBytesOf(worked), size_t(worked.size()), &position, decoded.get()), int(EXI_OK));
    QCOMPARE(isoEncoded(*decoded, &code).toHex(), stream.toHex());
}

ORVANE_TEST_GUILESS_MAIN(tst_Iso1Codec)
#include "tst_Iso1Codec.moc"
