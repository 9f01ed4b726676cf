#include "workers/MeterTestProcedures.h"
#include "workers/ProcedurePrompts.h"

#include "workers/KevaruCore.h"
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

MeterTestResult& MeterTestProcedures::result()
{
    return core.status.activeTestResult.castAsMeterTestResult();
}

bool MeterTestProcedures::customerLoad()
{
    return result().wfgTargetName == QLatin1String("CL");
}

bool MeterTestProcedures::siteVoltagePresent()
{
    if (core.customerVoltageCounter >= 5)
        return true;
    core.failurePrompt(failureCode, noVoltage, cancel, tryAgain);
    return false;
}

void MeterTestProcedures::verifyWiring(qint32 enterCustomerLoadState, qint32 powerOnState)
{
    if (!siteVoltagePresent())
        return;
    if (customerLoad()) {
        if (!core.wfgIsOff() || !core.relaysInCustomerState()) {
            core.wfgPowerOffSequence(false);
            core.setSubState(enterCustomerLoadState);
        } else if (core.customerCurrentCounter < 5) {
            core.failurePrompt(failureCode, enableCustomerLoad, cancel, continueText);
        } else {
            core.setSubState(powerOnState);
        }
        return;
    }
    if (core.relaysInCustomerState() && core.customerCurrentCounter != 0) {
        core.failurePrompt(failureCode, bypassCts, cancel, tryAgain);
        return;
    }
    core.relayController.enterRelayState(R::RLY_STATE_DRIVE_FROM_LOADBOX, R::RLY_STATE_DRIVE_FROM_LOADBOX,
                                         R::RLY_STATE_DRIVE_FROM_LOADBOX, false);
    core.setSubState(powerOnState);
}

void MeterTestProcedures::enterCustomerLoad(qint32 verifyState)
{
    if (!core.wfgIsOff())
        return;
    core.relayController.enterCustomerState();
    core.failurePrompt(failureCode, enableCustomerLoad, cancel, continueText);
    core.setSubState(verifyState);
}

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

double MeterTestProcedures::slewFraction(double testSecondsPerPulse)
{
    return std::min((testSecondsPerPulse - slewLeadSeconds) / testSecondsPerPulse, slewFractionCap);
}

double MeterTestProcedures::slewCurrent(double secondsPerPulseAt1A, double meterClass, double maxSynCurrent)
{
    return std::min({secondsPerPulseAt1A / slewSecondsPerPulse, meterClass, maxSynCurrent});
}

// ---------------------------------------------------------------- accuracy and time run

void MeterTestProcedures::startCount()
{
    switch (core.status.activeTestSetup.testType) {
    case TestSetup::MeterAccuracy:
        core.setAndStartAcquire(core.status.activeTestSetup.mtTargetPulses, 0, true);
        break;
    case TestSetup::MeterTimeRun:
        core.setAndStartAcquire(1, qint32(core.status.activeTestSetup.mtTargetSeconds), true);
        break;
    default:
        core.setAndStartAcquire(1, 0, true);
        break;
    }
}

void MeterTestProcedures::processMeterAccuracyTimeRunTest()
{
    MeterTestResult& r = result();
    switch (core.subState) {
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
        if (++stateCounter <= 2)
            return;
        if (r.slewWaitingForFirstPulse) {
            if (core.status.metResultsFd.powerSum[0].pulses != -1) {
                r.slewWaitingForFirstPulse = false;
                timeoutCount = qint64(r.slewTimeRemaining * core.expectedFdsPerSecond);
                stateCounter = 0;
            } else if (stateCounter >= timeoutCount) {
                pulseLost();
            }
            return;
        }
        r.slewTimeRemaining = double(timeoutCount - stateCounter) / core.expectedFdsPerSecond;
        if (stateCounter >= timeoutCount) {
            core.wfgPowerOnSequence(r.wfgTarget, true, true, true, true);
            r.stabalizingTimeRemaining = stabilisingSeconds;
            r.slewTimeRemaining = 0;
            r.slewWaitingForFirstPulse = false;
            timeoutCount = qint64(stabilisingSeconds * core.expectedFdsPerSecond);
            core.setSubState(ATR_UPDATE_DRV_STATE);
        }
        return;
    case ATR_UPDATE_DRV_STATE:
        if (core.wfgTarget == WfgSetup(r.wfgTarget)) {
            core.relaysPerPhase(r.wfgTarget);
            stateCounter = 0;
            timeoutCount = qint64(r.stabalizingTimeRemaining * core.expectedFdsPerSecond);
            core.setSubState(ATR_STABALIZING);
        }
        return;
    case ATR_STABALIZING:
        ++stateCounter;
        r.stabalizingTimeRemaining = double(timeoutCount - stateCounter) / core.expectedFdsPerSecond;
        if (stateCounter >= timeoutCount) {
            startCount();
            stateCounter = 0;
            const double t = core.calculateSecondsPerPulse(r.wfgTarget, r.measureType);
            timeoutCount = qint64(3 * core.expectedFdsPerSecond + t * core.expectedFdsPerSecond * 3);
            core.setSubState(ATR_MEASURE);
        }
        return;
    case ATR_MEASURE:
        accuracyMeasure();
        return;
    case ATR_END:
        core.saveActiveTestResultAndGoToNextTest();
        return;
    default:
        qWarning() << Q_FUNC_INFO << "Invalid accuracy / time run state " << core.subState;
        core.goIdle();
        core.setPrompt(S::ZV_WAIT_ERROR_MSG, sequenceCanceled);
        return;
    }
}

