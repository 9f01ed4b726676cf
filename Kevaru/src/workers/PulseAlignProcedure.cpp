/*
 * Runs pulse align as a state machine on the bench: one call checks the request and arms the mode,
 * then repeated steps verify the wiring, set the relays and the generator, and publish a pulse
 * count. Mode, sub-state and prepared waveform live in the bench and its status, not in this
 * object, so each step reads them afresh. A setup whose three phase currents are zero relies on
 * the customer's load for current.
 */
#include "workers/PulseAlignProcedure.h"

#include "workers/I_KevaruBench.h"
#include "workers/ProcedurePrompts.h"

#include <QDebug>

namespace {
using namespace ProcedurePrompts;
using S = KevaruStatus;
}

ErrorCodeString PulseAlignProcedure::enter(const QString& setupName, const WfgSetup& setup)
{
    ErrorCodeString guard = bench.readyToRun(false);
    if (guard.errorCode == ERR_BUSY)
        guard = ErrorCodeString(ERR_BUSY, QStringLiteral("Device is busy"));
    if (guard.errorCode != ERR_NONE)
        return guard;
    WfgSetup prepared = setup;
    bench.prepareWfgSetup(setupName, prepared, bench.stationService());
    const ErrorCodeString wrong = bench.checkWfgSetup(setupName, prepared);
    if (wrong.errorCode != ERR_NONE)
        return wrong;
    // This method writes the status only from here on, after both checks have passed, so a refused
    // request does not replace the active mode or waveform.
    KevaruStatus& status = bench.unitStatus();
    status.pulseAlignModePulses = 0;
    status.operatingMode = S::ZV_MODE_PULSE_ALIGN;
    status.activeWfgSetupName = setupName;
    status.activeWfgSetup = prepared;
    bench.setSubState(VERIFY);
    return ErrorCodeString();
}

void PulseAlignProcedure::step()
{
    if (bench.unitStatus().userInputState != S::ZV_WAIT_NONE)
        return;
    // With no prompt open, a failure still held here is one the operator has just answered. A
    // false reply ends the mode; a true one falls through and runs the current sub-state again, so
    // the condition is tested anew.
    if (bench.takeFailure().errorCode != ERR_NONE) {
        if (!bench.operatorPrompt().boolReply()) {
            bench.goIdle();
            return;
        }
    }
    const WfgSetup& setup = bench.unitStatus().activeWfgSetup;
    switch (bench.subState()) {
    case VERIFY:
        if (bench.siteVoltageTicks() < 5) {
            bench.failurePrompt(failureCode, QStringLiteral("No voltage detected. Connect the unit to the test switches"),
                                cancel, tryAgain);
            return;
        }
        if (setup.rmsIa == 0 && setup.rmsIb == 0 && setup.rmsIc == 0) {
            if (bench.wfgIsOff() && bench.ctBoard().relaysInCustomerState()) {
                if (bench.siteCurrentTicks() < 5)
                    bench.failurePrompt(failureCode, enableCustomerLoad, cancel, continueText);
                else
                    bench.setSubState(POWER_ON);
            } else {
                bench.wfgPowerOff(false);
                bench.setSubState(ENTER_CL_STATE);
            }
            return;
        }
        // Even one current tick blocks the change to drive, because the relays must not leave the
        // customer position while the CTs still carry load current.
        if (bench.ctBoard().relaysInCustomerState() && bench.siteCurrentTicks() != 0) {
            bench.failurePrompt(failureCode, QStringLiteral("Bypass the CTs, connect current jumpers at test switch"),
                                cancel, tryAgain);
            return;
        }
        bench.ctBoard().relaysToDrive();
        bench.setSubState(POWER_ON);
        return;
    case ENTER_CL_STATE:
        // The relays move only once the generator is off. VERIFY then runs after the operator's
        // reply and checks the load current.
        if (bench.wfgIsOff()) {
            bench.ctBoard().relaysToCustomer();
            bench.failurePrompt(failureCode, enableCustomerLoad, cancel, continueText);
            bench.setSubState(VERIFY);
        }
        return;
    case POWER_ON: {
        const WfgSetup active = bench.unitStatus().activeWfgSetup;
        bench.wfgPowerOn(WfgTarget(active), true, true, true, true);
        bench.startAcquire(2147483647, 0, true);
        bench.setSubState(UPDATE_DRV_STATE);
        return;
    }
    case UPDATE_DRV_STATE:
        // Until the generator's target equals the setup, each step returns here without touching
        // the relays.
        if (bench.wfgTarget() == setup) {
            bench.ctBoard().relaysPerPhase(WfgTarget(setup));
            bench.setSubState(COUNT);
        }
        return;
    case COUNT:
        bench.unitStatus().pulseAlignModePulses = bench.unitStatus().metResultsFd.powerSum[0].pulses + 1;
        return;
    default:
        qWarning() << Q_FUNC_INFO << "Invalid PA sub state";
        bench.goIdle();
        bench.setPrompt(S::ZV_WAIT_ERROR_MSG, QStringLiteral("Internal error! Unknown error!"));
        return;
    }
}
