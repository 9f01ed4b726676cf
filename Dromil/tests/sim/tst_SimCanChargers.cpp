/*
 * Runs the simulated Tesla and CHAdeMO chargers against the TeslaCan and ChademoCan links on a
 * simulated bus, and checks what the link decodes beside what the shared SimChargerModel does with
 * its contactor. teslaLink() or chademoLink() builds the rig, picks the dialogue in the model and
 * enables the link; the test then puts the charger on the same bus. It steers the charger through
 * the atomic members, read by callbacks, and through requests on the link. Frames cross in real
 * time and their effects are awaited, while the CHAdeMO output follows a SimClock moved by hand.
 */
#include "drivers/deviceDrivers/ChademoCan.h"
#include "drivers/deviceDrivers/TeslaCan.h"
#include "helpers/TestRegistry.h"
#include "sim/SimChademoCharger.h"
#include "sim/SimChargerModel.h"
#include "sim/SimDcOutput.h"
#include "sim/SimTeslaCharger.h"
#include "Sim/SimClock.h"

#include "../can/CanFrameOracle.h"
#include "../can/CanLinkRig.h"

#include <QTest>

#include <atomic>
#include <memory>

namespace {
// Send period in milliseconds for the links and for the chargers that run by themselves. It is
// short so that waiting for several frames costs little time.
constexpr qint32 kPeriodMs = 20;

// The pull-up with both resistors, 2.74 k and 1.3 k: the vehicle asks for power, which the charger
// needs to see before it closes its contactor.
GfciProxStruct vehicleInStateC()
{
    GfciProxStruct vehicle;
    vehicle.ena0vPullUp = true;
    vehicle.ena2k74OhmResistor = true;
    vehicle.ena1k3OhmResistor = true;
    return vehicle;
}

// The same without the 1.3 k resistor: the vehicle is connected but does not ask for power on the
// pilot.
GfciProxStruct vehicleInStateB()
{
    GfciProxStruct vehicle;
    vehicle.ena0vPullUp = true;
    vehicle.ena2k74OhmResistor = true;
    return vehicle;
}
}

// The simulated Tesla AC and CHAdeMO chargers against the tester's own links
// on the simulated bus, and the line they energise in the charger model.
class tst_SimCanChargers : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void teslaPilotOffersFivePercent();
    void teslaReportsItselfWhileTheRelayIsClosed();
    void teslaEnergisesOnlyWhileAsked();
    void teslaBillsTheSessionAfterTheStop();
    void teslaFaults_data();
    void teslaFaults();
    void teslaAtTheWrongBitRateIsNotHeard();
    void chademoAnnouncesAndDelivers_data();
    void chademoAnnouncesAndDelivers();
    void chademoFramesAreItsTables();

private:
    std::unique_ptr<TeslaCan> teslaLink();
    std::unique_ptr<ChademoCan> chademoLink();

    // Empty until teslaLink() or chademoLink() builds it at the bit rate of that link, so a test
    // must call one of them before it touches the bus.
    std::unique_ptr<CanLinkRig> rig;
    std::shared_ptr<SimChargerModel> model;
    // Stands for the relay between charger and bus. The charger polls it through a callback, so a
    // test can open it in the middle of a session; it is atomic so that the callback may run on
    // another thread than the test.
    std::atomic<bool> relay{true};
    std::atomic<bool> permission{false};
    std::atomic<double> meterKWh{0};
};

// Runs before each test function and each data row, so that no contactor state, permission or
// meter reading carries over. The relay starts closed, because the Tesla tests need a charger that
// can be heard, while the CHAdeMO permission starts withheld.
void tst_SimCanChargers::init()
{
    model = std::make_shared<SimChargerModel>();
    relay = true;
    permission = false;
    meterKWh = 0;
}

// The links and chargers are locals of the test functions, so they are already destroyed when the
// rig and then the model are released here.
void tst_SimCanChargers::cleanup()
{
    rig.reset();
    model.reset();
}

