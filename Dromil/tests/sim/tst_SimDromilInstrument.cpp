/*
 * Drives the simulated instrument through the program's own drivers and shared memory, and checks
 * the charger faults, the scenario file, the meter's display file and the CAN chargers.
 * InstrumentRig installs the simulated platform, gives the bench a scenario, attaches the
 * instrument and starts the converters. Tests of the ring advance the virtual clock with step()
 * and then compare frame counts, shared memory or sampler levels. The CAN and scenario-file tests
 * wait in real time instead and never call step(). The installed platform is process-wide, so a
 * rig has to outlive the driver objects a test makes on it.
 */
#include "Sim/SimScenarioWatcher.h"
#include "helpers/ScratchRoot.h"
#include "helpers/TestRegistry.h"
#include "Linux/drivers/linuxDrivers/M4MemoryMapper.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimCanSocket.h"
#include "Sim/SimClock.h"
#include "drivers/deviceDrivers/ChademoCan.h"
#include "drivers/deviceDrivers/MBoardFpga.h"
#include "drivers/deviceDrivers/TeslaCan.h"
#include "sim/SimChademoCharger.h"
#include "sim/SimTeslaCharger.h"
#include "sim/SimChargerMeter.h"
#include "sim/SimChargerModel.h"
#include "sim/SimDromilBench.h"
#include "sim/SimDromilHardware.h"
#include "sim/SimDromilInstrument.h"
#include "sim/SimDromilSampler.h"
#include "structs/M4Shared.h"
#include "workers/M4Simulator.h"
#include "workers/UnitTemperatureSensors.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTest>
#include <QThread>

namespace {
// The bench with its instrument on an installed simulated platform, stepped
// on a virtual clock, the ring enabled as the engine leaves it and the
// converters clocked for 60 Hz through the FPGA driver.
struct InstrumentRig
{
    // The platform is installed first because the mapper and the FPGA driver made further down
    // reach their devices through it. A scenario that readJson() rejects is still handed to the
    // bench; the error is only kept for the test to compare.
    explicit InstrumentRig(const QJsonObject& scenarioJson = QJsonObject())
    {
        PlatformFactory::set(platform);
        SimDromilScenario scenario;
        scenarioError = scenario.readJson(scenarioJson);
        bench.setScenario(scenario);
        bench.attachInstrument(platform);
        // Made with the simulated platform in place, so the tests read the same words that the
        // simulated core writes.
        mapper = std::make_unique<M4MemoryMapper>();
        shared = reinterpret_cast<M4Shared*>(mapper->sharedMemPtr);
        // Plays the engine's part, since no engine runs here. The record size is set before the
        // ring is enabled, and the write index is later checked in units of it.
        shared->meNumChannels = M4Shared::recordWords;
        shared->meEnabled = true;
        // A local driver is enough: the divider and the start command stay with the simulated
        // board after this object is gone, and frames keep flowing in tests that make no driver of
        // their own.
        MBoardFpga fpga(clock);
        fpga.setMClkDivider(3);
        fpga.setAdcStartCmd(true);
    }
    // The mapping is released while its platform is still installed. Clearing the factory then
    // keeps the next test from picking up a platform that belongs to a finished rig.
    ~InstrumentRig()
    {
        mapper.reset();
        PlatformFactory::set(nullptr);
    }
    // Advances one millisecond at a time and steps the instrument after each, so step(1000) is a
    // thousand small steps and not one jump of a second.
    void step(int ms)
    {
        for (int i = 0; i < ms; ++i) {
            clock->advance(1);
            bench.instrument()->step();
        }
    }

    // Declared first and so destroyed last: the files under it outlast the bench and the platform.
    ScratchRoot root;
    std::shared_ptr<SimClock> clock = std::make_shared<SimClock>();
    std::shared_ptr<SimPlatformFactory> platform = std::make_shared<SimPlatformFactory>();
    // Shares the rig's clock, which must therefore be declared above it, as members are
    // initialised in that order.
    SimDromilBench bench{clock};
    std::unique_ptr<M4MemoryMapper> mapper;
    // A view into the mapper's memory, not owned; it dangles once mapper is reset.
    M4Shared* shared = nullptr;
    // The fault tests compare this with an empty code first, so a rejected scenario fails there
    // and not in some later count.
    ErrorCodeString scenarioError;
};
}

