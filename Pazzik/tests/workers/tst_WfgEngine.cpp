#include "workers/WfgEngine.h"

#include "Common/drivers/HostStallMeter.h"
#include "Common/drivers/WatchdogGrace.h"
#include "Common/structs/ErrorCodes.h"
#include "Linux/drivers/linuxDrivers/M4MemoryMapper.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimClock.h"
#include "Sim/SimPlatformFactory.h"
#include "helpers/BusyHost.h"
#include "helpers/LogLines.h"
#include "helpers/ScratchRoot.h"
#include "helpers/TestMetrologyEngine.h"
#include "helpers/TestRegistry.h"
#include "Linux/drivers/linuxDrivers/M4Flasher.h"
#include "sim/SimPazzikBench.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
// The engine with its hooks opened, called on the test's thread.
class OpenWfgEngine : public WfgEngine
{
public:
    using WfgEngine::WfgEngine;
    using WfgEngine::_checkOnHardware;
    using WfgEngine::_getFifoSize;
    using WfgEngine::_initializeHardware;
    using WfgEngine::_setAmplifierEnabled;
};

// A scratch root with the simulated platform, the companion core's window
// (unless told otherwise) and the main-board FPGA running; a virtual clock.
struct EngineRig
{
    explicit EngineRig(bool mapped = true)
    {
        PlatformFactory::set(platform);
        platform->physicalMemory()->addRegion(M4MemoryMapper::kSharedMemAddress, M4MemoryMapper::kSharedMemSize);
        platform->physicalMemory()->setUnavailable(!mapped);
        root.writeFile("/sys/class/gpio/gpio57/value", "1\n");
        for (int pin : {130, 41, 145, 59, 144, 172})
            root.writeFile(QStringLiteral("/sys/class/gpio/gpio%1/value").arg(pin), "1\n");
    }
    ~EngineRig()
    {
        engine.reset();
        mapper.reset();
        PlatformFactory::set(nullptr);
    }
    OpenWfgEngine& make(const QString& model, const QString& nameRev = QStringLiteral("A"))
    {
        engine = std::make_unique<OpenWfgEngine>(clock);
        PazzikFixedConfig fixed;
        fixed.mainBoardFpgaName = model;
        fixed.mainBoardFpgaNameRev = nameRev;
        engine->configUpdated(PazzikConfig(), fixed);
        engine->_initializeHardware();
        return *engine;
    }
    M4Shared& shared()
    {
        if (!mapper)
            mapper = std::make_unique<M4MemoryMapper>();
        return *reinterpret_cast<M4Shared*>(mapper->sharedMemPtr);
    }
    QByteArray gpio(int pin) const { return root.readFile(QStringLiteral("/sys/class/gpio/gpio%1/value").arg(pin)).trimmed(); }

    ScratchRoot root;
    std::shared_ptr<SimClock> clock = std::make_shared<SimClock>();
    std::shared_ptr<SimPlatformFactory> platform = std::make_shared<SimPlatformFactory>();
    std::unique_ptr<M4MemoryMapper> mapper;
    std::unique_ptr<OpenWfgEngine> engine;
};

