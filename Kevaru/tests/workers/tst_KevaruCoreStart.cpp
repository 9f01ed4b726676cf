#include "helpers/DbTestFiles.h"
#include "helpers/TestRegistry.h"
#include "helpers/KevaruCoreRun.h"
#include "sim/SimKevaruPhysics.h"

#include "Common/database/DatabaseHandle.h"
#include "Sim/SimCommandRunner.h"

#include <QDir>
#include <QTest>

namespace {
using S = KevaruStatus;

QStringList archives(const ScratchRoot& root)
{
    return QDir(root.path("/home/root/Kevaru/logs")).entryList({"archiveDb-*.db"}, QDir::Files);
}

bool recorded(SimCommandRunner& runner, const QString& program)
{
    for (const SimCommandCall& call : runner.calls()) {
        if (call.program == program)
            return true;
    }
    return false;
}
}

// The core's whole start on the simulated unit (workers left out): the
// reboot marker, the database's archive and migration, the first notice.
class tst_KevaruCoreStart : public QObject
{
    Q_OBJECT

private slots:
    void rebootMarkerTurnsTheStartIntoAReboot();
    void calibratedUnitStartsClean();
    void olderDatabaseIsArchivedOnceThenMigrated();
    void damagedDatabaseIsArchivedBeforeItIsReplaced();
    void currentDatabaseIsLeftAlone();
    void interruptedFpgaWritesAreRetried();
    void firstNoticeOfTheCalibration_data();
    void firstNoticeOfTheCalibration();
};

void tst_KevaruCoreStart::rebootMarkerTurnsTheStartIntoAReboot()
{
    KevaruCoreRun run(50);
    run.seedUnit();
    run.fixture.root.writeFile("/tmp/ORVANE_REBOOT", "");
    SimCommandRunner& runner = run.fixture.platform->simRunner();
    runner.clearCalls();
    run.start(true);
    const KevaruStatus s = run.status();
    QCOMPARE(s.userInputState, S::ZV_WAIT_ERROR_MSG);
    QCOMPARE(s.userInputStateMsg, QStringLiteral("Reboot required. Shutting down..."));
    QVERIFY(!run.core->jsonServerListening());
    // The watchdog ticks without results and broadcasts the prompt; the
    // reboot waits for 15 s on the core's clock.
    const int before = run.probe.statuses.size();
    QTRY_VERIFY(run.probe.statuses.size() > before + 2);
    QVERIFY(!recorded(runner, "reboot"));
    run.fixture.clock->advance(14999);
    // Two more ticks: the second read the clock after the advance.
    const int advanced = run.probe.statuses.size();
    QTRY_VERIFY(run.probe.statuses.size() >= advanced + 2);
    QVERIFY(!recorded(runner, "reboot"));
    run.fixture.clock->advance(1);
    QTRY_VERIFY(recorded(runner, "reboot"));
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->gotoSequenceModeReq(Sequence(), cb); }).errorString,
             QStringLiteral("Please fix initialization error and reboot.\r\n\r\n5001: Reboot required. Shutting down..."));
}

void tst_KevaruCoreStart::calibratedUnitStartsClean()
{
    KevaruCoreRun run;
    run.seedUnit();
    SimCommandRunner& runner = run.fixture.platform->simRunner();
    runner.clearCalls();
    run.start(true);
    QVERIFY(run.core->jsonServerListening());
    QVERIFY(run.core->initializationErrors().isEmpty());
    QVERIFY(recorded(runner, "xmodmap"));
    // The configuration read at construction is in force and broadcast.
    QTRY_COMPARE(run.window->getPrevConfig().mainBoardPN.toString(), QStringLiteral("100-0001-0001-RA01"));
    QVERIFY(archives(run.fixture.root).isEmpty());
}

void tst_KevaruCoreStart::olderDatabaseIsArchivedOnceThenMigrated()
{
    KevaruCoreRun run;
    const QString path = run.fixture.root.path("/home/root/Kevaru/Kevaru.db");
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        DatabaseHandle old(path);
        QCOMPARE(old.updateToSchemaVersion(Version(1, 1, 0, 'r')).errorCode, 0);
    }
    const QByteArray oldBytes = DbTestFiles::readBytes(path);
    run.start(true);
    const QStringList archived = archives(run.fixture.root);
    QCOMPARE(archived.size(), 1);
    QCOMPARE(DbTestFiles::readBytes(run.fixture.root.path("/home/root/Kevaru/logs/" + archived[0])), oldBytes);
    DatabaseHandle migrated(path);
    QCOMPARE(migrated.getSchemaRev(), DatabaseHandle::latestSchemaVersion);
    QCOMPARE(migrated.verifySchema().errorCode, 0);
}

void tst_KevaruCoreStart::damagedDatabaseIsArchivedBeforeItIsReplaced()
{
    KevaruCoreRun run;
    run.seedUnit(); // a good database with a station...
    const QString path = run.fixture.root.path("/home/root/Kevaru/Kevaru.db");
    const QByteArray damaged = QByteArray("SQLite format 3") + QByteArray(4096, '\x5a');
    DbTestFiles::writeBytes(path, damaged); // ...that is then damaged
    run.start(true);
    const QStringList archived = archives(run.fixture.root);
    QCOMPARE(archived.size(), 1);
    QCOMPARE(DbTestFiles::readBytes(run.fixture.root.path("/home/root/Kevaru/logs/" + archived[0])), damaged);
    QVERIFY(run.core->initializationErrors().isEmpty());
    DatabaseHandle fresh(path);
    QCOMPARE(fresh.verifySchema().errorCode, 0);
}

