/*
 * Runs whole sequences through a PazzikCore and checks the order of runs, refusals, skip, redo,
 * cancel, device faults and what reaches the database. SequenceRig starts the core; a test sets a
 * metrology period, starts a sequence and lets tickUntil feed results until a condition holds,
 * noting the runs it sees active. The period sets the pace: 10 s ends a drive test with a 5 s
 * target, 0 holds it. Requests return the core's answer, faults the status that follows them.
 * Stored rows are read through the sqlite3 shell, independently of the core.
 */
#include "helpers/PazzikCoreRig.h"
#include "helpers/TestRegistry.h"

#include "Common/structs/ErrorCodes.h"
#include "Common/structs/MetTdResults.h"
#include "Projects/Pazzik/VrmStatus.h"

#include <QProcess>
#include <QTest>

using S = PazzikStatus;

// Lets the data tables hold a function as a column. The macro has to stand outside any namespace
// and before the first use of the type; the QPair behind Run needs none, as Qt covers pairs of
// known types.
Q_DECLARE_METATYPE(std::function<void(PazzikCore*)>)

namespace pazzikSequencesTest {
using Run = QPair<int, int>;

// `iterations` is how often the test runs. The tag is T plus the load's name, so "FL" appears as
// 'TFL' in refusal texts. The 5 s target lets a drive test end at the first result with a period
// of 10 s.
TestSetup sequenceSetup(TestSetup::TestType type, const QString& name, qint32 iterations)
{
    TestSetup setup;
    setup.testType = type;
    setup.testIterations = iterations;
    setup.wfgSetupName = name;
    setup.mtTag = QStringLiteral("T%1").arg(name);
    setup.mtTargetSeconds = 5;
    setup.mtTargetPulses = 10;
    setup.mtTolerance = -1;
    return setup;
}

Sequence sequenceOfSetups(const QVector<TestSetup>& setups)
{
    Sequence sequence;
    sequence.sequenceName = QStringLiteral("Bench check");
    sequence.deviceType = Sequence::PAZZIK_SERIES_PARALLEL;
    sequence.service = QStringLiteral("Universal");
    sequence.setups = setups;
    return sequence;
}

// Drive tests: 3 runs of the first, 1 of the second.
Sequence driveSequence()
{
    // Gives the runs (0,0), (0,1), (0,2) and (1,0), written as test index and iteration, both from
    // 0. Most tests below count on these four.
    return sequenceOfSetups({sequenceSetup(TestSetup::MeterDrive, QStringLiteral("FL"), 3),
                       sequenceSetup(TestSetup::MeterDrive, QStringLiteral("LL"), 1)});
}

// The default scenario has three sockets, on which only drive tests may run. Any other test type
// needs this one.
SimPazzikScenario singleSocket()
{
    SimPazzikScenario scenario;
    scenario.sockets.resize(1);
    return scenario;
}

// A seeded, set-up bench core whose drive tests last as long as the
// time-domain period the test sets.
struct SequenceRig
{
    explicit SequenceRig(const SimPazzikScenario& scenario = SimPazzikScenario()) : rig(scenario)
    {
        rig.seed();
        // Seeding comes before the start, so the core finds its data when it comes up; the unit is
        // announced as part of the start. Tests that depend on it check `started` themselves.
        started = rig.start([this](PazzikCore* core) { rig.announceUnit(core); });
        rig.tick();
    }

    ErrorCodeString start(const Sequence& sequence)
    {
        return rig.ask([sequence](PazzikCore* core, const eLambda& done) { core->gotoSequenceMode(sequence, done); });
    }
    // The call is queued and runs after setTd has returned, so the lambda holds its own copies of
    // the pointer and the result.
    void setTd(const MetTdResults& td)
    {
        QMetaObject::invokeMethod(rig.core, [c = rig.core, td] { c->newTdMeasurement(td); }, Qt::QueuedConnection);
    }
    // Sets the period that the following results show, until it is set again. Drive tests go by
    // the seconds alone; `acquiring` matters to procedures that wait for the acquisition to end.
    void setPeriod(double seconds, bool acquiring = false)
    {
        MetTdResults td;
        td.acquiring = acquiring;
        td.powerSum[0].seconds = seconds;
        td.powerSum[0].numTds = seconds * 60;
        setTd(td);
    }
    // Ticks as results do until `done`, at most `ticks` times; the runs seen active on the way.
    PazzikStatus tickUntil(const std::function<bool(const PazzikStatus&)>& done, int ticks = 60)
    {
        // The last status comes back whether or not `done` was met, so the caller has to check it.
        // With a `done` that returns false the loop takes exactly `ticks` results, which tests use
        // to let a run go on for a while.
        PazzikStatus status;
        for (int i = 0; i < ticks; ++i) {
            status = rig.measure();
            if (status.operatingMode == S::PZ_MODE_SEQUENCE) {
                // In the active setup testIterations is the number of the current run, from 0. In
                // a sequence handed to start it is how many runs to make.
                const Run run(status.activeTestSetup.testIndex, status.activeTestSetup.testIterations);
                // Noted only on a change, so a run lasting many ticks appears once. This comes
                // before the `done` check, so the run that ends the loop is included.
                if (seen.isEmpty() || seen.last() != run)
                    seen << run;
            }
            if (done(status))
                break;
        }
        return status;
    }
    PazzikStatus runToEnd()
    {
        // Gives up after 60 results, so a sequence that hangs shows as a wrong mode in the
        // caller's checks and not as an endless loop.
        return tickUntil([](const PazzikStatus& s) { return s.operatingMode != S::PZ_MODE_SEQUENCE; });
    }
    // Reports the contents of the sockets in order, the first at index 0. An empty list reports
    // nothing and leaves the sockets as the scenario has them.
    void sockets(const QVector<int>& contents)
    {
        for (int i = 0; i < contents.size(); ++i) {
            VrmStatus module(i);
            module.meterConnected = MeterConnStatus(contents.at(i));
            rig.report([module](PazzikCore* core) { core->newVrmStatus(module); });
        }
    }
    ErrorCodeString answer(const std::function<void(PazzikCore*, const eLambda&)>& request)
    {
        return rig.ask(request);
    }