// The engine on the simulated bench: the companion core loaded and playing
// the FIFO at the FPGA's divided clock, stepped with the engine's 15 ms tick
// in virtual time.
struct BenchRig
{
    BenchRig()
    {
        PlatformFactory::set(platform);
        bench = std::make_unique<SimPazzikBench>(platform, SimPazzikScenario());
        root.writeFile("/lib/firmware/m4.bin", QByteArray("\x00\x80\x00\x20\x01\x81\x7f\x00", 8));
        loaded = M4Flasher(clock).flashM4(root.path("/lib/firmware/m4.bin")).errorCode == 0;
        root.writeFile("/sys/class/gpio/gpio57/value", "1\n");
        engine = std::make_unique<OpenWfgEngine>(clock);
        PazzikFixedConfig fixed;
        fixed.mainBoardFpgaName = QStringLiteral("Ludran2");
        fixed.mainBoardFpgaNameRev = QStringLiteral("Q");
        PazzikConfig config;
        config.maxSynCurrent = 50;
        engine->configUpdated(config, fixed);
        engine->_initializeHardware();
        WfgCalibration cal;
        cal.chan.resize(6);
        for (int chan = 0; chan < 6; ++chan) {
            cal.chan[chan].type = chan < 3 ? WfgCalibration::WfgChanCalibration::WfgVoltageChannel
                                           : WfgCalibration::WfgChanCalibration::WfgCurrentChannel;
            cal.chan[chan].engUnits = chan < 3 ? 100.0 : 1000.0;
        }
        engine->setCalibration(cal, false, eLambda());
    }
    ~BenchRig()
    {
        engine.reset();
        bench.reset();
        PlatformFactory::set(nullptr);
    }
    void run(qint64 ms)
    {
        for (qint64 at = 0; at < ms; at += I_WfgEngine::fifoTickMs) {
            clock->advance(I_WfgEngine::fifoTickMs);
            bench->companionCore().advanceMs(I_WfgEngine::fifoTickMs);
            engine->processStateMachine();
        }
    }

    ScratchRoot root;
    std::shared_ptr<SimClock> clock = std::make_shared<SimClock>();
    std::shared_ptr<SimPlatformFactory> platform = std::make_shared<SimPlatformFactory>();
    std::unique_ptr<SimPazzikBench> bench;
    std::unique_ptr<OpenWfgEngine> engine;
    bool loaded = false;
};

WfgSetup setupOf(const QVector<double>& rms, const QVector<double>& phase)
{
    WfgSetup setup;
    for (int chan = 0; chan < 6; ++chan) {
        setup.chan(chan).rms = rms.value(chan);
        setup.chan(chan).phase = phase.value(chan);
    }
    return setup;
}

PazzikFixedConfig station(const Version& unitSoftware)
{
    PazzikFixedConfig fixed;
    fixed.mainBoardFpgaName = QStringLiteral("Ludran4");
    fixed.hasLudran3Board = true;
    fixed.ludran3BoardSoftwareRev = unitSoftware;
    return fixed;
}
}

// The meter test board's generator engine: each model's DAC words and
// amplifiers, the watchdog on the companion core's read index, the setups
// the regulation works from and a station's forwarding to its unit.
class tst_WfgEngine : public QObject
{
    Q_OBJECT

private slots:
    void modelHardware_data();
    void modelHardware();
    void frozenReadIndex();
    void frozenIndexWhileTheFpgaIsInReset();
    void standingIndexOnABusyHost_data();
    void standingIndexOnABusyHost();
    void standTiming_data();
    void standTiming();
    void playsOnTheSimulatedCore();
    void heldBackCore_data();
    void heldBackCore();
    void targetSetup_data();
    void targetSetup();
    void seriesTapAdjustment();
    void stationForwarding_data();
    void stationForwarding();
    void unitFoundOnce();
    void noSharedMemoryNoPower();
    void unitLimitsAreOpen();
    void oldCalibrationTakenOver();
};

void tst_WfgEngine::modelHardware_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("nameRev");
    QTest::addColumn<quint32>("mask");
    QTest::addColumn<int>("wordSize");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("iaPin");
    QTest::newRow("Ludran2 rev P: 14 data bits") << "Ludran2" << "P" << 16383u << 16 << true << 41;
    QTest::newRow("Ludran2 rev Q") << "Ludran2" << "Q" << 65535u << 18 << true << 41;
    QTest::newRow("Ludran1") << "Ludran1" << "A" << 65535u << 18 << true << 41;
    QTest::newRow("Ludran3") << "Ludran3" << "A" << 65535u << 18 << true << 144;
    QTest::newRow("Ludran4: no generator") << "Ludran4" << "A" << 65535u << 0 << false << 0;
}

