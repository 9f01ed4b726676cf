/*
 * Walks the serial worker through its board states by calling its slots directly and reading the
 * outcome right after. A test builds a rig of simulated boards, gives the worker a model with
 * configure(), and then hands it status broadcasts through turns(); without a configuration it
 * would have no boards to talk to. Two turns bring a board with current firmware to its working
 * state, one to find it and one to check it, so most tests begin with them. Results are read from
 * the worker's records and signals, and from the requests the simulated boards noted. Faults set
 * on a board apply to its later exchanges, which is how failures are timed to a certain poll.
 */
#include "workers/SerialComm.h"
#include "helpers/TestRegistry.h"

#include "Common/structs/mcStructs/McCommands.h"
#include "Projects/ActiveBurdenMainApp/ActiveBurdenCommands.h"
#include "drivers/deviceDrivers/ActiveBurdenController.h"
#include "sim/SimActiveBurdenCommands.h"
#include "sim/SimActiveCompCommands.h"
#include "sim/SimPrinter.h"

#include "helpers/ConsoleBoardsRig.h"
#include "helpers/LogCapture.h"

#include <QSignalSpy>
#include <QTest>

// The serial worker's board machines against the simulated boards on a real
// pty at 230400 baud. The worker is driven directly in the test's thread, one
// status broadcast at a time; its rotation gives the compensation board the
// first of every three broadcasts and the burden board the second.
class tst_SerialComm : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and data row.
    void init();
    void compensationBoardIsFlashedOnItsWayToIdle();
    void silentBoardIsReportedEveryThirdBroadcast();
    void compensationSwitchesOnAtTheFifthHighTurn_data();
    void compensationSwitchesOnAtTheFifthHighTurn();
    void compensationSwitchesOff_data();
    void compensationSwitchesOff();
    void overheatingBoardIsNotSwitchedOn();
    void everyThirdFailedPollIsReported();
    void boardThatStopsAnsweringIsScannedAgain_data();
    void boardThatStopsAnsweringIsScannedAgain();
    void boardLeavingCompensationReportsItsError_data();
    void boardLeavingCompensationReportsItsError();
    void burdenBoardIsMonitoredAndFed();
    void serviceCommandsReachTheBurdenBoard_data();
    void serviceCommandsReachTheBurdenBoard();
    void calibrationResultsAreLoggedOnlyWhenRead_data();
    void calibrationResultsAreLoggedOnlyWhenRead();
    void modelWithoutBoardsNeverUsesTheBus();
    void boardRemovedAndAddedBackResumes();

private:
    // No settling waits; time-outs stretched so that a loaded host does not
    // miss the boards' 30 ms answers. Failures are provoked by faults.
    static constexpr SerialComm::Timings quick{0, 0, 10};
};

using ScmCall = std::function<void(SerialComm&)>;
// Lets a callable be stored in a QVariant, which the test table needs for its "call" column.
Q_DECLARE_METATYPE(ScmCall)

namespace {
// A model with both boards. Its counterpart model_Boralt_A1 has neither, and the tests switch
// between the two to add and remove controllers.
const YarloModel& withBoards()
{
    return YarloModel::model_Boralt_A1X();
}

// A status whose live reference is that multiple of the model's minimum.
YarloStatus referenceAt(double factorOfMinimum)
{
    // Only the live reference is set; the other fields keep their defaults, so a test that needs a
    // mode or flag sets it on the returned copy.
    YarloStatus status;
    status.boraltLive.rmsRef = factorOfMinimum * withBoards().hamMinRef();
    return status;
}

// n turns of every board: three broadcasts each.
void turns(SerialComm& scm, int n, const YarloStatus& status = YarloStatus())
{
    // After n turns each board has had its own broadcast n times, wherever in the rotation the
    // call began.
    for (int i = 0; i < 3 * n; ++i)
        scm.onSystemStatusChange(status);
}

void configure(SerialComm& scm, const YarloModel& model)
{
    scm.onConfigsUpdated(YarloConfig(), ConsoleBoardsRig::fixedConfigFor(model));
}

// Counts the mode commands the board has received since the rig was built, 1 for switching on and
// 0 for switching off. As the count adds up, a command sent twice shows as 2.
int modeCommands(const SimMcBoard& board, int mode)
{
    return ConsoleBoardsRig::requests(board, ACTIVE_COMP_GOTO_ACTIVE_MODE, mode).size();
}

// Keeps the error signals whose second argument names that board, so that errors about other
// boards do not disturb a count.
QList<QList<QVariant>> errorsFor(const QSignalSpy& spy, SerialComm::SCM_BOARD board)
{
    QList<QList<QVariant>> found;
    for (const auto& call : spy) {
        if (call.at(1).value<SerialComm::SCM_BOARD>() == board)
            found.append(call);
    }
    return found;
}

using State = SerialCommActiveCompStatus::SCM_ACOMP_STATE;
}

