/*
 * Drives the sequence runner through a ScriptedEvseBench, which plays the hardware workers and
 * moves time on in ticks. A test starts a sequence built with EvseSequences, ticks until a wanted
 * step or prompt is reached, then injects an answer, an error or a skip and usually ticks on until
 * idle. The outcome is read from bench.st, which holds the operating mode, the prompts and the
 * filed results, and in some tests from the list of requests the workers received. Each test makes
 * its own bench, so nothing carries over between tests or between data rows.
 */
#include "helpers/TestRegistry.h"
#include "Linux/workers/SequenceEngine.h"
#include "sequencer/EvseSequences.h"
#include "sequencer/ScriptedEvseBench.h"
#include "workers/sequencer/LoadTestProcedure.h"

#include <QTest>

using S = DromilStatus;
namespace Q = EvseSequences;

// The queue, its pauses and its end, appended and replaced results, redo,
// skip, cancel and the routing of the workers' errors, on scripted workers.
class tst_EvseRunControl : public QObject
{
    Q_OBJECT

private slots:
    void queueRunsEachIterationWithPausesThenIdles();
    // Qt Test calls the slot with the _data suffix first to fill a table, then runs the slot of
    // the same name without it once per row, so the two names must change together.
    void secondSequenceAppendsOrReplaces_data();
    void secondSequenceAppendsOrReplaces();
    void refusals_data();
    void refusals();
    void redo_data();
    void redo();
    void redoWhileIdleRunsOnlyThatRun();
    void skipFirstIterationRecordsEveryIteration();
    void workerErrors_data();
    void workerErrors();
    void errorPromptTryAgainAsksTheWorkerToLeaveItsError_data();
    void errorPromptTryAgainAsksTheWorkerToLeaveItsError();
    void errorPromptCancelSkipsTheRest();
    void metrologyStopCarriesItsReason();
    void samplesLostSpoilOnlyTheRunningTest_data();
    void samplesLostSpoilOnlyTheRunningTest();
    void answerFromAStepLeftBehindIsDropped();
};

namespace {
// Returns a bool instead of using QVERIFY here, because a failed QVERIFY only leaves the function
// it stands in. The caller wraps the call, so its own test ends, and the warning adds the
// refusal's text to the log.
bool started(ScriptedEvseBench& bench, const Sequence& sequence)
{
    const ErrorCodeString answer = bench.sequencer.gotoSequenceMode(sequence);
    if (answer.errorCode != ERR_NONE)
        qWarning().noquote() << "refused:" << answer.toString();
    return answer.errorCode == ERR_NONE;
}
}

// Setups of three and one iterations give four runs. The predicate passed to tickUntil also plays
// the user: it presses continue at a pause and answers the result popup, without which the
// sequence would stand still.
void tst_EvseRunControl::queueRunsEachIterationWithPausesThenIdles()
{
    ScriptedEvseBench bench;
    QVERIFY(started(bench, Q::of({Q::load(3), Q::load(1)})));
    QCOMPARE(bench.st.operatingMode, S::EV_MODE_SEQUENCE);
    QCOMPARE(bench.st.activeTestSetup.testIndex, 0);
    QCOMPARE(bench.st.activeTestResult.testIteration, 0);
    // The run being started has already left the queue, so three of the four remain.
    QCOMPARE(bench.sequencer.engine().queue().size(), 3);
    QVERIFY(!bench.st.resultsSaved);

    QStringList pauses;
    // The first run begins without a pause and is entered by hand; the predicate adds the later
    // ones.
    QList<QPair<qint32, qint32>> runs{{0, 0}};
    QVERIFY(bench.tickUntil([&] {
        if (bench.st.userInputState == S::EV_WAIT_PAUSED) {
            pauses << bench.st.userInputStateMsg;
            bench.pressContinue();
            // Read after pressContinue, which has made the next run active by the time it returns.
            // Read before it, the pair would be that of the run just finished.
            runs << qMakePair(bench.st.activeTestSetup.testIndex, bench.st.activeTestResult.testIteration);
        } else if (bench.st.userInputState == S::EV_WAIT_FOR_TEST_RESULT_REPLY) {
            // The amount is the price times the energy, so the three numbers typed in agree with
            // each other.
            bench.answerTestResult(0.3, bench.meterKwh(), 0.3 * bench.meterKwh());
        }
        return bench.st.operatingMode == S::EV_MODE_IDLE;
    }));
    // Four runs have three gaps between them, and no pause follows the last run.
    QCOMPARE(pauses, QStringList(QVector<QString>(3, QStringLiteral("Press continue to start the next test")).toList()));
    const QList<QPair<qint32, qint32>> expected{{0, 0}, {0, 1}, {0, 2}, {1, 0}};
    QCOMPARE(runs, expected);
    const EvseSequenceResult& result = bench.st.evseSequenceResult;
    QCOMPARE(result.results.size(), 4);
    QVERIFY(result.endTime > result.startTime);
    // The end time is that of the tick on which the sequence went idle.
    QCOMPARE(result.endTime, bench.now());
    QVERIFY(!bench.st.resultsSaved);
    QCOMPARE(bench.st.userInputState, S::EV_WAIT_NONE);
}

