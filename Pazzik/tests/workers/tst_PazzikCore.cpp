#include "drivers/PazzikSettingsFiles.h"
#include "helpers/PazzikCoreRig.h"
#include "helpers/TestRegistry.h"

#include <QFile>
#include <QTest>

using S = PazzikStatus;

namespace {
const QString initRefusal = QStringLiteral("Please fix initialization error and reboot.\r\n\r\n");

SimPazzikScenario modelScenario(const QString& model)
{
    SimPazzikScenario scenario;
    scenario.model = model;
    return scenario;
}
}

// The core's start on the simulated unit, its tick and its two plain modes.
class tst_PazzikCore : public QObject
{
    Q_OBJECT

private slots:
    void seededBenchStartsIdle();
    void rebootMarkerStopsTheStart();
    void deviceTree_data();
    void deviceTree();
    void generatorUnitListens();
    void mainBoardOfAnotherModel();
    void calibrationNotice();
    void missingResults_data();
    void missingResults();
};

// A seeded bench with its modules and generator reported: idle, no prompt,
// the port open, the configuration's three sockets and form 2 meters.
void tst_PazzikCore::seededBenchStartsIdle()
{
    PazzikCoreRig rig;
    rig.seed();
    QVERIFY(rig.start([&](PazzikCore* core) { rig.announceUnit(core); }));
    const PazzikStatus status = rig.tick();
    QCOMPARE(status.operatingMode, S::PZ_MODE_IDLE);
    QCOMPARE(status.userInputState, S::PZ_WAIT_NONE);
    QCOMPARE(status.meterInfos.size(), 3);
    QCOMPARE(status.meterForm, quint8(2));
    QVERIFY(rig.readOnCore<bool>([](PazzikCore* c) { return c->jsonServerListening(); }));
    QVERIFY(rig.readOnCore<bool>([](PazzikCore* c) { return c->initializationErrors().isEmpty(); }));
    const PazzikFixedConfig fixed = rig.readOnCore<PazzikFixedConfig>([](PazzikCore* c) { return c->fixedConfiguration(); });
    QCOMPARE(fixed.mainBoardFpgaName, QStringLiteral("Ludran2"));
    QCOMPARE(fixed.mainBoardSoftwareRev.toString(), QStringLiteral("3.1.8r"));
    QCOMPARE(fixed.foundVrms, 3);
}

// The marker ends the start after the window's wiring: the reboot prompt is
// broadcast every watchdog period, the port stays closed, and the unit
// reboots once 15 s have passed on its clock.
void tst_PazzikCore::rebootMarkerStopsTheStart()
{
    PazzikCoreRig rig;
    rig.seed();
    rig.root.writeFile("/tmp/ORVANE_REBOOT", QByteArray());
    rig.options.metTimeoutMs = 20;
    QVERIFY(rig.start());
    QVERIFY(QTest::qWaitFor([&] { return rig.statuses.size() >= 3; }, 10000));
    for (const PazzikStatus& s : rig.statuses) {
        QCOMPARE(s.userInputState, S::PZ_WAIT_ERROR_MSG);
        QCOMPARE(s.userInputStateMsg, QStringLiteral("Reboot required. Shutting down..."));
    }
    QCOMPARE(rig.readOnCore<int>([](PazzikCore* c) { return c->initializationErrors().value(0).errorCode; }), 5001);
    QVERIFY(!rig.readOnCore<bool>([](PazzikCore* c) { return c->jsonServerListening(); }));
    QVERIFY(rig.calls("diff").isEmpty());

    rig.clock->advance(14999);
    const int seen = rig.statuses.size();
    QVERIFY(QTest::qWaitFor([&] { return rig.statuses.size() > seen + 1; }, 10000));
    QCOMPARE(rig.calls("reboot").size(), 0);
    rig.clock->advance(1);
    const int due = rig.statuses.size();
    QVERIFY(QTest::qWaitFor([&] { return rig.statuses.size() > due + 1; }, 10000));
    QCOMPARE(rig.calls("reboot").size(), 1);
}