    PazzikCoreRig rig;
    bool started = false;
    QVector<Run> seen;
};

// Results name their run in testIteration, not in testIterations as the active setup does.
QVector<Run> runsOf(const MeterSequenceResult& result)
{
    QVector<Run> runs;
    for (const MeterTestResult& test : result.results)
        runs << Run(test.testIndex, test.testIteration);
    return runs;
}

// Trimmed output of one query, run by a separate read-only process that sees only what has been
// written to the file. If the shell can't start or takes over 10 s, the text returned matches no
// expected count, so the comparison fails with a readable reason.
QString shellQuery(const QString& db, const QString& sql)
{
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), db, sql});
    if (!shell.waitForFinished(10000))
        return QStringLiteral("sqlite3 did not finish");
    return QString::fromUtf8(shell.readAllStandardOutput()).trimmed();
}
// A re-scan of the bus that no longer finds the sockets' modules.
void rescanWithoutModule(PazzikCore* core)
{
    // Entries built from an address alone stand for modules that didn't answer. Address 0 belongs
    // to socket 1, the one the fault text names.
    QVector<SerialMcDeviceInfo> modules;
    for (quint8 addr = 0; addr < 4; ++addr)
        modules << SerialMcDeviceInfo(addr);
    core->newBusDiscovery(modules, SerialMcDeviceInfo(175), PazzikFixedConfig());
}
} // namespace pazzikSequencesTest
using namespace pazzikSequencesTest;

// Sequences on a core whose workers are left out: power steps and
// acquisitions are answered at once and the metrology results are the
// test's.
class tst_PazzikSequences : public QObject
{
    Q_OBJECT

private slots:
    void runsEveryIterationInOrderAndEndsInDrive();
    void entryRefusals_data();
    void entryRefusals();
    void skipFilesTheRemainingRuns();
    void redoWaitsForTheQueueThenReplaces();
    void cancelRefusedByDriveLeavesIdle();
    void noPulseCancelFilesTheTimeout();
    void idleCancelsWithSkipped();
    void savedTreeSeenByTheShell();
    void deviceFaultEndsTheSequenceUnsaved_data();
    void deviceFaultEndsTheSequenceUnsaved();
    void deviceFaultEndsEveryProcedureUnsaved_data();
    void deviceFaultEndsEveryProcedureUnsaved();
    void watchdogTicksStepNoProcedure();
};

void tst_PazzikSequences::runsEveryIterationInOrderAndEndsInDrive()
{
    SequenceRig s;
    QVERIFY(s.started);
    s.setPeriod(10);
    QCOMPARE(s.start(driveSequence()).errorCode, 0);
    // The first sequence already occupies the unit; the refusal must leave it running, as the runs
    // checked below show.
    const ErrorCodeString again = s.start(driveSequence());
    QCOMPARE(again.errorCode, int(ERR_BUSY));
    QCOMPARE(again.errorString, QStringLiteral("Device is busy"));

    // A condition that is true at once takes exactly one result.
    PazzikStatus status = s.tickUntil([](const PazzikStatus&) { return true; });
    QCOMPARE(status.numTestsInSequence, 1);
    QVERIFY(!status.resultsSaved);
    // sequenceSetup leaves testIndex alone; the core numbers the setups when it takes the
    // sequence.
    QCOMPARE(status.sequence.setups.at(1).testIndex, 1);
    const QString service = status.activeService;
    status = s.runToEnd();
    QCOMPARE(s.seen, (QVector<Run>{{0, 0}, {0, 1}, {0, 2}, {1, 0}}));
    // A sequence that ran to its end goes on into drive mode and asks for notes. One that is ended
    // by a fault goes idle instead.
    QCOMPARE(status.operatingMode, S::PZ_MODE_DRIVE);
    QCOMPARE(status.userInputState, S::PZ_WAIT_FOR_STRING_REPLY);
    QCOMPARE(status.userInputStateMsg, QStringLiteral("Enter the Post test notes."));
    // One result per socket, each with all four runs, since the sockets are tested together.
    QCOMPARE(status.meterSequenceResults.size(), 3);
    for (const MeterSequenceResult& result : status.meterSequenceResults) {
        QCOMPARE(runsOf(result), (QVector<Run>{{0, 0}, {0, 1}, {0, 2}, {1, 0}}));
        QCOMPARE(result.service, service);
        QCOMPARE(result.endTime, s.rig.now);
        for (const MeterTestResult& test : result.results) {
            QVERIFY(test.passed);
            QCOMPARE(test.testError, QString());
        }
    }
    // The change to the CR load may take several results, hence the wait. The comparison after it
    // fails if the load never came.
    status = s.tickUntil([](const PazzikStatus& st) { return st.activeWfgSetupName == "CR"; });
    QCOMPARE(status.activeWfgSetupName, QStringLiteral("CR"));
}