// The results column also tells the cases apart: 3 means the new run joined the two old ones, 1
// means it replaced them.
void tst_EvseRunControl::secondSequenceAppendsOrReplaces_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<double>("secondTolerance");
    QTest::addColumn<int>("results");
    QTest::addColumn<QList<int>>("indices");
    // The first sequence is built without a tolerance, and -1.0 here stands for that same setting.
    QTest::newRow("same port and tolerance: appended") << "CH-1" << -1.0 << 3 << QList<int>{0, 1, 2};
    QTest::newRow("another tolerance: replaced") << "CH-1" << 0.5 << 1 << QList<int>{0};
    QTest::newRow("charger never stored: replaced") << "" << -1.0 << 1 << QList<int>{0};
}

void tst_EvseRunControl::secondSequenceAppendsOrReplaces()
{
    QFETCH(QString, serial);
    QFETCH(double, secondTolerance);
    QFETCH(int, results);
    QFETCH(QList<int>, indices);
    ScriptedEvseBench bench;
    bench.st.chargerInfo.chargerSerial = serial;
    QVERIFY(started(bench, Q::of({Q::load(1), Q::load(1)})));
    QVERIFY(bench.runToIdle());
    const QDateTime firstStart = bench.st.evseSequenceResult.startTime;
    // Moves the clock on between the sequences, so a new start time cannot be mistaken for the
    // first one.
    bench.tick(10);
    QVERIFY(started(bench, Q::of({Q::load(1)}, secondTolerance)));
    QVERIFY(bench.runToIdle());
    QCOMPARE(bench.st.evseSequenceResult.results.size(), results);
    // The second sequence's only setup must be renumbered when appended: 0 and 1 are taken, so it
    // is stored as 2. When the old results are replaced, it keeps 0.
    QList<int> stored;
    for (const EvseTestResult& r : bench.st.evseSequenceResult.results)
        stored << r.testIndex;
    QCOMPARE(stored, indices);
    // Appending keeps the start time of the first sequence, while replacing sets a new one.
    QCOMPARE(bench.st.evseSequenceResult.startTime == firstStart, results == 3);
    if (results == 3)
        QCOMPARE(bench.st.sequence.setups.last().testIndex, 2);
}

// The first column picks the one condition that the test spoils; the other two are the expected
// code and text.
void tst_EvseRunControl::refusals_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("initialisation error") << "init" << 3 << "Please fix initialization error and reboot.";
    QTest::newRow("too hot") << "hot" << 3 << "Unit is not cool enough to use!";
    QTest::newRow("low battery") << "battery" << 3 << "Battery is below the allowed level to start test!";
    QTest::newRow("busy") << "busy" << 7 << "Device is busy";
    // The test fills %1 with the name of the port in use.
    QTest::newRow("port family") << "ccs2" << 3 << "%1 is not currently supported by Fexo1/Fexo2.";
    QTest::newRow("port not on this unit") << "chademo" << 3 << "%1 is not supported by this device";
    QTest::newRow("other device's sequence") << "device" << 4 << "The selected sequence is not compatible with this device!";
    QTest::newRow("800 V test") << "800" << 4 << "800V DC testing is not yet supported!";
}

