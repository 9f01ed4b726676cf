/*
 * Checks the unit monitor against a simulated unit, with files below a scratch root in place of
 * the system's and a clock moved by hand. For each test init builds a new MonitorRig and LogLines;
 * a typical test then changes the simulated state, a file or a fault, calls one of the monitor's
 * update methods directly and looks at currentStatus, at signals caught by a QSignalSpy or at the
 * log. The heartbeat tests also depend on how far the clock was advanced between two calls, so
 * there the order of writing, advancing and reading matters.
 */
#include "Linux/drivers/linuxDrivers/M4MemoryMapper.h"
#include "Linux/drivers/linuxDrivers/PWM.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimClock.h"
#include "Sim/SimPlatformFactory.h"
#include "helpers/LogLines.h"
#include "helpers/ScratchRoot.h"
#include "helpers/TestRegistry.h"
#include "sim/SimDromilUnit.h"
#include "workers/UnitMonitor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
// Counts the lines that contain the text anywhere, so a caller can pass just the fixed start of a
// message, as "M4 is not responding. Prev:" does, and ignore what follows it.
int monitorLogLines(const LogLines& logs, const QString& text)
{
    return int(logs.all().filter(text).size());
}

// The charger tester's unit monitor on a simulated unit below a scratch
// root, on a virtual clock, with the companion core's window mapped.
struct MonitorRig
{
    // The simulated platform is installed and the shared window added before the unit and the
    // monitor are built, so both find them in place from their first access.
    MonitorRig()
    {
        PlatformFactory::set(platform);
        platform->physicalMemory()->addRegion(M4MemoryMapper::kSharedMemAddress, M4MemoryMapper::kSharedMemSize);
        unit = std::make_unique<SimDromilUnit>(platform);
        monitor = std::make_unique<UnitMonitor>(clock);
    }
    // Takes things down in reverse: the monitor first, then the unit, and the global factory last,
    // so that whatever the two do while being destroyed still meets the simulated platform.
    ~MonitorRig()
    {
        monitor.reset();
        unit.reset();
        PlatformFactory::set(nullptr);
    }

    // The companion core's counter, as it writes it.
    void writeCounter(quint32 value)
    {
        platform->physicalMemory()->writeWord(M4MemoryMapper::kSharedMemAddress, value);
    }
    // Time moves first, so the heartbeat sees the given milliseconds as already passed since the
    // previous one.
    void heartbeatAfter(qint64 ms)
    {
        clock->advance(ms);
        monitor->m4Heartbeat();
    }

    // Declared first and therefore destroyed last: the scratch folder outlasts the clock, the
    // platform, the unit and the monitor.
    ScratchRoot root;
    std::shared_ptr<SimClock> clock = std::make_shared<SimClock>();
    std::shared_ptr<SimPlatformFactory> platform = std::make_shared<SimPlatformFactory>();
    std::unique_ptr<SimDromilUnit> unit;
    std::unique_ptr<UnitMonitor> monitor;
};
}

class tst_UnitMonitor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void battery_data();
    void battery();
    void frozenCounter();
    void counterReadWithoutTimePassing();
    void noSharedMemory();
    void temperatures();
    void failedSensorsReadAsNoReading();
    void peripheralTemperaturesMerged();
    void emitsCopies();
    void network_data();
    void network();
    void flashDrives_data();
    void flashDrives();
    void staleFolderCountsOnce();
    void gpsFix();
    void memoryLine();
    void pwmDutyReadsBackAsSet_data();
    void pwmDutyReadsBackAsSet();
    void lightSensorReported();

private:
    std::unique_ptr<MonitorRig> rig;
    std::unique_ptr<LogLines> logs;
};

void tst_UnitMonitor::init()
{
    rig = std::make_unique<MonitorRig>();
    logs = std::make_unique<LogLines>();
}

// The log capture is made after the rig and dropped before it, so it lives entirely within the
// rig's lifetime.
void tst_UnitMonitor::cleanup()
{
    logs.reset();
    rig.reset();
}