void tst_PazzikSequences::entryRefusals_data()
{
    QTest::addColumn<bool>("oneSocket");
    QTest::addColumn<QString>("setupName");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("measureType");
    QTest::addColumn<double>("amps");
    QTest::addColumn<QVector<int>>("sockets");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    const QVector<int> none;
    const int acc = TestSetup::MeterAccuracy;
    // 240 V at 0.01 A on one phase is 2.4 W, so a single Wh takes 3600 / 2.4 = 1500 s, beyond the
    // limit of 1000 s.
    QTest::newRow("ADV over 1000 s a pulse: Wh") << true << "ADV" << acc << int(TestSetup::Wh) << 0.01 << none << 4
                                                 << "Test setup 'TADV' is invalid because advanced setup will deliver little to no Wh";
    QTest::newRow("ADV over 1000 s a pulse: VAh") << true << "ADV" << acc << int(TestSetup::VAh) << 0.01 << none << 4
                                                  << "Test setup 'TADV' is invalid because advanced setup will deliver little to no VAh";
    // A named load brings its own currents, so the amps column is unused here. It delivers no
    // VARh, and a VARh test would wait for pulses that don't come.
    QTest::newRow("named load without VARh") << true << "FL" << acc << int(TestSetup::VARh) << 0.0 << none << 4
                                             << "Test setup 'TFL' is invalid because advanced setup will deliver little to no VARh";
    QTest::newRow("accuracy on three sockets") << false << "FL" << acc << int(TestSetup::Wh) << 0.0 << none << 4
                                               << "For multiple socket units, only meter drive tests are allowed!";
    // The middle entry is index 1, which the message counts as socket 2.
    QTest::newRow("socket 2 of 3 empty")
        << false << "FL" << int(TestSetup::MeterDrive) << int(TestSetup::Wh) << 0.0
        << QVector<int>{MTR_INSERTED, MTR_DISCONNECTED, MTR_INSERTED} << 2 << "Enter meter into socket 2";
    // An accuracy test on three sockets is refused in its own right, yet the answer is about the
    // cover: the contents of the sockets are checked before the test types.
    QTest::newRow("bypass cover with an accuracy test")
        << false << "FL" << acc << int(TestSetup::Wh) << 0.0
        << QVector<int>{MTR_INSERTED, MTR_BYPASS, MTR_INSERTED} << 2
        << "Cannot run this sequence with bypass covers";
}

void tst_PazzikSequences::entryRefusals()
{
    QFETCH(bool, oneSocket);
    QFETCH(QString, setupName);
    QFETCH(int, type);
    QFETCH(int, measureType);
    QFETCH(double, amps);
    QFETCH(QVector<int>, sockets);
    QFETCH(int, code);
    QFETCH(QString, text);
    SequenceRig s(oneSocket ? singleSocket() : SimPazzikScenario());
    QVERIFY(s.started);
    s.sockets(sockets);
    TestSetup setup = sequenceSetup(TestSetup::TestType(type), setupName, 1);
    setup.mtMeasureType = TestSetup::MeasureType(measureType);
    // Only an ADV setup carries its load in the setup itself.
    if (setupName == QLatin1String("ADV")) {
        setup.wfgSetup.rmsVa = 240;
        setup.wfgSetup.rmsIa = amps;
    }
    const ErrorCodeString answer = s.start(sequenceOfSetups({setup}));
    QCOMPARE(answer.errorString, text);
    QCOMPARE(answer.errorCode, code);
    // A refused sequence must leave no trace in the mode.
    QCOMPARE(s.rig.measure().operatingMode, S::PZ_MODE_IDLE);
}