void tst_EvseRunControl::refusals()
{
    QFETCH(QString, what);
    QFETCH(int, code);
    QFETCH(QString, text);
    ScriptedEvseBench bench;
    // A plain load test, the same for each row, so a refusal comes from the condition set below.
    Sequence sequence = Q::of({Q::load(1)});
    if (what == "init")
        bench.startError = ErrorCodeString(ERR_INTERNAL, QStringLiteral("Please fix initialization error and reboot."));
    else if (what == "hot")
        bench.st.unitTooHot = true;
    else if (what == "battery")
        bench.st.unitLowBat = true;
    else if (what == "busy")
        bench.st.operatingMode = S::EV_MODE_EXT_CALIBRATION;
    else if (what == "ccs2")
        bench.usePort(PortType::CCS2_AC);
    else if (what == "chademo") {
        bench.config.availableChargerTypes = {PortType::CCS1_AC};
        bench.usePort(PortType::CHADEMO);
    } else if (what == "device")
        sequence.deviceType = Sequence::FEXO19;
    else if (what == "800")
        sequence.setups[0].evseSimIs800Vdc = true;
    // Copied after the condition is set, so the busy row must stay in EV_MODE_EXT_CALIBRATION
    // rather than fall back to idle.
    const S before = bench.st;
    const ErrorCodeString refusal = bench.sequencer.gotoSequenceMode(sequence);
    QCOMPARE(refusal.errorCode, code);
    // QString::arg logs a warning when the text has no place marker, so it is called only for the
    // rows that have one.
    if (text.contains(QLatin1String("%1")))
        text = text.arg(PortType::toQString(bench.st.portInfo.portType));
    QCOMPARE(refusal.errorString, text);
    QCOMPARE(bench.st.operatingMode, before.operatingMode);
    // A refusal must leave nothing behind: no queued run, and the stored results as they were.
    QVERIFY(bench.sequencer.engine().queue().isEmpty());
    QCOMPARE(bench.st.evseSequenceResult, before.evseSequenceResult);
}

void tst_EvseRunControl::redo_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("iteration");
    QTest::addColumn<bool>("otherPort");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    // With three iterations started, 0 is active while 1 and 2 wait, so asking for iteration 2 is
    // refused.
    QTest::newRow("still queued") << 0 << 2 << false << 4 << "Cannot redo test while it is still in queue!";
    QTest::newRow("unknown index") << 7 << 0 << false << 4 << "Unknown test!";
    // Asks for the same index and iteration as the accepted row below, which leaves the changed
    // port name as the only cause of the refusal.
    QTest::newRow("another port") << 0 << 0 << true << 4 << "Can't re-run a test on a different port";
    QTest::newRow("a run already done") << 0 << 0 << false << 0 << "";
}

void tst_EvseRunControl::redo()
{
    QFETCH(int, index);
    QFETCH(int, iteration);
    QFETCH(bool, otherPort);
    QFETCH(int, code);
    QFETCH(QString, text);
    ScriptedEvseBench bench;
    QVERIFY(started(bench, Q::of({Q::load(3)})));
    bench.tick();
    // Changed only after the start, so the sequence belongs to the earlier port name.
    if (otherPort)
        bench.st.portInfo.portName = QStringLiteral("P2");
    const ErrorCodeString answer = bench.sequencer.redoTest(index, iteration);
    QCOMPARE(answer.errorCode, code);
    QCOMPARE(answer.errorString, text);
    // Two runs wait at this point. An accepted redo makes three, and a refused one leaves the two
    // alone.
    QCOMPARE(bench.sequencer.engine().queue().size(), code == 0 ? 3 : 2);
    if (code == 0) {
        // The redo joins behind the waiting runs instead of going before them.
        QCOMPARE(bench.sequencer.engine().queue().last().testIndex, 0);
        QCOMPARE(bench.sequencer.engine().queue().last().testIterations, 0);
    }
}

void tst_EvseRunControl::redoWhileIdleRunsOnlyThatRun()
{
    ScriptedEvseBench bench;
    QVERIFY(started(bench, Q::of({Q::load(2), Q::load(1)})));
    QVERIFY(bench.runToIdle());
    // Set by hand to see that the redo clears it, as the stored results are about to change.
    bench.st.resultsSaved = true;
    const EvseTestResult before = bench.st.evseSequenceResult.getResult(0, 1);
    bench.meterErrorPercent = 5; // the redone run reads differently

    QCOMPARE(bench.sequencer.redoTest(0, 1).errorCode, ERR_NONE);
    QCOMPARE(bench.st.operatingMode, S::EV_MODE_SEQUENCE);
    QVERIFY(!bench.st.resultsSaved);
    QCOMPARE(bench.st.activeTestResult.testIteration, 1);
    QVERIFY(bench.sequencer.engine().queue().isEmpty());
    QVERIFY(bench.runToIdle());
    // Three runs were filed and the redone one takes the place of its old result, so there are
    // still three, not four.
    QCOMPARE(bench.st.evseSequenceResult.results.size(), 3);
    QVERIFY(bench.st.evseSequenceResult.getResult(0, 1).evseEnergyReading != before.evseEnergyReading);
}