void tst_SerialComm::init()
{
    // QSignalSpy stores signal arguments by their metatype, so the enum has to be registered
    // before a spy records scmError.
    qRegisterMetaType<SerialComm::SCM_BOARD>();
}

void tst_SerialComm::compensationBoardIsFlashedOnItsWayToIdle()
{
    // Both programs on the board start one revision behind the 1.0.1r that the console carries.
    ConsoleBoardsRig rig(Version(1, 0, 0, 'r'));
    QVERIFY(rig.started);
    SerialComm scm(quick);
    QSignalSpy errors(&scm, &SerialComm::scmError);
    configure(scm, withBoards());
    QCOMPARE(scm.activeCompRecord().state, SerialCommActiveCompStatus::SCANNING_STATE);

    // Capturing starts before the first turn, so that the update message is caught whichever turn
    // writes it.
    LogCapture log;
    // The first turn finds the board and reads its revision; flashing is left to the second turn,
    // so the old revision can still be read from the record in between.
    turns(scm, 1);
    QCOMPARE(scm.activeCompRecord().state, SerialCommActiveCompStatus::FIRMWARE_UPDATE_STATE);
    QCOMPARE(scm.activeCompRecord().runningAppInfo.rev, Version(1, 0, 0, 'r'));
    turns(scm, 1);
    QCOMPARE(scm.activeCompRecord().state, SerialCommActiveCompStatus::IDLE_STATE);
    QCOMPARE(errors.count(), 0);
    // The log tells where the board came from, not only where it went.
    QCOMPARE(log.count("Updating ActiveComp from Bootloader: 1.0.0r Main App: 1.0.0r to 1.0.1r", QtInfoMsg), 1);

    // Both programs now carry the console's images, and the board runs its application again.
    const SimMcBoardState board = rig.boards.compBoard().state();
    QCOMPARE(board.deviceData().bootLoaderInfo.appRevName.rev, Version(1, 0, 1, 'r'));
    QCOMPARE(board.deviceData().mainAppInfo.appRevName.getSwName(), QString("ActiveComp-MA"));
    QCOMPARE(board.deviceData().mainAppInfo.appRevName.rev, Version(1, 0, 1, 'r'));
    QCOMPARE(board.running(), SimMcBoardState::MainApp);
    QCOMPARE(scm.activeCompRecord().runningAppInfo.rev, Version(1, 0, 1, 'r'));
    // The board noted a reset request along the way, so the running program was restarted by
    // command.
    QVERIFY(!ConsoleBoardsRig::requests(rig.boards.compBoard(), MC_CMN_SYSTEM_RESET).isEmpty());

    // newBoardStatus is overloaded for the two boards, so the overload must be named. The spy is
    // created after the update, which leaves one poll for it to count.
    QSignalSpy statuses(&scm, qOverload<const SerialCommActiveCompStatus&>(&SerialComm::newBoardStatus));
    turns(scm, 1);
    QCOMPARE(statuses.count(), 1);
    const auto record = statuses.first().first().value<SerialCommActiveCompStatus>();
    QCOMPARE(record.state, SerialCommActiveCompStatus::IDLE_STATE);
    // Compared with the simulation's own state, which shows that the status crossed the line
    // unchanged.
    QCOMPARE(record.status, rig.boards.compModel().status());
}

