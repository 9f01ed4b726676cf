/*
 * Checks that the thermal zone file, which holds thousandths of a degree Celsius, is turned into
 * degrees, and that an unusable file gives 0.
 */
#include "Linux/drivers/linuxDrivers/TempSensorSom.h"
#include "helpers/TestRegistry.h"

#include "helpers/ScratchRoot.h"

#include <QTest>

class tst_TempSensorSom : public QObject
{
    Q_OBJECT

private slots:
    void getCoreTempDegC_data();
    void getCoreTempDegC();
};

void tst_TempSensorSom::getCoreTempDegC_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<double>("degrees");

    // 45123 / 1000 = 45.123.
    QTest::newRow("warm") << true << QByteArray("45123\n") << 45.123;
    QTest::newRow("below zero") << true << QByteArray("-5000\n") << -5.0;
    // The file exists but is empty; the next row has no file at all. Callers can't tell either
    // from a true 0 degrees.
    QTest::newRow("never gives a reading") << true << QByteArray() << 0.0;
    QTest::newRow("missing zone") << false << QByteArray() << 0.0;
}

void tst_TempSensorSom::getCoreTempDegC()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, content);
    QFETCH(double, degrees);
    ScratchRoot root;
    if (present)
        root.writeFile("/sys/devices/virtual/thermal/thermal_zone0/temp", content);
    QCOMPARE(TempSensorSom().getCoreTempDegC(), degrees);
}

ORVANE_TEST_GUILESS_MAIN(tst_TempSensorSom)
#include "tst_TempSensorSom.moc"