void MeterTestProcedures::accuracyPowerOn()
{
    MeterTestResult& r = result();
    const double fds = core.expectedFdsPerSecond;
    if (customerLoad()) {
        startCount();
        r.stabalizingTimeRemaining = 0;
        r.slewTimeRemaining = 0;
        r.slewWaitingForFirstPulse = false;
        // The energy of one result in the test's own measure; a load that
        // delivers none yet gets the minute alone rather than no limit at all.
        double energySum = 0;
        for (const MetFdPower& p : core.status.metResultsFd.powerInst)
            energySum += r.measureType == TestSetup::VARh ? p.reactiveEnergy
                         : r.measureType == TestSetup::VAh ? p.apparentEnergy
                                                           : p.realEnergy;
        const double kt = core.status.stationInfo.meter.meterKt;
        const double perPulse = energySum != 0 ? 3 * kt / std::fabs(energySum) : 0.0;
        timeoutCount = qint64(std::min(60 * fds + (std::isfinite(perPulse) ? perPulse : 0.0), 2e18));
        core.setSubState(ATR_MEASURE);
        return;
    }
    const double t = core.calculateSecondsPerPulse(r.wfgTarget, r.measureType);
    const Service service = core.stationService();
    WfgSetup slew;
    core.updateWfgSetup(r.measureType == TestSetup::VARh ? QStringLiteral("PF") : QStringLiteral("FL"), slew, service);
    for (int chan = I_WfgChannelRecord::firstCurrent; chan < I_WfgChannelRecord::channelCount; ++chan) {
        WChanSetup c = slew.chan(chan);
        c.rms = c.rms != 0 ? 1.0 : 0.0;
    }
    const double atOneAmp = core.calculateSecondsPerPulse(WfgTarget(slew), r.measureType);
    const double current =
        slewCurrent(atOneAmp, double(core.status.stationInfo.meter.meterClass), core.config.maxSynCurrent);
    for (int chan = I_WfgChannelRecord::firstCurrent; chan < I_WfgChannelRecord::channelCount; ++chan) {
        if (service.chan(chan).rms() != 0)
            slew.chan(chan).rms = current;
    }
    const double s = core.calculateSecondsPerPulse(WfgTarget(slew), r.measureType);
    const bool slewing = t > slewMinSecondsPerPulse && t > s && slew != WfgSetup(r.wfgTarget) && std::isfinite(t);
    if (!slewing) {
        core.wfgPowerOnSequence(r.wfgTarget, true, true, true, true);
        r.stabalizingTimeRemaining = stabilisingSeconds;
        r.slewTimeRemaining = 0;
        r.slewWaitingForFirstPulse = false;
        timeoutCount = qint64(stabilisingSeconds * fds);
        core.setSubState(ATR_UPDATE_DRV_STATE);
        return;
    }
    const double f = slewFraction(t);
    if (core.calculateTotalPower(core.status.activeTestSetup.wfgSetup, core.status.activeTestSetup.mtMeasureType) < 0) {
        for (int chan = I_WfgChannelRecord::firstCurrent; chan < I_WfgChannelRecord::channelCount; ++chan) {
            WChanSetup c = slew.chan(chan);
            if (c.rms != 0)
                c.phase = TestWaveforms::wrap360(c.phase + 180.0);
        }
    }
    core.wfgPowerOnSequence(WfgTarget(slew), true, true, true, true);
    r.stabalizingTimeRemaining = stabilisingSeconds;
    r.slewTimeRemaining = f * s;
    r.slewWaitingForFirstPulse = true;
    core.setAndStartAcquire(1, 0, true);
    stateCounter = 0;
    timeoutCount = qint64(3 * fds + s * fds * 3);
    core.setSubState(ATR_SLEWING);
}

