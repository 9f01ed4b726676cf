/*
 * Drives whole Tesla AC and CHAdeMO sessions, with their failure and stop paths, by moving the
 * charger controller from one named state to the next. runUntil is the engine: it ticks whichever
 * simulated charger exists, then the controller, and looks at the state reached. Between those
 * calls the tests play the boards by hand, feeding pilot, lock, load box and measured values into
 * the rig. init has to build the platform, the rig and the GPIO files before a charger is made,
 * and cleanup takes the rig and chargers down. chademoSession also checks the vehicle's requests
 * on the wire through a Python decoder.
 */
#include "ChargerControllerRig.h"
#include "helpers/TestRegistry.h"

#include "Common/drivers/RootPath.h"
#include "Common/structs/staticStructs/PortType.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimPlatformFactory.h"
#include "sim/SimChademoCharger.h"
#include "sim/SimChargerModel.h"
#include "sim/SimDcOutput.h"
#include "sim/SimTeslaCharger.h"

#include "../can/CanFrameOracle.h"
#include "helpers/LogCounter.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <atomic>
#include <memory>

using CCS = ChargerControllerStatus;

namespace {
// A file that is missing, cannot be opened or is empty counts as low, since its content is not
// "1". A check for a low line therefore says something only when the file exists, which init sees
// to for the pins used here.
bool gpioHigh(int pin)
{
    QFile file(RootPath::resolve(QStringLiteral("/sys/class/gpio/gpio%1/value").arg(pin)));
    return file.open(QIODevice::ReadOnly) && file.readAll().trimmed() == "1";
}

// Port and amperes are what the tests vary. The 400 V is also the voltage that the CHAdeMO tests
// later feed back as measured, and it stays under the vehicle's 500 V maximum.
ChargeParameter testOf(PortType::PORT_TYPE port, double amps)
{
    ChargeParameter param;
    param.portType = port;
    param.testName = QStringLiteral("FL");
    param.targetCurrent = amps;
    param.chargerVoltage = 400;
    param.evMaxVoltage = 500;
    param.testTime = 600;
    return param;
}
}

// The Tesla AC and CHAdeMO sequences of the charger controller on its
// virtual clock, their CAN links on the simulated bus against the simulated
// chargers, which the test ticks between the controller's ticks.
class tst_CanChargingSequences : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void teslaAcSession();
    void teslaTransceiverPinsByBoard_data();
    void teslaTransceiverPinsByBoard();
    void teslaSilentChargerIsNotDetected_data();
    void teslaSilentChargerIsNotDetected();
    void chademoSession();
    void chademoStopDoesNotHang();

private:
    // Ticks controller and charger in turn until the state, or false.
    bool runUntil(CCS::CCM_STATE state, int maxTicks = 400);
    void startChademoToCharging();
    // The vehicle frames 0x102 on the wire, decoded in Python, oldest first.
    QList<QJsonObject> vehicleRequests() const;
    // The vehicle's request once two more have gone out since the log was cleared.
    QJsonObject settledRequest();

    // Qt Test runs all test functions on one object, so these members carry over from test to test
    // unless init or cleanup replaces them.
    std::unique_ptr<ChargerControllerRig> rig;
    std::shared_ptr<SimPlatformFactory> platform;
    std::shared_ptr<SimCanBusModel> bus;
    std::shared_ptr<SimChargerModel> model;
    std::unique_ptr<SimTeslaCharger> tesla;
    std::unique_ptr<SimChademoCharger> chademo;
    // The CHAdeMO charger's output, into a load that would draw 60 A.
    std::shared_ptr<SimDcOutput> output;
    // The CHAdeMO charger reads this through a callback, so a test can grant or withdraw the
    // permission in mid-session without rebuilding the charger.
    std::atomic<bool> permission{false};
};