void tst_PazzikSequences::skipFilesTheRemainingRuns()
{
    SequenceRig s;
    s.setPeriod(10);
    QCOMPARE(s.start(driveSequence()).errorCode, 0);
    // Run (0,0) has ended by then and is filed as passed, so the skip has one finished and two
    // unfinished runs to deal with.
    s.tickUntil([](const PazzikStatus& st) { return st.activeTestSetup.testIterations == 1; });
    // A period of 0 never reaches the 5 s target, which keeps the run open until it is skipped.
    s.setPeriod(0); // run 2 of 3 holds
    s.tickUntil([](const PazzikStatus&) { return false; }, 3);
    QCOMPARE(s.answer([](PazzikCore* core, const eLambda& done) { core->skipCurrentTest(done); }).errorCode, 0);
    const PazzikStatus status = s.rig.measure();
    // Skipping covers the rest of the test, not just the current run: (0,1) and (0,2) are both
    // filed and the sequence goes on with the second test.
    QCOMPARE(status.activeTestSetup.testIndex, 1);
    for (const MeterSequenceResult& result : status.meterSequenceResults) {
        QCOMPARE(runsOf(result), (QVector<Run>{{0, 0}, {0, 1}, {0, 2}}));
        QCOMPARE(result.results.at(0).testError, QString());
        // Error texts are stored as code and message, here those of ERR_TEST_SKIPPED.
        QCOMPARE(result.results.at(1).testError, QStringLiteral("3020: Skipped"));
        QCOMPARE(result.results.at(2).testError, QStringLiteral("3020: Skipped"));
    }
}

void tst_PazzikSequences::redoWaitsForTheQueueThenReplaces()
{
    SequenceRig s;
    s.setPeriod(10);
    QCOMPARE(s.start(driveSequence()).errorCode, 0);
    const auto redo = [&s](qint32 index, qint32 iteration) {
        return s.answer([=](PazzikCore* core, const eLambda& done) { core->redoTest(index, iteration, 0, 0, done); });
    };
    // The four refusals are told apart while (0,0) is active: (0,1) is still to come, (0,0) is
    // running, index 2 is past the two tests, and the second test has only iteration 0.
    QCOMPARE(redo(0, 1).errorString, QStringLiteral("Cannot redo test while it is still in queue!"));
    QCOMPARE(redo(0, 0).errorString, QStringLiteral("Cannot redo test while it is running!"));
    QCOMPARE(redo(2, 0).errorString, QStringLiteral("Index out of bounds!"));
    QCOMPARE(redo(1, 1).errorString, QStringLiteral("Iteration is out of bounds!"));
    PazzikStatus status = s.runToEnd();
    QCOMPARE(status.meterSequenceResults.first().results.at(1).seconds, 10.0);

    // Another period than in the first pass, so that the replaced result can be told from the old
    // one by its seconds.
    s.setPeriod(20);
    QCOMPARE(redo(0, 1).errorCode, 0);
    status = s.rig.measure();
    QCOMPARE(status.operatingMode, S::PZ_MODE_SEQUENCE);
    // The redone run makes the stored results out of date, so the flag is cleared until the next
    // save.
    QVERIFY(!status.resultsSaved);
    // The runs of the first pass are dropped, so the list shows that the redo runs (0,1) and
    // nothing else.
    s.seen.clear();
    status = s.runToEnd();
    QCOMPARE(s.seen, (QVector<Run>{{0, 1}}));
    QCOMPARE(status.operatingMode, S::PZ_MODE_DRIVE);
    const MeterSequenceResult& result = status.meterSequenceResults.first();
    // The new result takes the old one's place: no fifth entry, no change in order, and its
    // neighbours keep their 10 s.
    QCOMPARE(runsOf(result), (QVector<Run>{{0, 0}, {0, 1}, {0, 2}, {1, 0}}));
    QCOMPARE(result.results.at(1).seconds, 20.0);
    QCOMPARE(result.results.at(0).seconds, 10.0);
}

// A pending error refuses drive mode: the cancelled sequence leaves the unit
// idle with the refusal shown, not driving the cancelled test's load.
void tst_PazzikSequences::cancelRefusedByDriveLeavesIdle()
{
    SequenceRig s;
    s.setPeriod(0);
    QCOMPARE(s.start(driveSequence()).errorCode, 0);
    s.tickUntil([](const PazzikStatus&) { return false; }, 3);
    // Unlike the bus faults tested further down, this error doesn't end the sequence. It stays
    // pending and only shows when drive mode is asked for.
    s.rig.report([](PazzikCore* core) {
        core->deviceError(ErrorCodeString(ERR_SERIAL_PORT_OPEN_FAILED, QStringLiteral("port gone")));
    });
    const ErrorCodeString answer = s.answer([](PazzikCore* core, const eLambda& done) {
        core->cancelSequence(ErrorCodeString(ERR_TEST_SKIPPED, QStringLiteral("Skipped")), done);
    });
    // The answer is drive mode's refusal, although the cancel itself has been carried out.
    QCOMPARE(answer.errorCode, int(ERR_INTERNAL));
    QVERIFY2(answer.errorString.startsWith("Please fix initialization error and reboot."), qPrintable(answer.errorString));
    const PazzikStatus status = s.rig.measure();
    QCOMPARE(status.operatingMode, S::PZ_MODE_IDLE);
    QCOMPARE(status.userInputState, S::PZ_WAIT_ERROR_MSG);
    QCOMPARE(status.userInputStateMsg, answer.errorString);
    // All four runs are filed with the reason given to the cancel, not with the port error.
    QCOMPARE(status.meterSequenceResults.first().results.size(), 4);
    QCOMPARE(status.meterSequenceResults.first().results.last().testError, QStringLiteral("3020: Skipped"));
}

