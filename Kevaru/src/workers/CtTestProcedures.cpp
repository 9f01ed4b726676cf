/*
 * Runs three current transformer tests as state machines that handle one sub state per call and
 * return, so waiting means leaving the sub state unchanged until the next call. Relays, burden,
 * signal source and prompts are driven through the bench, and readings come from the unit's latest
 * metrology results. A test first brings the relays to the customer state with the source off,
 * then passes through the transition and burden states, and finishes back in the customer state
 * before the sequence engine is told. Questions to the operator are raised in one call and their
 * replies read in a later one, with member flags remembering what was asked. Ratio and burden
 * readings gather in per-step statistics that share one index, and their grading is kept apart so
 * that stored results can be graded again.
 */
#include "workers/CtTestProcedures.h"
#include "workers/ProcedurePrompts.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/structs/staticStructs/CtAccuracyClass.h"
#include "Common/structs/staticStructs/CtBurdenClass.h"
#include "drivers/BurdenController.h"
#include "drivers/CtBoardFpga.h"
#include "workers/I_KevaruBench.h"

#include <QDebug>

#include <cmath>

namespace {
using namespace ProcedurePrompts;
using S = KevaruStatus;

// Goes on reply button 1, the button whose choice baseline() reads as a true boolReply() is yes2x;
// this one goes on button 0.
const QString no1x = QStringLiteral("NO (1X)");
const QString yes2x = QStringLiteral("YES (2X)");
const QString busyText =
    QStringLiteral("You can only change pass/fail results between tests or at the end of the sequence");

// Lets a calculator without samples give 0 instead of being asked for an average.
double meanOrZero(const StatsCalculator& s)
{
    return s.getNum() > 0 ? s.getAvg() : 0.0;
}

// The spread the plausibility check uses: 0 below two samples.
double relativeStdevPpm(const StatsCalculator& s)
{
    if (s.getNum() < 2)
        return 0;
    return s.getStdevPpm();
}
}

// An entry equal to the maximum is kept. Index 0 of the list serves as the as-found step, measured
// before burden is added; the later entries are the added burdens.
QVector<double> CtTestProcedures::burdenSteps(double maxTestBurden)
{
    QVector<double> list;
    for (double burden : BurdenController::burdensList) {
        if (burden <= maxTestBurden)
            list << burden;
    }
    return list;
}

// Adding 180 before the modulo and taking it off afterwards centres the result on zero. Secondary
// 350 and primary 10 give 520, then 160, then -20.
double CtTestProcedures::deltaPhase(double secondaryDegrees, double primaryDegrees)
{
    const double shifted = std::fmod(secondaryDegrees - primaryDegrees + 180, 360);
    // fmod keeps the sign of its first operand, so a negative remainder needs one more turn:
    // secondary 10 and primary 350 give -160, then 200, then 20. A difference of exactly 180 comes
    // out as -180.
    return (shifted < 0 ? shifted + 360 : shifted) - 180;
}

double CtTestProcedures::accuracyFigure(double rcf, double deltaPhaseDegrees)
{
    // Phases come as the metrology engine reports them, positive lagging: a
    // secondary that leads has a negative difference, and raises the
    // transformer correction factor, TCF = RCF + lead in minutes / 2600.
    const double tcf = rcf - deltaPhaseDegrees * 60 / 2600;
    // With rcf 1.002 and a phase difference of -0.13 degrees, tcf is 1.002 + 7.8 / 2600 = 1.005,
    // so the figure is 0.5 percent rather than the 0.2 percent of the ratio alone.
    return std::max(std::abs(rcf - 1) * 100, std::abs(tcf - 1) * 100);
}

// At 1575 / 60 = 26.25 the tone lies between two bins, so their squares are added before the root
// is taken. A bin the vector is too short to hold counts as zero.
double CtTestProcedures::toneRms(const QVector<Complex>& harms)
{
    const double h26 = harms.size() > 26 ? harms[26].sumOfSquares() : 0;
    const double h27 = harms.size() > 27 ? harms[27].sumOfSquares() : 0;
    return M_SQRT2 * std::sqrt(h26 + h27);
}

// Combines bins 0 and 1, DC and the fundamental. admittanceMeasure() uses it to notice current in
// the loop before the tone is switched on.
double CtTestProcedures::powerFrequencyRms(const QVector<Complex>& harms)
{
    const double h0 = !harms.isEmpty() ? harms[0].sumOfSquares() : 0;
    const double h1 = harms.size() > 1 ? harms[1].sumOfSquares() : 0;
    return M_SQRT2 * std::sqrt(h0 + h1);
}

// The tone is made as the 25th harmonic of a 63 Hz base, 25 * 63 = 1575 Hz. The other harmonics
// are cleared first, so the base frequency itself carries no amplitude; changing the frequency or
// the index alone moves the tone away from the bins toneRms() reads.
WfgTarget CtTestProcedures::admittanceTone(double rms)
{
    WfgTarget target;
    target.rmsIa = rms;
    target.waveformIa.waveformName = QStringLiteral("25th.harm");
    target.waveformIa.waveformDataType = SynthWaveform::Harmonic;
    target.waveformIa.waveformChannelType = SynthWaveform::Current;
    target.waveformIa.harm.fill(Complex());
    target.waveformIa.harm[25] = Complex(100, 0);
    target.frequency = 63.0;
    return target;
}

