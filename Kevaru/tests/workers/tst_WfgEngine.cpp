/*
 * Steps a simulated unit tick by tick and checks the generator engine's state machine, the words
 * it writes to the shared ring and its reactions to faults. A typical test settles the start-up
 * power-off first, requests an output with powerOnNow(), then steps the rig until the state, error
 * or report it waits for appears. The ring is read through the M4's shared memory, while engine
 * members that need a consistent snapshot are copied inside inEngine(). Metrology runs only in
 * rigs built with true as second argument; elsewhere the feedback is missing, and some tests
 * depend on that.
 */
#include "helpers/WfgRig.h"
#include "helpers/TestRegistry.h"

#include "Common/drivers/WatchdogGrace.h"

#include <QScopeGuard>
#include <QTest>

#include <algorithm>
#include <set>

namespace {
using State = I_WfgEngine::State;
constexpr qint32 ringWords = WfgEngine::fifoWords;

// Words to go forward from one index to the other, from 0 to ringWords - 1. In C++ the remainder
// of a negative number is negative, hence the second round: from ringWords - 6 to 12 the first
// remainder is 18 - ringWords, and the result is 18. A full lap cannot be told from standing
// still.
qint32 ringDistance(qint32 from, qint32 to)
{
    return ((to - from) % ringWords + ringWords) % ringWords;
}

// Takes an index that has run past the end or below zero and folds it into the ring, so callers
// can add offsets without wrapping them.
quint32 fifoWord(M4Shared* shared, qint64 index)
{
    return shared->wfgDataBuffer[((index % ringWords) + ringWords) % ringWords];
}

QString codes(const std::vector<ErrorCodeString>& errors)
{
    QStringList list;
    for (const ErrorCodeString& e : errors)
        list << e.toString();
    return list.join(QLatin1String(" | "));
}
}

class tst_WfgEngine : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startsOff();
    void powerOnWalksThroughTheStates();
    void boundaryInsideATick();
    void busyUntilTheWaveformPlays();
    void emptySetupSettlesOff();
    void stalledReadIndex_data();
    void stalledReadIndex();
    void stallWithinTheGraceIsNoError();
    void openCurrentLoop();
    void resultsOnlyWhileTheOutputIsOn();
    void missingFeedback_data();
    void missingFeedback();
    void withoutSharedMemory();
    void brownout_data();
    void brownout();

private:
    std::unique_ptr<LogCapture> logs;
};

void tst_WfgEngine::init()
{
    // Qt Test calls init() before each test and each data row, so the log lines counted in a test
    // are its own.
    logs = std::make_unique<LogCapture>();
}

void tst_WfgEngine::cleanup()
{
    logs.reset();
}

// Start-up ends with a forced power-off that settles with the output off:
// the DACs run locked to the line at 60 Hz and no amplifier is on.
void tst_WfgEngine::startsOff()
{
    WfgRig rig;
    QCOMPARE(rig.ctChecked, ErrorCodeString());
    QVERIFY(rig.settle(State::Off));
    // Start-up itself reports one empty set-up. Tests that count reports therefore clear setups
    // after settling.
    QCOMPARE(rig.wfg->setups.size(), size_t(1));
    QVERIFY(rig.wfg->setups.back().isEmpty());
    const auto ct = rig.unit.unit->ctBoard();
    QVERIFY(ct->bit(CtBoardFpga::controlReg, CtBoardFpga::DacBit));
    // The divider is spread over two byte registers, low byte first: 0x00 and 0x14 give 0x1400,
    // which is 5120.
    QCOMPARE(ct->writable(CtBoardFpga::dacDividerLowReg) | ct->writable(CtBoardFpga::dacDividerLowReg + 1) << 8, 5120);
    QCOMPARE(ct->writable(CtBoardFpga::relayCAmpReg) & 0x70, 0);
    QCOMPARE(rig.shared()->wfgWordSize, quint16(18));
    QCOMPARE(rig.shared()->wfgBufferSize, quint32(24576));
    QVERIFY(rig.shared()->wfgEnabled);
    QVERIFY(rig.wfg->errors.empty());
}

