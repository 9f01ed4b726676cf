#include "Common/structs/staticStructs/VtAccuracyClass.h"
#include "helpers/TestRegistry.h"

#include <QTest>

class tst_VtAccuracyClass : public QObject
{
    Q_OBJECT

private slots:
    void table();
    void lookup_data();
    void lookup();
    void relativeAccuracy_data();
    void relativeAccuracy();
};

void tst_VtAccuracyClass::table()
{
    QCOMPARE(VtAccuracyClass::allAccuracyClassNames, QVector<QString>({"1.2", "0.6", "0.3"}));
    QCOMPARE(VtAccuracyClass::allAccuracyClasses.size(), 3);
}

void tst_VtAccuracyClass::lookup_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("found");
    QTest::addColumn<double>("lowPercent");
    QTest::addColumn<double>("lowAccuracy");
    QTest::addColumn<double>("fullAccuracy");

    QTest::newRow("1.2")           << "1.2"  << "1.2" << 0.1 << 0.988 << 1.012;
    QTest::newRow("0.6")           << "0.6"  << "0.6" << 0.1 << 0.994 << 1.006;
    QTest::newRow("0.3")           << "0.3"  << "0.3" << 0.1 << 0.997 << 1.003;
    QTest::newRow("CT class only") << "0.15" << ""    << 0.0 << 0.0   << 0.0;
    QTest::newRow("empty")         << ""     << ""    << 0.0 << 0.0   << 0.0;
}

void tst_VtAccuracyClass::lookup()
{
    QFETCH(QString, name);
    QFETCH(QString, found);
    QFETCH(double, lowPercent);
    QFETCH(double, lowAccuracy);
    QFETCH(double, fullAccuracy);

    const VtAccuracyClass row(name);
    QCOMPARE(row.className(), found);
    QCOMPARE(row.lowPercent(), lowPercent);
    QCOMPARE(row.lowAccuracy(), lowAccuracy);
    QCOMPARE(row.fullAccuracy(), fullAccuracy);
}

void tst_VtAccuracyClass::relativeAccuracy_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<double>("limit");

    QTest::newRow("1.2 at 90 %")  << "1.2"  << 0.9 << 0.988;
    QTest::newRow("1.2 at rated") << "1.2"  << 1.0 << 1.012;
    QTest::newRow("1.2 at 110 %") << "1.2"  << 1.1 << 1.012;
    QTest::newRow("0.3 low")      << "0.3"  << 0.5 << 0.997;
    QTest::newRow("unknown")      << "0.15" << 0.5 << 0.0;
}

void tst_VtAccuracyClass::relativeAccuracy()
{
    QFETCH(QString, name);
    QFETCH(double, fraction);
    QFETCH(double, limit);
    QCOMPARE(VtAccuracyClass::getRelativeAccuracy(name, fraction), limit);
}

ORVANE_TEST_GUILESS_MAIN(tst_VtAccuracyClass)
#include "tst_VtAccuracyClass.moc"
