/*
 * Takes the worker's peripheral state machine through whole load-box tests and checks its states,
 * the commands that reach the box and the errors it records. LoadBoxBench ties a simulated bench
 * and a worker to one virtual clock; a tick advances the clock, hands over a measurement and runs
 * the state machine once on the worker's thread. A test sets the charging session, calls prepare()
 * to get from power-up to a box made ready, then ticks to the state it wants and injects a fault
 * or changes the session there. Commands to the box are counted from power-up and never cleared,
 * so the tests compare totals or differences.
 */
#include "workers/SerialCommRig.h"
#include "helpers/AwaitedAnswer.h"

#include "helpers/TestRegistry.h"
#include "sim/SimDornel5Commands.h"
#include "sim/SimDornel7Commands.h"
#include "sim/SimDromilBench.h"
#include "workers/LoadBoxErrors.h"

#include <QSignalSpy>
#include <QTest>

// The load boxes' test steps of the peripheral machine against the simulated
// bench's modelled boxes on a real pty, the charging session scripted
// through the controller status the worker receives.
class tst_SerialCommLoadBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void acTestRunsTheBoxsStepsAndTrimsItsCurrent_data();
    void acTestRunsTheBoxsStepsAndTrimsItsCurrent();
    void operatingPointPerTest_data();
    void operatingPointPerTest();
    void dornel7RefusesAn800VTest();
    void dcDipRestartsTheWaitForTheSupply();
    void boxDroppingToIdleIsAnError_data();
    void boxDroppingToIdleIsAnError();
    void selfTestFailureRepeatsTheSelfTest();
    void skippedSelfTest_data();
    void skippedSelfTest();
    void noCurrentSkipsTheTrim();
    void dornel5DcStopGoesThroughPostCharge();
    void refusedSelfTestCommandIsAnError();
    void silentDornel5AfterTheSecondPowerCycle();
    void refusedTrimIsRetried();
    void failedDeviceDataReadsAndALostAck_data();
    void failedDeviceDataReadsAndALostAck();
    void errorTexts_data();
    void errorTexts();
};

namespace {
using PerifState = SerialComPerifStatus::SCM_PERIF_STATE;

// The bench with one load box and the worker on the same virtual clock.
class LoadBoxBench
{
public:
    // loadCurrentError is a fraction of the current asked for: at -0.05 a box told to draw 20 A
    // draws 19 A. A constructor cannot fail a test by itself, so the outcome is left in `started`,
    // which the tests verify first.
    explicit LoadBoxBench(const QString& peripheral, double loadCurrentError = 0)
    {
        SimDromilScenario scenario;
        scenario.peripheral = peripheral;
        scenario.loadCurrentError = loadCurrentError;
        bench.setScenario(scenario);
        SerialComm::Timings timings;
        timings.tickMs = 0;
        timings.jumpSettleMs = 0;
        timings.timeoutScale = 10; // a loaded host (sanitizers, parallel tests) may pause the line
        // The bench and the worker hold the same clock object, so one advance moves both and
        // timeouts cannot drift apart.
        timings.clock = clock;
        scm = new SerialComm(timings);
        requester.connectTo(scm);
        // The bench has to be up first; if it fails, the worker is not started at all.
        started = bench.start().errorCode == 0 && scm->startWorker(true).errorCode == 0;
    }
    // Runs before the members are destroyed, so the worker is gone while the bench, the clock and
    // the scratch root it works with still exist.
    ~LoadBoxBench() { ThreadedWorker::destroyAndWait(scm); }
    // The worker is held by a raw pointer that the destructor destroys, so a copy would destroy it
    // twice.
    LoadBoxBench(const LoadBoxBench&) = delete;
    LoadBoxBench& operator=(const LoadBoxBench&) = delete;

    // Blocks until the job has run on the worker's thread, which is why the jobs may capture
    // locals by reference. Calling it from the worker's own thread would deadlock.
    void onWorker(const std::function<void()>& job) { QMetaObject::invokeMethod(scm, job, Qt::BlockingQueuedConnection); }