double CtTestProcedures::demagBurden(double maxTestBurden)
{
    // Zero means the CT states no maximum. Another value is passed on as it is, without being
    // matched to a list entry.
    return maxTestBurden == 0 ? BurdenController::burdensList.last() : maxTestBurden;
}

double CtTestProcedures::roundedPrimary(double estimate)
{
    // An estimate of 597 becomes 600.
    return std::round(estimate / 10) * 10;
}

// Gives a reference into the unit status, so what the tests write here shows up in the active
// result at once.
CtTestResult& CtTestProcedures::result()
{
    return bench.unitStatus().activeTestResult.castAsCtTestResult();
}

qint32 CtTestProcedures::phase()
{
    // The clamp keeps the phase usable as an index into the station's CTs and the probes, and as
    // the offset to the channel numbers.
    return qBound(0, qint32(result().phase), 2);
}

// Returns a copy; changing it does not alter the station record. measure() therefore writes an
// estimated primary into the CT's own row.
CtRatio CtTestProcedures::defaultRatio(int p) const
{
    return bench.unitStatus().stationInfo.ct[qBound(0, p, 2)].getDefaultRatio();
}

CtRatio CtTestProcedures::testRatio()
{
    CtRatio ratio = defaultRatio(phase());
    // A rating on record wins; the estimate fills in just where the primary is 0. Callers that
    // need the rating take it from here so that measuring, checking and grading agree.
    if (ratio.priNoml == 0 && priNomlEstimate > 0)
        ratio.priNoml = priNomlEstimate;
    return ratio;
}

void CtTestProcedures::invalidState(const char* warning)
{
    // The sub state is logged before goIdle(), so the log shows the value that was not recognised.
    qWarning() << Q_FUNC_INFO << warning << bench.subState();
    bench.goIdle();
    bench.setPrompt(S::ZV_WAIT_ERROR_MSG, sequenceCanceled);
}

// Both conditions are needed: the relays may already be in place while the source is still on.
bool CtTestProcedures::customerStateReady()
{
    return bench.wfgIsOff() && bench.ctBoard().relaysInCustomerState();
}

void CtTestProcedures::enterCustomerState(qint32 verifyState)
{
    // Relays are not moved while the source is on. The state stays as it is and this is tried
    // again at the next call.
    if (!bench.wfgIsOff())
        return;
    bench.ctBoard().relaysToCustomer();
    bench.failurePrompt(failureCode, enableCustomerLoad, cancel, continueText);
    // Goes back to the verify state instead of onwards, so the relays are checked after the move;
    // if they are not in the customer state, the round and its prompt repeat.
    bench.setSubState(verifyState);
}

// ---------------------------------------------------------------- ratio and burden

void CtTestProcedures::clearStep(int step)
{
    // Out-of-range steps are ignored, which also covers an empty step list.
    if (step < 0 || step >= steps.size())
        return;
    // Clears the statistics of one step. Its row in measurements is left alone, as the next
    // measure() overwrites the figures with new means.
    for (auto* stats : {&statsPriCurrent, &statsSecCurrent, &statsTargetBurden, &statsMeasuredBurden, &statsRatio,
                        &statsRCF, &statsPercentRatioError, &statsAccuracyClass})
        (*stats)[step].clearStats(1);
    statsDeltaPhase[step].clearStats(0);
}