void tst_PazzikCore::deviceTree_data()
{
    QTest::addColumn<QString>("volume");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<int>("firstError");
    QTest::addColumn<bool>("listening");
    QTest::addColumn<int>("updates");
    QTest::newRow("the model's tree installed") << "seeded" << true << 0 << true << 0;
    QTest::newRow("another tree installed") << "another tree" << true << 5001 << false << 1;
    // Restarting would find the same difference again: the unit runs on and says why.
    QTest::newRow("the volume cannot be written") << "another tree" << false << 3 << true << 1;
}

// The installed tree differs from the model's: it is written to the volume
// and the unit restarts before any worker or port; a volume that refuses
// the tree is reported once, without a restart loop.
void tst_PazzikCore::deviceTree()
{
    QFETCH(QString, volume);
    QFETCH(bool, writable);
    QFETCH(int, firstError);
    QFETCH(bool, listening);
    QFETCH(int, updates);
    PazzikCoreRig rig;
    rig.seed();
    if (volume != QLatin1String("seeded"))
        rig.root.writeFile("/dev/ubi0_1", volume.toUtf8());
    if (!writable)
        rig.platform->simRunner().script(QStringLiteral("ubiupdatevol"), [](const QStringList&) {
            CommandResult failed;
            failed.exitStatus = 1;
            return failed;
        });
    QVERIFY(rig.start());
    QCOMPARE(rig.calls("ubiupdatevol").size(), updates);
    QCOMPARE(rig.readOnCore<int>([](PazzikCore* c) { return c->initializationErrors().value(0).errorCode; }),
             firstError);
    QCOMPARE(rig.readOnCore<bool>([](PazzikCore* c) { return c->jsonServerListening(); }), listening);
    QCOMPARE(rig.calls("xmodmap").size(), listening ? 1 : 0);
    if (updates == 1 && writable) {
        const QByteArray installed = [&] {
            QFile file(rig.root.path("/dev/ubi0_1"));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        QVERIFY2(installed.contains("Ludran2_RevA"), installed.constData());
    }
    rig.clock->advance(15000);
    rig.tick();
    QCOMPARE(rig.calls("reboot").size(), firstError == 5001 ? 1 : 0);
}

// A generator unit: no database, no installation checks, listening, and its
// state machine ticked every 70 ms without results.
void tst_PazzikCore::generatorUnitListens()
{
    PazzikCoreRig rig(modelScenario(QStringLiteral("Ludran3")));
    // As the program's simulated unit is told of its core: no calibration notice follows.
    QVERIFY(rig.start([&](PazzikCore* core) { rig.unit->attachCore(core); }));
    QVERIFY(QTest::qWaitFor([&] { return rig.statuses.size() >= 3; }, 10000));
    QCOMPARE(rig.statuses.last().operatingMode, S::PZ_MODE_LISTENING);
    QCOMPARE(rig.statuses.last().userInputState, S::PZ_WAIT_NONE);
    QVERIFY(rig.readOnCore<bool>([](PazzikCore* c) { return c->jsonServerListening(); }));
    QCOMPARE(rig.readOnCore<int>([](PazzikCore* c) { return c->watchdogIntervalMs(); }), 70);
    QVERIFY(!rig.root.exists("/home/root/Pazzik/Pazzik.db"));
    QCOMPARE(rig.ask([](PazzikCore* c, const eLambda& done) { c->setUserPreferences(PazzikPreferences(), done); })
                 .errorString,
             QStringLiteral("Ludran3 cannot set preferences"));
}

// A Ludran2 whose main board is numbered for another model: the error is
// shown at start and every calibration change is refused with it until a
// reboot, even after the prompt was closed.
void tst_PazzikCore::mainBoardOfAnotherModel()
{
    PazzikCoreRig rig;
    rig.seed();
    PazzikConfig config = SimPazzikSeed::configuration(rig.scenario);
    config.mainBoardPN = PartNumber("846-0013-0001-0D01");
    QCOMPARE(int(PazzikSettingsFiles::saveConfig(config).errorCode), 0);
    QVERIFY(rig.start([&](PazzikCore* core) { rig.announceUnit(core); }));
    const QString text = QStringLiteral("FPGA is for Ludran2, but main board PN does not start with 846-0027");
    const PazzikStatus shown = rig.tick();
    QCOMPARE(shown.userInputState, S::PZ_WAIT_ERROR_MSG);
    QCOMPARE(shown.userInputStateMsg, text);
    QCOMPARE(int(rig.ask([](PazzikCore* c, const eLambda& done) { c->errorPopupClosed(done); }).errorCode), 0);
    QCOMPARE(rig.tick().userInputState, S::PZ_WAIT_NONE);
    const ErrorCodeString refused = rig.ask([&](PazzikCore* c, const eLambda& done) {
        c->resetCalDate(rig.now.date(), QStringLiteral("tech"), done);
    });
    QCOMPARE(int(refused.errorCode), 3);
    QCOMPARE(refused.errorString, initRefusal + QStringLiteral("3: ") + text);
}

// The calibration's notice comes from the engine's calibration, reported
// during the start.
void tst_PazzikCore::calibrationNotice()
{
    PazzikCoreRig rig;
    rig.seed();
    const QDateTime calDate = rig.now.addYears(-1).addDays(29).addSecs(5 * 3600);
    QVERIFY(rig.start([&](PazzikCore* core) { rig.announceUnit(core, calDate); }));
    const PazzikStatus shown = rig.tick();
    QCOMPARE(shown.userInputState, S::PZ_WAIT_INFO_MSG);
    QCOMPARE(shown.userInputStateMsg,
             QStringLiteral("Calibration due notification:\r\nMetrology calibration is due in \r\n29 day(s)"));
}

void tst_PazzikCore::missingResults_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("resetHeld");
    QTest::addColumn<int>("reportedAtMiss");
    QTest::newRow("a mode runs") << int(S::PZ_MODE_DRIVE) << false << 3;
    QTest::newRow("idle") << int(S::PZ_MODE_IDLE) << false << 0;
    QTest::newRow("FPGA held in reset") << int(S::PZ_MODE_DRIVE) << true << 0;
}