    // One 200 ms tick; the worker sees the bench's measurement first unless
    // the test scripts it. Put from this thread, as the engine puts it.
    void tick()
    {
        // Time moves first and the measurement is in place before the state machine runs, so each
        // pass works with the new time and the new reading. On return the pass is complete and its
        // results can be checked.
        clock->advance(200);
        scm->waitingTdResults()->put(scriptedTd ? *scriptedTd : bench.measurement());
        onWorker([&] { scm->processStateMachine(); });
    }
    // Ticks until the peripheral is in that state; false after `limit` ticks.
    bool tickUntil(PerifState state, int limit = 60)
    {
        // Ticks before it looks, so a state that already holds at the call must still hold, or
        // come back, after a tick. The default limit is 60 ticks, 12 s of virtual time.
        for (int i = 0; i < limit; ++i) {
            tick();
            if (perif().perifState == state)
                return true;
        }
        return false;
    }
    SerialComPerifStatus perif()
    {
        // The record is copied on the worker's thread, so the test never reads it while the state
        // machine is changing it.
        SerialComPerifStatus record;
        onWorker([&] { record = scm->perifRecord(); });
        return record;
    }
    // The load box voltage follows is800Vdc alone, 800 or 400 V, and the pre-charge voltage is
    // fixed at 350 V; `volts` and `amps` set just the actual test values. The status waits in the
    // worker's mailbox, so a tick is needed before it shows any effect.
    void setSession(quint32 ccmState, PortType::PORT_TYPE portType, double volts, double amps, bool is800Vdc = false)
    {
        ChargerControllerStatus status;
        status.ccmState = ChargerControllerStatus::CCM_STATE(ccmState);
        status.chargeParam.portType = portType;
        status.chargeParam.preChargeVoltage = 350;
        status.chargeParam.loadBoxVoltage = is800Vdc ? 800 : 400;
        status.chargeParam.is800Vdc = is800Vdc;
        status.actualTestVoltage = volts;
        status.actualTestCurrent = amps;
        scm->waitingCcmStatus()->put(status);
    }
    ErrorCodeString ask(const std::function<void(SerialComm&, const eLambda&)>& call)
    {
        // The 999 answer stands until the callback replaces it, so a request that is never
        // answered cannot pass for a success. Both the call and the callback are captured by
        // value, as they run on another thread.
        const AwaitedAnswer<ErrorCodeString> answer(ErrorCodeString(999, QStringLiteral("no answer")));
        SerialComm* worker = scm;
        requester.request([worker, call, callback = answer.callback()] { call(*worker, callback); });
        answer.wait();
        return answer.value();
    }
    // From power-up to the box monitored, then prepared for a test of that
    // port type up to its self-test.
    bool prepare(PortType::PORT_TYPE portType)
    {
        // Waits for both boards because the box gets its power through the GFCI board. Returns
        // false if they are not both monitoring within 60 ticks or if the worker refuses the
        // preparation.
        for (int i = 0; i < 60; ++i) {
            tick();
            SerialComGfciStatus gfci;
            onWorker([&] { gfci = scm->gfciRecord(); });
            if (gfci.isInMonitoringState() && perif().perifState == SerialComPerifStatus::PERIF_MONITORING)
                return ask([portType](SerialComm& s, const eLambda& done) { s.perifInit(portType, done); }).errorCode
                       == 0;
        }
        return false;
    }
    // Looked up by address at each call. Any peripheral name other than Dornel5 is taken as the
    // Dornel7.
    SimMcBoard* box() const { return bench.board(address()); }
    quint8 address() const
    {
        return bench.scenario().peripheral == QLatin1String("Dornel5") ? SimDromilBench::dornel5Address
                                                                       : SimDromilBench::dornel7Address;
    }
    // Counts requests since the bench started, including those sent during preparation.
    int sent(quint8 cmd0) const { return SerialCommRig::requests(box(), cmd0).size(); }

    ScratchRoot root; // first: outlives the line and the worker
    // Has to be declared before the bench, whose initializer uses it.
    std::shared_ptr<SimClock> clock = std::make_shared<SimClock>();
    SimDromilBench bench{clock};
    SerialComm* scm = nullptr;
    ScmRequester requester;
    // While null, ticks pass on the bench's own measurement; once set, they pass on this one,
    // which the test may change between ticks.
    std::unique_ptr<MetTdResults> scriptedTd;
    bool started = false;
};
}

void tst_SerialCommLoadBox::initTestCase()
{
    qRegisterMetaType<SerialComPerifStatus>();
    qRegisterMetaType<DromilTemperatures>();
}

void tst_SerialCommLoadBox::acTestRunsTheBoxsStepsAndTrimsItsCurrent_data()
{
    QTest::addColumn<QString>("peripheral");
    QTest::addColumn<QVector<int>>("states");
    QTest::addColumn<int>("trimCommand");
    QTest::addColumn<QByteArray>("modeHead");   // the mode (and the Dornel5's heater board)
    QTest::addColumn<QByteArray>("modeFloats"); // (pre-charge 350 V,) 240 V, 20 A

    // The Dornel7 goes from state 9 straight to 13, without the Dornel5's states 10 to 12. The
    // floats are little-endian: 00007043 is 0x43700000, 240 V, and 0000a041 is 0x41A00000, 20 A.
    QTest::newRow("Dornel7") << "Dornel7" << QVector<int>{4, 5, 6, 7, 8, 9, 13, 14, 15, 16}
                             << int(DORNEL7_AC_SINGLE_PHASE_ADJUST_BURDEN) << QByteArray::fromHex("02")
                             << QByteArray::fromHex("000070430000a041");
    // The Dornel5 is power-cycled again after its self-test.
    QTest::newRow("Dornel5") << "Dornel5" << QVector<int>{4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}
                             << int(DORNEL5_AC_SINGLE_PHASE_ADJUST_BURDEN) << QByteArray::fromHex("0100")
                             << QByteArray::fromHex("0000af43000070430000a041");
}

