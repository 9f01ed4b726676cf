/*
 * Holds the Dornel7 records to their byte image on the wire, their JSON form and the limits their
 * check methods apply. The expected bytes come from a Python script that packs the fields by
 * offset, apart from the C++ structs. initTestCase runs it once and stores six images; byteImages
 * then picks two by record number and compares them with the sample builders below. The JSON tests
 * reuse the same samples, so a sample value changed here must be changed in the script too.
 */
#include "Projects/Dornel7MainApp/Dornel7CalibrationData.h"
#include "Projects/Dornel7MainApp/Dornel7ChargeParameter.h"
#include "Projects/Dornel7MainApp/Dornel7Status.h"
#include "helpers/TestRegistry.h"
#include "helpers/JsonRoundTrip.h"
#include "helpers/WireImageCheck.h"

#include "Common/PythonOracle.h"

#include <QJsonObject>
#include <QTest>

#include <limits>

namespace {
// Each image twice, built at the documented offsets: gaps zero, then 0xEE.
const char* dornel7ImagesScript = R"PY(
def param(b, at):
    b[at] = 2
    struct.pack_into('<ff', b, at + 4, 240.0, 32.5)

def status(b):
    b[0:4] = bytes([1, 0, 1, 1])
    struct.pack_into('<5f', b, 4, 55.5, 60.25, 3100.0, 3200.0, 9000.0)
    b[24:26] = bytes([17, 200])
    struct.pack_into('<3f', b, 28, 45.5, 38.0, -300.0)
    b[40:44] = bytes([1, 2, 3, 1])
    struct.pack_into('<Qi', b, 48, 0xFEDCBA9876543210, -42)
    param(b, 60)
    b[72:78] = bytes([5, 1, 2, 19, 4, 20])
    struct.pack_into('<ii', b, 80, -7, 3)

def calibration(b):
    b[0:4] = bytes([1, 0, 0, ord('r')])
    struct.pack_into('<4f', b, 4, 240.0, 1.5, 0.75, 0.25)
    struct.pack_into('<9f', b, 20, 10.0, 20.0, 30.0, 40.0, 50.0, 60.0, 70.0, 80.0, float('inf'))
    struct.pack_into('<qB', b, 56, 1700000000123, 99)

def both(size, fill, gaps):
    for pad in (0, 0xEE):
        b = bytearray(size)
        for at in gaps:
            b[at] = pad
        fill(b)
        print(b.hex())

both(12, lambda b: param(b, 0), [1, 2, 3])
both(88, status, [26, 27, 44, 45, 46, 47, 61, 62, 63, 78, 79])
both(72, calibration, range(65, 72))
)PY";

// Must match param() in the script: mode byte 2 at offset 0, then 240.0 and 32.5 as floats at
// offsets 4 and 8. sampleStatus nests the same record at offset 60.
Dornel7ChargeParameter sampleParam()
{
    return Dornel7ChargeParameter(DORNEL7_MODE_AC_SINGLE_PHASE, 240.0f, 32.5f);
}