void tst_CanChargingSequences::init()
{
    // The factory is installed before the rig is built, so that whatever the rig creates from it
    // already finds the simulated platform and its can0 bus.
    platform = std::make_shared<SimPlatformFactory>();
    bus = platform->canBus(QStringLiteral("can0"));
    PlatformFactory::set(platform);
    model = std::make_shared<SimChargerModel>();
    rig = std::make_unique<ChargerControllerRig>();
    QVERIFY(rig->started);
    // The lines the links and the controller switch, in the rig's root.
    for (int pin : {40, 111, 118, 172, 176, 203}) {
        const QString folder = RootPath::resolve(QStringLiteral("/sys/class/gpio/gpio%1").arg(pin));
        QDir().mkpath(folder);
        QFile value(folder + "/value");
        // Opening for writing creates the file empty, which gpioHigh reads as low: each line
        // starts low and has to be raised by the code under test.
        QVERIFY(value.open(QIODevice::WriteOnly));
    }
    permission = false;
}

void tst_CanChargingSequences::cleanup()
{
    // The rig goes first, while the bus, the chargers and the installed factory that its
    // controller may use still exist. The chargers must go too, because runUntil ticks any that is
    // left and would bring it into the next test.
    rig.reset();
    tesla.reset();
    chademo.reset();
    output.reset();
    PlatformFactory::set(nullptr);
}

// The chargers tick before the controller, so what they send can be acted on in the same round.
// The state is looked at after the controller's tick: one that is entered and left within a single
// tick is missed, and a state already reached still costs a round. A negated call with a small
// limit, such as 3, lets that many rounds pass and proves that the state was not reached in them.
bool tst_CanChargingSequences::runUntil(CCS::CCM_STATE state, int maxTicks)
{
    for (int i = 0; i < maxTicks; ++i) {
        if (tesla)
            tesla->tick();
        if (chademo)
            chademo->tick();
        // Real time for the link's thread to read what the charger sent.
        QTest::qWait(2);
        rig->tick();
        if (rig->status().ccmState == state)
            return true;
    }
    return false;
}

