/*
 * Drives a SerialComm worker against simulated boards and follows its peripheral side from finding
 * a cable or load box, through the power cycle, ping and firmware update that init starts, to the
 * wait for a test, an error or a lost device. Requests go through rig.ask, which gives back the
 * worker's answer, while the state machine advances in rig.tick; a typical test asks, ticks, then
 * reads perifRecord or the frames a board received. Faults are set just before the step they must
 * break, because the earlier steps need the board's replies. The GFCI board takes part throughout:
 * it switches the peripheral's power and must be monitoring before init is accepted.
 */
#include "workers/SerialCommRig.h"

#include "helpers/BusyHost.h"
#include "helpers/TestRegistry.h"

#include <QSignalSpy>
#include <QTest>

// The peripheral machine with the MITM cable behind the GFCI board on a real
// pty: identification, the incompatible firmware, the preparation for a test
// (power cycle, ping, firmware update) and its errors.
class tst_SerialCommPerif : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void oldCableWaitsUntilPreparedAndUpdated();
    void initIsRefusedOutsideMonitoring_data();
    void initIsRefusedOutsideMonitoring();
    void silentCableAfterThePowerCycleIsAnError();
    void pingWindowOnABusyHost_data();
    void pingWindowOnABusyHost();
    void failedDeviceDataReadsAndALostCable();
    void loadBoxIsProbedFirstAndUpdated_data();
    void loadBoxIsProbedFirstAndUpdated();
    void cableUpdateFailureIsAnError();
    void cableRequestsReachTheCable();
    void refusedPowerSwitchIsAnError_data();
    void refusedPowerSwitchIsAnError();
};

namespace {
SerialCommRig::Board perifGfci()
{
    return {QStringLiteral("GFCI-BL"), QStringLiteral("GFCI-MA"), Version(1, 1, 13, 'r'), QString()};
}

// The revision picks the path: 1.0.2r is treated as incompatible and gets updated to 1.0.3r, while
// a cable at 1.0.3r goes straight to monitoring.
SerialCommRig::Board cableAt(const char* rev)
{
    return {QStringLiteral("MITM-BL"), QStringLiteral("MITM-MA"), Version(rev), QString()};
}

// An empty ErrorCodeString means the preparation was accepted, not that it is finished. The
// request just moves the state to PERIF_TURN_OFF_POWER; the ticks that follow do the work.
ErrorCodeString init(SerialCommRig& rig, PortType::PORT_TYPE portType = PortType::CCS1_AC)
{
    return rig.ask([portType](SerialComm& scm, const eLambda& done) { scm.perifInit(portType, done); });
}

using PerifState = SerialComPerifStatus::SCM_PERIF_STATE;

// Ticks (200 ms each) until the peripheral side is in that state; false after 40.
bool tickUntil(SerialCommRig& rig, PerifState state)
{
    for (int i = 0; i < 40; ++i) {
        rig.tick();
        if (rig.perifRecord().perifState == state)
            return true;
    }
    return false;
}

// Reads the switch positions from the frames the GFCI board received, oldest first, with cmd1 as 1
// for on and 0 for off. A complete power cycle after identification therefore reads 1, 0, 1.
QVector<int> powerSwitches(const SimMcBoard* gfci)
{
    QVector<int> switches;
    for (const BppFrame& frame : SerialCommRig::requests(gfci, GFCI_SET_DORNEL_POWER_ENABLE))
        switches << frame.cmd1;
    return switches;
}
}

void tst_SerialCommPerif::initTestCase()
{
    // QSignalSpy and queued connections can carry these types as signal arguments only once they
    // are registered, so this must run before the first test makes a spy.
    qRegisterMetaType<SerialComPerifStatus>();
    qRegisterMetaType<DromilTemperatures>();
}

