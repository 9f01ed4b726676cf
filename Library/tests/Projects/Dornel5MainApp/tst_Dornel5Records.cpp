/*
 * Checks the charge parameter, status and ADC records against byte images and, for the first two,
 * through JSON, then the rules built on them: valid operating points, working fans, temperature
 * and bus limits, and the estimated current. One Python script supplies both the images and the
 * reference estimates, and initTestCase runs it once for the tests that need it. Each record image
 * comes as a pair with zero and filled gaps, followed by three estimates, so the tests find their
 * data by position. The sample builders repeat the script's values and must change together with
 * it.
 */
#include "Projects/Dornel5MainApp/Dornel5AdcValue.h"
#include "Projects/Dornel5MainApp/Dornel5ChargeParameter.h"
#include "Projects/Dornel5MainApp/Dornel5Status.h"
#include "helpers/TestRegistry.h"
#include "helpers/JsonRoundTrip.h"
#include "helpers/WireImageCheck.h"

#include "Common/PythonOracle.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <cmath>
#include <cstring>

namespace {
// Each image twice, built at the documented offsets: gaps zero, then 0xEE.
// Then the current estimates of three statuses, each step in the precision
// the box's own estimate uses (numpy float32 where it is single), as the
// eight bytes of the double.
const char* dornel5ImagesScript = R"PY(
import numpy as np

def param(b, at):
    b[at:at + 2] = bytes([3, 4])
    struct.pack_into('<3f', b, at + 4, 350.0, 400.0, 62.5)

def status(b):
    b[0:12] = bytes([1, 0, 1, 1, 0, 1, 0, 1, 1, 0, 1, 1])
    struct.pack_into('<2f', b, 12, 40.5, 70.25)
    struct.pack_into('<6f', b, 20, 4100.0, 4200.0, 4300.0, 4400.0, 4500.0, 4600.0)
    struct.pack_into('<3f', b, 44, 8800.0, 1.25, -2.5)
    b[56:58] = bytes([33, 201])
    struct.pack_into('<6f', b, 60, 41.0, 42.0, 43.0, 44.0, 45.0, -300.0)
    struct.pack_into('<6f', b, 84, 35.5, 24.0, 55.0, 401.5, 352.25, 3.75)
    b[108:112] = bytes([2, 1, 3, 7])
    struct.pack_into('<Qi', b, 112, 0x0123456789ABCDEF, -300)
    param(b, 124)
    b[140] = 9
    struct.pack_into('<i', b, 144, 12)
    b[148] = 4
    struct.pack_into('<iii3f', b, 152, -11, 5, 17, 399.0, 351.0, 2.5)

def both(size, fill, gaps):
    for pad in (0, 0xEE):
        b = bytearray(size)
        for at in gaps:
            b[at] = pad
        fill(b)
        print(b.hex())

both(16, lambda b: param(b, 0), [2, 3])
both(176, status, [58, 59, 126, 127, 141, 142, 143, 149, 150, 151])
adc = bytearray(396)
for i in range(198):
    struct.pack_into('<H', adc, 2 * i, 65535 - 301 * i)
print(adc.hex())
print(adc.hex())

def estimate(fans, dc, vreg, elements, mode, sub):
    total = 0.0
    for rpm in fans:
        r = np.float32(rpm)
        total += 2.06e-7 * float(r * r) - 3.01e-4 * float(r) + 0.0877
    power = 250 + 48 * total + 150
    ohms = np.float32(96 if mode == 4 or sub == 7 else 48)
    reg = (np.float32(dc) - np.float32(vreg)) / ohms
    elem = np.float32(elements) * np.float32(dc) / np.float32(96)
    return power / float(np.float32(dc)) + (float(reg) + float(elem))

print(struct.pack('<d', estimate([0] * 6, 400, 352, 4, 3, 7)).hex())
print(struct.pack('<d', estimate([0] * 6, 400, 352, 4, 3, 6)).hex())
print(struct.pack('<d', estimate([4100.5, 4200, 4333.3, 0, 5000, 6100], 401.7, 351.9, 9, 4, 2)).hex())
)PY";

// Equals param() in the script, where mode and heater board are the bytes 3 and 4. sampleStatus
// embeds this same record at offset 124.
Dornel5ChargeParameter sampleParam()
{
    return Dornel5ChargeParameter(DORNEL5_MODE_DC_400V, DORNEL5_HEATER_BOARD_4, 350, 400, 62.5f);
}

