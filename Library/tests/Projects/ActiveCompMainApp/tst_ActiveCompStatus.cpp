/*
 * Checks the compensation board's status record and its ADC results buffer against byte images
 * packed by Python, and the status's JSON form, equality and critical-error rule. initTestCase
 * loads the three status images once, while adcBufferImage runs a script of its own. sampleStatus
 * repeats the values in the status script and also serves as the filled record for the JSON and
 * equality tests, so a changed sample value affects several tests at once.
 */
#include "Projects/ActiveCompMainApp/ActiveCompAdcResultsBuffer.h"
#include "helpers/TestRegistry.h"
#include "Projects/ActiveCompMainApp/ActiveCompStatus.h"

#include "Common/PythonOracle.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {
// Built at the documented offsets with struct; padding filled with 0xEE on
// the first image (it must be ignored) and with zeros on the second (what
// the console itself writes). Flag bytes of 2 and 255 count as set.
const char* statusScript = R"PY(
def status(pad, flags):
    b = bytearray(bytes([pad]) * 208)
    b[0:8] = bytes(flags)
    struct.pack_into('<6f', b, 8, 1.5, 2.25, 3.125, -45.5, 0.0625, 0.25)
    struct.pack_into('<6f', b, 32, -0.5, 4.0, 3.75, 90.0, 0.125, 0.5)
    struct.pack_into('<6f', b, 56, 0.0, 12.5, 12.0, -179.5, 1.0, 0.75)
    struct.pack_into('<ff', b, 80, 41.5, 39.25)
    struct.pack_into('<ii', b, 88, 1, -7)
    struct.pack_into('<Q', b, 96, 0x0123456789ABCDEF)
    b[104] = 3
    struct.pack_into('<iii', b, 108, 12110, -2, 5)
    struct.pack_into('<20i', b, 120, *range(12100, 12120))
    b[200] = 1
    return b
print(status(0xEE, [1, 0, 2, 0, 1, 0, 0, 255]).hex())
print(status(0, [1, 0, 1, 0, 1, 0, 0, 1]).hex())
d = bytearray(208)
struct.pack_into('<ff', d, 80, -300.0, -300.0)
print(d.hex())
)PY";

// 1058 samples of two bytes fill offsets 0 to 2115, and six floats bring the buffer to 2140 bytes.
// The step of 977 modulo 65536 gives neighbouring samples different values in both bytes, so
// shifted or swapped bytes are noticed.
const char* bufferScript = R"PY(
b = bytearray(2140)
for i in range(1058):
    struct.pack_into('<H', b, 2 * i, (i * 977) % 65536)
struct.pack_into('<6f', b, 2116, 0.5, 1.25, 1.0, -12.5, 0.125, 0.0625)
print(b.hex())
)PY";

// The four flags set here match the non-zero flag bytes 0, 2, 4 and 7 of the images. Apart from
// the four flags left false, each top-level field gets a value unlike its default, which
// everyFieldTakesPartInEquality depends on.
ActiveCompStatus sampleStatus()
{
    ActiveCompStatus s;
    s.mainAmpEnabled = true;
    s.senseRlyEnabled = true;
    s.clipPlusSenseOn = true;
    s.secAmpErrSenseOn = true;
    // The results are filled through their JSON constructor, so the keys have to match its
    // spelling; a key that is not recognised would make the image comparison fail.
    s.senseVoltResults = AdcResults(QJsonObject{{"dc", 1.5}, {"acRms", 2.25}, {"rmsFund", 3.125}, {"phase", -45.5},
                                                {"acRmsHighFreq", 0.0625}, {"thd", 0.25}});
    s.compCurrResults = AdcResults(QJsonObject{{"dc", -0.5}, {"acRms", 4.0}, {"rmsFund", 3.75}, {"phase", 90.0},
                                               {"acRmsHighFreq", 0.125}, {"thd", 0.5}});
    // No dc key here: the image holds 0.0 in that place and the missing key has to read as 0.
    s.compVoltResults = AdcResults(QJsonObject{{"acRms", 12.5}, {"rmsFund", 12.0}, {"phase", -179.5},
                                               {"acRmsHighFreq", 1.0}, {"thd", 0.75}});
    s.temperature1 = 41.5f;
    s.temperature2 = 39.25f;
    s.operatingMode = 1;
    s.subState = -7;
    s.tickCnt = 0x0123456789ABCDEFull;
    s.boardRevLevel = 3;
    s.lastErrCode = 12110;
    s.intErrCode = -2;
    s.intErrRetry = 5;
    for (int i = 0; i < 20; ++i)
        s.errQueue[i] = 12100 + i;
    s.isOverheating = true;
    return s;
}
}