void tst_KevaruCoreStart::currentDatabaseIsLeftAlone()
{
    KevaruCoreRun run;
    run.seedUnit();
    const QString path = run.fixture.root.path("/home/root/Kevaru/Kevaru.db");
    run.start(true);
    QVERIFY(archives(run.fixture.root).isEmpty());
    DatabaseHandle db(path);
    QCOMPARE(db.getMeterStation(QStringLiteral("SIM-STATION")).meter.meterSerial, QStringLiteral("SIM-METER"));
}

// A write of either board's FPGA that did not finish is done again at the
// next start, each with its notice and the power button's handler stopped
// meanwhile. The simulated boards have no configuration port, so the writes
// fail, and the start says so.
void tst_KevaruCoreStart::interruptedFpgaWritesAreRetried()
{
    KevaruCoreRun run;
    run.seedUnit();
    run.fixture.root.writeFile("/home/root/fpgaFlash_2_9", ""); // main board
    run.fixture.root.writeFile("/home/root/fpgaFlash_3_9", ""); // CT board
    SimCommandRunner& runner = run.fixture.platform->simRunner();
    runner.clearCalls();
    run.start(true);
    const QString notice = QStringLiteral("Initializing FPGA...\r\nDO NOT TURN OF THE DEVICE");
    const auto notices = [&] {
        int n = 0;
        for (const KevaruStatus& s : run.probe.statuses)
            n += s.userInputStateMsg == notice ? 1 : 0;
        return n;
    };
    QTRY_COMPARE(notices(), 2);
    QStringList handler;
    for (const SimCommandCall& call : runner.calls()) {
        if (call.program == QLatin1String("killall") || call.program.endsWith(QLatin1String("powerButton.bash")))
            handler << call.program + (call.arguments.isEmpty() ? QString() : QLatin1Char(' ') + call.arguments.join(' '));
    }
    QCOMPARE(handler, (QStringList{"killall powerButton.bash", "/opt/bin/powerButton.bash", "killall powerButton.bash",
                                   "/opt/bin/powerButton.bash"}));
    const QVector<ErrorCodeString> errors = run.core->initializationErrors();
    QCOMPARE(errors.size(), 2);
    QCOMPARE(errors.first(), ErrorCodeString(603, "I2C IO error")); // nothing at the configuration address
    const KevaruStatus s = run.status();
    QCOMPARE(s.userInputState, S::ZV_WAIT_ERROR_MSG);
    QCOMPARE(s.userInputStateMsg, errors.first().errorString);
}

void tst_KevaruCoreStart::firstNoticeOfTheCalibration_data()
{
    // The unit's wall clock reads 2026-03-02 10:00 (KevaruCoreRun).
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QDateTime>("calDate");
    QTest::addColumn<qint32>("notifyDays");
    QTest::addColumn<QString>("notice");
    // Half a day off the hour of the clock, so a summer-time shift between
    // the two dates changes no whole day.
    const auto at = [](int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(22, 0), Qt::LocalTime); };
    QTest::newRow("no serial") << QString() << at(2026, 1, 5) << 30
                               << "This unit needs to be calibrated!\r\nUsing default calibration";
    QTest::newRow("due in 5 days") << "K-100" << at(2025, 3, 7) << 30
                                   << "Calibration due notification:\r\nMetrology calibration is due in 5 day(s)";
    QTest::newRow("due 34 days ago") << "K-100" << at(2025, 1, 26) << 30
                                     << "Calibration due notification:\r\nMetrology calibration was due 34 day(s) ago";
    QTest::newRow("recent") << "K-100" << at(2026, 1, 5) << 30 << "";
    QTest::newRow("notices off") << "K-100" << at(2024, 1, 5) << -1 << "";
}

void tst_KevaruCoreStart::firstNoticeOfTheCalibration()
{
    QFETCH(QString, serial);
    QFETCH(QDateTime, calDate);
    QFETCH(qint32, notifyDays);
    QFETCH(QString, notice);
    KevaruCoreRun run;
    run.start();
    QCOMPARE(run.changePreferences([&](KevaruPreferences1_0_1& p) { p.calDueNotifyDays = notifyDays; }).errorCode, 0);
    // A calibration the verdicts accept, with the serial and date of the row.
    MetCalibration_3_0_0 cal = SimKevaruPhysics::unitCalibration();
    cal.serialNo = serial;
    cal.calDate = calDate;
    run.onCore([&] { static_cast<KevaruCoreRun::TestCore*>(run.core)->firstNoticeFor(cal); });
    const KevaruStatus s = run.status();
    QCOMPARE(s.userInputStateMsg, notice);
    QCOMPARE(s.userInputState, notice.isEmpty() ? S::ZV_WAIT_NONE : S::ZV_WAIT_INFO_MSG);
}

ORVANE_TEST_MAIN(tst_KevaruCoreStart)
#include "tst_KevaruCoreStart.moc"
