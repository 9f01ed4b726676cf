/*
 * Checks the Meter record and the MeterLibrary entry it can be made from: defaults, reading and
 * writing, validation, the picture and the copy from library to meter. Both share the twenty
 * nameplate keys, and Meter adds seven of its own plus fields that live in memory only. The rule
 * tests patch a default record with a little JSON and look at the first reason isValid() gives.
 * The two classes do not apply the same rules, so an entry that passes can yield a meter that does
 * not.
 */
#include "Common/structs/db/Meter.h"
#include "helpers/TestRegistry.h"
#include "Common/structs/db/MeterLibrary.h"
#include "Common/structs/staticStructs/MeterFormInfo.h"

#include "DbRecordChecks.h"
#include "PatchChecks.h"

#include <QRegularExpression>
#include <QTest>

using PatchChecks::object;
using PatchChecks::patched;

namespace {
const char* meterBaseKeys = R"("recordKey":"0","insertedBy":"","insertedDateTime":"","dirty":false)";
// These double as the expected defaults of both records. A changed default or a new nameplate key
// must be entered here, and a new key also in the column counts of everyKey().
const char* nameplateKeys = R"("meterForm":9,"meterBase":"S","meterVoltage":120,"meterKh":1.8,"meterKt":1.8,
    "meterClass":20,"meterTA":2.5,"meterAccuracyClass":1,"multiplier":1,"meterModel":"","meterManufacturer":"",
    "meterCatalogNum":"","meterUtilitySerial":"","meterComSerial":"","hasDemand":false,"hasKYZ":false,
    "isBidirectional":false,"vectorialArithmatic":false,"meterFunctionalityCode":"","defaultSequence":"")";

// The smallest header a PNG file has: signature and a 1 x 1 IHDR chunk.
QByteArray pngHeader()
{
    // No picture data follows, yet picture() expects bytes that start like this to pass. isValid()
    // therefore judges the kind of image by its beginning and does not decode it.
    return QByteArray::fromHex("89504e470d0a1a0a0000000d494844520000000100000001080200000090775353");
}
}

class tst_Meter : public QObject
{
    Q_OBJECT

private slots:
    void everyKey();
    void memoryOnlyFields();
    void formDefaults_data();
    void formDefaults();
    void jsonAndRowReading();
    void rules_data();
    void rules();
    void libraryRules_data();
    void libraryRules();
    void picture();
    void receivedPictureBounded();
    void majorChange();
    void fromLibrary();
};

void tst_Meter::everyKey()
{
    // The cast to QByteArray is needed because two C strings cannot be joined with +.
    const QJsonObject meterDefaults = RecordChecks::joined(
        meterBaseKeys, QByteArray(nameplateKeys) + R"(,"meterSerial":"","meterImage":"","meterNotes":"",
            "meterRetired":false,"modificationNum":0,"revReason":"","previousKey":"0")");
    // The picture travels as Base64, so it is given a value that is valid as such: "AP8=" stands
    // for the bytes 00 ff.
    DbRecordChecks::everyKeyRoundTripsAndCompares<Meter>(meterDefaults, object(R"({"meterImage":"AP8="})"));
    DbRecordChecks::everyKeyRoundTripsAndCompares<MeterLibrary>(RecordChecks::joined(meterBaseKeys, nameplateKeys));
    // Four base columns plus 27, and 4 plus 20 for the library. wire, RR and phase are not among
    // them, so a column written by mistake changes the count.
    QCOMPARE(Meter().toKeyValues().size(), 4 + 27);
    QCOMPARE(MeterLibrary().toKeyValues().size(), 4 + 20);
}