void tst_SerialCommLoadBox::acTestRunsTheBoxsStepsAndTrimsItsCurrent()
{
    QFETCH(QString, peripheral);
    QFETCH(QVector<int>, states);
    QFETCH(int, trimCommand);
    QFETCH(QByteArray, modeHead);
    QFETCH(QByteArray, modeFloats);

    LoadBoxBench rig(peripheral, -0.05);
    QVERIFY(rig.started);
    rig.setSession(ChargerControllerStatus::CCS1_AC_EVSE_CHARGING, PortType::CCS1_AC, 240, 20);
    QVERIFY(rig.prepare(PortType::CCS1_AC));
    // The line on VA: the vehicle in state C closes the charger's contactor.
    QCOMPARE(rig.ask([](SerialComm& s, const eLambda& done) { s.gfciSetCpState(EVSE_CP_STATE_C, done); }),
             ErrorCodeString());

    // Starts with the state prepare() left and grows only on a change, so a state that lasts many
    // ticks is listed once.
    QVector<int> seen{int(rig.perif().perifState)};
    QVector<qint64> trimsAt;
    double firstDraw = -1;
    for (int i = 0; i < 80 && trimsAt.size() < 3; ++i) {
        const int trims = rig.sent(quint8(trimCommand));
        // Read before the tick that could send the first trim, so it is the box's untrimmed draw:
        // 20 A less 5 %, 19 A.
        if (firstDraw < 0 && rig.perif().perifState == SerialComPerifStatus::PERIF_AC_ADJUST_BURDEN)
            firstDraw = rig.bench.measurement().chanInst[SimDromilBench::IA].acRms;
        rig.tick();
        // A trim is noticed by the count rising across the tick, and it is stamped with that
        // tick's time.
        if (rig.sent(quint8(trimCommand)) > trims)
            trimsAt << rig.clock->nowMs();
        const int state = int(rig.perif().perifState);
        if (state != seen.last())
            seen << state;
    }
    QCOMPARE(seen, states);

    // The AC mode at the session's voltage and current.
    const QVector<BppFrame> modes = SerialCommRig::requests(rig.box(), 103);
    QCOMPARE(modes.size(), 1);
    // Only the head and the tail of the body are compared, so bytes between them are not covered
    // here.
    QCOMPARE(modes[0].body.left(modeHead.size()).toHex(), modeHead.toHex());
    QCOMPARE(modes[0].body.right(modeFloats.size()).toHex(), modeFloats.toHex());

    // 5 % short before the trims, within 2 % after them, at most one a second.
    QVERIFY2(qAbs(firstDraw - 19.0) < 1e-3, qPrintable(QString::number(firstDraw)));
    QCOMPARE(trimsAt.size(), 3);
    for (int i = 1; i < trimsAt.size(); ++i)
        QVERIFY(trimsAt[i] - trimsAt[i - 1] >= 1000);
    const double drawn = rig.bench.measurement().chanInst[SimDromilBench::IA].acRms;
    // The tolerance is 0.4 A, less than the 1 A the box was short, so a trim that changed nothing
    // would fail.
    QVERIFY2(qAbs(drawn - 20.0) <= 0.02 * 20.0, qPrintable(QString::number(drawn)));

    // The session stops: the box waits for the charger, then goes idle.
    const int idles = rig.sent(101);
    rig.setSession(ChargerControllerStatus::CCS1_AC_EVSE_STOP_GOTO_STATE_B, PortType::CCS1_AC, 240, 20);
    rig.tick();
    QCOMPARE(rig.perif().perifState, SerialComPerifStatus::PERIF_WAIT_FOR_TEST_TO_FINISH);
    // A second tick in the same session state shows that waiting does not time out into an idle
    // command.
    rig.tick();
    QCOMPARE(rig.perif().perifState, SerialComPerifStatus::PERIF_WAIT_FOR_TEST_TO_FINISH);
    QCOMPARE(rig.sent(101), idles);
    rig.setSession(ChargerControllerStatus::CCS1_AC_EVSE_STAY_IN_STATE_B_FOR_A_SECOND, PortType::CCS1_AC, 240, 20);
    rig.tick();
    QCOMPARE(rig.perif().perifState, SerialComPerifStatus::PERIF_MONITORING);
    QCOMPARE(rig.sent(101), idles + 1);
}