// Counterpart of status() in the script. Fields left unset count too: the script expects a 0 among
// the four leading flags and -300.0 as the third temperature, and both come from the defaults.
Dornel7Status sampleStatus()
{
    Dornel7Status s;
    s.pwrAcDcEnabled = true;
    s.pwrAcDcSenseOn = true;
    s.pwrDcDcSenseOn = true;
    s.fanDutyCycleHtr = 55.5f;
    s.fanDutyCycleReg = 60.25f;
    s.heaterFan1Rpm = 3100;
    s.heaterFan2Rpm = 3200;
    s.regFanRpm = 9000;
    s.dptValAcTest1 = 17;
    s.dptValAcTest2 = 200;
    s.htrTemp = 45.5f;
    s.regTemp = 38.0f;
    s.alertTemp = true;
    s.dornel7Mode = DORNEL7_MODE_AC_SINGLE_PHASE;
    s.subState = DORNEL7_STATE_AC_SP_UPDATE_BURDENS;
    s.waitForCommand = true;
    // Above the signed 64-bit maximum and far beyond 2^53, so a signed conversion or a trip
    // through a double would change it.
    s.tickCnt = 0xFEDCBA9876543210ull;
    s.lastErrCode = -42;
    s.chargeParam = sampleParam();
    // In the script, loadType and the five bank modes are the bytes 5, 1, 2, 19, 4, 20 from offset
    // 72. Bytes 78 and 79 are padding ahead of the int at 80.
    s.loadType = 5;
    s.bank1Mode = DORNEL7_BANK_BURDEN_R1;
    s.bank2Mode = DORNEL7_BANK_BURDEN_R2;
    s.bank3Mode = DORNEL7_BANK_BURDEN_PARALLEL_FET;
    s.bank4Mode = DORNEL7_BANK_BURDEN_SERIES;
    s.bank5Mode = DORNEL7_BANK_BURDEN_SERIES_FET;
    s.selfTestErrCode = -7;
    s.selfTestErrSubState = 3;
    return s;
}

// Here rev and B5R2 keep their defaults, which the script spells out as 1, 0, 0, 'r' at offset 0
// and as infinity in the ninth resistor float, at offset 52.
Dornel7CalibrationData sampleCalibration()
{
    Dornel7CalibrationData c;
    c.calVoltage = 240;
    c.psAmps = 1.5f;
    c.bigfansAmps = 0.75f;
    c.smallfanAmps = 0.25f;
    c.B1R1 = 10;
    c.B1R2 = 20;
    c.B2R1 = 30;
    c.B2R2 = 40;
    c.B3R1 = 50;
    c.B3R2 = 60;
    c.B4R1 = 70;
    c.B5R1 = 80;
    // Needs more than 32 bits; the script packs it as a signed 64-bit value at offset 56.
    c.calDate = 1700000000123;
    c.dpt1 = 99;
    return c;
}
}

// Qt Test calls initTestCase first and runs a test slot once for each row of its _data partner.
class tst_Dornel7Records : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void byteImages_data();
    void byteImages();
    void chargeParameterImage();
    void jsonRoundTrips_data();
    void jsonRoundTrips();
    void jsonForms();
    void calibrationWithoutRevision();
    void tickCountText_data();
    void tickCountText();
    void operatingPointValidity_data();
    void operatingPointValidity();
    void absentBoxHasNoTemperatures();
    void fansAndTemperatures();

private:
    // Filled by initTestCase, then read by byteImages. Each record has two entries, zero padding
    // before 0xEE padding: record 1, the status, owns indexes 2 and 3.
    QList<QByteArray> m_images;
};

void tst_Dornel7Records::initTestCase()
{
    QString error;
    m_images = PythonOracle::images(dornel7ImagesScript, &error);
    // A failure here makes Qt Test skip the remaining tests, so byteImages can index the list
    // without checking its length. Six is three records times two paddings.
    QVERIFY2(m_images.size() == 6, qPrintable(error));
}

void tst_Dornel7Records::byteImages_data()
{
    // This number picks both the image pair and the switch branch in byteImages, so it has to
    // follow the order of the both() calls in the script.
    QTest::addColumn<int>("record");
    QTest::addColumn<int>("size");
    QTest::newRow("charge parameter") << 0 << 12;
    QTest::newRow("status") << 1 << 88;
    QTest::newRow("calibration, one resistor not calibrated") << 2 << 72;
}

