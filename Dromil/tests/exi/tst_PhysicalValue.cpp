/*
 * Checks the conversion between a physical quantity held as a double and a 16-bit value with a
 * power-of-ten multiplier, in both directions. Qt Test calls the matching _data method first, then
 * runs the test once for each row, fetching columns by name and type. Both tests put a row through
 * the plain-number function and the DIN structure, so the two paths must agree.
 */
#include "drivers/exi/PhysicalValue.h"
#include "helpers/TestRegistry.h"

#include <QTest>

#include <cmath>
#include <limits>

class tst_PhysicalValue : public QObject
{
    Q_OBJECT

private slots:
    void sent_data();
    void sent();
    void received_data();
    void received();
};

void tst_PhysicalValue::sent_data()
{
    QTest::addColumn<double>("physical");
    QTest::addColumn<int>("multiplier");
    QTest::addColumn<int>("value");
    QTest::newRow("100000 W in kW") << 100000.0 << 3 << 100;
    QTest::newRow("50000 W in kW") << 50000.0 << 3 << 50;
    // 999 / 10^3 is 0.999; dropping the fraction gives 0, where rounding would give 1.
    QTest::newRow("999 W truncated to 0 kW") << 999.0 << 3 << 0;
    QTest::newRow("125.9 A truncated") << 125.9 << 0 << 125;
    QTest::newRow("410.6 V truncated") << 410.6 << 0 << 410;
    QTest::newRow("5.5 A truncated") << 5.5 << 0 << 5;
    QTest::newRow("negative toward zero") << -2.9 << 0 << -2;
    // 350.7 has no exact binary form, so a scaled result a hair under 3507 would truncate to 3506.
    QTest::newRow("tenths") << 350.7 << -1 << 3507;
    // Out-of-range input must stop at the int16_t limits, not wrap around.
    QTest::newRow("saturates high") << 1.0e6 << 0 << 32767;
    QTest::newRow("saturates low") << -1.0e6 << 0 << -32768;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 0 << 32767;
    QTest::newRow("not a number") << std::nan("") << 0 << 0;
}

void tst_PhysicalValue::sent()
{
    QFETCH(double, physical);
    QFETCH(int, multiplier);
    QFETCH(int, value);
    QCOMPARE(int(PhysicalValue::valueFor(physical, multiplier)), value);

    const DinPhysicalValueType din = PhysicalValue::din(physical, int8_t(multiplier), DinUnitSymbolType::W);
    QCOMPARE(int(din.Value), value);
    QCOMPARE(int(din.Multiplier), multiplier);
    QVERIFY(din.Unit_isUsed);
    QCOMPARE(din.Unit, DinUnitSymbolType::W);
}

void tst_PhysicalValue::received_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("multiplier");
    QTest::addColumn<double>("physical");
    QTest::newRow("50 x 10^1 V is 500 V") << 50 << 1 << 500.0;
    QTest::newRow("995 x 10^-1 A is 99.5 A") << 995 << -1 << 99.5;
    QTest::newRow("3855 x 10^-1 V") << 3855 << -1 << 385.5;
    QTest::newRow("50 kW") << 50 << 3 << 50000.0;
    QTest::newRow("milli") << -5 << -3 << -0.005;
    QTest::newRow("plain") << 380 << 0 << 380.0;
}

void tst_PhysicalValue::received()
{
    QFETCH(int, value);
    QFETCH(int, multiplier);
    QFETCH(double, physical);
    // QCOMPARE compares doubles with a relative tolerance, so a tiny scaling error in 99.5 or
    // -0.005 still passes.
    QCOMPARE(PhysicalValue::toDouble(int16_t(value), multiplier), physical);
    DinPhysicalValueType din;
    din.Value = int16_t(value);
    din.Multiplier = int8_t(multiplier);
    QCOMPARE(PhysicalValue::toDouble(din), physical);
}

ORVANE_TEST_GUILESS_MAIN(tst_PhysicalValue)
#include "tst_PhysicalValue.moc"
