/*
 * Compares the byte images of four GFCI records with images that a Python script packs on its own,
 * then checks their JSON form, how they read bad JSON and what equality covers. The sample
 * functions set the same values as the script, so a change to one side needs the same change on
 * the other. initTestCase runs the script once, and byteImages then picks a pair of images by
 * record number. The later tests need no images and work on samples or default records.
 */
#include "Projects/GfciMainApp/GfciAdcValue.h"
#include "Projects/GfciMainApp/GfciGroundFaultParams.h"
#include "Projects/GfciMainApp/GfciProxStruct.h"
#include "Projects/GfciMainApp/GfciStatus.h"
#include "helpers/TestRegistry.h"
#include "helpers/JsonRoundTrip.h"
#include "helpers/WireImageCheck.h"

#include "Common/PythonOracle.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

namespace {
// Each image twice, built at the documented offsets: pads zero, then pads 0xEE.
const char* gfciImagesScript = R"PY(
def gf(b, at):
    b[at:at + 3] = bytes([1, 0, 1])
    struct.pack_into('<ff', b, at + 4, 230.5, 0.012)

def prox(b, at):
    b[at:at + 8] = bytes([1, 0, 0, 1, 0, 1, 0, 1])

def status(b):
    b[0:8] = bytes([1, 1, 0, 1, 0, 1, 0, 1])
    struct.pack_into('<I', b, 8, 0xA5A5F00D)
    gf(b, 12)
    b[24:28] = bytes([7, 250, 1, 0])
    struct.pack_into('<f', b, 28, 0.0125)
    prox(b, 32)
    struct.pack_into('<5f', b, 44, 4.5, 8.75, -12.0, 1000.0, 53.0)
    struct.pack_into('<10f', b, 64, *[20.5 + i for i in range(9)], -300.0)

def both(size, fill, pads):
    for pad in (0, 0xEE):
        b = bytearray(size)
        for at in pads(size):
            b[at] = pad
        fill(b)
        print(b.hex())

both(12, lambda b: gf(b, 0), lambda n: [3])
both(11, lambda b: prox(b, 0), lambda n: [8, 9, 10])
both(104, status, lambda n: [15, 40, 41, 42, 43])
adc = bytearray(4096)
for i in range(2048):
    struct.pack_into('<H', adc, 2 * i, (i * 977) & 0xFFFF)
print(adc.hex())
print(adc.hex())
)PY";

// Partner of gf() in the script. The flag bytes there are 1, 0, 1, and the 0 in the middle is
// isUsingDcChannel, which keeps its default of false. The byte at offset 3 is padding that brings
// the voltage to offset 4.
GfciGroundFaultParams sampleGroundFault()
{
    GfciGroundFaultParams p;
    p.isEnabled = true;
    p.isFullScaleEnabled = true;
    p.voltage = 230.5f;
    p.current = 0.012f;
    return p;
}

// Partner of prox() in the script: the four switches set here are the four ones among its eight
// flag bytes, and the rest stay false by default.
GfciProxStruct sampleProx()
{
    GfciProxStruct p;
    p.ena0vPullUp = true;
    p.ena2k74OhmResistor = true;
    p.ena1kOhmResistor = true;
    p.ena130OhmResistor = true;
    return p;
}

// Partner of status() in the script, with the ground-fault sample nested at offset 12 and the
// proximity sample at offset 32. The bytes 7, 250, 1 at offset 24 are dpt1Val, dpt2Val and
// chargeSeqSignal1.
GfciStatus sampleStatus()
{
    GfciStatus s;
    s.dornelEnabled = true;
    s.canRlyEnabled = true;
    s.ccs1Locked = true;
    s.teslaLocked = true;
    s.chademoConnProx = true;
    // Packed little-endian this is 0d f0 a5 a5, so a swapped byte order would show.
    s.gfciMode = 0xA5A5F00Du;
    s.targetGf = sampleGroundFault();
    s.dpt1Val = 7;
    s.dpt2Val = 250;
    s.chargeSeqSignal1 = true;
    s.measuredGfAmps = 0.0125f;
    s.targetProx = sampleProx();
    s.ppVoltage = 4.5f;
    s.cpHighVoltage = 8.75f;
    s.cpLowVoltage = -12.0f;
    s.cpFrequency = 1000.0f;
    s.cpDutyCycle = 53.0f;
    // Sets nine of the ten sensors, 20.5 up to 28.5. The tenth keeps its default of -300, which
    // the script packs as an explicit last value.
    for (int i = 0; i < 9; ++i)
        s.tempSensors[i] = 20.5f + i;
    return s;
}

