/*
 * Runs the meter tests as state machines that take one step per call, keeping their place in the
 * bench's sub-state and their figures in the active test result. A test checks voltage and wiring,
 * sets the relays, powers the generator where the load is not the customer's, and gathers
 * metrology. Except for the drive test, it then compares the meter's pulses or the operator's
 * reading with the unit's energy. The tick counter is shared between tests, so the first state of
 * those that use it clears it. After a failure prompt, the sub-state left behind decides where a
 * retry resumes.
 */
#include "workers/MeterTestProcedures.h"
#include "workers/ProcedurePrompts.h"

#include "drivers/BurdenController.h"
#include "Common/rules/MetrologySnapshot.h"
#include "drivers/CtBoardFpga.h"
#include "workers/I_KevaruBench.h"
#include "workers/TestWaveforms.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace {
using namespace ProcedurePrompts;
using S = KevaruStatus;
using R = CtBoardFpga;

const QString noVoltage = QStringLiteral("No voltage detected. Connect the unit to the test switches");
const QString bypassCts = QStringLiteral("Bypass the CTs, connect current jumpers at test switch");
const QString noPulse =
    QStringLiteral("Unable to detect a pulse. Please confirm that the cables and pick-up are properly connected");
}

// Refers to the result inside the unit status, so the states write their progress straight into
// it. A meter test must be the active one for the cast to hold.
MeterTestResult& MeterTestProcedures::result()
{
    return bench.unitStatus().activeTestResult.castAsMeterTestResult();
}

bool MeterTestProcedures::customerLoad()
{
    return result().wfgTargetName == QLatin1String("CL");
}

// Five ticks of site voltage are needed. A failure leaves the sub-state alone, so a retry comes
// back to the same check.
bool MeterTestProcedures::siteVoltagePresent()
{
    if (bench.siteVoltageTicks() >= 5)
        return true;
    bench.failurePrompt(failureCode, noVoltage, cancel, tryAgain);
    return false;
}

// Stepped repeatedly until a branch moves the sub-state on. The relays go to drive only after the
// current check has passed; the customer path may go round through the enter state and return here
// before powering on.
void MeterTestProcedures::verifyWiring(qint32 enterCustomerLoadState, qint32 powerOnState)
{
    if (!siteVoltagePresent())
        return;
    if (customerLoad()) {
        // The generator is only told to stop here. The relays move in the enter state, once it is
        // seen to be off.
        if (!bench.wfgIsOff() || !bench.ctBoard().relaysInCustomerState()) {
            bench.wfgPowerOff(false);
            bench.setSubState(enterCustomerLoadState);
        } else if (bench.siteCurrentTicks() < 5) {
            bench.failurePrompt(failureCode, enableCustomerLoad, cancel, continueText);
        } else {
            bench.setSubState(powerOnState);
        }
        return;
    }
    // Current seen with the relays in the customer state shows that the load still flows through
    // the unit, so the relays stay put until the CTs are bypassed.
    if (bench.ctBoard().relaysInCustomerState() && bench.siteCurrentTicks() != 0) {
        bench.failurePrompt(failureCode, bypassCts, cancel, tryAgain);
        return;
    }
    bench.ctBoard().relaysToDrive();
    bench.setSubState(powerOnState);
}

// Waits by returning with the sub-state unchanged until the generator is off. The prompt lets the
// operator connect the load, and the verify state then looks for its current.
void MeterTestProcedures::enterCustomerLoad(qint32 verifyState)
{
    if (!bench.wfgIsOff())
        return;
    bench.ctBoard().relaysToCustomer();
    bench.failurePrompt(failureCode, enableCustomerLoad, cancel, continueText);
    bench.setSubState(verifyState);
}

