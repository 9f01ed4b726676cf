/*
 * Drives the core through a fresh KevaruCoreRun in each test and checks what comes out: statuses,
 * commands, files and signals. A test calls start(), then gives input in one of three ways: feed()
 * for measurement results, onCore() for direct calls on the core, or ask() around a request signal
 * whose reply it returns. Results are read back from status(), from what run.probe recorded, from
 * the calls the simulated command runner kept, and from files under the scratch root. Nothing
 * carries over between tests except the process-wide watchdog grace, which the one test that sets
 * it puts back to 0. Limits are mostly tested in pairs, with one row on the limit and one just
 * beside it.
 */
#include "helpers/DebianPython.h"
#include "helpers/TestRegistry.h"
#include "helpers/KevaruCoreRun.h"

#include "Common/drivers/WatchdogGrace.h"
#include "Sim/SimCommandRunner.h"

#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

namespace {
using S = KevaruStatus;

// Joins each recorded call into one string, so "date" with two arguments becomes "date|-s|..." and
// a call without arguments is the bare program name. Searching the list for "reboot" therefore
// matches only a call of that program with no arguments, not a longer line that contains the word.
QStringList commandLines(SimCommandRunner& runner)
{
    QStringList lines;
    for (const SimCommandCall& call : runner.calls())
        lines << (QStringList{call.program} + call.arguments).join(QLatin1Char('|'));
    return lines;
}

// The value file is read under the scratch root, not from the host's /sys. Trimming drops the line
// end, and anything other than "1" counts as low.
bool gpioHigh(const ScratchRoot& root, int line)
{
    return root.readFile(QStringLiteral("/sys/class/gpio/gpio%1/value").arg(line)).trimmed() == "1";
}
}

// The core's main loop on scripted results: activity, idle and power save
// on a virtual clock, the watchdog; the unit's events and the prompts.
class tst_KevaruCoreLoop : public QObject
{
    Q_OBJECT

signals:
    // Raised by the test object itself, while the other requests here are emitted on run.window.
    // It does nothing until a test connects it to KevaruCore::setConfiguration.
    void configurationRequest(KevaruConfig_2_0_0 config, eLambda retLambda);

private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
    // row, so the two names must change together.
    void customerVoltageAndCurrent_data();
    void customerVoltageAndCurrent();
    void idleToPowerSaveToReboot_data();
    void idleToPowerSaveToReboot();
    void liveServiceWakesPowerSave();
    void watchdogReportsTheThirdMissingResult_data();
    void watchdogReportsTheThirdMissingResult();
    void tooHotIsConfirmedByThreeReports();
    void lowBattery();
    void gpsSetsTheClockOnTheThirtiethDisagreement_data();
    void gpsSetsTheClockOnTheThirtiethDisagreement();
    void zoneChangeSetsTheInstantAsked();
    void unknownZoneRunsNothing();
    void repliesMustMatchThePrompt();
    void deviceErrors_data();
    void deviceErrors();
    void probeRangeIsBounded_data();
    void probeRangeIsBounded();
    void unmountFlashDrive_data();
    void unmountFlashDrive();
    void configurationOnlyInIdleAndWithAFrequencyTheEngineMeasures();
    void probesAsCurrentChannelsWaitForIdle();
    void calibrationDate_data();
    void calibrationDate();
};

void tst_KevaruCoreLoop::customerVoltageAndCurrent_data()
{
    QTest::addColumn<double>("volts");
    QTest::addColumn<double>("amps");
    QTest::addColumn<bool>("voltage");
    QTest::addColumn<bool>("current");
    // Both limits are inclusive: the row on the limit expects true and the one just under it
    // false. Voltage and current are varied one at a time, with the other at zero, so neither can
    // hide the other.
    QTest::newRow("10.0 V is a customer voltage") << 10.0 << 0.0 << true << false;
    QTest::newRow("9.99 V is not") << 9.99 << 0.0 << false << false;
    QTest::newRow("0.025 A is a customer current") << 0.0 << 0.025 << false << true;
    QTest::newRow("0.0249 A is not") << 0.0 << 0.0249 << false << false;
}