void tst_CanChargingSequences::teslaAcSession()
{
    // The charger offers 48 A and the test asks for 32 A, so the limit reported and the current
    // charged can be told apart in the checks below.
    SimChargerModel::Settings settings;
    settings.dialogue = SimChargerModel::Dialogue::TeslaCan;
    settings.offerAmps = 48;
    model->setSettings(settings);
    // This must be the rate the controller's Tesla link uses; teslaSilentChargerIsNotDetected
    // shows that a node at another rate is not heard.
    bus->setNodeBitrate(33300);
    std::atomic<double> meterKWh{1.0};
    // The wiring ties the charger to the controller's outputs: it sees the relay through pin 111
    // and takes its energy reading from meterKWh.
    tesla = std::make_unique<SimTeslaCharger>(bus, model,
                                              SimTeslaCharger::Wiring{[] { return gpioHigh(111); },
                                                                      [&meterKWh] { return meterKWh.load(); }},
                                              0);

    QCOMPARE(rig->startTest(testOf(PortType::TESLA_AC, 32)), ErrorCodeString());
    rig->setPilot(EVSE_CP_STATE_B2, 5, EVSE_PROX_CONNECTED);
    QVERIFY(runUntil(CCS::TESLA_AC_EVSE_WAIT_CAN_START));
    // Not a "0B" board: the transceiver's mode pins are 203 and 40, the relay is on.
    QVERIFY(gpioHigh(203) && gpioHigh(40) && gpioHigh(111));
    QVERIFY(!gpioHigh(118));
    QVERIFY(runUntil(CCS::TESLA_AC_EVSE_LOCK_CONNECTOR));
    QCOMPARE(rig->status().protocolUsed, QStringLiteral("TESLA CAN"));
    QCOMPARE(rig->status().maxCurrentLimit, 48.0);

    // The latch, then the request: the charger energises the line.
    rig->changeGfci([](GfciStatus& gfci) { gfci.teslaLocked = true; });
    QVERIFY(runUntil(CCS::TESLA_AC_EVSE_WAIT_STABLE_VOLTAGE));
    // The pilot in state C as the controller asked the board (2.74 k and 1.3 k).
    GfciProxStruct stateC;
    stateC.ena0vPullUp = stateC.ena2k74OhmResistor = stateC.ena1k3OhmResistor = true;
    model->setSwitches(stateC);
    // The comma expression ticks the charger at each retry, since nothing else moves it while
    // QTRY_VERIFY polls. The inner parentheses make it one expression, the value of which is the
    // contactor's state.
    QTRY_VERIFY((tesla->tick(), model->contactorClosed()));
    // The first two values are the AC voltage and current, the last two the DC ones. No load is
    // simulated here, so the test supplies the 32 A itself; without a reading the wait for a
    // stable voltage has nothing to judge.
    rig->setMeasured(model->lineVoltage(), 32, 0, 0);
    QVERIFY(runUntil(CCS::TESLA_AC_EVSE_CHARGING));
    QCOMPARE(rig->status().actualTestVoltage, 240.0);
    QCOMPARE(rig->status().actualTestCurrent, 32.0);

    // The stop: the request withdrawn, the bill read 2 s later.
    meterKWh = 1.25;
    QCOMPARE(rig->stopTest(), ErrorCodeString());
    QVERIFY(runUntil(CCS::TESLA_AC_EVSE_WAIT_FOR_STOP));
    QTRY_VERIFY((tesla->tick(), !model->contactorClosed()));
    rig->setMeasured(0, 0, 0, 0);
    meterKWh = 2.0; // the meter after the stop is not billed
    QVERIFY(runUntil(CCS::TESLA_AC_EVSE_UNLOCK_CONNECTOR));
    // The bill is the difference between the readings at start and stop: 1.25 - 1.0 kWh gives 250
    // Wh. Had the later 2.0 been taken, it would be 1000.
    QCOMPARE(rig->status().evseEnergyReading, 250.0);
    rig->changeGfci([](GfciStatus& gfci) { gfci.teslaLocked = false; });
    QVERIFY(runUntil(CCS::TESLA_AC_EVSE_STOP_WAIT_STATE_A));
    QVERIFY(!gpioHigh(111));
    QVERIFY(!bus->isUp());
    QVERIFY(runUntil(CCS::IDLE));
    // Going idle keeps the bill; the next start clears it.
    QCOMPARE(rig->status().evseEnergyReading, 250.0);
    QCOMPARE(rig->startTest(testOf(PortType::TESLA_AC, 32)), ErrorCodeString());
    // No tick lies between the start and this reading, so the clearing belongs to the start itself
    // and not to a later state of the new session.
    QCOMPARE(rig->status().evseEnergyReading, 0.0);
}

void tst_CanChargingSequences::teslaTransceiverPinsByBoard_data()
{
    QTest::addColumn<QString>("mainBoard");
    QTest::addColumn<QVector<int>>("modePins");
    QTest::addColumn<QVector<int>>("untouched");

    // A part number with "0B" in its last group selects pins 118 and 176; a different or absent
    // one falls back to 203 and 40. The other pair is listed too, so that driving both pairs fails
    // the test.
    QTest::newRow("\"0B\" board") << "100-0001-0001-0B01" << QVector<int>{118, 176} << QVector<int>{203, 40};
    QTest::newRow("\"0A\" board") << "100-0001-0001-0A01" << QVector<int>{203, 40} << QVector<int>{118, 176};
    QTest::newRow("no part number") << QString() << QVector<int>{203, 40} << QVector<int>{118, 176};
}

void tst_CanChargingSequences::teslaTransceiverPinsByBoard()
{
    QFETCH(QString, mainBoard);
    QFETCH(QVector<int>, modePins);
    QFETCH(QVector<int>, untouched);

    DromilConfig config;
    config.mainBoardPN = PartNumber(mainBoard);
    // The board's part number has to be known before the test starts, as the pins are chosen from
    // it. The call goes through onWorker, like the other direct calls to the controller in these
    // tests.
    rig->onWorker([this, config] { rig->ccm->configChanged(config, DromilFixedConfig()); });
    bus->setNodeBitrate(33300);
    QCOMPARE(rig->startTest(testOf(PortType::TESLA_AC, 16)), ErrorCodeString());
    rig->setPilot(EVSE_CP_STATE_B2, 5, EVSE_PROX_CONNECTED);
    // No charger is created in this test, so runUntil ticks the controller alone; the pins are
    // already set when it begins to wait for CAN.
    QVERIFY(runUntil(CCS::TESLA_AC_EVSE_WAIT_CAN_START));
    for (int pin : modePins)
        QVERIFY2(gpioHigh(pin), qPrintable(QString::number(pin)));
    for (int pin : untouched)
        QVERIFY2(!gpioHigh(pin), qPrintable(QString::number(pin)));
}