// The sign is kept, since a reversed load can give a negative total; callers take the magnitude
// before comparing. An unknown measure is logged and counted as Wh.
double MeterTestProcedures::referenceEnergy(const MeterTestResult& r) const
{
    switch (r.measureType) {
    case TestSetup::Wh:
        return r.metrologyResult.totalWh;
    case TestSetup::VARh:
        return r.metrologyResult.totalVarh;
    case TestSetup::VAh:
        return r.metrologyResult.totalVah;
    default:
        qWarning() << Q_FUNC_INFO << "Unknown mType";
        return r.metrologyResult.totalWh;
    }
}

// The rest of the pulse, run at the test load, then lasts at least the lead time: 24 s a pulse
// gives 12 / 24 = 0.5 and leaves 12 s, while 60 s meets the cap of 0.75 and leaves 15 s. An
// argument below the lead time would give a negative fraction.
double MeterTestProcedures::slewFraction(double testSecondsPerPulse)
{
    return std::min((testSecondsPerPulse - slewLeadSeconds) / testSecondsPerPulse, slewFractionCap);
}

// Pulse time falls in proportion to current, so 100 s at 1 A needs 100 / 5 = 20 A. Where the class
// or the generator's limit is lower, that wins and the pulses come slower than 5 s.
double MeterTestProcedures::slewCurrent(double secondsPerPulseAt1A, double meterClass, double maxSynCurrent)
{
    return std::min({secondsPerPulseAt1A / slewSecondsPerPulse, meterClass, maxSynCurrent});
}

// ---------------------------------------------------------------- accuracy and time run

void MeterTestProcedures::startCount()
{
    // A count that starts again starts sound.
    bench.sequenceEngine().measurementRestarted();
    // An error left from before would make accuracyMeasure fail the new count, so it is cleared
    // before the acquisition starts.
    result().testError.clear();
    switch (bench.unitStatus().activeTestSetup.testType) {
    case TestSetup::MeterAccuracy:
        bench.startAcquire(bench.unitStatus().activeTestSetup.mtTargetPulses, 0, true);
        break;
    case TestSetup::MeterTimeRun:
        bench.startAcquire(1, qint32(bench.unitStatus().activeTestSetup.mtTargetSeconds), true);
        break;
    default:
        bench.startAcquire(1, 0, true);
        break;
    }
}

