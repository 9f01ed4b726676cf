/*
 * Checks DinCodec against the vectors of din70121.json, against requests built from plain session
 * numbers, and against documents and bit strings that it must refuse. Small helpers take care of
 * buffer, position and JSON, so a test mostly states its input and the expected code. Documents
 * are compared through their JSON form, which leaves out the optional members that are not in use.
 * Streams longer than the encoder can make are spliced bit by bit from shorter ones. The tests
 * share no state apart from the constant JSON fragments.
 */
#include "DinJson.h"
#include "ExiBitString.h"
#include "ExiCodecChecks.h"
#include "ExiVectors.h"
#include "drivers/exi/DinCodec.h"
#include "drivers/exi/ExiError.h"
#include "drivers/exi/PhysicalValue.h"
#include "helpers/TestRegistry.h"

#include <QJsonDocument>
#include <QTest>

#include <functional>

namespace {
// Returns the codec's error code, with 0 for success. The position is handed out on failure too,
// for a caller that asks for it.
int decodeDin(const QByteArray& exi, DinExiDocument* document, size_t* position = nullptr)
{
    size_t at = 0;
    const int code = DinCodec::decode(exiBytesOf(exi), size_t(exi.size()), &at, document);
    if (position)
        *position = at;
    return code;
}

// The result is cut at the position the encoder reports. A refused document leaves that at zero,
// so the caller gets an empty array, and passing `code` tells why.
QByteArray encodeDin(const DinExiDocument& document, int* code = nullptr)
{
    uint8_t buffer[4096];
    size_t position = 0;
    const int result = DinCodec::encode(document, buffer, sizeof buffer, &position);
    if (code)
        *code = result;
    return QByteArray(reinterpret_cast<char*>(buffer), int(position));
}

// Text that does not parse gives an empty object here, so it is handled just like "{}".
DinExiDocument dinMessage(const QByteArray& json)
{
    return DinJson::fromJson(QJsonDocument::fromJson(json).object());
}

// These pieces are spliced into larger JSON texts. dinHeader and evseStatus bring their key and
// have no outer braces, while volts and amps are bare values and need a key in front.
const QByteArray dinHeader = R"("Header":{"SessionID":"3f9a01c4e2b75d60"})";
const QByteArray evseStatus = R"("DC_EVSEStatus":{"EVSEStatusCode":"EVSE_Ready","NotificationMaxDelay":0,"EVSENotification":"None"})";
const QByteArray volts = R"({"Multiplier":0,"Unit":"V","Value":400})";
const QByteArray amps = R"({"Multiplier":0,"Unit":"A","Value":100})";

// A ChargeParameterDiscoveryRes with `tuples` schedules of `entries` entries each.
DinExiDocument schedules(int tuples, int entries)
{
    // The tuple array is left empty in the JSON and filled in the struct below, which makes the
    // number of items a plain parameter.
    DinExiDocument document = dinMessage("{\"V2G_Message\":{" + dinHeader + R"(,"Body":{"ChargeParameterDiscoveryRes":{
        "ResponseCode":"OK","EVSEProcessing":"Finished","SAScheduleList":{"SAScheduleTuple":[]},
        "DC_EVSEChargeParameter":{)" + evseStatus + R"(,"EVSEMaximumCurrentLimit":)" + amps
        + R"(,"EVSEMaximumVoltageLimit":)" + volts + R"(,"EVSEMinimumCurrentLimit":)" + amps
        + R"(,"EVSEMinimumVoltageLimit":)" + volts + R"(,"EVSEPeakCurrentRipple":)" + amps + "}}}}}");
    DinSAScheduleListType& list = document.V2G_Message.Body.ChargeParameterDiscoveryRes.SAScheduleList;
    // The array has a fixed capacity of five and arrayLen says how many items count. The loops
    // write straight into it, so neither argument may be above five.
    list.SAScheduleTuple.arrayLen = uint16_t(tuples);
    for (int t = 0; t < tuples; ++t) {
        DinSAScheduleTupleType& tuple = list.SAScheduleTuple.array[t];
        // The tuples are reset and given the same ID, and the entries the same PMax, so that items
        // are identical bit for bit. oneItemMore relies on this when it repeats one. They also
        // hold no strings, which would come out shorter the second time, as a hit in the string
        // table.
        tuple = DinSAScheduleTupleType();
        tuple.SAScheduleTupleID = 1;
        tuple.PMaxSchedule.PMaxScheduleEntry.arrayLen = uint16_t(entries);
        for (int e = 0; e < entries; ++e)
            tuple.PMaxSchedule.PMaxScheduleEntry.array[e].PMax = 50;
    }
    return document;
}

// The stream of the document with one item more than `items` makes, built
// from the streams with items, items - 1 and items - 2 identical ones: the
// encoder cannot hold it, a charger may send it.
QByteArray oneItemMore(const std::function<DinExiDocument(int)>& withItems, int items)
{
    // The three streams agree up to the point where the shorter list ends. With the callers' 5 and
    // 3 the shortest list still has three items or one, so the compared lists are never empty.
    const QString all = ExiBitString::fromBytes(encodeDin(withItems(items)));
    const QString fewer = ExiBitString::fromBytes(encodeDin(withItems(items - 1)));
    const QString fewest = ExiBitString::fromBytes(encodeDin(withItems(items - 2)));
    // Where the last item starts, the shorter stream ends its list: the
    // item's event code and EE's differ in their last bit.
    const int last = ExiBitString::firstDifference(all, fewer) - 1;
    // The distance between the starts of the last two items is the length of one item. Say the
    // fifth starts at bit 300 and the fourth at bit 260: the first differences are at 301 and 261,
    // last is 300, and itemBits is 40.
    const int itemBits = last - (ExiBitString::firstDifference(fewer, fewest) - 1);
    // Writes the stream up to the last item, then that item, then everything from the last item
    // on, so the item appears twice. With the numbers above, bits 300 to 339 are repeated and the
    // end of the list moves back by 40 bits.
    return ExiBitString::toBytes(all.left(last) + all.mid(last, itemBits) + all.mid(last));
}
}