// Walks the whole good path with an outdated cable, checking the state at each tick and on both
// sides of the two time limits.
void tst_SerialCommPerif::oldCableWaitsUntilPreparedAndUpdated()
{
    const SerialCommRig::Board cable = cableAt("1.0.2r");
    SerialCommRig rig(perifGfci(), &cable);
    QVERIFY(rig.started);
    // Both spies exist before the first tick, so that the first reading and status are not missed.
    QSignalSpy temps(rig.scm, &SerialComm::newPerifTemps);
    QSignalSpy statuses(rig.scm, &SerialComm::newScmPerifStatus);

    rig.tick();
    SerialComPerifStatus record = rig.perifRecord();
    QCOMPARE(record.connectedDevice, SerialComPerifStatus::PERIF_MITM_CONNECTED);
    QCOMPARE(record.perifState, SerialComPerifStatus::PERIF_MONITORING_INCOMPATIBLE_SW);
    QVERIFY(record.isIncompatibleSw);
    QCOMPARE(record.runningAppInfo.rev, Version(1, 0, 2, 'r'));
    // Power was switched on once while looking for the peripheral. The later lists grow from this
    // one.
    QCOMPARE(powerSwitches(rig.gfci), QVector<int>{1});
    // It waits there: no update on its own.
    rig.tick(5);
    QCOMPARE(rig.perifRecord().perifState, SerialComPerifStatus::PERIF_MONITORING_INCOMPATIBLE_SW);
    QCOMPARE(rig.gfciRecord().gfciState, SerialComGfciStatus::GFCI_MONITORING_STATE);
    QCOMPARE(rig.mitm->state().deviceData().mainAppInfo.appRevName.rev, Version(1, 0, 2, 'r'));

    QCOMPARE(init(rig), ErrorCodeString());
    // No tick has run since the request, so the state has moved but the GFCI board has not been
    // asked to switch anything yet.
    QCOMPARE(rig.perifRecord().perifState, SerialComPerifStatus::PERIF_TURN_OFF_POWER);
    QCOMPARE(rig.perifRecord().portType, PortType::CCS1_AC);
    rig.tick();
    QCOMPARE(rig.perifRecord().perifState, SerialComPerifStatus::PERIF_TURN_ON_POWER);
    // The tick that leaves PERIF_TURN_OFF_POWER is the one that sends the off request.
    QCOMPARE(powerSwitches(rig.gfci), (QVector<int>{1, 0}));
    // The second argument is the length of the tick in ms. Power stays off for 200 ms: at 199
    // nothing happens, and 1 ms more sends the on request and starts the ping phase.
    rig.tick(1, 199);
    QCOMPARE(rig.perifRecord().perifState, SerialComPerifStatus::PERIF_TURN_ON_POWER);
    rig.tick(1, 1);
    QCOMPARE(rig.perifRecord().perifState, SerialComPerifStatus::PERIF_PING_DEVICE);
    QCOMPARE(powerSwitches(rig.gfci), (QVector<int>{1, 0, 1}));
    // No ping before 1300 ms.
    const int checks = SerialCommRig::requests(rig.mitm, MC_CMN_COM_CHECK).size();
    // The same two-sided check for the settling time: 1299 ms after entering the ping phase no
    // check has been sent, at 1300 the first one goes out and its answer moves the state on within
    // that tick.
    rig.tick(1, 1299);
    QCOMPARE(SerialCommRig::requests(rig.mitm, MC_CMN_COM_CHECK).size(), checks);
    rig.tick(1, 1);
    QCOMPARE(rig.perifRecord().perifState, SerialComPerifStatus::PERIF_FIRMWARE_UDATE);
    // One tick carries the complete update, so the next state seen is already the one after it.
    rig.tick();
    record = rig.perifRecord();
    QCOMPARE(record.perifState, SerialComPerifStatus::PERIF_WAIT_FOR_TEST_TO_FINISH);
    QVERIFY(!record.isIncompatibleSw);
    QCOMPARE(record.lastKnownError, ErrorCodeString());
    // The simulated board itself must report the new revision; the record alone would not show
    // that the image arrived.
    QCOMPARE(rig.mitm->state().deviceData().mainAppInfo.appRevName.rev, Version(1, 0, 3, 'r'));
    QCOMPARE(rig.mitm->state().deviceData().bootLoaderInfo.appRevName.rev, Version(1, 0, 0, 'r'));

    // The cable observes until the test stops; then it is monitored.
    rig.tick(3);
    QCOMPARE(rig.perifRecord().perifState, SerialComPerifStatus::PERIF_WAIT_FOR_TEST_TO_FINISH);
    QCOMPARE(rig.ask([](SerialComm& scm, const eLambda& done) { scm.perifStop(done); }), ErrorCodeString());
    QCOMPARE(rig.perifRecord().perifState, SerialComPerifStatus::PERIF_MONITORING);
    // Stopping also clears the port type that init had set.
    QCOMPARE(rig.perifRecord().portType, PortType::UNKNOWN);
    QCOMPARE(powerSwitches(rig.gfci).last(), 1);
    // Stopping a monitored side changes nothing and still succeeds.
    const int switchesBefore = powerSwitches(rig.gfci).size();
    // The number of switch requests is compared as well, since an unneeded power cycle would not
    // show in the result or in the state.
    QCOMPARE(rig.ask([](SerialComm& scm, const eLambda& done) { scm.perifStop(done); }), ErrorCodeString());
    QCOMPARE(powerSwitches(rig.gfci).size(), switchesBefore);

    rig.tick();
    // Statuses arrive by signal, possibly after the tick has returned. Waiting for the tick
    // counter of the current record makes sure the JSON below comes from the latest status and not
    // from one still showing an earlier state.
    QTRY_VERIFY(!statuses.isEmpty() && statuses.last().first().value<SerialComPerifStatus>().tickCounter
                                           == rig.perifRecord().tickCounter);
    const QByteArray json = QJsonDocument(statuses.last().first().value<SerialComPerifStatus>().toJsonObj())
                                .toJson(QJsonDocument::Compact);
    // The enum values are sent as numbers in strings, so renumbering an enum changes the message
    // its receivers get.
    QVERIFY2(json.contains("\"perifState\":\"3\""), json.constData());
    QVERIFY2(json.contains("\"connectedDevice\":\"3\""), json.constData());

    // The cable's sensor; the boards that are not there give no reading.
    QTRY_VERIFY(!temps.isEmpty());
    const auto reading = temps.last().first().value<DromilTemperatures>();
    // A missing sensor is reported as the noReading marker, so it cannot be mistaken for a
    // measured temperature.
    QCOMPARE(reading.mitm[0], 31.5);
    QCOMPARE(reading.mitm[1], DromilTemperatures::noReading);
    QCOMPARE(reading.dornel7[0], DromilTemperatures::noReading);
    QCOMPARE(reading.dornel5[7], DromilTemperatures::noReading);
    // A reading that did not change is not sent again.
    const int readings = temps.size();
    rig.tick(3);
    QCOMPARE(temps.size(), readings);
}