// With the generator the path is verify, power on, slewing if needed, update, stabilising, measure
// and end; customer load jumps from power on to measure. A lost pulse leads back to verify, which
// clears both counters. An unknown state idles the bench and tells the operator.
void MeterTestProcedures::processMeterAccuracyTimeRunTest()
{
    MeterTestResult& r = result();
    switch (bench.subState()) {
    case ATR_VERIFY:
        stateCounter = 0;
        timeoutCount = 0;
        verifyWiring(ATR_ENTER_CL_STATE, ATR_POWER_ON);
        return;
    case ATR_ENTER_CL_STATE:
        enterCustomerLoad(ATR_VERIFY);
        return;
    case ATR_POWER_ON:
        accuracyPowerOn();
        return;
    case ATR_SLEWING:
        // Nothing is read in the first two ticks, when the results may not yet be those of the new
        // acquisition.
        if (++stateCounter <= 2)
            return;
        if (r.slewWaitingForFirstPulse) {
            // A count of -1 means no pulse so far. The first pulse marks a known point in the
            // meter's cycle, so from here the limit stops being a time-out and becomes the time to
            // hold the slew current.
            if (bench.unitStatus().metResultsFd.powerSum[0].pulses != -1) {
                r.slewWaitingForFirstPulse = false;
                timeoutCount = qint64(r.slewTimeRemaining * bench.fdsPerSecond());
                stateCounter = 0;
            } else if (stateCounter >= timeoutCount) {
                pulseLost();
            }
            return;
        }
        r.slewTimeRemaining = double(timeoutCount - stateCounter) / bench.fdsPerSecond();
        // The hold ends partway to the next pulse. With 60 s a pulse at the test load and 5 s at
        // the slew, 3.75 s covers three quarters of it; the last quarter takes 15 s, which leaves
        // room for the 5 s of stabilising.
        if (stateCounter >= timeoutCount) {
            bench.wfgPowerOn(r.wfgTarget, true, true, true, true);
            r.stabalizingTimeRemaining = stabilisingSeconds;
            r.slewTimeRemaining = 0;
            r.slewWaitingForFirstPulse = false;
            timeoutCount = qint64(stabilisingSeconds * bench.fdsPerSecond());
            bench.setSubState(ATR_UPDATE_DRV_STATE);
        }
        return;
    case ATR_UPDATE_DRV_STATE:
        // Holds until the bench's generator target equals the test's, so the per-phase relays and
        // the stabilising time belong to the test load and not to the slew.
        if (bench.wfgTarget() == WfgSetup(r.wfgTarget)) {
            bench.ctBoard().relaysPerPhase(r.wfgTarget);
            stateCounter = 0;
            timeoutCount = qint64(r.stabalizingTimeRemaining * bench.fdsPerSecond());
            bench.setSubState(ATR_STABALIZING);
        }
        return;
    case ATR_STABALIZING:
        ++stateCounter;
        r.stabalizingTimeRemaining = double(timeoutCount - stateCounter) / bench.fdsPerSecond();
        if (stateCounter >= timeoutCount) {
            // Counting starts only now, which keeps the energy and pulses of slewing and settling
            // out of the result.
            startCount();
            stateCounter = 0;
            const double t = bench.secondsPerPulse(r.wfgTarget, r.measureType);
            // Three seconds plus three pulse times: 7.2 s a pulse gives 24.6 s, held in ticks.
            // accuracyMeasure rewinds the counter at a new pulse, so this limits the gap between
            // pulses and not the whole test.
            timeoutCount = qint64(3 * bench.fdsPerSecond() + t * bench.fdsPerSecond() * 3);
            bench.setSubState(ATR_MEASURE);
        }
        return;
    case ATR_MEASURE:
        accuracyMeasure();
        return;
    case ATR_END:
        bench.sequenceEngine().finishTest();
        return;
    default:
        qWarning() << Q_FUNC_INFO << "Invalid accuracy / time run state " << bench.subState();
        bench.goIdle();
        bench.setPrompt(S::ZV_WAIT_ERROR_MSG, sequenceCanceled);
        return;
    }
}