void tst_CanChargingSequences::teslaSilentChargerIsNotDetected_data()
{
    QTest::addColumn<bool>("silent");
    QTest::addColumn<qint32>("chargerBitrate");

    // A charger that says nothing and one that talks at the wrong bit rate must look the same to
    // the controller: no CAN dialogue within the time limit.
    QTest::newRow("silent charger") << true << 33300;
    QTest::newRow("charger at 500000 bit/s") << false << 500000;
}

void tst_CanChargingSequences::teslaSilentChargerIsNotDetected()
{
    QFETCH(bool, silent);
    QFETCH(qint32, chargerBitrate);

    SimChargerModel::Settings settings;
    settings.dialogue = SimChargerModel::Dialogue::TeslaCan;
    model->setSettings(settings);
    bus->setNodeBitrate(chargerBitrate);
    tesla = std::make_unique<SimTeslaCharger>(bus, model, SimTeslaCharger::Wiring{[] { return gpioHigh(111); }, nullptr}, 0);
    SimTeslaCharger::Settings charger;
    charger.silent = silent;
    tesla->setSettings(charger);

    QCOMPARE(rig->startTest(testOf(PortType::TESLA_AC, 16)), ErrorCodeString());
    rig->setPilot(EVSE_CP_STATE_B2, 5, EVSE_PROX_CONNECTED);
    QVERIFY(runUntil(CCS::TESLA_AC_EVSE_WAIT_CAN_START));
    const qint64 since = rig->clock->nowMs();
    QVERIFY(runUntil(CCS::TESTING_ERROR, 80));
    QCOMPARE(rig->status().lastKnownError,
             ErrorCodeString(20000, QStringLiteral("CAN not detected! Make sure you are using a TESLA charger.")));
    QCOMPARE(rig->status().lastKnownErrorState, CCS::TESLA_AC_EVSE_WAIT_CAN_START);
    // The limit is 5 s on the virtual clock, counted from the tick that first showed the waiting
    // state. The upper bound of 5200 ms leaves room for the length of a tick.
    QVERIFY2(rig->clock->nowMs() - since > 5000, qPrintable(QString::number(rig->clock->nowMs() - since)));
    QVERIFY(rig->clock->nowMs() - since <= 5200);
}