void tst_SerialCommLoadBox::operatingPointPerTest_data()
{
    QTest::addColumn<QString>("peripheral");
    QTest::addColumn<int>("portType");
    QTest::addColumn<bool>("is800Vdc");
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("workingState");

    // Floats: 400 V 0x43C80000, 800 V 0x44480000, 350 V 0x43AF0000, 25 A 0x41C80000.
    QTest::newRow("Dornel7 DC 400 V") << "Dornel7" << int(PortType::CCS1_DC) << false << 104
                                      << QByteArray::fromHex("0000c8430000c841")
                                      << int(SerialComPerifStatus::PERIF_DORNEL7_DC_ENABLE_ACDC_PWR_SUPPLY);
    QTest::newRow("Dornel5 DC 400 V") << "Dornel5" << int(PortType::CCS1_DC) << false << 104
                                      << QByteArray::fromHex("0000af430000c8430000c841")
                                      << int(SerialComPerifStatus::PERIF_DORNEL5_DC_TEST_MODE);
    QTest::newRow("Dornel5 DC 800 V") << "Dornel5" << int(PortType::CCS1_DC) << true << 105
                                      << QByteArray::fromHex("0000af43000048440000c841")
                                      << int(SerialComPerifStatus::PERIF_DORNEL5_DC_TEST_MODE);
}

// The DC operating point, and the Dornel5's second power cycle after its
// self-test before it.
void tst_SerialCommLoadBox::operatingPointPerTest()
{
    QFETCH(QString, peripheral);
    QFETCH(int, portType);
    QFETCH(bool, is800Vdc);
    QFETCH(int, command);
    QFETCH(QByteArray, body);
    QFETCH(int, workingState);

    LoadBoxBench rig(peripheral);
    QVERIFY(rig.started);
    // The actual voltage is 400 in every row, yet the 800 V row expects 800 V in the body: the
    // operating point has to come from the charge parameters and not from the actual test voltage.
    rig.setSession(ChargerControllerStatus::CCS1_DC_EVSE_PRE_CHARGE_WAIT_LOADBOX, PortType::PORT_TYPE(portType), 400,
                   25, is800Vdc);
    QVERIFY(rig.prepare(PortType::PORT_TYPE(portType)));
    QVERIFY(rig.tickUntil(PerifState(workingState)));

    const QVector<BppFrame> modes = SerialCommRig::requests(rig.box(), quint8(command));
    QCOMPARE(modes.size(), 1);
    // The first byte is the mode, 3 for DC at 400 V and 4 for DC at 800 V.
    QCOMPARE(int(quint8(modes[0].body.at(0))), is800Vdc ? 4 : 3);
    // The floats after the mode (and the Dornel5's heater board).
    QCOMPARE(modes[0].body.mid(modes[0].body.size() - body.size()).toHex(), body.toHex());
    if (peripheral == QLatin1String("Dornel5")) {
        QVector<int> switches;
        for (const BppFrame& frame : SerialCommRig::requests(rig.bench.board(SimDromilBench::gfciAddress),
                                                             GFCI_SET_DORNEL_POWER_ENABLE))
            switches << frame.cmd1;
        // Monitoring's supply, the preparation's power cycle, the second one.
        QVERIFY(switches.size() >= 4);
        // Only the last four switches are compared, because monitoring may have switched the
        // supply earlier. Off, on, off, on are the two power cycles.
        QCOMPARE(switches.mid(switches.size() - 4), (QVector<int>{0, 1, 0, 1}));
    }
}

void tst_SerialCommLoadBox::dornel7RefusesAn800VTest()
{
    LoadBoxBench rig(QStringLiteral("Dornel7"));
    QVERIFY(rig.started);
    rig.setSession(ChargerControllerStatus::CCS1_DC_EVSE_PRE_CHARGE_WAIT_LOADBOX, PortType::CCS1_DC, 800, 25, true);
    // Preparation succeeds even for 800 V; the refusal comes only where the test mode would be
    // sent.
    QVERIFY(rig.prepare(PortType::CCS1_DC));
    QSignalSpy errors(rig.scm, &SerialComm::testingError);
    QVERIFY(rig.tickUntil(SerialComPerifStatus::PERIF_TESTING_ERROR));
    const SerialComPerifStatus record = rig.perif();
    QCOMPARE(record.lastKnownError,
             ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("Dornel7X doesn't support 800V DC Test")));
    QCOMPARE(record.lastKnownErrorState, SerialComPerifStatus::PERIF_ENABLE_TEST_MODE);
    // The error returns to the state that failed, so clearing it simply tries again. With the
    // session unchanged, one tick is enough to fail a second time.
    QCOMPARE(record.errorReturnState, SerialComPerifStatus::PERIF_ENABLE_TEST_MODE);
    QCOMPARE(errors.size(), 1);
    // The refused test must not fall back to the 400 V command.
    QCOMPARE(rig.sent(DORNEL7_GOTO_MODE_DC_400V), 0);

    // Cleared without a change of session, the refusal repeats.
    QCOMPARE(rig.ask([](SerialComm& s, const eLambda& done) { s.perifExitFromError(done); }), ErrorCodeString());
    rig.tick();
    QCOMPARE(rig.perif().perifState, SerialComPerifStatus::PERIF_TESTING_ERROR);
    QCOMPARE(rig.sent(DORNEL7_GOTO_MODE_DC_400V), 0);
}