// Picks one of three starts: customer load counts at once, a load with frequent pulses goes
// straight to the test target, and a slow one is slewed first. The first two rely on the counter
// still being zero from ATR_VERIFY.
void MeterTestProcedures::accuracyPowerOn()
{
    MeterTestResult& r = result();
    const double fds = bench.fdsPerSecond();
    if (customerLoad()) {
        startCount();
        r.stabalizingTimeRemaining = 0;
        r.slewTimeRemaining = 0;
        r.slewWaitingForFirstPulse = false;
        // The energy of one result in the test's own measure; a load that
        // delivers none yet gets the minute alone rather than no limit at all.
        double energySum = 0;
        for (const MetFdPower& p : bench.unitStatus().metResultsFd.powerInst)
            energySum += r.measureType == TestSetup::VARh ? p.reactiveEnergy
                         : r.measureType == TestSetup::VAh ? p.apparentEnergy
                                                           : p.realEnergy;
        const double kt = bench.unitStatus().stationInfo.meter.meterKt;
        // Ticks needed for three pulses at the present load: with a kt of 7.2 and 0.02 per result,
        // 21.6 / 0.02 = 1080 ticks on top of the minute. The magnitude is used because a reversed
        // load can sum to a negative value.
        const double perPulse = energySum != 0 ? 3 * kt / std::fabs(energySum) : 0.0;
        // A quotient that is not finite counts as zero, and the cap keeps the value inside qint64,
        // which ends near 9.2e18.
        timeoutCount = qint64(std::min(60 * fds + (std::isfinite(perPulse) ? perPulse : 0.0), 2e18));
        bench.setSubState(ATR_MEASURE);
        return;
    }
    const double t = bench.secondsPerPulse(r.wfgTarget, r.measureType);
    const Service service = bench.stationService();
    WfgSetup slew;
    bench.prepareWfgSetup(r.measureType == TestSetup::VARh ? QStringLiteral("PF") : QStringLiteral("FL"), slew, service);
    for (int chan = I_WfgChannelRecord::firstCurrent; chan < I_WfgChannelRecord::channelCount; ++chan) {
        WChanSetup c = slew.chan(chan);
        c.rms = c.rms != 0 ? 1.0 : 0.0;
    }
    const double atOneAmp = bench.secondsPerPulse(WfgTarget(slew), r.measureType);
    const double current =
        slewCurrent(atOneAmp, double(bench.unitStatus().stationInfo.meter.meterClass), bench.configuration().maxSynCurrent);
    // Current goes only to the channels that the station's service uses, those with a non-zero
    // rms.
    for (int chan = I_WfgChannelRecord::firstCurrent; chan < I_WfgChannelRecord::channelCount; ++chan) {
        if (service.chan(chan).rms() != 0)
            slew.chan(chan).rms = current;
    }
    const double s = bench.secondsPerPulse(WfgTarget(slew), r.measureType);
    // Slewing is worth it only when pulses are far apart and the slew is faster: 15 s a pulse
    // skips it, 60 s against 5 s takes it. A load without a finite pulse time also starts
    // directly.
    const bool slewing = t > slewMinSecondsPerPulse && t > s && slew != WfgSetup(r.wfgTarget) && std::isfinite(t);
    if (!slewing) {
        bench.wfgPowerOn(r.wfgTarget, true, true, true, true);
        r.stabalizingTimeRemaining = stabilisingSeconds;
        r.slewTimeRemaining = 0;
        r.slewWaitingForFirstPulse = false;
        timeoutCount = qint64(stabilisingSeconds * fds);
        bench.setSubState(ATR_UPDATE_DRV_STATE);
        return;
    }
    const double f = slewFraction(t);
    if (bench.totalPower(bench.unitStatus().activeTestSetup.wfgSetup, bench.unitStatus().activeTestSetup.mtMeasureType) < 0) {
        for (int chan = I_WfgChannelRecord::firstCurrent; chan < I_WfgChannelRecord::channelCount; ++chan) {
            WChanSetup c = slew.chan(chan);
            if (c.rms != 0)
                c.phase = TestWaveforms::wrap360(c.phase + 180.0);
        }
    }
    bench.wfgPowerOn(WfgTarget(slew), true, true, true, true);
    r.stabalizingTimeRemaining = stabilisingSeconds;
    // The pulse fraction times the slew's pulse time, such as 0.75 * 5 s = 3.75 s. It becomes a
    // tick limit only when the first pulse is seen.
    r.slewTimeRemaining = f * s;
    r.slewWaitingForFirstPulse = true;
    bench.startAcquire(1, 0, true);
    stateCounter = 0;
    // This limit covers the wait for the first pulse: 3 s plus three slew pulses, or 18 s at 5 s a
    // pulse.
    timeoutCount = qint64(3 * fds + s * fds * 3);
    bench.setSubState(ATR_SLEWING);
}

