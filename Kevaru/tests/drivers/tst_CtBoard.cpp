/*
 * Checks the CT board's FPGA, relay and burden drivers against a simulated board by comparing the
 * exact register writes, in order, with expected ones. init() builds a new fixture for each test
 * or data row and zeroes the driver's shadow registers, and cleanup() drops it. Tables supply
 * callables that run on a driver made in the test body. Set-up traffic is discarded with
 * clearWrites() before the call under test, so whatever is recorded afterwards belongs to that
 * call. Relay timing is measured on the fixture's virtual clock.
 */
#include "drivers/BurdenController.h"
#include "helpers/TestRegistry.h"
#include "drivers/CtBoardRelayController.h"
#include "helpers/BoardFixture.h"

#include <QLoggingCategory>
#include <QTest>

#include <functional>

using Action = std::function<void(CtBoardFpga&)>;
// QTest::addColumn and QFETCH need a registered metatype. Rows wrap their lambdas in Action(...)
// because a bare lambda has a type of its own and would not match the column.
Q_DECLARE_METATYPE(Action)
using Call = std::function<ErrorCodeString(CtBoardFpga&)>;
// Unlike Action it returns the driver's result, which the refusal tests inspect.
Q_DECLARE_METATYPE(Call)

using R = CtBoardFpga::RELAY_STATE;
namespace {
// As three-bit fields these read 0 for customer, 3 for drive, 4 for transition and 6 for burden;
// the digits in the expected relay steps are these values.
constexpr R customer = CtBoardFpga::RLY_STATE_CUSTOMER_LOAD;
constexpr R drive = CtBoardFpga::RLY_STATE_DRIVE_FROM_LOADBOX;
constexpr R transition = CtBoardFpga::RLY_STATE_TRANSITION;
constexpr R burden = CtBoardFpga::RLY_STATE_BURDEN_TEST;
}

class tst_CtBoard : public QObject
{
    Q_OBJECT

private slots:
    // Mutes qWarning() of the default category for the whole run; critical messages still print.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("default.warning=false")); }
    void init();
    void cleanup();
    void registerTraffic_data();
    void registerTraffic();
    void refusedArguments_data();
    void refusedArguments();
    void relaySequences_data();
    void relaySequences();
    void refusedRelayRequestMovesNothing();
    void failedRelayWriteIsReported();
    void stateIsSharedByEveryController();
    void burdenCodes_data();
    void burdenCodes();
    void burdenRamp_data();
    void burdenRamp();
    void burdenCalibrationFile_data();
    void burdenCalibrationFile();

private:
    // Relay states after each write of registers 1 and 2, with its time.
    QStringList relaySteps() const;
    // Valid only between init() and cleanup().
    std::unique_ptr<BoardFixture> fixture;
};

void tst_CtBoard::init()
{
    fixture = std::make_unique<BoardFixture>(CtBoardFpga::bus, Version(1, 1, 0, 'r'), "ZVCT");
    CtBoardFpga fpga;
    // The shadow outlives this local object. Left alone, bits from an earlier row would be merged
    // into the next row's register values and the expected bytes would not match.
    fpga.getWriteOnlyRegs().fill(0);
}

void tst_CtBoard::cleanup()
{
    // Runs after a failed row too. Without it the assignment in init() would build the new fixture
    // while the old one still existed.
    fixture.reset();
}

QStringList tst_CtBoard::relaySteps() const
{
    QStringList steps;
    // Both registers are taken as 0 until their first recorded write, so a phase C that starts
    // away from customer would show as 0 until register 2 is written.
    quint8 regs[3] = {0, 0, 0};
    for (const SimBoardFpga::Write& w : fixture->board->writes()) {
        if (w.reg != 1 && w.reg != 2)
            continue;
        regs[w.reg] = w.value;
        // Phases A and B share register 1 (low and high nibble) and phase C is in register 2. With
        // 0x34 in register 1 and 3 in register 2 the step reads "433": A in transition, B and C in
        // drive.
        steps << QStringLiteral("%1ms %2%3%4").arg(w.ms).arg(regs[1] & 7).arg(regs[1] >> 4 & 7).arg(regs[2] & 7);
    }
    return steps;
}