// Takes one sample for the current step and rewrites that step's result row from the running
// means. The callers count samples through statsPriCurrent, so a call that returns early leaves
// the count as it was and the state waits.
void CtTestProcedures::measure(bool estimatePrimary)
{
    if (rDacIndex < 0 || rDacIndex >= steps.size())
        return;
    const QVector<MetFdChan>& inst = bench.unitStatus().metResultsFd.chanInst;
    // Both channels must be present in the metrology results before they are indexed.
    if (inst.size() <= std::max(currentChannel, probeChannel))
        return;
    CtTestResult& r = result();
    const bool ratioType = r.testType != TestSetup::CtBurden;
    const bool burdenType = r.testType != TestSetup::CtRatio;
    // A primary conductor passed twice through the coil reads double, so the reading is divided by
    // the number of turns: 1200 A with CTW 2 is 600 A.
    const double iPri = inst[probeChannel].rmsFund / CTW;
    const double iSec = inst[currentChannel].rmsFund;

    CtRatio ratio = testRatio();
    // Estimates an unknown primary during the baseline, unless the test is for burden alone. With
    // 298.5 A primary, 2.5 A secondary and a nominal secondary of 5 A the result is 597, rounded
    // to 600. Once a non-zero estimate is kept, testRatio() returns it and later samples are
    // measured against it.
    if (estimatePrimary && ratioType && ratio.priNoml == 0 && iSec != 0) {
        priNomlEstimate = roundedPrimary(iPri / iSec * ratio.secNoml);
        ratio.priNoml = priNomlEstimate;
        // Into the row the test reads (found by its ratio index), not the
        // row at that list position; without such a row the estimate stays
        // with the test.
        Ct& ct = bench.unitStatus().stationInfo.ct[phase()];
        for (CtRatio& row : ct.ctRatios) {
            if (row.ctRatioIndex == ct.ctDefaultRatioIndex) {
                row.priNoml = priNomlEstimate;
                break;
            }
        }
    }

    const double dPhase = deltaPhase(inst[currentChannel].phase, inst[probeChannel].phase);
    // The ratio is expressed as primary amperes at nominal secondary current: 303 A over 2.5 A
    // with a 5 A nominal gives 606. Against a rated 600 the rcf is 1.01 and the ratio error 1
    // percent.
    const double measuredRatio = iPri / iSec * ratio.secNoml;
    const double rcf = measuredRatio / ratio.priNoml;
    const double burden = steps[rDacIndex];
    const int k = rDacIndex;
    statsPriCurrent[k].computeStats(iPri);
    statsSecCurrent[k].computeStats(iSec);
    statsTargetBurden[k].computeStats(burden);
    // The burden recorded as measured is the step's list value, the same as the target.
    statsMeasuredBurden[k].computeStats(burden);
    statsDeltaPhase[k].computeStats(dPhase);
    statsRatio[k].computeStats(measuredRatio);
    statsRCF[k].computeStats(rcf);
    statsPercentRatioError[k].computeStats((measuredRatio - ratio.priNoml) / ratio.priNoml * 100);
    statsAccuracyClass[k].computeStats(accuracyFigure(rcf, dPhase));

    // The row keeps the keys given in BAR_START; figures that do not belong to the test type are
    // left untouched.
    CtBurdenAndRatioMeasurement& m = measurements[k];
    if (ratioType) {
        m.priCurrent = meanOrZero(statsPriCurrent[k]);
        const double meanPhase = statsDeltaPhase[k].getNum() > 0 ? statsDeltaPhase[k].getAvg() : 0.0;
        // Step 0 is folded once more because baseline() compares its magnitude with 20 and 160; a
        // mean of 350 becomes -10 and does not look like a phase error.
        m.deltaPhase = k == 0 ? deltaPhase(meanPhase, 0) : meanPhase;
        m.rcf = meanOrZero(statsRCF[k]);
        m.computedAccClass = meanOrZero(statsAccuracyClass[k]);
    }
    if (burdenType) {
        m.targetBurden = meanOrZero(statsTargetBurden[k]);
        m.measuredBurden = meanOrZero(statsMeasuredBurden[k]);
    }
    m.secCurrent = meanOrZero(statsSecCurrent[k]);
    // Repeated samples of a step replace its row, so the active result shows running means during
    // the test. Steps advance by one, so in a list that starts empty an appended row lands at
    // index k.
    if (k < r.burdenAndRatioMeasurements.size())
        r.burdenAndRatioMeasurements[k] = m;
    else
        r.burdenAndRatioMeasurements.append(m);
}