// Builds the bus and the model's side of a Tesla session and returns the enabled link, or null if
// enabling it failed; callers check this before they use it. The charger itself is left to the
// test, which chooses its period and callbacks.
std::unique_ptr<TeslaCan> tst_SimCanChargers::teslaLink()
{
    // The rig comes before the link, so that the link is enabled on a bus that already runs at its
    // bit rate.
    rig = std::make_unique<CanLinkRig>(TeslaCan::bitRate);
    SimChargerModel::Settings settings = model->settings();
    settings.dialogue = SimChargerModel::Dialogue::TeslaCan;
    settings.offerAmps = 40;
    model->setSettings(settings);
    TeslaCan::Timings timings;
    timings.txPeriodMs = kPeriodMs;
    // Five periods, 100 ms: a few late frames do not take the link offline, yet a silent charger
    // is noticed soon.
    timings.rxTimeoutMs = 5 * kPeriodMs;
    auto link = std::make_unique<TeslaCan>(203, 40, timings);
    if (link->setEnable(true).errorCode != ERR_NONE)
        return nullptr;
    return link;
}

// The CHAdeMO counterpart of teslaLink(), with the same periods and the same null result on
// failure. It sets no offer in the model, since the CHAdeMO charger gets its offer from its own
// settings.
std::unique_ptr<ChademoCan> tst_SimCanChargers::chademoLink()
{
    rig = std::make_unique<CanLinkRig>(ChademoCan::bitRate);
    SimChargerModel::Settings settings = model->settings();
    settings.dialogue = SimChargerModel::Dialogue::ChademoCan;
    model->setSettings(settings);
    ChademoCan::Timings timings;
    timings.txPeriodMs = kPeriodMs;
    timings.rxTimeoutMs = 5 * kPeriodMs;
    auto link = std::make_unique<ChademoCan>(timings);
    if (link->setEnable(true).errorCode != ERR_NONE)
        return nullptr;
    return link;
}

// Needs neither bus nor link: choosing the Tesla dialogue in the model is enough to bring the
// pilot to 5 % at 1 kHz once a vehicle in state B is seen.
void tst_SimCanChargers::teslaPilotOffersFivePercent()
{
    SimChargerModel::Settings settings;
    settings.dialogue = SimChargerModel::Dialogue::TeslaCan;
    model->setSettings(settings);
    model->setSwitches(vehicleInStateB());
    QCOMPARE(model->pilot().dutyCycle, 5.0);
    QCOMPARE(model->pilot().frequency, 1000.0);
}

void tst_SimCanChargers::teslaReportsItselfWhileTheRelayIsClosed()
{
    auto link = teslaLink();
    QVERIFY(link);
    SimTeslaCharger charger(rig->bus, model, {[this] { return relay.load(); }, nullptr}, kPeriodMs);

    QTRY_VERIFY(link->isOnline());
    // Serial and info are 14 bytes long and may arrive in parts. A non-zero byte at index 13, the
    // last one, in both shows that their ends are in, so the status copied next can be compared
    // whole.
    QTRY_VERIFY(link->getChargerStatus().fcSerial[13] != 0 && link->getChargerStatus().fcInfo[13] != 0);
    const TeslaChargerStatus status = link->getChargerStatus();
    QCOMPARE(status.currentLimit, 40.0);
    QCOMPARE(status.pilotState, PILOT_STATE_READY);
    QCOMPARE(status.numPhases, 1);
    QCOMPARE(status.lineVoltage, 240.0);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(status.fcSerial.data()), 14), charger.settings().serial);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(status.fcInfo.data()), 14), charger.settings().info);

    // The relay open: the charger is cut off from the bus and falls silent.
    relay = false;
    QTRY_VERIFY(!link->isOnline());
}

