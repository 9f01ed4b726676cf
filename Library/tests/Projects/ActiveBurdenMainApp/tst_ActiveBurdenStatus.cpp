/*
 * Checks how the active burden board's status, comparator status and calibration records travel to
 * and from fixed-layout bytes, how the two status records travel through JSON, and how the status
 * derives stability, tolerance, display text, temperature and admittance answers. A Python script
 * packs the reference images independently of the C++ code; initTestCase runs it once and the byte
 * tests pick images by index. sampleStatus and sampleComp hold the same values as the script, so a
 * layout change has to be made on both sides. The tolerance and display tests build their input
 * with adjusted instead and use no image.
 */
#include "Projects/ActiveBurdenMainApp/ActiveBurdenStatus.h"
#include "helpers/TestRegistry.h"
#include "Projects/ActiveBurdenMainApp/BurdenMeas.h"

#include "Common/PythonOracle.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <cmath>

namespace {
// Built at the documented offsets with struct: the status with 0xEE in its
// padding (ignored) and with zeros (what an encoder writes), the default
// status, the 32-byte comparator status alone and the calibration results.
const char* imagesScript = R"PY(
def comp(b, at):
    struct.pack_into('<ddd', b, at, 2.5, 5.0, 53.125)
    b[at + 24:at + 29] = bytes([1, 0, 1, 0, 1])

def status(pad):
    b = bytearray(bytes([pad]) * 280)
    for i in range(11):
        struct.pack_into('<dd', b, 16 * i, 1.0 + i, -0.5 * i)
    b[176:181] = bytes([1, 0, 1, 1, 3])
    struct.pack_into('<Q', b, 184, 0xFEDCBA9876543210)
    b[192] = 2
    struct.pack_into('<i', b, 196, -12345)
    b[200] = 7
    b[201] = 3
    struct.pack_into('<I', b, 204, 0xDEADBEEF)
    struct.pack_into('<H', b, 208, 0xBEEF)
    comp(b, 216)
    if pad:
        b[216 + 29:216 + 32] = bytes([pad] * 3)
    b[248] = 0
    b[249] = 1
    struct.pack_into('<d', b, 256, 0.015625)
    struct.pack_into('<4f', b, 264, 30.5, 31.25, 32.0, -300.0)
    return b

print(status(0xEE).hex())
print(status(0).hex())
d = bytearray(280)
struct.pack_into('<4f', d, 264, -300.0, -300.0, -300.0, -300.0)
print(d.hex())
c = bytearray(32)
comp(c, 0)
print(c.hex())
m = bytearray(8192)
for i in range(256):
    struct.pack_into('<dd', m, 16 * i, i + 0.5, -i)
    struct.pack_into('<dd', m, 4096 + 16 * i, 2.0 * i, 0.25 * i)
print(m.hex())
)PY";

// Mirrors comp() in the script: the three flags set here answer to its three 1 bytes, and the two
// flags left at their default answer to its 0 bytes.
ActiveBurdenCompStatus sampleComp()
{
    ActiveBurdenCompStatus c;
    c.voltageRms = 2.5;
    c.currentRms = 5.0;
    c.impedancePhase = 53.125;
    c.isA1XA = true;
    c.isInDemagMode = true;
    c.stopAdjusting = true;
    return c;
}