void tst_KevaruCoreLoop::customerVoltageAndCurrent()
{
    QFETCH(double, volts);
    QFETCH(double, amps);
    QFETCH(bool, voltage);
    QFETCH(bool, current);
    KevaruCoreRun run;
    run.start();
    // A first quiet result gives idle its first tick before the clock moves, so the 15 minutes are
    // counted from a known point.
    run.feed(KevaruCoreRun::site(0, 0));
    // A live service is activity: 15 minutes with one keep the unit awake.
    run.fixture.clock->advance(900000);
    // Either kind of activity is enough. With 0 V and 0.025 A, current is true and the unit must
    // still be in idle; with 0.0249 A both are false and the same 900000 ms must end in power
    // save.
    const bool awake = voltage || current;
    QCOMPARE(run.feed(KevaruCoreRun::site(volts, amps)).operatingMode, awake ? S::ZV_MODE_IDLE : S::ZV_MODE_POWER_SAVE);
}

void tst_KevaruCoreLoop::idleToPowerSaveToReboot_data()
{
    QTest::addColumn<qint64>("idleMs");
    QTest::addColumn<bool>("powerSave");
    // The limit itself, 15 minutes, already triggers power save; one millisecond less must not.
    QTest::newRow("900000 ms") << qint64(900000) << true;
    QTest::newRow("899999 ms") << qint64(899999) << false;
}

// Walks the whole chain on the virtual clock: idle, power save after one quiet period, and reboot
// after a second one. The clock moves only by advance(), and a quiet result is fed after each step
// so that the core gets to look at it.
void tst_KevaruCoreLoop::idleToPowerSaveToReboot()
{
    QFETCH(qint64, idleMs);
    QFETCH(bool, powerSave);
    KevaruCoreRun run;
    run.start();
    const MetFdResults quiet = KevaruCoreRun::site(0, 0);
    run.feed(quiet); // idle's first tick restarts the inactivity timer
    run.fixture.clock->advance(idleMs);
    QCOMPARE(run.feed(quiet).operatingMode, powerSave ? S::ZV_MODE_POWER_SAVE : S::ZV_MODE_IDLE);
    const ScratchRoot& root = run.fixture.root;
    // Display and CT board off, backlight power pin high, in power save only.
    for (int line : {56, 43, 44})
        QCOMPARE(gpioHigh(root, line), !powerSave);
    // This pin works opposite to the three above: it is high in power save and low in idle.
    QCOMPARE(gpioHigh(root, 53), powerSave);
    if (!powerSave)
        return;
    SimCommandRunner& runner = run.fixture.platform->simRunner();
    // Stops one millisecond short of a second 900000 ms period. The next step of 1 ms completes
    // it, which pins the reboot to the exact limit, counted from the entry into power save.
    run.fixture.clock->advance(899999);
    run.feed(quiet);
    QVERIFY(!commandLines(runner).contains("reboot"));
    run.fixture.clock->advance(1);
    run.feed(quiet);
    // Counting rather than searching also catches a reboot asked for twice.
    QCOMPARE(commandLines(runner).count("reboot"), 1);
}

// One result with a live voltage is enough to leave power save at once, without a clock step. The
// pin check shows that the hardware is switched back on too, not just the reported mode.
void tst_KevaruCoreLoop::liveServiceWakesPowerSave()
{
    KevaruCoreRun run;
    run.start();
    run.feed(KevaruCoreRun::site(0, 0));
    run.fixture.clock->advance(900000);
    QCOMPARE(run.feed(KevaruCoreRun::site(0, 0)).operatingMode, S::ZV_MODE_POWER_SAVE);
    QCOMPARE(run.feed(KevaruCoreRun::site(120, 0)).operatingMode, S::ZV_MODE_IDLE);
    QVERIFY(gpioHigh(run.fixture.root, 56));
}

// The instrument reports the third missing result; a simulated core paced by
// a busy host is given the grace (200 ms over 40 ms ticks: the fifth).
void tst_KevaruCoreLoop::watchdogReportsTheThirdMissingResult_data()
{
    QTest::addColumn<qint64>("graceMs");
    QTest::addColumn<int>("misses");
    // Without grace the third miss is reported. With 200 ms over 40 ms ticks, 200 / 40 = 5 misses
    // are needed.
    QTest::newRow("instrument") << qint64(0) << 3;
    QTest::newRow("host-paced core") << qint64(200) << 5;
}