// The tick count sets how far the rig has come: 0 leaves the GFCI board unfound, 1 catches it
// during its own update, 2 has it monitoring. Code 200 stands for a device that is missing, code 6
// for one in the wrong state.
void tst_SerialCommPerif::initIsRefusedOutsideMonitoring_data()
{
    QTest::addColumn<bool>("withCable");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<bool>("groundFaultTest");
    QTest::addColumn<bool>("alreadyPreparing");
    QTest::addColumn<ErrorCodeString>("result");

    // At this point the peripheral is not found either, yet the answer names the GFCI board, so
    // that board is checked first.
    QTest::newRow("GFCI board not found yet") << true << 0 << false << false
                                              << ErrorCodeString(200, "No GFCI Device Detected");
    QTest::newRow("GFCI board being flashed") << true << 1 << false << false
                                              << ErrorCodeString(6, "GFCI State is not in the correct state");
    QTest::newRow("ground-fault test running") << true << 2 << true << false
                                               << ErrorCodeString(6, "GFCI State is not in the correct state");
    QTest::newRow("no peripheral") << false << 2 << false << false
                                   << ErrorCodeString(200, "No Peripheral Device Detected");
    QTest::newRow("already preparing") << true << 2 << false << true
                                       << ErrorCodeString(6, "Peripheral Device is not in the correct state");
}

void tst_SerialCommPerif::initIsRefusedOutsideMonitoring()
{
    QFETCH(bool, withCable);
    QFETCH(int, ticks);
    QFETCH(bool, groundFaultTest);
    QFETCH(bool, alreadyPreparing);
    QFETCH(ErrorCodeString, result);

    const SerialCommRig::Board cable = cableAt("1.0.3r");
    SerialCommRig rig(perifGfci(), withCable ? &cable : nullptr);
    QVERIFY(rig.started);
    rig.tick(ticks);
    if (groundFaultTest) {
        // The line is energised before the ground-fault test is requested. That request has to
        // succeed, or the GFCI side would still be monitoring and init would be accepted.
        rig.setLineVoltage(230);
        QCOMPARE(rig.ask([](SerialComm& scm, const eLambda& done) { scm.gfciSetGfciTestEnabled(true, done); }),
                 ErrorCodeString());
    }
    // The first init is accepted and leaves PERIF_MONITORING at once; with no tick in between, the
    // second one meets PERIF_TURN_OFF_POWER and is refused.
    if (alreadyPreparing)
        QCOMPARE(init(rig), ErrorCodeString());
    // Taken after all the setup, so the last check shows that the refusal itself moved nothing.
    const PerifState before = rig.perifRecord().perifState;
    QCOMPARE(init(rig), result);
    QCOMPARE(rig.perifRecord().perifState, before);
}