void CtTestProcedures::processCtBurdenAndRatioTest()
{
    CtTestResult& r = result();
    const bool ratioType = r.testType != TestSetup::CtBurden;
    switch (bench.subState()) {
    case BAR_VERIFY:
        if (customerStateReady()) {
            // A prompt does not hold back the change of sub state. The next state runs once the
            // prompt is closed.
            if (bench.siteCurrentTicks() < 5)
                bench.failurePrompt(failureCode, enableCustomerLoad, cancel, continueText);
            bench.setSubState(BAR_START);
        } else {
            // Power off is requested here and awaited in enterCustomerState(), which moves the
            // relays afterwards.
            bench.wfgPowerOff(false);
            bench.setSubState(BAR_ENTER_CL_STATE);
        }
        return;
    case BAR_ENTER_CL_STATE:
        enterCustomerState(BAR_VERIFY);
        return;
    case BAR_START: {
        // Every figure of the test is taken from here on.
        bench.sequenceEngine().measurementRestarted();
        const int p = phase();
        // For phase index 1 the secondary is read on channel 4 and the primary probe on channel 7.
        currentChannel = p + 3;
        probeChannel = p + 6;
        CTW = 1;
        rDacIndex = 0;
        stateCounter = 0;
        tryAgainPopup = false;
        ratioPopup = 0;
        priNomlEstimate = 0;
        steps = burdenSteps(defaultRatio(p).maxTestBurden);
        // Statistics and measurement rows are all sized from the step list, so rDacIndex is valid
        // for every one of them while it is below steps.size(). The list must not change during
        // the test.
        const int n = steps.size();
        for (auto* stats : {&statsPriCurrent, &statsSecCurrent, &statsTargetBurden, &statsMeasuredBurden,
                            &statsRatio, &statsRCF, &statsPercentRatioError, &statsAccuracyClass})
            *stats = QVector<StatsCalculator>(n);
        statsDeltaPhase = QVector<StatsCalculatorPhase>(n, StatsCalculatorPhase(false));
        measurements.clear();
        for (int k = 0; k < n; ++k) {
            CtBurdenAndRatioMeasurement m;
            // Keys are made once per row here, so the many rewrites of a row in measure() keep the
            // same record key and the link to its test result.
            m.recordKey = DatabaseHandle::generateUniqueKey();
            m.ctTestResultKey = r.recordKey;
            measurements << m;
        }
        // Without a calibrated probe on the tested phase, the probe on channel 6 takes over if it
        // is calibrated. Failing that, the operator is asked, and tryAgainPopup tells baseline()
        // to read the reply first.
        if (ratioType && !bench.unitStatus().probes[p].calibrated) {
            if (bench.unitStatus().probes[0].calibrated) {
                probeChannel = 6;
                bench.setPrompt(S::ZV_WAIT_INFO_MSG,
                               QStringLiteral("Connect current probe A to the primary on phase %1").arg(QChar('A' + p)));
            } else {
                bench.unitStatus().boolReplyButtons[0] = cancel;
                bench.unitStatus().boolReplyButtons[1] = tryAgain;
                bench.setPrompt(S::ZV_WAIT_FOR_BOOL_REPLY, QStringLiteral("Connect a current probe to the unit"));
                tryAgainPopup = true;
            }
        }
        // Set before the pause prompt below, so the test carries on with the baseline when the
        // pause ends.
        bench.setSubState(BAR_MEASURE_BASELINE);
        if (bench.unitStatus().ctTestWithSingleProbe() && bench.unitStatus().probes[0].getModel() == QLatin1String("R57-1946")
            && bench.preferences().pauseBetweenCtPhases)
            bench.setPrompt(S::ZV_WAIT_PAUSED, QStringLiteral("Verify probe setup"));
        return;
    }
    case BAR_MEASURE_BASELINE:
        baseline();
        return;
    case BAR_ENTER_BURDEN_STATE:
        // baseline() put the relays in the transition state one call earlier, so transition and
        // burden are reached in separate steps. The value() lookup gives 0 for an index outside
        // the list.
        bench.ctBoard().rampToBurden(steps.value(rDacIndex));
        bench.ctBoard().relaysToBurden(phase(), true);
        stateCounter = 0;
        bench.setSubState(BAR_RAMP_SETTLE);
        return;
    case BAR_RAMP_SETTLE:
        // Three calls in a row without ramping are needed before sampling starts. A call that
        // still finds the burden ramping starts the count again, so readings taken during the ramp
        // stay out of the means.
        if (bench.ctBoard().burdenRamping()) {
            stateCounter = 0;
        } else if (++stateCounter >= 3) {
            stateCounter = 0;
            bench.setSubState(BAR_RAMP_SAMPLE);
        }
        return;
    case BAR_RAMP_SAMPLE:
        rampSample();
        return;
    case BAR_SETTLE_DOWN:
        // rampSample() has started the ramp to 0; the relays leave the burden state once it has
        // ended.
        if (bench.ctBoard().burdenRamping())
            return;
        bench.ctBoard().relaysToTransition(phase(), true);
        bench.setSubState(BAR_FINISH);
        return;
    case BAR_FINISH:
        finishBurdenRatio();
        return;
    default:
        invalidState("Invalid burden / ratio state");
        return;
    }
}

