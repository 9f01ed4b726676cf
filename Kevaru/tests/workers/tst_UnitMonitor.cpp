/*
 * Polls a UnitMonitor by hand against a simulated unit and checks the signals it emits and the
 * lines it logs. A test changes the simulated hardware, files or clock, calls one update method
 * and reads the result from a signal spy or the log capture; no timer is involved. Many tests poll
 * twice without a change, because some reports go out only on a change while others go out on each
 * poll. The fixture starts the unit before the monitor is built, so a monitor meets a running unit
 * but has no earlier readings.
 */
#include "helpers/SimUnitFixture.h"
#include "helpers/TestRegistry.h"
#include "workers/UnitMonitor.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

class tst_UnitMonitor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void frozenHeartbeat();
    void heartbeatThatMovesAgainInTime();
    void temperatures();
    void battery_data();
    void battery();
    void network();
    void probes();
    void staleUsbFolder();
    void usbCleanUpKeepsMountsAndLinks();
    void appStats();

private:
    std::unique_ptr<SimUnitFixture> fixture;
    std::unique_ptr<UnitMonitor> monitor;
    std::unique_ptr<LogCapture> logs;
};

void tst_UnitMonitor::init()
{
    fixture = std::make_unique<SimUnitFixture>();
    fixture->startUp();
    monitor = std::make_unique<UnitMonitor>(fixture->clock);
    // Capturing starts last, so the lines logged during start-up do not enter the counts.
    logs = std::make_unique<LogCapture>();
}

void tst_UnitMonitor::cleanup()
{
    // Reverse order of construction, as the monitor uses the fixture's clock.
    logs.reset();
    monitor.reset();
    fixture.reset();
}

// One outage, one error however long it lasts, one line when it ends.
void tst_UnitMonitor::frozenHeartbeat()
{
    QSignalSpy errors(monitor.get(), &UnitMonitor::monitorError);
    SimKevaruCompanionCore& core = fixture->unit->companionCore();
    const auto tick = [&] {
        // The simulated core's heartbeat moves only as its time advances, so each poll is preceded
        // by 20 ms.
        core.advanceMs(20);
        monitor->m4Heartbeat();
    };
    // Two moving readings first, so the freeze is seen as a change from a working heartbeat.
    tick();
    tick();
    core.setFault(SimKevaruCompanionCore::FrozenHeartbeat, true);
    for (int i = 0; i < 10; ++i)
        tick();
    QCOMPARE(errors.count(), 1);
    const ErrorCodeString error = errors.at(0).at(0).value<ErrorCodeString>();
    QCOMPARE(error.errorCode, qint32(ERR_INTERNAL));
    QCOMPARE(error.errorString, QString("Critical internal M4 error!"));
    QCOMPARE(logs->all().filter("M4 is not responding. Prev:").size(), 1);
    core.setFault(SimKevaruCompanionCore::FrozenHeartbeat, false);
    for (int i = 0; i < 5; ++i)
        tick();
    // The text does not match the "is not responding" line, so this counts only the recovery. The
    // error count stays at 1: recovering emits no signal.
    QCOMPARE(logs->all().filter("M4 is responding!!!").size(), 1);
    QCOMPARE(errors.count(), 1);
}

void tst_UnitMonitor::heartbeatThatMovesAgainInTime()
{
    QSignalSpy errors(monitor.get(), &UnitMonitor::monitorError);
    SimKevaruCompanionCore& core = fixture->unit->companionCore();
    // Gives the monitor a first value to compare with. The two frozen polls that follow are then
    // two unchanged readings, which are still tolerated.
    monitor->m4Heartbeat();
    core.setFault(SimKevaruCompanionCore::FrozenHeartbeat, true);
    monitor->m4Heartbeat();
    monitor->m4Heartbeat();
    core.setFault(SimKevaruCompanionCore::FrozenHeartbeat, false);
    core.advanceMs(20);
    monitor->m4Heartbeat();
    QCOMPARE(errors.count(), 0);
    // "M4 is" matches both the failure and the recovery line, so a short pause must leave neither.
    QVERIFY(logs->all().filter("M4 is").isEmpty());
}