void tst_SimCanChargers::teslaEnergisesOnlyWhileAsked()
{
    // Two conditions must hold together for power: the request over CAN and state C on the pilot.
    // The test first withholds the request with the pilot in C, then withholds state C with the
    // request made.
    auto link = teslaLink();
    QVERIFY(link);
    SimTeslaCharger charger(rig->bus, model, {[this] { return relay.load(); }, nullptr}, kPeriodMs);
    model->setSwitches(vehicleInStateC());
    QTRY_VERIFY(link->isOnline());
    QVERIFY(!model->contactorClosed());
    QCOMPARE(model->lineVoltage(), 0.0);

    link->setEvseRequest(true);
    QTRY_VERIFY(model->contactorClosed());
    QCOMPARE(model->lineVoltage(), 240.0);

    link->setEvseRequest(false);
    QTRY_VERIFY(!model->contactorClosed());
    // Asked over CAN while the pilot is back in B: still no power.
    model->setSwitches(vehicleInStateB());
    link->setEvseRequest(true);
    // Waiting until the charger has the request rules out that the contactor is open just because
    // the frame is still on its way. The extra tick then gives the charger one more turn to act on
    // it wrongly.
    QTRY_VERIFY(charger.requested());
    charger.tick();
    QVERIFY(!model->contactorClosed());
}

void tst_SimCanChargers::teslaBillsTheSessionAfterTheStop()
{
    auto link = teslaLink();
    QVERIFY(link);
    meterKWh = 3.0; // an earlier session's energy is not billed again
    SimTeslaCharger charger(rig->bus, model,
                            {[this] { return relay.load(); }, [this] { return meterKWh.load(); }}, kPeriodMs);
    model->setSwitches(vehicleInStateC());
    link->setEvseRequest(true);
    QTRY_VERIFY(model->contactorClosed());
    // The meter stood at 3.0 kWh when the session began, so 0.1234 kWh belong to it, which the
    // link reports as 123.4 Wh.
    meterKWh = 3.1234;
    link->setEvseRequest(false);
    // The stop must have reached the charger before the meter moves on, or the later 3.5 kWh could
    // end up in the bill.
    QTRY_VERIFY(!model->contactorClosed());
    meterKWh = 3.5; // after the stop the meter moves on; the bill does not
    QTRY_COMPARE(link->getChargerStatus().billingEnergy, 123.4);
    charger.tick();
    QTRY_COMPARE(link->getChargerStatus().billingEnergy, 123.4);

    // The next session starts its bill from zero.
    link->setEvseRequest(true);
    QTRY_VERIFY(model->contactorClosed());
    QTRY_COMPARE(link->getChargerStatus().billingEnergy, 0.0);
}

// Tells two failures apart: a charger that sends nothing leaves the link offline, while frames
// that are too short still count as a sign of life but must leave the decoded values at zero.
void tst_SimCanChargers::teslaFaults_data()
{
    QTest::addColumn<bool>("silent");
    QTest::addColumn<bool>("shortFrames");
    QTest::addColumn<bool>("online");

    QTest::newRow("silent: offline") << true << false << false;
    QTest::newRow("short frames: online, nothing decoded") << false << true << true;
}

void tst_SimCanChargers::teslaFaults()
{
    QFETCH(bool, silent);
    QFETCH(bool, shortFrames);
    QFETCH(bool, online);

    auto link = teslaLink();
    QVERIFY(link);
    // With a period of 0 the test sets the pace itself through tick(), and the fault settings are
    // in place before the first one.
    SimTeslaCharger charger(rig->bus, model, {[this] { return relay.load(); }, nullptr}, 0);
    SimTeslaCharger::Settings settings;
    settings.silent = silent;
    settings.shortFrames = shortFrames;
    charger.setSettings(settings);
    for (int i = 0; i < 3; ++i) {
        charger.tick();
        // The link's own next frames mark that it has read what came before.
        const int sent = rig->sent(TeslaCan::requestId).size();
        // Two further frames are awaited, not one, because the first may already have been under
        // way when the count was taken.
        QTRY_VERIFY(rig->sent(TeslaCan::requestId).size() > sent + 1);
    }
    QCOMPARE(link->isOnline(), online);
    QCOMPARE(link->getChargerStatus().currentLimit, 0.0);
}