// Takes the as-found samples, sorts out probe and winding questions, and then chooses between
// finishing and adding burden. It is entered again at each call until enough samples exist and no
// question is open.
void CtTestProcedures::baseline()
{
    CtTestResult& r = result();
    const bool ratioType = r.testType != TestSetup::CtBurden;
    if (tryAgainPopup) {
        tryAgainPopup = false;
        if (!bench.operatorPrompt().boolReply()) {
            // The partial result is replaced by a fresh one for the same setup, marked as skipped.
            // The reference r was taken before the replacement, so the branch returns without
            // using it.
            bench.unitStatus().activeTestResult = GenTestResult(bench.unitStatus().activeTestSetup);
            bench.unitStatus().activeTestResult.testError() = QStringLiteral("Skipped");
            bench.sequenceEngine().finishTest();
            return;
        }
        // A retry forgets the winding answer and the samples taken so far, so the baseline starts
        // from zero samples.
        CTW = 1;
        ratioPopup = 0;
        clearStep(rDacIndex);
    }
    const CtRatio ratio = testRatio();
    // ratioPopup is 0 before the winding question, 1 while its reply is due and 2 once it is read.
    // With an unknown primary the question comes before the first sample, because the estimate
    // depends on the number of turns.
    if (ratio.priNoml == 0 && ratioPopup == 0 && ratioType) {
        bench.unitStatus().boolReplyButtons[0] = no1x;
        bench.unitStatus().boolReplyButtons[1] = yes2x;
        bench.setPrompt(S::ZV_WAIT_FOR_BOOL_REPLY, QStringLiteral("Measuring an unknown primary, is the coil wrapped 2x?"));
        ratioPopup = 1;
    } else if (ratioPopup == 1) {
        ratioPopup = 2;
        if (bench.operatorPrompt().boolReply()) {
            CTW = 2;
            // Earlier samples were taken with one turn and would spoil the means, so ten new ones
            // are collected. After a "no" the samples stay, and a full baseline goes straight on
            // to the checks below.
            clearStep(rDacIndex);
        }
    } else {
        measure(true);
    }
    if (statsPriCurrent.value(rDacIndex).getNum() < baselineSamples)
        return;

    if (ratioType) {
        const CtBurdenAndRatioMeasurement& m = measurements[rDacIndex];
        const CtRatio now = testRatio();
        // With means of 600 A and 2.5 A, a nominal secondary of 5 A and a rated primary of 600,
        // the figure is 1200. That lies within 1140 to 1260 and raises the question about a double
        // winding.
        const double found = m.priCurrent / m.secCurrent * now.secNoml;
        const auto tryAgainPrompt = [&](const QString& text) {
            bench.unitStatus().boolReplyButtons[0] = cancel;
            bench.unitStatus().boolReplyButtons[1] = tryAgain;
            bench.setPrompt(S::ZV_WAIT_FOR_BOOL_REPLY, text);
            tryAgainPopup = true;
        };
        // 10000 ppm is a spread of 1 percent between the ratio samples. The checks form one chain
        // in which the first hit asks its question and the rest are passed over.
        if (relativeStdevPpm(statsRatio[rDacIndex]) > 10000) {
            tryAgainPrompt(QStringLiteral("Verify probe connection!"));
        } else if (std::abs(m.deltaPhase) > 160) {
            // Tested before the 20 degree limit, which would also match. A reversed probe shifts
            // the phase by about 180 degrees.
            tryAgainPrompt(QStringLiteral("Probe phase error! Verify that the probe orientation is correct."));
        } else if (std::abs(m.deltaPhase) > 20) {
            tryAgainPrompt(QStringLiteral(
                "Probe phase error! Verify that the probe is connected to the proper channel and the orientation is correct."));
        } else if (ratioPopup == 0 && found >= 1.9 * now.priNoml && found <= 2.1 * now.priNoml) {
            bench.unitStatus().boolReplyButtons[0] = no1x;
            bench.unitStatus().boolReplyButtons[1] = yes2x;
            bench.setPrompt(S::ZV_WAIT_FOR_BOOL_REPLY,
                            QStringLiteral("Detected twice the expected ratio! Is the coil wrapped 2x?"));
            // Sends the next call to the branch that reads the reply, and keeps this question from
            // being asked again unless the baseline is retried.
            ratioPopup = 1;
        }
    }
    // An open question keeps the sub state here, so that its reply is read before any burden is
    // added.
    if (bench.unitStatus().userInputState != S::ZV_WAIT_NONE)
        return;
    // A ratio test, or a burden test whose CT allows no burden step, is
    // graded on the as-found step alone.
    if (r.testType == TestSetup::CtRatio || rDacIndex + 1 >= steps.size()) {
        bench.setSubState(BAR_FINISH);
        return;
    }
    ++rDacIndex;
    // The burden is enabled and the relays put in transition before the next state ramps and
    // switches to the burden. The index already points to the first added burden.
    bench.ctBoard().setBurdenEnabled(true);
    bench.ctBoard().relaysToTransition(phase(), true);
    bench.setSubState(BAR_ENTER_BURDEN_STATE);
}

// Collects three samples at the present burden, then moves to the next. The relays stay in the
// burden state between steps; just the burden is ramped.
void CtTestProcedures::rampSample()
{
    measure(false);
    if (statsPriCurrent.value(rDacIndex).getNum() < burdenSamples)
        return;
    // With four steps, indexes 1 to 3 are sampled here. Index 4 ends the list and starts the ramp
    // back to 0, which BAR_SETTLE_DOWN awaits.
    ++rDacIndex;
    if (rDacIndex < steps.size()) {
        bench.ctBoard().rampToBurden(steps[rDacIndex]);
        stateCounter = 0;
        bench.setSubState(BAR_RAMP_SETTLE);
    } else {
        bench.setSubState(BAR_SETTLE_DOWN);
        bench.ctBoard().rampToBurden(0);
    }
}

// Restores the customer connection before grading, so the relay change does not depend on how the
// grading ends.
void CtTestProcedures::finishBurdenRatio()
{
    bench.ctBoard().setBurdenEnabled(false);
    bench.ctBoard().relaysToCustomer();
    CtTestResult& r = result();
    // Uses testRatio() so that an estimated primary counts as the rating.
    gradeBurdenRatio(r, testRatio());
    if (r.testType != TestSetup::CtBurden) {
        const ProbeCalStruct_1_1_1& probe = bench.unitStatus().probes[phase()];
        r.probeSerial = probe.getSerial();
        r.probeModel = probe.getModel();
        r.probeSoftwareRev = probe.rev.toString();
        r.probeCalDate = probe.getCalDate();
    }
    bench.sequenceEngine().finishTest();
}