void tst_KevaruCoreLoop::watchdogReportsTheThirdMissingResult()
{
    QFETCH(qint64, graceMs);
    QFETCH(int, misses);
    // The grace is static state shared by the whole process, so it is set before the core starts
    // and undone by a scope guard. The guard also runs when a failed check returns early, which
    // keeps the value from leaking into later tests.
    WatchdogGrace::setGraceMs(graceMs);
    const auto noGrace = qScopeGuard([] { WatchdogGrace::setGraceMs(0); });
    LogCapture log;
    KevaruCoreRun run(40);
    run.start();
    // Pulse align is a running mode; no result arrives after it starts.
    run.feed(KevaruCoreRun::site(120, 0));
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->gotoPulseAlignModeReq("CL", WfgSetup(), cb); }).errorCode, 0);
    // Log entries are counted by the full signature of the function that wrote them, so renaming
    // this method or changing its parameters breaks the count.
    const QString critical = QStringLiteral("void KevaruCore::missingFdSignal()");
    // The ticks run in real time here, so the test polls while events are processed. Once the
    // prompt is up, the count must equal the expected misses exactly: no early prompt and no extra
    // miss.
    QTRY_VERIFY(run.status().userInputState == S::ZV_WAIT_ERROR_MSG);
    QCOMPARE(log.count(critical), misses);
    const KevaruStatus s = run.status();
    QCOMPARE(s.userInputStateMsg, QStringLiteral("ADCs are not responding!"));
    QCOMPARE(s.operatingMode, S::ZV_MODE_IDLE);
    // Back in idle the watchdog ticks on without a word: each tick broadcasts a status.
    const int idle = run.probe.statuses.size();
    QTRY_VERIFY(run.probe.statuses.size() >= idle + 3);
    QCOMPARE(log.count(critical), misses);
    // All the misses together lead to a single device error, not one for each missing result.
    QCOMPARE(log.count("void KevaruCore::deviceError(const ErrorCodeString&)"), 1);
}

void tst_KevaruCoreLoop::tooHotIsConfirmedByThreeReports()
{
    KevaruCoreRun run;
    run.start();
    KevaruTemperatures hot;
    hot.som = 101;
    const KevaruTemperatures normal;
    // The call is made through onCore() rather than directly, so it runs where the core runs.
    const auto report = [&](const KevaruTemperatures& t) { run.onCore([&] { run.core->newTemperatures(t); }); };
    // Two hot, one normal, then two hot again: four hot reports, but never three in a row. The
    // flag staying off shows that a normal report restarts the count; a plain total would have set
    // it at the fourth report.
    report(hot);
    report(hot);
    report(normal);
    report(hot);
    report(hot);
    QVERIFY(!run.status().unitTooHot);
    report(hot);
    KevaruStatus s = run.status();
    QVERIFY(s.unitTooHot);
    QCOMPARE(s.userInputState, S::ZV_WAIT_INFO_MSG);
    QCOMPARE(s.userInputStateMsg, QStringLiteral("Unit is too hot! Unit needs to cool down."));
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->infoPopupClosed(cb); }).errorCode, 0);
    // The unit is still hot after the popup is closed. Another hot report must not open it again,
    // yet the condition still holds, as the refused sequence shows.
    report(hot);
    QCOMPARE(run.status().userInputState, S::ZV_WAIT_NONE); // shown once
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->gotoSequenceModeReq(Sequence(), cb); }).errorString,
             QStringLiteral("Unit is too hot right now. Please let it cool off!"));
}

// The limits for entering and leaving the state differ. Three reports of 4.9 % set it, 9.9 % keeps
// it, and a single report of 10.0 % clears it, so a charge hovering around 5 % does not make the
// flag flicker. Charging stays false throughout, so the percentage alone clears it.
void tst_KevaruCoreLoop::lowBattery()
{
    KevaruCoreRun run;
    run.start();
    const auto report = [&](double percent, bool charging) {
        BatteryInfo b;
        b.connected = true;
        b.percentCharge = percent;
        b.charging = charging;
        run.onCore([&] { run.core->newBatterInfo(b); });
    };
    report(4.9, false);
    report(4.9, false);
    QVERIFY(!run.status().unitLowBat);
    report(4.9, false);
    KevaruStatus s = run.status();
    QVERIFY(s.unitLowBat);
    QCOMPARE(s.userInputStateMsg, QStringLiteral("Battery is low!\r\nConnect the charger!"));
    report(9.9, false);
    QVERIFY(run.status().unitLowBat);
    report(10.0, false);
    s = run.status();
    QVERIFY(!s.unitLowBat);
}