void tst_Meter::memoryOnlyFields()
{
    Meter meter;
    meter.wire = 2;
    meter.RR = 16.5f;
    meter.phase = 1;
    // Equality leaves these fields out, so a change in them alone does not make a meter differ.
    QVERIFY(meter == Meter());
    for (const Meter& readBack : {Meter(meter.toJsonObj()), Meter(meter.toKeyValues())}) {
        // Neither JSON nor a row carries the values, so both readers come back with the defaults
        // 3, 0 and 3. A plain copy does keep them, as the end of the test shows.
        QCOMPARE(readBack.wire, 3);
        QCOMPARE(readBack.RR, 0.0f);
        QCOMPARE(readBack.phase, 3);
    }
    const Meter copy = meter;
    QCOMPARE(copy.RR, 16.5f);
}

void tst_Meter::formDefaults_data()
{
    QTest::addColumn<int>("form");
    QTest::newRow("9") << 9;
    QTest::newRow("14") << 14;
    QTest::newRow("45") << 45;
    QTest::newRow("unknown 0") << 0;
    QTest::newRow("unknown 200") << 200;
}

void tst_Meter::formDefaults()
{
    QFETCH(int, form);
    // Expected values come from the form table itself, so the test checks that the constructor
    // takes them over and not what the table holds.
    const MeterFormInfo info(static_cast<quint8>(form));
    const Meter meter(static_cast<uint8_t>(form));
    QCOMPARE(meter.meterForm, qint32(info.form()));
    QCOMPARE(meter.meterBase, QStringLiteral("S"));
    QCOMPARE(meter.meterVoltage, info.voltage());
    QCOMPARE(meter.meterKh, info.kh());
    // Kt is given the form's Kh as well, which makes the quotient of the two exactly 1 for a known
    // form.
    QCOMPARE(meter.meterKt, info.kh());
    QCOMPARE(meter.meterClass, info.meterClass());
    // Puts the fields that depend on the form back to the defaults. If the rest then equals a
    // default meter, the constructor touched nothing else.
    Meter rest = meter;
    rest.meterForm = 9;
    rest.meterVoltage = 120;
    rest.meterKh = rest.meterKt = 1.8;
    rest.meterClass = 20;
    rest.meterTA = 2.5;
    QVERIFY(rest == Meter());

    QVERIFY(Meter(uint8_t(9)) == Meter());
    const Meter none(uint8_t(0));
    // An unknown form is kept as given and not replaced by 9. Voltage still gets 120, but Kh,
    // class and test amps are 0, so such a meter cannot pass isValid().
    QCOMPARE(none.meterForm, 0);
    QCOMPARE(none.meterVoltage, 120.0);
    QCOMPARE(none.meterKh, 0.0);
    QCOMPARE(none.meterClass, 0);
    QCOMPARE(none.meterTA, 0.0);
}

void tst_Meter::jsonAndRowReading()
{
    // A value of the wrong JSON type leaves the default 9 in place, while a fraction is cut to its
    // whole part.
    QCOMPARE(Meter(object(R"({"meterForm":"12"})")).meterForm, 9);
    QCOMPARE(Meter(object(R"({"meterForm":12.7})")).meterForm, 12);
    // Like recordKey, this key counts only when it comes as a string.
    QCOMPARE(Meter(object(R"({"previousKey":5})")).previousKey, qint64(0));
    QCOMPARE(Meter(object(R"({"previousKey":"5"})")).previousKey, qint64(5));
    QVERIFY(!Meter(object(R"({"hasKYZ":1})")).hasKYZ);
    // JSON that is no object has no keys to read, and the result is a default meter.
    QVERIFY(Meter(QJsonValue(QStringLiteral("meter"))) == Meter());

    KeyValues row = Meter().toKeyValues();
    row.remove("meterBase");
    row.remove("meterForm");
    row.insert("meterAccuracyClass", "0.1");
    const Meter fromRow(row);
    // Rows differ from JSON here: a missing column gives an empty text or 0, not the default "S"
    // or 9. A row read with too few columns thus loses the defaults without any error.
    QVERIFY(fromRow.meterBase.isEmpty());
    QCOMPARE(fromRow.meterForm, 0);
    QCOMPARE(fromRow.meterAccuracyClass, 0.1);
    QVERIFY(MeterLibrary(KeyValues{}).meterBase.isEmpty());
    QCOMPARE(MeterLibrary(KeyValues{}).meterForm, 0);

    Meter meter;
    meter.meterSerial = QStringLiteral("O'Brien's meter");
    meter.meterKh = 0.1 + 0.2;
    // -(2^40) does not fit in 32 bits and is negative, so both a narrowed and an unsigned column
    // would be noticed.
    meter.previousKey = -(1LL << 40);
    QVERIFY(Meter(meter.toKeyValues()) == meter);
}

