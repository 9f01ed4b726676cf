#include "Linux/workers/SequenceEngine.h"

#include "Common/structs/staticStructs/Service.h"
#include "Linux/workers/I_TestBench.h"
#include "Linux/workers/SequencePlan.h"

#include <QDebug>

#include <algorithm>

namespace {
const ErrorCodeString skipped(ERR_TEST_SKIPPED, QStringLiteral("Skipped"));
}

void SequenceEngine::addProcedure(std::initializer_list<TestSetup::TestType> types, const Step& step,
                                  const OptionChosen& optionChosen)
{
    for (TestSetup::TestType type : types)
        procedures.insert(int(type), Procedure{step, optionChosen});
}

ErrorCodeString SequenceEngine::start(const Sequence& requested)
{
    Sequence sequence = requested;
    const MeterStation& station = bench.station();
    const QString siteNoun = bench.sequenceSettings().siteNoun;
    if (sequence.service == QLatin1String("Universal") || sequence.service.isEmpty())
        sequence.service = station.stationService;
    const ErrorCodeString guard = bench.readyToRun(false);
    if (guard.errorCode != ERR_NONE)
        return guard;
    if (sequence.service != station.stationService)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("The meter ") + siteNoun
                                                 + QStringLiteral(" has a difference service than the sequence setup"));
    const bool noVts = station.vt[0].recordKey == 0 && station.vt[1].recordKey == 0 && station.vt[2].recordKey == 0;
    const bool onlyVtTests = !sequence.setups.isEmpty()
                             && std::all_of(sequence.setups.begin(), sequence.setups.end(),
                                            [](const TestSetup& s) { return s.isVtTest(); });
    if (noVts && onlyVtTests)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Cannot run a sequence with only VT tests on a ") + siteNoun
                                                 + QStringLiteral(" with no VTs"));
    for (int i = 0; i < sequence.setups.size(); ++i) {
        TestSetup& setup = sequence.setups[i];
        setup.testIndex = i;
        if (!setup.isMeterTest())
            continue;
        bench.prepareSetup(setup, sequence.service);
        if (setup.mtTolerance == -1)
            setup.mtTolerance = station.meter.meterAccuracyClass;
    }
    if (sequence.tolerance == -1)
        sequence.tolerance = station.meter.meterAccuracyClass;
    const ErrorCodeString applicable = bench.checkSequence(sequence);
    if (applicable.errorCode != ERR_NONE)
        return applicable;

    const bool sameStation = station.recordKey != 0 && station.recordKey == bench.sequenceResults().meterStationKey;
    // A station that was never stored has no key to tell results apart: its
    // results stay until another station is set, so an earlier sequence on
    // it is not lost to a second one.
    const bool keepOpen = sameStation || (station.recordKey == 0 && !bench.noResults());
    Sequence& running = bench.runningSequence();
    if (keepOpen && !running.setups.isEmpty()) {
        const qint32 last = running.setups.last().testIndex;
        for (int i = 0; i < sequence.setups.size(); ++i) {
            sequence.setups[i].testIndex = last + 1 + i;
            running.setups.append(sequence.setups[i]);
        }
    } else {
        bench.sequenceResults() =
            SequencePlan::openResult(station, sequence, bench.device(), bench.sequenceSettings().userName, bench.now());
        running = sequence;
    }
    queued = SequencePlan::buildQueue(sequence, station);
    bench.setResultsSaved(false);
    bench.setSequenceMode(true);
    bench.takeFailure();
    nextTest();
    return ErrorCodeString();
}

bool SequenceEngine::failureAnswered(const ErrorCodeString& failure)
{
    OperatorPrompt& prompt = bench.operatorPrompt();
    if (const std::optional<qint32> option = prompt.takeMultiOptionReply()) {
        const Procedure procedure = procedures.value(int(bench.activeResult().testType()));
        if (procedure.optionChosen && !procedure.optionChosen(*option)) {
            cancel(skipped);
            return false;
        }
    } else if (!prompt.boolReply()) {
        cancel(skipped);
        return false;
    } else if (failure.errorCode == ERR_WFG_FEEDBACK || failure.errorCode == ERR_WFG_OPEN_CIRCUIT) {
        bench.setSubState(0);
    }
    return true;
}

