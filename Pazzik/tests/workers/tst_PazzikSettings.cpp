/*
 * Tests a unit's settings in two ways: applicableForms calls FixedConfigBuilder::build directly on
 * table rows, while the other tests drive a PazzikCore inside a PazzikCoreRig of their own. A rig
 * test seeds the rig, starts the core and then acts on it: ask returns the error a call answers
 * through its done callback, report and tick return the status, and readOnCore fetches the core's
 * records. Results are checked in that error or status, in files under rig.root and in the
 * commands the simulated runner recorded. Tests that count commands first clear the record or take
 * a baseline after the start, so start-up commands do not count.
 */
#include "drivers/PazzikSettingsFiles.h"
#include "helpers/DebianPython.h"
#include "helpers/FileSizeLimit.h"
#include "helpers/PazzikCoreRig.h"
#include "helpers/TestRegistry.h"
#include "workers/FixedConfigBuilder.h"
#include "Common/structs/staticStructs/Service.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>

using S = PazzikStatus;

namespace {
// An empty name stands for a module that was not identified; the second row of
// applicableForms_data passes one on purpose. Without a part number, PartNumber is built from an
// empty string.
SerialMcDeviceInfo module(quint8 addr, const QString& name, const QString& partNumber = QString())
{
    SerialMcDeviceInfo info(addr);
    info.runningAppSwName = name;
    info.partNumber = PartNumber(partNumber);
    return info;
}

// The wall time Python's own zone database gives the instant in the zone.
QString wallTimeByPython(const QDateTime& instant, const QString& zone)
{
    QProcess python;
    // The instant and the zone travel as sys.argv[1] and sys.argv[2] instead of being pasted into
    // the script, so they need no quoting. Whole epoch seconds are enough because the printed
    // format stops at seconds.
    python.start(debianPython(), {"-c",
                                  "import sys, datetime, zoneinfo\n"
                                  "t = datetime.datetime.fromtimestamp(int(sys.argv[1]), zoneinfo.ZoneInfo(sys.argv[2]))\n"
                                  "print(t.strftime('%Y-%m-%d %H:%M:%S'))",
                                  QString::number(instant.toSecsSinceEpoch()), zone});
    // The outcome of the wait is not looked at: when Python cannot start or prints nothing, the
    // returned string is empty and the comparison in dateAndZone fails. The trimmed() below drops
    // the newline that print adds, which would break the exact match.
    python.waitForFinished(30000);
    return QString::fromUtf8(python.readAllStandardOutput()).trimmed();
}
}

// The unit's settings: the forms its modules allow, the configuration and
// preferences files, clock, zone and network.
class tst_PazzikSettings : public QObject
{
    Q_OBJECT

private slots:
    void applicableForms_data();
    void applicableForms();
    void formsOutlastAModuleThePollsLose();
    void defaultMetersWaitForTheModulesForms();
    void sameConfigurationWritesNothing();
    void configurationOnlyInIdle();
    void failedSaveKeepsFileAndRecord();
    void dateAndZone_data();
    void dateAndZone();
    void networkOfBothPorts();
    void gpsSetsTheClockOnTheThirtyFirstReading();
};