void tst_SerialComm::silentBoardIsReportedEveryThirdBroadcast()
{
    ConsoleBoardsRig rig;
    // Set without a number of times, so the fault lasts for the whole test.
    rig.boards.compBoard().setFault(SimMcFault::of(SimMcFault::NoAck));
    SerialComm scm(quick);
    QSignalSpy errors(&scm, &SerialComm::scmError);
    configure(scm, withBoards());

    for (int broadcast = 1; broadcast <= 9; ++broadcast) {
        scm.onSystemStatusChange(YarloStatus());
        // The board is tried at broadcasts 1, 4 and 7, and each try adds one error. Broadcast 3
        // gives (3 + 2) / 3 = 1 and broadcast 4 gives (4 + 2) / 3 = 2, by integer division.
        QCOMPARE(errorsFor(errors, SerialComm::SCM_BOARD_ACTIVE_COMP).size(), (broadcast + 2) / 3);
    }
    for (const auto& call : errorsFor(errors, SerialComm::SCM_BOARD_ACTIVE_COMP)) {
        const auto err = call.first().value<ErrorCodeString>();
        QCOMPARE(err.errorCode, qint32(ERR_BPP_ACK_STX_TIMEOUT));
        QVERIFY2(err.errorString.startsWith("ActiveComp error: "), qPrintable(err.errorString));
    }
    QCOMPARE(scm.activeCompRecord().state, SerialCommActiveCompStatus::SCANNING_STATE);
}

void tst_SerialComm::compensationSwitchesOnAtTheFifthHighTurn_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("switchTurn"); // 0: never
    // The limit itself counts as high; 1.05 lies above the minimum but below the limit and must
    // not count.
    QTest::newRow("exactly 1.1 x minimum") << 1.1 << 5;
    QTest::newRow("well above") << 4.0 << 5;
    QTest::newRow("between 0.9 and 1.1") << 1.05 << 0;
    QTest::newRow("no current") << 0.0 << 0;
}

void tst_SerialComm::compensationSwitchesOnAtTheFifthHighTurn()
{
    QFETCH(double, factor);
    QFETCH(int, switchTurn);
    ConsoleBoardsRig rig;
    SerialComm scm(quick);
    configure(scm, withBoards());
    // These two turns carry no reference, so the count of high turns starts from nothing in the
    // loop below.
    turns(scm, 2);
    QCOMPARE(scm.activeCompRecord().state, SerialCommActiveCompStatus::IDLE_STATE);

    // The sixth turn goes one past the switch: the count must still be 1, so the command is not
    // repeated while the board stays in compensation.
    for (int turn = 1; turn <= 6; ++turn) {
        turns(scm, 1, referenceAt(factor));
        const bool switched = switchTurn != 0 && turn >= switchTurn;
        QCOMPARE(modeCommands(rig.boards.compBoard(), 1), switched ? 1 : 0);
        QCOMPARE(scm.activeCompRecord().state,
                 switched ? SerialCommActiveCompStatus::COMPENS_STATE : SerialCommActiveCompStatus::IDLE_STATE);
    }
    // Asks the simulated board as well, since the worker's record alone would not prove that the
    // mode changed there.
    QCOMPARE(rig.boards.compModel().status().operatingMode, switchTurn ? 1 : 0);
    QCOMPARE(SerialCommActiveCompStatus::aCompStateToStringMap.name(scm.activeCompRecord().state, QString()),
             QString(switchTurn ? "Compensation" : "Idle"));
}