void tst_WfgEngine::modelHardware()
{
    QFETCH(QString, model);
    QFETCH(QString, nameRev);
    QFETCH(quint32, mask);
    QFETCH(int, wordSize);
    QFETCH(bool, enabled);
    QFETCH(int, iaPin);
    EngineRig rig;
    OpenWfgEngine& engine = rig.make(model, nameRev);
    QCOMPARE(engine.getDatapointMask(), mask);
    QCOMPARE(int(rig.shared().wfgWordSize), wordSize);
    QCOMPARE(rig.shared().wfgEnabled, enabled);
    QCOMPARE(rig.shared().wfgNumChannels, 6u);
    QCOMPARE(rig.shared().wfgBufferSize, 24576u);
    QCOMPARE(engine._getFifoSize(), 24576);
    if (iaPin != 0) {
        QCOMPARE(rig.gpio(iaPin), QByteArray("0"));
        QCOMPARE(engine._setAmplifierEnabled(3, true).errorCode, 0);
        QCOMPARE(rig.gpio(iaPin), QByteArray("1"));
    }
}

// Checks at least 10 ms apart: three on a frozen index are one error, the
// base stops the generator and reports it, and the index moving again is
// logged once.
void tst_WfgEngine::frozenReadIndex()
{
    LogLines logs;
    EngineRig rig;
    OpenWfgEngine& engine = rig.make(QStringLiteral("Ludran2"));
    QSignalSpy errors(&engine, &I_WfgEngine::wfgError);
    QCOMPARE(rig.gpio(57), QByteArray("1"));
    QCOMPARE(rig.shared().wfgEnabled, true);
    const auto tick = [&](quint32 index, qint64 ms) {
        M4Shared::storeRelease(rig.shared().wfgBufferIndex, index);
        rig.clock->advance(ms);
        engine.processStateMachine();
    };
    tick(100, 10);
    for (int check = 0; check < 6; ++check)
        tick(100, 10);
    tick(100, 5); // too soon: not a check
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().at(0).value<ErrorCodeString>().errorString, QStringLiteral("Critical internal DAC error!"));
    QCOMPARE(logs.all().filter(QStringLiteral("M4 is not sending DAC data. Prev:")).size(), 1);
    tick(200, 10);
    tick(300, 10);
    QCOMPARE(logs.all().filter(QStringLiteral("M4 is sending DAC data!!!")).size(), 1);
    QCOMPARE(errors.count(), 1);

    // Two frozen checks are no outage.
    tick(300, 10);
    tick(300, 10);
    tick(400, 10);
    QCOMPARE(errors.count(), 1);
}

// An FPGA held in reset paces nothing: the standing index is no fault until
// the line reads high again.
void tst_WfgEngine::frozenIndexWhileTheFpgaIsInReset()
{
    EngineRig rig;
    OpenWfgEngine& engine = rig.make(QStringLiteral("Ludran2"));
    QSignalSpy errors(&engine, &I_WfgEngine::wfgError);
    const auto tick = [&] {
        rig.clock->advance(10);
        engine.processStateMachine();
    };
    M4Shared::storeRelease(rig.shared().wfgBufferIndex, 100u);
    rig.root.writeFile("/sys/class/gpio/gpio57/value", "0\n");
    for (int check = 0; check < 6; ++check)
        tick();
    QCOMPARE(errors.count(), 0);
    rig.root.writeFile("/sys/class/gpio/gpio57/value", "1\n");
    for (int check = 0; check < 4; ++check)
        tick();
    QCOMPARE(errors.count(), 1);
}