class tst_ActiveCompStatus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void decodesTheBoardImage();
    void encodesTheSameImage();
    void wrongLengthIsRefused_data();
    void wrongLengthIsRefused();
    void criticalErrors_data();
    void criticalErrors();
    void defaults();
    void jsonErrQueue_data();
    void jsonErrQueue();
    void everyFieldTakesPartInEquality();
    void adcBufferImage();

private:
    // In print order: 0 filled padding with odd flag bytes, 1 what the encoder must write, 2 the
    // default status.
    QList<QByteArray> m_images;
};

void tst_ActiveCompStatus::initTestCase()
{
    QString error;
    m_images = PythonOracle::images(statusScript, &error);
    QVERIFY2(m_images.size() == 3, qPrintable(error));
    for (const QByteArray& image : m_images)
        QCOMPARE(image.size(), 208);
}

void tst_ActiveCompStatus::decodesTheBoardImage()
{
    ActiveCompStatus status;
    // Image 0 carries flag bytes 2 and 255. They have to become plain true, or the comparison with
    // the sample below fails.
    QCOMPARE(status.fromWire(m_images.at(0)), ErrorCodeString());
    QVERIFY(status == sampleStatus());
    QCOMPARE(status.tickCnt, 0x0123456789ABCDEFull);
    QCOMPARE(status.compVoltResults.phase, -179.5f);
    QCOMPARE(status.errQueue[19], 12119);
}

void tst_ActiveCompStatus::encodesTheSameImage()
{
    // Flags are written back as 1 whatever byte they were read from, so the encoder is held
    // against image 1 and not image 0.
    QCOMPARE(sampleStatus().toWire().toHex(), m_images.at(1).toHex());
    QCOMPARE(ActiveCompStatus().toWire().toHex(), m_images.at(2).toHex());
}

void tst_ActiveCompStatus::wrongLengthIsRefused_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("empty") << 0;
    QTest::newRow("one short") << 207;
    QTest::newRow("one long") << 209;
    QTest::newRow("another board's status") << 280;
}

void tst_ActiveCompStatus::wrongLengthIsRefused()
{
    QFETCH(int, length);
    // Starts from a valid image and extends it to 308 bytes before cutting, so the content is good
    // and the length is the one reason for refusal.
    const QByteArray bytes = (m_images.at(0) + QByteArray(100, '\x01')).left(length);
    ActiveCompStatus status;
    const ErrorCodeString result = status.fromWire(bytes);
    QCOMPARE(result.errorCode, qint32(ERR_BPP_EXPECTED_LENGTH));
    QCOMPARE(result.errorString, QStringLiteral("Unexpected packet length. Expected 208 got %1").arg(length));
    // A refused packet has to leave the record at its defaults, with no field partly filled.
    QVERIFY(status == ActiveCompStatus());

    ActiveCompAdcResultsBuffer buffer;
    // One byte short of the 2140 the buffer needs.
    QCOMPARE(buffer.fromWire(QByteArray(2139, '\x01')).errorCode, qint32(ERR_BPP_EXPECTED_LENGTH));
    QVERIFY(buffer == ActiveCompAdcResultsBuffer());
}

void tst_ActiveCompStatus::criticalErrors_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("critical");
    // Each row sets lastErrCode alone. Codes 12100 to 12104 are critical and 12110 is too, though
    // its neighbours 12109 and 12111 are not, so a simple range test would not do.
    QTest::newRow("none") << 0 << false;
    QTest::newRow("clip plus") << 12100 << true;
    QTest::newRow("clip minus") << 12101 << true;
    QTest::newRow("main amplifier") << 12102 << true;
    QTest::newRow("second amplifier") << 12103 << true;
    QTest::newRow("overheat") << 12104 << true;
    QTest::newRow("THD 1") << 12105 << false;
    QTest::newRow("compensation current") << 12108 << false;
    QTest::newRow("sense voltage high") << 12109 << false;
    QTest::newRow("sense voltage low") << 12110 << true;
    QTest::newRow("disconnected") << 12111 << false;
    QTest::newRow("another board's code") << 12000 << false;
}

void tst_ActiveCompStatus::criticalErrors()
{
    QFETCH(int, code);
    QFETCH(bool, critical);
    ActiveCompStatus status;
    status.lastErrCode = code;
    QCOMPARE(status.hasCriticalError(), critical);
}