void tst_KevaruCoreLoop::gpsSetsTheClockOnTheThirtiethDisagreement_data()
{
    QTest::addColumn<QDateTime>("gps");
    QTest::addColumn<bool>("sets");
    // The rows are offsets from the wall clock that a run starts with. This instant has to agree
    // with it, or "10 s off" would no longer be 10 s.
    const QDateTime unit(QDate(2026, 3, 2), QTime(10, 0), Qt::LocalTime);
    QTest::newRow("10 s off") << unit.addSecs(10).toUTC() << true;
    QTest::newRow("9.999 s off agrees") << unit.addMSecs(9999).toUTC() << false;
    // This time is months away from the unit's, so it disagrees on all thirty reports, but it must
    // still be refused as a clock source.
    QTest::newRow("before the build date") << QDateTime(QDate(2025, 6, 26), QTime(12, 0), Qt::UTC) << false;
}

void tst_KevaruCoreLoop::gpsSetsTheClockOnTheThirtiethDisagreement()
{
    QFETCH(QDateTime, gps);
    QFETCH(bool, sets);
    KevaruCoreRun run;
    run.start();
    run.feed(KevaruCoreRun::site(0, 0)); // stamps the unit's time
    SimCommandRunner& runner = run.fixture.platform->simRunner();
    // Drops the commands run during start, so only those caused by the GPS reports are counted.
    runner.clearCalls();
    const auto dateCalls = [&] {
        int n = 0;
        for (const SimCommandCall& call : runner.calls())
            n += call.program == QLatin1String("date");
        return n;
    };
    // Twenty-nine equal reports must run no command; the one after the loop is the thirtieth and
    // decides.
    for (int i = 1; i <= 29; ++i)
        run.onCore([&] { run.core->newGpsData(gps, 45.5, -73.5); });
    QCOMPARE(dateCalls(), 0);
    run.onCore([&] { run.core->newGpsData(gps, 45.5, -73.5); });
    QCOMPARE(dateCalls(), sets ? 1 : 0);
    const KevaruStatus s = run.status();
    // The position is taken from the report in every row, including those whose time is not used
    // to set the clock.
    QCOMPARE(s.latitude, 45.5);
    // The expected flag is derived from the run's fixed wall time. A GPS time 10 s ahead gives
    // -10000 ms, outside the range, so false is expected; 9.999 s ahead gives -9999 ms, just
    // inside, so true.
    QCOMPARE(s.unitIsUsingGpsClock, gps.msecsTo(run.wall) >= -9999 && gps.msecsTo(run.wall) <= 9999);
}

void tst_KevaruCoreLoop::zoneChangeSetsTheInstantAsked()
{
    const QString python = debianPython();
    // Any result other than 0, including a python that cannot be started, skips the test instead
    // of failing it, since the final check depends on the host's zone data.
    if (QProcess::execute(python, {"-c", "import zoneinfo; zoneinfo.ZoneInfo('Europe/Paris')"}) != 0)
        QSKIP("Debian's python3 with tzdata is needed");
    KevaruCoreRun run;
    run.start();
    SimCommandRunner& runner = run.fixture.platform->simRunner();
    runner.clearCalls();
    // A summer date is used so that daylight saving matters: 21:45:30 UTC is 23:45:30 in Paris.
    // Using the winter offset would put the clock one hour off.
    const QDateTime instant(QDate(2026, 7, 14), QTime(21, 45, 30), Qt::UTC);
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->setDateTimeReq(instant, "Europe/Paris", cb); }).errorCode, 0);
    QCOMPARE(run.fixture.root.readFile("/etc/timezone"), QByteArray("Europe/Paris\n"));
    // The file is inside the scratch root, but the link must point to the absolute path valid on
    // the unit, without the scratch prefix.
    QCOMPARE(QFileInfo(run.fixture.root.path("/etc/localtime")).symLinkTarget(),
             QStringLiteral("/usr/share/zoneinfo/Europe/Paris"));
    const QVector<SimCommandCall> calls = runner.calls();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].program, QStringLiteral("date"));
    // value() gives an empty string when the argument is missing, so a malformed call fails the
    // comparison instead of asserting on the index.
    QCOMPARE(calls[0].arguments.value(0), QStringLiteral("-s"));
    // The wall time "date" gets, read in the new zone by tzdata, is the instant asked.
    QProcess check;
    // Python puts the argument after the script into sys.argv[1]. The script prints the seconds
    // since the epoch; if it fails, the empty output converts to 0 and the comparison fails.
    check.start(python, {"-c",
                         "import sys, datetime, zoneinfo\n"
                         "t = datetime.datetime.strptime(sys.argv[1], '%Y-%m-%d %H:%M:%S')\n"
                         "print(int(t.replace(tzinfo=zoneinfo.ZoneInfo('Europe/Paris')).timestamp()))",
                         calls[0].arguments.value(1)});
    QVERIFY(check.waitForFinished(10000));
    QCOMPARE(check.readAllStandardOutput().trimmed().toLongLong(), instant.toSecsSinceEpoch());
}