// The same stand where a simulated core shares a busy host: while the core's
// heartbeat stands too, the host held it back, which is its fault only past
// the grace; a core that beats on without reading is at fault at once. On the
// instrument (no grace) and on a quiet host 30 ms is an outage either way.
void tst_WfgEngine::standingIndexOnABusyHost_data()
{
    QTest::addColumn<qint64>("graceMs");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<bool>("beats");
    QTest::addColumn<int>("standMs");
    QTest::addColumn<int>("errors");
    QTest::newRow("instrument, busy host, 20 ms") << qint64(0) << true << false << 20 << 0;
    QTest::newRow("instrument, busy host, 30 ms") << qint64(0) << true << false << 30 << 1;
    // The heartbeat tells a held-back core better than the host's stall meter.
    QTest::newRow("quiet host, core held back 30 ms") << qint64(2000) << false << false << 30 << 0;
    QTest::newRow("quiet host, core held back 2030 ms") << qint64(2000) << false << false << 2030 << 1;
    QTest::newRow("busy host, core held back 2020 ms") << qint64(2000) << true << false << 2020 << 0;
    QTest::newRow("busy host, core held back 2030 ms") << qint64(2000) << true << false << 2030 << 1;
    QTest::newRow("busy host, core beats on, 20 ms") << qint64(2000) << true << true << 20 << 0;
    QTest::newRow("busy host, core beats on, 30 ms") << qint64(2000) << true << true << 30 << 1;
}

void tst_WfgEngine::standingIndexOnABusyHost()
{
    QFETCH(qint64, graceMs);
    QFETCH(bool, busy);
    QFETCH(bool, beats);
    QFETCH(int, standMs);
    QFETCH(int, errors);
    const BusyHost host(graceMs, busy);
    EngineRig rig;
    OpenWfgEngine& engine = rig.make(QStringLiteral("Ludran2"));
    QSignalSpy reported(&engine, &I_WfgEngine::wfgError);
    const auto tick = [&](quint32 index, bool beat) {
        M4Shared::storeRelease(rig.shared().wfgBufferIndex, index);
        if (beat)
            rig.shared().heartbeat_M4.fetch_add(1);
        rig.clock->advance(10);
        engine.processStateMachine();
    };
    tick(100, true);
    tick(200, true);
    for (int ms = 10; ms <= standMs; ms += 10)
        tick(200, beats);
    QCOMPARE(reported.count(), errors);
    // Moving on ends the stand without a report of its own.
    tick(300, true);
    QCOMPARE(reported.count(), errors);
}

// Checks 10 ms apart, each a move of the index (m), a stand (s) or a stand
// across which the core's heartbeat went on (b): the check that raises the
// error, timed from the last move whatever the grace. The host's stall meter
// is watched only from the second stand in a row: one check without a move
// is the core's own pace.
void tst_WfgEngine::standTiming_data()
{
    QTest::addColumn<qint64>("graceMs");
    QTest::addColumn<QString>("checks");
    QTest::addColumn<int>("raisedAt"); // -1: never
    QTest::newRow("moving index") << qint64(0) << "mmmmmmm" << -1;
    QTest::newRow("no grace: third stand") << qint64(0) << "msssss" << 3;
    QTest::newRow("a move between two stands") << qint64(0) << "mssmssm" << -1;
    QTest::newRow("single stands at the core's pace") << qint64(0) << "msmsmsmsm" << -1;
    QTest::newRow("a move starts the count again") << qint64(0) << "mssmsssm" << 6;
    QTest::newRow("held back: 30 ms and the grace") << qint64(50) << "mssssssssss" << 8;
    QTest::newRow("held back, moving before the grace") << qint64(50) << "msssssssmss" << -1;
    QTest::newRow("beating on: no grace") << qint64(50) << "mbbbss" << 3;
    QTest::newRow("beating on, late") << qint64(50) << "mssbbbss" << 5;
    QTest::newRow("the feed's first check stands") << qint64(0) << "ssss" << 3;
}

