/*
 * Brings the generator and the socket modules up or down in a fixed order, as two state machines
 * advanced by repeated calls to process. The start methods only record the target and the first
 * state; the steps then send requests and wait on shared flags. newWfgEngineSetup brings in what
 * the generator runs, which ends a generator wait and serves as the starting point when power-on
 * works out what has to change. All waits share one start time, and abandon stops both machines
 * when the bound is passed.
 */
#include "GeneratorPowerSequence.h"

#include "workers/GeneratorSetupRules.h"

#include "Common/structs/ErrorCodes.h"
#include "Common/structs/staticStructs/MeterFormInfo.h"
#include "Common/structs/staticStructs/Service.h"

#include <QCoreApplication>
#include <QDebug>

namespace {
bool anyVoltage(const WfgSetup& setup)
{
    return setup.rmsVa != 0 || setup.rmsVb != 0 || setup.rmsVc != 0;
}

bool anyCurrent(const WfgSetup& setup)
{
    return setup.rmsIa != 0 || setup.rmsIb != 0 || setup.rmsIc != 0;
}

bool sameModes(const currentModeFlags& a, const currentModeFlags& b)
{
    return a.modeA == b.modeA && a.modeB == b.modeB && a.modeC == b.modeC;
}
}

// The reply lambdas below capture this, so the object has to outlive every request that may still
// be answered.
GeneratorPowerSequence::GeneratorPowerSequence(PazzikStatus& status, const PazzikConfig& config,
                                               const PazzikFixedConfig& fixedConfig, const GeneratorSetupRules& rules,
                                               Requests requests, std::shared_ptr<I_Clock> clock)
    : status(status), config(config), fixedConfig(fixedConfig), rules(rules), requests(std::move(requests)),
      clock(std::move(clock))
{
}

// Nothing is sent here. A power-off under way is not cancelled: process finishes it first and then
// starts on this setup. Called during a power-on, it sends that sequence back to its first state
// with the new target.
void GeneratorPowerSequence::startWfgPowerOnProcess(const QString& setupName, const WfgSetup& setup, bool resetMet,
                                                    bool enableCorrections)
{
    status.activeWfgSetupName = setupName;
    status.activeWfgSetup = setup;
    wfgPowerOnResetMet = resetMet;
    wfgPowerOnEnableCorrections = enableCorrections;
    wfgPowerOnSubState = WON_SET_VRM_DEVICES;
}

// Cancels a power-on at whatever step it has reached. Flags of requests still out are left set,
// and the new sequence begins with the generator without waiting for them.
void GeneratorPowerSequence::startWfgPowerOffProcess()
{
    status.activeWfgSetupName.clear();
    status.activeWfgSetup = WfgSetup();
    wfgPowerOnSubState = WON_IDLE;
    wfgPowerOffSubState = WOFF_WFG_POWER_OFF;
}

void GeneratorPowerSequence::process()
{
    // Power-off goes first, so a power-on requested meanwhile stays in its first state until the
    // power-off is idle. Each call runs one step at most, which is why process must be called
    // repeatedly.
    if (wfgPowerOffSubState != WOFF_IDLE)
        processWfgPowerOff();
    else if (wfgPowerOnSubState != WON_IDLE)
        processWfgPowerOn();
}

void GeneratorPowerSequence::newWfgEngineSetup(const WfgSetup& setup)
{
    // Kept as the state before the next power-on: its taps and current modes are compared with
    // those of the wanted setup.
    activeWfgEngineSetup = setup;
    waitingForNewWfgSetup = false;
    if (fixedConfig.mainBoardFpgaName == QLatin1String("Ludran3"))
        status.activeWfgSetup = setup;
}

// ---- the bound on every wait ---------------------------------------------------

void GeneratorPowerSequence::startWaiting()
{
    // Every request restarts this one clock, so where a step waits for several answers the bound
    // runs from the latest request.
    waitStartedMs = clock->nowMs();
}