void tst_CtBoard::registerTraffic_data()
{
    QTest::addColumn<Action>("before");
    QTest::addColumn<Action>("action");
    // Each entry is register=value, the value in hex, in the order the bus saw them.
    QTest::addColumn<QStringList>("writes");
    const Action nothing = [](CtBoardFpga&) {};
    // Register 5 is the low byte of the divider: 0x1400 is 5120 for 60 * 512 = 30720 samples a
    // second. Bit 0 of register 0 is the line lock.
    QTest::newRow("DAC clock at 60 Hz, 512 points, line lock")
        << nothing << Action([](CtBoardFpga& f) { f.setWfgFrequency(60, 512, true); })
        << QStringList{"5=00", "6=14", "0=01"};
    // The divider is rounded: 5120 * 30720 / (45 * 512) = 6826.67, which becomes 6827, or 0x1aab.
    QTest::newRow("DAC clock at 45 Hz") << nothing << Action([](CtBoardFpga& f) { f.setWfgFrequency(45, 512, false); })
                                        << QStringList{"5=ab", "6=1a", "0=00"};
    QTest::newRow("amplifier clock at 100 kHz")
        << nothing << Action([](CtBoardFpga& f) { f.setAmplifierSyncFrequency(100000); }) << QStringList{"7=25", "8=06"};
    // Both phases are in one register, so a write for B has to carry A's bits: drive 3 in the low
    // nibble, transition 4 in the high one.
    QTest::newRow("phase B to transition keeps phase A's bits")
        << Action([](CtBoardFpga& f) { f.setRelayControlReg(0, CtBoardFpga::RLY_STATE_DRIVE_FROM_LOADBOX); })
        << Action([](CtBoardFpga& f) { f.setRelayControlReg(1, CtBoardFpga::RLY_STATE_TRANSITION); })
        << QStringList{"1=43"};
    // The amplifier bit 0x40 sits beside phase C's relay field, which still holds burden, 6.
    QTest::newRow("amplifier IC keeps phase C's relays")
        << Action([](CtBoardFpga& f) { f.setRelayControlReg(2, CtBoardFpga::RLY_STATE_BURDEN_TEST); })
        << Action([](CtBoardFpga& f) { f.setAmplifierEnabled(5, true); }) << QStringList{"2=46"};
    // The load bit, 0x02, stays high after a call, so the next call has to lower it first to make
    // another rising edge.
    QTest::newRow("burden codes, then a rising load edge, twice")
        << nothing << Action([](CtBoardFpga& f) { f.setBurdenResistance(20, 20); f.setBurdenResistance(29, 29); })
        << QStringList{"3=14", "4=14", "0=00", "0=02", "3=1d", "4=1d", "0=00", "0=02"};
}

void tst_CtBoard::registerTraffic()
{
    QFETCH(Action, before);
    QFETCH(Action, action);
    QFETCH(QStringList, writes);
    CtBoardFpga fpga;
    before(fpga);
    // Drops what the "before" step wrote; its effect on the shadow stays.
    fixture->board->clearWrites();
    action(fpga);
    QCOMPARE(fixture->writes(), writes);
}

void tst_CtBoard::refusedArguments_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<QString>("message");
    QTest::newRow("amplifier of channel 2") << Call([](CtBoardFpga& f) { return f.setAmplifierEnabled(2, true); })
                                            << "Wrong phase value for FpgaControllerCT::setAmplifierEnabled";
    QTest::newRow("relay state 5") << Call([](CtBoardFpga& f) { return f.setRelayControlReg(1, R(5)); })
                                   << "Invalid relay state";
    QTest::newRow("phase 3") << Call([](CtBoardFpga& f) { return f.setRelayControlReg(3, customer); })
                             << "Wrong phase value for CtBoardFpga::setRelayControlReg";
    // One above the upper limit, so the row pins the boundary itself.
    QTest::newRow("amplifier clock 200001 Hz")
        << Call([](CtBoardFpga& f) { return f.setAmplifierSyncFrequency(200001); })
        << "Amplifier sync frequency must be between 1 to 200000";
}

void tst_CtBoard::refusedArguments()
{
    QFETCH(Call, call);
    QFETCH(QString, message);
    CtBoardFpga fpga;
    const ErrorCodeString result = call(fpga);
    QCOMPARE(result.errorCode, qint32(ERR_BAD_DATA));
    QCOMPARE(result.errorString, message);
    // A refusal comes before any bus traffic, reads included.
    QCOMPARE(fixture->transfers(), 0);
}

using Request = std::function<ErrorCodeString(CtBoardRelayController&)>;
Q_DECLARE_METATYPE(Request)