// The DC current reaches 1.2 A, dips to 0.8 A after 400 ms and comes back:
// the supply is enabled only 600 ms after the dip.
void tst_SerialCommLoadBox::dcDipRestartsTheWaitForTheSupply()
{
    LoadBoxBench rig(QStringLiteral("Dornel7"));
    QVERIFY(rig.started);
    rig.setSession(ChargerControllerStatus::CCS1_DC_EVSE_PRE_CHARGE_WAIT_LOADBOX, PortType::CCS1_DC, 400, 25);
    QVERIFY(rig.prepare(PortType::CCS1_DC));
    // Scripted only now, so the preparation ran on the bench's own measurements. The vector needs
    // eight entries because the DC current is read from index 7.
    rig.scriptedTd = std::make_unique<MetTdResults>();
    rig.scriptedTd->chanAvg.resize(8);
    QVERIFY(rig.tickUntil(SerialComPerifStatus::PERIF_DORNEL7_DC_ENABLE_ACDC_PWR_SUPPLY));

    // One value for each 200 ms tick. The dip is at 600 ms and the enable comes at 1200 ms, in the
    // sixth entry; a wait that ran on through the dip would show a 1 by the fourth.
    const double amps[] = {1.2, 1.2, 0.8, 1.2, 1.2, 1.2};
    QVector<int> enabled;
    for (double a : amps) {
        rig.scriptedTd->chanAvg[7].dc = a;
        rig.tick();
        enabled << rig.sent(DORNEL7_DC_ENABLE_AC_DC_PWR_SUPPLY);
    }
    QCOMPARE(enabled, (QVector<int>{0, 0, 0, 0, 0, 1}));
    QCOMPARE(rig.perif().perifState, SerialComPerifStatus::PERIF_WAIT_FOR_TEST_TO_FINISH);
}

void tst_SerialCommLoadBox::boxDroppingToIdleIsAnError_data()
{
    QTest::addColumn<int>("lastErrCode");
    QTest::addColumn<QString>("coreError"); // noted by the box's core; empty: none
    QTest::addColumn<bool>("coreErrorRefused");
    QTest::addColumn<ErrorCodeString>("expected");

    const QString overTemp = QStringLiteral("[Load box] Unit has reached over the temperature limit!");
    // Three sources of text are covered. Without a code a fixed message is used; with one, the
    // text kept by the box's core wins, and the worker's own table steps in when that text is
    // refused or empty.
    QTest::newRow("no code") << 0 << QString() << false
                             << ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("Load box suddenly goes to idle mode "
                                                                               "without logging an error."));
    QTest::newRow("core error") << int(ERR_OVER_TEMP) << "Heater at 95 C" << false
                                << ErrorCodeString(ERR_OVER_TEMP, QStringLiteral("From load box: Heater at 95 C"));
    QTest::newRow("core error refused") << int(ERR_OVER_TEMP) << "Heater at 95 C" << true
                                        << ErrorCodeString(ERR_OVER_TEMP, overTemp);
    QTest::newRow("core kept no error") << int(ERR_OVER_TEMP) << QString() << false
                                        << ErrorCodeString(ERR_OVER_TEMP, overTemp);
}

void tst_SerialCommLoadBox::boxDroppingToIdleIsAnError()
{
    QFETCH(int, lastErrCode);
    QFETCH(QString, coreError);
    QFETCH(bool, coreErrorRefused);
    QFETCH(ErrorCodeString, expected);

    LoadBoxBench rig(QStringLiteral("Dornel7"));
    QVERIFY(rig.started);
    rig.setSession(ChargerControllerStatus::CCS1_AC_EVSE_CHARGING, PortType::CCS1_AC, 240, 20);
    QVERIFY(rig.prepare(PortType::CCS1_AC));
    QVERIFY(rig.tickUntil(SerialComPerifStatus::PERIF_WAIT_FOR_CORRECT_DEVICE_SUBSTATE));
    if (!coreError.isEmpty()) {
        // The state is a copy, so the noted error reaches the board only through setState().
        SimMcBoardState state = rig.box()->state();
        state.noteError(lastErrCode, coreError);
        rig.box()->setState(state);
    }
    if (coreErrorRefused)
        rig.box()->setFault(SimMcFault::nak(SimMcFault::Nak, ERR_BAD_DATA).onCommand(MC_CMN_GET_LAST_ERR));
    rig.bench.dornel7().setDropToIdle(true, lastErrCode);
    QVERIFY(rig.tickUntil(SerialComPerifStatus::PERIF_TESTING_ERROR, 10));
    const SerialComPerifStatus record = rig.perif();
    QCOMPARE(record.lastKnownError, expected);
    // Clearing this error leads back to monitoring and not into the interrupted test.
    QCOMPARE(record.errorReturnState, SerialComPerifStatus::PERIF_MONITORING);
}