bool GeneratorPowerSequence::waitExpired()
{
    // A bound of 0 or less switches the limit off. The comparison is strict: with a bound of 5000,
    // a wait of exactly 5000 ms goes on and 5001 ends it.
    return requestBoundMs > 0 && clock->nowMs() - waitStartedMs > requestBoundMs;
}

void GeneratorPowerSequence::abandon(const char* step)
{
    qWarning() << step << "a generator or module request was not answered in" << requestBoundMs << "ms";
    // All flags and both states are cleared together, since a flag left set would hold up the next
    // sequence as well. No power-off is sent from here; the failure goes out through deviceError.
    waitingForNewWfgSetup = false;
    onWaitingForScm = false;
    offWaitingForScm = false;
    wfgPowerOnSubState = WON_IDLE;
    wfgPowerOffSubState = WOFF_IDLE;
    requests.deviceError(ErrorCodeString(ERR_TIMEOUT, QStringLiteral("Generator request not answered")));
}

// ---- power-on -------------------------------------------------------------------

GeneratorPowerSequence::Taps GeneratorPowerSequence::tapsOf(const WfgSetup& setup) const
{
    // Without sockets, or during generator calibration, the voltages do not matter and all taps
    // are 1.
    if (fixedConfig.numExpectedSockets == 0 || status.operatingMode == PazzikStatus::PZ_MODE_WFG_CALIBRATION)
        return {{1, 1, 1}};
    Taps taps;
    // A phase at or below the limit gets 1, and so does an undriven one at 0 V. With a limit of
    // 150, phases at 120, 240 and 0 V give 1, 0, 1.
    for (int phase = 0; phase < 3; ++phase)
        taps[size_t(phase)] = setup.chan(phase).rms <= config.parallelVoltageLimit ? 1 : 0;
    // Without the transformer board the phases cannot differ: 1, 0, 1 becomes 0, 0, 0, as a single
    // phase above the limit decides for all three.
    if (!fixedConfig.hasXfrmBoard) {
        const quint8 all = taps[0] && taps[1] && taps[2] ? 1 : 0;
        taps = {{all, all, all}};
    }
    return taps;
}

currentModeFlags GeneratorPowerSequence::currentSetupOf(const WfgSetup& setup) const
{
    const auto mode = [&setup](int chan) {
        return quint8(setup.chan(chan).rms == 0 ? currentDisconnectedWithPath : currentNormal);
    };
    return currentModeFlags(mode(3), mode(4), mode(5));
}

AmpXfrmState GeneratorPowerSequence::ampStateOf(const Taps& taps) const
{
    return AmpXfrmState(true, taps[0], taps[1], taps[2]);
}

// Uses newSPVMode, so the first power-on state must have worked out the taps before. duringSetup
// only changes the text of the log line.
void GeneratorPowerSequence::sendPowerOn(const WfgSetup& setup, bool duringSetup)
{
    waitingForNewWfgSetup = true;
    startWaiting();
    // Remembered for the end of the sequence, where the acquisition is started with the same
    // setup.
    targetWfgSetup = setup;
    const char* signature = duringSetup ? "currents off first" : "power on";
    requests.wfgPowerOn(setup, ampStateOf(newSPVMode), true, wfgPowerOnEnableCorrections, wfgPowerOnEnableCorrections,
                        false, [this, signature](ErrorCodeString result) {
                            // The reply only says how the request was received. The wait goes on
                            // after it until newWfgEngineSetup clears the flag or the bound runs
                            // out.
                            waitingForNewWfgSetup = true;
                            // A busy answer is passed over quietly; other errors are logged and
                            // reported.
                            if (result.errorCode != ERR_NONE && result.errorCode != ERR_BUSY) {
                                qWarning() << "GeneratorPowerSequence" << signature << result.toString();
                                requests.deviceError(result);
                            }
                        });
}

