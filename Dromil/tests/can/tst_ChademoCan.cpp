/*
 * Checks the vehicle's side of the CHAdeMO bus against hand-written bytes and, where python3 is
 * installed, against an independent packer. Each test gets a fresh rig and link; it enables the
 * link, injects charger frames through the rig and reads the decoded record, or reads the
 * vehicle's frames off the simulated wire. The link's own periodic frames serve as the clock: once
 * enough of them follow an injected frame, that frame counts as processed. Tests that use
 * injectAndWait or nextFrame must therefore enable the link first, or the wait runs out.
 */
#include "drivers/deviceDrivers/ChademoCan.h"
#include "drivers/deviceDrivers/ChademoTestVehicle.h"
#include "helpers/TestRegistry.h"
#include "structs/ChargeParameter.h"

#include "CanFrameOracle.h"
#include "CanLinkRig.h"
#include "helpers/LogCounter.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <functional>
#include <memory>

using VehicleChange = std::function<void(ChademoVehicleStatus&)>;
// Lets a test table hold a function as a column. A row then changes just the fields it is about in
// a default record.
Q_DECLARE_METATYPE(VehicleChange)

// The vehicle's end of a CHAdeMO charger's bus: the three frames it sends,
// how it reads the charger's two and when it calls the charger gone.
class tst_ChademoCan : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void vehicleFrames_data();
    void vehicleFrames();
    void stateOfCharge_data();
    void stateOfCharge();
    void testVehicle_data();
    void testVehicle();
    void chargerStatusFrame();
    void chargerFramesAgreeWithIndependentPacking_data();
    void chargerFramesAgreeWithIndependentPacking();
    void shortChargerFramesAreNotDecoded_data();
    void shortChargerFramesAreNotDecoded();
    void unrecognizedFrameKeepsOnline();
    void sendFailuresAreLoggedPerFrame();
    void freshAndClearedRecords();
    void recordsJson();
    void enableFailure();

private:
    void enable();
    void injectAndWait(quint32 id, const QByteArray& data);
    // The last frame of that identifier once the link has sent it twice more.
    QByteArray nextFrame(quint32 id);

    std::unique_ptr<CanLinkRig> rig;
    std::unique_ptr<ChademoCan> link;
};

void tst_ChademoCan::init()
{
    rig = std::make_unique<CanLinkRig>(ChademoCan::bitRate);
    // A short period: injected frames are awaited by the link's own frames
    // after them; a short time-out shows the charger going quiet.
    ChademoCan::Timings timings;
    timings.txPeriodMs = 10;
    timings.rxTimeoutMs = 300;
    link = std::make_unique<ChademoCan>(timings);
}

// The link goes first, while the bus and the platform it was using still exist.
void tst_ChademoCan::cleanup()
{
    link.reset();
    rig.reset();
}

// A failed comparison returns from this helper alone: the test is marked as failed but carries on.
void tst_ChademoCan::enable()
{
    QCOMPARE(link->setEnable(true), ErrorCodeString());
}

// Waits on 0x102, the last of a tick's three frames, so the ticks it counts are complete.
void tst_ChademoCan::injectAndWait(quint32 id, const QByteArray& data)
{
    rig->inject(id, data);
    nextFrame(ChademoCan::vehicleRequestId);
}

// Two further frames are needed because the first may belong to a tick that had already begun
// before the call; the second comes from a later one. If none arrive, the wait fails the test and
// value() returns an empty array instead of reading out of range.
QByteArray tst_ChademoCan::nextFrame(quint32 id)
{
    const int before = rig->sent(id).size();
    // QTRY_VERIFY returns without a value on failure, which a function returning QByteArray can't
    // do, hence the lambda around it.
    [&] { QTRY_VERIFY(rig->sent(id).size() > before + 1); }();
    return rig->sent(id).value(rig->sent(id).size() - 1);
}