// Row values are streamed in the order of the addColumn calls, and QFETCH finds a column by its
// name and type. A new column therefore has to be added here, in the rows and in applicableForms()
// together.
void tst_PazzikSettings::applicableForms_data()
{
    QTest::addColumn<QStringList>("sockets");
    QTest::addColumn<int>("socketless");
    QTest::addColumn<bool>("disconnectCapable");
    QTest::addColumn<bool>("plcCapable");
    QTest::addColumn<QVector<SerialMcDeviceInfo>>("modules");
    QTest::addColumn<QString>("calibrationModel");
    QTest::addColumn<QVector<quint8>>("meterForms");
    QTest::addColumn<QVector<quint8>>("disconnectForms");
    QTest::addColumn<QVector<quint8>>("plcForms");
    QTest::addColumn<int>("foundVrms");
    QTest::addColumn<int>("expectedSockets");
    const QStringList two{"S1", "S2"};
    QTest::newRow("an older VRM-MA and a VRM-MB: list A")
        << two << 0 << true << false
        << QVector<SerialMcDeviceInfo>{module(0, "VRM-MA", "846-0023-0001-0D02"), module(1, "VRM-MB")} << ""
        << FixedConfigBuilder::formsA << QVector<quint8>{1, 2, 12} << FixedConfigBuilder::formsA << 2 << 2;
    // The nameless module at address 1 is not counted, so foundVrms is 1 against 2 expected
    // sockets. With one module short, the three form lists are empty, not reduced to what the
    // VRM-MB alone would allow.
    QTest::newRow("a configured socket without its module")
        << two << 0 << true << false << QVector<SerialMcDeviceInfo>{module(0, "VRM-MB"), module(1, QString())} << ""
        << QVector<quint8>{} << QVector<quint8>{} << QVector<quint8>{} << 1 << 2;
    // Both modules count as found here, 2 of 2, and the lists are still empty: a VRM-MA needs its
    // part number before forms can be chosen, as the first row's VRM-MA has.
    QTest::newRow("a VRM-MA without a part number")
        << two << 0 << true << false << QVector<SerialMcDeviceInfo>{module(0, "VRM-MB"), module(1, "VRM-MA")} << ""
        << QVector<quint8>{} << QVector<quint8>{} << QVector<quint8>{} << 2 << 2;
    // Zero expected sockets is not the same case as a missing module: the meter list is
    // noModuleForms instead of empty, while the disconnect and PLC lists stay empty.
    QTest::newRow("no socket, no module, no auxiliary source")
        << QStringList() << 0 << false << false << QVector<SerialMcDeviceInfo>{} << ""
        << FixedConfigBuilder::noModuleForms << QVector<quint8>{} << QVector<quint8>{} << 0 << 0;
    // Two VRM-MB modules give the full formsB for meters, yet with disconnectCapable false both
    // the disconnect list and the PLC list are expected empty, even though plcCapable is true.
    QTest::newRow("PLC-capable, not disconnect-capable")
        << two << 0 << false << true << QVector<SerialMcDeviceInfo>{module(0, "VRM-MB"), module(1, "VRM-MB")} << ""
        << FixedConfigBuilder::formsB << QVector<quint8>{} << QVector<quint8>{} << 2 << 2;
    // The single-socket model keeps its one socket at every rebuild.
    QTest::newRow("the single-socket model")
        << two << 0 << true << false << QVector<SerialMcDeviceInfo>{module(0, "VRM-MB"), module(1, "VRM-MB")}
        << "Fexo16" << FixedConfigBuilder::formsB << QVector<quint8>{1, 2, 12} << FixedConfigBuilder::formsB << 2 << 1;
}

void tst_PazzikSettings::applicableForms()
{
    QFETCH(QStringList, sockets);
    QFETCH(int, socketless);
    QFETCH(bool, disconnectCapable);
    QFETCH(bool, plcCapable);
    QFETCH(QVector<SerialMcDeviceInfo>, modules);
    QFETCH(QString, calibrationModel);
    QFETCH(QVector<quint8>, meterForms);
    QFETCH(QVector<quint8>, disconnectForms);
    QFETCH(QVector<quint8>, plcForms);
    QFETCH(int, foundVrms);
    QFETCH(int, expectedSockets);
    // Inputs not set here keep their defaults, so a row's result depends on its own columns and
    // the one FPGA name shared by the rows.
    FixedConfigBuilder::Inputs in;
    in.config.socketSerials = sockets;
    in.config.numSocketlessVRMs = socketless;
    in.config.disconnectCapable = disconnectCapable;
    in.config.plcCapable = plcCapable;
    in.fpgaName = QStringLiteral("Ludran2");
    in.vrmDeviceInfos = modules;
    // This model string is what makes the last row a single-socket unit: with "Fexo16", two
    // serials and two found modules still give 1 expected socket, while foundVrms stays 2.
    in.metCal.model = calibrationModel;
    const PazzikFixedConfig fixed = FixedConfigBuilder::build(in);
    QCOMPARE(fixed.applicableMeterForms, meterForms);
    QCOMPARE(fixed.applicableDisconnectForms, disconnectForms);
    QCOMPARE(fixed.applicablePlcForms, plcForms);
    QCOMPARE(fixed.foundVrms, foundVrms);
    QCOMPARE(fixed.numExpectedSockets, expectedSockets);
}