// Shared by both CHAdeMO tests. A QVERIFY that fails in here returns from this helper only, so the
// callers must check currentTestFailed before they go on.
void tst_CanChargingSequences::startChademoToCharging()
{
    SimChargerModel::Settings settings;
    settings.dialogue = SimChargerModel::Dialogue::ChademoCan;
    model->setSettings(settings);
    bus->setNodeBitrate(500000);
    output = std::make_shared<SimDcOutput>(rig->clock);
    SimDcOutput::Settings power = output->settings();
    // At this slew 400 V takes 4 ms, so the rise of the voltage does not add to the waits being
    // tested.
    power.slewVoltsPerSecond = 100000; // up to the target within a tick
    output->setSettings(power);
    // The load would take more than the 40 A of the test, so the output current is set by what the
    // vehicle requests and can be compared with it directly.
    output->setLoad([] { return 60.0; });
    chademo = std::make_unique<SimChademoCharger>(bus, model, output, [this] { return permission.load(); }, 0);

    ChargeParameter param = testOf(PortType::CHADEMO, 40);
    param.withRamping = true;
    QCOMPARE(rig->startTest(param), ErrorCodeString());
    rig->setLoadBox(SerialComPerifStatus::PERIF_DORNEL7_CONNECTED, false);
    rig->changeGfci([](GfciStatus& gfci) {
        gfci.chademoConnProx = true;
        gfci.chargeSeqSignal1 = true;
    });
    QVERIFY(runUntil(CCS::CHADEMO_DC_EVSE_WAIT_CAN_START));
    QVERIFY(gpioHigh(176));
    QVERIFY(runUntil(CCS::CHADEMO_DC_EVSE_WAIT_FOR_CHARGE_SEQ_SIGNAL_2));
    QCOMPARE(rig->status().protocolUsed, QStringLiteral("CHAdeMO"));
    QCOMPARE(rig->status().maxCurrentLimit, 50.0);
    QCOMPARE(rig->status().actualTestCurrent, 40.0);
    // With ramping the session aims at 40 A but begins at 5 A; both values are kept side by side
    // in the status.
    QCOMPARE(rig->status().setTestCurrent, 5.0);
    // The controller must have asked for the permission by itself before the test, in place of the
    // board, grants it.
    QVERIFY(rig->requestNames().contains("permission"));
    permission = true;
    rig->changeGfci([](GfciStatus& gfci) { gfci.chargeSeqSignal2 = true; });
    QVERIFY(runUntil(CCS::CHADEMO_DC_EVSE_WAIT_LOADBOX));
    rig->setLoadBox(SerialComPerifStatus::PERIF_DORNEL7_CONNECTED, true);
    QVERIFY(runUntil(CCS::CHADEMO_DC_EVSE_CHARGING));
}

// Only the frame's own length is turned into hex, and all frames go to the decoder in a single
// question. The list covers the log since it was last cleared, or since the start.
QList<QJsonObject> tst_CanChargingSequences::vehicleRequests() const
{
    QJsonArray frames;
    for (const CanFrame& frame : bus->log()) {
        if (frame.id == 0x102)
            frames.append(QJsonObject{
                {"id", 0x102},
                {"data", QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(frame.data.data()), frame.length).toHex())}});
    }
    QList<QJsonObject> decoded;
    for (const QJsonValue& value : CanFrameOracle::ask({{"decode", frames}}).value("decoded").toArray())
        decoded << value.toObject();
    return decoded;
}

QJsonObject tst_CanChargingSequences::settledRequest()
{
    const auto sent = [this] {
        int count = 0;
        for (const CanFrame& frame : bus->log())
            count += frame.id == 0x102 ? 1 : 0;
        return count;
    };
    // The first frame after a change may have been prepared with the old values, which is why two
    // are awaited and the last is taken.
    bus->clearLog();
    // QTRY_VERIFY leaves its function with a plain return, which does not compile in one that
    // returns a value, hence the lambda. On failure the code below still runs and may return an
    // empty object.
    [&] { QTRY_VERIFY(sent() >= 2); }();
    const QList<QJsonObject> requests = vehicleRequests();
    return requests.isEmpty() ? QJsonObject() : requests.last();
}