void tst_SerialComm::compensationSwitchesOff_data()
{
    QTest::addColumn<YarloStatus>("status");
    QTest::addColumn<int>("switchTurn"); // 0: never
    // Switching off at exactly 0.9 takes six low turns, against five high ones for switching on.
    // Between 0.9 and 1.1 the board keeps the state it is in, so a reference wavering around the
    // minimum does not toggle it.
    YarloStatus low = referenceAt(0.9);
    QTest::newRow("exactly 0.9 x minimum") << low << 6;
    QTest::newRow("between 0.9 and 1.1") << referenceAt(1.0) << 0;
    // This row and the next have a reference far above the limit, yet must switch off at the first
    // turn: the mode and the ramp-down flag do not wait for a count.
    YarloStatus calibration = referenceAt(4.0);
    calibration.operatingMode = YarloStatus::YRL_MODE_EXT_CALIBRATION_1A;
    QTest::newRow("external calibration") << calibration << 1;
    YarloStatus rampDown = referenceAt(4.0);
    rampDown.needToRampDownFirst = true;
    QTest::newRow("ramp down first") << rampDown << 1;
}

void tst_SerialComm::compensationSwitchesOff()
{
    QFETCH(YarloStatus, status);
    QFETCH(int, switchTurn);
    ConsoleBoardsRig rig;
    SerialComm scm(quick);
    configure(scm, withBoards());
    turns(scm, 2);
    // Five turns at twice the minimum are just enough to switch on, so the low turns below start
    // right after the change.
    turns(scm, 5, referenceAt(2.0));
    QCOMPARE(scm.activeCompRecord().state, SerialCommActiveCompStatus::COMPENS_STATE);

    // Seven turns go one past the latest expected switch, which gives the "never" row time to go
    // wrong.
    for (int turn = 1; turn <= 7; ++turn) {
        turns(scm, 1, status);
        const bool switched = switchTurn != 0 && turn >= switchTurn;
        QCOMPARE(modeCommands(rig.boards.compBoard(), 0), switched ? 1 : 0);
        QCOMPARE(scm.activeCompRecord().state,
                 switched ? SerialCommActiveCompStatus::IDLE_STATE : SerialCommActiveCompStatus::COMPENS_STATE);
        if (switched)
            break; // from idle, a high reference would start counting again
    }
}

void tst_SerialComm::overheatingBoardIsNotSwitchedOn()
{
    ConsoleBoardsRig rig;
    rig.boards.compModel().setAmbient(SimActiveCompCommands::overheatDegC + 5);
    SerialComm scm(quick);
    configure(scm, withBoards());
    // Two turns to reach idle and six high ones, one more than normally needed, so it is the heat
    // that holds the board back and not the count.
    turns(scm, 8, referenceAt(3.0));
    QCOMPARE(modeCommands(rig.boards.compBoard(), 1), 0);
    QCOMPARE(scm.activeCompRecord().state, SerialCommActiveCompStatus::IDLE_STATE);
    // The board is still polled while hot; the flag comes from its latest status.
    QVERIFY(scm.activeCompRecord().status.isOverheating);
}

void tst_SerialComm::everyThirdFailedPollIsReported()
{
    ConsoleBoardsRig rig;
    SerialComm scm(quick);
    QSignalSpy errors(&scm, &SerialComm::scmError);
    configure(scm, withBoards());
    turns(scm, 2);
    // Bound to the status poll, so the scan and the firmware check are not touched. A damaged
    // reply still shows that the board is there, unlike a missing acknowledgement.
    const auto badCrc = SimMcFault::of(SimMcFault::WrongReplyCrc).onCommand(ACTIVE_COMP_GET_STATUS);

    rig.boards.compBoard().setFault(badCrc.times(2));
    turns(scm, 3); // two failed polls and a good one, which does not clear the count
    QCOMPARE(errors.count(), 0);
    rig.boards.compBoard().setFault(badCrc.times(1));
    // The third failure in all, though not in a row: two before the good poll and this one. That
    // makes the report due.
    turns(scm, 1);
    QCOMPARE(errors.count(), 1);
    const auto err = errors.first().first().value<ErrorCodeString>();
    QCOMPARE(err.errorCode, qint32(ERR_BPP_CRC));
    QVERIFY2(err.errorString.startsWith("Failed to get ActiveComp status: "), qPrintable(err.errorString));
    QCOMPARE(errors.first().at(1).value<SerialComm::SCM_BOARD>(), SerialComm::SCM_UNKNOWN_BOARD);
    // Failed polls of this kind leave the board idle; it is not scanned again.
    QCOMPARE(scm.activeCompRecord().state, SerialCommActiveCompStatus::IDLE_STATE);
}