void tst_CtBoard::relaySequences_data()
{
    QTest::addColumn<QVector<int>>("start");
    QTest::addColumn<Request>("request");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("state");
    // A phase passes through transition (4) on its way to burden (6), with 20 ms between the two
    // writes.
    QTest::newRow("burden on B from customer")
        << QVector<int>{customer, customer, customer}
        << Request([](CtBoardRelayController& c) { return c.enterBurdenState(1, true); })
        << QStringList{"0ms 040", "20ms 060"} << int(CtBoardRelayController::CT_BOARD_BURDEN_ADMITTANCE_STATE);
    // Phase A leaves burden for transition at once, and B and C go to drive without waiting. A
    // needs the 20 ms before it reaches customer, then drive.
    QTest::newRow("full drive from burden on A")
        << QVector<int>{burden, customer, customer}
        << Request([](CtBoardRelayController& c) { return c.enterFullDriveState(); })
        << QStringList{"0ms 400", "0ms 430", "0ms 433", "20ms 033", "20ms 333"}
        << int(CtBoardRelayController::CT_BOARD_DRIVE_STATE);
    // A is back at customer before C leaves it, so two phases are never in burden or transition
    // together. The three timed gaps add up to 60 ms.
    QTest::newRow("burden moves from A to C")
        << QVector<int>{burden, customer, customer}
        << Request([](CtBoardRelayController& c) { return c.enterBurdenState(2, true); })
        << QStringList{"0ms 400", "20ms 000", "40ms 004", "60ms 006"}
        << int(CtBoardRelayController::CT_BOARD_BURDEN_ADMITTANCE_STATE);
    // A request for the present state writes nothing.
    QTest::newRow("already there") << QVector<int>{drive, drive, drive}
                                   << Request([](CtBoardRelayController& c) { return c.enterFullDriveState(); })
                                   << QStringList{} << int(CtBoardRelayController::CT_BOARD_DRIVE_STATE);
}

// Starting states are put straight into the FPGA, then the request runs on
// the virtual clock: guarded and timed steps come 20 ms apart.
void tst_CtBoard::relaySequences()
{
    QFETCH(QVector<int>, start);
    QFETCH(Request, request);
    QFETCH(QStringList, steps);
    QFETCH(int, state);
    CtBoardRelayController controller(fixture->clock);
    for (quint8 p = 0; p < 3; ++p)
        controller.setRelayControlReg(p, R(start[p]));
    // Past any timed step an earlier row left behind.
    static qint64 epoch = 0;
    // The advance grows with each row, 1000000 and then 2000000, so a row starts later than the
    // one before it although init() has built a new fixture.
    epoch += 1000000;
    fixture->clock->advance(epoch);
    const qint64 origin = fixture->clock->nowMs();
    fixture->board->clearWrites();
    QCOMPARE(request(controller), ErrorCodeString());
    QStringList relative;
    for (const QString& step : relaySteps()) {
        const int ms = step.section(QLatin1String("ms"), 0, 0).toInt();
        // Makes times relative to the request: with an origin of 1000000, "1000020ms 060" becomes
        // "20ms 060". The second section keeps its leading space.
        relative << QStringLiteral("%1ms%2").arg(ms - origin).arg(step.section(QLatin1String("ms"), 1));
    }
    QCOMPARE(relative, steps);
    QCOMPARE(int(controller.getState()), state);
}

// Burden on A and B together: nothing moves, not even the burden relay.
void tst_CtBoard::refusedRelayRequestMovesNothing()
{
    CtBoardRelayController controller(fixture->clock);
    const ErrorCodeString refused = controller.enterRelayState(burden, burden, customer, true);
    QCOMPARE(refused.errorString, QString("Bad relay state (can't have multiple burden / transition states)"));
    QCOMPARE(controller.enterRelayState(drive, transition, customer, true).errorString,
             QString("Bad relay state (can't have drive and burden / transition states)"));
    // Covers both refusals above: the requested states are checked as a set before the first relay
    // is written.
    QVERIFY(fixture->writes().isEmpty());
}