void tst_EvseRunControl::skipFirstIterationRecordsEveryIteration()
{
    ScriptedEvseBench bench;
    // The 600 s target keeps the first run charging long enough for the skip to reach it.
    QVERIFY(started(bench, Q::of({Q::load(3, 600), Q::load(1)})));
    QVERIFY(bench.tickUntil([&] { return bench.sequencer.run().subState == LoadTestProcedure::LOAD_TEST_MONITOR_THE_CHARGING; }));
    QCOMPARE(bench.sequencer.skipCurrentTest().errorCode, ERR_NONE);
    QVERIFY(bench.tickUntil([&] { return bench.st.userInputState == S::EV_WAIT_PAUSED; }));
    const EvseSequenceResult& result = bench.st.evseSequenceResult;
    // The skip covers the running iteration and the two still queued, and each gets its own
    // record.
    QCOMPARE(result.results.size(), 3);
    for (qint32 i = 0; i < 3; ++i) {
        QCOMPARE(result.getResult(0, i).testError, QStringLiteral("Skipped"));
        QVERIFY(!result.getResult(0, i).passed);
    }
    bench.pressContinue();
    QCOMPARE(bench.st.activeTestSetup.testIndex, 1);
    QCOMPARE(bench.st.activeTestResult.testIteration, 0);
    // The skipped iterations have left the queue as well, so with the second setup now active
    // nothing is waiting.
    QVERIFY(bench.sequencer.engine().queue().isEmpty());
}

// Two things decide the outcome: the error's code, and whether the test had a valid result when
// the error came. Codes 20000 and 3 end the sequence here, while 4 and 20005 end only the test.
void tst_EvseRunControl::workerErrors_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("afterValidResult");
    QTest::addColumn<bool>("sequenceCancelled");
    QTest::addColumn<bool>("resultKept");
    QTest::newRow("20000 cancels the sequence") << 20000 << false << true << false;
    QTest::newRow("3 after a valid result cancels the rest") << 3 << true << true << true;
    QTest::newRow("4 before a valid result ends the test") << 4 << false << false << false;
    QTest::newRow("4 after a valid result keeps it") << 4 << true << false << true;
    QTest::newRow("20005 after a valid result keeps it") << 20005 << true << false << true;
}

void tst_EvseRunControl::workerErrors()
{
    QFETCH(int, code);
    QFETCH(bool, afterValidResult);
    QFETCH(bool, sequenceCancelled);
    QFETCH(bool, resultKept);
    ScriptedEvseBench bench;
    QVERIFY(started(bench, Q::of({Q::load(1, 2), Q::load(2)})));
    // Holding the stop keeps the test after its target, its result valid.
    bench.held << QStringLiteral("ccmStopTest");
    // With a valid result the test is caught at the stop request, after its 2 s target; without
    // one it is caught while still charging.
    const qint32 errorStep = afterValidResult ? LoadTestProcedure::LOAD_TEST_TELL_CCM_TO_STOP_CHARGING
                                              : LoadTestProcedure::LOAD_TEST_MONITOR_THE_CHARGING;
    QVERIFY(bench.tickUntil([&] { return bench.sequencer.run().subState == errorStep; }));
    const ErrorCodeString error(code, QStringLiteral("Charger says no"));
    bench.sequencer.testingError(QStringLiteral("CCM"), error);
    // This tick handles the error while the stop is still held. Only then is the stop let go and
    // the controller set to idle, so that the test can wind down.
    bench.tick();
    bench.held.clear();
    bench.ccmSt.ccmState = ChargerControllerStatus::IDLE;
    QVERIFY(bench.runToIdle());
    const EvseSequenceResult& result = bench.st.evseSequenceResult;
    const EvseTestResult first = result.getResult(0, 0);
    if (resultKept) {
        QVERIFY(first.evseEnergyReading > 0);
        QVERIFY(first.seconds >= 2);
        // When the rest is cancelled, the kept measurement carries an error text too; in the other
        // kept rows it must have none.
        QCOMPARE(first.testError.isEmpty(), !sequenceCancelled);
    } else {
        QCOMPARE(first.testError, QStringLiteral("Charger says no"));
        QCOMPARE(first.evseEnergyReading, 0.0);
    }
    // A cancelled sequence records the runs it never started.
    QCOMPARE(result.getResult(1, 1).testError == QStringLiteral("Charger says no"), sequenceCancelled);
    // One run of the first setup and two of the second are filed, however the sequence ended.
    QCOMPARE(result.results.size(), 3);
}