// Mirrors status() in the script. htr6Temp is left at its default of -300, which the image also
// holds, and temperaturesAndBus relies on that unread sensor.
Dornel5Status sampleStatus()
{
    Dornel5Status s;
    s.pwr48VdcEnabled = true;
    s.pwr48VacS1Enabled = true;
    s.pwr24VHtrEnabled = true;
    s.pwr48VS2SenseOn = true;
    s.pwr24VS2SenseOn = true;
    s.pwr24VSenseOn = true;
    s.pwr24VSafetySenseOn = true;
    s.pwrEStopSenseOn = true;
    s.fanDutyCycleHtr = 40.5f;
    s.fanDutyCycleReg = 70.25f;
    s.heaterFan1Rpm = 4100;
    s.heaterFan2Rpm = 4200;
    s.heaterFan3Rpm = 4300;
    s.heaterFan4Rpm = 4400;
    s.heaterFan5Rpm = 4500;
    s.heaterFan6Rpm = 4600;
    s.regFanRpm = 8800;
    s.dacDcTestV = 1.25f;
    s.dacDebugA = -2.5f;
    s.dptValAcTest1 = 33;
    s.dptValAcTest2 = 201;
    s.htr1Temp = 41;
    s.htr2Temp = 42;
    s.htr3Temp = 43;
    s.htr4Temp = 44;
    s.htr5Temp = 45;
    s.regTemp = 35.5f;
    s.ambientTemp = 24;
    s.humidity = 55;
    s.dcPlusVolts = 401.5f;
    s.vRegVolts = 352.25f;
    s.selfTestAmps = 3.75f;
    s.lidStatus = 2;
    s.eStopStatus = 1;
    s.dornel5Mode = DORNEL5_MODE_DC_400V;
    s.subState = DORNEL5_STATE_DC_STEADY_STATE;
    s.tickCnt = 0x0123456789ABCDEFull;
    s.lastErrCode = -300;
    s.chargeParam = sampleParam();
    s.regulatorMode = 9;
    s.numElements = 12;
    s.boardRevLevel = 4;
    s.selfTestErrCode = -11;
    s.selfTestErrSubSate = 5;
    s.selfTestErrElem = 17;
    s.selfTestDcPlusVolts = 399;
    s.selfTestVregVolts = 351;
    s.selfTestSelfTestAmps = 2.5f;
    return s;
}

Dornel5AdcValue sampleAdc()
{
    Dornel5AdcValue adc;
    // Runs from 65535 down to 65535 - 301 * 197 = 6238, so no sample wraps and the first ones have
    // their top bit set.
    for (int i = 0; i < Dornel5AdcValue::chanBufferSize3; ++i)
        adc.adc3Buffer[std::size_t(i)] = quint16(65535 - 301 * i);
    return adc;
}

// Sets just the inputs of the estimate. The mode goes into chargeParam, not into dornel5Mode, and
// the fan speeds stay at their defaults, matching the zeros the script passes.
Dornel5Status estimating(float dcPlusVolts, float vRegVolts, qint32 elements, quint8 mode, quint8 subState)
{
    Dornel5Status s;
    s.dcPlusVolts = dcPlusVolts;
    s.vRegVolts = vRegVolts;
    s.numElements = elements;
    s.chargeParam.mode = mode;
    s.subState = subState;
    return s;
}

// The image must hold at least eight bytes. They are copied as they stand, so the script's
// little-endian packing has to match the byte order of the machine running the test.
double doubleOf(const QByteArray& image)
{
    double value = 0;
    std::memcpy(&value, image.constData(), sizeof value);
    return value;
}
}

// Dornel5AdcValue has no equality of its own: its samples stand for it. In
// the global namespace, where the image check finds it.
static bool operator==(const Dornel5AdcValue& a, const Dornel5AdcValue& b)
{
    return a.adc3Buffer == b.adc3Buffer;
}

class tst_Dornel5Records : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void byteImages_data();
    void byteImages();
    void jsonRoundTrips_data();
    void jsonRoundTrips();
    void jsonForms();
    void selfTestSubStateKey();
    void operatingPointValidity_data();
    void operatingPointValidity();
    void fansPerMode_data();
    void fansPerMode();
    void absentBoxHasNoTemperatures();
    void temperaturesAndBus();
    void estimatedCurrent_data();
    void estimatedCurrent();
    void noBusVoltageGivesNoEstimate();