// Qt Test finds tests as private slots, so a new one has to be declared there.
// limitsReadAsPhysicalValues has no _data partner and runs once.
class tst_DinCodec : public QObject
{
    Q_OBJECT

private slots:
    void vectors_data();
    void vectors();
    void truncationsFail_data();
    void truncationsFail();
    void bitFlipsFailOrReadAgain_data();
    void bitFlipsFailOrReadAgain();
    void sessionValuesMakeTheVectorsRequests_data();
    void sessionValuesMakeTheVectorsRequests();
    void limitsReadAsPhysicalValues();
    void arraysBeyondTheirCapacityAreRefused_data();
    void arraysBeyondTheirCapacityAreRefused();
    void badDocumentsAreRefused_data();
    void badDocumentsAreRefused();
    void unsupportedContentIsRefused_data();
    void unsupportedContentIsRefused();
    void optionalContentRoundTrips_data();
    void optionalContentRoundTrips();
};

void tst_DinCodec::vectors_data()
{
    ExiVectors::addRows("din70121.json");
}

void tst_DinCodec::vectors()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QJsonObject, fields);
    QFETCH(QByteArray, exi);
    QFETCH(QByteArray, v2gtp);
    // A missing vector file yields a single row without a name, and this line ends the test for it
    // before the empty columns are used.
    EXI_VECTORS_REQUIRED(name, message);
    ExiCodecChecks::vector<DinCodec>(DinJson::fromJson(fields), fields, exi, v2gtp, DinJson::toJson);
}

void tst_DinCodec::truncationsFail_data()
{
    ExiVectors::addRows("din70121.json");
}

void tst_DinCodec::truncationsFail()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QByteArray, exi);
    EXI_VECTORS_REQUIRED(name, message);
    // The document type is named explicitly because the call passes only the stream, from which it
    // could not be deduced.
    ExiCodecChecks::truncations<DinCodec, DinExiDocument>(exi);
}