GfciAdcValue sampleAdc()
{
    GfciAdcValue adc;
    // The cast to quint16 wraps just as the mask with 0xFFFF does in the script. Sample 67 is
    // 65459, and sample 68 would be 66436 and becomes 900.
    for (int i = 0; i < GfciAdcValue::bufferSize; ++i)
        adc.adcBuffer[std::size_t(i)] = quint16(i * 977);
    return adc;
}

QJsonArray gfciTemperatures(std::initializer_list<double> values)
{
    QJsonArray array;
    for (double value : values)
        array.append(value);
    return array;
}
}

// GfciAdcValue has no equality of its own: its samples stand for it. In the
// global namespace, where the image check finds it.
static bool operator==(const GfciAdcValue& a, const GfciAdcValue& b)
{
    return a.adcBuffer == b.adcBuffer;
}

class tst_GfciRecords : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void byteImages_data();
    void byteImages();
    void statusImageStartsWithFlagsAndMode();
    void jsonRoundTrips_data();
    void jsonRoundTrips();
    void defaultStatusJson();
    void temperatureArrays_data();
    void temperatureArrays();
    void wrongJsonTypesKeepDefaults_data();
    void wrongJsonTypesKeepDefaults();
    void equalityLeavesOutTemperatures();

private:
    // Filled by initTestCase. Record r has its image with zero pads at index 2r and the one with
    // 0xEE pads at 2r + 1.
    QList<QByteArray> m_images;
};

void tst_GfciRecords::initTestCase()
{
    QString error;
    m_images = PythonOracle::images(gfciImagesScript, &error);
    // Eight is two images for each of four records. The ADC buffer has no pads, but the script
    // prints it twice so that the pairs stay in step. If this check fails, Qt Test skips the test
    // functions, so byteImages does not index an incomplete list.
    QVERIFY2(m_images.size() == 8, qPrintable(error));
}

// The record numbers follow the order in which the script prints. Sizes include padding: 12 is
// three flags, one pad and two floats; 11 is eight flags and three pads; 104 is 64 bytes followed
// by ten floats.
void tst_GfciRecords::byteImages_data()
{
    QTest::addColumn<int>("record");
    QTest::addColumn<int>("size");
    QTest::newRow("ground-fault setting") << 0 << 12;
    QTest::newRow("proximity switches") << 1 << 11;
    QTest::newRow("status") << 2 << 104;
    QTest::newRow("ADC buffer") << 3 << 4096;
}