void tst_EvseRunControl::errorPromptTryAgainAsksTheWorkerToLeaveItsError_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("exitRequest");
    QTest::newRow("controller") << "CCM" << "ccmExitError";
    QTest::newRow("GFCI board") << "GFCI" << "gfciExitError";
    QTest::newRow("peripheral") << "PERIF" << "perifExitError";
}

void tst_EvseRunControl::errorPromptTryAgainAsksTheWorkerToLeaveItsError()
{
    QFETCH(QString, source);
    QFETCH(QString, exitRequest);
    ScriptedEvseBench bench;
    QVERIFY(started(bench, Q::of({Q::load(1)})));
    // Withholding this answer keeps the test waiting in the step where the error is to arrive.
    bench.held << QStringLiteral("perifInit");
    QVERIFY(bench.tickUntil([&] { return bench.sequencer.run().subState == LoadTestProcedure::LOAD_TEST_TELL_SCM_TO_PERIF_INIT; }));
    // The error has no text of its own, so the prompt is built from its code, 8 for ERR_TIMEOUT.
    bench.sequencer.testingError(source, ErrorCodeString(ERR_TIMEOUT, QString()));
    bench.tick();
    QCOMPARE(bench.st.userInputState, S::EV_WAIT_FOR_BOOL_REPLY);
    QCOMPARE(bench.st.userInputStateMsg, QStringLiteral("Error: 8."));
    // The button's index matches the answer: 0 is answerBool(false), 1 is answerBool(true).
    QCOMPARE(bench.st.boolReplyButtons[0], QStringLiteral("Cancel"));
    QCOMPARE(bench.st.boolReplyButtons[1], QStringLiteral("Try again"));
    bench.answerBool(true);
    bench.tick();
    QCOMPARE(bench.requestsNamed(exitRequest).size(), 1);
    // Trying again stays with the interrupted step and does not start the test over.
    QCOMPARE(bench.sequencer.run().subState, qint32(LoadTestProcedure::LOAD_TEST_TELL_SCM_TO_PERIF_INIT));
    QCOMPARE(bench.st.operatingMode, S::EV_MODE_SEQUENCE);
}

void tst_EvseRunControl::errorPromptCancelSkipsTheRest()
{
    ScriptedEvseBench bench;
    QVERIFY(started(bench, Q::of({Q::load(2)})));
    // Set before the first tick, so the line check at the start of the test finds the voltage.
    bench.idleVolts = 230;
    bench.tick(2);
    QCOMPARE(bench.st.userInputStateMsg, QStringLiteral("Voltage and/or current is found in the line! Please check the connections."));
    bench.answerBool(false);
    QVERIFY(bench.runToIdle());
    // Cancel gives up the second iteration too, although it never began.
    QCOMPARE(bench.st.evseSequenceResult.results.size(), 2);
    for (const EvseTestResult& r : bench.st.evseSequenceResult.results)
        QCOMPARE(r.testError, QStringLiteral("Skipped"));
    // The load box was never asked to initialise, as the line check comes first.
    QVERIFY(bench.requestsNamed(QStringLiteral("perifInit")).isEmpty());
}

void tst_EvseRunControl::metrologyStopCarriesItsReason()
{
    ScriptedEvseBench bench;
    QVERIFY(started(bench, Q::of({Q::load(1, 600), Q::load(2)})));
    QVERIFY(bench.tickUntil([&] { return bench.sequencer.run().subState == LoadTestProcedure::LOAD_TEST_MONITOR_THE_CHARGING; }));
    const ErrorCodeString reason(ERR_MET_ISSUE, QStringLiteral("Metrology stopped delivering results. Canceling sequence test."));
    bench.sequencer.metrologyStopped(reason);
    QVERIFY(bench.tickUntil([&] { return bench.st.operatingMode == S::EV_MODE_IDLE; }));
    // The loop alone would pass on an empty list; the count after it rules that out.
    for (const EvseTestResult& r : bench.st.evseSequenceResult.results)
        QCOMPARE(r.testError, reason.errorString);
    QCOMPARE(bench.st.evseSequenceResult.results.size(), 3);
    QCOMPARE(bench.st.userInputState, S::EV_WAIT_ERROR_MSG);
    QCOMPARE(bench.st.userInputStateMsg, reason.errorString);
    // Charging was still stopped and the load box released.
    QCOMPARE(bench.requestsNamed(QStringLiteral("ccmStopTest")).size(), 1);
    QCOMPARE(bench.requestsNamed(QStringLiteral("perifStop")).size(), 1);
}