void tst_SimCanChargers::teslaAtTheWrongBitRateIsNotHeard()
{
    auto link = teslaLink();
    QVERIFY(link);
    // The link was enabled at the Tesla rate; changing the rate of the simulated node afterwards
    // makes the two ends disagree. Neither direction may get through: the link stays offline and
    // the charger never sees the request.
    rig->bus->setNodeBitrate(ChademoCan::bitRate);
    SimTeslaCharger charger(rig->bus, model, {[this] { return relay.load(); }, nullptr}, 0);
    model->setSwitches(vehicleInStateC());
    link->setEvseRequest(true);
    for (int i = 0; i < 3; ++i) {
        charger.tick();
        QTest::qWait(2 * kPeriodMs); // nothing crosses the wire: no event can mark it
    }
    QVERIFY(!link->isOnline());
    QVERIFY(!charger.requested());
    QVERIFY(!model->contactorClosed());
}

// The delivered voltage is the charger's own if one is set, else the vehicle's target of 410 V,
// limited to what the charger offers: with 400 V available the target of 410 V yields 400 V.
void tst_SimCanChargers::chademoAnnouncesAndDelivers_data()
{
    QTest::addColumn<double>("ownVoltage");
    QTest::addColumn<int>("availableVolts");
    QTest::addColumn<double>("delivered");
    QTest::newRow("at the vehicle's target") << 0.0 << 500 << 410.0;
    QTest::newRow("at a voltage of its own") << 385.0 << 500 << 385.0;
    QTest::newRow("the target above its maximum") << 0.0 << 400 << 400.0;
}

// Its output into a load that would draw 60 A, on a virtual clock: the
// voltage the vehicle asks (or its own), the current the vehicle asks up to
// its offer, and nothing once permission goes.
void tst_SimCanChargers::chademoAnnouncesAndDelivers()
{
    QFETCH(double, ownVoltage);
    QFETCH(int, availableVolts);
    QFETCH(double, delivered);
    auto link = chademoLink();
    QVERIFY(link);
    auto clock = std::make_shared<SimClock>();
    auto output = std::make_shared<SimDcOutput>(clock);
    SimDcOutput::Settings power = output->settings();
    power.ownVoltage = ownVoltage;
    output->setSettings(power);
    // A load of 60 A lies above the 45 A offer, so the currents expected below, 5 A and 45 A, come
    // from the request and the offer and not from the load.
    output->setLoad([] { return 60.0; });
    SimChademoCharger charger(rig->bus, model, output, [this] { return permission.load(); }, kPeriodMs);
    SimChademoCharger::Settings offer;
    offer.availableVolts = quint16(availableVolts);
    offer.availableAmps = 45;
    charger.setSettings(offer);
    ChademoVehicleStatus vehicle;
    vehicle.targetBatteryVoltage = 410;
    vehicle.maximumChargingTimeExtended = 11;
    link->setVehicleCanStatus(vehicle);

    QTRY_COMPARE(int(link->getChargerStatus().availableOutputCurrent), 45);
    QCOMPARE(int(link->getChargerStatus().availableOutputVoltage), availableVolts);
    // The charger returns the vehicle's target as its threshold, and the full 410 V are expected
    // even in the row where it can deliver no more than 400 V.
    QTRY_COMPARE(int(link->getChargerStatus().thresholdVoltage), 410);
    QVERIFY(!link->getChargerStatus().chargerStatus);
    QVERIFY(link->getChargerStatus().chargingStopControl);
    QCOMPARE(int(link->getChargerStatus().remainingChargingTimeExtended), 11);

    // Charging enabled without permission, then permitted: the ramp's first 5 A.
    link->setChargingCurrentRequest(5);
    link->setVehicleChargingEnabled(true);
    const int sent = rig->sent(ChademoCan::vehicleRequestId).size();
    // Three more vehicle frames after the enable: by then the charger has had the request, and
    // what still holds it back is the missing permission.
    QTRY_VERIFY(rig->sent(ChademoCan::vehicleRequestId).size() > sent + 2);
    QVERIFY(!charger.delivering());
    QVERIFY(!link->getChargerStatus().chargerStatus);
    QCOMPARE(output->current(), 0.0);
    permission = true;
    QTRY_VERIFY(model->contactorClosed());
    // The contactor is closed, but this is a DC charger: the model shows no AC line voltage for
    // it.
    QCOMPARE(model->lineVoltage(), 0.0);
    // The output rises at its slew; it charges (and says so) from the
    // period after it stands at its voltage. Its frames say what it delivers.
    QVERIFY(!link->getChargerStatus().chargerStatus);
    // The virtual clock has not moved since the permission was given, so the output cannot have
    // begun to rise. Advancing it by 5 s lets the voltage settle before the status is awaited.
    QCOMPARE(output->current(), 0.0);
    clock->advance(5000);
    QCOMPARE(output->voltage(), delivered);
    QTRY_VERIFY(link->getChargerStatus().chargerStatus);
    QVERIFY(!link->getChargerStatus().chargingStopControl);
    QCOMPARE(output->current(), 5.0);
    QTRY_COMPARE(int(link->getChargerStatus().presentVoltage), int(delivered));
    QTRY_COMPARE(int(link->getChargerStatus().presentCurrent), 5);

    // More than it offers is capped at its own offer.
    link->setChargingCurrentRequest(200);
    QTRY_COMPARE(int(link->getChargerStatus().presentCurrent), 45);
    QCOMPARE(output->current(), 45.0);

    // Permission withdrawn: standby, the output switched off.
    permission = false;
    QTRY_VERIFY(!link->getChargerStatus().chargerStatus);
    QVERIFY(!model->contactorClosed());
    QCOMPARE(output->current(), 0.0);
    // The current stops at once, but the voltage needs time on the virtual clock to fall to zero.
    clock->advance(3000);
    QCOMPARE(output->voltage(), 0.0);
    QTRY_COMPARE(int(link->getChargerStatus().presentVoltage), 0);
}