void MeterTestProcedures::accuracyMeasure()
{
    MeterTestResult& r = result();
    if (++stateCounter <= 2)
        return;
    // Read ahead of the time-out check, so the result has the latest figures even when the pulse
    // is lost.
    readMetrology(bench.unitStatus().metResultsTd, bench.unitStatus().metResultsFd, r.metrologyResult);
    if (stateCounter >= timeoutCount) {
        pulseLost();
        return;
    }
    // Below the time-out: follow the count, which restarts it at every pulse.
    const MetFdPowerSummary& sum = bench.unitStatus().metResultsFd.powerSum[0];
    // Going back to 2 and not to 0 restarts the time-out without repeating the two skipped ticks.
    if (sum.pulses != r.pulses)
        stateCounter = 2;
    r.pulses = sum.pulses;
    r.seconds = sum.pulses == -1 ? 0.0 : sum.seconds;
    // The verdict waits for both result sets: the pulses come from the frequency-domain one, while
    // the reference energy is filled from a snapshot given both.
    if (bench.unitStatus().metResultsFd.acquiring || bench.unitStatus().metResultsTd.acquiring)
        return;
    r.meterMeasured = sum.pulses * bench.unitStatus().stationInfo.meter.meterKt;
    const double reference = std::fabs(referenceEnergy(r));
    // Ten pulses at a kt of 7.2 make 72; against a reference of 71.64 the error is 36 / 71.64,
    // about +0.50 %. A meter that counts too much therefore reads positive.
    r.percentError = (r.meterMeasured - reference) * 100.0 / reference;
    // A testError fails the test even when the percentage is within tolerance.
    r.passed = r.testError.isEmpty() && std::fabs(r.percentError) <= r.tolerance;
    bench.setSubState(ATR_END);
}

// Serves both slewing and measuring. Since the next state is ATR_VERIFY, a retry repeats the
// wiring checks and starts with cleared counters.
void MeterTestProcedures::pulseLost()
{
    bench.wfgPowerOff(true);
    bench.failurePrompt(failureCode, noPulse, cancel, tryAgain);
    bench.setSubState(ATR_VERIFY);
}

void MeterTestProcedures::readMetrology(const MetTdResults& td, const MetFdResults& fd, MetrologyResult& r)
{
    // The snapshot comes first because the time, frequency and pulses set below must have the last
    // word.
    MetrologySnapshot::fill(td, fd, r);
    const MetTdPowerSummary& t1 = td.powerSum[0];
    r.seconds = t1.seconds;
    // 600 results over 10 s give 60 Hz. While no time has accumulated the earlier frequency stays,
    // which avoids dividing by zero.
    r.frequency = t1.seconds != 0 ? t1.numTds / t1.seconds : r.frequency;
    r.pulses = t1.pulses;
}

// ---------------------------------------------------------------- drive

void MeterTestProcedures::processMeterDriveTest()
{
    MeterTestResult& r = result();
    // Nothing is compared with the meter in this test: completing the interval is the pass.
    switch (bench.subState()) {
    case DRV_VERIFY:
        stateCounter = 0;
        verifyWiring(DRV_ENTER_CL_STATE, DRV_POWER_ON);
        return;
    case DRV_ENTER_CL_STATE:
        enterCustomerLoad(DRV_VERIFY);
        return;
    case DRV_POWER_ON:
        bench.wfgPowerOn(r.wfgTarget, true, true, true, true);
        bench.setSubState(DRV_UPDATE_DRV_STATE);
        return;
    case DRV_UPDATE_DRV_STATE:
        if (bench.wfgTarget() == WfgSetup(r.wfgTarget)) {
            bench.ctBoard().relaysPerPhase(r.wfgTarget);
            // The time starts after the generator has its target and the relays are set, so
            // waiting for the generator does not use up targetSeconds.
            bench.startAcquire(0, qint32(r.targetSeconds), true);
            stateCounter = 0;
            bench.setSubState(DRV_INTERVAL);
        }
        return;
    case DRV_INTERVAL:
        if (++stateCounter <= 2)
            return;
        readMetrology(bench.unitStatus().metResultsTd, bench.unitStatus().metResultsFd, r.metrologyResult);
        r.seconds = r.metrologyResult.seconds;
        if (!bench.unitStatus().metResultsFd.acquiring && !bench.unitStatus().metResultsTd.acquiring) {
            r.passed = true;
            bench.sequenceEngine().finishTest();
        }
        return;
    default:
        qWarning() << Q_FUNC_INFO << "Invalid drive state" << bench.subState();
        bench.goIdle();
        bench.setPrompt(S::ZV_WAIT_ERROR_MSG, sequenceCanceled);
        return;
    }
}

// ---------------------------------------------------------------- timed register and energy delivery