// The name as a whole is not a zone, so it must be refused before the first command runs and
// before the first file is written. Both are checked, since the reply alone would not show a
// half-made change.
void tst_KevaruCoreLoop::unknownZoneRunsNothing()
{
    KevaruCoreRun run;
    run.start();
    SimCommandRunner& runner = run.fixture.platform->simRunner();
    runner.clearCalls();
    QCOMPARE(run.ask([&](eLambda cb) {
        emit run.window->setDateTimeReq(QDateTime::currentDateTime(), "Europe/Atlantis; reboot", cb);
    }),
             ErrorCodeString(ERR_BAD_DATA, "Unknown timezone!"));
    QVERIFY(runner.calls().isEmpty());
    QVERIFY(!QFileInfo::exists(run.fixture.root.path("/etc/timezone")));
}

// A reply of the wrong kind must be rejected and leave the prompt open for the right one. The
// right reply closes it, and repeating that reply is an error because there is no longer a popup
// to close.
void tst_KevaruCoreLoop::repliesMustMatchThePrompt()
{
    KevaruCoreRun run;
    run.start();
    KevaruTemperatures hot;
    hot.som = 120;
    for (int i = 0; i < 3; ++i)
        run.onCore([&] { run.core->newTemperatures(hot); });
    QCOMPARE(run.status().userInputState, S::ZV_WAIT_INFO_MSG);
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->yesNoPopupClosed(true, cb); }),
             ErrorCodeString(ERR_UNEXPECTED_RESPONSE, "Not expecting a boolean"));
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->continuePressed(cb); }),
             ErrorCodeString(ERR_UNEXPECTED_RESPONSE, "Not expecting continue signal"));
    QCOMPARE(run.status().userInputState, S::ZV_WAIT_INFO_MSG);
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->infoPopupClosed(cb); }).errorCode, 0);
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->infoPopupClosed(cb); }),
             ErrorCodeString(ERR_UNEXPECTED_RESPONSE, "No info popup to close"));
}

void tst_KevaruCoreLoop::deviceErrors_data()
{
    QTest::addColumn<qint32>("code");
    QTest::addColumn<int>("state");
    QTest::newRow("code 0 is only logged") << 0 << int(S::ZV_WAIT_NONE);
    QTest::newRow("any other is an error prompt") << 3 << int(S::ZV_WAIT_ERROR_MSG);
    // The same code may mean something else during a sequence; here none is running, so it is
    // handled like any other error.
    QTest::newRow("open circuit outside a sequence") << 6003 << int(S::ZV_WAIT_ERROR_MSG);
}

void tst_KevaruCoreLoop::deviceErrors()
{
    QFETCH(qint32, code);
    QFETCH(int, state);
    KevaruCoreRun run;
    run.start();
    run.onCore([&] { run.core->deviceError(ErrorCodeString(code, "Board gone")); });
    const KevaruStatus s = run.status();
    QCOMPARE(int(s.userInputState), state);
    // The message is compared only when a prompt is expected; with code 0 just the absence of a
    // prompt is checked.
    if (state == S::ZV_WAIT_ERROR_MSG)
        QCOMPARE(s.userInputStateMsg, QStringLiteral("Board gone"));
}

void tst_KevaruCoreLoop::probeRangeIsBounded_data()
{
    QTest::addColumn<int>("chan");
    QTest::addColumn<int>("range");
    QTest::addColumn<bool>("calibrated");
    QTest::addColumn<bool>("set");
    // Only channel 7 with a calibrated probe and a range up to 2 is accepted. Each other row
    // breaks one of these conditions, so its refusal has a single cause.
    QTest::newRow("probe B, range 2") << 7 << 2 << true << true;
    QTest::newRow("range 3 is past the record's three") << 7 << 3 << true << false;
    QTest::newRow("range 4") << 7 << 4 << true << false;
    QTest::newRow("channel 11") << 11 << 1 << true << false;
    QTest::newRow("a current channel") << 4 << 1 << true << false;
    QTest::newRow("uncalibrated probe") << 7 << 1 << false << false;
}

