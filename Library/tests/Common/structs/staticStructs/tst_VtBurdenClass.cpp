#include "Common/structs/staticStructs/VtBurdenClass.h"

#include <QTest>

class tst_VtBurdenClass : public QObject
{
    Q_OBJECT

private slots:
    void lists();
    void lookup_data();
    void lookup();
};

void tst_VtBurdenClass::lists()
{
    QCOMPARE(VtBurdenClass::allBurdenClassNames, QVector<QString>({"W", "X", "M", "Y", "Z", "ZZ"}));
    QCOMPARE(VtBurdenClass::allBurdenClasses.size(), 6);
}

void tst_VtBurdenClass::lookup_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("found");
    QTest::addColumn<double>("VA");
    QTest::addColumn<double>("PF");
    QTest::addColumn<double>("real");
    QTest::addColumn<double>("inductance");
    QTest::addColumn<double>("impedance");

    // Henries, not millihenries: 3.04, not 3040.
    QTest::newRow("W")              << "W"   << "W"   << 12.5  << 0.1  << 115.2 << 3.04   << 1152.0;
    QTest::newRow("M")              << "M"   << "M"   << 35.0  << 0.2  << 82.3  << 1.07   << 411.0;
    QTest::newRow("ZZ")             << "ZZ"  << "ZZ"  << 400.0 << 0.85 << 30.6  << 0.0503 << 36.0;
    QTest::newRow("zz lower case")  << "zz"  << ""    << 0.0   << 0.0  << 0.0   << 0.0    << 0.0;
    QTest::newRow("empty external") << ""    << "EXT" << 0.0   << 0.0  << 0.0   << 0.0    << 0.0;
    QTest::newRow("EXT external")   << "EXT" << "EXT" << 0.0   << 0.0  << 0.0   << 0.0    << 0.0;
    QTest::newRow("CT burden name") << "B-1" << ""    << 0.0   << 0.0  << 0.0   << 0.0    << 0.0;
}

void tst_VtBurdenClass::lookup()
{
    QFETCH(QString, name);
    QFETCH(QString, found);
    QFETCH(double, VA);
    QFETCH(double, PF);
    QFETCH(double, real);
    QFETCH(double, inductance);
    QFETCH(double, impedance);

    const VtBurdenClass row = VtBurdenClass::getBurdenClass(name);
    QCOMPARE(row.className(), found);
    QCOMPARE(row.VA(), VA);
    QCOMPARE(row.PF(), PF);
    QCOMPARE(row.real(), real);
    QCOMPARE(row.inductance(), inductance);
    QCOMPARE(row.impedance(), impedance);
    QVERIFY(row == VtBurdenClass(found, VA, PF, real, inductance, impedance));
}

QTEST_GUILESS_MAIN(tst_VtBurdenClass)
#include "tst_VtBurdenClass.moc"