// The pick-up sees nothing while the acquisition runs: the operator is asked,
// and CANCEL files the timeout for the rest of the sequence.
void tst_PazzikSequences::noPulseCancelFilesTheTimeout()
{
    SequenceRig s(singleSocket());
    // Acquiring, with no pulse count set, so the accuracy test waits for a pick-up that stays
    // silent.
    s.setPeriod(1, true);
    TestSetup accuracy = sequenceSetup(TestSetup::MeterAccuracy, QStringLiteral("FL"), 2);
    QCOMPARE(s.start(sequenceOfSetups({accuracy})).errorCode, 0);
    // Needs far more than the usual 60 results, because the stabilising time and the no-pulse
    // time-out have to pass first.
    const PazzikStatus asked =
        s.tickUntil([](const PazzikStatus& st) { return st.userInputState != S::PZ_WAIT_NONE; }, 400);
    QCOMPARE(S::userInputStateValMap().value(asked.userInputState), QStringLiteral("waitForBool"));
    QCOMPARE(asked.userInputStateMsg, QStringLiteral("Unable to detect a pulse. Please confirm that the cables and "
                                                     "pick-up are properly connected"));
    QCOMPARE(asked.boolReplyButtons[0], QStringLiteral("TRY AGAIN"));
    QCOMPARE(asked.boolReplyButtons[1], QStringLiteral("CANCEL"));
    // `false` is the second button, CANCEL.
    QCOMPARE(s.answer([](PazzikCore* core, const eLambda& done) { core->yesNoPopupClosed(false, done); }).errorCode, 0);
    const PazzikStatus status = s.rig.measure();
    QCOMPARE(status.operatingMode, S::PZ_MODE_DRIVE);
    const MeterSequenceResult& result = status.meterSequenceResults.first();
    QCOMPARE(result.results.size(), 2);
    // The second run never started but carries the same reason, so the result accounts for each
    // planned run. The unit goes on to drive mode, as after a normal end.
    for (const MeterTestResult& test : result.results)
        QCOMPARE(test.testError, QStringLiteral("8: Failed to detect a pulse."));
}

// Back to idle while the sequence runs: the runs left are filed as skipped.
void tst_PazzikSequences::idleCancelsWithSkipped()
{
    SequenceRig s;
    s.setPeriod(0);
    QCOMPARE(s.start(driveSequence()).errorCode, 0);
    // With a period of 0 not even the first run ends, so all four runs are left to be filed as
    // skipped.
    s.tickUntil([](const PazzikStatus&) { return false; }, 2);
    QCOMPARE(s.answer([](PazzikCore* core, const eLambda& done) { core->gotoIdleMode(done); }).errorCode, 0);
    const PazzikStatus status = s.rig.measure();
    QCOMPARE(status.operatingMode, S::PZ_MODE_IDLE);
    for (const MeterSequenceResult& result : status.meterSequenceResults) {
        QCOMPARE(result.results.size(), 4);
        for (const MeterTestResult& test : result.results)
            QCOMPARE(test.testError, QStringLiteral("3020: Skipped"));
    }
}