void tst_SerialCommLoadBox::selfTestFailureRepeatsTheSelfTest()
{
    LoadBoxBench rig(QStringLiteral("Dornel7"));
    QVERIFY(rig.started);
    // Set before the preparation, so the very first self-test fails.
    rig.bench.dornel7().setSelfTestFailure(ERR_SELF_TEST_SHORT_SENSED);
    QVERIFY(rig.prepare(PortType::CCS1_AC));
    QVERIFY(rig.tickUntil(SerialComPerifStatus::PERIF_TESTING_ERROR));
    SerialComPerifStatus record = rig.perif();
    QCOMPARE(record.lastKnownError, LoadBoxErrors::getErrorCodeString(ERR_SELF_TEST_SHORT_SENSED));
    QCOMPARE(record.lastKnownErrorState, SerialComPerifStatus::PERIF_WAIT_SELF_TEST_TO_FINISH);
    QCOMPARE(record.errorReturnState, SerialComPerifStatus::PERIF_START_SELF_TEST);

    // The failure is lifted before the error is cleared; otherwise the repeated self-test would
    // fail as well.
    rig.bench.dornel7().setSelfTestFailure(0);
    QCOMPARE(rig.ask([](SerialComm& s, const eLambda& done) { s.perifExitFromError(done); }), ErrorCodeString());
    QVERIFY(rig.tickUntil(SerialComPerifStatus::PERIF_WAIT_FOR_PRECHARGE_READY));
    // One command for the failed self-test and one for its repeat.
    QCOMPARE(rig.sent(DORNEL7_GOTO_MODE_SELF_TEST), 2);
}

void tst_SerialCommLoadBox::skippedSelfTest_data()
{
    QTest::addColumn<QString>("peripheral");
    QTest::addColumn<int>("afterWait");
    QTest::newRow("Dornel7") << "Dornel7" << int(SerialComPerifStatus::PERIF_WAIT_FOR_PRECHARGE_READY);
    // The second power cycle still happens.
    QTest::newRow("Dornel5") << "Dornel5" << int(SerialComPerifStatus::PERIF_TURN_OFF_POWER_2);
}

void tst_SerialCommLoadBox::skippedSelfTest()
{
    QFETCH(QString, peripheral);
    QFETCH(int, afterWait);
    LoadBoxBench rig(peripheral);
    QVERIFY(rig.started);
    DromilPreferences prefs;
    prefs.skipLoadboxSelfTest = true;
    // The preference is handed over on the worker's thread and before the preparation, so it holds
    // by the time the self-test is due.
    rig.onWorker([&] { rig.scm->userPrefChanged(prefs); });
    QVERIFY(rig.prepare(PortType::CCS1_AC));
    QVERIFY(rig.tickUntil(SerialComPerifStatus::PERIF_START_SELF_TEST));
    // Skipping does not leave out states: start and wait each still take one tick, but command 102
    // is not sent.
    rig.tick();
    QCOMPARE(rig.perif().perifState, SerialComPerifStatus::PERIF_WAIT_SELF_TEST_TO_FINISH);
    rig.tick();
    QCOMPARE(int(rig.perif().perifState), afterWait);
    QCOMPARE(rig.sent(102), 0);
}

void tst_SerialCommLoadBox::noCurrentSkipsTheTrim()
{
    LoadBoxBench rig(QStringLiteral("Dornel7"));
    QVERIFY(rig.started);
    // With 0 A there is nothing to trim towards, so the machine should go on to waiting for the
    // end of the test.
    rig.setSession(ChargerControllerStatus::CCS1_AC_EVSE_CHARGING, PortType::CCS1_AC, 240, 0);
    QVERIFY(rig.prepare(PortType::CCS1_AC));
    QVERIFY(rig.tickUntil(SerialComPerifStatus::PERIF_WAIT_FOR_CORRECT_DEVICE_SUBSTATE));
    QVERIFY(rig.tickUntil(SerialComPerifStatus::PERIF_WAIT_FOR_TEST_TO_FINISH, 10));
    // Five ticks are a full second, the interval at which trims would otherwise be repeated.
    for (int i = 0; i < 5; ++i)
        rig.tick();
    QCOMPARE(rig.perif().perifState, SerialComPerifStatus::PERIF_WAIT_FOR_TEST_TO_FINISH);
    QCOMPARE(rig.sent(DORNEL7_AC_SINGLE_PHASE_ADJUST_BURDEN), 0);
}