// States 1 to 5 in order; the boundary frame carries the amplitude words;
// the amplifier is on before the new waveform reaches the DAC; the set-up is
// reported once, when it has settled.
void tst_WfgEngine::powerOnWalksThroughTheStates()
{
    WfgRig rig;
    QVERIFY(rig.settle(State::Off));
    rig.wfg->setups.clear();
    rig.drive({0});
    const WfgSetup request = currents(2.0, 30);
    QCOMPARE(rig.wfg->powerOnNow(request), ErrorCodeString());

    // powerOnNow() changes the state before it returns, so the first state is taken before any
    // step. After that only changes are recorded, however many ticks a state lasts.
    std::vector<State> seen{rig.wfg->stateNow()};
    for (int n = 0; n < 100 && seen.back() != State::On; ++n) {
        rig.step();
        const State now = rig.wfg->stateNow();
        if (now == seen.back())
            continue;
        seen.push_back(now);
        if (now == State::EnablingAmplifiers) {
            const qint32 boundary = rig.wfg->newDataZcIndex;
            QCOMPARE(boundary % WfgFifoWriter::wordsPerCycle, 0);
            // The IA slot carries 2.0 A times 9659.02 counts per ampere, rounded to 19318, with
            // bit 0x20000 set. The other five slots carry the same bit with amplitude 0.
            QCOMPARE(fifoWord(rig.shared(), boundary + 3), 0x20000u | 19318u);
            for (int c : {0, 1, 2, 4, 5})
                QCOMPARE(fifoWord(rig.shared(), boundary + c), 0x20000u);
            QVERIFY(!rig.amplifierBit(3));
        }
        if (now == State::Starting) {
            QVERIFY(rig.amplifierBit(3));
            // The distance from the core's read index to the boundary must be above zero, since
            // the new waveform has not been reached yet, and within the lead, so the amplifier is
            // not switched on too early.
            const qint32 ahead = ringDistance(qint32(rig.shared()->wfgBufferIndex), rig.wfg->newDataZcIndex);
            QVERIFY2(ahead > 0 && ahead <= I_WfgEngine::amplifierLeadWords, qPrintable(QString::number(ahead)));
        }
    }
    QCOMPARE(seen, (std::vector<State>{State::Switching, State::EnablingAmplifiers, State::Starting, State::Settling,
                                        State::On}));
    QCOMPARE(rig.wfg->setups.size(), size_t(1));
    QCOMPARE(rig.wfg->setups.front(), request);
    QVERIFY(!rig.amplifierBit(4));
    QVERIFY(!rig.amplifierBit(5));
    // Runs on after settling to show that the set-up is not reported a second time.
    rig.run(0.3);
    QCOMPARE(rig.wfg->setups.size(), size_t(1));
    QVERIFY2(rig.wfg->errors.empty(), qPrintable(codes(rig.wfg->errors)));
}

// The tick that reaches the boundary writes the old waveform up to it, the
// amplitude frame at it and the new waveform after it.
void tst_WfgEngine::boundaryInsideATick()
{
    WfgRig rig;
    rig.drive({0});
    QVERIFY(rig.settle(State::Off));
    QCOMPARE(rig.wfg->powerOnNow(currents(2.0, 0)), ErrorCodeString());
    QVERIFY(rig.settle(State::On));
    // Same current, other phase: the samples of the two waveforms differ, which lets the
    // comparison below tell them apart.
    QCOMPARE(rig.wfg->powerOnNow(currents(2.0, 90)), ErrorCodeString());

    for (int n = 0; n < 10; ++n) {
        WfgWaveformSet before;
        WfgWaveformSet after;
        qint32 last = 0;
        qint64 local = 0;
        // The snapshot is taken in the engine's thread just before the step. It holds the old and
        // the new waveform, the write position in the ring and the position within the waveform;
        // the step changes these, so they could not be recovered afterwards.
        rig.wfg->inEngine([&] {
            before = rig.wfg->playing;
            after = rig.wfg->waiting;
            last = rig.wfg->fifo.lastIndex();
            local = rig.wfg->fifo.bufferIndex();
        });
        rig.step();
        if (rig.wfg->stateNow() != State::EnablingAmplifiers)
            continue;
        const qint32 boundary = rig.wfg->newDataZcIndex;
        // A frame is six words, one per channel. The check below demands at least one old frame
        // and at least one frame from the boundary on in the same tick, or the test would not
        // exercise the switch.
        const qint32 framesBefore = ringDistance(last, boundary) / 6;
        const qint32 frames = ringDistance(last, rig.wfg->fifo.lastIndex()) / 6;
        QVERIFY2(framesBefore > 0 && framesBefore < frames, qPrintable(QStringLiteral("%1 of %2").arg(framesBefore).arg(frames)));
        QVERIFY(before.dacDataBuffer[3] != after.dacDataBuffer[3]);
        for (qint32 i = 0; i < frames; ++i) {
            for (int c = 0; c < 6; ++c) {
                const QVector<quint32>& old = before.dacDataBuffer[size_t(c)];
                const QVector<quint32>& fresh = after.dacDataBuffer[size_t(c)];
                // With 10 frames before the boundary, frames 0 to 9 come from the old waveform,
                // frame 10 holds the amplitudes and frame 11 onwards is new. The position local +
                // i runs on across the switch, so the new waveform starts neither at its beginning
                // nor one frame late, and the amplitude frame takes the place of one sample.
                const quint32 expected = i < framesBefore    ? old.at(int((local + i) % old.size()))
                                         : i == framesBefore ? after.dacAmplitudes[size_t(c)]
                                                             : fresh.at(int((local + i) % fresh.size()));
                QCOMPARE(fifoWord(rig.shared(), qint64(last) + 6 * i + c), expected);
            }
        }
        return;
    }
    QFAIL("no switch");
}

