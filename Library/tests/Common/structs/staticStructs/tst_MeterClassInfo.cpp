#include "Common/structs/staticStructs/MeterClassInfo.h"
#include "helpers/TestRegistry.h"

#include <QTest>

#include <limits>

class tst_MeterClassInfo : public QObject
{
    Q_OBJECT

private slots:
    void table();
    void byName_data();
    void byName();
    void byMaxAmps_data();
    void byMaxAmps();
    void byTestAmps_data();
    void byTestAmps();
};

void tst_MeterClassInfo::table()
{
    QCOMPARE(MeterClassInfo::allMeterClassNames, QVector<QString>({"10", "20", "100", "200", "320", "480"}));
    QCOMPARE(MeterClassInfo::allMeterClasses.size(), 6);
    QCOMPARE(MeterClassInfo::allMeterClasses.first().className(), MeterClassInfo::mc_10().className());
    QCOMPARE(&MeterClassInfo::mc_480(), &MeterClassInfo::mc_480());
}

// Each row: name looked up, then the row found (empty name: no row).
void tst_MeterClassInfo::byName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("found");
    QTest::addColumn<double>("maxAmps");
    QTest::addColumn<double>("FL");
    QTest::addColumn<double>("LL");

    QTest::newRow("10")             << "10"   << "10"  << 10.0  << 2.5  << 0.25;
    QTest::newRow("20 as 10")       << "20"   << "20"  << 20.0  << 2.5  << 0.25;
    QTest::newRow("100")            << "100"  << "100" << 100.0 << 15.0 << 1.5;
    QTest::newRow("320")            << "320"  << "320" << 320.0 << 50.0 << 5.0;
    QTest::newRow("480 as 320")     << "480"  << "480" << 480.0 << 50.0 << 5.0;
    QTest::newRow("leading blank")  << " 320" << ""    << 0.0   << 0.0  << 0.0;
    QTest::newRow("not a class")    << "30"   << ""    << 0.0   << 0.0  << 0.0;
    QTest::newRow("empty")          << ""     << ""    << 0.0   << 0.0  << 0.0;
}

void tst_MeterClassInfo::byName()
{
    QFETCH(QString, name);
    QFETCH(QString, found);
    QFETCH(double, maxAmps);
    QFETCH(double, FL);
    QFETCH(double, LL);

    const MeterClassInfo row = MeterClassInfo::getMeterClass(name);
    QCOMPARE(row.className(), found);
    QCOMPARE(row.maxAmps(), maxAmps);
    QCOMPARE(row.FL(), FL);
    QCOMPARE(row.LL(), LL);
}

void tst_MeterClassInfo::byMaxAmps_data()
{
    QTest::addColumn<double>("maxAmps");
    QTest::addColumn<QString>("found");
    QTest::addColumn<double>("FL");
    QTest::addColumn<double>("LL");

    QTest::newRow("200")     << 200.0 << "200" << 30.0 << 3.0;
    QTest::newRow("20")      << 20.0  << "20"  << 2.5  << 0.25;
    QTest::newRow("200.5")   << 200.5 << ""    << 0.0  << 0.0;
    QTest::newRow("0")       << 0.0   << ""    << 0.0  << 0.0;
    QTest::newRow("NaN")     << std::numeric_limits<double>::quiet_NaN() << "" << 0.0 << 0.0;
}

void tst_MeterClassInfo::byMaxAmps()
{
    QFETCH(double, maxAmps);
    QFETCH(QString, found);
    QFETCH(double, FL);
    QFETCH(double, LL);

    const MeterClassInfo row = MeterClassInfo::getMeterClass(maxAmps);
    QCOMPARE(row.className(), found);
    QCOMPARE(row.FL(), FL);
    QCOMPARE(row.LL(), LL);
}

void tst_MeterClassInfo::byTestAmps_data()
{
    QTest::addColumn<double>("testAmps");
    QTest::addColumn<int>("meterClass");

    QTest::newRow("0.5")    << 0.5  << 20;
    QTest::newRow("2.5")    << 2.5  << 20;
    QTest::newRow("5")      << 5.0  << 20;
    QTest::newRow("10")     << 10.0 << 20;
    QTest::newRow("15")     << 15.0 << 100;
    QTest::newRow("30")     << 30.0 << 200;
    QTest::newRow("45")     << 45.0 << 200;
    QTest::newRow("50")     << 50.0 << 320;
    QTest::newRow("80")     << 80.0 << 320;
    QTest::newRow("7.5")    << 7.5  << 200;
    QTest::newRow("0")      << 0.0  << 200;
    QTest::newRow("2.4999") << 2.4999 << 200;
    QTest::newRow("NaN")    << std::numeric_limits<double>::quiet_NaN() << 200;
}

void tst_MeterClassInfo::byTestAmps()
{
    QFETCH(double, testAmps);
    QFETCH(int, meterClass);
    QCOMPARE(MeterClassInfo::getMeterClassByTA(testAmps), meterClass);
}

ORVANE_TEST_GUILESS_MAIN(tst_MeterClassInfo)
#include "tst_MeterClassInfo.moc"