void tst_WfgEngine::standTiming()
{
    QFETCH(qint64, graceMs);
    QFETCH(QString, checks);
    QFETCH(int, raisedAt);
    const BusyHost host(graceMs, false);
    EngineRig rig;
    OpenWfgEngine& engine = rig.make(QStringLiteral("Ludran2"));
    QSignalSpy reported(&engine, &I_WfgEngine::wfgError);
    const int restingWatches = HostStallMeter::shared().watches();
    quint32 index = 0;
    int raised = -1;
    int standsInRow = 0;
    for (int at = 0; at < checks.size(); ++at) {
        const QChar check = checks.at(at);
        if (check == QLatin1Char('m'))
            M4Shared::storeRelease(rig.shared().wfgBufferIndex, ++index);
        if (check == QLatin1Char('b') || check == QLatin1Char('m'))
            rig.shared().heartbeat_M4.fetch_add(1);
        rig.clock->advance(10);
        engine.processStateMachine();
        if (raised < 0 && !reported.isEmpty())
            raised = at;
        standsInRow = check == QLatin1Char('m') ? 0 : standsInRow + 1;
        QCOMPARE(HostStallMeter::shared().watches() - restingWatches, standsInRow >= 2 ? 1 : 0);
    }
    QCOMPARE(raised, raisedAt);
    QCOMPARE(reported.count(), raisedAt < 0 ? 0 : 1);
}

// 512 frames a cycle at 60 Hz: the core reads 30,720 frames a second of the
// engine's FIFO; a frozen index stops the generator once and is logged when
// it moves again.
void tst_WfgEngine::playsOnTheSimulatedCore()
{
    LogLines logs;
    BenchRig rig;
    QVERIFY(rig.loaded);
    QSignalSpy errors(rig.engine.get(), &I_WfgEngine::wfgError);
    // The start's forced power-off settles first.
    for (int tick = 0; tick < 200 && rig.engine->state() != I_WfgEngine::Off; ++tick)
        rig.run(I_WfgEngine::fifoTickMs);
    QCOMPARE(int(rig.engine->state()), int(I_WfgEngine::Off));
    const ErrorCodeString on = rig.engine->powerOn(setupOf({120, 0, 0, 5}, {}), AmpXfrmState(true, 1, 1, 1), false,
                                                   false, false, false, eLambda());
    QCOMPARE(on.errorString, QString());
    const qint64 before = rig.bench->companionCore().wfgFramesPlayed();
    rig.run(300);
    const qint64 frames = rig.bench->companionCore().wfgFramesPlayed() - before;
    QVERIFY2(qAbs(frames - 9216) <= 512, qPrintable(QString::number(frames)));
    QVERIFY(rig.engine->isPowerEnabled());
    QCOMPARE(errors.count(), 0);

    rig.bench->companionCore().setFault(SimPazzikCompanionCore::FrozenFifo, true);
    rig.run(90);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().at(0).value<ErrorCodeString>().errorString, QStringLiteral("Critical internal DAC error!"));
    rig.bench->companionCore().setFault(SimPazzikCompanionCore::FrozenFifo, false);
    rig.run(60);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(logs.all().filter(QStringLiteral("M4 is sending DAC data!!!")).size(), 1);
}

// The companion core's thread held back while the engine ticks on, as a
// busy host holds back a paced core: once let go it catches up in one step,
// and within the grace that is no device error, past it still is; a core
// that runs on without reading its FIFO is at fault at once.
void tst_WfgEngine::heldBackCore_data()
{
    QTest::addColumn<qint64>("graceMs");
    QTest::addColumn<int>("heldMs");
    QTest::addColumn<bool>("frozen");
    QTest::addColumn<int>("errors");
    QTest::newRow("instrument: held back 105 ms") << qint64(0) << 105 << false << 1;
    QTest::newRow("busy host: held back 105 ms") << qint64(2000) << 105 << false << 0;
    QTest::newRow("busy host: held back 1.5 s") << qint64(2000) << 1500 << false << 0;
    QTest::newRow("busy host: held back 2.1 s") << qint64(2000) << 2100 << false << 1;
    // The core runs on and stops reading: no host explains that.
    QTest::newRow("busy host: FIFO frozen 60 ms") << qint64(2000) << 60 << true << 1;
}