// A power-on is refused while the previous one is on its way; a power-off
// never is.
void tst_WfgEngine::busyUntilTheWaveformPlays()
{
    WfgRig rig;
    rig.drive({0});
    QVERIFY(rig.settle(State::Off));
    rig.wfg->setups.clear();
    QCOMPARE(rig.wfg->powerOnNow(currents(1.0)), ErrorCodeString());
    std::set<State> refusedIn;
    const ErrorCodeString busy(ERR_BUSY, "Previous power on command has not finished processing");
    for (int n = 0; n < 100; ++n) {
        const State now = rig.wfg->stateNow();
        if (now == State::On)
            break;
        // Asked again in each state on the way. A request that slipped through would also show up
        // later as 3 A in playing.
        QCOMPARE(rig.wfg->powerOnNow(currents(3.0)), busy);
        refusedIn.insert(now);
        rig.step();
    }
    QCOMPARE(refusedIn, (std::set<State>{State::Switching, State::EnablingAmplifiers, State::Starting, State::Settling}));
    QCOMPARE(rig.wfg->playing.targetSetup.rmsIa, 1.0);

    // Accepted, since the output is On again. The power-off that follows one step later meets this
    // request still under way and must be taken all the same.
    QCOMPARE(rig.wfg->powerOnNow(currents(3.0)), ErrorCodeString());
    rig.step();
    QCOMPARE(rig.wfg->powerOffNow(), ErrorCodeString());
    QVERIFY(rig.settle(State::Off));
    QVERIFY(rig.wfg->setups.back().isEmpty());
    QVERIFY(!rig.amplifierBit(3));
}

void tst_WfgEngine::emptySetupSettlesOff()
{
    WfgRig rig;
    QVERIFY(rig.settle(State::Off));
    rig.wfg->setups.clear();
    QCOMPARE(rig.wfg->powerOnNow(WfgSetup()), ErrorCodeString());
    std::vector<State> seen{rig.wfg->stateNow()};
    while (seen.back() != State::Off && seen.size() < 10) {
        rig.step();
        if (rig.wfg->stateNow() != seen.back())
            seen.push_back(rig.wfg->stateNow());
    }
    // An empty set-up takes the same path as a real one and parts from it only at the end, in Off
    // instead of On.
    QCOMPARE(seen, (std::vector<State>{State::Switching, State::EnablingAmplifiers, State::Starting, State::Settling,
                                        State::Off}));
    QCOMPARE(rig.wfg->setups.size(), size_t(1));
    QCOMPARE(rig.wfg->setups.front(), WfgSetup());
    QCOMPARE(rig.unit.unit->ctBoard()->writable(CtBoardFpga::relayCAmpReg) & 0x70, 0);
}

void tst_WfgEngine::stalledReadIndex_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("reports");
    // Only a running board makes a standing read index an error. With the DACs disabled or the
    // FPGA in reset no movement is expected, so nothing is reported.
    QTest::newRow("running") << "running" << 1;
    QTest::newRow("DACs disabled") << "dacsOff" << 0;
    QTest::newRow("FPGA held in reset") << "reset" << 0;
}