// Two sockets hold meters known by serial only, the third one without serial.
void tst_PazzikSequences::savedTreeSeenByTheShell()
{
    // execute gives a negative value when the program can't be started, so a missing shell skips
    // the test and doesn't fail it.
    if (QProcess::execute(QStringLiteral("sqlite3"), {QStringLiteral("-version")}) != 0)
        QSKIP("the sqlite3 shell is missing");
    SequenceRig s;
    s.sockets({MTR_INSERTED, MTR_INSERTED, MTR_INSERTED});
    QVector<Meter> meters = s.rig.measure().meterInfos;
    QCOMPARE(meters.size(), 3);
    // The third meter keeps no serial. Its result stays in the status but isn't stored, which is
    // why the counts below are 2 and not 3.
    meters[0].meterSerial = QStringLiteral("SER-A");
    meters[1].meterSerial = QStringLiteral("SER-B");
    const QString service = s.rig.measure().activeService;
    const ErrorCodeString set =
        s.answer([&](PazzikCore* core, const eLambda& done) { core->setMeterInfo(meters, service, done); });
    QCOMPARE(set.errorString, QString());
    s.setPeriod(10);
    QCOMPARE(s.start(driveSequence()).errorCode, 0);
    PazzikStatus status = s.runToEnd();
    QVERIFY(status.resultsSaved);
    const QString db = s.rig.root.path(PazzikCore::databaseFile);
    QCOMPARE(shellQuery(db, "SELECT count(*) FROM Meter WHERE meterSerial IN ('SER-A','SER-B')"), QStringLiteral("2"));
    QCOMPARE(shellQuery(db, "SELECT count(*) FROM MeterSequenceResult"), QStringLiteral("2"));
    // Counts the rows that break the rule: a stored sequence result's id is its own record key
    // written as text.
    QCOMPARE(shellQuery(db, "SELECT count(*) FROM MeterSequenceResult WHERE sequenceResultId <> CAST(recordKey AS TEXT)"),
             QStringLiteral("0"));
    QCOMPARE(shellQuery(db, "SELECT count(*) FROM MeterSequenceResult s JOIN Meter m ON m.recordKey = s.meterKey"),
             QStringLiteral("2"));
    // A test result, its metrology result and its load share one record key, so the join finds a
    // row only where all three were stored. Two meters with four runs each make 8.
    QCOMPARE(shellQuery(db, "SELECT count(*) FROM MeterTestResult t JOIN MetrologyResult r ON r.recordKey = t.recordKey "
                        "JOIN WfgTarget w ON w.recordKey = t.recordKey"),
             QStringLiteral("8"));
    // Sorted in the inner query, so the joined string can be compared as a whole after the second
    // save.
    const QString keys = shellQuery(db, "SELECT group_concat(recordKey) FROM (SELECT recordKey FROM MeterTestResult ORDER BY 1)");

    // The notes save again: the same keys, the meters stored once.
    QCOMPARE(s.answer([](PazzikCore* core, const eLambda& done) { core->textInputPopupClosed("checked", done); })
                 .errorCode,
             0);
    QCOMPARE(shellQuery(db, "SELECT count(*) FROM Meter WHERE meterSerial IN ('SER-A','SER-B')"), QStringLiteral("2"));
    QCOMPARE(shellQuery(db, "SELECT group_concat(recordKey) FROM (SELECT recordKey FROM MeterTestResult ORDER BY 1)"), keys);

    // A redone run is stored under a new key, its old row gone.
    const qint64 oldKey = s.rig.measure().meterSequenceResults.first().results.at(1).recordKey;
    // 0 would mean that the result was never stored, and the comparison with the new key would
    // prove nothing.
    QVERIFY(oldKey != 0);
    QCOMPARE(s.answer([](PazzikCore* core, const eLambda& done) { core->redoTest(0, 1, 0, 0, done); }).errorCode, 0);
    status = s.runToEnd();
    const qint64 newKey = status.meterSequenceResults.first().results.at(1).recordKey;
    QVERIFY(newKey != 0 && newKey != oldKey);
    QCOMPARE(shellQuery(db, QStringLiteral("SELECT count(*) FROM MeterTestResult WHERE recordKey = %1").arg(newKey)),
             QStringLiteral("1"));
}

using CoreReport = std::function<void(PazzikCore*)>;

// Crosses six faults with three moments into 18 rows. Each row gives the report that causes the
// fault, the text the operator must see and the run that is active when it strikes.
void tst_PazzikSequences::deviceFaultEndsTheSequenceUnsaved_data()
{
    QTest::addColumn<CoreReport>("fault");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<Run>("at");
    // Device info with nothing but an address tells the core that the module there is gone.
    const CoreReport lostModule = [](PazzikCore* c) { c->newSerialMcDeviceInfo(SerialMcDeviceInfo(0)); };
    const CoreReport busError = [](PazzikCore* c) {
        c->deviceError(ErrorCodeString(ERR_BPP_ACK_STX_TIMEOUT, QStringLiteral("Wait for STX timeout")));
    };
    const CoreReport stalledFeedback = [](PazzikCore* c) {
        c->deviceError(ErrorCodeString(ERR_WFG_FEEDBACK, QStringLiteral("Missing WFG Feedback")));
    };
    const CoreReport lostSamples = [](PazzikCore* c) { c->metSamplesLostWhileAcquiring(); };
    const CoreReport crcError = [](PazzikCore* c) { c->deviceError(ErrorCodeString(ERR_BPP_CRC, QStringLiteral("CRC error"))); };
    const struct
    {
        const char* name;
        CoreReport fault;
        const char* shown;
    } faults[] = {
        {"module lost by its polls", lostModule, "Internal Communication error with socket 1"},
        {"board re-scan without the module", rescanWithoutModule, "Internal Communication error with socket 1"},
        {"lost acknowledgement", busError, "Wait for STX timeout"},
        {"bus error", crcError, "CRC error"},
        {"stalled generator feedback", stalledFeedback, "Missing WFG Feedback"},
        {"metrology samples lost", lostSamples, "Metrology samples were lost during the test"},
    };
    const struct
    {
        // The moments are named by run: the first one, the last repeat of the first test, and the
        // only run of the second test.
        const char* name;
        Run run;
    } moments[] = {{"at the start", {0, 0}}, {"in the middle", {0, 2}}, {"on the last run", {1, 0}}};
    for (const auto& f : faults) {
        for (const auto& m : moments)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(f.name, m.name))) << f.fault << f.shown << m.run;
    }
}

