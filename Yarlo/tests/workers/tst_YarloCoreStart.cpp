/*
 * Runs a whole console core against simulated hardware and checks what it leaves behind: broadcast
 * statuses, issued commands, GPIO levels, files and initialization errors. A case that needs a
 * calibration constructs its CoreRun first, writes the calibration file under the resolved root,
 * and only then starts the core, because the start reads what is already there. The bench case
 * splits building from starting so that a simulated bench can be attached in between. The
 * due-notice cases need no core and call the rule directly.
 */
#include "Common/rules/CalibrationDue.h"
#include "helpers/CoreRun.h"
#include "helpers/TestRegistry.h"
#include "helpers/UiArtefacts.h"
#include "ui/measure/Ui_u_Measure.h"
#include "ui/measure/u_Measure.h"

#include "Linux/workers/MetCalibrationFile.h"
#include "drivers/YarloSettingsFiles.h"
#include "sim/SimComparatorBench.h"

#include <QJsonDocument>
#include <QDoubleSpinBox>
#include <QTest>

#include <cmath>

namespace {
using S = YarloStatus;
// Expected low when the start turns into a reboot, high while the core runs, and low again after
// the stop.
constexpr qint32 interLockLine = 59;

// The bar keeps argument boundaries visible: "keycode 95 = BackTab" stays one argument. Callers
// look for whole list entries, so "reboot" matches only that command run without arguments.
QStringList commandLines(SimCommandRunner& runner)
{
    QStringList lines;
    for (const SimCommandCall& call : runner.calls())
        lines << (QStringList{call.program} + call.arguments).join(QLatin1Char('|'));
    return lines;
}

// A failed save is recorded as a test failure, but QCOMPARE returns only from this helper, so the
// calling test continues.
void writeCalibration(const QString& model, const QString& serial = QString())
{
    MetCalibration cal = SimComparatorBench::calibration(model);
    cal.serialNo = serial;
    cal.calDate = QDateTime::currentDateTimeUtc();
    const QString path = RootPath::resolve(MetrologyEngine::calibrationFile);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QCOMPARE(MetCalibrationFile::save(path, cal).errorCode, 0);
}
}

// The core's whole start on the simulated console, its reboot procedure
// and its end.
class tst_YarloCoreStart : public QObject
{
    Q_OBJECT

private slots:
    void rebootMarkerTurnsTheStartIntoAReboot();
    void startAndEnd();
    void plausibilityOfTheCalibration_data();
    void plausibilityOfTheCalibration();
    void oldSerialsFileIsMigratedAtStart();
    void calDueNotice_data();
    void calDueNotice();
    void liveComparisonsOfTheBench();
};

void tst_YarloCoreStart::rebootMarkerTurnsTheStartIntoAReboot()
{
    CoreRun run;
    // Long enough that three broadcasts come first on a loaded host too.
    run.options.rebootDelayMs = 3000;
    // Must exist before the start; an empty file is enough.
    run.hw.root.writeFile("/tmp/ORVANE_REBOOT", "");
    run.start(true);
    QTRY_VERIFY(run.probe.statuses.size() >= 3);
    // Checks every status received so far, so a normal state shown before the error would fail
    // too.
    for (const YarloStatus& s : qAsConst(run.probe.statuses)) {
        QCOMPARE(s.userInputState, S::YRL_WAIT_ERROR_MSG);
        QCOMPARE(s.userInputStateMsg, QStringLiteral("5001: Reboot required. Shutting down..."));
    }
    QVERIFY(!commandLines(run.hw.sim->simRunner()).contains("reboot"));
    // The reboot is delayed by 3 s, which leaves little of QTRY_VERIFY's default 5 s on a slow
    // host.
    QTRY_VERIFY_WITH_TIMEOUT(commandLines(run.hw.sim->simRunner()).contains("reboot"), 15000);
    QVERIFY(!run.parts.met->hasStarted());
    QVERIFY(!run.parts.mon->hasStarted());
    QVERIFY(!run.core->jsonServerListening());
    QVERIFY(!SimGpioLines::isHigh(interLockLine));
    // A request made in this state is still answered, with the start's error behind a fixed
    // prefix.
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->startHoldAndMeasureReq(3, cb); }).errorString,
             QStringLiteral("Please fix initialization error and reboot.\r\n\r\n5001: Reboot required. Shutting down..."));
}