private:
    // Positions 0 and 1 hold the charge parameter, 2 and 3 the status, 4 and 5 the ADC buffer, 6
    // to 8 the estimates.
    QList<QByteArray> m_images;
};

void tst_Dornel5Records::initTestCase()
{
    QString error;
    m_images = PythonOracle::images(dornel5ImagesScript, &error);
    // Three pairs of images and three estimates make nine.
    QVERIFY2(m_images.size() == 9, qPrintable(error));
}

void tst_Dornel5Records::byteImages_data()
{
    QTest::addColumn<int>("record");
    QTest::addColumn<int>("size");
    QTest::newRow("charge parameter") << 0 << 16;
    QTest::newRow("status") << 1 << 176;
    QTest::newRow("ADC buffer") << 2 << 396;
}

void tst_Dornel5Records::byteImages()
{
    QFETCH(int, record);
    QFETCH(int, size);
    // Record r has its images at 2r and 2r + 1, so the status (1) uses 2 and 3. The ADC buffer has
    // no gaps, and its two images are identical.
    const QByteArray zeroPadded = m_images.at(2 * record);
    const QByteArray padFilled = m_images.at(2 * record + 1);
    QCOMPARE(zeroPadded.size(), size);
    // The helpers answer with a description of the first problem; an empty text means the record
    // passed.
    QString mismatch;
    switch (record) {
    case 0: mismatch = wireImageMismatch(sampleParam(), zeroPadded, padFilled); break;
    case 1: mismatch = wireImageMismatch(sampleStatus(), zeroPadded, padFilled); break;
    default: mismatch = wireImageMismatch(sampleAdc(), zeroPadded, padFilled); break;
    }
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void tst_Dornel5Records::jsonRoundTrips_data()
{
    QTest::addColumn<int>("record");
    QTest::newRow("charge parameter") << 0;
    QTest::newRow("status") << 1;
    QTest::newRow("default status, no temperatures read") << 2;
}

void tst_Dornel5Records::jsonRoundTrips()
{
    QFETCH(int, record);
    QString mismatch;
    switch (record) {
    case 0: mismatch = jsonRoundTripMismatch(sampleParam()); break;
    case 1: mismatch = jsonRoundTripMismatch(sampleStatus()); break;
    // Covers a record whose temperatures are still -300, which has to survive the trip through
    // JSON like a real reading.
    default: mismatch = jsonRoundTripMismatch(Dornel5Status()); break;
    }
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void tst_Dornel5Records::jsonForms()
{
    // 0x0123456789ABCDEF exceeds 2^53, so it is written as text to keep its last digits.
    QCOMPARE(sampleStatus().toJsonObj().value("tickCnt"), QJsonValue("81985529216486895"));
    QCOMPARE(sampleStatus().toJsonObj().value("chargeParam").toObject().value("heaterBoard"), QJsonValue(4));
    // An array in place of an object yields the default status. The two are compared through their
    // encoded bytes.
    QCOMPARE(Dornel5Status(QJsonArray{1}).toWire(), Dornel5Status().toWire());
}

void tst_Dornel5Records::selfTestSubStateKey()
{
    // The spelling of this key is part of the JSON form: a value under the other spelling is
    // ignored and the field stays 0.
    QVERIFY(sampleStatus().toJsonObj().contains("selfTestErrSubSate"));
    QCOMPARE(Dornel5Status(QJsonObject{{"selfTestErrSubSate", 6}}).selfTestErrSubSate, 6);
    QCOMPARE(Dornel5Status(QJsonObject{{"selfTestErrSubState", 6}}).selfTestErrSubSate, 0);
}

void tst_Dornel5Records::operatingPointValidity_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("heaterBoard");
    QTest::addColumn<float>("preCharge");
    QTest::addColumn<float>("voltage");
    QTest::addColumn<float>("current");
    QTest::addColumn<bool>("valid");
    // The current limit in DC 400 V mode depends on the heater board: 375 A is accepted with board
    // value 0 but not with board 3, which does accept 65 A.
    QTest::newRow("DC 400 V, all boards, 375 A") << 3 << 0 << 350.0f << 400.0f << 375.0f << true;
    QTest::newRow("DC 400 V, board 3, 375 A") << 3 << 3 << 350.0f << 400.0f << 375.0f << false;
    QTest::newRow("DC 400 V, board 3, 65 A") << 3 << 3 << 350.0f << 400.0f << 65.0f << true;
    // In this mode the pre-charge has a lower limit and may not exceed the target voltage either:
    // 299 V is refused, and so is 400.5 V for a 400 V target.
    QTest::newRow("DC 400 V, pre-charge 299 V") << 3 << 0 << 299.0f << 400.0f << 100.0f << false;
    QTest::newRow("DC 400 V, pre-charge 400.5 V") << 3 << 0 << 400.5f << 400.0f << 100.0f << false;
    QTest::newRow("DC 400 V, 319 V") << 3 << 0 << 350.0f << 319.0f << 100.0f << false;
    // Mode 4 is not checked against limits, and neither is mode 2 in the last row, where even a
    // current of -1 A passes.
    QTest::newRow("DC 800 V takes anything") << 4 << 0 << 0.0f << 900.0f << 1000.0f << true;
    // 200 A is still accepted and 200.5 A is not, so the AC current limit includes 200 itself.
    QTest::newRow("AC 420 V, 200 A") << 1 << 0 << 0.0f << 420.0f << 200.0f << true;
    QTest::newRow("AC 200.5 A") << 1 << 0 << 0.0f << 420.0f << 200.5f << false;
    QTest::newRow("AC 79 V") << 1 << 0 << 0.0f << 79.0f << 10.0f << false;
    QTest::newRow("AC ignores the pre-charge") << 1 << 0 << -50.0f << 230.0f << 10.0f << true;
    QTest::newRow("three-phase takes anything") << 2 << 0 << 0.0f << 5.0f << -1.0f << true;
}

void tst_Dornel5Records::operatingPointValidity()
{
    QFETCH(int, mode);
    QFETCH(int, heaterBoard);
    QFETCH(float, preCharge);
    QFETCH(float, voltage);
    QFETCH(float, current);
    QFETCH(bool, valid);
    QCOMPARE(Dornel5ChargeParameter(quint8(mode), quint8(heaterBoard), preCharge, voltage, current).isValid(), valid);
}

void tst_Dornel5Records::fansPerMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("working");
    // Modes 1 and 2 judge heater fans 1 to 3, while 0 and 3 judge all six, so the same speeds give
    // different answers.
    QTest::newRow("single phase runs fans 1 to 3") << 1 << true;
    QTest::newRow("three phase runs fans 1 to 3") << 2 << true;
    QTest::newRow("DC 400 V runs all six") << 3 << false;
    QTest::newRow("idle counts all six") << 0 << false;
}