// Results that stop while a mode runs: the third miss in a row restarts the
// converters and reports them; in idle, or with the FPGA in reset, the
// watchdog only ticks.
void tst_PazzikCore::missingResults()
{
    QFETCH(int, mode);
    QFETCH(bool, resetHeld);
    QFETCH(int, reportedAtMiss);
    PazzikCoreRig rig;
    rig.seed();
    QVERIFY(rig.start([&](PazzikCore* core) { rig.announceUnit(core); }));
    QCOMPARE(rig.tick().userInputState, S::PZ_WAIT_NONE);
    if (resetHeld)
        SimGpioLines::setLevel(PazzikFpga::resetGpio, false);
    int restarts = 0;
    QObject::connect(rig.core, &PazzikCore::metSetAdcsEnabledReq, &rig.receiver, [&](bool on) { restarts += on ? 1 : 0; });
    QMetaObject::invokeMethod(rig.core, [c = rig.core, mode] { c->enterMode(S::PZ_OPERATING_MODE(mode)); },
                              Qt::QueuedConnection);
    for (int miss = 1; miss <= 4; ++miss) {
        const PazzikStatus s = rig.tick();
        const bool reported = reportedAtMiss != 0 && miss >= reportedAtMiss;
        QCOMPARE(s.userInputStateMsg, reported ? QStringLiteral("ADCs are not responding!") : QString());
        if (reported) {
            QCOMPARE(s.operatingMode, S::PZ_MODE_IDLE);
            break;
        }
    }
    QTRY_COMPARE(restarts, reportedAtMiss != 0 ? 1 : 0);
}

ORVANE_TEST_MAIN(tst_PazzikCore)
#include "tst_PazzikCore.moc"