void tst_UnitMonitor::temperatures()
{
    // Only the burden sensor is silenced. One failed sensor must not hold back the others: the
    // signal still comes, with that field set to notRead.
    fixture->platform->i2cBus(3)->setFault(0x4B, SimI2cFault::NoAck);
    QSignalSpy temps(monitor.get(), &UnitMonitor::newTemperatures);
    monitor->updateTemperatures();
    QCOMPARE(temps.count(), 1);
    const KevaruTemperatures t = temps.at(0).at(0).value<KevaruTemperatures>();
    const SimKevaruScenario::Unit unit = fixture->unit->scenario().unit;
    QCOMPARE(t.ct[1], unit.ctDegC[1]);
    QCOMPARE(t.adc0, unit.adc0DegC);
    QCOMPARE(t.adc1, unit.adc1DegC);
    QCOMPARE(t.gps, unit.gpsDegC);
    QCOMPARE(t.som, unit.somDegC);
    QCOMPARE(t.burden, KevaruTemperatures::notRead);
    QVERIFY(t.battery > 0 && t.battery < 60);
}

void tst_UnitMonitor::battery_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<double>("milliamps");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("charging");
    QTest::addColumn<bool>("timeToFullRead");
    QTest::addColumn<bool>("timeToEmptyRead");
    // Charging is expected to be true even with no battery, as the current is 0, so the flag means
    // something only together with connected.
    QTest::newRow("no battery") << false << 0.0 << false << true << false << false;
    // Zero counts as charging; the current has to be negative to be a discharge.
    QTest::newRow("exactly 0 A charges") << true << 0.0 << true << true << true << false;
    QTest::newRow("discharging") << true << -600.0 << true << false << false << true;
}

void tst_UnitMonitor::battery()
{
    QFETCH(bool, present);
    QFETCH(double, milliamps);
    QFETCH(bool, connected);
    QFETCH(bool, charging);
    QFETCH(bool, timeToFullRead);
    QFETCH(bool, timeToEmptyRead);
    // A changed copy of the running scenario, so the rest of the unit stays as it was.
    SimKevaruScenario scenario = fixture->unit->scenario();
    scenario.unit.batteryPresent = present;
    scenario.unit.batteryMilliamps = milliamps;
    fixture->unit->setScenario(scenario);
    QSignalSpy spy(monitor.get(), &UnitMonitor::newBatteryCharge);
    monitor->updateBatteryLife();
    QCOMPARE(spy.count(), 1);
    const BatteryInfo info = spy.at(0).at(0).value<BatteryInfo>();
    QCOMPARE(info.connected, connected);
    QCOMPARE(info.charging, charging);
    // -1 marks a time that was not read. Only the one that fits the direction of the current is
    // filled in, and neither without a battery.
    QCOMPARE(info.timeToFull != -1, timeToFullRead);
    QCOMPARE(info.timeToEmpty != -1, timeToEmptyRead);
    if (!present)
        QCOMPARE(info.voltage, -1.0);
    else
        QCOMPARE(info.percentCharge, 80.0);
}

void tst_UnitMonitor::network()
{
    QSignalSpy spy(monitor.get(), &UnitMonitor::newEthernetIP);
    monitor->updateNetworkInfo();
    // Nothing has changed since the first poll, so this one must stay silent.
    monitor->updateNetworkInfo();
    QCOMPARE(spy.count(), 1);
    QVERIFY(spy.at(0).at(0).value<Network>().DHCP);
    // Turning DHCP off alone is enough for a new report.
    fixture->unit->setDhcp(false);
    monitor->updateNetworkInfo();
    QCOMPARE(spy.count(), 2);
    QVERIFY(!spy.at(1).at(0).value<Network>().DHCP);
}

void tst_UnitMonitor::probes()
{
    // Index 1 is channel 7. It is unplugged before the first poll, and a probe that is absent from
    // the start is not reported.
    fixture->unit->unplugProbe(1);
    QSignalSpy spy(monitor.get(), &UnitMonitor::newProbeConnections);
    monitor->updateProbeInfo();
    QCOMPARE(spy.count(), 2); // present at start: A and C
    QCOMPARE(spy.at(0).at(0).value<quint8>(), quint8(6));
    QCOMPARE(spy.at(1).at(0).value<quint8>(), quint8(8));
    spy.clear();

    const ProbeCalStruct_1_1_1 record = SimKevaruPhysics::probeRecord(fixture->unit->scenario().probes[1]);
    fixture->unit->plugProbe(1, record);
    monitor->updateProbeInfo();
    // The second poll finds the same probe and must not report it again.
    monitor->updateProbeInfo();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<quint8>(), quint8(7));
    QCOMPARE(spy.at(0).at(1).value<ProbeCalStruct_1_1_1>(), record);

    fixture->unit->unplugProbe(1);
    monitor->updateProbeInfo();
    monitor->updateProbeInfo();
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).value<quint8>(), quint8(7));
    // Removal is reported on the same signal as plugging in, told apart by the empty model.
    QVERIFY(spy.at(1).at(1).value<ProbeCalStruct_1_1_1>().getModel().isEmpty());
}