// The ping window after a power cycle follows the busy-host rule: 2000 ms on
// the instrument, up to the grace longer on a busy host running simulated boards.
void tst_SerialCommPerif::pingWindowOnABusyHost_data()
{
    QTest::addColumn<qint64>("graceMs");
    QTest::addColumn<int>("pingingTicks"); // 200 ms each
    QTest::newRow("instrument") << qint64(0) << 10;
    QTest::newRow("busy host, simulated boards") << qint64(400) << 12;
}

void tst_SerialCommPerif::pingWindowOnABusyHost()
{
    QFETCH(qint64, graceMs);
    QFETCH(int, pingingTicks);
    // Declared before the rig, so it is in place when the rig starts and is destroyed after it.
    const BusyHost host(graceMs);
    const SerialCommRig::Board cable = cableAt("1.0.3r");
    SerialCommRig rig(perifGfci(), &cable);
    QVERIFY(rig.started);
    rig.tick(2);
    QCOMPARE(init(rig), ErrorCodeString());
    QVERIFY(tickUntil(rig, SerialComPerifStatus::PERIF_PING_DEVICE));
    // Set once the ping phase has begun. A cable silent from the start would never be identified,
    // and init would be refused.
    rig.mitm->setFault(SimMcFault::of(SimMcFault::NoAck));
    rig.tick(pingingTicks);
    // The end of the window is still inside it: after exactly 2000 ms (or 2400 with the grace) the
    // side keeps pinging, and the next tick reports the error.
    QCOMPARE(rig.perifRecord().perifState, SerialComPerifStatus::PERIF_PING_DEVICE);
    rig.tick();
    QCOMPARE(rig.perifRecord().perifState, SerialComPerifStatus::PERIF_TESTING_ERROR);
    QCOMPARE(rig.perifRecord().lastKnownError, ErrorCodeString(3, "MITM cable failed to respond after resetting the unit."));
}

void tst_SerialCommPerif::silentCableAfterThePowerCycleIsAnError()
{
    const SerialCommRig::Board cable = cableAt("1.0.3r");
    SerialCommRig rig(perifGfci(), &cable);
    QVERIFY(rig.started);
    // The first tick finds the boards, the second lets the GFCI board finish its update; before
    // that init is refused.
    rig.tick(2);
    QCOMPARE(rig.perifRecord().perifState, SerialComPerifStatus::PERIF_MONITORING);
    QSignalSpy errors(rig.scm, &SerialComm::testingError);
    QCOMPARE(init(rig), ErrorCodeString());
    QVERIFY(tickUntil(rig, SerialComPerifStatus::PERIF_PING_DEVICE));
    rig.mitm->setFault(SimMcFault::of(SimMcFault::NoAck));
    rig.tick(10); // 2000 ms
    QCOMPARE(rig.perifRecord().perifState, SerialComPerifStatus::PERIF_PING_DEVICE);
    rig.tick();
    const SerialComPerifStatus record = rig.perifRecord();
    QCOMPARE(record.perifState, SerialComPerifStatus::PERIF_TESTING_ERROR);
    const ErrorCodeString silent(3, "MITM cable failed to respond after resetting the unit.");
    QCOMPARE(record.lastKnownError, silent);
    // The record keeps two states: where the error happened and where clearing it leads. They
    // differ here, because a silent cable needs the power cycle again and not just another ping.
    QCOMPARE(record.lastKnownErrorState, SerialComPerifStatus::PERIF_PING_DEVICE);
    QCOMPARE(record.errorReturnState, SerialComPerifStatus::PERIF_TURN_OFF_POWER);
    QTRY_COMPARE(errors.count(), 1);
    // The signal names the side that failed in its first argument and carries the error in its
    // second.
    QCOMPARE(errors.first().at(0).toString(), QString("PERIF"));
    QCOMPARE(errors.first().at(1).value<ErrorCodeString>(), silent);

    // Clearing it repeats the power cycle.
    rig.mitm->clearFaults();
    // The fault is cleared first, as the repeated cycle would otherwise end in the same ping
    // error.
    QCOMPARE(rig.ask([](SerialComm& scm, const eLambda& done) { scm.perifExitFromError(done); }), ErrorCodeString());
    QCOMPARE(rig.perifRecord().perifState, SerialComPerifStatus::PERIF_TURN_OFF_POWER);
    QVERIFY(tickUntil(rig, SerialComPerifStatus::PERIF_WAIT_FOR_TEST_TO_FINISH));
    // Outside an error the request changes nothing.
    QCOMPARE(rig.ask([](SerialComm& scm, const eLambda& done) { scm.perifExitFromError(done); }), ErrorCodeString());
    QCOMPARE(rig.perifRecord().perifState, SerialComPerifStatus::PERIF_WAIT_FOR_TEST_TO_FINISH);
}