void tst_UnitMonitor::battery_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<double>("soc");
    QTest::addColumn<double>("milliamps");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("charging");
    QTest::addColumn<double>("percent");
    QTest::addColumn<bool>("toFullRead");
    QTest::addColumn<bool>("toEmptyRead");
    // Without a battery the row expects charging to be true and a percentage slightly below zero,
    // so connected is the field that tells this case apart.
    QTest::newRow("no battery") << false << 50.0 << 0.0 << false << true << -0.14341 << false << false;
    // The percentage reported is not the one fed in: 50 has to come out as 28.82, and 80 as 66.488
    // in the rows below.
    QTest::newRow("charge 50") << true << 50.0 << 500.0 << true << true << 28.82 << true << false;
    // Zero current belongs to the charging side; only the row with a negative current expects a
    // time to empty.
    QTest::newRow("exactly 0 A charges") << true << 80.0 << 0.0 << true << true << 66.488 << true << false;
    QTest::newRow("discharging") << true << 80.0 << -600.0 << true << false << 66.488 << false << true;
}

void tst_UnitMonitor::battery()
{
    QFETCH(bool, present);
    QFETCH(double, soc);
    QFETCH(double, milliamps);
    QFETCH(bool, connected);
    QFETCH(bool, charging);
    QFETCH(double, percent);
    QFETCH(bool, toFullRead);
    QFETCH(bool, toEmptyRead);
    SimDromilUnit::State state = rig->unit->state();
    state.batteryPresent = present;
    state.batteryPercent = soc;
    state.batteryMilliamps = milliamps;
    rig->unit->apply(state);
    rig->monitor->updateBatteryLife();
    const BatteryInfo info = rig->monitor->currentStatus().battery;
    QCOMPARE(info.connected, connected);
    QCOMPARE(info.charging, charging);
    // Compares with an absolute tolerance and, on failure, prints 17 significant digits, enough to
    // tell any two doubles apart.
    QVERIFY2(qAbs(info.percentCharge - percent) < 1e-9, qPrintable(QString::number(info.percentCharge, 'g', 17)));
    // -1 marks an estimate that is not available. The rows check only whether there is one, not
    // its value.
    QCOMPARE(info.timeToFull != -1, toFullRead);
    QCOMPARE(info.timeToEmpty != -1, toEmptyRead);
    if (!present) {
        QCOMPARE(info.voltage, -1.0);
        QCOMPARE(info.current, -1.0);
    }
}

// One outage, one error however long it lasts, one line when it ends.
void tst_UnitMonitor::frozenCounter()
{
    QSignalSpy errors(rig->monitor.get(), &UnitMonitor::monitorError);
    quint32 counter = 71500;
    // Three changing values, 71501 to 71503, each read 20 ms after the one before, set up a
    // running core before the counter stops.
    for (int i = 0; i < 3; ++i) {
        rig->writeCounter(++counter);
        rig->heartbeatAfter(20);
    }
    // The counter stays at 71503 from here. Two unchanged reads, 40 ms in all, are still
    // tolerated; the third, at 60 ms, raises the error.
    rig->heartbeatAfter(20);
    rig->heartbeatAfter(20);
    QCOMPARE(errors.count(), 0);
    rig->heartbeatAfter(20);
    QCOMPARE(errors.count(), 1);
    const ErrorCodeString error = errors.at(0).at(0).value<ErrorCodeString>();
    QCOMPARE(error.errorCode, qint32(ERR_INTERNAL));
    QCOMPARE(error.errorString, QString("Critical internal M4 error!"));
    QCOMPARE(monitorLogLines(*logs, "M4 is not responding. Prev:"), 1);
    // Two further unchanged reads, 100 ms after the last change, must neither repeat the error nor
    // announce a recovery.
    rig->heartbeatAfter(20);
    rig->heartbeatAfter(20);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(monitorLogLines(*logs, "M4 is responding!!!"), 0);
    // The counter moves again for two reads. The single recovery line is checked only after both,
    // so the test leaves open which of them writes it.
    rig->writeCounter(++counter);
    rig->heartbeatAfter(20);
    rig->writeCounter(++counter);
    rig->heartbeatAfter(20);
    QCOMPARE(monitorLogLines(*logs, "M4 is responding!!!"), 1);
    QCOMPARE(errors.count(), 1);
}

// Reads with no time between them are no evidence of a stopped core.
void tst_UnitMonitor::counterReadWithoutTimePassing()
{
    QSignalSpy errors(rig->monitor.get(), &UnitMonitor::monitorError);
    rig->writeCounter(5);
    // Six equal reads are twice as many as raise the error in frozenCounter, but the clock stands
    // still, so the number of reads alone must not count as an outage.
    for (int i = 0; i < 6; ++i)
        rig->monitor->m4Heartbeat();
    QCOMPARE(errors.count(), 0);
    QCOMPARE(monitorLogLines(*logs, "M4 is not responding"), 0);
}