void tst_CtBoard::failedRelayWriteIsReported()
{
    CtBoardRelayController controller(fixture->clock);
    fixture->flaky->failFromWrite = 3; // the burden relay, phase A, then the bus fails
    QCOMPARE(controller.enterFullDriveState().errorCode, qint32(ERR_I2C_IO));
    // The shadow follows accepted writes only: A shows drive, while B, whose write failed, still
    // shows customer.
    QCOMPARE(int(controller.getRelayStateOfPhase(0)), int(drive));
    QCOMPARE(int(controller.getRelayStateOfPhase(1)), int(customer));
    // One phase in drive is enough for the board's state to read as drive.
    QCOMPARE(int(controller.getState()), int(CtBoardRelayController::CT_BOARD_DRIVE_STATE));
}

void tst_CtBoard::stateIsSharedByEveryController()
{
    CtBoardRelayController core(fixture->clock);
    CtBoardRelayController remote(fixture->clock);
    // The request goes through one controller and the state is read through the other, so the
    // relay state cannot be kept per object.
    QCOMPARE(remote.enterTransitionState(2, false), ErrorCodeString());
    QCOMPARE(int(core.getState()), int(CtBoardRelayController::CT_BOARD_TRANSITION_STATE));
    // Phases run from 0 to 2.
    QCOMPARE(core.enterTransitionState(3, false).errorCode, qint32(ERR_BAD_DATA));
}

void tst_CtBoard::burdenCodes_data()
{
    QTest::addColumn<double>("ohms");
    QTest::addColumn<int>("code");
    QTest::newRow("0.05") << 0.05 << 20;
    QTest::newRow("0.3") << 0.3 << 72;
    QTest::newRow("10") << 10.0 << 237;
    // 8 ohms already gives the last code, the same as 10; higher values do not go past it.
    QTest::newRow("8") << 8.0 << 237;
    QTest::newRow("-1") << -1.0 << 0;
    // NaN compares false with everything, so it needs its own row beside the negative value; both
    // give code 0.
    QTest::newRow("not a number") << qQNaN() << 0;
}

void tst_CtBoard::burdenCodes()
{
    QFETCH(double, ohms);
    QFETCH(int, code);
    BurdenController controller;
    QCOMPARE(int(controller.getRdac(ohms)), code);
}

void tst_CtBoard::burdenRamp_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QVector<int>>("codes");
    QTest::newRow("12 to 10") << 12 << 10 << QVector<int>{11, 10};
    QTest::newRow("11 to 10") << 11 << 10 << QVector<int>{10};
    QTest::newRow("8 to 11") << 8 << 11 << QVector<int>{9, 10, 11};
}

void tst_CtBoard::burdenRamp()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QVector<int>, codes);
    BurdenController controller;
    // Sets the starting code directly; the ramp then counts from it.
    QCOMPARE(controller.setRdac(quint8(from)), ErrorCodeString());
    controller.rampToRdac(quint8(to));
    QVERIFY(controller.isRamping());
    fixture->board->clearWrites();
    QVector<int> seen;
    // The limit of ten ticks makes a ramp that never ends fail the comparison instead of hanging
    // the test.
    for (int tick = 0; tick < 10 && controller.isRamping(); ++tick) {
        controller.tickerSlot();
        // One code per tick, towards the target from either side: 8 to 11 gives 9, 10, 11.
        seen << fixture->board->writable(CtBoardFpga::rdac2Reg);
    }
    QCOMPARE(seen, codes);
    QVERIFY(!controller.isRamping());
}

void tst_CtBoard::burdenCalibrationFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("lastCode");
    QTest::newRow("eleven codes") << QByteArray("[0,21,30,44,58,81,112,157,195,222,240]") << 240;
    // A list of the wrong length is rejected as a whole: the last code is the built-in 237, not
    // the file's 222.
    QTest::newRow("ten codes") << QByteArray("[0,21,30,44,58,81,112,157,195,222]") << 237;
    QTest::newRow("not JSON") << QByteArray("{") << 237;
}

void tst_CtBoard::burdenCalibrationFile()
{
    QFETCH(QByteArray, file);
    QFETCH(int, lastCode);
    // The file has to be in place before the controller is made.
    fixture->root.writeFile(BurdenController::calibrationFile, file);
    BurdenController controller;
    QCOMPARE(int(controller.getRdacList().last()), lastCode);
    // 9 ohms lies past the point where the last code applies, so the lookup is shown to use the
    // loaded list too.
    QCOMPARE(int(controller.getRdac(9)), lastCode);
}

ORVANE_TEST_GUILESS_MAIN(tst_CtBoard)
#include "tst_CtBoard.moc"