// Separates two kinds of trouble: bad replies to the device data request end in an error, while
// unanswered status requests mean the cable was unplugged and lead back to scanning.
void tst_SerialCommPerif::failedDeviceDataReadsAndALostCable()
{
    const SerialCommRig::Board cable = cableAt("1.0.3r");
    SerialCommRig rig(perifGfci(), &cable);
    QVERIFY(rig.started);
    rig.tick(2);
    QCOMPARE(rig.perifRecord().perifState, SerialComPerifStatus::PERIF_MONITORING);
    QSignalSpy errors(rig.scm, &SerialComm::testingError);

    // Two spoiled replies, then good ones: three ticks pass without an error. Without times() the
    // fault below stays, and the same three ticks end in PERIF_TESTING_ERROR.
    rig.mitm->setFault(SimMcFault::of(SimMcFault::WrongReplyCrc).onCommand(MC_CMN_GET_DEVICE_DATA).times(2));
    rig.tick(3);
    QCOMPARE(rig.perifRecord().perifState, SerialComPerifStatus::PERIF_MONITORING);
    QCOMPARE(errors.count(), 0);

    rig.mitm->setFault(SimMcFault::of(SimMcFault::WrongReplyCrc).onCommand(MC_CMN_GET_DEVICE_DATA));
    rig.tick(3);
    QCOMPARE(rig.perifRecord().perifState, SerialComPerifStatus::PERIF_TESTING_ERROR);
    // The code of the failed transfer is passed on unchanged.
    QCOMPARE(rig.perifRecord().lastKnownError.errorCode, qint32(ERR_BPP_CRC));
    QTRY_COMPARE(errors.count(), 1);
    rig.mitm->clearFaults();
    QCOMPARE(rig.ask([](SerialComm& scm, const eLambda& done) { scm.perifExitFromError(done); }), ErrorCodeString());
    // From this error the side returns straight to monitoring, without a power cycle.
    QCOMPARE(rig.perifRecord().perifState, SerialComPerifStatus::PERIF_MONITORING);

    // One status left unanswered is polled on; three in a row: the cable is gone.
    const quint32 finds = rig.perifRecord().boardFinds;
    rig.mitm->setFault(SimMcFault::of(SimMcFault::NoAck).onCommand(MITM_GET_STATUS).times(1));
    rig.tick(2);
    QCOMPARE(rig.perifRecord().perifState, SerialComPerifStatus::PERIF_MONITORING);
    QCOMPARE(rig.perifRecord().boardFinds, finds);
    rig.mitm->setFault(SimMcFault::of(SimMcFault::NoAck).onCommand(MITM_GET_STATUS));
    // An answer restarts the count. One status was missed earlier and two are missed here; added
    // up they would make three and the cable would already be gone. The next tick brings the third
    // in a row.
    rig.tick(2);
    QCOMPARE(rig.perifRecord().perifState, SerialComPerifStatus::PERIF_MONITORING);
    rig.tick();
    const SerialComPerifStatus record = rig.perifRecord();
    QCOMPARE(record.perifState, SerialComPerifStatus::PERIF_SCANNING_STATE);
    QCOMPARE(record.connectedDevice, SerialComPerifStatus::PERIF_UNAVAILABLE);
    // Still the one error from the CRC failure: losing the cable is not reported as a testing
    // error.
    QCOMPARE(errors.count(), 1);
}