// Without the window there is no counter: the failure is logged once and
// nothing else happens, however often the timer fires.
void tst_UnitMonitor::noSharedMemory()
{
    rig->platform->physicalMemory()->setUnavailable(true);
    QSignalSpy errors(rig->monitor.get(), &UnitMonitor::monitorError);
    for (int i = 0; i < 10; ++i)
        rig->heartbeatAfter(20);
    QCOMPARE(errors.count(), 0);
    // Either message may report the failure, so the two counts are added: exactly one line in
    // total after ten heartbeats.
    QCOMPARE(monitorLogLines(*logs, "Failed to open /dev/mem") + monitorLogLines(*logs, "Could not map shared memory"), 1);
}

void tst_UnitMonitor::temperatures()
{
    SimDromilUnit::State state = rig->unit->state();
    // The values all differ, so a swapped sensor shows. The first three are expected as ct[0] to
    // ct[2], the next two as adc0 and adc1 and the last as gps; ct[3] comes from dcSensorDegC
    // instead.
    state.sensorDegC = {21.0, 22.0, 23.0, 30.5, 31.5, 28.0};
    state.dcSensorDegC = 26.5;
    state.somDegC = 47.25;
    rig->unit->apply(state);
    rig->monitor->updateTemperatures();
    const DromilTemperatures t = rig->monitor->currentStatus().temperatures;
    QCOMPARE(t.ct.toQVector(), (QVector<double>{21.0, 22.0, 23.0, 26.5}));
    QCOMPARE(t.adc0, 30.5);
    QCOMPARE(t.adc1, 31.5);
    QCOMPARE(t.gps, 28.0);
    QCOMPARE(t.som, 47.25);
    QVERIFY(t.battery > 0 && t.battery < 60);
    // The ten gfci values have no source in this update; they stay at noReading until
    // updatePerifTemps delivers them.
    QCOMPARE(t.gfci.toQVector(), QVector<double>(10, DromilTemperatures::noReading));
}

// A sensor that does not answer is no reading, not -273.15; the module's
// missing zone is no reading, not 0 degC; the battery keeps its last value.
void tst_UnitMonitor::failedSensorsReadAsNoReading()
{
    // A first update with everything working gives the battery a value that can be kept once it is
    // gone.
    rig->monitor->updateTemperatures();
    const double batteryBefore = rig->monitor->currentStatus().temperatures.battery;
    rig->platform->i2cBus(3)->setFault(0x60, SimI2cFault::NoAck);
    rig->platform->i2cBus(2)->setFault(0x4C, SimI2cFault::NoAck);
    SimDromilUnit::State state = rig->unit->state();
    state.batteryPresent = false;
    rig->unit->apply(state);
    QVERIFY(QFile::remove(rig->root.path("/sys/devices/virtual/thermal/thermal_zone0/temp")));
    rig->monitor->updateTemperatures();
    const DromilTemperatures t = rig->monitor->currentStatus().temperatures;
    QCOMPARE(t.ct[3], DromilTemperatures::noReading);
    QCOMPARE(t.adc1, DromilTemperatures::noReading);
    QCOMPARE(t.som, DromilTemperatures::noReading);
    QCOMPARE(t.battery, batteryBefore);
    // A sensor without a fault must still be read in the same pass, so one failure does not end
    // the update.
    QCOMPARE(t.ct[0], 24.0);
    // Missing readings must not count as heat: with three of them at noReading the unit is still
    // not too hot at a limit of 100.
    QVERIFY(!t.isTooHot(100.0));
}

void tst_UnitMonitor::peripheralTemperaturesMerged()
{
    rig->monitor->updateTemperatures();
    const DromilTemperatures own = rig->monitor->currentStatus().temperatures;
    DromilTemperatures perif;
    // som and ct[0] are set as decoys. They belong to the monitor's own readings, so the 99s must
    // not appear in the merged result.
    perif.som = 99;
    perif.ct[0] = 99;
    perif.gfci[4] = 41;
    perif.mitm[1] = 33;
    perif.dornel7[0] = 70;
    perif.dornel5[5] = 150;
    rig->monitor->updatePerifTemps(perif);
    // Starts from the monitor's own values and takes over just the four peripheral groups.
    // Comparing the whole structure then also proves that nothing else was changed.
    DromilTemperatures wanted = own;
    wanted.gfci = perif.gfci;
    wanted.mitm = perif.mitm;
    wanted.dornel7 = perif.dornel7;
    wanted.dornel5 = perif.dornel5;
    QCOMPARE(rig->monitor->currentStatus().temperatures, wanted);
}