// Sends the current modes twice over: those the service calls for and those the wanted setup
// really uses. Both, like the taps, must have been set by the caller's step.
void GeneratorPowerSequence::configureModules()
{
    // Only forms with auxiliary power get the unit's source; for the others the transformer is
    // requested off.
    const bool auxPower = MeterFormInfo(status.meterForm).hasAuxPower();
    const AuxXfrmState aux = auxPower ? AuxXfrmState(fixedConfig.auxSource, 120, 120)
                                      : AuxXfrmState(auxXformSourceNone, 0, 0);
    onWaitingForScm = true;
    startWaiting();
    requests.setMcDevicesNormalMode(status.meterForm, iModeByService, newCurrentSetup, ampStateOf(newSPVMode), aux,
                                    [this](ErrorCodeString result) {
                                        if (result.errorCode != ERR_NONE) {
                                            qWarning() << "GeneratorPowerSequence modules" << result.toString();
                                            requests.deviceError(result);
                                        }
                                        // Cleared on failure as well, so the sequence does not sit
                                        // out the whole bound after an error already reported.
                                        onWaitingForScm = false;
                                    });
}

void GeneratorPowerSequence::processWfgPowerOn()
{
    switch (wfgPowerOnSubState) {
    case WON_IDLE: return;
    // Can run several times for one power-on. Each pass compares the running setup with the wanted
    // one, switches off what stands in the way and returns, until nothing does. Going from 120 V
    // to 240 V with a limit of 150, the first pass requests power-off; once zero voltage is
    // reported, the next pass skips that branch and configures the modules.
    case WON_SET_VRM_DEVICES: {
        if (waitingForNewWfgSetup || onWaitingForScm) {
            if (waitExpired())
                abandon(Q_FUNC_INFO);
            return;
        }
        const Service service(status.activeService);
        const bool wasVoltageOn = anyVoltage(activeWfgEngineSetup);
        const bool wasCurrentOn = anyCurrent(activeWfgEngineSetup);
        oldSPVMode = tapsOf(activeWfgEngineSetup);
        newSPVMode = tapsOf(status.activeWfgSetup);
        const auto serviceMode = [&service](int chan) {
            return quint8(service.chan(chan).rms() == 0 ? currentDisconnectedWithPath : currentNormal);
        };
        // Taken from the service, not the setup, so a phase the service uses counts as normal even
        // when the setup drives no current in it.
        iModeByService = currentModeFlags(serviceMode(3), serviceMode(4), serviceMode(5));
        oldCurrentSetup = currentSetupOf(activeWfgEngineSetup);
        newCurrentSetup = currentSetupOf(status.activeWfgSetup);
        // The rule is applied to old and new modes alike, each with its own setup, so that the
        // comparison below stays like with like.
        if (config.synthType == PazzikConfig::SeriesParallelUnit) {
            rules.invertCurrentModeBasedOnPhase(status.activeWfgSetup, iModeByService);
            rules.invertCurrentModeBasedOnPhase(activeWfgEngineSetup, oldCurrentSetup);
            rules.invertCurrentModeBasedOnPhase(status.activeWfgSetup, newCurrentSetup);
        }
        if (wasVoltageOn && oldSPVMode != newSPVMode) {
            // The taps never switch under voltage.
            waitingForNewWfgSetup = true;
            startWaiting();
            targetWfgSetup = WfgSetup();
            requests.wfgPowerOff(false, [this](ErrorCodeString result) {
                // Acceptance keeps the wait until the generator reports its new setup. A refusal
                // ends it, and the next process call goes through this state again.
                waitingForNewWfgSetup = result.errorCode == ERR_NONE;
                if (result.errorCode != ERR_NONE) {
                    qWarning() << "GeneratorPowerSequence power off for the taps" << result.toString();
                    requests.deviceError(result);
                }
            });
            return;
        }
        // The voltages stay on and only the currents are cleared. When that is reported,
        // wasCurrentOn turns false and the next pass gets beyond this point.
        if (wasCurrentOn && !sameModes(oldCurrentSetup, newCurrentSetup)) {
            // Nor do current paths under current.
            sendPowerOn(status.activeWfgSetup.clearedCurrents(), true);
            return;
        }
        // Reached only when nothing needs switching off. If voltage and current were both on, taps
        // and paths already match, so a change from 5 A to 10 A on the same phases leaves the
        // modules alone.
        if (!(wasCurrentOn && wasVoltageOn))
            configureModules();
        wfgPowerOnSubState = WON_WFG_POWER_ON;
        return;
    }
    case WON_WFG_POWER_ON:
        // The generator is not powered until the modules have answered, so their taps and paths
        // are set before voltage arrives.
        if (waitingForNewWfgSetup || onWaitingForScm) {
            if (waitExpired())
                abandon(Q_FUNC_INFO);
            return;
        }
        sendPowerOn(status.activeWfgSetup, false);
        wfgPowerOnSubState = WON_END;
        return;
    case WON_END:
        if (waitingForNewWfgSetup || onWaitingForScm) {
            if (waitExpired())
                abandon(Q_FUNC_INFO);
            return;
        }
        // Left to the end, so that converters and acquisition restart on the new signal. Without
        // the flag the running acquisition is not touched.
        if (wfgPowerOnResetMet) {
            requests.metSetAdcsEnabled(false);
            requests.metSetAdcsEnabled(true);
            requests.startAcquire(targetWfgSetup, true);
        }
        wfgPowerOnSubState = WON_IDLE;
        return;
    default:
        qWarning() << Q_FUNC_INFO << "Invalid power on subState";
        wfgPowerOnSubState = WON_IDLE;
        requests.internalError(QCoreApplication::translate("PazzikCore", "Internal error! Unknown power on state!"));
        return;
    }
}