// The part number is written only when both the serial and the main board match. Row one has both,
// and each of the other rows changes one of them, so nothing is written.
void tst_SerialCommPerif::loadBoxIsProbedFirstAndUpdated_data()
{
    QTest::addColumn<QString>("deviceSerial");
    QTest::addColumn<QString>("mainBoardPN");
    QTest::addColumn<QString>("partNumber"); // empty: none written

    QTest::newRow("early unit AB-0003") << "AB-0003" << "846-0540-0001-0B12" << "846-0542-0001-0A00";
    QTest::newRow("serial 9") << "9" << "846-0540-0001-0B12" << "";
    QTest::newRow("later main board") << "AB-0003" << "846-0540-0002-0A01" << "";
}

void tst_SerialCommPerif::loadBoxIsProbedFirstAndUpdated()
{
    QFETCH(QString, deviceSerial);
    QFETCH(QString, mainBoardPN);
    QFETCH(QString, partNumber);

    const SerialCommRig::Board cable = cableAt("1.0.3r");
    const SerialCommRig::Board box{QStringLiteral("Dornel7-BL"), QStringLiteral("Dornel7-MA"), Version(1, 0, 0, 'r'),
                                   QString()};
    SerialCommRig rig(perifGfci(), &cable, &box);
    QVERIFY(rig.started);
    // Serial and main board number are set before the first tick, so they are there when the box
    // is identified.
    rig.configure(mainBoardPN, deviceSerial);
    rig.tick(2);
    SerialComPerifStatus record = rig.perifRecord();
    // Both answer; the load box is asked first and taken.
    QCOMPARE(record.connectedDevice, SerialComPerifStatus::PERIF_DORNEL7_CONNECTED);
    QCOMPARE(record.perifState, SerialComPerifStatus::PERIF_MONITORING_INCOMPATIBLE_SW);
    // The cable received no frame at all, so the search ends at the first device that answers.
    QVERIFY(rig.mitm->requests().isEmpty());

    QCOMPARE(init(rig, PortType::CCS1_DC), ErrorCodeString());
    QVERIFY(tickUntil(rig, SerialComPerifStatus::PERIF_FIRMWARE_UDATE));
    rig.tick();
    record = rig.perifRecord();
    // A load box goes on to its self-test, where a cable would go to
    // PERIF_WAIT_FOR_TEST_TO_FINISH.
    QCOMPARE(record.perifState, SerialComPerifStatus::PERIF_START_SELF_TEST);
    QVERIFY(!record.isIncompatibleSw);
    QCOMPARE(record.portType, PortType::CCS1_DC);
    const McDeviceData board = rig.dornel7->state().deviceData();
    QCOMPARE(board.mainAppInfo.appRevName.rev, Version(1, 2, 1, 'r'));
    QCOMPARE(board.partNumber.toString(), partNumber);
    // Counting the requests tells a part number that was left alone from one written as empty
    // text; the comparison above would accept both.
    QCOMPARE(SerialCommRig::requests(rig.dornel7, MC_CMN_SET_PART_NUM).size(), partNumber.isEmpty() ? 0 : 1);
}

void tst_SerialCommPerif::cableUpdateFailureIsAnError()
{
    // An outdated cable is needed here, as the incompatible flag checked at the end must have been
    // set to begin with.
    const SerialCommRig::Board cable = cableAt("1.0.2r");
    SerialCommRig rig(perifGfci(), &cable);
    QVERIFY(rig.started);
    rig.tick(2);
    QSignalSpy errors(rig.scm, &SerialComm::testingError);
    QCOMPARE(init(rig), ErrorCodeString());
    QVERIFY(tickUntil(rig, SerialComPerifStatus::PERIF_FIRMWARE_UDATE));
    // The refusal starts after identification and ping are done, so that it hits the update. Its
    // code 2 must come through in the record, with the board's text following a prefix that says
    // what was being done.
    rig.mitm->setFault(SimMcFault::nak(SimMcFault::Nak, 2, "busy").onCommand(MC_CMN_GET_SW_REV_INFO));
    rig.tick();
    const SerialComPerifStatus record = rig.perifRecord();
    QCOMPARE(record.perifState, SerialComPerifStatus::PERIF_TESTING_ERROR);
    QCOMPARE(record.lastKnownError.errorCode, 2);
    QVERIFY2(record.lastKnownError.errorString.startsWith(
                 "MITM cable encounters an error while updating the firmware of the unit: "),
             qPrintable(record.lastKnownError.errorString));
    // Clearing this error would retry the update alone, unlike a silent cable, which returns to
    // the power cycle.
    QCOMPARE(record.errorReturnState, SerialComPerifStatus::PERIF_FIRMWARE_UDATE);
    QVERIFY(record.isIncompatibleSw);
    // Three updates were tried within the tick.
    QVERIFY(SerialCommRig::requests(rig.mitm, MC_CMN_GET_SW_REV_INFO).size() >= 3);
    QTRY_COMPARE(errors.count(), 1);
}