// The rows differ in when the samples are lost: with a run in progress, or after its result has
// been filed.
void tst_EvseRunControl::samplesLostSpoilOnlyTheRunningTest_data()
{
    QTest::addColumn<bool>("whilePaused");
    QTest::addColumn<bool>("workerErrorPastTarget");
    QTest::addColumn<QString>("firstError");
    const QString lost = SequenceEngine::samplesLostReason();
    QTest::newRow("while charging") << false << false << lost;
    // The error keeps the result the test had measured: it files spoilt.
    QTest::newRow("then a worker error past the target") << false << true << lost;
    // The first run is filed by then.
    QTest::newRow("while paused between the runs") << true << false << QString();
}

void tst_EvseRunControl::samplesLostSpoilOnlyTheRunningTest()
{
    QFETCH(bool, whilePaused);
    QFETCH(bool, workerErrorPastTarget);
    QFETCH(QString, firstError);
    ScriptedEvseBench bench;
    QVERIFY(started(bench, Q::of({Q::load(1, 2), Q::load(1, 2)})));
    if (whilePaused) {
        QVERIFY(bench.tickUntil([&] {
            // The first run has to be graded and filed before the pause, so the popup is answered
            // with the meter's own energy, which lets it pass.
            if (bench.st.userInputState == S::EV_WAIT_FOR_TEST_RESULT_REPLY)
                bench.answerTestResult(0.3, bench.meterKwh(), 0.3 * bench.meterKwh());
            return bench.st.userInputState == S::EV_WAIT_PAUSED;
        }));
    } else {
        QVERIFY(bench.tickUntil([&] { return bench.sequencer.run().subState == LoadTestProcedure::LOAD_TEST_MONITOR_THE_CHARGING; }));
    }
    bench.sequencer.samplesLost();
    // Shown at once on the running test; a filed one shows what was filed.
    QCOMPARE(bench.st.activeTestResult.testError, firstError);
    QCOMPARE(bench.st.activeTestResult.passed, firstError.isEmpty());
    if (workerErrorPastTarget) {
        bench.held << QStringLiteral("ccmStopTest");
        QVERIFY(bench.tickUntil([&] { return bench.sequencer.run().subState == LoadTestProcedure::LOAD_TEST_TELL_CCM_TO_STOP_CHARGING; }));
        // On its own, code 4 past the target would file the result without an error, so the text
        // checked later can come only from the lost samples.
        bench.sequencer.testingError(QStringLiteral("CCM"), ErrorCodeString(4, QStringLiteral("Charger says no")));
        bench.tick();
        bench.held.clear();
        bench.ccmSt.ccmState = ChargerControllerStatus::IDLE;
    }
    QVERIFY(bench.runToIdle());
    const EvseSequenceResult& result = bench.st.evseSequenceResult;
    QCOMPARE(result.results.size(), 2);
    const EvseTestResult first = result.getResult(0, 0);
    // The reason for the lost samples outlasts the worker's later text.
    QCOMPARE(first.testError, firstError);
    QCOMPARE(first.passed, firstError.isEmpty());
    // The next run is graded as ever.
    const EvseTestResult second = result.getResult(1, 0);
    QCOMPARE(second.testError, QString());
    QVERIFY(second.passed);
    QVERIFY(second.evseEnergyReading > 0);
}

void tst_EvseRunControl::answerFromAStepLeftBehindIsDropped()
{
    ScriptedEvseBench bench;
    QVERIFY(started(bench, Q::of({Q::load(1)})));
    // The request is made to fail, but its answer comes after the request itself, which leaves
    // room for a skip in between.
    bench.failures.insert(QStringLiteral("perifInit"), ErrorCodeString(ERR_TIMEOUT, QStringLiteral("late")));
    QVERIFY(bench.tickUntil([&] { return !bench.requestsNamed(QStringLiteral("perifInit")).isEmpty(); }));
    // Skipped before the refusal arrives: the wind-down is not interrupted by a prompt.
    bench.sequencer.skipCurrentTest();
    QVERIFY(bench.runToIdle());
    QVERIFY(!bench.prompts.contains(QStringLiteral("late")));
    // Initialisation had been requested, so the wind-down still releases the load box, and does so
    // once.
    QCOMPARE(bench.requestsNamed(QStringLiteral("perifStop")).size(), 1);
}

ORVANE_TEST_MAIN(tst_EvseRunControl)
#include "tst_EvseRunControl.moc"