void tst_Dornel7Records::byteImages()
{
    QFETCH(int, record);
    QFETCH(int, size);
    const QByteArray zeroPadded = m_images.at(2 * record);
    const QByteArray padFilled = m_images.at(2 * record + 1);
    QCOMPARE(zeroPadded.size(), size);
    QString mismatch;
    switch (record) {
    case 0: mismatch = wireImageMismatch(sampleParam(), zeroPadded, padFilled); break;
    case 1: mismatch = wireImageMismatch(sampleStatus(), zeroPadded, padFilled); break;
    default: mismatch = wireImageMismatch(sampleCalibration(), zeroPadded, padFilled); break;
    }
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void tst_Dornel7Records::chargeParameterImage()
{
    // Checked against literal bytes: 400.0f is 0x43C80000 and 25.0f is 0x41C80000, stored with the
    // lowest byte first. Bytes 1 to 3 are padding, so the comparison leaves them out.
    const QByteArray image = Dornel7ChargeParameter(3, 400, 25).toWire();
    QCOMPARE(image.size(), 12);
    QCOMPARE(quint8(image.at(0)), quint8(3));
    QCOMPARE(image.mid(4).toHex(' '), QByteArray("00 00 c8 43 00 00 c8 41"));
}

void tst_Dornel7Records::jsonRoundTrips_data()
{
    QTest::addColumn<int>("record");
    QTest::newRow("charge parameter") << 0;
    QTest::newRow("status") << 1;
    QTest::newRow("default status") << 2;
    QTest::newRow("calibration") << 3;
    // Covers unset resistors, whose infinite value a JSON number cannot hold.
    QTest::newRow("default calibration, nothing calibrated") << 4;
}

void tst_Dornel7Records::jsonRoundTrips()
{
    QFETCH(int, record);
    QString mismatch;
    switch (record) {
    case 0: mismatch = jsonRoundTripMismatch(sampleParam()); break;
    case 1: mismatch = jsonRoundTripMismatch(sampleStatus()); break;
    case 2: mismatch = jsonRoundTripMismatch(Dornel7Status()); break;
    case 3: mismatch = jsonRoundTripMismatch(sampleCalibration()); break;
    default: mismatch = jsonRoundTripMismatch(Dornel7CalibrationData()); break;
    }
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void tst_Dornel7Records::jsonForms()
{
    // An uncalibrated resistor travels as JSON's stand-in for infinity.
    QCOMPARE(Dornel7CalibrationData().toJsonObj().value("B5R2"), QJsonValue("Infinity"));
    // The date and the tick count travel as text. A double is exact for whole numbers only up to
    // 2^53, about 9.0e15, while the tick count below is about 1.8e19.
    QCOMPARE(sampleCalibration().toJsonObj().value("calDate"), QJsonValue("1700000000123"));
    QCOMPARE(sampleCalibration().toJsonObj().value("rev"), QJsonValue("1.0.0r"));
    QCOMPARE(sampleStatus().toJsonObj().value("tickCnt"), QJsonValue("18364758544493064720"));
}

void tst_Dornel7Records::calibrationWithoutRevision()
{
    QJsonObject json = Dornel7CalibrationData().toJsonObj();
    json.remove("rev");
    // A missing rev reads as 0.0.0A and not as the default 1.0.0r. The other members come from a
    // default record, so the inequality below rests on rev.
    const Dornel7CalibrationData read(json);
    QCOMPARE(read.rev.toString(), QString("0.0.0A"));
    QVERIFY(read != Dornel7CalibrationData());
    // A text that does not parse ends at the same revision as a missing key.
    json.insert("rev", "not a version");
    QCOMPARE(Dornel7CalibrationData(json).rev.toString(), QString("0.0.0A"));
}

void tst_Dornel7Records::tickCountText_data()
{
    QTest::addColumn<QJsonValue>("sent");
    QTest::addColumn<quint64>("expected");
    // The number 12 is ignored and the default stays, because the count is taken from text.
    QTest::newRow("a JSON number keeps 0") << QJsonValue(12) << quint64(0);
    QTest::newRow("the largest 64-bit value as text")
        << QJsonValue("18446744073709551615") << std::numeric_limits<quint64>::max();
}

void tst_Dornel7Records::tickCountText()
{
    QFETCH(QJsonValue, sent);
    QFETCH(quint64, expected);
    QCOMPARE(Dornel7Status(QJsonObject{{"tickCnt", sent}}).tickCnt, expected);
}

void tst_Dornel7Records::operatingPointValidity_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<float>("voltage");
    QTest::addColumn<float>("current");
    QTest::addColumn<bool>("valid");
    // Limits are inclusive, so 80 V and 80 A pass together. Each rejected row breaks one limit and
    // keeps its other value in range, which ties a failure to that limit.
    QTest::newRow("AC at its lower voltage and upper current") << 2 << 80.0f << 80.0f << true;
    QTest::newRow("AC at 79.9 V") << 2 << 79.9f << 40.0f << false;
    QTest::newRow("AC at 80.1 A") << 2 << 230.0f << 80.1f << false;
    QTest::newRow("AC at 420.1 V") << 2 << 420.1f << 10.0f << false;
    QTest::newRow("DC at its upper bounds") << 3 << 420.0f << 50.0f << true;
    QTest::newRow("DC at 319 V") << 3 << 319.0f << 10.0f << false;
    QTest::newRow("DC with a negative current") << 3 << 400.0f << -0.1f << false;
    QTest::newRow("DC at 50.5 A") << 3 << 400.0f << 50.5f << false;
    // Modes 0 and 1 skip the limits, even for 1000 V at -5 A.
    QTest::newRow("idle takes anything") << 0 << 1000.0f << -5.0f << true;
    QTest::newRow("self test takes anything") << 1 << 0.0f << 500.0f << true;
}

void tst_Dornel7Records::operatingPointValidity()
{
    QFETCH(int, mode);
    QFETCH(float, voltage);
    QFETCH(float, current);
    QFETCH(bool, valid);
    QCOMPARE(Dornel7ChargeParameter(quint8(mode), voltage, current).isValid(), valid);
}

void tst_Dornel7Records::absentBoxHasNoTemperatures()
{
    const Dornel7Status status;
    QCOMPARE(status.htrTemp, -300.0f);
    QCOMPARE(status.regTemp, -300.0f);
    QCOMPARE(status.ambientTemp, -300.0f);
    // The -300 default lies below the limit of 1000 and still must not count as valid, so the
    // check needs more than an upper bound.
    QVERIFY(!status.areAllTemperaturesValid(1000, 1000));
    // The same default is not too hot either, so a false result here does not mean that the
    // readings are valid.
    QVERIFY(!status.isTempTooHot(-299, -299));
}

void tst_Dornel7Records::fansAndTemperatures()
{
    Dornel7Status status = sampleStatus(); // fans 3100, 3200 and 9000 rpm
    // The first limit is for the regulator fan, the second for the heater fans. Reaching a limit
    // is enough: 9000 against 9000 passes.
    QVERIFY(status.areAllFansWorking(9000, 3100));
    QVERIFY(!status.areAllFansWorking(9001, 3100));
    // Fan 1 at 3100 misses the limit by one while fan 2 at 3200 meets it, so one slow fan fails
    // the check.
    QVERIFY(!status.areAllHeaterFansWorking(3101));
    // The sample leaves this at -300, so it needs a real reading before the validity checks.
    status.ambientTemp = 39;
    QVERIFY(status.areAllTemperaturesValid(39, 45.5f));
    QVERIFY(!status.areAllTemperaturesValid(38.5f, 45.5f)); // ambient above the regulator's limit
    // A temperature equal to its limit is not too hot; the heater at 45.5 trips once its limit
    // drops to 45.
    QVERIFY(!status.isTempTooHot(39, 45.5f));
    QVERIFY(status.isTempTooHot(39, 45));
}

ORVANE_TEST_GUILESS_MAIN(tst_Dornel7Records)
#include "tst_Dornel7Records.moc"
