#include "Common/structs/staticStructs/VtBurdenClass.h"
#include "helpers/TestRegistry.h"

#include <QTest>

Q_DECLARE_METATYPE(VtBurdenClass)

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
    QTest::addColumn<VtBurdenClass>("row");

    // Henries, not millihenries: 3.04, not 3040.
    QTest::newRow("W")              << "W"   << VtBurdenClass("W", 12.5, 0.1, 115.2, 3.04, 1152);
    QTest::newRow("M")              << "M"   << VtBurdenClass("M", 35, 0.2, 82.3, 1.07, 411);
    QTest::newRow("ZZ")             << "ZZ"  << VtBurdenClass("ZZ", 400, 0.85, 30.6, 0.0503, 36);
    QTest::newRow("zz lower case")  << "zz"  << VtBurdenClass();
    QTest::newRow("empty external") << ""    << VtBurdenClass("EXT", 0, 0, 0, 0, 0);
    QTest::newRow("EXT external")   << "EXT" << VtBurdenClass("EXT", 0, 0, 0, 0, 0);
    QTest::newRow("CT burden name") << "B-1" << VtBurdenClass();
}

void tst_VtBurdenClass::lookup()
{
    QFETCH(QString, name);
    QFETCH(VtBurdenClass, row);

    QVERIFY(VtBurdenClass::getBurdenClass(name) == row);
}

ORVANE_TEST_GUILESS_MAIN(tst_VtBurdenClass)
#include "tst_VtBurdenClass.moc"