// Qt Test runs each slot once per row of the slot of the same name ending in _data. Rigs, meters
// and scratch roots are locals of the slots, so no row sees what an earlier one left behind.
class tst_SimDromilInstrument : public QObject
{
    Q_OBJECT

private slots:
    void mainBoardAsTheDriverSeesIt();
    void unitSensorsBesideTheMainBoard();
    void frameRateFollowsTheClock_data();
    void frameRateFollowsTheClock();
    void companionCoreFaultsByName_data();
    void companionCoreFaultsByName();
    void chargerFaultsByName_data();
    void chargerFaultsByName();
    void scenarioFileIsReReadWhenItChanges();
    void meterDisplay_data();
    void meterDisplay();
    void meterDisplayRewrittenOnChange();
    void canChargerOfTheScenario();
    void canChargerKeepsItsPaceWhileThisThreadIsHeld();
};

// Reads the board twice, once from the simulated registers and once through the driver, so an
// error in either side shows. The reset comes before the version and enable checks.
void tst_SimDromilInstrument::mainBoardAsTheDriverSeesIt()
{
    InstrumentRig rig;
    const std::shared_ptr<SimBoardFpga> board = rig.bench.instrument()->hardware().mainBoard();
    QCOMPARE(board->registers().readableRegisters(), QByteArray("\x01\x02\x01rEVMB", 8));
    MBoardFpga fpga(rig.clock);
    QCOMPARE(fpga.verifyAndResetFpga(), ErrorCodeString());
    QCOMPARE(fpga.getFpgaVersion(), Version(1, 2, 1, 'r'));
    QVERIFY(fpga.isEnabled());
    // Drops the writes made by the rig and by the reset, so that the one counted below can only
    // come from setMClkDivider().
    board->clearWrites();
    fpga.setMClkDivider(4);
    QCOMPARE(board->writes().size(), 1);
    QCOMPARE(board->writes().at(0).reg, quint8(1));
    QCOMPARE(board->writes().at(0).value, quint8(4));
}

// The unit's own sensors answer on the same platform as the main board, so
// the unit monitor reads temperatures in a simulated run.
void tst_SimDromilInstrument::unitSensorsBesideTheMainBoard()
{
    // Needed only for the platform it installs; the sensors are read without stepping the clock.
    InstrumentRig rig;
    DromilTemperatures temps;
    UnitTemperatureSensors().read(temps);
    QCOMPARE(temps.ct[0], 24.0);
    QCOMPARE(temps.ct[2], 25.0);
    QCOMPARE(temps.ct[3], 25.0);
    QCOMPARE(temps.adc0, 31.0);
    QCOMPARE(temps.som, 45.0);
}

void tst_SimDromilInstrument::frameRateFollowsTheClock_data()
{
    QTest::addColumn<quint8>("divider");
    QTest::addColumn<bool>("started");
    QTest::addColumn<qint64>("framesPerSecond");
    // 256 frames per line cycle: 256 x 60 = 15,360 with divider 3 and 256 x 50 = 12,800 with
    // divider 4. A divider that stands for neither line frequency yields no frames at all.
    QTest::newRow("divider 3") << quint8(3) << true << qint64(15360);
    QTest::newRow("divider 4") << quint8(4) << true << qint64(12800);
    QTest::newRow("another divider") << quint8(5) << true << qint64(0);
    QTest::newRow("not started") << quint8(3) << false << qint64(0);
}