// Each patch changes a default meter, whose Kh and Kt are both 1.8, class 20 and test amps 2.5. An
// empty reason means that the meter passes.
void tst_Meter::rules_data()
{
    QTest::addColumn<QByteArray>("patch");
    QTest::addColumn<bool>("checkRecordKey");
    QTest::addColumn<QString>("reason");
    QTest::newRow("default") << QByteArray("{}") << false << "";
    QTest::newRow("base rule first") << QByteArray("{}") << true << "RecordKey should not be empty!";
    // The serial number is demanded only together with the key check. The default meter has none
    // and still passes in the first row.
    QTest::newRow("serial") << QByteArray(R"({"recordKey":"4"})") << true << "Serial number cannot be empty!";
    QTest::newRow("keyed") << QByteArray(R"({"recordKey":"4","meterSerial":"M1"})") << true << "";
    QTest::newRow("form 0") << QByteArray(R"({"meterForm":0})") << false << "Invalid Meter - Unknown meter form!";
    // 265 is 256 + 9 and -247 is 9 - 256. Cut to 8 bits both would become the known form 9, so the
    // range has to be checked before the number is narrowed.
    QTest::newRow("form 265 is not 9") << QByteArray(R"({"meterForm":265})") << false
                                       << "Invalid Meter - Unknown meter form!";
    QTest::newRow("form -247") << QByteArray(R"({"meterForm":-247})") << false
                               << "Invalid Meter - Unknown meter form!";
    QTest::newRow("Kh 0") << QByteArray(R"({"meterKh":0})") << false << "Kh cannot be less than or equal to 0!";
    QTest::newRow("Kt 0") << QByteArray(R"({"meterKt":0})") << false << "Kt cannot be less than or equal to 0!";
    // In doubles 0.3 / 0.1 is 2.9999999999999996. The test for an integer must allow for such
    // rounding or a proper ratio of 3 would be refused.
    QTest::newRow("0.3 / 0.1") << QByteArray(R"({"meterKh":0.3,"meterKt":0.1})") << false << "";
    QTest::newRow("7.2 / 1.8") << QByteArray(R"({"meterKh":7.2,"meterKt":1.8})") << false << "";
    QTest::newRow("1 / 3") << QByteArray(R"({"meterKh":1,"meterKt":3})") << false
                           << "Kh divided by Kt cannot be less than 1";
    // The limit of 1 lies between 0.9994 and 0.9996, so this quotient is not "less than 1". The
    // integer test is stricter and refuses it, hence the other message.
    QTest::newRow("0.9996 / 1") << QByteArray(R"({"meterKh":0.9996,"meterKt":1})") << false
                                << "Kh divided by Kt value should be an integer";
    QTest::newRow("0.9994 / 1") << QByteArray(R"({"meterKh":0.9994,"meterKt":1})") << false
                                << "Kh divided by Kt cannot be less than 1";
    // The quotient overflows to infinity. That is not below 1, so it has to be stopped by the
    // integer test.
    QTest::newRow("huge quotient") << QByteArray(R"({"meterKh":1e300,"meterKt":1e-300})") << false
                                   << "Kh divided by Kt value should be an integer";
    // The string is read as a real NaN. "Kh <= 0" is false for it, so the first rule lets it
    // through, and the check of the quotient must be written so that NaN fails it.
    QTest::newRow("Kh not a number") << QByteArray(R"({"meterKh":"NaN"})") << false
                                     << "Kh divided by Kt cannot be less than 1";
    QTest::newRow("test amps 0") << QByteArray(R"({"meterTA":0})") << false
                                 << "Test amps cannot be less than or equal to 0!";
    // Bases are compared with their case: "S" is supported and "s" is not.
    QTest::newRow("base lower case") << QByteArray(R"({"meterBase":"s"})") << false << "Unsupported Meter base!";
    QTest::newRow("base Z") << QByteArray(R"({"meterBase":"Z"})") << false << "";
    QTest::newRow("class 2") << QByteArray(R"({"meterClass":2})") << false << "";
    QTest::newRow("class 30") << QByteArray(R"({"meterClass":30})") << false << "Unsupported Meter class!";
    QTest::newRow("accuracy 0.3") << QByteArray(R"({"meterAccuracyClass":0.3})") << false
                                  << "Unsupported Meter accuracy class";
    QTest::newRow("accuracy 0.1") << QByteArray(R"({"meterAccuracyClass":0.1})") << false << "";
    QTest::newRow("code AB12") << QByteArray(R"({"meterFunctionalityCode":"AB12"})") << false << "";
    QTest::newRow("code AB-12") << QByteArray(R"({"meterFunctionalityCode":"AB-12"})") << false
                                << "Meter Functionality Code should only contain Alphanumeric characters";
    QTest::newRow("code AB 12") << QByteArray(R"({"meterFunctionalityCode":"AB 12"})") << false
                                << "Meter Functionality Code should only contain Alphanumeric characters";
    // In a regular expression a closing $ also matches before a final line break. The check has to
    // cover the whole text for this row to fail.
    QTest::newRow("code with line break") << QByteArray(R"({"meterFunctionalityCode":"AB12\n"})") << false
                                          << "Meter Functionality Code should only contain Alphanumeric characters";
    QTest::newRow("multiplier 0") << QByteArray(R"({"multiplier":0})") << false
                                  << "multiplier cannot be less than or equal to 0!";
    // The empty base is wrong as well, but isValid() stops at Kh, which comes earlier.
    QTest::newRow("first failure only") << QByteArray(R"({"meterKh":-1,"meterBase":""})") << false
                                        << "Kh cannot be less than or equal to 0!";
}