void MeterTestProcedures::accuracyMeasure()
{
    MeterTestResult& r = result();
    if (++stateCounter <= 2)
        return;
    core.updateMetResults(r.metrologyResult);
    if (stateCounter >= timeoutCount) {
        pulseLost();
        return;
    }
    // Below the time-out: follow the count, which restarts it at every pulse.
    const MetFdPowerSummary& sum = core.status.metResultsFd.powerSum[0];
    if (sum.pulses != r.pulses)
        stateCounter = 2;
    r.pulses = sum.pulses;
    r.seconds = sum.pulses == -1 ? 0.0 : sum.seconds;
    if (core.status.metResultsFd.acquiring || core.status.metResultsTd.acquiring)
        return;
    r.meterMeasured = sum.pulses * core.status.stationInfo.meter.meterKt;
    const double reference = std::fabs(referenceEnergy(r));
    r.percentError = (r.meterMeasured - reference) * 100.0 / reference;
    r.passed = std::fabs(r.percentError) <= r.tolerance;
    core.setSubState(ATR_END);
}

void MeterTestProcedures::pulseLost()
{
    core.wfgPowerOffSequence(true);
    core.failurePrompt(failureCode, noPulse, cancel, tryAgain);
    core.setSubState(ATR_VERIFY);
}

// ---------------------------------------------------------------- drive

void MeterTestProcedures::processMeterDriveTest()
{
    MeterTestResult& r = result();
    switch (core.subState) {
    case DRV_VERIFY:
        stateCounter = 0;
        verifyWiring(DRV_ENTER_CL_STATE, DRV_POWER_ON);
        return;
    case DRV_ENTER_CL_STATE:
        enterCustomerLoad(DRV_VERIFY);
        return;
    case DRV_POWER_ON:
        core.wfgPowerOnSequence(r.wfgTarget, true, true, true, true);
        core.setSubState(DRV_UPDATE_DRV_STATE);
        return;
    case DRV_UPDATE_DRV_STATE:
        if (core.wfgTarget == WfgSetup(r.wfgTarget)) {
            core.relaysPerPhase(r.wfgTarget);
            core.setAndStartAcquire(0, qint32(r.targetSeconds), true);
            stateCounter = 0;
            core.setSubState(DRV_INTERVAL);
        }
        return;
    case DRV_INTERVAL:
        if (++stateCounter <= 2)
            return;
        core.updateMetResults(r.metrologyResult);
        r.seconds = r.metrologyResult.seconds;
        if (!core.status.metResultsFd.acquiring && !core.status.metResultsTd.acquiring) {
            r.passed = true;
            core.saveActiveTestResultAndGoToNextTest();
        }
        return;
    default:
        qWarning() << Q_FUNC_INFO << "Invalid drive state" << core.subState;
        core.goIdle();
        core.setPrompt(S::ZV_WAIT_ERROR_MSG, sequenceCanceled);
        return;
    }
}

// ---------------------------------------------------------------- timed register and energy delivery