void SequenceEngine::tick(bool newResult)
{
    if (bench.operatorPrompt().isOpen() || bench.restoringAfterWfg())
        return;
    const ErrorCodeString failure = bench.takeFailure();
    if (failure.errorCode != ERR_NONE && !failureAnswered(failure))
        return;
    if (!newResult)
        return;
    const auto found = procedures.constFind(int(bench.activeResult().testType()));
    if (found == procedures.constEnd() || !found->step) {
        qWarning() << Q_FUNC_INFO << "Invalid test type";
        bench.goIdle();
        bench.setPrompt(bench.sequenceSettings().waitStates.errorMessage,
                        QStringLiteral("Internal error! Unknown test type!"));
        return;
    }
    found->step();
}

void SequenceEngine::takePosition()
{
    const I_TestBench::Position at = bench.position();
    if (at.latitude != 0 && at.longitude != 0) {
        bench.sequenceResults().gpsLatitude = at.latitude;
        bench.sequenceResults().gpsLongitude = at.longitude;
    }
}

void SequenceEngine::nextTest()
{
    if (queued.isEmpty()) {
        qInfo() << Q_FUNC_INFO << "Finished sequence";
        bench.goIdle();
        return;
    }
    takePosition();
    TestSetup& run = bench.activeSetup();
    run = queued.takeFirst();
    GenTestResult& result = bench.activeResult();
    result = GenTestResult(run);
    spoilt.clear();
    const I_TestBench::SequenceSettings settings = bench.sequenceSettings();
    if (result.isCtTestResult())
        result.castAsCtTestResult().accClassMultiplier = settings.defaultMultiplierLimit;
    bench.testStarting(run);
    bench.setSubState(0);
    bench.takeFailure();
    bench.setPrompt(settings.waitStates.none, QString());
    const bool phased = run.isCtTest() || run.isVtTest();
    qInfo().noquote() << Q_FUNC_INFO << "Starting next test."
                      << "Index:" << run.testIndex << "Itter:" << run.testIterations
                      << (phased ? QStringLiteral("Phase: %1").arg(run.phase) : QString())
                      << "TestType:" << TestSetup::toTestTypeString(run.testType);
}

void SequenceEngine::finishTest()
{
    // A device error met within the procedure's step has already ended the
    // sequence and filed the test with it: nothing is left to file.
    if (!bench.inSequenceMode())
        return;
    // Whatever the procedure graded, its figures were not all sound.
    markSpoilt(bench.activeResult());
    bench.sequenceResults().appendTestResult(bench.activeResult());
    const I_TestBench::SequenceSettings settings = bench.sequenceSettings();
    if (queued.isEmpty()) {
        qInfo() << Q_FUNC_INFO << "Finished sequence";
        bench.beep();
        bench.goIdle();
        if (settings.captureTestNotes)
            bench.setPrompt(settings.waitStates.stringReply, QStringLiteral("Enter the Post test notes."));
        return;
    }
    const TestSetup& finished = bench.activeSetup();
    const TestSetup& next = queued.first();
    if (finished.testType == TestSetup::MeterDrive
        || (next.testIndex == finished.testIndex && next.testIterations == finished.testIterations)) {
        nextTest();
        return;
    }
    bench.wfgPowerOff(true);
    bench.startAcquire(0, 0, false);
    const QString message = QStringLiteral("Press CONTINUE to start the next test");
    if (settings.delayBetweenTestsSeconds < 1) {
        bench.setPrompt(settings.waitStates.paused, message);
    } else {
        bench.setPrompt(settings.waitStates.delay, message);
        bench.startDelay(settings.delayBetweenTestsSeconds * 1000);
    }
}

void SequenceEngine::fileUnlessHeld(const TestSetup& run, const QString& errorText)
{
    MeterStationSequenceResult& results = bench.sequenceResults();
    if (results.containsTestResult(run.testIndex, run.testIterations, quint8(run.phase)))
        return;
    GenTestResult filed(run);
    filed.testError() = errorText;
    results.appendTestResult(filed);
}

ErrorCodeString SequenceEngine::skip()
{
    if (!bench.inSequenceMode())
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Not in sequence mode"));
    const QString text = skipped.toString();
    const TestSetup running = bench.activeSetup();
    fileUnlessHeld(running, text);
    while (!queued.isEmpty() && queued.first().testIndex == running.testIndex)
        fileUnlessHeld(queued.takeFirst(), text);
    nextTest();
    return ErrorCodeString();
}

