#include "Common/drivers/math/euclideanModulo.h"
#include "helpers/TestRegistry.h"

#include <QTest>

class tst_euclideanModulo : public QObject
{
    Q_OBJECT

private slots:
    void wraps_data();
    void wraps();
    void phases_data();
    void phases();
};

void tst_euclideanModulo::wraps_data()
{
    QTest::addColumn<double>("val");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("expected");
    QTest::newRow("inside")            << 10.0 << 360.0 << 10.0;
    QTest::newRow("negative phase")    << -90.0 << 360.0 << 270.0;
    QTest::newRow("full turn")         << 360.0 << 360.0 << 0.0;
    QTest::newRow("minus full turn")   << -360.0 << 360.0 << 0.0;
    QTest::newRow("several turns")     << -725.0 << 360.0 << 355.0;
    QTest::newRow("ring past end")     << 4100.0 << 4096.0 << 4.0;
    QTest::newRow("ring before start") << -1.0 << 4096.0 << 4095.0;
    // A tiny negative value must not come back as max itself.
    QTest::newRow("tiny negative")     << -1e-20 << 360.0 << 0.0;
}

void tst_euclideanModulo::wraps()
{
    QFETCH(double, val);
    QFETCH(double, max);
    QFETCH(double, expected);
    QCOMPARE(euclideanModulo(val, max), expected);
}

void tst_euclideanModulo::phases_data()
{
    QTest::addColumn<double>("degrees");
    QTest::addColumn<double>("expected");
    QTest::newRow("inside") << -30.0 << -30.0;
    QTest::newRow("half turn comes out negative") << 180.0 << -180.0;
    QTest::newRow("just below a turn") << 359.5 << -0.5;
    QTest::newRow("several turns") << 720.25 << 0.25;
    QTest::newRow("far negative") << -900.0 << -180.0;
    QTest::newRow("tiny negative") << -1e-20 << 0.0;
}

void tst_euclideanModulo::phases()
{
    QFETCH(double, degrees);
    QFETCH(double, expected);
    QCOMPARE(wrapPhase180(degrees), expected);
}

ORVANE_TEST_GUILESS_MAIN(tst_euclideanModulo)
#include "tst_euclideanModulo.moc"