void MeterTestProcedures::processRegisterTest(RegisterKind kind)
{
    MeterTestResult& r = result();
    const bool timed = kind == RegisterKind::TimedRegister;
    switch (core.subState) {
    case TED_VERIFY:
        if (!siteVoltagePresent())
            return;
        if (!core.wfgIsOff() || !core.relaysInCustomerState()) {
            core.wfgPowerOffSequence(false);
            core.setSubState(TED_ENTER_CL_STATE);
        } else if (core.customerCurrentCounter == 0) {
            core.setPrompt(S::ZV_WAIT_FOR_DOUBLE_REPLY, QStringLiteral("Base Reading: Enter meter kWh (kilo-watt hours)"));
            core.setSubState(TED_USER_START);
        } else {
            core.failurePrompt(failureCode, bypassCts, cancel, tryAgain);
        }
        return;
    case TED_ENTER_CL_STATE:
        if (core.wfgIsOff()) {
            core.relayController.enterCustomerState();
            core.setSubState(TED_VERIFY);
        }
        return;
    case TED_USER_START:
        r.meterMeasured = core.prompt.doubleReply() * 1000.0;
        core.relayController.enterFullDriveState();
        core.setAndStartAcquire(0, 0, true);
        core.setSubState(TED_POWER_ON);
        return;
    case TED_POWER_ON:
        core.wfgPowerOnSequence(r.wfgTarget, false, true, true, true);
        core.setSubState(TED_UPDATE_DRV_STATE);
        return;
    case TED_UPDATE_DRV_STATE:
        if (core.wfgTarget == WfgSetup(r.wfgTarget)) {
            core.relaysPerPhase(r.wfgTarget);
            core.setSubState(TED_INTERVAL);
        }
        return;
    case TED_INTERVAL:
        core.updateMetResults(r.metrologyResult);
        if (timed) {
            r.seconds = r.metrologyResult.seconds;
            if (core.status.activeTestSetup.mtTargetSeconds <= r.seconds) {
                core.wfgPowerOffSequence(false);
                core.setSubState(TED_INTERVAL_SETTLE);
            }
        } else {
            r.energyDelivered = referenceEnergy(r);
            if (std::fabs(core.status.activeTestSetup.mtTargetEnergyDeliver) <= std::fabs(r.energyDelivered)) {
                core.wfgPowerOffSequence(false);
                core.setSubState(TED_INTERVAL_SETTLE);
            }
        }
        return;
    case TED_INTERVAL_SETTLE:
        core.updateMetResults(r.metrologyResult);
        if (core.wfgIsOff()) {
            core.relayController.enterCustomerState();
            core.setPrompt(S::ZV_WAIT_FOR_DOUBLE_REPLY,
                           QStringLiteral("After Test Reading: Enter meter kWh (kilo-watt hours)"));
            core.setSubState(TED_USER_END);
        }
        return;
    case TED_USER_END: {
        r.meterMeasured = core.prompt.doubleReply() * 1000.0 - r.meterMeasured;
        double reference = referenceEnergy(r);
        if (!timed) {
            r.energyDelivered = reference;
            reference = r.energyDelivered;
        }
        reference = std::fabs(reference);
        r.percentError = (r.meterMeasured - reference) * 100.0 / reference;
        r.passed = std::fabs(r.percentError) <= r.tolerance;
        core.saveActiveTestResultAndGoToNextTest();
        return;
    }
    default:
        qWarning() << Q_FUNC_INFO << (timed ? "Invalid timedRegister state" : "Invalid energyDelivery state");
        core.goIdle();
        core.setPrompt(S::ZV_WAIT_ERROR_MSG, sequenceCanceled);
        return;
    }
}

// ---------------------------------------------------------------- demand

