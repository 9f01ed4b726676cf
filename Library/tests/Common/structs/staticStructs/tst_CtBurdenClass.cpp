/*
 * Checks the CT burden table, which holds plain names such as "1.0" and designations such as "B-1"
 * for the same electrical values. Lookups go through getBurdenClass and compare whole records, so
 * the name and every number count. The external burden "EXT" can be looked up but is kept out of
 * the name lists, and an unknown name gives a default record.
 */
#include "Common/structs/staticStructs/CtBurdenClass.h"
#include "helpers/TestRegistry.h"

#include <QTest>

// Lets CtBurdenClass be used as a test data column: addColumn and QFETCH need the type known to
// Qt's meta-type system.
Q_DECLARE_METATYPE(CtBurdenClass)

class tst_CtBurdenClass : public QObject
{
    Q_OBJECT

private slots:
    void lists();
    void lookup_data();
    void lookup();
    void designationsCarryPlainNumbers_data();
    void designationsCarryPlainNumbers();
};

void tst_CtBurdenClass::lists()
{
    QCOMPARE(CtBurdenClass::allSTBurdenClassNames, QVector<QString>({"8.0", "4.0", "2.0", "1.0", "0.5", "0.2", "0.1"}));
    QCOMPARE(CtBurdenClass::allANSIBurdenClassNames,
             QVector<QString>({"E-0.04", "E-0.2", "B-0.1", "B-0.2", "B-0.5", "B-0.9", "B-1.8", "B-1", "B-2", "B-4",
                               "B-8"}));
    // The 7 plain and 11 designated rows together; the combined name list must have the plain
    // names first.
    QCOMPARE(CtBurdenClass::allBurdenClasses.size(), 18);
    QCOMPARE(CtBurdenClass::allBurdenClassNames,
             CtBurdenClass::allSTBurdenClassNames + CtBurdenClass::allANSIBurdenClassNames);
    QVERIFY(!CtBurdenClass::allBurdenClassNames.contains("EXT"));
}

// Each row: name looked up, then the record found.
void tst_CtBurdenClass::lookup_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<CtBurdenClass>("row");

    // The numbers of a row hang together: the first is 25 times the last, and the third is the
    // last times the second. Here 200 = 25 * 8 and 4 = 8 * 0.5.
    QTest::newRow("8.0")            << "8.0"    << CtBurdenClass("8.0", 200, 0.5, 4, 18.4, 8);
    QTest::newRow("0.1")            << "0.1"    << CtBurdenClass("0.1", 2.5, 0.9, 0.09, 0.116, 0.1);
    QTest::newRow("E-0.04")         << "E-0.04" << CtBurdenClass("E-0.04", 1, 1, 0.04, 0, 0.04);
    QTest::newRow("B-0.9")          << "B-0.9"  << CtBurdenClass("B-0.9", 22.5, 0.9, 0.81, 1.04, 0.9);
    QTest::newRow("B-1.8")          << "B-1.8"  << CtBurdenClass("B-1.8", 45, 0.9, 1.62, 2.08, 1.8);
    QTest::newRow("B-1")            << "B-1"    << CtBurdenClass("B-1", 25, 0.5, 0.5, 2.3, 1);
    // Designations are matched as text: the row is called "B-1", so "B-1.0" finds nothing, just as
    // "1" does not find "1.0".
    QTest::newRow("B-1.0 no row")   << "B-1.0"  << CtBurdenClass();
    QTest::newRow("1 no row")       << "1"      << CtBurdenClass();
    QTest::newRow("empty external") << ""       << CtBurdenClass("EXT", 0, 0, 0, 0, 0);
    QTest::newRow("EXT external")   << "EXT"    << CtBurdenClass("EXT", 0, 0, 0, 0, 0);
    QTest::newRow("ext lower case") << "ext"    << CtBurdenClass();
}

void tst_CtBurdenClass::lookup()
{
    QFETCH(QString, name);
    QFETCH(CtBurdenClass, row);

    // Compares with operator==, so a failure reports only that the records differ, not which
    // value.
    QVERIFY(CtBurdenClass::getBurdenClass(name) == row);
}

// The B- rows repeat the plain rows of the same impedance under another name.
void tst_CtBurdenClass::designationsCarryPlainNumbers_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("designation");

    QTest::newRow("0.1") << "0.1" << "B-0.1";
    QTest::newRow("0.2") << "0.2" << "B-0.2";
    QTest::newRow("0.5") << "0.5" << "B-0.5";
    QTest::newRow("1.0") << "1.0" << "B-1";
    QTest::newRow("2.0") << "2.0" << "B-2";
    QTest::newRow("4.0") << "4.0" << "B-4";
    QTest::newRow("8.0") << "8.0" << "B-8";
}

void tst_CtBurdenClass::designationsCarryPlainNumbers()
{
    QFETCH(QString, plain);
    QFETCH(QString, designation);

    const CtBurdenClass a = CtBurdenClass::getBurdenClass(plain);
    const CtBurdenClass b = CtBurdenClass::getBurdenClass(designation);
    // The name takes part in the comparison, so two rows with equal numbers still differ.
    QVERIFY(a != b);
    // Rebuilds the designated row under the plain name. If this equals the plain row, the name was
    // the only difference.
    const CtBurdenClass renamed(plain, b.VA(), b.PF(), b.real(), b.inductance(), b.impedance());
    QVERIFY(a == renamed);
}

ORVANE_TEST_GUILESS_MAIN(tst_CtBurdenClass)
#include "tst_CtBurdenClass.moc"