// Mirrors status() in the script. Fields whose image value equals the default are not assigned,
// such as temperature3, which the script packs as -300.
ActiveBurdenStatus sampleStatus()
{
    ActiveBurdenStatus s;
    // The order here is the wire order: entry i is compared with the pair packed at offset 16 * i,
    // so swapping two entries breaks both the decode and the encode test.
    Complex* complexes[] = {&s.targetBurdenPolar,   &s.compBurdenInstPolar, &s.compAdmitInstRect,
                            &s.compBurdenAvgPolar,  &s.compBurdenStdPolar,  &s.compAdmitAvgRect,
                            &s.compAdmitStdRect,    &s.compBurdenAvgPolar_2, &s.compBurdenStdPolar_2,
                            &s.compAdmitAvgRect_2,  &s.compAdmitStdRect_2};
    // For i = 0 the second part is negative zero here and in the script alike, which the byte
    // comparison needs. For i = 10 the pair is (11, -5), at offset 160.
    for (int i = 0; i < 11; ++i)
        *complexes[i] = Complex(1.0 + i, -0.5 * i);
    s.selfTestSenseOn = true;
    s.lowerTravel1SenseOn = true;
    s.operatingMode = 1;
    s.subState = 3;
    s.tickCnt = 0xFEDCBA9876543210ull;
    s.boardRevLevel = 2;
    s.lastErrCode = -12345;
    s.selectedBurdenIndex = 7;
    s.configuredBurdenIndex = 3;
    s.resistorIndex = 0xDEADBEEFu;
    s.inductorIndex = 0xBEEF;
    s.compStatus = sampleComp();
    s.isAl6On = true;
    s.currentConductance = 0.015625;
    s.temperature0 = 30.5f;
    s.temperature1 = 31.25f;
    s.temperature2 = 32.0f;
    return s;
}

// An active board at burden index `index` whose averaged burden lies
// `percent` above its 10-ohm target.
ActiveBurdenStatus adjusted(int index, double percent, bool tight, quint8 mode = 1, quint8 subState = 3,
                            bool hold = false)
{
    // With percent 8 the averaged magnitude is 10 * 1.08 = 10.8 against a target of 10. The angle
    // stays at 58 against 60, and rows that expect "within" still pass, so the magnitude decides
    // the tolerance here.
    ActiveBurdenStatus s;
    s.configuredBurdenIndex = quint8(index);
    s.operatingMode = mode;
    s.subState = subState;
    s.targetBurdenPolar = Complex(10, 60);
    s.compBurdenAvgPolar = Complex(10 * (1 + percent / 100), 58);
    s.compStatus.useTightTol = tight;
    s.compStatus.stopAdjusting = hold;
    return s;
}
}

// Qt Test runs initTestCase first and feeds each slot from the _data slot of the same name, one
// call per row. If initTestCase fails, the other slots are not run, so they can index m_images
// without checking its size.
class tst_ActiveBurdenStatus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void decodesTheBoardImage();
    void encodesTheSameImages();
    void wrongLengthIsRefused_data();
    void wrongLengthIsRefused();
    void tolerance_data();
    void tolerance();
    void displayText_data();
    void displayText();
    void temperatures();
    void targetAdmittance();
    void json();
    void calibrationResults();

private:
    // In print order: 0 status with filled padding, 1 status with zero padding, 2 default status,
    // 3 comparator status, 4 calibration results. A new print in the script has to go last or
    // these indexes shift.
    QList<QByteArray> m_images;
};

void tst_ActiveBurdenStatus::initTestCase()
{
    QString error;
    m_images = PythonOracle::images(imagesScript, &error);
    // The script's error text is shown when the count is wrong, so a Python failure is reported
    // here rather than as a confusing mismatch later.
    QVERIFY2(m_images.size() == 5, qPrintable(error));
    QCOMPARE(m_images.at(0).size(), 280);
    QCOMPARE(m_images.at(3).size(), 32);
    QCOMPARE(m_images.at(4).size(), 8192);
}

void tst_ActiveBurdenStatus::decodesTheBoardImage()
{
    ActiveBurdenStatus status;
    // Uses the image with 0xEE in the gaps, so a decoder that reads a padding byte into a field
    // fails the comparison below. A default ErrorCodeString stands for success.
    QCOMPARE(status.fromWire(m_images.at(0)), ErrorCodeString());
    QVERIFY(status == sampleStatus());
    // QVERIFY reports no values, so these comparisons name the last complex pair, an unsigned
    // value with its top bit set and a temperature that equals its default.
    QCOMPARE(status.compAdmitStdRect_2, Complex(11, -5));
    QCOMPARE(status.resistorIndex, 0xDEADBEEFu);
    QCOMPARE(status.temperature3, -300.0f);

    ActiveBurdenCompStatus comp;
    QCOMPARE(comp.fromWire(m_images.at(3)), ErrorCodeString());
    QVERIFY(comp == sampleComp());
}

