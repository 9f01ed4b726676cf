#include "Common/drivers/HostStallMeter.h"
#include "helpers/TestRegistry.h"

#include "Sim/SimClock.h"

#include <QTest>

// The meter's thread runs only between start and stop, and a stopped meter
// never calls the host busy, however long since it last woke.
class tst_HostStallMeter : public QObject
{
    Q_OBJECT

private slots:
    void runsBetweenStartAndStop();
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

ORVANE_TEST_GUILESS_MAIN(tst_HostStallMeter)
#include "tst_HostStallMeter.moc"