void tst_Meter::rules()
{
    QFETCH(QByteArray, patch);
    QFETCH(bool, checkRecordKey);
    QFETCH(QString, reason);
    DbRecordChecks::compareReason(patched(Meter(), patch).isValid(checkRecordKey), "Meter", reason);
}

void tst_Meter::libraryRules_data()
{
    // The message ends with the highest test amps allowed for the class, so each row appends its
    // own number.
    const QString maximum = QStringLiteral("The maximum allowable Test Amps for this meter class is ");
    QTest::addColumn<QByteArray>("patch");
    QTest::addColumn<bool>("checkRecordKey");
    QTest::addColumn<QString>("reason");
    QTest::newRow("default") << QByteArray("{}") << false << "";
    QTest::newRow("base rule") << QByteArray("{}") << true << "RecordKey should not be empty!";
    QTest::newRow("keyed") << QByteArray(R"({"recordKey":"4"})") << true << "";
    // Both values are wrong. The form is looked at first.
    QTest::newRow("form 0 before Kh") << QByteArray(R"({"meterForm":0,"meterKh":0})") << false
                                      << "Unknown meter form!";
    QTest::newRow("form 265 is not 9") << QByteArray(R"({"meterForm":265})") << false << "Unknown meter form!";
    QTest::newRow("0.9996 / 1") << QByteArray(R"({"meterKh":0.9996,"meterKt":1})") << false
                                << "Kh divided by Kt value should be an integer";
    QTest::newRow("class 100 at 150 A") << QByteArray(R"({"meterClass":100,"meterTA":150})") << false
                                        << maximum + "100";
    // The limit itself is allowed: 100 A passes for class 100, 150 A does not.
    QTest::newRow("class 100 at 100 A") << QByteArray(R"({"meterClass":100,"meterTA":100})") << false << "";
    QTest::newRow("class 20 at 20.5 A") << QByteArray(R"({"meterTA":20.5})") << false << maximum + "20";
    // The limit for class 2 is 0, so any positive test amps fail. Meter has no such rule and
    // accepts class 2 with 2.5 A.
    QTest::newRow("class 2") << QByteArray(R"({"meterClass":2,"meterTA":0.5})") << false << maximum + "0";
    QTest::newRow("accuracy 0.3") << QByteArray(R"({"meterAccuracyClass":0.3})") << false
                                  << "Unsupported Meter accuracy class!";
    // The code is not looked at here, while Meter refuses the same text. fromLibrary() shows what
    // follows from that.
    QTest::newRow("code not checked") << QByteArray(R"({"meterFunctionalityCode":"AB-12"})") << false << "";
    QTest::newRow("multiplier 0") << QByteArray(R"({"multiplier":0})") << false
                                  << "multiplier cannot be less than or equal to 0!";
}