void tst_DinCodec::bitFlipsFailOrReadAgain_data()
{
    ExiVectors::addRows("din70121.json");
}

void tst_DinCodec::bitFlipsFailOrReadAgain()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QByteArray, exi);
    EXI_VECTORS_REQUIRED(name, message);
    ExiCodecChecks::bitFlips<DinCodec, DinExiDocument>(exi, DinJson::toJson);
}

void tst_DinCodec::sessionValuesMakeTheVectorsRequests_data()
{
    // The beginning of the vector's name also decides which request the test builds. Columns that
    // request does not use are 0.0 or carry values without effect, such as the maxima in the
    // pre-charge row.
    QTest::addColumn<QString>("vector");
    QTest::addColumn<double>("maxVoltage");
    QTest::addColumn<double>("maxCurrent");
    QTest::addColumn<double>("maxPower");
    QTest::addColumn<double>("voltage");
    QTest::addColumn<double>("current");
    QTest::addColumn<int>("soc");
    QTest::newRow("100000 W is 100 x 10^3") << "ChargeParameterDiscoveryReq" << 500.0 << 200.0 << 100000.0 << 0.0 << 0.0 << 20;
    // 999 / 1000 is 0.999 and the fraction is dropped, so the limit goes out as 0. Rounding would
    // give 1 and a different stream.
    QTest::newRow("999 W is 0 x 10^3") << "ChargeParameterDiscoveryReq_999W_920V" << 920.0 << 500.0 << 999.0 << 0.0 << 0.0 << 20;
    QTest::newRow("demand of 400 V, 100 A") << "CurrentDemandReq" << 500.0 << 200.0 << 100000.0 << 400.0 << 100.0 << 55;
    // Four numbers are cut in this row: 125.9 to 125, 410.6 to 410, 5.5 to 5, and 50000 W to 50
    // with multiplier 3. The first three would come out one higher if they were rounded.
    QTest::newRow("50000 W is 50 x 10^3, 125.9 A is 125, 410.6 V and 5.5 A truncated")
        << "CurrentDemandReq_5A_SOC80" << 920.0 << 125.9 << 50000.0 << 410.6 << 5.5 << 80;
    QTest::newRow("pre-charge to 400 V at 0 A") << "PreChargeReq" << 500.0 << 200.0 << 100000.0 << 400.0 << 0.0 << 20;
}

