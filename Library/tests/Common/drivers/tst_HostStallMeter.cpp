#include "Common/drivers/HostStallMeter.h"
#include "helpers/TestRegistry.h"

#include "Common/drivers/DeviceDeadline.h"
#include "Common/drivers/SteadyClock.h"
#include "Sim/SimClock.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The meter on a pressure account a test writes: a deadline of a simulated
// device keeps its defined time while no thread waited for a processor, and
// takes the grace once one waited; a host without the account falls back to
// the ticking thread.
class tst_HostStallMeter : public QObject
{
    Q_OBJECT

private slots:
    void someTotal_data();
    void someTotal();
    void deadlineFollowsTheAccount_data();
    void deadlineFollowsTheAccount();
    void accountLostMidWaitIsABusyHost();
    void withoutAnAccountTheThreadTicks();
};

namespace stallMeter {
constexpr qint64 definedMs = 100;
constexpr qint64 graceMs = 2000;

QByteArray pressureText(quint64 someUs)
{
    return "some avg10=1.25 avg60=0.80 avg300=0.10 total=" + QByteArray::number(someUs)
           + "\nfull avg10=0.00 avg60=0.00 avg300=0.00 total=0\n";
}

bool writeAccount(const QString& path, const QByteArray& text)
{
    // In place: the meter keeps the file open, as the kernel's.
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}
}

void tst_HostStallMeter::someTotal_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("read");
    QTest::addColumn<quint64>("totalUs");
    QTest::newRow("the kernel's two lines") << stallMeter::pressureText(15917230344) << true << quint64(15917230344);
    QTest::newRow("the full line's total is not the some line's")
        << QByteArray("full avg10=0.00 avg60=0.00 avg300=0.00 total=77\n") << false << quint64(0);
    QTest::newRow("no total") << QByteArray("some avg10=0.00 avg60=0.00 avg300=0.00\n") << false << quint64(0);
    QTest::newRow("total not a number") << QByteArray("some avg10=0.00 total=12x\n") << false << quint64(0);
    QTest::newRow("empty") << QByteArray() << false << quint64(0);
}

void tst_HostStallMeter::someTotal()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, read);
    QFETCH(quint64, totalUs);
    const std::optional<quint64> total = CpuPressure::someTotalUs(text);
    QCOMPARE(total.has_value(), read);
    if (read)
        QCOMPARE(*total, totalUs);
}

void tst_HostStallMeter::deadlineFollowsTheAccount_data()
{
    QTest::addColumn<quint64>("waitedInTheDeadlineUs");
    QTest::addColumn<qint64>("elapsedMs");
    QTest::addColumn<bool>("expired");
    QTest::newRow("quiet host: the defined time") << quint64(0) << stallMeter::definedMs << true;
    QTest::newRow("a wait for a processor: the grace") << quint64(HostStallMeter::lateMs * 1000) << stallMeter::definedMs << false;
    QTest::newRow("a wait for a processor: no longer than the grace")
        << quint64(HostStallMeter::lateMs * 1000) << stallMeter::definedMs + stallMeter::graceMs << true;
}

void tst_HostStallMeter::deadlineFollowsTheAccount()
{
    QFETCH(quint64, waitedInTheDeadlineUs);
    QFETCH(qint64, elapsedMs);
    QFETCH(bool, expired);
    QTemporaryDir dir;
    const QString account = dir.filePath(QStringLiteral("cpu"));
    const quint64 sinceBootUs = 4000000;
    QVERIFY(stallMeter::writeAccount(account, stallMeter::pressureText(sinceBootUs)));
    auto clock = std::make_shared<SimClock>();
    HostStallMeter meter(account, clock);
    QVERIFY(meter.readsPressure());
    meter.start();
    const DeviceDeadline deadline(stallMeter::definedMs, stallMeter::graceMs, clock, &meter);
    QVERIFY(stallMeter::writeAccount(account, stallMeter::pressureText(sinceBootUs + waitedInTheDeadlineUs)));
    clock->advance(elapsedMs);
    QCOMPARE(deadline.hasExpired(), expired);
}

void tst_HostStallMeter::accountLostMidWaitIsABusyHost()
{
    QTemporaryDir dir;
    const QString account = dir.filePath(QStringLiteral("cpu"));
    QVERIFY(stallMeter::writeAccount(account, stallMeter::pressureText(1000)));
    auto clock = std::make_shared<SimClock>();
    HostStallMeter meter(account, clock);
    meter.start();
    const DeviceDeadline deadline(stallMeter::definedMs, stallMeter::graceMs, clock, &meter);
    QVERIFY(stallMeter::writeAccount(account, QByteArray()));
    clock->advance(stallMeter::definedMs);
    QVERIFY(!deadline.hasExpired());
    QVERIFY(meter.busyNow());
}

void tst_HostStallMeter::withoutAnAccountTheThreadTicks()
{
    QTemporaryDir dir;
    HostStallMeter meter(dir.filePath(QStringLiteral("none")), SteadyClock::shared());
    QVERIFY(!meter.readsPressure());
    meter.start();
    QVERIFY(meter.isRunning());
    meter.stop();
    QVERIFY(!meter.isRunning());
}

ORVANE_TEST_GUILESS_MAIN(tst_HostStallMeter)
#include "tst_HostStallMeter.moc"