void tst_UnitMonitor::emitsCopies()
{
    QSignalSpy statuses(rig->monitor.get(), &UnitMonitor::newMonStatus);
    QSignalSpy temps(rig->monitor.get(), &UnitMonitor::newTemperatures);
    rig->monitor->updateTemperatures();
    rig->monitor->updateBatteryLife();
    rig->monitor->emitStatus();
    QCOMPARE(statuses.count(), 1);
    QCOMPARE(temps.count(), 1);
    QVERIFY(statuses.at(0).at(0).value<UnitMonitorStatus>() == rig->monitor->currentStatus());
    QCOMPARE(temps.at(0).at(0).value<DromilTemperatures>(), rig->monitor->currentStatus().temperatures);
    // The status goes every time; the temperatures again only once changed.
    rig->monitor->emitStatus();
    QCOMPARE(statuses.count(), 2);
    QCOMPARE(temps.count(), 1);
    DromilTemperatures perif;
    // One more than the present value is sure to be a change, which makes the next emitStatus send
    // the temperatures a second time.
    perif.gfci[0] = rig->monitor->currentStatus().temperatures.gfci[0] + 1;
    rig->monitor->updatePerifTemps(perif);
    rig->monitor->emitStatus();
    QCOMPARE(temps.count(), 2);
    QCOMPARE(temps.at(1).at(0).value<DromilTemperatures>().gfci[0], perif.gfci[0]);
}

void tst_UnitMonitor::network_data()
{
    QTest::addColumn<QByteArray>("settings"); // empty: no connection manager folder
    QTest::addColumn<bool>("dhcp");
    QTest::newRow("manual") << QByteArray("[ethernet_x_cable]\nIPv4.method=manual\n") << false;
    QTest::newRow("dhcp") << QByteArray("[ethernet_x_cable]\nIPv4.method=dhcp\n") << true;
    // With no settings to read, DHCP is the expected answer.
    QTest::newRow("no connection manager") << QByteArray() << true;
}

void tst_UnitMonitor::network()
{
    QFETCH(QByteArray, settings);
    QFETCH(bool, dhcp);
    // Cleared first, so that only the row's own settings, or their absence, decide the result.
    QDir(rig->root.path("/var/lib/connman")).removeRecursively();
    if (!settings.isEmpty())
        rig->root.writeFile("/var/lib/connman/ethernet_x_cable/settings", settings);
    rig->monitor->updateNetworkInfo();
    QCOMPARE(rig->monitor->currentStatus().ethernet.DHCP, dhcp);
}

void tst_UnitMonitor::flashDrives_data()
{
    QTest::addColumn<QString>("mounts");
    QTest::addColumn<bool>("node");
    QTest::addColumn<bool>("link");
    QTest::addColumn<bool>("folderKept");
    QTest::newRow("node present") << "" << true << false << true;
    QTest::newRow("node gone") << "" << false << false << false;
    QTest::newRow("still a mount point") << "/dev/sdb1 /media/sdb1 vfat rw 0 0\n" << false << false << true;
    // The mount point lies inside the folder and not on it, and that must be enough to keep the
    // folder.
    QTest::newRow("a drive mounted below") << "/dev/sdc1 /media/sdb1/inner vfat rw 0 0\n" << false << false << true;
    QTest::newRow("a link out of /media") << "" << false << true << false;
}

// Only the folder or link itself goes: a mounted drive, or what a link
// points at outside /media, is never touched.
void tst_UnitMonitor::flashDrives()
{
    QFETCH(QString, mounts);
    QFETCH(bool, node);
    QFETCH(bool, link);
    QFETCH(bool, folderKept);
    rig->root.writeFile("/proc/mounts", mounts.toUtf8());
    rig->root.writeFile("/home/root/Dromil/config.json", "{}");
    if (link)
        QVERIFY(QFile::link(rig->root.path("/home/root/Dromil"), rig->root.path("/media/sdb1")));
    else
        rig->root.writeFile("/media/sdb1/report.pdf", "%PDF");
    if (node)
        rig->root.writeFile("/dev/sdb1", "");
    rig->monitor->updateFlashDriveStatus();
    // Expected in every row, even where the folder goes in this same pass: what was found at the
    // start of the pass still counts.
    QVERIFY(rig->monitor->currentStatus().flashDriveAvailable);
    // exists() follows a link and is false for one whose target is gone, so isSymLink is asked as
    // well to notice a link left behind.
    QCOMPARE(QFileInfo(rig->root.path("/media/sdb1")).exists() || QFileInfo(rig->root.path("/media/sdb1")).isSymLink(),
             folderKept);
    QVERIFY(rig->root.exists("/home/root/Dromil/config.json"));
    QCOMPARE(monitorLogLines(*logs, "Removed sdb1 since it is missing from /dev/ folder"), folderKept ? 0 : 1);
}