void tst_WfgEngine::heldBackCore()
{
    QFETCH(qint64, graceMs);
    QFETCH(int, heldMs);
    QFETCH(bool, frozen);
    QFETCH(int, errors);
    const BusyHost host(graceMs);
    BenchRig rig;
    QVERIFY(rig.loaded);
    QSignalSpy reported(rig.engine.get(), &I_WfgEngine::wfgError);
    for (int tick = 0; tick < 200 && rig.engine->state() != I_WfgEngine::Off; ++tick)
        rig.run(I_WfgEngine::fifoTickMs);
    QCOMPARE(rig.engine->powerOn(setupOf({120, 0, 0, 5}, {}), AmpXfrmState(true, 1, 1, 1), false, false, false, false,
                                 eLambda()).errorString, QString());
    rig.run(300);
    const auto dacErrors = [&] {
        int n = 0;
        for (const QList<QVariant>& args : reported)
            n += args.at(0).value<ErrorCodeString>().errorString == QLatin1String("Critical internal DAC error!");
        return n;
    };
    QCOMPARE(dacErrors(), 0);

    SimPazzikCompanionCore& core = rig.bench->companionCore();
    core.setFault(SimPazzikCompanionCore::FrozenFifo, frozen);
    for (qint64 at = 0; at < heldMs; at += I_WfgEngine::fifoTickMs) {
        rig.clock->advance(I_WfgEngine::fifoTickMs);
        if (frozen)
            core.advanceMs(I_WfgEngine::fifoTickMs);
        rig.engine->processStateMachine();
    }
    if (!frozen)
        core.advanceMs(heldMs);
    core.setFault(SimPazzikCompanionCore::FrozenFifo, false);
    rig.run(150);
    QCOMPARE(dacErrors(), errors);
}

void tst_WfgEngine::targetSetup_data()
{
    QTest::addColumn<QVector<double>>("rms");
    QTest::addColumn<QVector<double>>("phase");
    QTest::addColumn<QVector<double>>("target");
    QTest::newRow("Ia 10/30, Ic 10/150: Ia the reference")
        << QVector<double>{0, 0, 0, 10, 0, 10} << QVector<double>{0, 0, 0, 30, 0, 150}
        << QVector<double>{0, 0, 0, 0, 0, 120};
    QTest::newRow("below the reference wraps")
        << QVector<double>{0, 0, 0, 10, 10, 0} << QVector<double>{0, 0, 0, 30, 10, 77}
        << QVector<double>{0, 0, 0, 0, 340, 0};
    QTest::newRow("Va on: unchanged")
        << QVector<double>{120, 0, 0, 10, 0, 0} << QVector<double>{0, 0, 0, 30, 5, 0}
        << QVector<double>{0, 0, 0, 30, 5, 0};
    QTest::newRow("nothing on: unchanged")
        << QVector<double>{0, 0, 0, 0, 0, 0} << QVector<double>{0, 10, 20, 30, 40, 50}
        << QVector<double>{0, 10, 20, 30, 40, 50};
}

void tst_WfgEngine::targetSetup()
{
    QFETCH(QVector<double>, rms);
    QFETCH(QVector<double>, phase);
    QFETCH(QVector<double>, target);
    const WfgSetup result = WfgEngine::targetSetupOf(setupOf(rms, phase));
    for (int chan = 1; chan < 6; ++chan) {
        QCOMPARE(result.chan(chan).phase, target.at(chan));
        QCOMPARE(result.chan(chan).rms, rms.at(chan));
    }
}

