/*
 * Checks the table of CT accuracy classes and the accuracy limit derived from it. Rows are found
 * by exact name through getAccuracyClass, while getRelativeAccuracy takes a name and a current as
 * a fraction of rated and picks the low or the full limit of that class. Unknown names give zeros
 * in both paths.
 */
#include "Common/structs/staticStructs/CtAccuracyClass.h"
#include "helpers/TestRegistry.h"

#include <QTest>

#include <limits>

class tst_CtAccuracyClass : public QObject
{
    Q_OBJECT

private slots:
    void table();
    void lookup_data();
    void lookup();
    void relativeAccuracy_data();
    void relativeAccuracy();
};

void tst_CtAccuracyClass::table()
{
    // The order of names and multipliers is part of the check, not just their presence.
    QCOMPARE(CtAccuracyClass::allAccuracyClassNames,
             QVector<QString>({"2.4", "1.2", "0.6", "0.3", "0.3S", "0.3E", "0.15", "0.15S", "0.15E"}));
    QCOMPARE(CtAccuracyClass::allAccuracyClasses.size(), 9);
    QCOMPARE(CtAccuracyClass::multipliersList, QVector<double>({10, 9, 8, 7, 6, 5, 4, 3, 2, 1.5, 1}));
}

// Each row: name, then the row found (empty name: none).
void tst_CtAccuracyClass::lookup_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("found");
    QTest::addColumn<double>("lowPercent");
    QTest::addColumn<double>("lowAccuracy");
    QTest::addColumn<double>("fullAccuracy");

    // At low current this class allows 4.8, twice its full limit of 2.4. The S and E rows below
    // have equal low and full limits instead.
    QTest::newRow("2.4")        << "2.4"   << "2.4"   << 0.1  << 4.8  << 2.4;
    QTest::newRow("0.3S")       << "0.3S"  << "0.3S"  << 0.05 << 0.3  << 0.3;
    QTest::newRow("0.15E")      << "0.15E" << "0.15E" << 0.01 << 0.15 << 0.15;
    QTest::newRow("0.15")       << "0.15"  << "0.15"  << 0.1  << 0.3  << 0.15;
    QTest::newRow("lower case") << "0.3s"  << ""      << 0.0  << 0.0  << 0.0;
    // Names are compared as text, never as numbers, so "0.30" does not find "0.3".
    QTest::newRow("0.30")       << "0.30"  << ""      << 0.0  << 0.0  << 0.0;
    QTest::newRow("empty")      << ""      << ""      << 0.0  << 0.0  << 0.0;
}

void tst_CtAccuracyClass::lookup()
{
    QFETCH(QString, name);
    QFETCH(QString, found);
    QFETCH(double, lowPercent);
    QFETCH(double, lowAccuracy);
    QFETCH(double, fullAccuracy);

    const CtAccuracyClass row = CtAccuracyClass::getAccuracyClass(name);
    QCOMPARE(row.className(), found);
    QCOMPARE(row.lowPercent(), lowPercent);
    QCOMPARE(row.lowAccuracy(), lowAccuracy);
    QCOMPARE(row.fullAccuracy(), fullAccuracy);
}

void tst_CtAccuracyClass::relativeAccuracy_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<double>("limit");

    QTest::newRow("0.3 at 5 %")       << "0.3"  << 0.05 << 0.6;
    // The switch lies at exactly 1.0: 0.99 still gets the low limit of 0.6, and 1.0 already gets
    // 0.3.
    QTest::newRow("0.3 at 99 %")      << "0.3"  << 0.99 << 0.6;
    QTest::newRow("0.3 at rated")     << "0.3"  << 1.0  << 0.3;
    QTest::newRow("0.3 at 200 %")     << "0.3"  << 2.0  << 0.3;
    // There is no lower cut-off: a current as small as 1 % of rated still gets the low limit, not
    // zero or an error.
    QTest::newRow("0.3 below lowPct") << "0.3"  << 0.01 << 0.6;
    // Any comparison with NaN is false, so NaN must end up with the full limit. Turning the
    // condition round inside getRelativeAccuracy would change this result.
    QTest::newRow("0.3 at NaN")       << "0.3"  << std::numeric_limits<double>::quiet_NaN() << 0.3;
    QTest::newRow("0.3S low")         << "0.3S" << 0.02 << 0.3;
    QTest::newRow("0.3S full")        << "0.3S" << 1.5  << 0.3;
    QTest::newRow("2.4 low")          << "2.4"  << 0.5  << 4.8;
    // An unknown class gives a limit of 0 on either side of rated, so a caller can tell it from
    // the classes tested here.
    QTest::newRow("unknown low")      << "0.30" << 0.5  << 0.0;
    QTest::newRow("unknown full")     << "0.30" << 1.0  << 0.0;
}

void tst_CtAccuracyClass::relativeAccuracy()
{
    QFETCH(QString, name);
    QFETCH(double, fraction);
    QFETCH(double, limit);
    QCOMPARE(CtAccuracyClass::getRelativeAccuracy(name, fraction), limit);
}

ORVANE_TEST_GUILESS_MAIN(tst_CtAccuracyClass)
#include "tst_CtAccuracyClass.moc"