// Three ticks without movement: one report, and the output forced off at
// once; more standing ticks report nothing; once the index moves again that
// is logged once.
void tst_WfgEngine::stalledReadIndex()
{
    QFETCH(QString, board);
    QFETCH(int, reports);
    WfgRig rig;
    rig.drive({0});
    QVERIFY(rig.settle(State::Off));
    QCOMPARE(rig.wfg->powerOnNow(currents(2.0)), ErrorCodeString());
    QVERIFY(rig.settle(State::On));
    if (board == QLatin1String("dacsOff"))
        CtBoardFpga(rig.unit.clock).setDacEnabled(false);
    if (board == QLatin1String("reset"))
        rig.unit.root.writeFile("/sys/class/gpio/gpio130/value", "0\n");

    rig.core().setFault(SimKevaruCompanionCore::WfgStall, true);
    const ErrorCodeString stalled(ERR_INTERNAL, "Critical internal DAC error!");
    // No error may exist before any of the three steps, so the report has to come with the third
    // tick and not sooner.
    for (int n = 0; n < 3; ++n) {
        QVERIFY(rig.wfg->errors.empty());
        rig.step();
    }
    QCOMPARE(int(rig.wfg->errors.size()), reports);
    if (reports == 0)
        return;
    QCOMPARE(rig.wfg->errors.front(), stalled);
    QVERIFY(!rig.amplifierBit(3));
    // The forced power-off has begun but cannot finish while the index stands still; it settles
    // only after the fault is removed below.
    QCOMPARE(rig.wfg->stateNow(), State::Switching);
    QCOMPARE(logs->all().filter("M4 is not sending DAC data. Prev:").size(), 1);
    rig.run(0.3);
    QCOMPARE(int(rig.wfg->errors.size()), 1);

    rig.core().setFault(SimKevaruCompanionCore::WfgStall, false);
    QVERIFY(rig.settle(State::Off));
    rig.run(0.3);
    QCOMPARE(logs->all().filter("M4 is sending DAC data!!!").size(), 1);
    QCOMPARE(int(rig.wfg->errors.size()), 1);
}

// A simulated core paced by a busy host widens the grace: a read index that
// stands for less than it is no device error; one that stands longer still is.
void tst_WfgEngine::stallWithinTheGraceIsNoError()
{
    WfgRig rig;
    rig.drive({0});
    QVERIFY(rig.settle(State::Off));
    QCOMPARE(rig.wfg->powerOnNow(currents(2.0)), ErrorCodeString());
    QVERIFY(rig.settle(State::On));
    // Without the metrology engine the feedback goes missing meanwhile: only
    // the read-index check counts here.
    const ErrorCodeString stalled(ERR_INTERNAL, "Critical internal DAC error!");
    // Counts this one error and ignores the others, because missing feedback raises its own during
    // the long wait.
    const auto stallReports = [&] { return int(std::count(rig.wfg->errors.begin(), rig.wfg->errors.end(), stalled)); };
    WatchdogGrace::setGraceMs(WatchdogGrace::hostPacedCoreMs);
    rig.core().setFault(SimKevaruCompanionCore::WfgStall, true);
    // Stops 0.2 s short of the grace; the next run of 0.4 s ends 0.2 s past it.
    rig.run(WatchdogGrace::hostPacedCoreMs / 1000.0 - 0.2);
    const int withinTheGrace = stallReports();
    rig.run(0.4);
    // Reset before the comparisons: a failing QCOMPARE returns from the test at once, and the
    // widened grace would then stay in force for the tests that follow.
    WatchdogGrace::setGraceMs(0);
    QCOMPARE(withinTheGrace, 0);
    QCOMPARE(stallReports(), 1);
}