void tst_KevaruCoreLoop::probeRangeIsBounded()
{
    QFETCH(int, chan);
    QFETCH(int, range);
    QFETCH(bool, calibrated);
    QFETCH(bool, set);
    KevaruCoreRun run;
    run.start();
    ProbeCalStruct_1_1_1 probe;
    probe.setModel("R57-1946");
    probe.calibrated = calibrated;
    // The probe is reported on channel 7 in every row, whatever channel is then asked for.
    run.onCore([&] { run.core->newProbeStatus(7, probe); });
    QVector<int> sent;
    // Using run.probe as the context makes the lambda run in that object's thread. Channel and
    // range are appended one after the other, so a single accepted request leaves {7, 2}.
    QObject::connect(run.core, &KevaruCore::setProbeRange, &run.probe, [&](quint8 c, qint32 r) { sent << c << r; });
    emit run.window->setProbeRange(quint8(chan), quint8(range));
    // Queued from the core after the request has run: once it arrives, so has what the request sent.
    bool delivered = false;
    run.onCore([&] {
        QMetaObject::invokeMethod(&run.probe, [&delivered] { delivered = true; }, Qt::QueuedConnection);
    });
    QTRY_VERIFY(delivered);
    const QVector<int> expected = set ? QVector<int>{chan, range} : QVector<int>();
    QCOMPARE(sent, expected);
    // Channel 7 is entry 1 of the status array. A refused request must leave it at 0, so the
    // status cannot show a range that was never sent.
    QCOMPARE(run.status().probeRanges[1], set ? range : 0);
}

void tst_KevaruCoreLoop::unmountFlashDrive_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("umountStatus");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("mounted");
    QTest::addColumn<bool>("folderKept");
    QTest::newRow("mounted") << "sda1" << 0 << "" << true << false;
    // The simulated drive is a plain folder: its files stay readable.
    QTest::newRow("simulated drive") << "sda1" << 0 << "" << false << true;
    QTest::newRow("blank") << "" << 0 << "Device name cannot be blank" << true << true;
    QTest::newRow("hyphen") << "sd-a1" << 0 << "Device name should no have invalid characters" << true << true;
    QTest::newRow("path") << "../etc" << 0 << "Device name should no have invalid characters" << true << true;
    QTest::newRow("not mounted") << "sdb1" << 0 << "Device is not mounted" << true << true;
    // With a failed umount the drive is still mounted, so the folder must stay: deleting its
    // contents would delete the files on the drive.
    QTest::newRow("umount fails") << "sda1" << 32 << "Failed to unmount USB" << true << true;
}

void tst_KevaruCoreLoop::unmountFlashDrive()
{
    QFETCH(QString, name);
    QFETCH(int, umountStatus);
    QFETCH(QString, answer);
    QFETCH(bool, mounted);
    QFETCH(bool, folderKept);
    KevaruCoreRun run;
    run.start();
    // The drive is sda1 in every row, whatever name is asked for, so a refused name can be checked
    // against a folder that exists.
    run.fixture.unit->plugUsbDrive("sda1");
    run.fixture.root.writeFile("/media/sda1/importErrorLog.txt", "row 2: bad\n");
    // This file in the scratch root decides whether the drive counts as mounted. The empty version
    // is the simulated drive, which is answered with success but keeps its folder.
    run.fixture.root.writeFile("/proc/mounts", mounted ? "/dev/sda1 /media/sda1 vfat rw 0 0\n" : "");
    SimCommandRunner& runner = run.fixture.platform->simRunner();
    runner.script("umount", {"/media/sda1"}, CommandResult{umountStatus, QByteArray()});
    runner.clearCalls();
    const ErrorCodeString result = run.ask([&](eLambda cb) { emit run.window->unmountFlashDriveReq(name, cb); });
    QCOMPARE(result.errorString, answer);
    // An empty expected text means success; every refusal in the table carries the same code and
    // differs only in its text.
    QCOMPARE(result.errorCode, answer.isEmpty() ? 0 : int(ERR_INTERNAL));
    QCOMPARE(QFileInfo::exists(run.fixture.root.path("/media/sda1/importErrorLog.txt")), folderKept);
    QCOMPARE(QFileInfo::exists(run.fixture.root.path("/media/sda1")), folderKept);
    // Removing the folder must not go through an external rm or a shell. On failure the program's
    // name is printed.
    for (const SimCommandCall& call : runner.calls())
        QVERIFY2(call.program != QLatin1String("rm") && call.program != QLatin1String("sh"), qPrintable(call.program));
}