void tst_ActiveCompStatus::defaults()
{
    const ActiveCompStatus status;
    QCOMPARE(status.temperature1, -300.0f);
    QCOMPARE(status.temperature2, -300.0f);
    const QJsonObject json = status.toJsonObj();
    // Eight leading flags, three nested result sets, two temperatures and nine further fields,
    // with the error queue counted as one.
    QCOMPARE(json.size(), 22);
    QCOMPARE(json.value("tickCnt"), QJsonValue("0"));
    QCOMPARE(json.value("errQueue").toArray().size(), 20);
    QCOMPARE(json.value("senseVoltResults").toObject().size(), 6);
    // A JSON value that is not an object gives a default record rather than an error.
    QCOMPARE(ActiveCompStatus(QJsonValue("x")), status);
}

void tst_ActiveCompStatus::jsonErrQueue_data()
{
    QTest::addColumn<QJsonValue>("queue");
    QTest::addColumn<QList<int>>("entries");
    // An undefined value stands for "leave the key out"; jsonErrQueue checks for it before
    // inserting.
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << QList<int>{};
    QTest::newRow("three entries") << QJsonValue(QJsonArray{12100, 12104, 7}) << QList<int>{12100, 12104, 7};
    // An entry of the wrong type becomes 0 but keeps its place, so the 3 stays at index 2.
    QTest::newRow("a text entry is 0") << QJsonValue(QJsonArray{1, "2", 3}) << QList<int>{1, 0, 3};
    // Two entries more than the queue holds; reading them must stop at index 19 rather than write
    // past the array.
    QJsonArray long22;
    for (int i = 1; i <= 22; ++i)
        long22.append(i);
    QList<int> first20;
    for (int i = 1; i <= 20; ++i)
        first20.append(i);
    QTest::newRow("past twenty ignored") << QJsonValue(long22) << first20;
    QTest::newRow("not an array") << QJsonValue(12100) << QList<int>{};
}

void tst_ActiveCompStatus::jsonErrQueue()
{
    QFETCH(QJsonValue, queue);
    QFETCH(QList<int>, entries);
    // Begins with a full record, so the last check can show that a missing or malformed queue
    // leaves the other fields readable.
    QJsonObject json = sampleStatus().toJsonObj();
    json.remove("errQueue");
    if (!queue.isUndefined())
        json.insert("errQueue", queue);
    const ActiveCompStatus status(json);
    // Slots beyond the supplied entries have to read 0: with three entries given, indexes 3 to 19
    // are 0.
    for (int i = 0; i < 20; ++i)
        QCOMPARE(status.errQueue[i], i < entries.size() ? entries.at(i) : 0);
    QCOMPARE(status.lastErrCode, 12110);
}

void tst_ActiveCompStatus::everyFieldTakesPartInEquality()
{
    const ActiveCompStatus sample = sampleStatus();
    ActiveCompStatus relay = sample;
    relay.compRlyEnabled = true;
    QVERIFY(relay != sample);
    // Each key set back to its default makes the record differ.
    const QJsonObject defaults = ActiveCompStatus().toJsonObj();
    const QJsonObject filled = sample.toJsonObj();
    for (auto it = defaults.constBegin(); it != defaults.constEnd(); ++it) {
        // Putting the default back changes nothing for a flag that is already false in the sample,
        // so the inequality below could not hold. A new field needs a non-default sample value or
        // a place in this list.
        if (it.key() == QLatin1String("secAmpEnabled") || it.key() == QLatin1String("compRlyEnabled")
            || it.key() == QLatin1String("clipMinusSenseOn") || it.key() == QLatin1String("mainAmpErrSenseOn"))
            continue; // false in the sample too
        QJsonObject one = filled;
        one.insert(it.key(), it.value());
        // The key is the failure message, so it names the field that equality or the JSON reader
        // missed.
        QVERIFY2(ActiveCompStatus(one) != sample, qPrintable(it.key()));
    }
}

void tst_ActiveCompStatus::adcBufferImage()
{
    QString error;
    const QList<QByteArray> images = PythonOracle::images(bufferScript, &error);
    QVERIFY2(images.size() == 1, qPrintable(error));
    ActiveCompAdcResultsBuffer buffer;
    QCOMPARE(buffer.fromWire(images.first()), ErrorCodeString());
    // Entry 34 is 33218, the first above the signed 16-bit range; entry 67 is 65459, the last
    // before the sequence wraps; entry 1057 is the final sample.
    for (int i : {0, 1, 34, 67, 1057})
        QCOMPARE(int(buffer.adcBuffer[size_t(i)]), (i * 977) % 65536);
    // These floats follow the samples at offset 2116, so a wrong sample count would shift them.
    QCOMPARE(buffer.adcResults.phase, -12.5f);
    QCOMPARE(buffer.adcResults.thd, 0.0625f);
    QCOMPARE(buffer.toWire().toHex(), images.first().toHex());
}

ORVANE_TEST_GUILESS_MAIN(tst_ActiveCompStatus)
#include "tst_ActiveCompStatus.moc"