void tst_ChademoCan::vehicleFrames_data()
{
    QTest::addColumn<VehicleChange>("change");
    QTest::addColumn<QByteArray>("h100");
    QTest::addColumn<QByteArray>("h101");
    QTest::addColumn<QByteArray>("h102");

    // A default record isn't all zeros on the wire: byte 1 of 0x101 is FF and byte 0 of 0x102, the
    // protocol number, is 1.
    QTest::newRow("defaults") << VehicleChange([](ChademoVehicleStatus&) {})
                              << QByteArray::fromHex("0000000000000000") << QByteArray::fromHex("00FF000000000000")
                              << QByteArray::fromHex("0100000000000000");
    // Words go low byte first: 500 is 0x01F4, sent as F4 01 in bytes 4 and 5 of 0x100, and 410 is
    // 0x019A, sent as 9A 01 in bytes 1 and 2 of 0x102.
    QTest::newRow("500 V battery, 410 V target")
        << VehicleChange([](ChademoVehicleStatus& v) {
               v.maximumBatteryVoltage = 500;
               v.targetBatteryVoltage = 410;
           })
        << QByteArray::fromHex("00000000F4010000") << QByteArray::fromHex("00FF000000000000")
        << QByteArray::fromHex("019A010000000000");
    // Both flags are bit 1, but of different bytes: undervoltage in byte 4 and shift position in
    // byte 5. Swapping the two bytes would go unnoticed here, so the next row sets different
    // numbers of flags in them.
    QTest::newRow("undervoltage and shift position")
        << VehicleChange([](ChademoVehicleStatus& v) {
               v.batteryUndervoltage = true;
               v.vehicleShiftPosition = true;
           })
        << QByteArray::fromHex("0000000000000000") << QByteArray::fromHex("00FF000000000000")
        << QByteArray::fromHex("0100000002020000");
    // Distinct values show up a field in the wrong place. In 0x102, five battery faults fill byte
    // 4 as 1F, the three other flags fill byte 5 as 07, and the remaining capacity of 48 is 30 in
    // byte 6. In 0x101, 7 and 11 land in bytes 1 and 2.
    QTest::newRow("every field")
        << VehicleChange([](ChademoVehicleStatus& v) {
               v = ChademoVehicleStatus(QJsonObject{
                   {"maximumBatteryVoltage", 0xBEEF}, {"totalBatteryCapacity", 240}, {"maximumChargingTime", 7},
                   {"maximumChargingTimeExtended", 11}, {"chademoProtocolNumber", 2}, {"targetBatteryVoltage", 0x1234},
                   {"chargingCurrentRequest", 125}, {"batteryOvervoltage", true}, {"batteryUndervoltage", true},
                   {"batteryCurrentDifferential", true}, {"highBatteryTemperature", true},
                   {"voltageDifferential", true}, {"vehicleChargingEnabled", true}, {"vehicleShiftPosition", true},
                   {"otherVehicleFaults", true}, {"remainingBatteryCapacity", 48}});
           })
        << QByteArray::fromHex("00000000EFBEF000") << QByteArray::fromHex("00070B0000000000")
        << QByteArray::fromHex("0234127D1F073000");
}

void tst_ChademoCan::vehicleFrames()
{
    QFETCH(VehicleChange, change);
    QFETCH(QByteArray, h100);
    QFETCH(QByteArray, h101);
    QFETCH(QByteArray, h102);

    ChademoVehicleStatus vehicle;
    change(vehicle);
    // Set before enabling, so the first frames on the wire already carry the row's values.
    link->setVehicleCanStatus(vehicle);
    enable();
    const QByteArray sent100 = nextFrame(ChademoCan::vehicleLimitsId);
    const QByteArray sent101 = nextFrame(ChademoCan::vehicleTimesId);
    const QByteArray sent102 = nextFrame(ChademoCan::vehicleRequestId);
    QCOMPARE(sent100.toHex(), h100.toHex());
    QCOMPARE(sent101.toHex(), h101.toHex());
    QCOMPARE(sent102.toHex(), h102.toHex());

    // Every tick sends the three in order.
    const QVector<CanFrame> wire = rig->bus->log();
    // Nothing is injected in this test, so the log holds just the link's frames and steps of three
    // line up with ticks. The bound i + 2 leaves out a tick that is still incomplete.
    for (int i = 0; i + 2 < wire.size(); i += 3)
        QCOMPARE(QVector<quint32>({wire[i].id, wire[i + 1].id, wire[i + 2].id}), QVector<quint32>({0x100, 0x101, 0x102}));

    if (!CanFrameOracle::available())
        QSKIP("python3 not installed");
    QJsonObject decoded;
    for (const auto& [id, frame] : {std::make_pair(0x100u, sent100), std::make_pair(0x101u, sent101),
                                    std::make_pair(0x102u, sent102)}) {
        const QJsonObject one = CanFrameOracle::decode(id, frame);
        // Checked per frame, because merging below would let a later frame's value overwrite an
        // earlier one under the same key.
        QVERIFY2(one.value("zerosClear").toBool(), qPrintable(frame.toHex()));
        for (auto it = one.begin(); it != one.end(); ++it)
            decoded.insert(it.key(), it.value());
    }
    // Not a field of the record, so it has to go before the two objects are compared as a whole;
    // the comparison also fails if either side has a key the other lacks.
    decoded.remove("zerosClear");
    QCOMPARE(decoded, vehicle.toJsonObj());
}