void tst_GfciRecords::byteImages()
{
    QFETCH(int, record);
    QFETCH(int, size);
    // Status, record 2, uses images 4 and 5.
    const QByteArray zeroPadded = m_images.at(2 * record);
    const QByteArray padFilled = m_images.at(2 * record + 1);
    QCOMPARE(zeroPadded.size(), size);
    QString mismatch;
    switch (record) {
    case 0: mismatch = wireImageMismatch(sampleGroundFault(), zeroPadded, padFilled); break;
    case 1: mismatch = wireImageMismatch(sampleProx(), zeroPadded, padFilled); break;
    case 2: mismatch = wireImageMismatch(sampleStatus(), zeroPadded, padFilled); break;
    // Record 3 lands here. A new record number needs a case of its own, or it would be compared
    // with the ADC sample.
    default: mismatch = wireImageMismatch(sampleAdc(), zeroPadded, padFilled); break;
    }
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void tst_GfciRecords::statusImageStartsWithFlagsAndMode()
{
    GfciStatus status;
    status.dornelEnabled = true;
    status.gfciMode = 2;
    const QByteArray image = status.toWire();
    QCOMPARE(image.size(), 104);
    // Written out by hand, so it holds without the script: eight flag bytes with dornelEnabled
    // first, then the mode as a little-endian 32-bit number at offset 8.
    QCOMPARE(image.left(12).toHex(' '), QByteArray("01 00 00 00 00 00 00 00 02 00 00 00"));
    // No reading in every sensor: -300.0f is 00 00 96 c3.
    QCOMPARE(image.mid(64, 4).toHex(), QByteArray("000096c3"));
}

void tst_GfciRecords::jsonRoundTrips_data()
{
    QTest::addColumn<int>("record");
    QTest::newRow("ground-fault setting") << 0;
    QTest::newRow("proximity switches") << 1;
    QTest::newRow("status") << 2;
    QTest::newRow("default status") << 3;
}

void tst_GfciRecords::jsonRoundTrips()
{
    QFETCH(int, record);
    QString mismatch;
    switch (record) {
    case 0: mismatch = jsonRoundTripMismatch(sampleGroundFault()); break;
    case 1: mismatch = jsonRoundTripMismatch(sampleProx()); break;
    case 2: mismatch = jsonRoundTripMismatch(sampleStatus()); break;
    // Record 3 is a status as constructed, which sends the -300 entries and the zero values
    // through JSON as well.
    default: mismatch = jsonRoundTripMismatch(GfciStatus()); break;
    }
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void tst_GfciRecords::defaultStatusJson()
{
    const QJsonObject json = GfciStatus().toJsonObj();
    QCOMPARE(json.value("gfciMode"), QJsonValue(0));
    QCOMPARE(json.value("targetGf").toObject(),
             (QJsonObject{{"isEnabled", false}, {"isUsingDcChannel", false}, {"isFullScaleEnabled", false},
                          {"voltage", 0}, {"current", 0}}));
    const QJsonObject prox = json.value("targetProx").toObject();
    // The count comes first because the loop below would pass without a single comparison on an
    // empty object.
    QCOMPARE(prox.size(), 8);
    for (const QJsonValue& value : prox)
        QCOMPARE(value, QJsonValue(false));
    QCOMPARE(json.value("tempSensors").toArray(), QJsonArray({-300, -300, -300, -300, -300, -300, -300, -300, -300, -300}));
}

// A short array fills the first sensors and leaves the others at -300, and a long one is cut after
// ten. This differs from the ct array of DromilTemperatures, where a wrong length turns every
// entry to 0.
void tst_GfciRecords::temperatureArrays_data()
{
    QTest::addColumn<QJsonValue>("sent");
    QTest::addColumn<QVector<float>>("expected");
    const float n = -300.0f;
    QTest::newRow("three set the first three")
        << QJsonValue(gfciTemperatures({1, 2, 3})) << QVector<float>{1, 2, 3, n, n, n, n, n, n, n};
    QTest::newRow("twelve: the first ten")
        << QJsonValue(gfciTemperatures({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}))
        << QVector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    QTest::newRow("not an array") << QJsonValue("20") << QVector<float>(10, n);
}

void tst_GfciRecords::temperatureArrays()
{
    QFETCH(QJsonValue, sent);
    QFETCH(QVector<float>, expected);
    const GfciStatus status(QJsonObject{{"tempSensors", sent}});
    QCOMPARE(status.tempSensors.toQVector(), expected);
}

// Values are not converted between types: the text "2" does not become mode 2, and the number 1
// does not switch a relay flag on.
void tst_GfciRecords::wrongJsonTypesKeepDefaults_data()
{
    QTest::addColumn<QJsonValue>("json");
    QTest::newRow("mode as text, relay as a number")
        << QJsonValue(QJsonObject{{"gfciMode", "2"}, {"dornelEnabled", 1}});
    QTest::newRow("an array") << QJsonValue(QJsonArray{1, 2});
    QTest::newRow("a string") << QJsonValue("status");
}

void tst_GfciRecords::wrongJsonTypesKeepDefaults()
{
    QFETCH(QJsonValue, json);
    const GfciStatus status(json);
    QVERIFY(status == GfciStatus());
    // Equality ignores the temperatures, so the byte images are compared too; they include the
    // sensors and show that those kept their defaults.
    QCOMPARE(status.toWire(), GfciStatus().toWire());
}

void tst_GfciRecords::equalityLeavesOutTemperatures()
{
    const GfciStatus status = sampleStatus();
    GfciStatus warmer = status;
    warmer.tempSensors[0] = 80;
    // Sensor 0 went from 20.5 to 80 and the two are still equal. Code that uses equality to detect
    // a change will not notice a new temperature.
    QVERIFY(warmer == status);
    GfciStatus other = status;
    other.measuredGfAmps = 0.013f;
    QVERIFY(other != status);
    // Going back to the sample before each change ties every inequality to a single field.
    other = status;
    other.cpDutyCycle = 16.7f;
    QVERIFY(other != status);
    other = status;
    other.targetGf.isUsingDcChannel = true;
    QVERIFY(other != status);
    // A reading that is not a number never equals itself.
    other = status;
    other.cpFrequency = std::numeric_limits<float>::quiet_NaN();
    // This holds as long as the floats are compared as numbers. A comparison of raw bytes would
    // call the record equal to itself and fail here.
    QVERIFY(!(other == other));
}

ORVANE_TEST_GUILESS_MAIN(tst_GfciRecords)
#include "tst_GfciRecords.moc"