// ---- power-off ------------------------------------------------------------------

void GeneratorPowerSequence::processWfgPowerOff()
{
    switch (wfgPowerOffSubState) {
    case WOFF_IDLE: return;
    case WOFF_WFG_POWER_OFF:
        waitingForNewWfgSetup = true;
        startWaiting();
        targetWfgSetup = WfgSetup();
        // A refusal ends the wait at once. In idle mode it is only logged; in other modes it is
        // also reported as a device error.
        requests.wfgPowerOff(false, [this](ErrorCodeString result) {
            waitingForNewWfgSetup = result.errorCode == ERR_NONE;
            if (result.errorCode != ERR_NONE) {
                qWarning() << "GeneratorPowerSequence power off" << result.toString();
                if (status.operatingMode != PazzikStatus::PZ_MODE_IDLE)
                    requests.deviceError(result);
            }
        });
        wfgPowerOffSubState = WOFF_SET_VRM_DEVICES;
        return;
    case WOFF_SET_VRM_DEVICES:
        // The modules are released only after the wait for the generator is over, the reverse of
        // the power-on order.
        if (waitingForNewWfgSetup || offWaitingForScm) {
            if (waitExpired())
                abandon(Q_FUNC_INFO);
            return;
        }
        offWaitingForScm = true;
        startWaiting();
        requests.setMcDevicesFormNone([this](ErrorCodeString result) {
            if (result.errorCode != ERR_NONE) {
                qWarning() << "GeneratorPowerSequence modules off" << result.toString();
                if (status.operatingMode != PazzikStatus::PZ_MODE_IDLE)
                    requests.deviceError(result);
            }
            offWaitingForScm = false;
        });
        // Started with an empty setup, since nothing is driven any more; it does not wait for the
        // modules' answer.
        requests.startAcquire(WfgSetup(), false);
        wfgPowerOffSubState = WOFF_END;
        return;
    case WOFF_END:
        // Becoming idle is what lets process move on to a power-on requested in the meantime.
        if (!waitingForNewWfgSetup && !offWaitingForScm)
            wfgPowerOffSubState = WOFF_IDLE;
        else if (waitExpired())
            abandon(Q_FUNC_INFO);
        return;
    default:
        qWarning() << Q_FUNC_INFO << "Invalid power off subState";
        wfgPowerOffSubState = WOFF_IDLE;
        requests.internalError(QCoreApplication::translate("PazzikCore", "Internal error! Unknown power off state!"));
        return;
    }
}