void tst_SerialComm::boardThatStopsAnsweringIsScannedAgain_data()
{
    QTest::addColumn<SimMcFault>("fault");
    // One missed acknowledgement is enough: the fault is used up by a single poll, and the board
    // answers normally afterwards.
    QTest::newRow("silent") << SimMcFault::of(SimMcFault::NoAck).onCommand(ACTIVE_COMP_GET_STATUS).times(1);
    // Later than the poll's 150 ms (stretched ten times here) for its acknowledgement.
    QTest::newRow("slow") << SimMcFault::slow(2500).onCommand(ACTIVE_COMP_GET_STATUS).times(1);
}

void tst_SerialComm::boardThatStopsAnsweringIsScannedAgain()
{
    QFETCH(SimMcFault, fault);
    ConsoleBoardsRig rig;
    SerialComm scm(quick);
    QSignalSpy errors(&scm, &SerialComm::scmError);
    configure(scm, withBoards());
    turns(scm, 2);
    QCOMPARE(scm.activeCompRecord().state, SerialCommActiveCompStatus::IDLE_STATE);

    rig.boards.compBoard().setFault(fault);
    // The same turn reports the error and drops the board back to scanning, without the count of
    // three that applies to a damaged reply.
    turns(scm, 1);
    QCOMPARE(scm.activeCompRecord().state, SerialCommActiveCompStatus::SCANNING_STATE);
    QCOMPARE(errors.count(), 1);
    const auto err = errors.first().first().value<ErrorCodeString>();
    QCOMPARE(err.errorCode, qint32(ERR_BPP_ACK_STX_TIMEOUT));
    QVERIFY2(err.errorString.startsWith("ActiveComp error: "), qPrintable(err.errorString));
    // Not counted towards a disconnection: only scanning failures name the board.
    QCOMPARE(errors.first().at(1).value<SerialComm::SCM_BOARD>(), SerialComm::SCM_UNKNOWN_BOARD);

    // Answering again, it is found, checked and polled as before.
    turns(scm, 2);
    QCOMPARE(scm.activeCompRecord().state, SerialCommActiveCompStatus::IDLE_STATE);
    QCOMPARE(errors.count(), 1);
}

void tst_SerialComm::boardLeavingCompensationReportsItsError_data()
{
    QTest::addColumn<qint32>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<ErrorCodeString>("reported");
    QTest::addColumn<bool>("critical");
    // Both sense voltage rows are reported in the same way; the last column tells which of them
    // must also raise criticalBoardError.
    QTest::newRow("sense voltage low, critical")
        << qint32(ERR_ACTIVE_COMP_SENSEV_LOW_ERR) << "Sense voltage low"
        << ErrorCodeString(ERR_ACTIVE_COMP_SENSEV_LOW_ERR, "From ActiveComp board: Sense voltage low") << true;
    QTest::newRow("sense voltage high, not critical")
        << qint32(ERR_ACTIVE_COMP_SENSEV_HIGH_ERR) << "Sense voltage high"
        << ErrorCodeString(ERR_ACTIVE_COMP_SENSEV_HIGH_ERR, "From ActiveComp board: Sense voltage high") << false;
    // Code 0 stands for a board that left compensation with nothing logged. The worker then
    // reports a message of its own under ERR_CUSTOM_MSG.
    QTest::newRow("no error logged")
        << 0 << QString()
        << ErrorCodeString(ERR_CUSTOM_MSG, "ActiveComp board suddenly goes to idle mode without logging an error.")
        << false;
}