void tst_SimDromilInstrument::frameRateFollowsTheClock()
{
    QFETCH(quint8, divider);
    QFETCH(bool, started);
    QFETCH(qint64, framesPerSecond);
    InstrumentRig rig;
    MBoardFpga fpga(rig.clock);
    // The rig has already set divider 3 and started the converters, so both are written again
    // here; the "not started" row depends on the explicit false.
    fpga.setMClkDivider(divider);
    fpga.setAdcStartCmd(started);
    // The count is taken as a difference after a short run-in, so frames from the first 10 ms,
    // while the new setting takes hold, don't enter the exact comparison.
    rig.step(10);
    const qint64 before = rig.bench.instrument()->simulator().framesWritten();
    rig.step(1000);
    QCOMPARE(rig.bench.instrument()->simulator().framesWritten() - before, framesPerSecond);
}

void tst_SimDromilInstrument::companionCoreFaultsByName_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("framesFlow");
    QTest::addColumn<bool>("counterMoves");
    QTest::addColumn<quint16>("errorCode");
    QTest::addColumn<qint64>("strayWords");
    QTest::addColumn<qint64>("lostFrames");
    // Each fault row differs from this one in a single column, which shows that a fault leaves the
    // other signs of the core alone. With "noFrames", for instance, the heartbeat still moves.
    QTest::newRow("no fault") << QString() << true << true << quint16(0) << qint64(0) << qint64(0);
    QTest::newRow("no frames") << "noFrames" << false << true << quint16(0) << qint64(0) << qint64(0);
    QTest::newRow("frozen counter") << "frozenCounter" << true << false << quint16(0) << qint64(0) << qint64(0);
    QTest::newRow("error code") << "m4ErrorCode" << true << true << quint16(1) << qint64(0) << qint64(0);
    QTest::newRow("word slip") << "wordSlip" << true << true << quint16(0) << qint64(1) << qint64(0);
    QTest::newRow("sequence gap") << "sequenceGap" << true << true << quint16(0) << qint64(0) << qint64(1);
}

void tst_SimDromilInstrument::companionCoreFaultsByName()
{
    QFETCH(QString, fault);
    QFETCH(bool, framesFlow);
    QFETCH(bool, counterMoves);
    QFETCH(quint16, errorCode);
    QFETCH(qint64, strayWords);
    QFETCH(qint64, lostFrames);
    // No fault has to be an empty array; an array holding an empty string would be a fault with no
    // name.
    InstrumentRig rig(QJsonObject{{"faults", fault.isEmpty() ? QJsonArray() : QJsonArray{fault}}});
    QCOMPARE(rig.scenarioError, ErrorCodeString());
    // Taken before stepping, because a frozen counter is recognised by its not growing and not by
    // any particular value.
    const quint64 counter = rig.shared->heartbeat_M4;
    rig.step(100);
    const qint64 written = rig.bench.instrument()->simulator().framesWritten();
    QCOMPARE(written > 0, framesFlow);
    QCOMPARE(rig.shared->heartbeat_M4 > counter, counterMoves);
    QCOMPARE(rig.shared->meDetectedError, errorCode);
    if (framesFlow) {
        // 100 ms at 15,360 frames a second, less the lost one, and a stray word.
        QCOMPARE(written, qint64(1536) - lostFrames);
        // The index counts words, not frames. With "wordSlip" it is one more than 1,536 whole
        // records, so a reader that trusts record boundaries is off by one word; with
        // "sequenceGap" it stays a multiple, for 1,535 records.
        QCOMPARE(qint64(rig.shared->meWriteDataIndex), written * M4Shared::recordWords + strayWords);
    }
}

void tst_SimDromilInstrument::chargerFaultsByName_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("lineLive");
    QTest::addColumn<bool>("energisesWithoutDiode");
    QTest::newRow("line live") << "lineLive" << true << false;
    QTest::newRow("energises without the diode") << "energisesWithoutDiode" << false << true;
}