// A module that the polls lose for a while keeps its forms on the unit:
// meters of its form are still taken, while the lost module is the serial
// error that keeps the modes back.
void tst_PazzikSettings::formsOutlastAModuleThePollsLose()
{
    PazzikCoreRig rig;
    rig.seed();
    QVERIFY(rig.start([&](PazzikCore* core) { rig.announceUnit(core); }));
    const auto forms = [&rig] {
        return rig.readOnCore<QVector<quint8>>(
            [](PazzikCore* c) { return c->fixedConfiguration().applicableMeterForms; });
    };
    // Read before the module is lost, as the reference for later. Checking that forms 2 and 12 are
    // in it keeps the equality below from passing on two empty lists.
    const QVector<quint8> identified = forms();
    QVERIFY(identified.contains(2) && identified.contains(12));
    // Created after the start, so broadcasts made while the unit came up cannot satisfy the check
    // below.
    QSignalSpy broadcast(rig.core, &PazzikCore::configChanged);
    // A device info with an address and no name is how a lost module is reported. Addresses count
    // from 0 and the operator's message from 1, so address 0 appears as socket 1.
    const PazzikStatus lost = rig.report([](PazzikCore* c) { c->newSerialMcDeviceInfo(SerialMcDeviceInfo(0)); });
    QCOMPARE(lost.userInputStateMsg, QStringLiteral("Internal Communication error with socket 1"));
    // This check must come before last(), which may not be called on an empty list. In the
    // recorded signal, argument 1 is the fixed configuration.
    QVERIFY(!broadcast.isEmpty());
    QCOMPARE(broadcast.last().at(1).value<PazzikFixedConfig>().applicableMeterForms, identified);
    // Form 12 is one of the identified forms, so an empty error string shows that meters are still
    // accepted against the kept list while socket 1 is in error.
    const QVector<Meter> form12(3, Meter(quint8(12)));
    QCOMPARE(rig.ask([form12](PazzikCore* c, const eLambda& done) {
                    c->setMeterInfo(form12, QStringLiteral("Universal"), done);
                }).errorString,
             QString());
}

// A start whose bus discovery missed a module: the default meters wait for
// the module's forms and are set once a poll identifies it.
void tst_PazzikSettings::defaultMetersWaitForTheModulesForms()
{
    PazzikCoreRig rig;
    rig.seed();
    // Address 0 comes without a name, so discovery knows only the modules at 1 and 2. Later the
    // same address is reported again, this time with a name.
    QVector<SerialMcDeviceInfo> modules{SerialMcDeviceInfo(0), module(1, "VRM-MB"), module(2, "VRM-MB")};
    WfgCalibration_1_0_0 generator;
    generator.board = rig.scenario.model;
    generator.model = SimPazzikSeed::calibrationModel;
    generator.serial = SimPazzikSeed::unitSerial;
    generator.calibrated = true;
    const MetCalibration cal = PazzikCoreRig::calibration(rig.now);
    QVERIFY(rig.start([&](PazzikCore* core) {
        // Queued, the three calls run from the event loop of the core's thread, in this order. The
        // lambda copies the calibrations and the module list, so it does not depend on the locals
        // of this function when it runs.
        QMetaObject::invokeMethod(core, [=] {
            core->newWfgEngineCal(generator);
            core->newMetEngineCal(cal);
            core->newBusDiscovery(modules, SerialMcDeviceInfo(175), PazzikFixedConfig());
        }, Qt::QueuedConnection);
    }));
    // With one module unidentified, the status shows the communication error for socket 1 and
    // meter form 9, the value to be replaced once the forms are known.
    const PazzikStatus started = rig.tick();
    QCOMPARE(started.userInputStateMsg, QStringLiteral("Internal Communication error with socket 1"));
    QCOMPARE(int(started.meterForm), 9);

    // Identifying the module at address 0 is the only change between the two statuses. It is
    // enough to move the form from 9 to 2 and to give three meters and a series-parallel service,
    // with no new discovery or restart.
    const PazzikStatus found = rig.report([](PazzikCore* c) { c->newSerialMcDeviceInfo(module(0, "VRM-MB")); });
    QCOMPARE(int(found.meterForm), 2);
    QCOMPARE(found.meterInfos.size(), 3);
    QVERIFY(Service(found.activeService).isSeriesParallel());
}