void tst_SerialComm::boardLeavingCompensationReportsItsError()
{
    QFETCH(qint32, code);
    QFETCH(QString, message);
    QFETCH(ErrorCodeString, reported);
    QFETCH(bool, critical);
    ConsoleBoardsRig rig;
    SerialComm scm(quick);
    QSignalSpy errors(&scm, &SerialComm::scmError);
    QSignalSpy criticals(&scm, &SerialComm::criticalBoardError);
    configure(scm, withBoards());
    // Two turns to reach idle plus five high ones to switch on make seven. The high reference
    // during the first two does not shorten the count.
    turns(scm, 7, referenceAt(2.0));
    QCOMPARE(scm.activeCompRecord().state, SerialCommActiveCompStatus::COMPENS_STATE);

    rig.boards.compModel().trip(code, message);
    // The next poll finds the board no longer compensating. The reference is still high, but the
    // worker accepts idle for this turn and does not switch the board on again at once.
    turns(scm, 1, referenceAt(2.0));
    QCOMPARE(scm.activeCompRecord().state, SerialCommActiveCompStatus::IDLE_STATE);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().first().value<ErrorCodeString>(), reported);
    // A critical error goes out on both signals with the same text; scmError alone carries the
    // others.
    QCOMPARE(criticals.count(), critical ? 1 : 0);
    if (critical) {
        QCOMPARE(criticals.first().first().value<ErrorCodeString>(), reported);
        QCOMPARE(criticals.first().at(1).value<SerialComm::SCM_BOARD>(), SerialComm::SCM_BOARD_ACTIVE_COMP);
    }
}

void tst_SerialComm::burdenBoardIsMonitoredAndFed()
{
    ConsoleBoardsRig rig;
    SerialComm scm(quick);
    QSignalSpy statuses(&scm, qOverload<const SerialCommActiveBurdenStatus&>(&SerialComm::newBoardStatus));
    configure(scm, withBoards());
    // Six broadcasts, of which the burden board's own are the second and the fifth.
    turns(scm, 2);
    QCOMPARE(scm.activeBurdenRecord().state, SerialCommActiveBurdenStatus::MONITORING_STATE);
    // Monitored from its fifth broadcast on: the sixth was the first to feed it.
    const auto fed = [&rig] {
        return ConsoleBoardsRig::requests(rig.boards.burdenBoard(), ACTIVE_BURDEN_SEND_COMPARATOR_STATUS).size();
    };
    QCOMPARE(fed(), 1);

    // Every broadcast tells the board the console's burden, polled or not.
    YarloStatus status;
    status.burdenLive.current = 4.0;
    status.burdenLive.voltage = 2.0;
    // Broadcasts 7 to 9 each feed the board, which takes the count from 1 to 4, while just one of
    // them, the eighth, also polls it.
    turns(scm, 1, status);
    QCOMPARE(fed(), 4);
    // The expected value comes from the worker's own conversion, so this checks what was sent and
    // stored, not the arithmetic of comparatorStatus().
    QCOMPARE(rig.boards.burdenModel().comparatorStatus(),
             SerialComm::comparatorStatus(status, YarloPreferences(), ConsoleBoardsRig::fixedConfigFor(withBoards())));
    QCOMPARE(statuses.count(), 1);
    // The board returns the current it was last told. Broadcast 7 had already delivered 4.0 A when
    // the poll came with broadcast 8.
    QCOMPARE(statuses.last().first().value<SerialCommActiveBurdenStatus>().status.compStatus.currentRms, 4.0);
}