void tst_ActiveBurdenStatus::encodesTheSameImages()
{
    // Compares with image 1, not image 0: the encoder has to write zeros into the gaps, whatever a
    // decoded image held there.
    QCOMPARE(sampleStatus().toWire().toHex(), m_images.at(1).toHex());
    // A default status is not all zero on the wire, since its four temperatures encode as -300.
    // The default comparator status below is 32 zero bytes.
    QCOMPARE(ActiveBurdenStatus().toWire().toHex(), m_images.at(2).toHex());
    // The body the console sends, padding zero.
    QCOMPARE(sampleComp().toWire().toHex(), m_images.at(3).toHex());
    QCOMPARE(ActiveBurdenCompStatus().toWire(), QByteArray(32, '\0'));
}

void tst_ActiveBurdenStatus::wrongLengthIsRefused_data()
{
    // Selects the type under test: 0 is the status, 1 the comparator status, 2 the calibration
    // results.
    QTest::addColumn<int>("record");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("expected");
    QTest::newRow("status one short") << 0 << 279 << 280;
    QTest::newRow("status one long") << 0 << 281 << 280;
    QTest::newRow("status empty") << 0 << 0 << 280;
    QTest::newRow("comparator status of the other board's size") << 1 << 208 << 32;
    QTest::newRow("calibration results one short") << 2 << 8191 << 8192;
}

void tst_ActiveBurdenStatus::wrongLengthIsRefused()
{
    QFETCH(int, record);
    QFETCH(int, length);
    QFETCH(int, expected);
    // The filler is non-zero, so a field copied before the length check would differ from the
    // default record and clear untouched.
    const QByteArray bytes(length, '\x5a');
    ErrorCodeString result;
    bool untouched = false;
    if (record == 0) {
        ActiveBurdenStatus s;
        result = s.fromWire(bytes);
        untouched = s == ActiveBurdenStatus();
    } else if (record == 1) {
        ActiveBurdenCompStatus s;
        result = s.fromWire(bytes);
        untouched = s == ActiveBurdenCompStatus();
    } else {
        BurdenMeas s;
        result = s.fromWire(bytes);
        untouched = s == BurdenMeas();
    }
    // Both the code and the text have to match, with the expected length first: 279 bytes for a
    // status read "Expected 280 got 279".
    QCOMPARE(result, ErrorCodeString(ERR_BPP_EXPECTED_LENGTH, QStringLiteral("Unexpected packet length. Expected %1 got %2")
                                                                  .arg(expected)
                                                                  .arg(length)));
    QVERIFY(untouched);
}

void tst_ActiveBurdenStatus::tolerance_data()
{
    QTest::addColumn<ActiveBurdenStatus>("status");
    QTest::addColumn<bool>("notValid");
    QTest::addColumn<bool>("stable");
    QTest::addColumn<bool>("within");
    // Indexes 0, 12 and 13 count as not valid burdens, and that alone makes them stable and within
    // tolerance: this row is 50 % off in sub-state 0 and still expects true for both.
    QTest::newRow("index 12, far off") << adjusted(12, 50, true, 1, 0) << true << true << true;
    QTest::newRow("index 13, below") << adjusted(13, -20, false, 0, 0) << true << true << true;
    QTest::newRow("index 0") << adjusted(0, -20, true, 1, 1) << true << true << true;
    // Index 1 is a valid burden, yet 20 % below target with the tight tolerance still counts as
    // within.
    QTest::newRow("index 1, below") << adjusted(1, -20, true) << false << true << true;
    // The allowed excess depends on the index and on the tight flag: 10.8 against 10 passes at
    // index 3, but fails there with the tight flag and fails at index 5 without it.
    QTest::newRow("index 3, 8 % above") << adjusted(3, 8, false) << false << true << true;
    QTest::newRow("index 3, 8 % above, tight") << adjusted(3, 8, true) << false << true << false;
    QTest::newRow("index 3, 4 % above, tight") << adjusted(3, 4, true) << false << true << true;
    QTest::newRow("index 5, 8 % above") << adjusted(5, 8, false) << false << true << false;
    QTest::newRow("index 2, 11 % above") << adjusted(2, 11, false) << false << true << false;
    // The band is one-sided. A magnitude of 9.99 against 10 is already outside, while the index 4
    // row below, exactly on target, is within.
    QTest::newRow("index 3, 0.1 % below") << adjusted(3, -0.1, false) << false << true << false;
    QTest::newRow("index 5, 0.1 % below, tight") << adjusted(5, -0.1, true) << false << true << false;
    QTest::newRow("index 4, on target, settling") << adjusted(4, 0, false, 1, 1) << false << false << true;
    // With no target to compare against, the answer has to be "outside", even though the status is
    // stable.
    QTest::newRow("index 6, no target") << [] {
        ActiveBurdenStatus s = adjusted(6, 0, false);
        s.targetBurdenPolar = Complex();
        return s;
    }() << false << true << false;
}