// Follows each fault from the scenario's name to the charger's settings and on to the sampled line
// voltage. No vehicle is connected, so voltage on VA can only come from the live-line fault.
void tst_SimDromilInstrument::chargerFaultsByName()
{
    QFETCH(QString, fault);
    QFETCH(bool, lineLive);
    QFETCH(bool, energisesWithoutDiode);
    InstrumentRig rig(QJsonObject{{"faults", QJsonArray{fault}}});
    QCOMPARE(rig.scenarioError, ErrorCodeString());
    QCOMPARE(rig.bench.charger().settings().lineLive, lineLive);
    QCOMPARE(rig.bench.charger().settings().energisesWithoutDiode, energisesWithoutDiode);
    // The levels come from sampling, so some frames have to pass before they are read.
    rig.step(5);
    QCOMPARE(rig.bench.instrument()->sampler().levels().va, lineLive ? 230.0 : 0.0);
    // A scenario without the fault clears it.
    rig.bench.setScenario(SimDromilScenario());
    QVERIFY(!rig.bench.charger().settings().lineLive);
    QVERIFY(!rig.bench.charger().settings().energisesWithoutDiode);
}

void tst_SimDromilInstrument::scenarioFileIsReReadWhenItChanges()
{
    InstrumentRig rig;
    const QString path = rig.root.path("/scenario.json");
    const auto write = [&path](const QJsonObject& object) {
        // QSaveFile writes to a temporary file and renames it on commit, so the watcher can't read
        // a half-written scenario.
        QSaveFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(object).toJson());
        QVERIFY(file.commit());
    };
    write({{"powerFactor", 0.8}});
    SimScenarioWatcher watcher(path, &rig.bench);
    // The first load is asked for directly; only the second one tests the watching.
    watcher.reload();
    QCOMPARE(rig.bench.instrument()->sampler().settings().powerFactor, 0.8);
    write({{"powerFactor", 0.5}, {"meterErrorPercent", -1.0}});
    // Keeps the event loop running while it waits, which lets the change notice arrive.
    QTRY_COMPARE(rig.bench.instrument()->sampler().settings().powerFactor, 0.5);
}

void tst_SimDromilInstrument::meterDisplay_data()
{
    QTest::addColumn<double>("wattSeconds");
    QTest::addColumn<double>("errorPercent");
    QTest::addColumn<double>("price");
    QTest::addColumn<QString>("display");
    // 460,800 W s / 3.6e6 = 0.128 kWh, x 1.005 = 0.12864. The sale is priced on the displayed
    // energy: 0.12864 x 0.30 = 0.0386, shown as 0.04.
    QTest::newRow("128 Wh, +0.5 %") << 460800.0 << 0.5 << 0.30 << "kWh 0.12864\nPrice 0.30/kWh\nSale 0.04\n";
    QTest::newRow("nothing yet") << 0.0 << 0.5 << 0.30 << "kWh 0.00000\nPrice 0.30/kWh\nSale 0.00\n";
    QTest::newRow("60 kWh, -1 %") << 60 * 3.6e6 << -1.0 << 0.45 << "kWh 59.40000\nPrice 0.45/kWh\nSale 26.73\n";
}

// The display file under the root, as a tool outside the program reads it.
void tst_SimDromilInstrument::meterDisplay()
{
    QFETCH(double, wattSeconds);
    QFETCH(double, errorPercent);
    QFETCH(double, price);
    QFETCH(QString, display);
    ScratchRoot root;
    SimChargerMeter meter;
    // The error is set before the energy is added, and the price goes in with it.
    meter.setSettings({errorPercent, price});
    meter.add(wattSeconds);
    QVERIFY(meter.writeDisplay());
    QFile file(root.path(SimChargerMeter::displayFile));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()), display);
}

