#include "helpers/SimUnitFixture.h"
#include "helpers/TestRegistry.h"
#include "helpers/TestedEngine.h"

#include "Common/drivers/WatchdogGrace.h"
#include "workers/UnitMonitor.h"

#include <QSignalSpy>
#include <QTest>

// The companion core's consumers on a stepped core: the heartbeat monitor
// every 20 ms and the engine's poll every 15 ms go on while the core is held
// back, as a busy host holds back the thread that paces a simulated core.
class tst_CompanionCoreOnBusyHost : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void realTimePacingWidensTheGrace();
    void delayedCore_data();
    void delayedCore();

private:
    std::unique_ptr<SimUnitFixture> fixture;
    std::unique_ptr<LogCapture> logs;
};

void tst_CompanionCoreOnBusyHost::init()
{
    fixture = std::make_unique<SimUnitFixture>();
    fixture->startUp();
    logs = std::make_unique<LogCapture>();
}

void tst_CompanionCoreOnBusyHost::cleanup()
{
    logs.reset();
    fixture.reset();
    WatchdogGrace::setGraceMs(0);
}

void tst_CompanionCoreOnBusyHost::realTimePacingWidensTheGrace()
{
    SimKevaruCompanionCore& core = fixture->unit->companionCore();
    QCOMPARE(WatchdogGrace::graceMs(), qint64(0));
    core.startRealTime();
    QCOMPARE(WatchdogGrace::graceMs(), WatchdogGrace::hostPacedCoreMs);
    QVERIFY(WatchdogGrace::checksForOutage(UnitMonitor::unchangedTicksForOutage, UnitMonitor::heartbeatPeriodMs)
            * UnitMonitor::heartbeatPeriodMs >= WatchdogGrace::hostPacedCoreMs);
    core.stop();
    QCOMPARE(WatchdogGrace::graceMs(), qint64(0));
    QCOMPARE(WatchdogGrace::checksForOutage(UnitMonitor::unchangedTicksForOutage, UnitMonitor::heartbeatPeriodMs),
             UnitMonitor::unchangedTicksForOutage);
}

void tst_CompanionCoreOnBusyHost::delayedCore_data()
{
    QTest::addColumn<qint64>("graceMs");
    QTest::addColumn<int>("silentMs");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("m4Error");
    QTest::addColumn<bool>("adcError");
    const qint64 hostPaced = WatchdogGrace::hostPacedCoreMs;
    // The instrument keeps its defined time-outs: 60 ms without a heartbeat,
    // 45 ms without samples.
    QTest::newRow("instrument: 100 ms held back is an outage") << qint64(0) << 100 << "" << true << true;
    QTest::newRow("host-paced: 100 ms held back, then caught up") << hostPaced << 100 << "" << false << false;
    QTest::newRow("host-paced: 1.5 s held back, then caught up") << hostPaced << 1500 << "" << false << false;
    // A real outage still shows once it outlasts the grace.
    QTest::newRow("host-paced: frozen heartbeat") << hostPaced << 2500 << "frozenHeartbeat" << true << false;
    QTest::newRow("host-paced: stalled records") << hostPaced << 2500 << "stall" << false << true;
}

void tst_CompanionCoreOnBusyHost::delayedCore()
{
    QFETCH(qint64, graceMs);
    QFETCH(int, silentMs);
    QFETCH(QString, fault);
    QFETCH(bool, m4Error);
    QFETCH(bool, adcError);

    WatchdogGrace::setGraceMs(graceMs);
    SimKevaruCompanionCore& core = fixture->unit->companionCore();
    UnitMonitor monitor(fixture->clock);
    RunningEngine engine(fixture->clock);
    QSignalSpy monitorErrors(&monitor, &UnitMonitor::monitorError);
    QSignalSpy engineErrors(engine.operator->(), &I_MetrologyEngine::metrologyError);
    engine->inEngine([&] {
        engine->setAdcEnabled(true);
        MetAcquire request;
        request.powerPair[0] = MetPowerPair(true, 0, NA, 3, NA, 1.0);
        engine->setAndStartAcquire(request, true, eLambda());
    });

    // 5 ms steps: the core moves on with them except while it is held back,
    // after which it writes in one go what fell due meanwhile.
    const int warmUpMs = 300;
    const int endMs = warmUpMs + silentMs + 300;
    qint64 heldBackNs = 0;
    for (int t = 5; t <= endMs; t += 5) {
        if (t == warmUpMs && !fault.isEmpty())
            QVERIFY(SimKevaruCompanionCore::faultFromName(fault, &core));
        const bool heldBack = fault.isEmpty() && t > warmUpMs && t <= warmUpMs + silentMs;
        heldBackNs += 5000000;
        if (!heldBack) {
            core.advanceNs(heldBackNs);
            heldBackNs = 0;
        }
        if (t % UnitMonitor::heartbeatPeriodMs == 0)
            monitor.m4Heartbeat();
        if (t % I_MetrologyEngine::pollIntervalMs == 0)
            engine->tick();
    }

    QCOMPARE(monitorErrors.count(), m4Error ? 1 : 0);
    QCOMPARE(engineErrors.count(), adcError ? 1 : 0);
    if (m4Error)
        QCOMPARE(monitorErrors.at(0).at(0).value<ErrorCodeString>().errorString, QString("Critical internal M4 error!"));
    if (adcError)
        QCOMPARE(engineErrors.at(0).at(0).value<ErrorCodeString>().errorString, QString("Critical internal ADC error!"));
    if (graceMs > 0 && silentMs <= 100) {
        // Within the ring: the burst brings every record, in order; the
        // engine takes at most one result's worth a poll, the rest waits.
        QCOMPARE(logs->count("ME_ENGINE"), 0);
        QCOMPARE(core.recordsDropped(), qint64(0));
        QCOMPARE(engine->vecCounter + engine->getNumAvailableData() / MetrologyEngine::numFpgaChannels,
                 core.recordsWritten());
    }
}

ORVANE_TEST_GUILESS_MAIN(tst_CompanionCoreOnBusyHost)
#include "tst_CompanionCoreOnBusyHost.moc"