void tst_SerialComm::serviceCommandsReachTheBurdenBoard_data()
{
    QTest::addColumn<ScmCall>("call");
    QTest::addColumn<int>("cmd0");
    QTest::addColumn<int>("cmd1");
    QTest::addColumn<QByteArray>("body");
    using Call = ScmCall;
    // The target index travels in the second command byte with an empty body. The inductor and
    // resistor indexes go into the body, and that byte stays 0.
    QTest::newRow("target burden index") << Call([](SerialComm& s) { s.activeBurdenSetTargetBurdenIndex(3); })
                                         << int(ACTIVE_BURDEN_SET_TARGET_BURDEN_INDEX) << 3 << QByteArray();
    QTest::newRow("inductor index, little-endian")
        << Call([](SerialComm& s) { s.activeBurdenSetInductorIndex(0x1234); }) << int(ACTIVE_BURDEN_SET_INDUCTOR_INDEX)
        << 0 << QByteArray::fromHex("3412");
    // 262143 is 0x0003FFFF, sent low byte first as ff ff 03 00. The value needs more than two
    // bytes, so a body cut to 16 bits would be noticed.
    QTest::newRow("resistor index, little-endian")
        << Call([](SerialComm& s) { s.activeBurdenSetResistorIndex(262143); })
        << int(ACTIVE_BURDEN_SET_RESISTOR_INDEX) << 0 << QByteArray::fromHex("ffff0300");
    QTest::newRow("inductor calibration") << Call([](SerialComm& s) { s.activeBurdenStartInductorCalTest(); })
                                          << int(ACTIVE_BURDEN_START_CAL_TEST_INDUCTORS) << 0 << QByteArray();
    QTest::newRow("resistor calibration") << Call([](SerialComm& s) { s.activeBurdenStartResistorCalTest(); })
                                          << int(ACTIVE_BURDEN_START_CAL_TEST_RESISTORS) << 0 << QByteArray();
    // The flag means "disable": true sends 1 and opens the relay, false sends 0.
    QTest::newRow("AL6 relay opened") << Call([](SerialComm& s) { s.activeBurdenDisableAL6Rly(true); })
                                      << int(ACTIVE_BURDEN_TOGGLE_AL6_RESISTOR) << 1 << QByteArray();
    QTest::newRow("AL6 relay closed") << Call([](SerialComm& s) { s.activeBurdenDisableAL6Rly(false); })
                                      << int(ACTIVE_BURDEN_TOGGLE_AL6_RESISTOR) << 0 << QByteArray();
}

void tst_SerialComm::serviceCommandsReachTheBurdenBoard()
{
    QFETCH(ScmCall, call);
    QFETCH(int, cmd0);
    QFETCH(int, cmd1);
    QFETCH(QByteArray, body);
    ConsoleBoardsRig rig;
    SerialComm scm(quick);
    configure(scm, withBoards());
    // Called straight after configure(), without a broadcast: a service command needs a controller
    // but does not wait for the board to be scanned.
    call(scm);
    const auto sent = ConsoleBoardsRig::requests(rig.boards.burdenBoard(), quint8(cmd0));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(int(sent.first().cmd1), cmd1);
    // Compared as hex so that a failure prints readable bytes.
    QCOMPARE(sent.first().body.toHex(), body.toHex());
}

void tst_SerialComm::calibrationResultsAreLoggedOnlyWhenRead_data()
{
    QTest::addColumn<SimMcFault>("fault");
    QTest::addColumn<bool>("read");
    // This fault is bound to a different command from the one that reads the results, so the reply
    // arrives whole.
    QTest::newRow("whole reply") << SimMcFault::of(SimMcFault::NoAck).onCommand(0xFE) << true;
    QTest::newRow("reply lost") << SimMcFault::of(SimMcFault::NoReply).onCommand(ACTIVE_BURDEN_GET_CAL_RESULTS)
                                << false;
    QTest::newRow("reply damaged")
        << SimMcFault::of(SimMcFault::WrongReplyCrc).onCommand(ACTIVE_BURDEN_GET_CAL_RESULTS) << false;
}

