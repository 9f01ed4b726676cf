/*
 * Keeps the records of a test sequence on one meter station, from the checks before it starts to
 * its closing times. The state lives in the bench: prepare and open settle the sequence and its
 * result, startRun replaces the one active result, and fileRunning adds that to the sequence
 * result. The active result is a single slot, so a run has to be filed before the next startRun or
 * clearRunning replaces it. redoRuns works out the runs for a repeat and may reset CT primaries on
 * the station.
 */
#include "Linux/workers/StationSequenceRecords.h"

#include "Common/structs/staticStructs/Service.h"
#include "Linux/workers/I_TestBench.h"
#include "Linux/workers/SequencePlan.h"

#include <algorithm>

ErrorCodeString StationSequenceRecords::prepare(Sequence& sequence)
{
    const MeterStation& station = bench.station();
    const QString siteNoun = bench.sequenceSettings().siteNoun;
    // An empty or "Universal" service takes the station's own, so the comparison further down
    // refuses only a sequence that names another one.
    if (sequence.service == QLatin1String("Universal") || sequence.service.isEmpty())
        sequence.service = station.stationService;
    const ErrorCodeString guard = bench.readyToRun(false);
    if (guard.errorCode != ERR_NONE)
        return guard;
    if (sequence.service != station.stationService)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("The meter ") + siteNoun
                                                 + QStringLiteral(" has a difference service than the sequence setup"));
    const bool noVts = station.vt[0].recordKey == 0 && station.vt[1].recordKey == 0 && station.vt[2].recordKey == 0;
    // std::all_of is true for an empty list; without the isEmpty test a sequence with no tests
    // would be refused as VT only.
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
        // A tolerance of -1 means none was given: the meter's accuracy class takes its place, here
        // for the test and below for the whole sequence.
        if (setup.mtTolerance == -1)
            setup.mtTolerance = station.meter.meterAccuracyClass;
    }
    if (sequence.tolerance == -1)
        sequence.tolerance = station.meter.meterAccuracyClass;
    // Checked last, once the indexes, service and tolerances are filled in.
    return bench.checkSequence(sequence);
}

QVector<TestSetup> StationSequenceRecords::open(Sequence& sequence)
{
    const MeterStation& station = bench.station();
    // A key of 0 marks a station that was never stored, so two such stations never count as the
    // same one.
    const bool sameStation = station.recordKey != 0 && station.recordKey == bench.sequenceResults().meterStationKey;
    // A station that was never stored has no key to tell results apart: its
    // results stay until another station is set, so an earlier sequence on
    // it is not lost to a second one.
    const bool keepOpen = sameStation || (station.recordKey == 0 && !bench.noResults());
    Sequence& running = bench.runningSequence();
    if (keepOpen && !running.setups.isEmpty()) {
        // Numbering goes on from the last open test: if that has index 2, two added tests get 3
        // and 4. The new index is written to the caller's sequence too, so the queue built from it
        // below matches the results, and holds only the added tests.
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
    return SequencePlan::buildQueue(sequence, station);
}

void StationSequenceRecords::takePosition()
{
    const I_TestBench::Position at = bench.position();
    // Both coordinates must be non-zero to count as a position; otherwise the one recorded earlier
    // stays.
    if (at.latitude != 0 && at.longitude != 0) {
        bench.sequenceResults().gpsLatitude = at.latitude;
        bench.sequenceResults().gpsLongitude = at.longitude;
    }
}

void StationSequenceRecords::startRun(const TestSetup& run)
{
    takePosition();
    GenTestResult& result = bench.activeResult();
    // A whole new result is assigned, so no error text or reading of the previous run carries
    // over.
    result = GenTestResult(run);
    if (result.isCtTestResult())
        result.castAsCtTestResult().accClassMultiplier = bench.sequenceSettings().defaultMultiplierLimit;
}

TestSetup::TestType StationSequenceRecords::runningType() const
{
    return bench.activeResult().testType();
}

void StationSequenceRecords::fileRunning()
{
    bench.sequenceResults().appendTestResult(bench.activeResult());
}

void StationSequenceRecords::fileUnlessHeld(const TestSetup& run, const QString& errorText)
{
    MeterStationSequenceResult& results = bench.sequenceResults();
    // Test index, iteration and phase together identify a result. A run that already has one keeps
    // it, so this can be called for runs that may have been filed.
    if (results.containsTestResult(run.testIndex, run.testIterations, quint8(run.phase)))
        return;
    GenTestResult filed(run);
    filed.testError() = errorText;
    results.appendTestResult(filed);
}

void StationSequenceRecords::markSpoilt(const QString& reason)
{
    GenTestResult& result = bench.activeResult();
    result.testError() = reason;
    result.passed() = false;
}

void StationSequenceRecords::clearSpoilt()
{
    bench.activeResult().testError().clear();
}

void StationSequenceRecords::close(const QDateTime& end)
{
    MeterStationSequenceResult& results = bench.sequenceResults();
    results.endTime = end;
    results.meterSequenceResult.endTime = end;
    // The three phases get the end time whether or not a CT or VT test ran on them.
    for (int phase = 0; phase < 3; ++phase) {
        results.ctSequenceResult[phase].endTime = end;
        results.vtSequenceResult[phase].endTime = end;
    }
    takePosition();
}

void StationSequenceRecords::clearRunning()
{
    bench.activeResult() = GenTestResult();
}

// Looks the test up in the running sequence by its index and appends the runs that repeat it: one
// for a meter or VT test, one per phase for a CT test. The refusals come before anything is
// appended or changed, so an error leaves both runs and the station as they were.
ErrorCodeString StationSequenceRecords::redoRuns(qint32 index, qint32 iteration, qint32 redoMode, quint8 phase,
                                                 const QVector<TestSetup>& queue, QVector<TestSetup>& runs)
{
    if (SequencePlan::isQueued(queue, index, iteration))
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Cannot redo test while it is still in queue!"));
    const QVector<TestSetup>& setups = bench.runningSequence().setups;
    const auto found =
        std::find_if(setups.begin(), setups.end(), [index](const TestSetup& s) { return s.testIndex == index; });
    if (found == setups.end())
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Unknown test!"));
    // The phase indexes the station's CTs below, so it must be 0 to 2. Mode 1 picks its own phases
    // and ignores the argument.
    if (found->isCtTest() && phase > 2 && redoMode != 1)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Unknown test!"));
    TestSetup copy = *found;
    copy.testIterations = iteration;
    if (!copy.isCtTest()) {
        runs.append(copy);
        return ErrorCodeString();
    }
    MeterStation& station = bench.station();
    const Service service(station.stationService);
    QVector<qint32> phases;
    // Mode 1 repeats the test on phase 0 and on each further phase whose service channel has a
    // voltage or current defined: with channel 4 at zero and channel 5 not, the phases are 0 and
    // 2.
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
        // The row must exist in both lists, since the stored station may hold fewer ratios than
        // the live one. A primary stored as 0 but now estimated at 400 goes back to 0; one stored
        // as 600 is left alone.
        if (row >= 0 && row < ct.ctRatios.size() && row < stored.ct[p].ctRatios.size()
            && stored.ct[p].ctRatios[row].priNoml == 0)
            ct.ctRatios[row].priNoml = 0;
        TestSetup run = copy;
        run.phase = p;
        runs.append(run);
    }
    return ErrorCodeString();
}