void tst_WfgEngine::seriesTapAdjustment()
{
    const WfgSetup target = setupOf({240, 240, 120, 5}, {0, 240, 120, 0});
    const WfgSetup adjusted = WfgEngine::adjustedSetupOf(target, AmpXfrmState(true, series, parallel, parallel));
    QVERIFY(qAbs(adjusted.rmsVa - 218.18) < 0.005);
    QCOMPARE(adjusted.rmsVb, 240.0);
    QCOMPARE(adjusted.rmsVc, 120.0);
    QCOMPARE(adjusted.rmsIa, 5.0);
}

// A station forwards to a unit of 3.0.0A or later and answers "Missing
// Ludran3" otherwise; a calibration is applied and saved locally either way.
void tst_WfgEngine::stationForwarding_data()
{
    QTest::addColumn<QString>("software");
    QTest::addColumn<bool>("hasUnit");
    QTest::addColumn<bool>("forwarded");
    QTest::newRow("unit at 3.0.0A") << "3.0.0A" << true << true;
    QTest::newRow("unit at 2.9.9") << "2.9.9r" << true << false;
    QTest::newRow("no unit") << "3.1.0A" << false << false;
}

void tst_WfgEngine::stationForwarding()
{
    QFETCH(QString, software);
    QFETCH(bool, hasUnit);
    QFETCH(bool, forwarded);
    EngineRig rig;
    OpenWfgEngine& engine = rig.make(QStringLiteral("Ludran4"));
    PazzikFixedConfig fixed = station(Version(software));
    fixed.hasLudran3Board = hasUnit;
    engine.configUpdated(PazzikConfig(), fixed);
    QSignalSpy powerOns(&engine, &WfgEngine::ludran3PowerOnReq);
    QSignalSpy powerOffs(&engine, &WfgEngine::ludran3PowerOffReq);
    QSignalSpy brownouts(&engine, &WfgEngine::ludran3BrownoutReq);
    QSignalSpy calibrations(&engine, &WfgEngine::ludran3SetCalibrationReq);

    const ErrorCodeString on =
        engine.powerOn(setupOf({120}, {}), AmpXfrmState(), true, true, true, false, eLambda());
    const ErrorCodeString off = engine.powerOff(true, eLambda());
    const ErrorCodeString dip = engine.brownout(10, 2, eLambda());
    for (const ErrorCodeString& result : {on, off, dip}) {
        QCOMPARE(result.errorCode, forwarded ? 0 : int(ERR_WFG_MISSING_LUDRAN3));
        if (!forwarded)
            QCOMPARE(result.errorString, QStringLiteral("Missing Ludran3"));
    }
    QCOMPARE(powerOns.count(), forwarded ? 1 : 0);
    QCOMPARE(powerOffs.count(), forwarded ? 1 : 0);
    QCOMPARE(brownouts.count(), forwarded ? 1 : 0);

    WfgCalibration cal = engine.calibration();
    cal.chan[0].engUnits = 1.25;
    QCOMPARE(engine.setCalibration(cal, true, eLambda()).errorCode, 0);
    QCOMPARE(calibrations.count(), forwarded ? 1 : 0);
    QVERIFY(rig.root.readFile(WfgEngine::calibrationFile).contains("1.25"));

    // The unit regulates its own output: it gets every result, though the
    // station's engine plays nothing.
    QSignalSpy tdForwarded(&engine, &WfgEngine::ludran3NewMetTdData);
    QSignalSpy fdForwarded(&engine, &WfgEngine::ludran3NewMetFdData);
    TestMetrologyEngine met(QStringLiteral("/home/root/met.json"));
    engine.takeResultsFrom(&met);
    QCoreApplication::processEvents();
    emit met.tdMeasured(MetTdResults());
    emit met.fdMeasured(MetFdResults());
    QCOMPARE(engine.state(), I_WfgEngine::Off);
    QCOMPARE(tdForwarded.count(), forwarded ? 1 : 0);
    QCOMPARE(fdForwarded.count(), forwarded ? 1 : 0);
}