void tst_KevaruCoreLoop::configurationOnlyInIdleAndWithAFrequencyTheEngineMeasures()
{
    KevaruCoreRun run;
    run.start();
    connect(this, &tst_KevaruCoreLoop::configurationRequest, run.core, &KevaruCore::setConfiguration);
    KevaruConfig_2_0_0 config = SimKevaruSeed::configuration();
    config.defaultFrequency = 55; // within the generator's 45 to 65 Hz, but not a rate the converters run at
    QCOMPARE(run.ask([&](eLambda cb) { emit configurationRequest(config, cb); }),
             ErrorCodeString(ERR_BAD_DATA, "Default frequency must be 50 or 60 Hz"));
    // The refused configuration must not reach the disk. The file does not exist yet at this
    // point, so its absence proves that nothing was written.
    QVERIFY(!QFileInfo::exists(run.fixture.root.path("/home/root/Kevaru/config.json")));
    config.defaultFrequency = 50;
    QCOMPARE(run.ask([&](eLambda cb) { emit configurationRequest(config, cb); }).errorCode, 0);
    QVERIFY(run.fixture.root.readFile("/home/root/Kevaru/config.json").contains("\"defaultFrequency\": 50"));
    // The idle acquisition is restarted at the new rate, not left at 60 Hz
    // until the next idle request.
    QVERIFY(!run.probe.acquisitions.isEmpty());
    QCOMPARE(run.probe.acquisitions.last().fundamentalFrequency, 50.0);
    // Sending the same configuration again must be accepted without restarting the acquisition, so
    // the count taken here has to stay the same.
    const int acquisitions = run.probe.acquisitions.size();
    QCOMPARE(run.ask([&](eLambda cb) { emit configurationRequest(config, cb); }).errorCode, 0);
    QCOMPARE(run.probe.acquisitions.size(), acquisitions);
    // The generator's calibration is judged against the configured CT board.
    run.reportGeneratorCalibration();
    run.onCore([&] { run.core->newWfgEngineSetup(WfgSetup()); });
    run.feed(KevaruCoreRun::site(120, 0));
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->gotoPulseAlignModeReq("CL", WfgSetup(), cb); }).errorCode, 0);
    // The configuration is the one accepted before, so only the running mode can be the reason for
    // the refusal.
    QCOMPARE(run.ask([&](eLambda cb) { emit configurationRequest(config, cb); }),
             ErrorCodeString(ERR_BUSY, "Device is busy! Can only set config in idle mode"));
}

void tst_KevaruCoreLoop::probesAsCurrentChannelsWaitForIdle()
{
    KevaruCoreRun run;
    run.start();
    MeterStation station = SimKevaruSeed::station(SimKevaruScenario());
    station.recordKey = 0;
    station.meterStationId.clear();
    station.site.recordKey = 0;
    station.meter.recordKey = 0;
    station.meter.meterForm = 3;
    station.stationService = QStringLiteral("2-Wire, 1 Ph");
    for (Ct& ct : station.ct)
        ct.recordKey = 0;
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->setStationReq(station, cb); }).errorCode, 0);
    KevaruPreferences1_0_1 prefs;
    prefs.probesAsCurrentChans = true;
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->setUserPreferencesReq(prefs, cb); }).errorCode, 0);
    ProbeCalStruct_1_1_1 probe;
    probe.setModel("R57-1946");
    probe.calibrated = true;
    // Two of the three probes are reported before the count starts; the switch to probes is not
    // complete until the third one, on channel 8.
    run.onCore([&] {
        run.core->newProbeStatus(6, probe);
        run.core->newProbeStatus(7, probe);
    });
    run.feed(KevaruCoreRun::site(120, 0));
    // A count runs in pulse align; the third probe arrives during it.
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->gotoPulseAlignModeReq("CL", WfgSetup(), cb); }).errorCode, 0);
    run.onCore([&] { run.core->newProbeStatus(8, probe); });
    // Taken after the third probe has arrived, so a restart caused by any of the three results
    // that follow would show up.
    const int acquisitions = run.probe.acquisitions.size();
    run.feed(KevaruCoreRun::site(120, 0), 3);
    QVERIFY(!run.probe.last().probesAsCurrentChans);
    QCOMPARE(run.probe.acquisitions.size(), acquisitions);
    // Back in idle the probes become the current channels, with one restart.
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->gotoIdleModeReq(cb); }).errorCode, 0);
    // Counted after the change to idle, so an acquisition started by that request itself is not
    // mistaken for the switch to probes. The later results must add exactly one, which rules out a
    // restart on each result.
    const int atIdle = run.probe.acquisitions.size();
    QVERIFY(run.feed(KevaruCoreRun::site(120, 0)).probesAsCurrentChans);
    run.feed(KevaruCoreRun::site(120, 0), 2);
    QCOMPARE(run.probe.acquisitions.size(), atIdle + 1);
    const MetAcquire probesAcquire = run.probe.acquisitions.last();
    // The first power pair now takes its current from channel 6, the first of the three probes.
    QCOMPARE(probesAcquire.powerPair[0].i1, 6);
}