void tst_UnitMonitor::staleUsbFolder()
{
    fixture->unit->plugUsbDrive("sda1");
    fixture->root.writeFile("/media/sda1/report.pdf", "%PDF");
    QSignalSpy spy(monitor.get(), &UnitMonitor::newFlashDriveStatus);
    monitor->updateFlashDriveStatus();
    QVERIFY(fixture->root.exists("/media/sda1/report.pdf"));
    fixture->unit->removeUsbNode("sda1");
    // The drive's node is gone but its folder is still there, so this poll deletes the folder and
    // logs it once.
    monitor->updateFlashDriveStatus();
    QVERIFY(!fixture->root.exists("/media/sda1"));
    QCOMPARE(logs->all().filter("since it is missing from /dev/ folder").size(), 1);
    monitor->updateFlashDriveStatus();
    QCOMPARE(spy.count(), 3);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    // The poll that cleans up still reports a drive as available; false comes with the next one.
    // Three polls give three signals, so this status is sent whether or not it changed.
    QCOMPARE(spy.at(1).at(0).toBool(), true);
    QCOMPARE(spy.at(2).at(0).toBool(), false);
}

// A folder with a drive still mounted stays; a link is removed, never
// followed out of /media.
void tst_UnitMonitor::usbCleanUpKeepsMountsAndLinks()
{
    fixture->root.writeFile("/media/sdb1/data.csv", "1,2");
    // The drive has no node in /dev, so only this mount entry keeps its folder from being deleted.
    fixture->root.writeFile("/proc/mounts", "/dev/sdb1 /media/sdb1 vfat rw 0 0\n");
    fixture->root.writeFile("/home/root/Kevaru/keep.txt", "keep");
    QVERIFY(QFile::link(fixture->root.path("/home/root/Kevaru"), fixture->root.path("/media/sdc1")));
    monitor->updateFlashDriveStatus();
    QVERIFY(fixture->root.exists("/media/sdb1/data.csv"));
    // Asks about the link itself; an ordinary existence check would follow it to its target.
    QVERIFY(!QFileInfo(fixture->root.path("/media/sdc1")).isSymLink());
    QVERIFY(fixture->root.exists("/home/root/Kevaru/keep.txt"));
}

void tst_UnitMonitor::appStats()
{
    // 26 h 30 min is 1590 minutes, or 95,400,000 ms, which splits into 1 day, 2 hours and 30
    // minutes.
    QCOMPARE(UnitMonitor::runTimeText(((24 + 2) * 60 + 30) * 60000LL), QString("1d 2h 30m"));
    // The run time follows the simulated clock, so a day passes at once.
    fixture->clock->advance(((24 + 2) * 60 + 30) * 60000LL);
    // The shell is not run; the scripted line stands for its output and has to turn up in the log
    // below.
    fixture->platform->simRunner().script("sh", [](const QStringList&) {
        return CommandResult{0, "The app is using 42.5 MB of memory after running for 1d 2h 30m"};
    });
    monitor->getAppStats();
    QVector<SimCommandCall> calls = fixture->platform->simRunner().calls();
    // Drops commands other than sh, so that unrelated calls on the same runner do not disturb the
    // count.
    calls.erase(std::remove_if(calls.begin(), calls.end(), [](const SimCommandCall& c) { return c.program != "sh"; }),
                calls.end());
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].arguments.value(0), QString("-c"));
    const QString command = calls[0].arguments.value(1);
    // The process measured is the application itself, here the test, so the path holds the test's
    // own process id.
    QVERIFY(command.startsWith(QStringLiteral("cat /proc/%1/smaps | grep -i rss |  awk").arg(QCoreApplication::applicationPid())));
    QVERIFY(command.contains("after running for 1d 2h 30m"));
    QCOMPARE(logs->all().filter(QRegularExpression("^The app is using 42.5 MB")).size(), 1);
}

ORVANE_TEST_GUILESS_MAIN(tst_UnitMonitor)
#include "tst_UnitMonitor.moc"