void tst_Meter::libraryRules()
{
    QFETCH(QByteArray, patch);
    QFETCH(bool, checkRecordKey);
    QFETCH(QString, reason);
    DbRecordChecks::compareReason(patched(MeterLibrary(), patch).isValid(checkRecordKey), "MeterLibrary", reason);
}

void tst_Meter::picture()
{
    Meter meter;
    // Two bytes that are no image. They survive both round trips, so reading does not judge the
    // content, and isValid() is the place that refuses it.
    meter.meterImage = QByteArray::fromHex("00ff");
    QCOMPARE(meter.toJsonObj().value("meterImage").toString(), QStringLiteral("AP8="));
    QCOMPARE(meter.toKeyValues().value("meterImage"), QStringLiteral("AP8="));
    QVERIFY(Meter(meter.toJsonObj()) == meter);
    QVERIFY(Meter(meter.toKeyValues()) == meter);
    DbRecordChecks::compareResult(meter.isValid(false),
                                  "Invalid Meter entry - Meter picture is not a PNG, JPEG, GIF or BMP image!");

    // Zero bytes and a closing 0xff after the header would be lost if the picture were handled as
    // plain text or ended at the first zero.
    meter.meterImage = pngHeader() + QByteArray(3, '\0') + QByteArray::fromHex("ff");
    QVERIFY(Meter(meter.toJsonObj()).meterImage == meter.meterImage);
    QVERIFY(Meter(meter.toKeyValues()).meterImage == meter.meterImage);
    DbRecordChecks::compareResult(meter.isValid(false), "");
    Meter other = meter;
    // Size and header stay the same and only the last byte differs, so equality must compare the
    // whole content.
    other.meterImage[other.meterImage.size() - 1] = char(0xfe);
    QVERIFY(other != meter);

    meter.meterImage = QByteArray(Meter::maxImageBytes + 1, '\0');
    // Overwrites the start without changing the length. The picture is then a PNG by its
    // beginning, and size is the one thing left to fail.
    meter.meterImage.replace(0, pngHeader().size(), pngHeader());
    DbRecordChecks::compareResult(meter.isValid(false),
                                  "Invalid Meter entry - Meter picture cannot be larger than 4194304 bytes!");
    // Now exactly 4194304 bytes, which is still allowed.
    meter.meterImage.chop(1);
    DbRecordChecks::compareResult(meter.isValid(false), "");
}