// A device fault is never a verdict: the sequence ends idle with the fault
// shown, the runs not done carry it, and no result reaches the database.
void tst_PazzikSequences::deviceFaultEndsTheSequenceUnsaved()
{
    QFETCH(CoreReport, fault);
    QFETCH(QString, shown);
    QFETCH(Run, at);
    if (QProcess::execute(QStringLiteral("sqlite3"), {QStringLiteral("-version")}) != 0)
        QSKIP("the sqlite3 shell is missing");
    SequenceRig s;
    s.sockets({MTR_INSERTED, MTR_INSERTED, MTR_INSERTED});
    QVector<Meter> meters = s.rig.measure().meterInfos;
    meters[0].meterSerial = QStringLiteral("SER-A");
    const QString service = s.rig.measure().activeService;
    QCOMPARE(s.answer([&](PazzikCore* core, const eLambda& done) { core->setMeterInfo(meters, service, done); })
                 .errorString,
             QString());
    // 10 s is past the drive target, so the runs complete one after another until the wanted one
    // is reached.
    s.setPeriod(10, true);
    QCOMPARE(s.start(driveSequence()).errorCode, 0);
    // The loop stops at the first result that shows the run, so the fault meets it before it can
    // end.
    const PazzikStatus reached = s.tickUntil([&](const PazzikStatus&) { return s.seen.contains(at); });
    QCOMPARE(reached.operatingMode, S::PZ_MODE_SEQUENCE);

    const PazzikStatus ended = s.rig.report(fault);
    QCOMPARE(ended.operatingMode, S::PZ_MODE_IDLE);
    QCOMPARE(ended.userInputState, S::PZ_WAIT_ERROR_MSG);
    QCOMPARE(ended.userInputStateMsg, shown);
    QVERIFY(!ended.resultsSaved);
    const MeterSequenceResult& first = ended.meterSequenceResults.first();
    QVERIFY(first.containsTestResult(at.first, at.second));
    for (const MeterTestResult& test : first.results) {
        // Runs at or after the interrupted one must carry the fault; for (0,2) these are (0,2) and
        // (1,0). Earlier runs are left out, as they ended before the fault.
        if (test.testIndex > at.first || (test.testIndex == at.first && test.testIteration >= at.second)) {
            QVERIFY(!test.passed);
            // The stored text begins with the error code, so only its end is compared with the
            // message shown.
            QVERIFY2(test.testError.endsWith(shown), qPrintable(test.testError));
        }
    }
    const QString db = s.rig.root.path(PazzikCore::databaseFile);
    // The first meter has a serial, so its results would be stored after a normal end. Nothing may
    // be, not even the runs that had finished before the fault.
    QCOMPARE(shellQuery(db, "SELECT count(*) FROM MeterSequenceResult"), QStringLiteral("0"));
    QCOMPARE(shellQuery(db, "SELECT count(*) FROM MeterTestResult"), QStringLiteral("0"));
}

// Seven procedures by five faults by three moments make 105 rows.
void tst_PazzikSequences::deviceFaultEndsEveryProcedureUnsaved_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<CoreReport>("fault");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("ticks");
    // Builds the report for one error. The lambda keeps only the text's pointer, which holds
    // because string literals live as long as the program.
    const auto busError = [](qint32 code, const char* text) {
        return CoreReport([code, text](PazzikCore* c) { c->deviceError(ErrorCodeString(code, QLatin1String(text))); });
    };
    const struct
    {
        const char* name;
        CoreReport fault;
        const char* shown;
    } faults[] = {
        {"lost acknowledgement", busError(ERR_BPP_ACK_STX_TIMEOUT, "Wait for STX timeout"), "Wait for STX timeout"},
        {"board re-scan without it", rescanWithoutModule, "Internal Communication error with socket 1"},
        {"bus error", busError(ERR_BPP_CRC, "CRC error"), "CRC error"},
        {"lost samples", [](PazzikCore* c) { c->metSamplesLostWhileAcquiring(); },
         "Metrology samples were lost during the test"},
        {"stalled feedback", busError(ERR_WFG_FEEDBACK, "Missing WFG Feedback"), "Missing WFG Feedback"},
    };
    const struct
    {
        const char* name;
        TestSetup::TestType type;
    } procedures[] = {
        {"accuracy", TestSetup::MeterAccuracy},     {"time run", TestSetup::MeterTimeRun},
        {"drive", TestSetup::MeterDrive},           {"timed register", TestSetup::MeterTimedRegister},
        {"energy delivery", TestSetup::MeterEnergyDelivery}, {"demand", TestSetup::MeterDemand},
        {"readings", TestSetup::MeterReadings},
    };
    // Results into the run: each is ten seconds of the metrology's.
    const struct
    {
        const char* name;
        int ticks;
    } moments[] = {{"as the run starts", 1}, {"while it runs", 4}, {"late in the run", 8}};
    for (const auto& p : procedures) {
        for (const auto& f : faults) {
            for (const auto& m : moments)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2 %3").arg(p.name, f.name, m.name)))
                    << int(p.type) << f.fault << f.shown << m.ticks;
        }
    }
}