void MeterTestProcedures::processRegisterTest(RegisterKind kind)
{
    MeterTestResult& r = result();
    const bool timed = kind == RegisterKind::TimedRegister;
    // Both kinds take the meter's register before and after driving the load. They differ in what
    // ends the interval: elapsed seconds or delivered energy.
    switch (bench.subState()) {
    case TED_VERIFY:
        if (!siteVoltagePresent())
            return;
        // The base reading needs a meter at rest, so the operator is asked only with the generator
        // off, the relays in the customer state and no current seen.
        if (!bench.wfgIsOff() || !bench.ctBoard().relaysInCustomerState()) {
            bench.wfgPowerOff(false);
            bench.setSubState(TED_ENTER_CL_STATE);
        } else if (bench.siteCurrentTicks() == 0) {
            bench.setPrompt(S::ZV_WAIT_FOR_DOUBLE_REPLY, QStringLiteral("Base Reading: Enter meter kWh (kilo-watt hours)"));
            bench.setSubState(TED_USER_START);
        } else {
            bench.failurePrompt(failureCode, bypassCts, cancel, tryAgain);
        }
        return;
    case TED_ENTER_CL_STATE:
        if (bench.wfgIsOff()) {
            bench.ctBoard().relaysToCustomer();
            bench.setSubState(TED_VERIFY);
        }
        return;
    case TED_USER_START:
        // meterMeasured holds the base reading in Wh until TED_USER_END subtracts it, so the
        // states between must not write to it.
        r.meterMeasured = bench.operatorPrompt().doubleReply() * 1000.0;
        bench.ctBoard().relaysToFullDrive();
        // The count opens before the generator powers on, so the energy of the rise, which the
        // meter registers too, is in the reference.
        bench.startAcquire(0, 0, true);
        bench.setSubState(TED_POWER_ON);
        return;
    case TED_POWER_ON:
        bench.wfgPowerOn(r.wfgTarget, false, true, true, true);
        bench.setSubState(TED_UPDATE_DRV_STATE);
        return;
    case TED_UPDATE_DRV_STATE:
        if (bench.wfgTarget() == WfgSetup(r.wfgTarget)) {
            bench.ctBoard().relaysPerPhase(r.wfgTarget);
            bench.setSubState(TED_INTERVAL);
        }
        return;
    case TED_INTERVAL:
        readMetrology(bench.unitStatus().metResultsTd, bench.unitStatus().metResultsFd, r.metrologyResult);
        if (timed) {
            r.seconds = r.metrologyResult.seconds;
            if (bench.unitStatus().activeTestSetup.mtTargetSeconds <= r.seconds) {
                bench.wfgPowerOff(false);
                bench.setSubState(TED_INTERVAL_SETTLE);
            }
        } else {
            r.energyDelivered = referenceEnergy(r);
            // Magnitudes are compared so that a reversed delivery ends as well: -500 meets a
            // target of 500.
            if (std::fabs(bench.unitStatus().activeTestSetup.mtTargetEnergyDeliver) <= std::fabs(r.energyDelivered)) {
                bench.wfgPowerOff(false);
                bench.setSubState(TED_INTERVAL_SETTLE);
            }
        }
        return;
    case TED_INTERVAL_SETTLE:
        // Readings go on while the generator runs down, as the meter still registers that energy.
        readMetrology(bench.unitStatus().metResultsTd, bench.unitStatus().metResultsFd, r.metrologyResult);
        if (bench.wfgIsOff()) {
            bench.ctBoard().relaysToCustomer();
            bench.setPrompt(S::ZV_WAIT_FOR_DOUBLE_REPLY,
                            QStringLiteral("After Test Reading: Enter meter kWh (kilo-watt hours)"));
            bench.setSubState(TED_USER_END);
        }
        return;
    case TED_USER_END: {
        // A base of 100.0 kWh and a last reading of 100.5 kWh give 500 Wh; against 498 Wh
        // delivered, the error is about +0.40 %.
        r.meterMeasured = bench.operatorPrompt().doubleReply() * 1000.0 - r.meterMeasured;
        double reference = referenceEnergy(r);
        if (!timed) {
            r.energyDelivered = reference;
            reference = r.energyDelivered;
        }
        reference = std::fabs(reference);
        r.percentError = (r.meterMeasured - reference) * 100.0 / reference;
        r.passed = std::fabs(r.percentError) <= r.tolerance;
        bench.sequenceEngine().finishTest();
        return;
    }
    default:
        qWarning() << Q_FUNC_INFO << (timed ? "Invalid timedRegister state" : "Invalid energyDelivery state");
        bench.goIdle();
        bench.setPrompt(S::ZV_WAIT_ERROR_MSG, sequenceCanceled);
        return;
    }
}