// The requests built from the session's doubles as the vehicle side fills
// them (values truncated, power in kW) encode to the vectors' streams.
void tst_DinCodec::sessionValuesMakeTheVectorsRequests()
{
    QFETCH(QString, vector);
    QFETCH(double, maxVoltage);
    QFETCH(double, maxCurrent);
    QFETCH(double, maxPower);
    QFETCH(double, voltage);
    QFETCH(double, current);
    QFETCH(int, soc);
    QString missing;
    const QByteArray expected = ExiVectors::exiOf("din70121.json", vector, &missing);
    // A vector that cannot be found ends the test here, so `expected` is known to come from the
    // file when it is compared.
    EXI_VECTORS_MISSING(missing);

    DinExiDocument document;
    document.V2G_Message_isUsed = true;
    // The same session ID as in dinHeader. It is part of the stream, so it must match the one in
    // the vectors or every row fails.
    const uint8_t session[] = {0x3f, 0x9a, 0x01, 0xc4, 0xe2, 0xb7, 0x5d, 0x60};
    memcpy(document.V2G_Message.Header.SessionID.bytes, session, sizeof session);
    // The byte count is kept apart from the bytes, so copying alone would not set the length of
    // the ID.
    document.V2G_Message.Header.SessionID.bytesLen = sizeof session;
    DinBodyType& body = document.V2G_Message.Body;
    DinDC_EVStatusType status;
    // The vehicle reports ready in the current demand and pre-charge requests, but not yet while
    // the charge parameters are being discovered.
    status.EVReady = !vector.startsWith("ChargeParameterDiscovery");
    status.EVRESSSOC = int8_t(soc);
    const DinPhysicalValueType voltageLimit = PhysicalValue::din(maxVoltage, 0, DinUnitSymbolType::V);
    const DinPhysicalValueType currentLimit = PhysicalValue::din(maxCurrent, 0, DinUnitSymbolType::A);
    // The multiplier is 3 whatever the size of the power, so 100000 W becomes the value 100.
    // Voltage and current use 0 and stay in whole volts and amperes.
    const DinPhysicalValueType powerLimit = PhysicalValue::din(maxPower, 3, DinUnitSymbolType::W);
    if (vector.startsWith("ChargeParameterDiscovery")) {
        body.ChargeParameterDiscoveryReq_isUsed = true;
        DinDC_EVChargeParameterType& p = body.ChargeParameterDiscoveryReq.DC_EVChargeParameter;
        p.DC_EVStatus = status;
        p.EVMaximumCurrentLimit = currentLimit;
        p.EVMaximumPowerLimit = powerLimit;
        // Assigning an optional member is not enough; it counts as present only with its flag set.
        // The flags in this branch and the next make up the set of options that the vectors
        // contain.
        p.EVMaximumPowerLimit_isUsed = true;
        p.EVMaximumVoltageLimit = voltageLimit;
        // 100000 Wh with multiplier 3 is the value 100. Capacity, request and both SOC marks are
        // fixed here because the two discovery rows share them.
        p.EVEnergyCapacity = PhysicalValue::din(100000, 3, DinUnitSymbolType::Wh);
        p.EVEnergyCapacity_isUsed = true;
        p.EVEnergyRequest = p.EVEnergyCapacity;
        p.EVEnergyRequest_isUsed = true;
        p.FullSOC = 100;
        p.FullSOC_isUsed = true;
        p.BulkSOC = 80;
        p.BulkSOC_isUsed = true;
    } else if (vector.startsWith("CurrentDemand")) {
        body.CurrentDemandReq_isUsed = true;
        DinCurrentDemandReqType& r = body.CurrentDemandReq;
        r.DC_EVStatus = status;
        r.EVTargetCurrent = PhysicalValue::din(current, 0, DinUnitSymbolType::A);
        r.EVMaximumVoltageLimit = voltageLimit;
        r.EVMaximumVoltageLimit_isUsed = true;
        r.EVMaximumCurrentLimit = currentLimit;
        r.EVMaximumCurrentLimit_isUsed = true;
        r.EVMaximumPowerLimit = powerLimit;
        r.EVMaximumPowerLimit_isUsed = true;
        // The target voltage is required and has no flag, like the target current. The order of
        // these assignments does not matter, since the fields belong to a struct.
        r.EVTargetVoltage = PhysicalValue::din(voltage, 0, DinUnitSymbolType::V);
    } else {
        // Every vector name without one of the two prefixes ends up here. A row for a further kind
        // of request therefore needs a branch of its own above.
        body.PreChargeReq_isUsed = true;
        body.PreChargeReq.DC_EVStatus = status;
        body.PreChargeReq.EVTargetVoltage = PhysicalValue::din(voltage, 0, DinUnitSymbolType::V);
        body.PreChargeReq.EVTargetCurrent = PhysicalValue::din(current, 0, DinUnitSymbolType::A);
    }
    int code = 0;
    // Both sides are compared as hex, which keeps a mismatch readable in the test log.
    QCOMPARE(encodeDin(document, &code).toHex(), expected.toHex());
    QCOMPARE(code, 0);
}