// Each procedure, in a test of one run on a one-socket unit, meets each
// device fault as its run starts, while it runs and late in it: the
// sequence ends idle with the fault shown, the run does not pass and
// carries the fault, and nothing is stored. Prompts on the way are answered
// as the operator would.
void tst_PazzikSequences::deviceFaultEndsEveryProcedureUnsaved()
{
    QFETCH(int, type);
    QFETCH(CoreReport, fault);
    QFETCH(QString, shown);
    QFETCH(int, ticks);
    if (QProcess::execute(QStringLiteral("sqlite3"), {QStringLiteral("-version")}) != 0)
        QSKIP("the sqlite3 shell is missing");
    // One socket, because most of these test types are refused on a unit with several.
    SequenceRig s(singleSocket());
    QVERIFY(s.started);
    s.sockets({MTR_INSERTED});
    s.setPeriod(10, true);
    TestSetup setup = sequenceSetup(TestSetup::TestType(type), QStringLiteral("FL"), 1);
    // Longer than the moments: a drive test ends after its seconds.
    setup.mtTargetSeconds = 120;
    QCOMPARE(s.start(sequenceOfSetups({setup})).errorString, QString());
    // Goes up by 0.5 with each decimal prompt, so readings before and after a test come as 1000.5
    // and 1001.0 and the register has moved forward.
    double reading = 1000;
    // Serves as the `done` condition of tickUntil but returns false, so it answers the prompts on
    // the way and the loop still takes all of its `ticks` results.
    const auto answerPrompt = [&](const PazzikStatus& st) {
        using Reply = std::function<void(PazzikCore*, const eLambda&)>;
        Reply reply;
        if (st.userInputState == S::PZ_WAIT_INFO_MSG)
            reply = [](PazzikCore* c, const eLambda& d) { c->infoPopupClosed(d); };
        else if (st.userInputState == S::PZ_WAIT_FOR_BOOL_REPLY)
            reply = [](PazzikCore* c, const eLambda& d) { c->yesNoPopupClosed(true, d); };
        else if (st.userInputState == S::PZ_WAIT_FOR_DOUBLE_REPLY)
            reply = [value = reading += 0.5](PazzikCore* c, const eLambda& d) { c->doubleInputPopupClosed(value, d); };
        // In any other state no reply was chosen. Calling the empty function would throw, so
        // nothing is sent.
        if (reply)
            s.answer(reply);
        return false;
    };
    const PazzikStatus reached = s.tickUntil(answerPrompt, ticks);
    QCOMPARE(reached.operatingMode, S::PZ_MODE_SEQUENCE);
    // The fault must meet the first and only run. Had the run ended before, the checks below would
    // look at a finished result.
    QCOMPARE(s.seen, (QVector<Run>{{0, 0}}));

    const PazzikStatus ended = s.rig.report(fault);
    QCOMPARE(ended.operatingMode, S::PZ_MODE_IDLE);
    QCOMPARE(ended.userInputState, S::PZ_WAIT_ERROR_MSG);
    QCOMPARE(ended.userInputStateMsg, shown);
    QVERIFY(!ended.resultsSaved);
    const MeterSequenceResult& result = ended.meterSequenceResults.first();
    QVERIFY(result.containsTestResult(0, 0));
    // One run was planned and one result is filed: the fault neither drops it nor adds a second
    // entry.
    QCOMPARE(result.results.size(), 1);
    QVERIFY(!result.results.first().passed);
    QVERIFY2(result.results.first().testError.endsWith(shown), qPrintable(result.results.first().testError));
    const QString db = s.rig.root.path(PazzikCore::databaseFile);
    QCOMPARE(shellQuery(db, "SELECT count(*) FROM MeterSequenceResult"), QStringLiteral("0"));
    QCOMPARE(shellQuery(db, "SELECT count(*) FROM MeterTestResult"), QStringLiteral("0"));
}

// While results have stopped, the watchdog still ticks the core: a
// procedure stepped then would count the old result as a new tick, so the
// stabilising time runs on only with new results (the third miss is a
// device fault of its own).
void tst_PazzikSequences::watchdogTicksStepNoProcedure()
{
    SequenceRig s(singleSocket());
    s.setPeriod(1, true);
    QCOMPARE(s.start(sequenceOfSetups({sequenceSetup(TestSetup::MeterAccuracy, QStringLiteral("FL"), 1)})).errorCode, 0);
    // True in the middle of the 5 s stabilising time only: at 0 it hasn't begun or is over, at 5
    // nothing has been counted yet. value(0) gives a default result if the list is still empty.
    const auto stabilising = [](const PazzikStatus& st) {
        const double left = st.activeTestResults.value(0).stabalizingTimeRemaining;
        return left > 0 && left < 5;
    };
    const PazzikStatus measured = s.tickUntil(stabilising, 20);
    // tickUntil also returns when its 20 results are used up, so the condition is checked once
    // more.
    QVERIFY(stabilising(measured));
    const double left = measured.activeTestResults.first().stabalizingTimeRemaining;
    // tick moves the core on without a new result, measure brings one. Two ticks stay below the
    // third miss, which would end the sequence.
    for (int i = 0; i < 2; ++i)
        QCOMPARE(s.rig.tick().activeTestResults.value(0).stabalizingTimeRemaining, left);
    // One new result and the time runs on, so the ticks before it had held the procedure and not
    // stopped it.
    QVERIFY(s.rig.measure().activeTestResults.value(0).stabalizingTimeRemaining < left);
}

ORVANE_TEST_GUILESS_MAIN(tst_PazzikSequences)
#include "tst_PazzikSequences.moc"
