#include "Common/drivers/HostStallMeter.h"
#include "helpers/TestRegistry.h"

#include "Common/drivers/DeviceDeadline.h"
#include "Common/drivers/HostStallWatch.h"
#include "Sim/SimClock.h"

#include <optional>

#include <QTest>

// The meter's thread runs only between start and stop, and a stopped meter
// never calls the host busy, however long since it last woke. It ticks only
// while a wait watches, and a rest before a watch is no stall.
class tst_HostStallMeter : public QObject
{
    Q_OBJECT

private slots:
    void runsBetweenStartAndStop();
    void aWatchAfterARestIsNotBusy();
    void everyDeadlineWatches();
};

void tst_HostStallMeter::runsBetweenStartAndStop()
{
    auto clock = std::make_shared<SimClock>();
    HostStallMeter meter(clock);
    QVERIFY(!meter.isRunning());
    meter.start();
    meter.start();
    QVERIFY(meter.isRunning());
    meter.stop();
    QVERIFY(!meter.isRunning());
    clock->advance(10 * (HostStallMeter::tickMs + HostStallMeter::lateMs));
    QVERIFY(!meter.busyNow());
    meter.stop();
}

void tst_HostStallMeter::aWatchAfterARestIsNotBusy()
{
    auto clock = std::make_shared<SimClock>();
    HostStallMeter meter(clock);
    meter.start();
    clock->advance(100 * (HostStallMeter::tickMs + HostStallMeter::lateMs));
    const quint64 before = meter.busyMoments();
    meter.beginWatch();
    QVERIFY(!meter.busyNow());
    QCOMPARE(meter.watches(), 1);
    meter.endWatch();
    meter.stop();
    QCOMPARE(meter.busyMoments(), before);
}

void tst_HostStallMeter::everyDeadlineWatches()
{
    const HostStallMeter& meter = HostStallMeter::shared();
    const int before = meter.watches();
    {
        std::optional<DeviceDeadline> deadline;
        deadline.emplace(30);
        QCOMPARE(meter.watches(), before + 1);
        const DeviceDeadline copy = *deadline;
        QCOMPARE(meter.watches(), before + 2);
        deadline.emplace(40);
        QCOMPARE(meter.watches(), before + 2);
        deadline.reset();
        QCOMPARE(meter.watches(), before + 1);
        HostStallWatch resting(false);
        QCOMPARE(meter.watches(), before + 1);
    }
    QCOMPARE(meter.watches(), before);
}

ORVANE_TEST_GUILESS_MAIN(tst_HostStallMeter)
#include "tst_HostStallMeter.moc"