void tst_ChademoCan::stateOfCharge_data()
{
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("remaining");

    QTest::newRow("50 % of 240") << 240 << 50 << 120;
    // 240 * 33 / 100 is 79.2, and the fraction is dropped.
    QTest::newRow("33 % of 240, 79.2 truncated") << 240 << 33 << 79;
    QTest::newRow("100 % of 255") << 255 << 100 << 255;
    QTest::newRow("no capacity") << 0 << 80 << 0;
}

// The capacity must be set before the percentage, as the remaining capacity is worked out from it.
// The link need not be enabled for this.
void tst_ChademoCan::stateOfCharge()
{
    QFETCH(int, capacity);
    QFETCH(int, percent);
    QFETCH(int, remaining);

    ChademoVehicleStatus vehicle;
    vehicle.totalBatteryCapacity = static_cast<quint8>(capacity);
    link->setVehicleCanStatus(vehicle);
    link->setStateOfCharge(static_cast<quint8>(percent));
    QCOMPARE(int(link->getVehicleStatus().remainingBatteryCapacity), remaining);
}

// The time goes from seconds to minutes plus one, within one byte: 600 s is 10 minutes and gives
// 11, 15180 s is 253 and gives 254. No limit, a negative time or one too long for the byte gives
// 255. Voltages lose their fraction, so 410.5 gives 410, and are clamped to 0 to 65535.
void tst_ChademoCan::testVehicle_data()
{
    QTest::addColumn<int>("testTime");
    QTest::addColumn<double>("evMaxVoltage");
    QTest::addColumn<double>("chargerVoltage");
    QTest::addColumn<int>("extendedTime");
    QTest::addColumn<int>("maximumVoltage");
    QTest::addColumn<int>("targetVoltage");

    QTest::newRow("10 minutes") << 600 << 500.9 << 410.5 << 11 << 500 << 410;
    QTest::newRow("no time limit") << 0 << 500.0 << 400.0 << 255 << 500 << 400;
    QTest::newRow("negative time") << -60 << 500.0 << 400.0 << 255 << 500 << 400;
    QTest::newRow("longer than the byte holds") << 20000 << 500.0 << 400.0 << 255 << 500 << 400;
    QTest::newRow("254 minutes and a bit") << 15299 << 500.0 << 400.0 << 255 << 500 << 400;
    QTest::newRow("253 minutes") << 15180 << 500.0 << 400.0 << 254 << 500 << 400;
    QTest::newRow("voltages outside 16 bits") << 60 << 70000.0 << -5.0 << 2 << 65535 << 0;
}

void tst_ChademoCan::testVehicle()
{
    QFETCH(int, testTime);
    QFETCH(double, evMaxVoltage);
    QFETCH(double, chargerVoltage);
    QFETCH(int, extendedTime);
    QFETCH(int, maximumVoltage);
    QFETCH(int, targetVoltage);

    ChargeParameter parameter;
    parameter.testTime = testTime;
    parameter.evMaxVoltage = evMaxVoltage;
    parameter.chargerVoltage = chargerVoltage;
    ChademoVehicleStatus expected;
    expected.maximumBatteryVoltage = static_cast<quint16>(maximumVoltage);
    // The battery is the same in every row: a capacity of 240 with 48 left, which is 20 %. Fields
    // not set here are expected to keep their defaults, as whole records are compared.
    expected.totalBatteryCapacity = 240;
    expected.maximumChargingTimeExtended = static_cast<quint8>(extendedTime);
    expected.targetBatteryVoltage = static_cast<quint16>(targetVoltage);
    expected.remainingBatteryCapacity = 48;
    QCOMPARE(ChademoTestVehicle::fromChargeParameter(parameter).toJsonObj(), expected.toJsonObj());
}