// A DC test's stop reaches the Dornel5 as its post-charge command, after
// which the box idles by itself.
void tst_SerialCommLoadBox::dornel5DcStopGoesThroughPostCharge()
{
    LoadBoxBench rig(QStringLiteral("Dornel5"));
    QVERIFY(rig.started);
    rig.setSession(ChargerControllerStatus::CCS1_DC_EVSE_CHARGING, PortType::CCS1_DC, 400, 25);
    QVERIFY(rig.prepare(PortType::CCS1_DC));
    QVERIFY(rig.tickUntil(SerialComPerifStatus::PERIF_DORNEL5_DC_TEST_MODE));
    rig.tick();
    // While the session is charging, the command must not go out.
    QCOMPARE(rig.sent(DORNEL5_START_DC_POST_CHARGE_MODE), 0);

    rig.setSession(ChargerControllerStatus::CCS1_DC_EVSE_PLC_STOP_CHARGE, PortType::CCS1_DC, 400, 25);
    rig.tick();
    QCOMPARE(rig.sent(DORNEL5_START_DC_POST_CHARGE_MODE), 1);
    QCOMPARE(rig.perif().perifState, SerialComPerifStatus::PERIF_WAIT_FOR_TEST_TO_FINISH);
    QVERIFY(rig.tickUntil(SerialComPerifStatus::PERIF_MONITORING));
    // Sent once only, although the machine went on ticking in the waiting state until the box was
    // idle.
    QCOMPARE(rig.sent(DORNEL5_START_DC_POST_CHARGE_MODE), 1);
    // The box going idle after its post-charge is expected, unlike the sudden drop in
    // boxDroppingToIdleIsAnError().
    QCOMPARE(rig.perif().lastKnownError, ErrorCodeString());
}

void tst_SerialCommLoadBox::refusedSelfTestCommandIsAnError()
{
    LoadBoxBench rig(QStringLiteral("Dornel7"));
    QVERIFY(rig.started);
    QVERIFY(rig.prepare(PortType::CCS1_AC));
    QVERIFY(rig.tickUntil(SerialComPerifStatus::PERIF_START_SELF_TEST));
    // The command goes out on the tick after this state is entered, so the fault is still in time
    // to refuse it.
    rig.box()->setFault(SimMcFault::nak(SimMcFault::Nak, ERR_BAD_DATA, QStringLiteral("lid open")).onCommand(102));
    rig.tick();
    const SerialComPerifStatus record = rig.perif();
    QCOMPARE(record.perifState, SerialComPerifStatus::PERIF_TESTING_ERROR);
    QCOMPARE(record.lastKnownError.errorCode, qint32(ERR_BAD_DATA));
    // The message opens with a fixed text; what follows it is not checked here.
    QVERIFY2(record.lastKnownError.errorString.startsWith(
                 QStringLiteral("Error encountered when giving the command to load box to start self test: ")),
             qPrintable(record.lastKnownError.errorString));
    QCOMPARE(record.errorReturnState, SerialComPerifStatus::PERIF_START_SELF_TEST);
}

// The Dornel5 silent after its second power cycle: an error at 2 s that,
// cleared, power-cycles it again.
void tst_SerialCommLoadBox::silentDornel5AfterTheSecondPowerCycle()
{
    LoadBoxBench rig(QStringLiteral("Dornel5"));
    QVERIFY(rig.started);
    QVERIFY(rig.prepare(PortType::CCS1_AC));
    QVERIFY(rig.tickUntil(SerialComPerifStatus::PERIF_TURN_ON_POWER_2));
    // Set only at the second power-on, so the ping after the first power cycle was answered
    // normally. The fault has no count and stays in force.
    rig.box()->setFault(SimMcFault::of(SimMcFault::NoAck).onCommand(MC_CMN_COM_CHECK));
    QVERIFY(rig.tickUntil(SerialComPerifStatus::PERIF_PING_DEVICE_2, 5));
    const qint64 pingFrom = rig.clock->nowMs();
    // Fifteen ticks are 3 s, enough to pass the 2 s limit, which has to be exceeded and not just
    // reached.
    QVERIFY(rig.tickUntil(SerialComPerifStatus::PERIF_TESTING_ERROR, 15));
    QVERIFY(rig.clock->nowMs() - pingFrom > 2000);
    const SerialComPerifStatus record = rig.perif();
    QCOMPARE(record.lastKnownError,
             ErrorCodeString(ERR_INTERNAL, QStringLiteral("Load box failed to respond after resetting the unit.")));
    QCOMPARE(record.errorReturnState, SerialComPerifStatus::PERIF_TURN_OFF_POWER_2);
}