void tst_ActiveBurdenStatus::tolerance()
{
    QFETCH(ActiveBurdenStatus, status);
    QFETCH(bool, notValid);
    QFETCH(bool, stable);
    QFETCH(bool, within);
    QCOMPARE(status.isNotValidBurden(), notValid);
    QCOMPARE(status.isStable(), stable);
    QCOMPARE(status.isWithinTolerance(), within);
    // Checked on every row, so indexes 0 to 6, 12 and 13 are covered; 1 and 2 are the ones that
    // must answer true.
    QCOMPARE(status.hasElectronicBurdenConfigured(),
             status.configuredBurdenIndex == 1 || status.configuredBurdenIndex == 2);
}

void tst_ActiveBurdenStatus::displayText_data()
{
    QTest::addColumn<ActiveBurdenStatus>("status");
    QTest::addColumn<QString>("text");
    // The operating mode is decided first. Modes 3 and 4 give the calibration texts even at index
    // 12, and mode 0 gives the external or passive text however far off the burden is.
    QTest::newRow("inductor calibration") << adjusted(3, 0, false, 3) << "CAL MODE: INDUCTORS";
    QTest::newRow("resistor calibration") << adjusted(12, 0, false, 4) << "CAL MODE: RESISTORS";
    QTest::newRow("passive, index 12") << adjusted(12, 0, false, 0) << "EXTERNAL MODE";
    QTest::newRow("passive, index 3") << adjusted(3, 40, false, 0) << "PASSIVE MODE";
    // At index 1 in mode 1 the text is fixed: neither the 40 % deviation nor sub-state 0 in the
    // next row changes it.
    QTest::newRow("index 1") << adjusted(1, 40, false) << "FIXED";
    QTest::newRow("index 1, tight") << adjusted(1, 40, true, 1, 0) << "FIXED";
    QTest::newRow("8 % at index 3") << adjusted(3, 8, false) << "IN TOLERANCE (STABLE)";
    QTest::newRow("8 % at index 3, tight") << adjusted(3, 8, true) << "OUT OF TOLERANCE";
    QTest::newRow("within, settling") << adjusted(3, 2, true, 1, 1) << "IN TOLERANCE (ADJUSTING)";
    // The hold flag outranks the sub-state: with sub-state 1 the text would be ADJUSTING, as in
    // the row above. Outside tolerance it likewise replaces OUT OF TOLERANCE with plain HOLD.
    QTest::newRow("within, held") << adjusted(3, 2, true, 1, 1, true) << "IN TOLERANCE (HOLD)";
    QTest::newRow("outside, held") << adjusted(3, -2, true, 1, 3, true) << "HOLD";
    QTest::newRow("outside, settling") << adjusted(3, -2, true, 1, 1) << "ADJUSTING";
    // Index 12 counts as stable and within tolerance, so 30 % off in sub-state 1 still reads as
    // stable.
    QTest::newRow("index 12, active") << adjusted(12, 30, true, 1, 1) << "IN TOLERANCE (STABLE)";
}