// A picture sent beyond the limit is not held whole, and saving it fails.
void tst_Meter::receivedPictureBounded()
{
    QByteArray image(Meter::maxImageBytes + 1000, '\0');
    image.replace(0, pngHeader().size(), pngHeader());
    Meter sent;
    sent.meterImage = image;
    // Has to be set before the meter is built, as the warning comes from the constructor. The test
    // also fails if the warning does not appear.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cut at the limit"));
    const Meter received(sent.toJsonObj());
    // The cut must leave more than the limit. A picture trimmed to exactly the limit would pass
    // isValid() and be saved with its end missing.
    QVERIFY(received.meterImage.size() > Meter::maxImageBytes);
    // Base64 packs three bytes into four characters, so the cut need not fall on an exact byte.
    // Six bytes, two such groups, are allowed on top.
    QVERIFY(received.meterImage.size() <= Meter::maxImageBytes + 6);
    QVERIFY(received.meterImage == image.left(received.meterImage.size()));
    DbRecordChecks::compareResult(received.isValid(false),
                                  "Invalid Meter entry - Meter picture cannot be larger than 4194304 bytes!");

    // At exactly the limit nothing is cut, and no warning is announced to the test.
    sent.meterImage.truncate(Meter::maxImageBytes);
    QVERIFY(Meter(sent.toJsonObj()) == sent);
}

void tst_Meter::majorChange()
{
    Meter meter;
    meter.meterSerial = QStringLiteral("M1");
    Meter other = meter;
    // Kh, notes and key change together and still make no major change.
    other.meterKh = 7.2;
    other.meterNotes = QStringLiteral("n");
    other.recordKey = 5;
    QVERIFY(!meter.hasMajorChangeWith(other));
    other.meterForm = 16;
    QVERIFY(meter.hasMajorChangeWith(other));
    // Starts again from the unchanged meter, so that the serial number is the only difference. It
    // is compared with its case.
    other = meter;
    other.meterSerial = QStringLiteral("m1");
    QVERIFY(meter.hasMajorChangeWith(other));
}

void tst_Meter::fromLibrary()
{
    const MeterLibrary entry(object(R"({"recordKey":"77","insertedBy":"u","dirty":true,"meterForm":16,
        "meterBase":"A","meterVoltage":240,"meterKh":7.2,"meterKt":0.6,"meterClass":200,"meterTA":30,
        "meterAccuracyClass":0.2,"multiplier":2,"meterManufacturer":"Maker","meterModel":"Model",
        "meterCatalogNum":"C1","meterUtilitySerial":"U1","meterComSerial":"K1","hasDemand":true,"hasKYZ":true,
        "isBidirectional":true,"vectorialArithmatic":true,"meterFunctionalityCode":"AB-12",
        "defaultSequence":"Seq"})"));
    const Meter meter(entry);
    // Leaves out what the meter does not take from the entry: the key, insertedBy, the dirty flag,
    // both other serials and the default sequence. Equality then demands that these stay at their
    // defaults.
    Meter expected(object(R"({"meterForm":16,"meterBase":"A","meterVoltage":240,"meterKh":7.2,"meterKt":0.6,
        "meterClass":200,"meterTA":30,"meterAccuracyClass":0.2,"multiplier":2,"meterManufacturer":"Maker",
        "meterModel":"Model","meterCatalogNum":"C1","hasDemand":true,"hasKYZ":true,"isBidirectional":true,
        "vectorialArithmatic":true,"meterFunctionalityCode":"AB-12"})"));
    QVERIFY(meter == expected);
    // wire is not part of ==, so the comparison above says nothing about it.
    QCOMPARE(meter.wire, 3);
    // The entry passes: 7.2 / 0.6 is 12 and 30 A is within class 200. The meter made from it fails
    // on "AB-12", so a meter needs its own isValid() after the copy.
    DbRecordChecks::compareResult(entry.isValid(false), "");
    DbRecordChecks::compareResult(
        meter.isValid(false),
        "Invalid Meter entry - Meter Functionality Code should only contain Alphanumeric characters");

    MeterLibrary other = entry;
    // The meter drops this serial, but it does count when two library entries are compared.
    other.meterUtilitySerial = QStringLiteral("U2");
    QVERIFY(other != entry);
}

ORVANE_TEST_GUILESS_MAIN(tst_Meter)
#include "tst_Meter.moc"