// ---------------------------------------------------------------- demand

void MeterTestProcedures::processMeterDemandTest()
{
    MeterTestResult& r = result();
    // Without clock sync, the generator runs for a set time between two operator prompts. With it,
    // a quarter of an hour starts on the clock and the load may be the customer's.
    const bool synced = bench.unitStatus().activeTestSetup.mtSyncToClock;
    const QString bypassCtsDemand = QStringLiteral("Bypass the CTs and connect current jumpers at test switch");
    const QString demandReading = QStringLiteral("Enter the meter's demand register (kW)");
    switch (bench.subState()) {
    case TED_VERIFY:
        if (!siteVoltagePresent())
            return;
        if (!synced) {
            if (bench.wfgIsOff() && bench.ctBoard().relaysInCustomerState()) {
                if (bench.siteCurrentTicks() != 0) {
                    bench.failurePrompt(failureCode, bypassCtsDemand, cancel, tryAgain);
                } else {
                    bench.setPrompt(S::ZV_WAIT_INFO_MSG, QStringLiteral("Reset the meter's demand register"));
                    bench.setSubState(TED_USER_START);
                }
            } else {
                bench.wfgPowerOff(false);
                bench.setSubState(TED_ENTER_CL_STATE);
            }
            return;
        }
        if (!bench.unitStatus().unitIsUsingGpsClock) {
            bench.failurePrompt(failureCode, QStringLiteral("GPS is not detected. Can't start GPS clock sync demand test"),
                                cancel, tryAgain);
            return;
        }
        if (!customerLoad()) {
            if (bench.ctBoard().relaysInCustomerState() && bench.siteCurrentTicks() != 0) {
                bench.failurePrompt(failureCode, bypassCtsDemand, cancel, tryAgain);
            } else {
                bench.ctBoard().relaysToFullDrive();
                bench.setSubState(TED_POWER_ON);
            }
            return;
        }
        if (bench.wfgIsOff() && bench.ctBoard().relaysInCustomerState()) {
            if (bench.siteCurrentTicks() < 5)
                bench.failurePrompt(failureCode, QStringLiteral("Connect the current cables and enable customer load to meter"),
                                    cancel, tryAgain);
            else
                bench.setSubState(TED_WAIT_FOR_15MIN_INTERVAL);
        } else {
            bench.wfgPowerOff(false);
            bench.setSubState(TED_ENTER_CL_STATE);
        }
        return;
    case TED_ENTER_CL_STATE:
        if (bench.wfgIsOff()) {
            bench.ctBoard().relaysToCustomer();
            bench.setSubState(TED_VERIFY);
        }
        return;
    case TED_USER_START:
        bench.ctBoard().relaysToFullDrive();
        bench.startAcquire(0, 0, true);
        bench.setSubState(TED_POWER_ON);
        return;
    case TED_POWER_ON:
        bench.wfgPowerOn(r.wfgTarget, false, true, true, true);
        bench.setSubState(TED_UPDATE_DRV_STATE);
        return;
    case TED_UPDATE_DRV_STATE:
        if (bench.wfgTarget() == WfgSetup(r.wfgTarget)) {
            bench.ctBoard().relaysPerPhase(r.wfgTarget);
            // Without sync the acquisition has been running since TED_USER_START; with it,
            // counting starts only at the quarter hour.
            bench.setSubState(synced ? TED_WAIT_FOR_15MIN_INTERVAL : TED_INTERVAL);
        }
        return;
    case TED_WAIT_FOR_15MIN_INTERVAL: {
        // Checked throughout a wait of up to 15 minutes, so a lost supply or load shows before the
        // interval begins. The sub-state stays, and continuing resumes the wait.
        if (bench.siteVoltageTicks() < 5) {
            bench.failurePrompt(failureCode, QStringLiteral("No voltage detected"), cancel, continueText);
            return;
        }
        if (customerLoad() && bench.siteCurrentTicks() < 5) {
            bench.failurePrompt(failureCode, QStringLiteral("No customer current detected"), cancel, continueText);
            return;
        }
        r.waitingFor15MinInterval = true;
        const QTime now = bench.now().time();
        // Matches during the first second of a quarter hour, such as 10:15:00 or 10:30:00.
        if (now.minute() % 15 == 0 && now.second() == 0) {
            r.waitingFor15MinInterval = false;
            // TED_USER_END divides by this value, so it has to agree with the 900 s asked of the
            // acquisition below.
            r.targetIntervalSeconds = 900.0;
            r.targetSubIntervalSeconds = 900.0;
            bench.startAcquire(0, 900, true);
            bench.setSubState(TED_INTERVAL);
        }
        return;
    }
    case TED_INTERVAL:
        readMetrology(bench.unitStatus().metResultsTd, bench.unitStatus().metResultsFd, r.metrologyResult);
        r.subIntervalSeconds = r.metrologyResult.seconds;
        if (!synced) {
            if (r.subIntervalSeconds < bench.unitStatus().activeTestSetup.mtTargetSubIntervalSeconds)
                return;
            bench.wfgPowerOff(false);
            bench.setSubState(TED_INTERVAL_SETTLE);
            return;
        }
        if (bench.unitStatus().metResultsFd.acquiring || bench.unitStatus().metResultsTd.acquiring)
            return;
        // Customer load has no generator to run down, so it goes straight to the reading.
        if (customerLoad()) {
            bench.setPrompt(S::ZV_WAIT_FOR_DOUBLE_REPLY, demandReading);
            bench.setSubState(TED_USER_END);
        } else {
            bench.wfgPowerOff(false);
            bench.setSubState(TED_INTERVAL_SETTLE);
        }
        return;
    case TED_INTERVAL_SETTLE:
        // With sync the figures must stay those of the finished 900 s; without it the run-down
        // still counts.
        if (!synced)
            readMetrology(bench.unitStatus().metResultsTd, bench.unitStatus().metResultsFd, r.metrologyResult);
        if (bench.wfgIsOff()) {
            bench.ctBoard().relaysToCustomer();
            bench.setPrompt(S::ZV_WAIT_FOR_DOUBLE_REPLY, demandReading);
            bench.setSubState(TED_USER_END);
        }
        return;
    case TED_USER_END: {
        // Average power over the interval: 250 Wh in 900 s is 250 * 3600 / 900 = 1000 W. A
        // register reading of 1.02 kW becomes 1020 W, an error of +2 %.
        r.intervalMeasured = referenceEnergy(r) * 3600.0 / r.targetIntervalSeconds;
        r.meterMeasured = bench.operatorPrompt().doubleReply() * 1000.0;
        const double reference = std::fabs(r.intervalMeasured);
        r.percentError = (r.meterMeasured - reference) * 100.0 / reference;
        r.passed = std::fabs(r.percentError) <= r.tolerance;
        bench.sequenceEngine().finishTest();
        return;
    }
    default:
        qWarning() << Q_FUNC_INFO << "Invalid demand state";
        bench.goIdle();
        bench.setPrompt(S::ZV_WAIT_ERROR_MSG, sequenceCanceled);
        return;
    }
}
