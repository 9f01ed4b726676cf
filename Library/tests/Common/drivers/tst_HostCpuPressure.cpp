#include "Common/drivers/HostCpuPressure.h"
#include "helpers/TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The kernel's CPU pressure as the busy-host rule reads it.
class tst_HostCpuPressure : public QObject
{
    Q_OBJECT

private slots:
    void busy_data();
    void busy();
    void aHostWithoutTheFileIsQuiet();
};

void tst_HostCpuPressure::busy_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("average");
    QTest::addColumn<bool>("busy");
    const QByteArray full = "full avg10=0.00 avg60=0.00 avg300=0.00 total=0\n";
    QTest::newRow("quiet") << "some avg10=0.42 avg60=1.10 avg300=0.90 total=1234\n" + full << 0.42 << false;
    QTest::newRow("just under") << "some avg10=9.99 avg60=0.00 avg300=0.00 total=1\n" + full << 9.99 << false;
    QTest::newRow("from the bound on") << "some avg10=10.00 avg60=0.00 avg300=0.00 total=1\n" + full << 10.0 << true;
    QTest::newRow("crowded") << "some avg10=85.97 avg60=86.35 avg300=78.44 total=16622772746\n" + full << 85.97
                             << true;
    QTest::newRow("only the full line") << full << -1.0 << false;
    QTest::newRow("no figure") << QByteArray("some avg10=busy total=1\n") << -1.0 << false;
    QTest::newRow("empty") << QByteArray() << -1.0 << false;
}

void tst_HostCpuPressure::busy()
{
    QFETCH(QByteArray, text);
    QFETCH(double, average);
    QFETCH(bool, busy);
    QCOMPARE(HostCpuPressure::someAverage10(text), average);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("cpu")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    QCOMPARE(HostCpuPressure(file.fileName()).busy(), busy);
}

void tst_HostCpuPressure::aHostWithoutTheFileIsQuiet()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const HostCpuPressure pressure(dir.filePath(QStringLiteral("none")));
    QVERIFY(!pressure.busy());
    QVERIFY(!pressure.busy());
}

ORVANE_TEST_GUILESS_MAIN(tst_HostCpuPressure)
#include "tst_HostCpuPressure.moc"