// The metrology engine finds no current in IA for five cycles: an open
// circuit on IA, and IA alone goes off.
void tst_WfgEngine::openCurrentLoop()
{
    WfgRig rig(SimKevaruScenario(), true);
    rig.drive({0, 1});
    QVERIFY(rig.settle(State::Off));
    QCOMPARE(rig.wfg->powerOnNow(currents(2.0, 0, 1.5, 120)), ErrorCodeString());
    QVERIFY(rig.settle(State::On));
    rig.run(1);
    QVERIFY2(rig.wfg->errors.empty(), qPrintable(codes(rig.wfg->errors)));

    SimKevaruScenario scenario = rig.unit.unit->scenario();
    // Entry 0 is IA. The circuit is opened only after a second of undisturbed output, so the error
    // can come from nothing else.
    scenario.amplifiers[0].open = true;
    rig.unit.unit->setScenario(scenario);
    QVERIFY(rig.runUntil([&] { return !rig.wfg->errors.empty(); }, 100));
    QCOMPARE(rig.wfg->errors.front(), ErrorCodeString(ERR_WFG_OPEN_CIRCUIT, "Detected an open circuit on IA"));
    // One log line for each of the five cycles. The word boundary keeps other codes that begin
    // with 3 out of the count.
    QCOMPARE(logs->all().filter(QRegularExpression("^ERROR: 3\\b")).size(), 5);

    // The engine replaces the set-up by one without IA and settles again. It returns to On, not
    // Off, because IB is still playing.
    QVERIFY(rig.settle(State::On));
    rig.run(0.5);
    QCOMPARE(int(rig.wfg->errors.size()), 1);
    QCOMPARE(rig.wfg->playing.targetSetup.rmsIa, 0.0);
    QCOMPARE(rig.wfg->playing.targetSetup.rmsIb, 1.5);
    QVERIFY(!rig.amplifierBit(3));
    QVERIFY(rig.amplifierBit(4));
    // Channel 4 is IB. Its measured current must lie within 1 % of 1.5 A, between 1.485 and 1.515,
    // so losing IA has not disturbed it.
    const double ib = rig.met->fdSeen.back().chanInst[4].acRms;
    QVERIFY2(std::abs(ib / 1.5 - 1) < 0.01, qPrintable(QString::number(ib)));
}

// The metrology engine measures all along; its results reach the generator
// only while it regulates an output.
void tst_WfgEngine::resultsOnlyWhileTheOutputIsOn()
{
    WfgRig rig(SimKevaruScenario(), true);
    rig.drive({0});
    QVERIFY(rig.settle(State::Off));
    rig.run(0.5);
    // Proves that metrology was delivering results, without which the zero counts below would mean
    // nothing.
    QVERIFY(!rig.met->fdSeen.empty());
    QCOMPARE(rig.wfg->tdTaken.load(), 0);
    QCOMPARE(rig.wfg->fdTaken.load(), 0);

    QCOMPARE(rig.wfg->powerOnNow(currents(2.0)), ErrorCodeString());
    QVERIFY(rig.settle(State::On));
    rig.run(1);
    QVERIFY2(rig.wfg->tdTaken > 50, qPrintable(QString::number(rig.wfg->tdTaken)));
    QVERIFY2(rig.wfg->fdTaken > 10, qPrintable(QString::number(rig.wfg->fdTaken)));
    QVERIFY2(rig.wfg->errors.empty(), qPrintable(codes(rig.wfg->errors)));

    QCOMPARE(rig.wfg->powerOffNow(), ErrorCodeString());
    QVERIFY(rig.settle(State::Off));
    // Cleared only once the output is Off, because results may still be taken while it is on its
    // way there.
    rig.wfg->tdTaken = 0;
    rig.wfg->fdTaken = 0;
    rig.run(0.5);
    QCOMPARE(rig.wfg->tdTaken.load(), 0);
    QCOMPARE(rig.wfg->fdTaken.load(), 0);
}

void tst_WfgEngine::missingFeedback_data()
{
    QTest::addColumn<qint64>("graceMs");
    QTest::newRow("instrument") << qint64(0);
    QTest::newRow("host-paced simulated core") << WatchdogGrace::hostPacedCoreMs;
}

// No time-domain result for 500 ms (and a simulated core's grace) once a
// waveform with a channel on has started: the error, and the output goes off.
void tst_WfgEngine::missingFeedback()
{
    QFETCH(qint64, graceMs);
    WatchdogGrace::setGraceMs(graceMs);
    // Restores the grace on each way out, including a failed check. It is declared before the rig
    // and so runs after the rig is gone.
    const auto noGrace = qScopeGuard([] { WatchdogGrace::setGraceMs(0); });
    WfgRig rig;
    rig.drive({0});
    QVERIFY(rig.settle(State::Off));
    QCOMPARE(rig.wfg->powerOnNow(currents(2.0)), ErrorCodeString());
    QVERIFY(rig.settle(State::Settling));
    // Settling means that the new waveform has started, and the time allowed for feedback is
    // counted from here.
    const qint64 started = rig.nowMs();
    QVERIFY(rig.runUntil([&] { return !rig.wfg->errors.empty(); }, 300));
    const qint64 waited = rig.nowMs() - started;
    // The engine looks at the clock once per tick, so the error may come up to one tick after the
    // deadline but not before it.
    QVERIFY2(waited >= 500 + graceMs && waited < 500 + graceMs + WfgRig::tickMs, qPrintable(QString::number(waited)));
    QCOMPARE(rig.wfg->errors.front(), ErrorCodeString(ERR_WFG_FEEDBACK, "Missing WFG Feedback"));
    QVERIFY(rig.settle(State::Off));
    QVERIFY(!rig.amplifierBit(3));
    QVERIFY(rig.wfg->setups.back().isEmpty());
    QCOMPARE(int(rig.wfg->errors.size()), 1);
}