void tst_ChademoCan::chargerStatusFrame()
{
    enable();
    // Byte 0 is the protocol number, bytes 1 and 2 are 0x0190 or 400 V, byte 3 is 0x7D or 125 A,
    // and byte 6 is 0x1E or 30. Byte 5, 0x25, has three bits set, for the three flags expected
    // below.
    injectAndWait(ChademoCan::chargerStatusId, QByteArray::fromHex("0290017D00251E00"));
    ChademoChargerStatus expected;
    expected.chademoProtocolNumber = 2;
    expected.presentVoltage = 400;
    expected.presentCurrent = 125;
    expected.chargerStatus = true;
    expected.chargerConnectorLock = true;
    expected.chargingStopControl = true;
    expected.remainingChargingTime = 30;
    QCOMPARE(link->getChargerStatus().toJsonObj(), expected.toJsonObj());

    // 0x108 writes only its own fields.
    injectAndWait(ChademoCan::chargerLimitsId, QByteArray::fromHex("01F4017D9001"));
    // These come from 01 F4 01 7D 90 01: welding detection, 0x01F4 or 500 V, 0x7D or 125 A and
    // 0x0190 or 400 V. The expected record keeps the values of the 0x109 frame, so a decoder that
    // reset the record would fail.
    expected.weldingDetection = 1;
    expected.availableOutputVoltage = 500;
    expected.availableOutputCurrent = 125;
    expected.thresholdVoltage = 400;
    QCOMPARE(link->getChargerStatus().toJsonObj(), expected.toJsonObj());
}

void tst_ChademoCan::chargerFramesAgreeWithIndependentPacking_data()
{
    QTest::addColumn<quint32>("id");
    QTest::addColumn<QString>("frame");

    QTest::newRow("0x108") << 0x108u << "chademo_108";
    QTest::newRow("0x109") << 0x109u << "chademo_109";
}

void tst_ChademoCan::chargerFramesAgreeWithIndependentPacking()
{
    QFETCH(quint32, id);
    QFETCH(QString, frame);
    if (!CanFrameOracle::available())
        QSKIP("python3 not installed");

    const QJsonArray frames = CanFrameOracle::random(frame, 30, 11);
    // The oracle answers with an empty array when its script fails; without this check the loop
    // would then pass having compared nothing.
    QCOMPARE(frames.size(), 30);
    enable();
    for (const QJsonValue& value : frames) {
        const QJsonObject fields = value.toObject();
        injectAndWait(id, QByteArray::fromHex(fields.value("data").toString().toLatin1()));
        const QJsonObject decoded = link->getChargerStatus().toJsonObj();
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            // These two keys describe the frame itself; the others are field names shared with the
            // record's JSON.
            if (it.key() != "frame" && it.key() != "data")
                QVERIFY2(decoded.value(it.key()) == it.value(), qPrintable(it.key() + " of " + fields.value("data").toString()));
        }
    }
}

// One byte too few is enough to be refused: 0x108 is decoded with 6 bytes in chargerStatusFrame
// but not with 5, and 0x109 with 8 but not with 7. The warning ends with the length received.
void tst_ChademoCan::shortChargerFramesAreNotDecoded_data()
{
    QTest::addColumn<quint32>("id");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("warning");

    QTest::newRow("0x108, 5 bytes") << 0x108u << QByteArray::fromHex("01F4017D90") << "[0x108]: 5";
    QTest::newRow("0x109, 7 bytes") << 0x109u << QByteArray::fromHex("0290017D00251E") << "[0x109]: 7";
    QTest::newRow("0x109, empty") << 0x109u << QByteArray() << "[0x109]: 0";
}

void tst_ChademoCan::shortChargerFramesAreNotDecoded()
{
    QFETCH(quint32, id);
    QFETCH(QByteArray, data);
    QFETCH(QString, warning);

    enable();
    LogCounter warnings(warning);
    injectAndWait(id, data);
    QCOMPARE(warnings.seen(), 1);
    // The record must still equal a default one, so no part of a short frame may be written before
    // its length is checked. The frame nevertheless counts as a sign of life.
    QCOMPARE(link->getChargerStatus(), ChademoChargerStatus());
    QVERIFY(link->isOnline());
}

void tst_ChademoCan::unrecognizedFrameKeepsOnline()
{
    enable();
    QVERIFY(!link->isOnline());
    // The message gives the identifier in decimal: 512 is the 0x200 injected below.
    LogCounter unrecognized("Received unrecognized CAN message with ID: 512");
    rig->inject(0x200, QByteArray::fromHex("00"));
    QTRY_VERIFY(link->isOnline());
    QCOMPARE(unrecognized.seen(), 1);
    QElapsedTimer silence;
    silence.start();
    QTRY_VERIFY_WITH_TIMEOUT(!link->isOnline(), 3000);
    // The clock starts when the test notices the link online, slightly after the frame arrived, so
    // the measured silence can fall short of the 300 ms time-out; 20 ms are allowed for that.
    QVERIFY2(silence.elapsed() >= 280, qPrintable(QString::number(silence.elapsed())));
}