void tst_Dornel5Records::fansPerMode()
{
    QFETCH(int, mode);
    QFETCH(bool, working);
    Dornel5Status status;
    status.dornel5Mode = quint8(mode);
    // Fans 4 to 6 are left unset, which is what makes the modes that count all six fail.
    status.regFanRpm = 8000;
    status.heaterFan1Rpm = 4000;
    status.heaterFan2Rpm = 4100;
    status.heaterFan3Rpm = 4200;
    // The minimums are inclusive: the regulator fan at exactly 8000 and heater fan 1 at exactly
    // 4000 pass.
    QCOMPARE(status.areAllFansWorking(8000, 4000), working);
    QCOMPARE(status.areAllHeaterFansWorking(4000), working);
    // A regulator fan one rpm short fails in every mode tested, even when the heater fans are
    // fine.
    QVERIFY(!status.areAllFansWorking(8001, 4000));
}

void tst_Dornel5Records::absentBoxHasNoTemperatures()
{
    // A box that never answered has read no temperature: -300.0, not 0 °C,
    // so nothing takes its silence for a cool box.
    const Dornel5Status status;
    for (float t : {status.htr1Temp, status.htr2Temp, status.htr3Temp, status.htr4Temp, status.htr5Temp,
                    status.htr6Temp, status.regTemp, status.ambientTemp})
        QCOMPARE(t, -300.0f);
    // Unread sensors must fail the check even though -300 lies far below both limits; an upper
    // bound alone would let them through.
    QVERIFY(!status.areAllTemperaturesValid(60, 90));
    QCOMPARE(status.toJsonObj().value("htr6Temp"), QJsonValue(-300));
}