void MeterTestProcedures::processMeterDemandTest()
{
    MeterTestResult& r = result();
    const bool synced = core.status.activeTestSetup.mtSyncToClock;
    const QString bypassCtsDemand = QStringLiteral("Bypass the CTs and connect current jumpers at test switch");
    const QString demandReading = QStringLiteral("Enter the meter's demand register (kW)");
    switch (core.subState) {
    case TED_VERIFY:
        if (!siteVoltagePresent())
            return;
        if (!synced) {
            if (core.wfgIsOff() && core.relaysInCustomerState()) {
                if (core.customerCurrentCounter != 0) {
                    core.failurePrompt(failureCode, bypassCtsDemand, cancel, tryAgain);
                } else {
                    core.setPrompt(S::ZV_WAIT_INFO_MSG, QStringLiteral("Reset the meter's demand register"));
                    core.setSubState(TED_USER_START);
                }
            } else {
                core.wfgPowerOffSequence(false);
                core.setSubState(TED_ENTER_CL_STATE);
            }
            return;
        }
        if (!core.status.unitIsUsingGpsClock) {
            core.failurePrompt(failureCode, QStringLiteral("GPS is not detected. Can't start GPS clock sync demand test"),
                               cancel, tryAgain);
            return;
        }
        if (!customerLoad()) {
            if (core.relaysInCustomerState() && core.customerCurrentCounter != 0) {
                core.failurePrompt(failureCode, bypassCtsDemand, cancel, tryAgain);
            } else {
                core.relayController.enterFullDriveState();
                core.setSubState(TED_POWER_ON);
            }
            return;
        }
        if (core.wfgIsOff() && core.relaysInCustomerState()) {
            if (core.customerCurrentCounter < 5)
                core.failurePrompt(failureCode, QStringLiteral("Connect the current cables and enable customer load to meter"),
                                   cancel, tryAgain);
            else
                core.setSubState(TED_WAIT_FOR_15MIN_INTERVAL);
        } else {
            core.wfgPowerOffSequence(false);
            core.setSubState(TED_ENTER_CL_STATE);
        }
        return;
    case TED_ENTER_CL_STATE:
        if (core.wfgIsOff()) {
            core.relayController.enterCustomerState();
            core.setSubState(TED_VERIFY);
        }
        return;
    case TED_USER_START:
        core.relayController.enterFullDriveState();
        core.setAndStartAcquire(0, 0, true);
        core.setSubState(TED_POWER_ON);
        return;
    case TED_POWER_ON:
        core.wfgPowerOnSequence(r.wfgTarget, false, true, true, true);
        core.setSubState(TED_UPDATE_DRV_STATE);
        return;
    case TED_UPDATE_DRV_STATE:
        if (core.wfgTarget == WfgSetup(r.wfgTarget)) {
            core.relaysPerPhase(r.wfgTarget);
            core.setSubState(synced ? TED_WAIT_FOR_15MIN_INTERVAL : TED_INTERVAL);
        }
        return;
    case TED_WAIT_FOR_15MIN_INTERVAL: {
        if (core.customerVoltageCounter < 5) {
            core.failurePrompt(failureCode, QStringLiteral("No voltage detected"), cancel, continueText);
            return;
        }
        if (customerLoad() && core.customerCurrentCounter < 5) {
            core.failurePrompt(failureCode, QStringLiteral("No customer current detected"), cancel, continueText);
            return;
        }
        r.waitingFor15MinInterval = true;
        const QTime now = core.options.now().time();
        if (now.minute() % 15 == 0 && now.second() == 0) {
            r.waitingFor15MinInterval = false;
            r.targetIntervalSeconds = 900.0;
            r.targetSubIntervalSeconds = 900.0;
            core.setAndStartAcquire(0, 900, true);
            core.setSubState(TED_INTERVAL);
        }
        return;
    }
    case TED_INTERVAL:
        core.updateMetResults(r.metrologyResult);
        r.subIntervalSeconds = r.metrologyResult.seconds;
        if (!synced) {
            if (r.subIntervalSeconds < core.status.activeTestSetup.mtTargetSubIntervalSeconds)
                return;
            core.wfgPowerOffSequence(false);
            core.setSubState(TED_INTERVAL_SETTLE);
            return;
        }
        if (core.status.metResultsFd.acquiring || core.status.metResultsTd.acquiring)
            return;
        if (customerLoad()) {
            core.setPrompt(S::ZV_WAIT_FOR_DOUBLE_REPLY, demandReading);
            core.setSubState(TED_USER_END);
        } else {
            core.wfgPowerOffSequence(false);
            core.setSubState(TED_INTERVAL_SETTLE);
        }
        return;
    case TED_INTERVAL_SETTLE:
        if (!synced)
            core.updateMetResults(r.metrologyResult);
        if (core.wfgIsOff()) {
            core.relayController.enterCustomerState();
            core.setPrompt(S::ZV_WAIT_FOR_DOUBLE_REPLY, demandReading);
            core.setSubState(TED_USER_END);
        }
        return;
    case TED_USER_END: {
        r.intervalMeasured = referenceEnergy(r) * 3600.0 / r.targetIntervalSeconds;
        r.meterMeasured = core.prompt.doubleReply() * 1000.0;
        const double reference = std::fabs(r.intervalMeasured);
        r.percentError = (r.meterMeasured - reference) * 100.0 / reference;
        r.passed = std::fabs(r.percentError) <= r.tolerance;
        core.saveActiveTestResultAndGoToNextTest();
        return;
    }
    default:
        qWarning() << Q_FUNC_INFO << "Invalid demand state";
        core.goIdle();
        core.setPrompt(S::ZV_WAIT_ERROR_MSG, sequenceCanceled);
        return;
    }
}