// No tick runs in this test, so polling adds no frames and the cable's list holds exactly the two
// requests made here, in order.
void tst_SerialCommPerif::cableRequestsReachTheCable()
{
    const SerialCommRig::Board cable = cableAt("1.0.3r");
    SerialCommRig rig(perifGfci(), &cable);
    QVERIFY(rig.started);
    MitmProductInfo info;
    info.setOrvaneSerialNumber(QStringLiteral("MC-0042"));
    QCOMPARE(rig.ask([info](SerialComm& scm, const eLambda& done) { scm.mitmSetProductInfo(info, done); }),
             ErrorCodeString());
    QCOMPARE(rig.ask([](SerialComm& scm, const eLambda& done) { scm.mitmSetProxSwitchBtn(true, done); }),
             ErrorCodeString());
    const QVector<BppFrame> sent = rig.mitm->requests();
    // Checked before the frames are read, as at() needs a valid index.
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.at(0).cmd0, quint8(MITM_SET_PRODUCT_INFO));
    QCOMPARE(sent.at(0).body, info.toWire());
    // The body has a fixed size: the short serial number does not shrink it below 260 bytes.
    QCOMPARE(sent.at(0).body.size(), 260);
    QCOMPARE(sent.at(1).cmd0, quint8(MITM_ENABLE_SIM_BTN));
    // The switch position travels in cmd1, 1 for true.
    QCOMPARE(sent.at(1).cmd1, quint8(1));
}

void tst_SerialCommPerif::refusedPowerSwitchIsAnError_data()
{
    // The number of switch requests the board accepts before refusing: with 0 the off request
    // fails, with 1 off passes and on fails.
    QTest::addColumn<int>("acceptedFirst");
    QTest::addColumn<quint32>("state");
    QTest::addColumn<QString>("text");

    QTest::newRow("off refused") << 0 << quint32(SerialComPerifStatus::PERIF_TURN_OFF_POWER)
                                 << "Error from GFCI Board while turning off the load box: ";
    QTest::newRow("on refused") << 1 << quint32(SerialComPerifStatus::PERIF_TURN_ON_POWER)
                                << "Error from GFCI Board while turning on the load box: ";
}

void tst_SerialCommPerif::refusedPowerSwitchIsAnError()
{
    QFETCH(int, acceptedFirst);
    QFETCH(quint32, state);
    QFETCH(QString, text);

    const SerialCommRig::Board cable = cableAt("1.0.3r");
    SerialCommRig rig(perifGfci(), &cable);
    QVERIFY(rig.started);
    rig.tick(2);
    QSignalSpy errors(rig.scm, &SerialComm::testingError);
    // Set after identification, so the switch-on sent back then is not counted by after().
    rig.gfci->setFault(SimMcFault::nak(SimMcFault::Nak, 7, "relay stuck")
                           .onCommand(GFCI_SET_DORNEL_POWER_ENABLE)
                           .after(acceptedFirst));
    QCOMPARE(init(rig), ErrorCodeString());
    // Two ticks cover both rows: the first sends off, the second sends on. If off is refused, the
    // error is still standing after the second.
    rig.tick(2);
    const SerialComPerifStatus record = rig.perifRecord();
    QCOMPARE(record.perifState, SerialComPerifStatus::PERIF_TESTING_ERROR);
    QCOMPARE(record.lastKnownError.errorCode, 7);
    QVERIFY2(record.lastKnownError.errorString.startsWith(text), qPrintable(record.lastKnownError.errorString));
    QCOMPARE(quint32(record.lastKnownErrorState), state);
    // Unlike the ping error, a refused switch is retried from the very step that failed.
    QCOMPARE(quint32(record.errorReturnState), state);
    QTRY_COMPARE(errors.count(), 1);
}

ORVANE_TEST_GUILESS_MAIN(tst_SerialCommPerif)
#include "tst_SerialCommPerif.moc"