// Sets passed and testError from the stored measurements without touching the hardware, which lets
// it serve finished results as well. The early returns leave both fields as they were.
void CtTestProcedures::gradeBurdenRatio(CtTestResult& r, const CtRatio& ratio)
{
    if (!r.isBurdenAndOrRatioTestResult()) {
        qWarning() << Q_FUNC_INFO << "Not a burden / ratio test";
        return;
    }
    if (r.burdenAndRatioMeasurements.isEmpty()) {
        qWarning() << Q_FUNC_INFO << "Test with no measurements";
        return;
    }
    if (!CtAccuracyClass::allAccuracyClassNames.contains(ratio.accClass)) {
        qWarning() << Q_FUNC_INFO << "Test with invalid accuracy class";
        return;
    }
    if (!CtBurdenClass::allBurdenClassNames.contains(ratio.burdenClass)) {
        qWarning() << Q_FUNC_INFO << "Test with invalid burden class";
        return;
    }
    // Removes the message of an earlier grading, so grading the same result again starts afresh.
    r.testError.clear();
    const CtAccuracyClass accuracy = CtAccuracyClass::getAccuracyClass(ratio.accClass);
    const double impedance = CtBurdenClass::getBurdenClass(ratio.burdenClass).impedance();
    const auto fraction = [&](const CtBurdenAndRatioMeasurement& m) { return m.secCurrent / ratio.secNoml; };
    const auto limit = [&](const CtBurdenAndRatioMeasurement& m) {
        // Below nominal secondary current the low-current limit applies: 2.5 A of 5 A is a
        // fraction of 0.5, while 5 A gives 1 and the full limit. A multiplier of 2 turns a class
        // limit of 0.6 into 1.2 percent.
        return r.accClassMultiplier * (fraction(m) < 1 ? accuracy.lowAccuracy() : accuracy.fullAccuracy());
    };
    // Sets a message when the current is outside 1 percent of nominal up to the rating factor. For
    // 5 A nominal and a rating factor of 2 the range is 0.05 A to 10 A, both ends included. The
    // message alone does not fail the test.
    const auto currentMessage = [&](const CtBurdenAndRatioMeasurement& m) {
        const double f = fraction(m);
        if (f < 0.01)
            r.testError = QStringLiteral("Current is too low");
        else if (f > ratio.ratingFactor)
            r.testError = QStringLiteral("Current is too high");
        return f >= 0.01 && f <= ratio.ratingFactor;
    };
    const QVector<CtBurdenAndRatioMeasurement>& all = r.burdenAndRatioMeasurements;
    if (r.testType == TestSetup::CtRatio) {
        if (currentMessage(all[0]))
            r.testError.clear();
        // The comparison is strict, so a figure equal to the limit fails.
        r.passed = all[0].computedAccClass < limit(all[0]);
        return;
    }
    // The as-found secondary current is the reference for a burden test. A fall from 5.00 A to
    // 4.98 A under burden is a change of 0.4 percent.
    const double firstSec = all[0].secCurrent;
    bool passed = true;
    for (const CtBurdenAndRatioMeasurement& m : all) {
        // Steps above the impedance of the CT's burden class count neither for the verdict nor for
        // the message.
        if (m.targetBurden > impedance)
            continue;
        currentMessage(m);
        // After a failure the loop goes on just for the current messages, where a later row's
        // message replaces an earlier one. The verdict cannot turn back to passed.
        if (!passed)
            continue;
        if (r.testType == TestSetup::CtBurden)
            passed = std::abs((m.secCurrent - firstSec) * 100 / firstSec) < limit(m);
        else
            passed = m.computedAccClass < limit(m);
    }
    r.passed = passed;
}

// Lets changes through when the unit is idle, or when a sequence is in a delay or paused. Anything
// else returns ERR_BUSY with the caller's text.
ErrorCodeString CtTestProcedures::betweenTests(const KevaruStatus& status, const QString& what)
{
    const S::ZV_OPERATING_MODE mode = status.operatingMode;
    const S::ZV_USER_WAIT_STATE wait = status.userInputState;
    if (mode == S::ZV_MODE_IDLE
        || (mode == S::ZV_MODE_SEQUENCE && (wait == S::ZV_WAIT_DELAY || wait == S::ZV_WAIT_PAUSED)))
        return ErrorCodeString();
    return ErrorCodeString(ERR_BUSY, what);
}

// Changes the accuracy multiplier of one finished result and grades it again. Phase, unit state
// and multiplier are checked before anything is altered, so a refused request leaves the results
// unchanged.
ErrorCodeString CtTestProcedures::passFailBurdenRatio(qint32 index, qint32 iteration, quint8 p, double multiplier)
{
    if (p > 2)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Invalid phase"));
    const ErrorCodeString busy = betweenTests(bench.unitStatus(), busyText);
    if (busy.errorCode != ERR_NONE)
        return busy;
    // The value must equal a list entry exactly; there is no rounding to the nearest one.
    if (!CtAccuracyClass::multipliersList.contains(multiplier))
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Invalid accuracy class multiplier detected: ")
                                                 + QString::number(multiplier));
    // Grades with the ratio now on the station record for this phase, not with the running test's
    // ratio.
    const CtRatio ratio = defaultRatio(p);
    for (CtTestResult& stored : bench.unitStatus().stationSequenceResults.ctSequenceResult[p].results) {
        if (!stored.isBurdenAndOrRatioTestResult() || stored.testIndex != index || stored.testIteration != iteration)
            continue;
        stored.accClassMultiplier = multiplier;
        gradeBurdenRatio(stored, ratio);
        // The active result is held apart from the stored sequence results. If it is the same
        // test, it gets the same multiplier and grading, or the two would disagree.
        GenTestResult& active = bench.unitStatus().activeTestResult;
        if (active.isCtBurdenAndOrRatioTestResult() && active.testIndex() == index
            && active.testIteration() == iteration && active.castAsCtTestResult().phase == p) {
            active.castAsCtTestResult().accClassMultiplier = multiplier;
            gradeBurdenRatio(active.castAsCtTestResult(), ratio);
        }
        // Marks the results as needing to be saved again after the change.
        bench.unitStatus().resultsSaved = false;
        return ErrorCodeString();
    }
    return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Unknown record key!"));
}