void tst_DinCodec::limitsReadAsPhysicalValues()
{
    QString missing;
    const QByteArray exi = ExiVectors::exiOf("din70121.json", "ChargeParameterDiscoveryRes_OK", &missing);
    EXI_VECTORS_MISSING(missing);
    DinExiDocument decoded;
    QCOMPARE(decodeDin(exi, &decoded), 0);
    const DinDC_EVSEChargeParameterType& limits = decoded.V2G_Message.Body.ChargeParameterDiscoveryRes.DC_EVSEChargeParameter;
    // Value 50, Multiplier 1.
    QCOMPARE(PhysicalValue::toDouble(limits.EVSEMaximumVoltageLimit), 500.0);
    // The result is Value times ten to the power of Multiplier, so these limits come back as 200 A
    // and 50000 W however the stream splits them.
    QCOMPARE(PhysicalValue::toDouble(limits.EVSEMaximumCurrentLimit), 200.0);
    QCOMPARE(PhysicalValue::toDouble(limits.EVSEMaximumPowerLimit), 50000.0);
}

void tst_DinCodec::arraysBeyondTheirCapacityAreRefused_data()
{
    QTest::addColumn<QString>("list");
    QTest::newRow("6 PMaxScheduleEntry") << "entries";
    QTest::newRow("6 SAScheduleTuple") << "tuples";
}

void tst_DinCodec::arraysBeyondTheirCapacityAreRefused()
{
    QFETCH(QString, list);
    // The same count is put either into the entries of a single tuple or into tuples with one
    // entry each, so the inner and the outer array are both tested. The lambda refers to `list`
    // and is used only within this function.
    const std::function<DinExiDocument(int)> withItems = [&list](int items) {
        return list == "entries" ? schedules(1, items) : schedules(items, 1);
    };
    // Five is what the document holds and reads.
    DinExiDocument full;
    QCOMPARE(decodeDin(encodeDin(withItems(5)), &full), 0);
    QCOMPARE(DinJson::toJson(full), DinJson::toJson(withItems(5)));

    // Spliced from the streams with five, four and three items.
    const QByteArray six = oneItemMore(withItems, 5);
    DinExiDocument decoded;
    QCOMPARE(decodeDin(six, &decoded), int(EXI_OUT_OF_BOUNDS));
    // A refused stream must not leave behind a document that looks filled in, even though five
    // items were readable before the sixth.
    QVERIFY(!decoded.V2G_Message_isUsed);

    // The spliced stream is the one a larger array makes: four items more
    // than two reads back (as a check of the splice itself).
    DinExiDocument four;
    // Made from three, two and one item in the same way, the result has four and fits the array.
    // If this passes, the refusal above comes from the number of items and not from a broken
    // splice.
    QCOMPARE(decodeDin(oneItemMore(withItems, 3), &four), 0);
    QCOMPARE(DinJson::toJson(four), DinJson::toJson(withItems(4)));
}

void tst_DinCodec::badDocumentsAreRefused_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("error");
    QTest::newRow("no message") << QByteArray("{}") << int(EXI_BAD_DOCUMENT);
    // The body is a choice of one message, and setting two member flags breaks that.
    QTest::newRow("two bodies")
        << QByteArray("{\"V2G_Message\":{" + dinHeader + R"(,"Body":{"SessionStopReq":{},"SessionStopRes":{"ResponseCode":"OK"}}}})")
        << int(EXI_BAD_DOCUMENT);
    // The list must have at least one service, so an empty array is refused although its key is
    // there.
    QTest::newRow("no selected service")
        << QByteArray("{\"V2G_Message\":{" + dinHeader
                      + R"(,"Body":{"ServicePaymentSelectionReq":{"SelectedPaymentOption":"ExternalPayment","SelectedServiceList":{"SelectedService":[]}}}}})")
        << int(EXI_BAD_DOCUMENT);
    // Multipliers reach up to 3. The number is well formed and just outside its range, hence a
    // different code from the rows with a wrong structure.
    QTest::newRow("multiplier 4")
        << QByteArray("{\"V2G_Message\":{" + dinHeader + R"(,"Body":{"PreChargeReq":{"DC_EVStatus":{"EVReady":true,"EVErrorCode":"NO_ERROR","EVRESSSOC":20},
            "EVTargetVoltage":{"Multiplier":4,"Unit":"V","Value":400},"EVTargetCurrent":)" + amps + "}}}}")
        << int(EXI_VALUE_OUT_OF_RANGE);
    // One above the highest state of charge; 100 itself is accepted, as the current demand row of
    // optionalContentRoundTrips shows.
    QTest::newRow("SOC 101")
        << QByteArray("{\"V2G_Message\":{" + dinHeader + R"(,"Body":{"CableCheckReq":{"DC_EVStatus":{"EVReady":true,"EVErrorCode":"NO_ERROR","EVRESSSOC":101}}}}})")
        << int(EXI_VALUE_OUT_OF_RANGE);
    // "kV" is not in the list of units, and a literal without a number counts as a bad document
    // rather than a value out of range.
    QTest::newRow("unknown unit")
        << QByteArray("{\"V2G_Message\":{" + dinHeader + R"(,"Body":{"PreChargeReq":{"DC_EVStatus":{"EVReady":true,"EVErrorCode":"NO_ERROR","EVRESSSOC":20},
            "EVTargetVoltage":{"Multiplier":0,"Unit":"kV","Value":400},"EVTargetCurrent":)" + amps + "}}}}")
        << int(EXI_BAD_DOCUMENT);
}