ErrorCodeString SequenceEngine::cancel(const ErrorCodeString& testError)
{
    if (!bench.inSequenceMode())
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Not in sequence mode"));
    const QString text = testError.toString();
    if (bench.activeSetup().testType != TestSetup::TestTypeUnknown)
        fileUnlessHeld(bench.activeSetup(), text);
    while (!queued.isEmpty())
        fileUnlessHeld(queued.takeFirst(), text);
    MeterStationSequenceResult& results = bench.sequenceResults();
    results.endTime = bench.now();
    results.meterSequenceResult.endTime = results.endTime;
    for (int phase = 0; phase < 3; ++phase) {
        results.ctSequenceResult[phase].endTime = results.endTime;
        results.vtSequenceResult[phase].endTime = results.endTime;
    }
    takePosition();
    spoilt.clear();
    bench.activeSetup() = TestSetup();
    bench.activeResult() = GenTestResult();
    bench.setSequenceMode(false);
    bench.goIdle();
    return ErrorCodeString();
}

ErrorCodeString SequenceEngine::redo(qint32 index, qint32 iteration, qint32 redoMode, quint8 phase)
{
    const ErrorCodeString guard = bench.readyToRun(true);
    if (guard.errorCode != ERR_NONE)
        return guard;
    for (const TestSetup& run : qAsConst(queued)) {
        if (run.testIndex == index && run.testIterations == iteration)
            return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Cannot redo test while it is still in queue!"));
    }
    const QVector<TestSetup>& setups = bench.runningSequence().setups;
    const auto found =
        std::find_if(setups.begin(), setups.end(), [index](const TestSetup& s) { return s.testIndex == index; });
    if (found == setups.end())
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Unknown test!"));
    if (found->isCtTest() && phase > 2 && redoMode != 1)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Unknown test!"));
    TestSetup copy = *found;
    copy.testIterations = iteration;
    if (copy.isCtTest()) {
        MeterStation& station = bench.station();
        const Service service(station.stationService);
        QVector<qint32> phases;
        if (redoMode == 1) {
            phases << 0;
            if (service.chan(4).rms() != 0)
                phases << 1;
            if (service.chan(5).rms() != 0)
                phases << 2;
        } else {
            phases << phase;
        }
        // A primary the earlier run estimated is estimated again.
        const MeterStation stored = bench.storedStation(station.recordKey);
        for (qint32 p : qAsConst(phases)) {
            Ct& ct = station.ct[p];
            const qint32 row = ct.ctDefaultRatioIndex;
            if (row >= 0 && row < ct.ctRatios.size() && row < stored.ct[p].ctRatios.size()
                && stored.ct[p].ctRatios[row].priNoml == 0)
                ct.ctRatios[row].priNoml = 0;
            TestSetup run = copy;
            run.phase = p;
            queued.append(run);
        }
    } else {
        queued.append(copy);
    }
    if (!bench.inSequenceMode()) {
        bench.setResultsSaved(false);
        bench.setSequenceMode(true);
        bench.takeFailure();
        nextTest();
    }
    return ErrorCodeString();
}

ErrorCodeString SequenceEngine::save()
{
    if (!bench.isIdle())
        return ErrorCodeString(ERR_BUSY, QStringLiteral("Device is busy! Cannot save sequence data while test is in progress."));
    if (bench.noResults())
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Can't save an empty sequence result!"));
    const ErrorCodeString saved = bench.storeResults();
    if (saved.errorCode == ERR_NONE)
        bench.setResultsSaved(true);
    return saved;
}

const QString& SequenceEngine::samplesLostReason()
{
    static const QString text = QStringLiteral("Invalid: samples lost");
    return text;
}

void SequenceEngine::measurementSpoilt(const QString& reason)
{
    if (!bench.inSequenceMode() || bench.activeSetup().testType == TestSetup::TestTypeUnknown)
        return;
    if (spoilt.isEmpty()) {
        const TestSetup& run = bench.activeSetup();
        qWarning().noquote() << Q_FUNC_INFO << "Index:" << run.testIndex << "Itter:" << run.testIterations
                             << "Phase:" << run.phase << reason;
        spoilt = reason;
    }
    // Shown at once, as the running test's own state.
    markSpoilt(bench.activeResult());
}

void SequenceEngine::measurementRestarted()
{
    if (spoilt.isEmpty())
        return;
    spoilt.clear();
    bench.activeResult().testError().clear();
}

void SequenceEngine::markSpoilt(GenTestResult& result) const
{
    if (spoilt.isEmpty())
        return;
    result.testError() = spoilt;
    result.passed() = false;
}