// Takes the operator's verdict as it comes, with no grading. It applies to the stored result and,
// where index, iteration and phase match, to the active one.
ErrorCodeString CtTestProcedures::passFailAdmittance(qint32 index, qint32 iteration, quint8 p, bool passed)
{
    if (p > 2)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Invalid phase"));
    const ErrorCodeString busy = betweenTests(bench.unitStatus(), busyText);
    if (busy.errorCode != ERR_NONE)
        return busy;
    for (CtTestResult& stored : bench.unitStatus().stationSequenceResults.ctSequenceResult[p].results) {
        if (stored.testType != TestSetup::CtAdmittance || stored.testIndex != index
            || stored.testIteration != iteration)
            continue;
        stored.passed = passed;
        GenTestResult& active = bench.unitStatus().activeTestResult;
        if (active.isCtAdmittanceTestResult() && active.testIndex() == index && active.testIteration() == iteration
            && active.castAsCtTestResult().phase == p)
            active.castAsCtTestResult().passed = passed;
        bench.unitStatus().resultsSaved = false;
        return ErrorCodeString();
    }
    return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Unknown record key!"));
}

// ---------------------------------------------------------------- admittance

void CtTestProcedures::resetAdmittance()
{
    // The noise figures need no reset, since the measurement without tone rewrites them before
    // they are used.
    milliSiemensCalc.clearStats(1);
    detectedCurrent = false;
}

void CtTestProcedures::startAdmittanceAcquire(int seconds)
{
    bench.startAdmittanceAcquire(phase(), seconds);
    // admittanceMeasure() counts its calls from here, so the counter must restart with each
    // acquisition.
    stateCounter = 0;
}

// Evaluates a finished acquisition. Without the tone it stores the background in the two tone
// bins; with it, it adds one admittance sample.
void CtTestProcedures::admittanceMeasure(bool tone)
{
    ++stateCounter;
    // The first two calls are let pass whatever the acquiring flag says; after that the flag
    // decides when the readings are used.
    if (stateCounter <= 2 || bench.unitStatus().metResultsFd.acquiring)
        return;
    const MetFdPowerSummary& pair = bench.unitStatus().metResultsFd.powerSum[0];
    const double v = toneRms(pair.vHarms);
    const double i = toneRms(pair.iHarms);
    if (!tone) {
        rms26VNoise = v;
        rms26INoise = i;
        // detectedCurrent keeps the question from being repeated, and tells ADM_POWER_ON_1575 that
        // there is a reply to read.
        if (powerFrequencyRms(pair.iHarms) > 0.5 && !detectedCurrent) {
            bench.failurePrompt(failureCode, QStringLiteral("CT current detected. wouid you like to continue?"), cancel,
                                continueText);
            detectedCurrent = true;
        }
        bench.setSubState(ADM_POWER_ON_1575);
        return;
    }
    // Background is taken off both readings before dividing. A current of 0.0105 A with 0.0005 A
    // noise over 0.52 V with 0.02 V noise gives 0.01 / 0.5 * 1000 = 20 mS.
    milliSiemensCalc.computeStats((i - rms26INoise) / (v - rms26VNoise) * 1000);
    if (milliSiemensCalc.getNum() < admittanceSamples) {
        // Goes back to start a new acquisition, so the five samples come from five separate
        // acquisitions with the tone left on.
        bench.setSubState(ADM_SETTLE_1575);
        return;
    }
    const double mean = milliSiemensCalc.getAvg();
    // A mean of zero or below, which noise can cause at very low admittance, is stored as 0.001 so
    // that the result stays positive.
    result().millisiemens = mean > 0 ? mean : 0.001;
    result().passed = true;
    // Empties the samples for a repeat started from ADM_FINISH, which does not pass through
    // resetAdmittance().
    milliSiemensCalc.clearStats(1);
    bench.wfgPowerOff(false);
    bench.setSubState(ADM_WAIT_FOR_POWER_OFF);
}