void tst_CanChargingSequences::chademoSession()
{
    // Only this test needs the decoder; chademoStopDoesNotHang also runs without Python.
    if (!CanFrameOracle::available())
        QSKIP("python3 not installed");
    startChademoToCharging();
    if (QTest::currentTestFailed())
        return;
    // The ramp's first 5 A is what the charger is asked for and delivers.
    QVERIFY(chademo->delivering());
    // At its voltage from its next period on, it lets the current flow.
    rig->clock->advance(100);
    chademo->tick();
    QCOMPARE(output->current(), 5.0);
    // Requests of 0 A sent before charging are skipped: the first real one must be 5 A and not the
    // 40 A target. This has to come before settledRequest, which clears the log.
    int firstRequest = 0;
    for (const QJsonObject& frame : vehicleRequests()) {
        if (frame.value("chargingCurrentRequest").toInt() != 0) {
            firstRequest = frame.value("chargingCurrentRequest").toInt();
            break;
        }
    }
    QCOMPARE(firstRequest, 5);
    // The values follow 2.4 per percent: 120 at 50 % and 192 at 80 % below, so 48 is 20 %, sent
    // before the core has given any state of charge.
    QCOMPARE(settledRequest().value("remainingBatteryCapacity").toInt(), 48);

    // The core's state of charge and its ramp reach the charger.
    rig->onWorker([this] {
        rig->ccm->setBattPercent(50);
        rig->ccm->updateChargeValues(400, 40);
    });
    rig->setMeasured(0, 0, 400, 5);
    QVERIFY(!runUntil(CCS::TESTING_ERROR, 3));
    const QJsonObject charging = settledRequest();
    QCOMPARE(charging.value("remainingBatteryCapacity").toInt(), 120);
    QCOMPARE(charging.value("chargingCurrentRequest").toInt(), 40);
    chademo->tick();
    QCOMPARE(output->current(), 40.0);

    // The stop: 80 % and no current asked for; then ID within 5 A.
    rig->setMeasured(0, 0, 400, 40);
    QCOMPARE(rig->stopTest(), ErrorCodeString());
    QVERIFY(runUntil(CCS::CHADEMO_DC_EVSE_WAIT_FOR_STOP));
    permission = false;
    // With 40 A still measured the stop must not move on to the contacts; once 5 A is measured it
    // does so within two ticks.
    QVERIFY(!runUntil(CCS::CHADEMO_DC_EVSE_WAIT_LOADBOX_TO_OPEN_CONTACTS, 3));
    const QJsonObject stopping = settledRequest();
    QCOMPARE(stopping.value("remainingBatteryCapacity").toInt(), 192);
    QCOMPARE(stopping.value("chargingCurrentRequest").toInt(), 0);
    QCOMPARE(stopping.value("vehicleChargingEnabled").toBool(), false);
    rig->setMeasured(0, 0, 400, 5);
    QVERIFY(runUntil(CCS::CHADEMO_DC_EVSE_WAIT_LOADBOX_TO_OPEN_CONTACTS, 2));
    rig->setLoadBox(SerialComPerifStatus::PERIF_DORNEL7_CONNECTED, false);
    QVERIFY(runUntil(CCS::CHADEMO_DC_EVSE_WAIT_CHARGER_STANDBY_MODE));
    QVERIFY(runUntil(CCS::IDLE));
    // The line raised for the CAN link is low again and the bus is down, so a session leaves
    // nothing switched on.
    QVERIFY(!gpioHigh(176));
    QVERIFY(!bus->isUp());
}

void tst_CanChargingSequences::chademoStopDoesNotHang()
{
    startChademoToCharging();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(rig->stopTest(), ErrorCodeString());
    // The current never falls, the load box never leaves its test and the
    // charger keeps delivering: each wait ends on its own limit.
    SimChademoCharger::Settings stuck;
    stuck.neverStandsBy = true;
    chademo->setSettings(stuck);
    rig->setMeasured(0, 0, 400, 40);
    QVERIFY(runUntil(CCS::CHADEMO_DC_EVSE_WAIT_FOR_STOP));
    qint64 since = rig->clock->nowMs();
    QVERIFY(runUntil(CCS::CHADEMO_DC_EVSE_WAIT_LOADBOX_TO_OPEN_CONTACTS, 60));
    QVERIFY(rig->clock->nowMs() - since > 5000);
    // Counting starts after the first wait has run out, so the two warnings expected belong to the
    // waits for the load box and for the charger's standby.
    LogCounter warnings("; the stop goes on");
    since = rig->clock->nowMs();
    QVERIFY(runUntil(CCS::CHADEMO_DC_EVSE_WAIT_CHARGER_STANDBY_MODE, 120));
    QVERIFY(rig->clock->nowMs() - since > 10000);
    since = rig->clock->nowMs();
    QVERIFY(runUntil(CCS::IDLE, 120));
    QVERIFY(rig->clock->nowMs() - since > 10000);
    QCOMPARE(warnings.seen(), 2);
}

// The test class is declared in this source file, so the moc output has to be included here as
// well.
ORVANE_TEST_GUILESS_MAIN(tst_CanChargingSequences)
#include "tst_CanChargingSequences.moc"