void tst_SerialComm::calibrationResultsAreLoggedOnlyWhenRead()
{
    QFETCH(SimMcFault, fault);
    QFETCH(bool, read);
    // The reply's 8200 bytes take 356 ms at 230400 baud: the exchange's time-out must cover them.
    QVERIFY(ActiveBurdenController::calResultsTimeoutMs() >= (BurdenMeas::wireSize + 8) * 10 * 1000 / 230400);
    ConsoleBoardsRig rig;
    SerialComm scm(SerialComm::Timings{0, 0, 3}); // a lost reply waits out the whole time-out
    configure(scm, withBoards());
    // The results exist only once a test has run. Moving the rig's clock forward by the test's
    // duration completes it without a real wait.
    scm.activeBurdenStartResistorCalTest();
    rig.clock->advance(SimActiveBurdenCommands::calTestMs);
    rig.boards.burdenBoard().setFault(fault);

    LogCapture log;
    scm.activeBurdenGetResults();
    // All 256 steps are logged or none: a lost or damaged reply must leave one warning and no
    // partial table.
    QCOMPARE(log.count("Burden Upper Meas ["), read ? 256 : 0);
    QCOMPARE(log.count("Burden Lower Meas ["), read ? 256 : 0);
    QCOMPARE(log.count("Failed to read the burden calibration results", QtWarningMsg), read ? 0 : 1);
    if (read) {
        // Step 0 of the resistor test: 0.05 ohm, 2 % above and below.
        QCOMPARE(log.count("Burden Upper Meas [0]: 0.051 0.5"), 1);
        // The last step is 256 x 0.05 = 12.8 ohm, and 2 % below that is 12.544. Checking both ends
        // of the table would reveal entries shifted or swapped between upper and lower.
        QCOMPARE(log.count("Burden Lower Meas [255]: 12.544 -0.5"), 1);
    }
}

void tst_SerialComm::modelWithoutBoardsNeverUsesTheBus()
{
    ConsoleBoardsRig rig;
    SerialComm scm(quick);
    configure(scm, YarloModel::model_Boralt_A1());
    // The reference is high enough to switch compensation on if there were a board.
    turns(scm, 3, referenceAt(3.0));
    scm.activeBurdenSetTargetBurdenIndex(3);
    LogCapture log;
    // The callback must stay uncalled; the warning in the log is the one sign of the refused
    // request.
    scm.aCompGetADC1Buffer(ADC1_SENSE_VOLTAGE, [](ErrorCodeString, ActiveCompAdcResultsBuffer) {
        QFAIL("no controller, no answer");
    });
    QCOMPARE(log.count("No Active Comp controller present.", QtWarningMsg), 1);
    QVERIFY(!scm.hasController(SerialComm::SCM_BOARD_ACTIVE_COMP));
    QVERIFY(!scm.hasController(SerialComm::SCM_BOARD_ACTIVE_BURDEN));
    QVERIFY(rig.boards.compBoard().received().isEmpty());
    // Nothing crossed the bus in either direction, so the burden command above was dropped as
    // well.
    QCOMPARE(rig.boards.bus().bytesCarried(), qint64(0));
}

void tst_SerialComm::boardRemovedAndAddedBackResumes()
{
    ConsoleBoardsRig rig;
    SerialComm scm(quick);
    configure(scm, withBoards());
    turns(scm, 2);
    QCOMPARE(scm.activeCompRecord().state, SerialCommActiveCompStatus::IDLE_STATE);

    configure(scm, YarloModel::model_Boralt_A1());
    // The controller may be removed a little after the call, so the test waits for it; the byte
    // count below is valid only from then on.
    QTRY_VERIFY(!scm.hasController(SerialComm::SCM_BOARD_ACTIVE_COMP));
    const qint64 carried = rig.boards.bus().bytesCarried();
    turns(scm, 2);
    QCOMPARE(rig.boards.bus().bytesCarried(), carried);
    // The record outlives the controller and keeps the idle state, which is what lets the board
    // resume later.
    QCOMPARE(scm.activeCompRecord().state, SerialCommActiveCompStatus::IDLE_STATE);

    // Back again, the machine goes on from where it was: a status poll, no scanning.
    rig.boards.compBoard().clearTraffic();
    configure(scm, withBoards());
    // One turn holds one broadcast for the compensation board, enough for a single request to show
    // whether it polls or scans.
    turns(scm, 1);
    QCOMPARE(rig.boards.compBoard().requests().first().cmd0, quint8(ACTIVE_COMP_GET_STATUS));
}

// As the test class is declared in this .cpp file, the moc output has to follow for its signal and
// slot code to be compiled.
ORVANE_TEST_GUILESS_MAIN(tst_SerialComm)
#include "tst_SerialComm.moc"