void tst_YarloCoreStart::startAndEnd()
{
    CoreRun run;
    writeCalibration("Boralt-A1");
    // Without this, calls made before the start could take the first two places checked below.
    run.hw.sim->simRunner().clearCalls();
    run.start(true);
    QVERIFY(run.core->jsonServerListening());
    QVERIFY(run.parts.met->hasStarted() && run.parts.mon->hasStarted() && run.parts.scm->hasStarted());
    QVERIFY(!run.parts.m4Sim->hasStarted());
    QVERIFY(SimGpioLines::isHigh(interLockLine));
    QVERIFY(SimGpioLines::isHigh(YarloFpga::resetGpio));
    const QStringList commands = commandLines(run.hw.sim->simRunner());
    // These two must be the first commands of the start, in this order; the xmodmap call may come
    // anywhere.
    QCOMPARE(commands.mid(0, 2), (QStringList{"systemctl|disable|serial-getty@ttymxc0", "systemctl|disable|serial-getty@ttymxc1"}));
    QVERIFY(commands.contains("xmodmap|-e|keycode 95 = BackTab"));
    // A fresh unit: defaults, no error, and the settings were broadcast.
    QTRY_VERIFY(run.probe.configs > 0);
    QCOMPARE(run.core->initializationErrors(), QVector<ErrorCodeString>());
    run.stop();
    QVERIFY(!SimGpioLines::isHigh(interLockLine));
    QVERIFY(!SimGpioLines::isHigh(YarloFpga::resetGpio));
}

void tst_YarloCoreStart::plausibilityOfTheCalibration_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("error");
    QTest::newRow("unset serial") << "" << "";
    QTest::newRow("serial 30") << "30" << "";
    QTest::newRow("not a number") << "A-31" << "";
    // The limit lies between 30 and 31: from the rows, 30 passes without a part number, 31 does
    // not, and text that is not a number is not held to it.
    QTest::newRow("serial 31 without a part number") << "31" << "Set the main board part number!";
}

void tst_YarloCoreStart::plausibilityOfTheCalibration()
{
    QFETCH(QString, serial);
    QFETCH(QString, error);
    CoreRun run;
    writeCalibration("Boralt-A1", serial);
    run.start(true);
    // The model and serial checks compare the fixed configuration with the
    // calibration it was just copied from: they never fire.
    const QVector<ErrorCodeString> expected =
        error.isEmpty() ? QVector<ErrorCodeString>() : QVector<ErrorCodeString>{ErrorCodeString(ERR_INTERNAL, error)};
    QCOMPARE(run.core->initializationErrors(), expected);
}

// The old file has to end up in the old folder, with its mainBoardSerialNum carried into
// config.json as mainBoardSN.
void tst_YarloCoreStart::oldSerialsFileIsMigratedAtStart()
{
    CoreRun run;
    writeCalibration("Boralt-A1");
    run.hw.root.writeFile("/home/root/Yarlo/config.json", R"({"hwRev": "B"})");
    run.hw.root.writeFile("/home/root/Yarlo/serials.json", R"({"mainBoardSerialNum": "12345-67-0001"})");
    run.start(true);
    QVERIFY(!run.hw.root.exists("/home/root/Yarlo/serials.json"));
    QVERIFY(run.hw.root.exists("/home/root/Yarlo/old/serials.json"));
    const QJsonObject saved = QJsonDocument::fromJson(run.hw.root.readFile("/home/root/Yarlo/config.json")).object();
    QCOMPARE(saved.value("rev").toString(), QStringLiteral("2.0.0r"));
    QCOMPARE(saved.value("mainBoardSN").toString(), QStringLiteral("12345-67-0001"));
    QCOMPARE(run.core->initializationErrors(), QVector<ErrorCodeString>());
}