// An idle meter leaves the file alone; a new reading or a missing file
// writes it again.
void tst_SimDromilInstrument::meterDisplayRewrittenOnChange()
{
    ScratchRoot root;
    SimChargerMeter meter;
    const QString path = root.path(SimChargerMeter::displayFile);
    const auto read = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    // Returns nothing because a failing QVERIFY leaves the function with a bare return. The text
    // it writes is one the meter never produces, so finding it again proves that the file wasn't
    // touched.
    const auto mark = [&path] {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("marked");
    };
    QVERIFY(meter.writeDisplay());
    mark();
    QVERIFY(meter.writeDisplay());
    QCOMPARE(read(), QStringLiteral("marked"));
    // Exactly 1 kWh; 1.00500 on the display shows that a meter without settings runs 0.5 % high.
    meter.add(3.6e6);
    QVERIFY(meter.writeDisplay());
    QVERIFY(read().startsWith(QStringLiteral("kWh 1.00500")));
    // The reading is unchanged here, so only the absence of the file can cause this write.
    QVERIFY(QFile::remove(path));
    QVERIFY(meter.writeDisplay());
    QVERIFY(read().startsWith(QStringLiteral("kWh 1.00500")));
}

ORVANE_TEST_GUILESS_MAIN(tst_SimDromilInstrument)
// The scenario's CAN charger answers the tester's link on the platform's
// "can0", at its own bit rate; the Tesla one only behind the closed relay.
void tst_SimDromilInstrument::canChargerOfTheScenario()
{
    InstrumentRig rig(QJsonObject{{"canCharger", "chademo"}, {"dcOfferAmps", 80}});
    QVERIFY(rig.bench.chademoCharger());
    QVERIFY(!rig.bench.teslaCharger());
    QCOMPARE(rig.bench.charger().settings().dialogue, SimChargerModel::Dialogue::ChademoCan);
    {
        ChademoCan link;
        QCOMPARE(link.setEnable(true), ErrorCodeString());
        // Its offer is the scenario's.
        QTRY_COMPARE(int(link.getChargerStatus().availableOutputCurrent), 80);
    }

    // Copies the current scenario and changes just the charger, so the swap is tested on a running
    // bench. The CHAdeMO link has already gone out of scope and no longer uses the bus.
    SimDromilScenario tesla = rig.bench.scenario();
    tesla.canCharger = QStringLiteral("tesla");
    rig.bench.setScenario(tesla);
    QVERIFY(!rig.bench.chademoCharger());
    QVERIFY(rig.bench.teslaCharger());
    // The relay's state is read from this file: 1 closes it and lets the link come online, and 0
    // below takes it offline again.
    rig.root.writeFile("/sys/class/gpio/gpio111/value", "1");
    TeslaCan link(203, 40);
    QCOMPARE(link.setEnable(true), ErrorCodeString());
    QTRY_VERIFY(link.isOnline());
    QCOMPARE(link.getChargerStatus().currentLimit, 32.0);
    rig.root.writeFile("/sys/class/gpio/gpio111/value", "0");
    QTRY_VERIFY(!link.isOnline());
}

// The charger is a device of its own: a second in which the thread that
// made the bench (the window's, in the program) is held, by a page or a
// busy disk, is a second of its frames all the same.
void tst_SimDromilInstrument::canChargerKeepsItsPaceWhileThisThreadIsHeld()
{
    InstrumentRig rig(QJsonObject{{"canCharger", "tesla"}});
    rig.root.writeFile("/sys/class/gpio/gpio111/value", "1");
    TeslaCan link(203, 40);
    QCOMPARE(link.setEnable(true), ErrorCodeString());
    QTRY_VERIFY(link.isOnline());
    // Opened before the sleep, so frames sent meanwhile wait in its queue and can be counted
    // afterwards.
    SimCanSocket listener(rig.platform->canBus(QStringLiteral("can0")));
    // Blocks without running the event loop; a QTRY or QTest::qWait would serve this thread's
    // timers and hide what is being tested.
    QThread::msleep(1000);
    int heard = 0;
    // Ends when the queue is empty. Frames with other identifiers are read but add nothing, and
    // asking for three where about ten are due leaves room for a slow host.
    for (CanFrame frame; listener.readFrame(frame);)
        heard += frame.id == TeslaCan::statusId;
    // Ten periods; a node paced by this thread would have sent none.
    QVERIFY2(heard >= 3, qPrintable(QString::number(heard)));
}

#include "tst_SimDromilInstrument.moc"