// The configuration in use offered again: no file, no "sync", and the
// broadcast all the same.
void tst_PazzikSettings::sameConfigurationWritesNothing()
{
    PazzikCoreRig rig;
    rig.seed();
    QVERIFY(rig.start([&](PazzikCore* core) { rig.announceUnit(core); }));
    const QByteArray file = rig.root.readFile(PazzikSettingsFiles::configFile);
    // The start may run "sync" itself, so the checks below compare with this count and not with
    // zero.
    const int syncs = rig.calls("sync").size();
    QSignalSpy broadcast(rig.core, &PazzikCore::configChanged);
    const PazzikConfig current = rig.readOnCore<PazzikConfig>([](PazzikCore* c) { return c->configuration(); });
    QCOMPARE(int(rig.ask([current](PazzikCore* c, const eLambda& done) { c->setConfiguration(current, done); }).errorCode),
             0);
    // Exactly one broadcast: listeners hear of the accepted configuration even though nothing was
    // written.
    QCOMPARE(broadcast.size(), 1);
    QCOMPARE(rig.calls("sync").size(), syncs);
    QCOMPARE(rig.root.readFile(PazzikSettingsFiles::configFile), file);

    // The counterpart to the first half: one changed field is enough to cause a write and exactly
    // one more "sync". Without it, the checks above would also pass if saving never happened at
    // all.
    PazzikConfig changed = current;
    changed.sysHardwareRev = QStringLiteral("B");
    QCOMPARE(int(rig.ask([changed](PazzikCore* c, const eLambda& done) { c->setConfiguration(changed, done); }).errorCode),
             0);
    QCOMPARE(rig.calls("sync").size(), syncs + 1);
    QCOMPARE(PazzikSettingsFiles::readConfigFile().sysHardwareRev, QStringLiteral("B"));
}

void tst_PazzikSettings::configurationOnlyInIdle()
{
    PazzikCoreRig rig;
    rig.seed();
    QVERIFY(rig.start([&](PazzikCore* core) { rig.announceUnit(core); }));
    // The configuration offered next is the one already in use, so the error 7 also shows that the
    // mode is what decides: an unchanged configuration is refused too outside idle.
    rig.report([](PazzikCore* c) { c->enterMode(S::PZ_MODE_DRIVE); });
    const ErrorCodeString answer =
        rig.ask([](PazzikCore* c, const eLambda& done) { c->setConfiguration(c->configuration(), done); });
    QCOMPARE(int(answer.errorCode), 7);
    QCOMPARE(answer.errorString, QStringLiteral("Device is busy! Can only set config in idle mode"));
}

// A configuration the medium refuses: the error, the file and the record as
// they were.
void tst_PazzikSettings::failedSaveKeepsFileAndRecord()
{
    PazzikCoreRig rig;
    rig.seed();
    QVERIFY(rig.start([&](PazzikCore* core) { rig.announceUnit(core); }));
    const QByteArray stored = rig.root.readFile(PazzikSettingsFiles::configFile);
    PazzikConfig changed = rig.readOnCore<PazzikConfig>([](PazzikCore* c) { return c->configuration(); });
    changed.sysHardwareRev = QStringLiteral("C");
    ErrorCodeString answer;
    {
        // The limit object lives only inside this block. It is destroyed before the file and the
        // record are checked, so those checks run without it.
        FileSizeLimit full(16);
        answer = rig.ask([changed](PazzikCore* c, const eLambda& done) { c->setConfiguration(changed, done); });
    }
    // Either code is accepted, because the failure may show when the file is opened or when it is
    // written. What matters is that the two checks below find the old state.
    QVERIFY(answer.errorCode == ERR_FILE_OPEN || answer.errorCode == ERR_FILE_IO);
    QCOMPARE(rig.root.readFile(PazzikSettingsFiles::configFile), stored);
    // The core's own record must still hold the empty revision, not "C": a configuration that
    // could not be stored must not be in use until the next start either.
    QCOMPARE(rig.readOnCore<QString>([](PazzikCore* c) { return c->configuration().sysHardwareRev; }), QString());
}

void tst_PazzikSettings::dateAndZone_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("clockSet");
    QTest::newRow("Europe/London in summer") << "Europe/London" << 0 << true;
    // An empty zone is valid and means leaving the zone alone: the clock is set, but no
    // /etc/timezone appears.
    QTest::newRow("no zone: the clock only") << "" << 0 << true;
    QTest::newRow("a zone outside the table") << "Europe/Atlantis" << 4 << false;
    // The zone name ends up in a path, so a name with "../" gets the same code 4 as one that is
    // merely unknown, and the clock is not touched.
    QTest::newRow("a zone reaching out of the folder") << "../../etc/passwd" << 4 << false;
}