// Decodes the charger's raw frames with a Python decoder instead of ChademoCan, so that a mistake
// shared by the simulated charger and the link would still show. Without python3 it is skipped.
void tst_SimCanChargers::chademoFramesAreItsTables()
{
    if (!CanFrameOracle::available())
        QSKIP("python3 not installed");
    auto link = chademoLink();
    QVERIFY(link);
    permission = true;
    auto clock = std::make_shared<SimClock>();
    auto output = std::make_shared<SimDcOutput>(clock);
    output->setLoad([] { return 60.0; });
    SimChademoCharger charger(rig->bus, model, output, [this] { return permission.load(); }, 0);
    QVector<CanFrame> heard;
    // A second listener would replace the charger's: read what it sends from a socket.
    auto socket = rig->platform->openCanSocket(QStringLiteral("can0"));
    ChademoVehicleStatus vehicle;
    vehicle.targetBatteryVoltage = 400;
    link->setVehicleCanStatus(vehicle);
    link->setChargingCurrentRequest(40);
    link->setVehicleChargingEnabled(true);
    const int sent = rig->sent(ChademoCan::vehicleRequestId).size();
    QTRY_VERIFY(rig->sent(ChademoCan::vehicleRequestId).size() > sent + 1);
    // The first tick acts on the request and starts the output, 5 s on the virtual clock let it
    // rise, and the second tick sends frames that report the risen output.
    charger.tick();
    clock->advance(5000);
    charger.tick();
    CanFrame frame;
    QJsonObject decoded;
    while (socket->readFrame(frame)) {
        const QJsonObject one = CanFrameOracle::decode(
            frame.id, QByteArray(reinterpret_cast<const char*>(frame.data.data()), frame.length));
        // Frames are read in the order they were sent and later values replace earlier ones, so
        // the result holds the last report of each field, from after the rise.
        for (auto it = one.begin(); it != one.end(); ++it)
            decoded.insert(it.key(), it.value());
    }
    // No offer was set, so 500 V is the charger's default. The target of 400 V lies below it and
    // the 40 A asked lie below the 60 A load, so both are delivered in full.
    QCOMPARE(decoded.value("availableOutputVoltage").toInt(), 500);
    QCOMPARE(decoded.value("presentVoltage").toInt(), 400);
    QCOMPARE(decoded.value("presentCurrent").toInt(), 40);
    QCOMPARE(decoded.value("chargerStatus").toBool(), true);
    QCOMPARE(decoded.value("chargerConnectorLock").toBool(), true);
    QCOMPARE(decoded.value("chargingStopControl").toBool(), false);
}

ORVANE_TEST_GUILESS_MAIN(tst_SimCanChargers)
#include "tst_SimCanChargers.moc"