void tst_YarloCoreStart::calDueNotice_data()
{
    QTest::addColumn<QDateTime>("calDate");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("notice");
    const QDateTime now(QDate(2026, 6, 15), QTime(12, 0), Qt::UTC);
    const QString head = QStringLiteral("Calibration due notification:\r\nMetrology calibration ");
    QTest::newRow("switched off") << now.addYears(-2) << -1 << "";
    QTest::newRow("far from due") << now.addMonths(-6) << 30 << "";
    // Calibration falls due one year after calDate. Here that is 12 days and 60 s after now, and
    // the part day is dropped, giving 12; the late row is 3 days and 60 s past, giving 3.
    QTest::newRow("twelve days left") << now.addYears(-1).addDays(12).addSecs(60) << 30 << head + "is due in 12 day(s)";
    QTest::newRow("due now") << now.addYears(-1) << 30 << head + "is due in 0 day(s)";
    QTest::newRow("three days late") << now.addYears(-1).addDays(-3).addSecs(-60) << 30 << head + "was due 3 day(s) ago";
}

void tst_YarloCoreStart::calDueNotice()
{
    QFETCH(QDateTime, calDate);
    QFETCH(int, days);
    QFETCH(QString, notice);
    // The time is passed in, so the result does not depend on the host's clock. It must stay equal
    // to "now" in the data function.
    QCOMPARE(CalibrationDue::notice(calDate, days, QDateTime(QDate(2026, 6, 15), QTime(12, 0), Qt::UTC)), notice);
}

// The simulated bench's transformer, measured through the whole sample path.
void tst_YarloCoreStart::liveComparisonsOfTheBench()
{
    YarloCore::Options options = CoreRun::quickOptions();
    options.simulate = true;
    options.metTimeoutMs = 300;
    CoreRun run(options);
    writeCalibration("Boralt-A1");
    // Builds without starting, since the bench needs the run's devices and m4Sim before the worker
    // starts.
    run.build(true);
    SimComparatorBench bench(run.hw.devices, run.parts.m4Sim);
    bench.setScenario(SimBenchScenario::currentTransformer());
    bench.start();
    QVERIFY(run.core->startWorkerBlocking().errorCode == 0);
    const auto settled = [&] {
        // Also keeps last() from being called before any status has arrived.
        if (run.probe.statuses.size() < 20)
            return false;
        const YarloBoralt& avg = run.probe.last().boraltAvg;
        // The phase error is in degrees and the scenario's in minutes: 0.05 * 60 = 3.0.
        return std::abs(avg.rcfMeasured - 1.0010) < 1e-4 && std::abs(avg.phaseErrMeasured * 60 - 3.0) < 0.05;
    };
    QTRY_VERIFY_WITH_TIMEOUT(settled(), 10000);
    QCOMPARE(run.probe.last().userInputState, S::YRL_WAIT_NONE);
    // What the window shows of it until the pages exist.
    u_MainWindow::setMainPageSettleMs(0);
    run.window->initialize();
    // The cast gives null if another page is current, hence the check before the form is used.
    auto* measure = qobject_cast<u_Measure*>(run.window->currentPage());
    QVERIFY(measure);
    QTRY_VERIFY(measure->form()->spnRcf->text().startsWith(QStringLiteral("1.00")));
    QVERIFY(!UiArtefacts::save(run.window.get(), QStringLiteral("yarlo_live_panel")).isEmpty());
}

ORVANE_TEST_MAIN(tst_YarloCoreStart)
#include "tst_YarloCoreStart.moc"