// The clock gets the instant asked in the zone the unit keeps from then on,
// as an argument list; an unknown zone changes nothing and runs nothing.
void tst_PazzikSettings::dateAndZone()
{
    QFETCH(QString, zone);
    QFETCH(int, code);
    QFETCH(bool, clockSet);
    PazzikCoreRig rig;
    rig.seed();
    QVERIFY(rig.start([&](PazzikCore* core) { rig.announceUnit(core); }));
    rig.platform->simRunner().clearCalls();
    const QDateTime instant(QDate(2026, 7, 1), QTime(12, 34, 56), Qt::UTC);
    const ErrorCodeString answer =
        rig.ask([&](PazzikCore* c, const eLambda& done) { c->setDateTime(instant, zone, done); });
    QCOMPARE(int(answer.errorCode), code);
    if (code != 0)
        QCOMPARE(answer.errorString, QStringLiteral("Unknown timezone!"));
    const QVector<SimCommandCall> dates = rig.calls("date");
    QCOMPARE(dates.size(), clockSet ? 1 : 0);
    // The total number of commands equals the number of "date" calls, so no other program ran, and
    // a refused zone ran none.
    QCOMPARE(rig.platform->simRunner().calls().size(), clockSet ? 1 : 0);
    QCOMPARE(rig.root.exists("/etc/timezone"), !zone.isEmpty() && code == 0);
    if (zone == QLatin1String("Europe/London")) {
        // In July, London is one hour ahead of UTC, so 12:34:56 UTC becomes "2026-07-01 13:34:56".
        // Date and time form a single argument despite the blank between them. Indexing element 0
        // is allowed here because this row expects one call.
        QCOMPARE(dates.at(0).arguments, (QStringList{"-s", wallTimeByPython(instant, zone)}));
        QCOMPARE(rig.root.readFile("/etc/timezone"), QByteArray("Europe/London\n"));
    }
}

// Only this unit's port on a bench: the manual address as its own argument;
// an all-zero record runs nothing.
void tst_PazzikSettings::networkOfBothPorts()
{
    PazzikCoreRig rig;
    rig.seed();
    // Written before the start: a connman service folder for one cable. It is the only port the
    // rig has, which is why setting both ports below leads to a single connmanctl call.
    rig.root.writeFile("/var/lib/connman/ethernet_0123456789ab_cable/settings", "[x]\n");
    QVERIFY(rig.start([&](PazzikCore* core) { rig.announceUnit(core); }));
    rig.platform->simRunner().clearCalls();
    // Default-constructed networks are answered with success, not an error, although no command
    // runs for them.
    QCOMPARE(int(rig.ask([](PazzikCore* c, const eLambda& done) { c->setNetworkInfo(Network(), Network(), done); })
                     .errorCode),
             0);
    QCOMPARE(rig.calls("connmanctl").size(), 0);
    const Network manual(QStringLiteral("192.168.1.20"), false);
    QCOMPARE(int(rig.ask([manual](PazzikCore* c, const eLambda& done) { c->setNetworkInfo(manual, manual, done); })
                     .errorCode),
             0);
    const QVector<SimCommandCall> calls = rig.calls("connmanctl");
    QCOMPARE(calls.size(), 1);
    // contains() on a string list matches whole elements, so the address has to be an argument of
    // its own. An address embedded in a longer string would fail here.
    QVERIFY2(calls.at(0).arguments.contains("192.168.1.20"), qPrintable(calls.at(0).arguments.join(' ')));
}

// A GPS time a minute and more ahead of the status' clock: the 31st such
// reading in a row sets the clock, and only the clock.
void tst_PazzikSettings::gpsSetsTheClockOnTheThirtyFirstReading()
{
    PazzikCoreRig rig;
    rig.seed();
    QVERIFY(rig.start([&](PazzikCore* core) { rig.announceUnit(core); }));
    rig.tick(); // the status' clock is the rig's from the first tick on
    rig.platform->simRunner().clearCalls();
    // One second more than a minute ahead. The value is computed once, so the 31 readings carry
    // the same time.
    const QDateTime ahead = rig.now.addSecs(61).toUTC();
    // The command count is checked at each step: readings 1 to 30 must leave it at 0, and reading
    // 31 brings it to 1. The position, by contrast, is in the status from the first reading on.
    for (int reading = 1; reading <= 31; ++reading) {
        const PazzikStatus s = rig.report([ahead](PazzikCore* c) { c->newGpsData(ahead, 45.5, -73.6); });
        QCOMPARE(s.latitude, 45.5);
        QCOMPARE(rig.calls("date").size(), reading == 31 ? 1 : 0);
    }
    QVERIFY(!rig.root.exists("/etc/timezone"));
}

// The .moc include that follows is needed because the Q_OBJECT class is declared in a .cpp;
// without it the class's meta-object code would not be compiled in.
ORVANE_TEST_MAIN(tst_PazzikSettings)
#include "tst_PazzikSettings.moc"
