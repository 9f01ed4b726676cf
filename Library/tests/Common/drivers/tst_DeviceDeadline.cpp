#include "Common/drivers/DeviceDeadline.h"
#include "helpers/TestRegistry.h"

#include "Sim/SimClock.h"
#include "helpers/BusyHost.h"

#include <QTest>

// The busy-host rule on a virtual clock: the defined time on the instrument
// and on a quiet host, up to the grace more on a busy one, never longer.
class tst_DeviceDeadline : public QObject
{
    Q_OBJECT

private slots:
    void expiry_data();
    void expiry();
    void waitsEndOnTheRule_data();
    void waitsEndOnTheRule();
    void aWaitSeenBusyKeepsItsGrace();
    void aRestartedWaitBeginsAnew();
    // Last: the program's end cannot be undone.
    void anEndingProgramWaitsNoLonger();
};

namespace {
constexpr qint64 defined = 100;
constexpr qint64 grace = 2000;

enum Host { Quiet, BusyBeforeTheWait, BusyMomentInTheWait, BusyAtTheEnd };
}
Q_DECLARE_METATYPE(Host)

void tst_DeviceDeadline::expiry_data()
{
    QTest::addColumn<qint64>("graceMs");
    QTest::addColumn<Host>("host");
    QTest::addColumn<qint64>("elapsedMs");
    QTest::addColumn<bool>("expired");
    QTest::newRow("before the defined time") << grace << Quiet << defined - 1 << false;
    QTest::newRow("instrument: the defined time though the host is busy")
        << qint64(0) << BusyMomentInTheWait << defined << true;
    QTest::newRow("quiet host: the defined time") << grace << Quiet << defined << true;
    QTest::newRow("host busy before the wait only") << grace << BusyBeforeTheWait << defined << true;
    QTest::newRow("busy host: a stall shorter than the grace")
        << grace << BusyMomentInTheWait << defined + grace - 1 << false;
    QTest::newRow("host busy as the wait ends") << grace << BusyAtTheEnd << defined + grace - 1 << false;
    QTest::newRow("busy host: a stall past the grace") << grace << BusyMomentInTheWait << defined + grace << true;
}

void tst_DeviceDeadline::expiry()
{
    QFETCH(qint64, graceMs);
    QFETCH(Host, host);
    QFETCH(qint64, elapsedMs);
    QFETCH(bool, expired);
    auto clock = std::make_shared<SimClock>();
    ScriptedHostLoad load;
    if (host == BusyBeforeTheWait)
        load.busyMoment();
    const DeviceDeadline deadline(defined, graceMs, clock, &load);
    clock->advance(elapsedMs / 2);
    if (host == BusyMomentInTheWait)
        load.busyMoment();
    clock->advance(elapsedMs - elapsedMs / 2);
    load.setBusy(host == BusyAtTheEnd);
    QCOMPARE(deadline.hasExpired(), expired);
    QCOMPARE(deadline.nextWaitMs() == 0, expired);
}

// A waiter blocks for nextWaitMs at a time: on a quiet host it is done at the
// defined time, on a host that stays busy at the end of the grace.
void tst_DeviceDeadline::waitsEndOnTheRule_data()
{
    QTest::addColumn<bool>("busy");
    QTest::addColumn<qint64>("endsAtMs");
    QTest::newRow("quiet host") << false << defined;
    QTest::newRow("busy host") << true << defined + grace;
}

void tst_DeviceDeadline::waitsEndOnTheRule()
{
    QFETCH(bool, busy);
    QFETCH(qint64, endsAtMs);
    auto clock = std::make_shared<SimClock>();
    ScriptedHostLoad load;
    const DeviceDeadline deadline(defined, grace, clock, &load);
    int waits = 0;
    while (!deadline.hasExpired() && waits < 1000) {
        const qint64 wait = deadline.nextWaitMs();
        QVERIFY(wait > 0);
        QVERIFY(wait <= defined);
        clock->advance(wait);
        if (busy)
            load.busyMoment();
        ++waits;
    }
    QCOMPARE(deadline.elapsedMs(), endsAtMs);
}

// The host was busy in the wait, so the device may have been held back:
// a host that is quiet again by the next check does not undo that.
void tst_DeviceDeadline::aWaitSeenBusyKeepsItsGrace()
{
    auto clock = std::make_shared<SimClock>();
    ScriptedHostLoad load;
    const DeviceDeadline deadline(defined, grace, clock, &load);
    clock->advance(defined);
    load.setBusy(true);
    QVERIFY(!deadline.hasExpired());
    load.setBusy(false);
    clock->advance(DeviceDeadline::pollAfterDefinedMs);
    QVERIFY(!deadline.hasExpired());
    clock->advance(grace - DeviceDeadline::pollAfterDefinedMs);
    QVERIFY(deadline.hasExpired());
}

// A restart is a new wait: timed from then, and the busy host seen in the
// wait before it no longer stretches it.
void tst_DeviceDeadline::aRestartedWaitBeginsAnew()
{
    auto clock = std::make_shared<SimClock>();
    ScriptedHostLoad load;
    DeviceDeadline deadline(defined, grace, clock, &load);
    clock->advance(defined);
    load.setBusy(true);
    QVERIFY(!deadline.hasExpired());
    load.setBusy(false);
    deadline.restart();
    QCOMPARE(deadline.elapsedMs(), qint64(0));
    clock->advance(defined - 1);
    QVERIFY(!deadline.hasExpired());
    clock->advance(1);
    QVERIFY(deadline.hasExpired());
}

void tst_DeviceDeadline::anEndingProgramWaitsNoLonger()
{
    const BusyHost host(grace);
    auto clock = std::make_shared<SimClock>();
    ScriptedHostLoad load;
    load.setBusy(true);
    const DeviceDeadline deadline(defined, clock, &load);
    clock->advance(defined);
    QVERIFY(!deadline.hasExpired());
    DeviceDeadline::endWaits();
    QVERIFY(deadline.hasExpired());
    QCOMPARE(deadline.graceMs(), qint64(0));
}

ORVANE_TEST_GUILESS_MAIN(tst_DeviceDeadline)
#include "tst_DeviceDeadline.moc"