void CtTestProcedures::processCtAdmittanceTest()
{
    const int p = phase();
    switch (bench.subState()) {
    case ADM_VERIFY:
        if (customerStateReady()) {
            bench.setSubState(ADM_ENTER_TRANSITION_STATE);
        } else {
            bench.wfgPowerOff(false);
            bench.setSubState(ADM_ENTER_CL_STATE);
        }
        return;
    case ADM_ENTER_CL_STATE:
        enterCustomerState(ADM_VERIFY);
        return;
    case ADM_ENTER_TRANSITION_STATE:
        // Transition and burden relays are switched in separate calls, and the acquisition starts
        // one call later still.
        bench.ctBoard().relaysToTransition(p, false);
        bench.setSubState(ADM_ENTER_ADMITTANCE_STATE);
        return;
    case ADM_ENTER_ADMITTANCE_STATE:
        bench.ctBoard().relaysToBurden(p, false);
        bench.setSubState(ADM_SETTLE);
        return;
    case ADM_SETTLE:
        startAdmittanceAcquire(3);
        bench.setSubState(ADM_MEASURE);
        return;
    case ADM_MEASURE:
        admittanceMeasure(false);
        return;
    case ADM_POWER_ON_1575:
        // Reads the reply to the question raised in the measurement without tone. A refusal
        // cancels the test as skipped before the source is switched on.
        if (detectedCurrent && !bench.operatorPrompt().boolReply()) {
            detectedCurrent = false;
            bench.sequenceEngine().cancel(ErrorCodeString(ERR_TEST_SKIPPED, QStringLiteral("Skipped")));
            return;
        }
        bench.ctBoard().setAdmittanceEnabled(true);
        bench.wfgPowerOn(bench.admittanceTestTone(), false, false, false, false);
        bench.setSubState(ADM_SETTLE_1575);
        return;
    case ADM_SETTLE_1575:
        // The acquisition waits until the source is on, so the tone measurement does not begin on
        // a source still off.
        if (bench.wfgIsOff())
            return;
        startAdmittanceAcquire(3);
        bench.setSubState(ADM_MEASURE_1575);
        return;
    case ADM_MEASURE_1575:
        admittanceMeasure(true);
        return;
    case ADM_WAIT_FOR_POWER_OFF:
        // The relays leave the burden state once the source is off, not while the tone is on.
        if (!bench.wfgIsOff())
            return;
        bench.ctBoard().relaysToTransition(p, false);
        bench.ctBoard().setAdmittanceEnabled(false);
        bench.setSubState(ADM_FINISH);
        return;
    case ADM_FINISH:
        bench.ctBoard().relaysToCustomer();
        // The limit of 1000 mS corresponds to 1 ohm. Above it the operator is prompted and the
        // measurement is repeated, background included, instead of the test being finished.
        if (result().millisiemens > bypassedMilliSiemens) {
            bench.failurePrompt(failureCode, QStringLiteral("CT may be bypassed. Check the test switch and try again"),
                                cancel, continueText);
            bench.setSubState(ADM_ENTER_ADMITTANCE_STATE);
            return;
        }
        bench.sequenceEngine().finishTest();
        return;
    default:
        invalidState("Invalid admittance state");
        return;
    }
}

// ---------------------------------------------------------------- demagnetisation

void CtTestProcedures::processCtDemagTest()
{
    const int p = phase();
    const auto record = [&] {
        const QVector<MetFdChan>& inst = bench.unitStatus().metResultsFd.chanInst;
        // Adds one current value per call during ramp up, hold and ramp down. A missing channel is
        // recorded as 0, so the trace keeps one entry per call.
        result().measuredCurrent << (currentChannel < inst.size() ? inst[currentChannel].acRms : 0.0);
    };
    switch (bench.subState()) {
    case DMG_VERIFY:
        currentChannel = p + 3;
        targetBurden = demagBurden(defaultRatio(p).maxTestBurden);
        if (customerStateReady()) {
            if (bench.siteCurrentTicks() < 5)
                bench.failurePrompt(failureCode, enableCustomerLoad, cancel, continueText);
            bench.setSubState(DMG_ENTER_TRANSITION_STATE);
        } else {
            bench.wfgPowerOff(false);
            bench.setSubState(DMG_ENTER_CL_STATE);
        }
        return;
    case DMG_ENTER_CL_STATE:
        enterCustomerState(DMG_VERIFY);
        return;
    case DMG_ENTER_TRANSITION_STATE:
        bench.ctBoard().setBurdenEnabled(true);
        bench.ctBoard().relaysToTransition(p, true);
        bench.setSubState(DMG_ENTER_BURDEN_STATE);
        return;
    case DMG_ENTER_BURDEN_STATE:
        // The burden device is set to its minimum code before the relays bring it into the loop;
        // the ramp follows one call later, from DMG_STALL.
        bench.ctBoard().setRdac(BurdenController::minRdac);
        bench.ctBoard().relaysToBurden(p, true);
        bench.setSubState(DMG_STALL);
        return;
    case DMG_STALL:
        bench.setSubState(DMG_RAMP_UP);
        bench.ctBoard().rampToBurden(targetBurden);
        return;
    case DMG_RAMP_UP:
        record();
        if (!bench.ctBoard().burdenRamping()) {
            // The counter restarts here so that the hold in DMG_SIT is timed from the end of the
            // ramp.
            stateCounter = 0;
            bench.setSubState(DMG_SIT);
        }
        return;
    case DMG_SIT:
        record();
        // Holds the full burden for about five seconds, counted in metrology results: at 4 per
        // second that is 20 calls.
        if (++stateCounter >= bench.fdsPerSecond() * 5) {
            bench.setSubState(DMG_RAMP_DOWN);
            bench.ctBoard().rampToBurden(0);
        }
        return;
    case DMG_RAMP_DOWN:
        record();
        // The relays move to transition after the ramp to 0 has ended, and the burden is disabled
        // one state after that.
        if (!bench.ctBoard().burdenRamping())
            bench.setSubState(DMG_LEAVE_TRANSITION_STATE);
        return;
    case DMG_LEAVE_TRANSITION_STATE:
        bench.ctBoard().relaysToTransition(p, true);
        bench.setSubState(DMG_FINISH);
        return;
    case DMG_FINISH:
        bench.ctBoard().setBurdenEnabled(false);
        bench.ctBoard().relaysToCustomer();
        // There is no limit to grade against: completing the cycle is the pass, and the recorded
        // currents are kept with the result.
        result().passed = true;
        bench.sequenceEngine().finishTest();
        return;
    default:
        invalidState("Invalid demag state");
        return;
    }
}