// Without the shared memory nothing can play: power-on is refused, and the
// start-up power-off reports the output off at the first tick.
void tst_WfgEngine::withoutSharedMemory()
{
    SimUnitFixture unit;
    unit.startUp();
    // The memory has to be gone before the engine is built and started, so this test sets up its
    // own unit instead of using a rig.
    unit.platform->physicalMemory()->setUnavailable(true);
    auto* engine = new TestedWfgEngine(unit.clock);
    engine->startWorker(true);
    engine->tick();
    QCOMPARE(engine->stateNow(), State::Off);
    QVERIFY(!engine->isPowerEnabled());
    QCOMPARE(engine->setups.size(), size_t(1));
    const ErrorCodeString result = engine->powerOnNow(currents(2.0));
    QCOMPARE(result.errorCode, qint32(ERR_INTERNAL));
    engine->tick();
    QCOMPARE(engine->stateNow(), State::Off);
    // Taken while the engine still exists; the guarded pointer turns null if the thread object is
    // deleted first. Waiting for the thread lets the engine finish before the unit, whose clock it
    // uses, goes out of scope.
    QPointer<QThread> thread = engine->thread();
    engine->deleteLater();
    if (thread)
        thread->wait();
}

void tst_WfgEngine::brownout_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("period");
    QTest::addColumn<int>("dip");
    QTest::addColumn<QString>("refusal");
    // Period and dip are valid here, so the state of the output is the only ground for refusal.
    QTest::newRow("output off") << false << 30 << 15 << "WFG must be on to do a brownout";
    QTest::newRow("period 29") << true << 29 << 1 << "Brownout must have a period of 30 cycles or more";
    // Half the period is still allowed: for 30 cycles 15 pass and 16 do not.
    QTest::newRow("16 of 30") << true << 30 << 16 << "Brownout cycles must be <= half the period";
    QTest::newRow("15 of 30") << true << 30 << 15 << "";
}

// An accepted brownout plays its dips one step below zero on all channels.
void tst_WfgEngine::brownout()
{
    QFETCH(bool, on);
    QFETCH(int, period);
    QFETCH(int, dip);
    QFETCH(QString, refusal);
    WfgRig rig;
    rig.drive({0});
    QVERIFY(rig.settle(State::Off));
    if (on) {
        QCOMPARE(rig.wfg->powerOnNow(currents(2.0)), ErrorCodeString());
        QVERIFY(rig.settle(State::On));
    }
    ErrorCodeString result;
    // Called in the engine's own thread, and the result is copied out because the check belongs in
    // the test's thread.
    rig.wfg->inEngine([&] { result = rig.wfg->brownout(period, dip, eLambda()); });
    if (!refusal.isEmpty()) {
        QCOMPARE(result, ErrorCodeString(ERR_INTERNAL, refusal));
        return;
    }
    QCOMPARE(result, ErrorCodeString());
    QCOMPARE(rig.wfg->stateNow(), State::Brownout);
    // Counts the frames in the whole ring whose six words all hold the dip value. A single channel
    // passing through that value does not count, which is how a dip differs from ordinary samples.
    const auto dipFrames = [&rig] {
        int frames = 0;
        for (quint32 f = 0; f < quint32(ringWords) / 6; ++f) {
            bool all = true;
            for (quint32 c = 0; c < 6; ++c)
                all = all && rig.shared()->wfgDataBuffer[6 * f + c] == 0x17FFEu;
            frames += all;
        }
        return frames;
    };
    // The dip is written only when its cycle comes up, so the ring is searched again after each
    // step until one appears.
    QVERIFY(rig.runUntil([&] { return dipFrames() > 0; }, 40));
}

ORVANE_TEST_GUILESS_MAIN(tst_WfgEngine)
#include "tst_WfgEngine.moc"