// A refused trim is not an error and is tried again on the next tick.
void tst_SerialCommLoadBox::refusedTrimIsRetried()
{
    LoadBoxBench rig(QStringLiteral("Dornel7"));
    QVERIFY(rig.started);
    rig.setSession(ChargerControllerStatus::CCS1_AC_EVSE_CHARGING, PortType::CCS1_AC, 240, 20);
    QVERIFY(rig.prepare(PortType::CCS1_AC));
    QVERIFY(rig.tickUntil(SerialComPerifStatus::PERIF_AC_ADJUST_BURDEN));
    rig.box()->setFault(
        SimMcFault::nak(SimMcFault::Nak, ERR_BAD_DATA).onCommand(DORNEL7_AC_SINGLE_PHASE_ADJUST_BURDEN).times(3));
    QSignalSpy errors(rig.scm, &SerialComm::testingError);
    QVector<qint64> trimsAt;
    for (int i = 0; i < 10 && trimsAt.size() < 2; ++i) {
        const int before = rig.sent(DORNEL7_AC_SINGLE_PHASE_ADJUST_BURDEN);
        rig.tick();
        if (rig.sent(DORNEL7_AC_SINGLE_PHASE_ADJUST_BURDEN) > before)
            trimsAt << rig.clock->nowMs();
    }
    QCOMPARE(trimsAt.size(), 2);
    // The retry comes one tick later, whereas trims that are accepted lie at least 1000 ms apart.
    QCOMPARE(trimsAt[1] - trimsAt[0], qint64(200));
    QCOMPARE(rig.perif().perifState, SerialComPerifStatus::PERIF_AC_ADJUST_BURDEN);
    QCOMPARE(errors.size(), 0);
}

void tst_SerialCommLoadBox::failedDeviceDataReadsAndALostAck_data()
{
    QTest::addColumn<bool>("lostAck");
    QTest::newRow("device data refused") << false;
    QTest::newRow("status ACK lost") << true;
}

void tst_SerialCommLoadBox::failedDeviceDataReadsAndALostAck()
{
    QFETCH(bool, lostAck);
    LoadBoxBench rig(QStringLiteral("Dornel7"));
    QVERIFY(rig.started);
    rig.setSession(ChargerControllerStatus::CCS1_AC_EVSE_CHARGING, PortType::CCS1_AC, 240, 20);
    QVERIFY(rig.prepare(PortType::CCS1_AC));
    QVERIFY(rig.tickUntil(SerialComPerifStatus::PERIF_AC_ADJUST_BURDEN));
    QSignalSpy errors(rig.scm, &SerialComm::testingError);
    // Both cases allow two failures in a row and act on the third, but differently: lost status
    // answers lead to scanning without an error signal, refused device data to a testing error.
    if (lostAck) {
        // A late answer mid-test is polled on; three unanswered polls: gone.
        rig.box()->setFault(SimMcFault::of(SimMcFault::NoAck).onCommand(DORNEL7_GET_STATUS));
        rig.tick();
        rig.tick();
        QCOMPARE(rig.perif().perifState, SerialComPerifStatus::PERIF_AC_ADJUST_BURDEN);
        rig.tick();
        QCOMPARE(rig.perif().perifState, SerialComPerifStatus::PERIF_SCANNING_STATE);
        QCOMPARE(errors.size(), 0);
        return;
    }
    rig.box()->setFault(SimMcFault::nak(SimMcFault::Nak, ERR_BAD_DATA, QStringLiteral("busy")).onCommand(MC_CMN_GET_DEVICE_DATA));
    rig.tick();
    rig.tick();
    QCOMPARE(rig.perif().perifState, SerialComPerifStatus::PERIF_AC_ADJUST_BURDEN);
    QCOMPARE(errors.size(), 0);
    rig.tick();
    QCOMPARE(rig.perif().perifState, SerialComPerifStatus::PERIF_TESTING_ERROR);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors[0][0].toString(), QStringLiteral("PERIF"));
    // Clearing the error would take the machine back to trimming, where it was when the reads
    // failed.
    QCOMPARE(rig.perif().errorReturnState, SerialComPerifStatus::PERIF_AC_ADJUST_BURDEN);
}

void tst_SerialCommLoadBox::errorTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    // The rows sit at the edges of the two blocks of codes, 20100 to 20108 and 20200 to 20221. A
    // code outside them keeps its number and gets an empty text.
    QTest::newRow("first") << 20100 << "[Load box] E-Stop has been pressed!";
    QTest::newRow("last of the first block") << 20108 << "[Load box] In wrong operating mode!";
    QTest::newRow("gap") << 20109 << "";
    QTest::newRow("second block") << 20200 << "[Load box] 24V S1 supply is not on!";
    QTest::newRow("last") << 20221 << "[Load box] Self test: Self test current is not within the range!";
    QTest::newRow("unknown") << 7 << "";
}

void tst_SerialCommLoadBox::errorTexts()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(LoadBoxErrors::getErrorCodeString(code), ErrorCodeString(code, text));
}

// The moc output is included last because it needs the full declaration of the class above.
ORVANE_TEST_GUILESS_MAIN(tst_SerialCommLoadBox)
#include "tst_SerialCommLoadBox.moc"