void tst_KevaruCoreLoop::calibrationDate_data()
{
    // The unit's wall clock reads 2026-03-02 (KevaruCoreRun).
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("technician");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("today") << QDate(2026, 3, 2) << "J. Tech" << false << "";
    QTest::newRow("tomorrow") << QDate(2026, 3, 3) << "J. Tech" << false
                              << "4: Please fix: Calibration date can't be set to a future date";
    QTest::newRow("1999") << QDate(1999, 12, 31) << "J. Tech" << false << "4: Please fix: input year too old!";
    // This row and the next use yesterday's date, which is acceptable, so the blank name or the
    // running mode is the only cause of refusal.
    QTest::newRow("no technician") << QDate(2026, 3, 1) << "" << false << "4: Please fix: input User can't be blank";
    QTest::newRow("pulse align") << QDate(2026, 3, 1) << "J. Tech" << true
                                 << "7: Device is busy! Cannot set calibration information while not in Idle Mode";
}

void tst_KevaruCoreLoop::calibrationDate()
{
    QFETCH(QDate, date);
    QFETCH(QString, technician);
    QFETCH(bool, busy);
    QFETCH(QString, refusal);
    KevaruCoreRun run;
    run.start();
    // The metrology engine stores what it is sent and says so.
    QVector<MetCalibration_3_0_0> sent;
    // Being declared after the run, this object and the vector are destroyed before it. The
    // connection ends with its context object, so the lambda cannot write to a vector that is
    // gone.
    QObject engine;
    QObject::connect(run.core, &KevaruCore::metSetCalibrationReq, &engine,
                     [&](const MetCalibration_3_0_0& cal, bool saveToFile, const eLambda& answer) {
                         // If this check fails it returns from the lambda only, before anything is
                         // recorded or answered.
                         QVERIFY(saveToFile);
                         sent << cal;
                         answer(ErrorCodeString());
                     });
    if (busy) {
        run.feed(KevaruCoreRun::site(120, 0));
        QCOMPARE(run.ask([&](eLambda cb) { emit run.window->gotoPulseAlignModeReq("CL", WfgSetup(), cb); }).errorCode, 0);
    }
    const ErrorCodeString answer = run.ask([&](eLambda cb) { emit run.window->resetCalDateReq(date, technician, cb); });
    // The texts in the table include the code, as in "4: ...", so one comparison covers both.
    // Success is mapped to an empty string to match the rows without a refusal.
    QCOMPARE(answer.errorCode == 0 ? QString() : answer.toString(), refusal);
    // A refused request must never reach the engine, and an accepted one must reach it exactly
    // once.
    QCOMPARE(sent.size(), refusal.isEmpty() ? 1 : 0);
    if (!sent.isEmpty()) {
        // The date is stored as local midnight of the chosen day, not as UTC.
        QCOMPARE(sent[0].calDate, QDateTime(date, QTime(0, 0), Qt::LocalTime));
        QCOMPARE(sent[0].technician, technician);
    }
}

// The moc include that follows is needed because the Q_OBJECT class is defined in this source
// file; without it the signal and the meta-object would have no definition.
ORVANE_TEST_MAIN(tst_KevaruCoreLoop)
#include "tst_KevaruCoreLoop.moc"