// A station that first sees its unit after start-up powers it off and sends
// it the calibration, once.
void tst_WfgEngine::unitFoundOnce()
{
    EngineRig rig;
    auto engine = std::make_unique<WfgEngine>(rig.clock);
    QSignalSpy powerOffs(engine.get(), &WfgEngine::ludran3PowerOffReq);
    QSignalSpy calibrations(engine.get(), &WfgEngine::ludran3SetCalibrationReq);
    PazzikFixedConfig fixed = station(Version(3, 0, 0, 'A'));
    engine->configUpdated(PazzikConfig(), fixed);
    QVERIFY(engine->startWorker(true).errorCode == 0);
    powerOffs.clear();
    calibrations.clear();
    fixed.ludran3BoardFpgaName = QStringLiteral("Ludran3");
    QMetaObject::invokeMethod(engine.get(), [&] { engine->configUpdated(PazzikConfig(), fixed); },
                              Qt::BlockingQueuedConnection);
    QMetaObject::invokeMethod(engine.get(), [&] { engine->configUpdated(PazzikConfig(), fixed); },
                              Qt::BlockingQueuedConnection);
    QCOMPARE(powerOffs.count(), 1);
    QCOMPARE(powerOffs.first().at(0).toBool(), false);
    QCOMPARE(calibrations.count(), 1);
    QCOMPARE(calibrations.first().at(1).toBool(), true);
    ThreadedWorker::destroyAndWait(engine.release());
}

// Without the companion core's window nothing is written and power-on is refused.
void tst_WfgEngine::noSharedMemoryNoPower()
{
    EngineRig rig(false);
    OpenWfgEngine& engine = rig.make(QStringLiteral("Ludran2"));
    const ErrorCodeString result =
        engine.powerOn(setupOf({120}, {}), AmpXfrmState(true, parallel, parallel, parallel), true, true, true, false,
                       eLambda());
    QCOMPARE(result.errorCode, int(ERR_INTERNAL));
    engine.processStateMachine();
    QCOMPARE(int(engine.state()), int(I_WfgEngine::Off));
    QCOMPARE(engine._checkOnHardware().errorCode, 0);
}

// A unit takes whatever its station checked; a bench its configuration's limits.
void tst_WfgEngine::unitLimitsAreOpen()
{
    EngineRig rig;
    OpenWfgEngine& engine = rig.make(QStringLiteral("Ludran3"));
    QVERIFY(qIsInf(engine.setupLimits().maxVoltage));
    QVERIFY(qIsInf(engine.setupLimits().minFreq));
    PazzikConfig config;
    config.maxSynCurrent = 22.0;
    PazzikFixedConfig fixed;
    fixed.mainBoardFpgaName = QStringLiteral("Ludran2");
    engine.configUpdated(config, fixed);
    QCOMPARE(engine.setupLimits().maxCurrent, 22.0);
    QCOMPARE(engine.setupLimits().minFreq, config.minSynFrequency);
}

void tst_WfgEngine::oldCalibrationTakenOver()
{
    EngineRig rig;
    WfgCalibration old;
    old.chan.resize(6);
    old.chan[4].type = WfgCalibration::WfgChanCalibration::WfgParallelCurrentChannel;
    old.chan[3].type = WfgCalibration::WfgChanCalibration::WfgCurrentChannel;
    old.chan[4].priCurrentChan = 0;
    rig.root.writeFile(WfgEngine::oldCalibrationFile, QJsonDocument(old.toJsonObj()).toJson());
    OpenWfgEngine engine(rig.clock);
    QVERIFY(!rig.root.exists(WfgEngine::oldCalibrationFile));
    QCOMPARE(engine.calibration().chan.value(4).priCurrentChan, 3);
    const WfgCalibration saved(QJsonDocument::fromJson(rig.root.readFile(WfgEngine::calibrationFile)).object());
    QCOMPARE(saved.chan.value(4).priCurrentChan, 3);
}

ORVANE_TEST_GUILESS_MAIN(tst_WfgEngine)
#include "tst_WfgEngine.moc"