void tst_UnitMonitor::staleFolderCountsOnce()
{
    rig->root.makeDir("/media/sdb1");
    rig->monitor->updateFlashDriveStatus();
    QVERIFY(rig->monitor->currentStatus().flashDriveAvailable);
    // The first pass removed the folder but still counted it; the second finds nothing, turns the
    // flag off and logs no further removal.
    rig->monitor->updateFlashDriveStatus();
    QVERIFY(!rig->monitor->currentStatus().flashDriveAvailable);
    QCOMPARE(monitorLogLines(*logs, "Removed sdb1 since it is missing from /dev/ folder"), 1);
}

void tst_UnitMonitor::gpsFix()
{
    const QDateTime fix(QDate(2025, 8, 9), QTime(10, 11, 12), Qt::UTC);
    rig->monitor->updateGpsInfo(fix, 32.75, -97.25);
    QCOMPARE(rig->monitor->currentStatus().gpsTimeUTC, fix);
    QCOMPARE(rig->monitor->currentStatus().latitude, 32.75);
    QCOMPARE(rig->monitor->currentStatus().longitude, -97.25);
}

// awk reads the program's smaps itself; the minutes are the running time
// rounded, the only text in the command besides the process number.
void tst_UnitMonitor::memoryLine()
{
    // 150000 ms are 2.5 minutes, which round up to the 3 expected in the command.
    rig->clock->advance(150000);
    // awk is not run: the script returns a fixed line, so the test covers the command that was
    // built and the logging of its output.
    rig->platform->simRunner().script("awk", [](const QStringList&) {
        return CommandResult{0, "The app is using 42.5 MB of memory after running for 3 minutes\n"};
    });
    rig->monitor->getAppStats();
    const QVector<SimCommandCall> calls = rig->platform->simRunner().calls();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].program, QString("awk"));
    QVERIFY(calls[0].arguments.value(0).contains("after running for 3 minutes"));
    QCOMPARE(calls[0].arguments.value(1), rig->root.path(QStringLiteral("/proc/%1/smaps").arg(QCoreApplication::applicationPid())));
    QCOMPARE(monitorLogLines(*logs, "The app is using 42.5 MB of memory after running for 3 minutes"), 1);
}

void tst_UnitMonitor::pwmDutyReadsBackAsSet_data()
{
    QTest::addColumn<quint32>("chip");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("duty");
    QTest::newRow("backlight") << 0u << 1000.0 << 80.0;
    QTest::newRow("fan") << 1u << 10000.0 << 95.0;
}

// The unit's PWM channels are there, so a duty once set reads back and the
// core's light-sensor tick has nothing to rewrite.
void tst_UnitMonitor::pwmDutyReadsBackAsSet()
{
    QFETCH(quint32, chip);
    QFETCH(double, frequency);
    QFETCH(double, duty);
    PWM channel(chip);
    channel.setFrequency(frequency);
    channel.setDutyCycle(duty);
    // A second PWM object does the reading, so the duty cannot come from a member of the one that
    // set it.
    QCOMPARE(PWM(chip).getDutyCycle(), duty);
}

// The backlight's regulation hears the processor module's ADC input 0.
void tst_UnitMonitor::lightSensorReported()
{
    // 4095 is the largest 12-bit count and has to arrive in the signal as 1.8.
    rig->root.writeFile("/sys/bus/iio/devices/iio:device0/in_voltage0_raw", "4095\n");
    QSignalSpy readings(rig->monitor.get(), &UnitMonitor::newLightSensorValue);
    rig->monitor->updateLightSensor();
    QCOMPARE(readings.count(), 1);
    QCOMPARE(readings.at(0).at(0).toDouble(), 1.8);
}

ORVANE_TEST_GUILESS_MAIN(tst_UnitMonitor)
#include "tst_UnitMonitor.moc"