void tst_DinCodec::badDocumentsAreRefused()
{
    QFETCH(QByteArray, json);
    QFETCH(int, error);
    int code = 0;
    // The empty result shows that the encoder left its position at zero, since encodeDin cuts the
    // buffer there.
    QCOMPARE(encodeDin(dinMessage(json), &code), QByteArray());
    QCOMPARE(code, error);
}

void tst_DinCodec::unsupportedContentIsRefused_data()
{
    QTest::addColumn<QString>("bits");
    QTest::addColumn<int>("error");
    // 0x80, V2G_Message (77 in 7 bits), SE(Header), SE(SessionID), CH, 8
    // bytes, EE; then the header's next event in 2 bits.
    const QString session = "10000000" "1001101" "0" "0" "0" "00001000" + QString(64, '0') + "0";
    // After the session ID the header has four codes in two bits: 01 starts a signature, 10 ends
    // the header and 11 is the escape. The schema knows the signature, but this codec does not
    // take it.
    QTest::newRow("a signature in the header") << session + "01" << int(EXI_UNSUPPORTED);
    QTest::newRow("the header's escape") << session + "11" << int(EXI_UNSUPPORTED);
    // EE of the header, SE(Body), then the body's member in 6 bits.
    const QString body = session + "10" "0";
    // 001010 is member 10 of the body's choice. It is a real message of the schema, so the answer
    // is "unsupported" and not "unknown event".
    QTest::newRow("a ChargingStatusRes") << body + "001010" << int(EXI_UNSUPPORTED);
    QTest::newRow("a BodyElement") << body + "000000" << int(EXI_UNSUPPORTED);
    // 111111 is 63, which lies past the last event of the body, so no member matches it.
    QTest::newRow("past the body's events") << body + "111111" << int(EXI_UNKNOWN_EVENT);
    // PowerDeliveryRes: ResponseCode OK, then an AC_EVSEStatus.
    QTest::newRow("an AC status") << body + "010100" "0" "0" "00000" "0" "00" << int(EXI_UNSUPPORTED);
    // 1001100 is 76, the root next to V2G_Message at 77.
    QTest::newRow("another root") << QString("10000000" "1001100") << int(EXI_UNSUPPORTED);
    // The header byte is complete, but the seven bits of the root are not there.
    QTest::newRow("only the header byte") << QString("10000000") << int(EXI_END_OF_STREAM);
}

void tst_DinCodec::unsupportedContentIsRefused()
{
    QFETCH(QString, bits);
    QFETCH(int, error);
    DinExiDocument decoded;
    QCOMPARE(decodeDin(ExiBitString::toBytes(bits), &decoded), error);
    // Holds for the rows that fail deep in the body as well: the root flag must be unset even
    // after the header was read in full.
    QVERIFY(!decoded.V2G_Message_isUsed);
}

