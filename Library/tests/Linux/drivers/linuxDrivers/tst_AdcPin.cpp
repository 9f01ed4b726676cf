/*
 * Checks that a pin turns the raw count in its sysfs file into volts, using files under a scratch
 * root. Missing and empty inputs give 0.0, so a caller cannot tell them from a real zero.
 */
#include "Linux/drivers/linuxDrivers/AdcPin.h"
#include "helpers/TestRegistry.h"

#include "helpers/ScratchRoot.h"

#include <QTest>

class tst_AdcPin : public QObject
{
    Q_OBJECT

private slots:
    void readInputVoltage_data();
    void readInputVoltage();
    void eachReadingReadsTheInputAgain();
};

void tst_AdcPin::readInputVoltage_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<double>("volts");

    // Volts are raw * 1.8 / 4095, so the highest 12-bit count gives 1.8 V and 2048 gives about
    // 0.9002 V.
    QTest::newRow("full scale") << true << QByteArray("4095\n") << 1.8;
    QTest::newRow("zero") << true << QByteArray("0\n") << 0.0;
    QTest::newRow("mid scale") << true << QByteArray("2048\n") << 2048 * 1.8 / 4095;
    QTest::newRow("never gives a reading") << true << QByteArray() << 0.0;
    QTest::newRow("missing input") << false << QByteArray() << 0.0;
}

void tst_AdcPin::readInputVoltage()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, content);
    QFETCH(double, volts);
    ScratchRoot root;
    if (present)
        root.writeFile("/sys/bus/iio/devices/iio:device1/in_voltage12_raw", content);
    // The first number picks the device and the second the channel: iio:device1 and
    // in_voltage12_raw.
    QCOMPARE(AdcPin(1, 12).readInputVoltage(), volts);
}

// One pin read again and again follows its input, including one that
// appears after the first reading and one rewritten shorter.
void tst_AdcPin::eachReadingReadsTheInputAgain()
{
    ScratchRoot root;
    const QString input = QStringLiteral("/sys/bus/iio/devices/iio:device0/in_voltage3_raw");
    AdcPin pin(0, 3);
    QCOMPARE(pin.readInputVoltage(), 0.0);
    root.writeFile(input, "4095\n");
    QCOMPARE(pin.readInputVoltage(), 1.8);
    // Read again with the file unchanged, so a second reading must not start at the end of the
    // first.
    QCOMPARE(pin.readInputVoltage(), 1.8);
    // Leftover digits of 4095 must not join the 7; the result is about 0.0031 V.
    root.writeFile(input, "7\n");
    QCOMPARE(pin.readInputVoltage(), 7 * 1.8 / 4095);
}

ORVANE_TEST_GUILESS_MAIN(tst_AdcPin)
#include "tst_AdcPin.moc"