void tst_ActiveBurdenStatus::displayText()
{
    QFETCH(ActiveBurdenStatus, status);
    QFETCH(QString, text);
    QCOMPARE(status.getActiveBurdenStatus(), text);
}

void tst_ActiveBurdenStatus::temperatures()
{
    ActiveBurdenStatus s;
    // The default readings of -300 lie below both limits.
    QVERIFY(!s.isTooHot(90));
    QVERIFY(s.isCoolEnough(70));
    // Both limits are strict: a reading of exactly 90 is not too hot, and one of exactly 70 is not
    // yet cool enough.
    s.temperature2 = 90;
    QVERIFY(!s.isTooHot(90));
    QVERIFY(!s.isCoolEnough(70));
    s.temperature2 = 70;
    QVERIFY(!s.isCoolEnough(70));
    s.temperature2 = 69.5f;
    QVERIFY(s.isCoolEnough(70));
    // One sensor above the limit is enough, although temperature2 is back at 69.5.
    s.temperature3 = 90.5f;
    QVERIFY(s.isTooHot(90));
}

void tst_ActiveBurdenStatus::targetAdmittance()
{
    ActiveBurdenStatus s;
    s.targetBurdenPolar = Complex(2, 30);
    const Complex y = s.getTargetAdmitRect();
    // The admittance is the reciprocal in rectangular form: 1 / (2 at 30 degrees) is 0.5 at -30
    // degrees, so a is 0.5 * cos 30 = 0.433 and b is -0.25.
    QVERIFY(std::abs(y.a - 0.5 * std::sqrt(3.0) / 2) < 1e-12);
    QVERIFY(std::abs(y.b + 0.25) < 1e-12);
}

void tst_ActiveBurdenStatus::json()
{
    const ActiveBurdenStatus sample = sampleStatus();
    const QJsonObject json = sample.toJsonObj();
    // Eleven complex values, nineteen plain fields and the nested comparator status; a new field
    // changes this count.
    QCOMPARE(json.size(), 31);
    QCOMPARE(json.value("targetBurdenPolar"), QJsonValue(QJsonArray{1.0, 0.0}));
    // The tick count is written as text because a JSON number held as a double is exact only up to
    // 2^53, and this value is far larger.
    QCOMPARE(json.value("tickCnt"), QJsonValue("18364758544493064720"));
    QCOMPARE(json.value("compStatus").toObject().size(), 8);
    QVERIFY(ActiveBurdenStatus(json) == sample);
    QCOMPARE(ActiveBurdenStatus(QJsonArray{}), ActiveBurdenStatus());
    QCOMPARE(ActiveBurdenStatus().temperature0, -300.0f);

    ActiveBurdenCompStatus a = sampleComp();
    ActiveBurdenCompStatus b = a;
    b.currentIsDetected = true;
    QVERIFY(a != b);
    // The number 1 is not accepted as a flag: isA1XA stays false, while a real boolean is read.
    const ActiveBurdenCompStatus read(QJsonObject{{"voltageRms", 1.25}, {"isA1XA", 1}, {"stopAdjusting", true}});
    QCOMPARE(read.voltageRms, 1.25);
    QCOMPARE(read.isA1XA, false);
    QCOMPARE(read.stopAdjusting, true);
}

void tst_ActiveBurdenStatus::calibrationResults()
{
    BurdenMeas meas;
    QCOMPARE(meas.fromWire(m_images.at(4)), ErrorCodeString());
    // Covers both ends of the two tables. Entry 255 of upperLimit ends at byte 4096, where
    // lowerLimit begins, so a wrong table size shows up here.
    for (int i : {0, 1, 128, 255}) {
        QCOMPARE(meas.upperLimit[i], Complex(i + 0.5, -i));
        QCOMPARE(meas.lowerLimit[i], Complex(2.0 * i, 0.25 * i));
    }
    QCOMPARE(meas.toWire().toHex(), m_images.at(4).toHex());
}

ORVANE_TEST_GUILESS_MAIN(tst_ActiveBurdenStatus)
#include "tst_ActiveBurdenStatus.moc"