void tst_DinCodec::optionalContentRoundTrips_data()
{
    // Content the vectors leave out, read back as written.
    QTest::addColumn<QByteArray>("json");
    // Covers a one-byte session ID, a body with no message and a character beyond ASCII. The
    // escape stays as it is in the raw string and is resolved by the JSON parser.
    QTest::newRow("notification, empty body")
        << QByteArray(R"({"V2G_Message":{"Header":{"SessionID":"01","Notification":{"FaultCode":"UnknownError","FaultMsg":"Fehler \u00e4"}},"Body":{}}})");
    QTest::newRow("contract authentication with Id and challenge")
        << QByteArray("{\"V2G_Message\":{" + dinHeader + R"(,"Body":{"ContractAuthenticationReq":{"Id":"id1","GenChallenge":"abc"}}}})");
    // The two services differ in their optional tags: the second has neither name nor scope, and
    // its ID of 65535 is the largest that 16 bits hold.
    QTest::newRow("service list, scope and name")
        << QByteArray("{\"V2G_Message\":{" + dinHeader + R"(,"Body":{"ServiceDiscoveryRes":{"ResponseCode":"OK",
            "PaymentOptions":{"PaymentOption":["Contract","ExternalPayment"]},
            "ChargeService":{"ServiceTag":{"ServiceID":1,"ServiceName":"DC","ServiceCategory":"EVCharging","ServiceScope":"x"},"FreeService":true,"EnergyTransferType":"AC_core3p_DC_extended"},
            "ServiceList":{"Service":[{"ServiceTag":{"ServiceID":65535,"ServiceCategory":"Internet"},"FreeService":false}]}}}}})");
    // The numbers sit at the edges of their types: PMax -32768 for signed 16 bits, start
    // 4294967295 for unsigned 32 bits and 255 price levels for unsigned 8 bits. The negative tuple
    // ID and amount multiplier check that the sign survives.
    QTest::newRow("sales tariff")
        << QByteArray("{\"V2G_Message\":{" + dinHeader + R"(,"Body":{"ChargeParameterDiscoveryRes":{"ResponseCode":"OK","EVSEProcessing":"Ongoing",
            "SAScheduleList":{"SAScheduleTuple":[{"SAScheduleTupleID":-2,"PMaxSchedule":{"PMaxScheduleID":1,"PMaxScheduleEntry":[{"RelativeTimeInterval":{"start":0},"PMax":-32768}]},
              "SalesTariff":{"Id":"t","SalesTariffID":3,"SalesTariffDescription":"d","NumEPriceLevels":255,"SalesTariffEntry":[
                {"RelativeTimeInterval":{"start":4294967295,"duration":1},"EPriceLevel":0,"ConsumptionCost":[{"startValue":2,"Cost":[{"costKind":"CarbonDioxideEmission","amount":7,"amountMultiplier":-3}]}]}]}}]},
            "DC_EVSEChargeParameter":{)" + evseStatus + R"(,"EVSEMaximumCurrentLimit":)" + amps + R"(,"EVSEMaximumVoltageLimit":)" + volts
            + R"(,"EVSEMinimumCurrentLimit":)" + amps + R"(,"EVSEMinimumVoltageLimit":)" + volts + R"(,"EVSEPeakCurrentRipple":)" + amps + "}}}}}");
    // EXI looks a string up first under its own element name and then among all values. "public"
    // is first seen as a scope, so as the name of service 2 it is a global hit and as its scope a
    // local one. For service 3 "DC_Charging" is the reverse: local as the name, global as the
    // scope.
    QTest::newRow("repeated strings, read from the table")
        << QByteArray("{\"V2G_Message\":{" + dinHeader + R"(,"Body":{"ServiceDiscoveryRes":{"ResponseCode":"OK",
            "PaymentOptions":{"PaymentOption":["ExternalPayment"]},
            "ChargeService":{"ServiceTag":{"ServiceID":1,"ServiceName":"DC_Charging","ServiceCategory":"EVCharging","ServiceScope":"public"},"FreeService":true,"EnergyTransferType":"DC_extended"},
            "ServiceList":{"Service":[{"ServiceTag":{"ServiceID":2,"ServiceName":"public","ServiceCategory":"Internet","ServiceScope":"public"},"FreeService":false},
                                     {"ServiceTag":{"ServiceID":3,"ServiceName":"DC_Charging","ServiceCategory":"Internet","ServiceScope":"DC_Charging"},"FreeService":false}]}}}}})");
    // 32767 is the largest power that signed 16 bits hold. The two conditioning members of the
    // status are optional and are given here with different values, so a mix-up would show.
    QTest::newRow("charging profile, start")
        << QByteArray("{\"V2G_Message\":{" + dinHeader + R"(,"Body":{"PowerDeliveryReq":{"ReadyToChargeState":true,
            "ChargingProfile":{"SAScheduleTupleID":1,"ProfileEntry":[{"ChargingProfileEntryStart":0,"ChargingProfileEntryMaxPower":32767}]},
            "DC_EVPowerDeliveryParameter":{"DC_EVStatus":{"EVReady":true,"EVCabinConditioning":false,"EVRESSConditioning":true,"EVErrorCode":"NoData","EVRESSSOC":20},
              "BulkChargingComplete":false,"ChargingComplete":false}}}}})");
    // The bulk time has no "Unit", which is optional in a DIN physical value and must stay absent
    // after reading. The other time checks a negative value together with the lowest multiplier,
    // -3.
    QTest::newRow("current demand with every option")
        << QByteArray("{\"V2G_Message\":{" + dinHeader + R"(,"Body":{"CurrentDemandReq":{"DC_EVStatus":{"EVReady":true,"EVErrorCode":"NO_ERROR","EVRESSSOC":100},
            "EVTargetCurrent":)" + amps + R"(,"EVMaximumVoltageLimit":)" + volts + R"(,"BulkChargingComplete":true,"ChargingComplete":false,
            "RemainingTimeToFullSoC":{"Multiplier":-3,"Unit":"s","Value":-1},"RemainingTimeToBulkSoC":{"Multiplier":0,"Value":60},
            "EVTargetVoltage":)" + volts + "}}}}");
    QTest::newRow("service discovery with scope") << QByteArray("{\"V2G_Message\":{" + dinHeader + R"(,"Body":{"ServiceDiscoveryReq":{"ServiceScope":"Orvane","ServiceCategory":"EVCharging"}}}})");
    // A time of -1 comes back as -1 only if all 64 bits are treated as signed in both directions.
    QTest::newRow("session setup, 64-bit time")
        << QByteArray("{\"V2G_Message\":{" + dinHeader + R"(,"Body":{"SessionSetupRes":{"ResponseCode":"FAILED","EVSEID":"","DateTimeNow":-1}}}})");
}

void tst_DinCodec::optionalContentRoundTrips()
{
    QFETCH(QByteArray, json);
    const QJsonObject fields = QJsonDocument::fromJson(json).object();
    // A slip in a row's JSON gives an empty object, and the test stops here rather than failing
    // later with an encoding error.
    QVERIFY(!fields.isEmpty());
    int code = 0;
    const QByteArray exi = encodeDin(DinJson::fromJson(fields), &code);
    QCOMPARE(code, 0);
    DinExiDocument decoded;
    size_t position = 0;
    QCOMPARE(decodeDin(exi, &decoded, &position), 0);
    // The decoder must have used up the whole stream, so bytes left over at the end fail the test
    // even when the content matches.
    QCOMPARE(position, size_t(exi.size()));
    const QJsonObject read = DinJson::toJson(decoded);
    // Comparing JSON also compares which options are present, since an unused member has no key.
    // On failure the document that was read is printed in compact form.
    QVERIFY2(read == fields, QJsonDocument(read).toJson(QJsonDocument::Compact).constData());
}

// The moc output is included after this line because the class with Q_OBJECT is declared in this
// source file.
ORVANE_TEST_GUILESS_MAIN(tst_DinCodec)
#include "tst_DinCodec.moc"