void tst_Dornel5Records::temperaturesAndBus()
{
    Dornel5Status status = sampleStatus(); // heater 6 not read
    // One unread heater is enough to refuse the whole set; the next lines supply it and the same
    // record passes.
    QVERIFY(!status.areAllTemperaturesValid(60, 90));
    status.htr6Temp = 46;
    // The first limit applies to the regulator (35.5) and the second to the heaters (highest 46).
    // Both are inclusive, and each of the next two lines lowers one of them just below its
    // reading.
    QVERIFY(status.areAllTemperaturesValid(35.5f, 46));
    QVERIFY(!status.areAllTemperaturesValid(35, 46));
    QVERIFY(!status.areAllTemperaturesValid(35.5f, 45.9f));

    // 401.5 V bus, 352.25 V regulator: a ratio of 0.877.
    QVERIFY(status.isBusVoltageValid(401.5f, 402, 352.25f, 360, 0.87f));
    // Each refusal breaks one condition: the bus above its maximum of 401, the regulator below its
    // minimum of 353, then the ratio 0.877 below the required 0.88.
    QVERIFY(!status.isBusVoltageValid(380, 401, 300, 360, 0.87f));
    QVERIFY(!status.isBusVoltageValid(380, 420, 353, 360, 0.87f));
    QVERIFY(!status.isBusVoltageValid(380, 420, 300, 360, 0.88f));
}

void tst_Dornel5Records::estimatedCurrent_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("oracle");
    QTest::addColumn<double>("about");
    // By hand: fans at rest give 6 * 0.0877 * 48 = 25.26 W, plus 400 W over 400 V is 1.063 A. The
    // regulator adds 48 V / 96 ohm = 0.5 A and the elements 4 * 400 / 96 = 16.667 A, in total
    // 18.2298 A.
    QTest::newRow("steady state: 96 ohm regulator") << 0 << 6 << 18.2298;
    // Outside the steady state the regulator counts as 48 ohm, so its share is 1.0 A instead of
    // 0.5 A.
    QTest::newRow("ramping up: 48 ohm regulator") << 1 << 7 << 18.7298;
    // An expected value of 0 means there is no hand-worked figure, and the script's result is the
    // sole reference. Mode 4 takes the 96 ohm branch there without being in sub-state 7.
    QTest::newRow("DC 800 V, fans running") << 2 << 8 << 0.0;
}

void tst_Dornel5Records::estimatedCurrent()
{
    QFETCH(int, status);
    QFETCH(int, oracle);
    QFETCH(double, about);
    Dornel5Status statuses[] = {estimating(400, 352, 4, DORNEL5_MODE_DC_400V, DORNEL5_STATE_DC_STEADY_STATE),
                                estimating(400, 352, 4, DORNEL5_MODE_DC_400V, DORNEL5_STATE_DC_RAMPING_UP),
                                estimating(401.7f, 351.9f, 9, DORNEL5_MODE_DC_800V, 2)};
    // Heater fan 4 is left at rest on purpose of matching the 0 in fourth place of the script's
    // list.
    Dornel5Status& running = statuses[2];
    running.heaterFan1Rpm = 4100.5f;
    running.heaterFan2Rpm = 4200;
    running.heaterFan3Rpm = 4333.3f;
    running.heaterFan5Rpm = 5000;
    running.heaterFan6Rpm = 6100;
    const double estimate = statuses[status].estimateCurrent();
    // QCOMPARE on doubles allows a relative difference of about 1e-12, much finer than single
    // precision, so a step computed in the wrong precision can show up.
    QCOMPARE(estimate, doubleOf(m_images.at(oracle)));
    // 5e-5 is half a unit in the fourth decimal, the precision to which the hand-worked figures
    // are given.
    if (about != 0)
        QVERIFY2(std::abs(estimate - about) < 5e-5, qPrintable(QString::number(estimate, 'g', 17)));
}

void tst_Dornel5Records::noBusVoltageGivesNoEstimate()
{
    // The supply power is divided by the bus voltage, so 0 V gives infinity rather than an error
    // value. Callers have to test the result with isfinite before using it.
    QVERIFY(!std::isfinite(estimating(0, 0, 4, DORNEL5_MODE_DC_400V, 7).estimateCurrent()));
}

ORVANE_TEST_GUILESS_MAIN(tst_Dornel5Records)
#include "tst_Dornel5Records.moc"