void tst_ChademoCan::sendFailuresAreLoggedPerFrame()
{
    enable();
    rig->bus->setFault(SimCanFault::SendFails);
    // Static because a message handler is a plain function pointer: the lambda can't capture, but
    // it can reach a static. It outlives the test, hence the clear().
    static QStringList failures;
    failures.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        if (text.contains("CAN message: Failed to send CAN frame!"))
            failures.append(text.mid(text.indexOf("Failed to send H")).left(20));
    });
    // Six failures contain a whole tick even if recording begins in the middle of one. Starting at
    // H101, the first H100 is at index 2 and its H102 at index 4.
    QTRY_VERIFY(failures.size() >= 6);
    qInstallMessageHandler(previous);
    // A failed frame does not hold back the ones after it.
    const int tick = failures.indexOf("Failed to send H100 ");
    QVERIFY(tick >= 0 && tick + 2 < failures.size());
    QCOMPARE(failures.mid(tick, 3),
             QStringList({"Failed to send H100 ", "Failed to send H101 ", "Failed to send H102 "}));
}

void tst_ChademoCan::freshAndClearedRecords()
{
    const ChademoChargerStatus fresh;
    QVERIFY(fresh.chargingStopControl);
    QCOMPARE(int(fresh.remainingChargingTime), 255);
    QCOMPARE(int(fresh.chademoProtocolNumber), 1);

    enable();
    link->setChargingCurrentRequest(40);
    link->setVehicleChargingEnabled(true);
    // Byte 5 is 01 here, which clears the stop flag. As that flag defaults to true, a record kept
    // after disabling can be told from a cleared one.
    injectAndWait(ChademoCan::chargerStatusId, QByteArray::fromHex("0290017D00011E00"));
    QCOMPARE(link->setEnable(false), ErrorCodeString());
    // Disabling keeps both records; clearing returns them to their defaults.
    QCOMPARE(int(link->getVehicleStatus().chargingCurrentRequest), 40);
    QVERIFY(!link->getChargerStatus().chargingStopControl);
    link->clearStatus();
    QCOMPARE(link->getVehicleStatus(), ChademoVehicleStatus());
    QCOMPARE(link->getChargerStatus(), ChademoChargerStatus());
}

void tst_ChademoCan::recordsJson()
{
    ChademoChargerStatus charger;
    charger.availableOutputVoltage = 500;
    charger.chargerMalfunction = true;
    charger.remainingChargingTimeExtended = 9;
    QCOMPARE(ChademoChargerStatus(charger.toJsonVal()), charger);
    // The counts pin the number of JSON keys, so adding or dropping one must be matched here.
    QCOMPARE(charger.toJsonObj().size(), 15);

    ChademoVehicleStatus vehicle;
    vehicle.targetBatteryVoltage = 410;
    vehicle.otherVehicleFaults = true;
    QCOMPARE(ChademoVehicleStatus(vehicle.toJsonVal()), vehicle);
    QCOMPARE(vehicle.toJsonObj().size(), 16);

    // Reading starts from the defaults; a key of another type keeps its default.
    const ChademoChargerStatus read(QJsonObject{{"chargingStopControl", 0}, {"presentCurrent", 12}});
    QVERIFY(read.chargingStopControl);
    QCOMPARE(int(read.presentCurrent), 12);
    // A value that isn't an object yields a default record.
    QCOMPARE(ChademoVehicleStatus(QJsonValue("text")), ChademoVehicleStatus());
}

void tst_ChademoCan::enableFailure()
{
    rig->bus->setFault(SimCanFault::SocketFails);
    QCOMPARE(link->setEnable(true), ErrorCodeString(800, QStringLiteral("Error while opening socket!")));
    // The line started as "x", so "1" shows that the failed attempt wrote it; the successful one
    // below leaves it at "0".
    QCOMPARE(rig->pin(172), QByteArray("1"));
    rig->bus->setFault(SimCanFault::None);
    // The same link object is enabled again, so a failure must leave it usable.
    enable();
    QCOMPARE(rig->bus->bitrate(), 500000);
    QCOMPARE(rig->pin(172), QByteArray("0"));
    nextFrame(ChademoCan::vehicleRequestId);
}

ORVANE_TEST_GUILESS_MAIN(tst_ChademoCan)
#include "tst_ChademoCan.moc"
