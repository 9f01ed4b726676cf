/*
 * Decides whether the disconnect or PLC mode may be entered, and steps a running mode through its
 * start. The checks return the first refusal they find, or an empty error. The process methods are
 * called again and again with the caller's subState: the first step configures the modules and
 * puts the new setup into status, the next powers the generator with it, the third switches the
 * converters off and on, and the last just holds. Answers come through callbacks that work on
 * waiting flags, and while one of a mode's flags is set its process method returns at once.
 */
#include "workers/ModuleSupplyModes.h"

#include "Common/structs/ErrorCodes.h"
#include "Common/structs/staticStructs/Service.h"
#include "workers/GeneratorSetupRules.h"

#include <QCoreApplication>
#include <QDebug>

#include <cmath>

namespace moduleSupplyModes {
// The context is fixed, so the translations of these texts must be filed under PazzikCore.
QString text(const char* source)
{
    return QCoreApplication::translate("PazzikCore", source);
}

// The cause's own error code is not passed on: the result carries ERR_INTERNAL, with the cause as
// text below the advice.
ErrorCodeString pleaseFix(const char* source, const ErrorCodeString& error)
{
    return ErrorCodeString(ERR_INTERNAL, text(source) + QStringLiteral("\r\n\r\n") + error.toString());
}
} // namespace moduleSupplyModes

using namespace moduleSupplyModes;
using S = PazzikStatus;

ModuleSupplyModes::ModuleSupplyModes(PazzikStatus& status, const PazzikConfig& config,
                                     const PazzikFixedConfig& fixedConfig, const GeneratorSetupRules& rules,
                                     Requests requests)
    : status(status), config(config), fixedConfig(fixedConfig), rules(rules), requests(std::move(requests))
{
}

// The order decides which refusal is shown when several apply: the unit's hardware first, then
// pending errors, heat and a running mode, and last the mode's capability and the meter form.
ErrorCodeString ModuleSupplyModes::commonChecks(Kind kind, const DriveModeEntry::PendingErrors& errors) const
{
    const bool plc = kind == Plc;
    if (fixedConfig.mainBoardFpgaName == QLatin1String("Ludran3"))
        return ErrorCodeString(ERR_INTERNAL, text(plc ? "Ludran3 cannot enter PLC mode"
                                                      : "Ludran3 cannot enter disconnect mode"));
    if (fixedConfig.numExpectedSockets == 0)
        return ErrorCodeString(ERR_INTERNAL, text(plc ? "Socketless units cannot enter PLC mode"
                                                      : "Socketless units cannot enter disconnect mode"));
    if (!errors.initErrors.isEmpty())
        return pleaseFix("Please fix initialization error and reboot.", errors.initErrors.first());
    if (errors.metCalError.errorCode != ERR_NONE)
        return pleaseFix("Please fix MET error and try again.", errors.metCalError);
    if (errors.wfgCalError.errorCode != ERR_NONE)
        return pleaseFix("Please fix WFG error and try again.", errors.wfgCalError);
    if (errors.serialBusError.errorCode != ERR_NONE)
        return pleaseFix("Please fix Serial error and try again.", errors.serialBusError);
    if (status.unitTooHot)
        return ErrorCodeString(ERR_INTERNAL, text("Unit is too hot right now. Please let it cool off!"));
    // A mode that is already running does not refuse itself, so it can be asked for again with new
    // values. The other mode, or any other activity, makes the device busy.
    const S::PZ_OPERATING_MODE own = plc ? S::PZ_MODE_PLC : S::PZ_MODE_DISCONNECT;
    if (status.operatingMode != S::PZ_MODE_IDLE && status.operatingMode != own)
        return ErrorCodeString(ERR_BUSY, text("Device is busy"));
    if (!(plc ? config.plcCapable : config.disconnectCapable))
        return ErrorCodeString(ERR_BAD_DATA, text(plc ? "This unit can not run PLC mode"
                                                      : "This unit can not run disconnect mode"));
    const QVector<quint8>& forms = plc ? fixedConfig.applicablePlcForms : fixedConfig.applicableDisconnectForms;
    if (!forms.contains(status.meterForm))
        return ErrorCodeString(ERR_BAD_DATA, text(plc ? "This is not a valid meter form for PLC mode"
                                                      : "This is not a valid meter form for disconnect mode"));
    return ErrorCodeString();
}

ErrorCodeString ModuleSupplyModes::socketCheck() const
{
    // 0 stands for no empty socket. Any other number goes into the message, so 2 asks for a meter
    // in socket 2.
    const int emptySocket = rules.getNumFirstUnpopulatedSocket();
    if (emptySocket != 0)
        return ErrorCodeString(ERR_CUSTOM_MSG, text("Enter meter into socket ") + QString::number(emptySocket));
    return ErrorCodeString();
}

ErrorCodeString ModuleSupplyModes::checkDisconnect(const DriveModeEntry::PendingErrors& errors, double current,
                                                   bool enaBV) const
{
    ErrorCodeString refusal = commonChecks(Disconnect, errors);
    if (refusal.errorCode != ERR_NONE)
        return refusal;
    // Zero current passes without back voltage, while 5 A without it is refused.
    if (current != 0 && !enaBV)
        return ErrorCodeString(ERR_BAD_DATA, text("Backvoltage must be enabled to drive current"));
    return socketCheck();
}

ErrorCodeString ModuleSupplyModes::checkPlc(const DriveModeEntry::PendingErrors& errors, double voltage) const
{
    ErrorCodeString refusal = commonChecks(Plc, errors);
    if (refusal.errorCode != ERR_NONE)
        return refusal;
    // The current may change while the mode runs, the voltage not.
    if (status.operatingMode == S::PZ_MODE_PLC && status.plcModeVoltage != voltage)
        return ErrorCodeString(ERR_BAD_DATA, text("Cannot change voltage mid test"));
    return socketCheck();
}

// disconnectSetup and disconnectCurrentModes both ask this, so the current driven on phase C and
// the mode of its path agree. Meter form 1 never uses phase C.
bool ModuleSupplyModes::enableCPhase() const
{
    return status.meterForm > 1
           && (config.synthType == PazzikConfig::SeriesParallelUnit || config.synthType == PazzikConfig::ThreePhaseUnit);
}

// Only the frequency and the currents are set; the rest keeps the defaults of WfgSetup. With 10 A
// and phase C in use, rmsIa and rmsIc are both 10 and phaseIc is 180.
WfgSetup ModuleSupplyModes::disconnectSetup() const
{
    WfgSetup cdefs;
    cdefs.frequency = config.defaultFrequency;
    cdefs.rmsIa = status.disconnectModeCurrent;
    if (enableCPhase()) {
        cdefs.rmsIc = status.disconnectModeCurrent;
        cdefs.phaseIc = 180;
    }
    return cdefs;
}

currentModeFlags ModuleSupplyModes::disconnectCurrentModes() const
{
    const bool cPhase = enableCPhase();
    // Phase B keeps this mode throughout. Phases A and C leave it only with back voltage, and C
    // only when enableCPhase allows it.
    currentModeFlags iMode(currentDisconnectedWithPath, currentDisconnectedWithPath, currentDisconnectedWithPath);
    if (status.disconnectModeBackVoltageEnabled) {
        iMode.modeA = currentNormal;
        iMode.modeC = cPhase ? currentNormal : currentDisconnectedWithPath;
    }
    // Added on top of the mode chosen above, so it has to come after the back voltage step, which
    // assigns modeC anew and would drop the flag.
    if (config.synthType == PazzikConfig::SeriesParallelUnit && cPhase)
        iMode.modeC = quint8(iMode.modeC + currentInvert);
    return iMode;
}

WfgSetup ModuleSupplyModes::plcSetup() const
{
    WfgSetup plcCdefs = WfgSetup(Service(status.activeService)).clearedVoltages();
    plcCdefs.frequency = config.defaultFrequency;
    // Channels 3 to 5 are the currents. The service only tells which of them are used: with a PLC
    // current of 5, rms values of 30, 0 and 30 become 5, 0 and 5.
    for (int c = 3; c < 6; ++c) {
        if (plcCdefs.chan(c).rms != 0)
            plcCdefs.chan(c).rms = status.plcModeCurrent;
    }
    if (config.synthType == PazzikConfig::SinglePhaseUnit) {
        plcCdefs.rmsIb = 0;
        plcCdefs.rmsIc = 0;
    }
    return plcCdefs;
}

// Reads the currents that plcSetup left, so a phase at 0 is disconnected with a path and any other
// is normal. A PLC current of 0 therefore gives all three phases the disconnected mode before any
// inversion.
currentModeFlags ModuleSupplyModes::plcCurrentModes(const WfgSetup& plcCdefs) const
{
    const auto modeOf = [](double rms) { return quint8(rms == 0 ? currentDisconnectedWithPath : currentNormal); };
    currentModeFlags iMode(modeOf(plcCdefs.rmsIa), modeOf(plcCdefs.rmsIb), modeOf(plcCdefs.rmsIc));
    if (config.synthType == PazzikConfig::SeriesParallelUnit)
        rules.invertCurrentModeBasedOnPhase(plcCdefs, iMode);
    return iMode;
}

// The flag is raised while the request's arguments are built, so an answer given inside the call
// itself still clears it afterwards. The callback keeps references to this object and the flag and
// the bare signature pointer, so all three must outlive the answer. A failed answer is reported
// and clears the flag too.
eLambda ModuleSupplyModes::moduleAnswer(bool& waitingFlag, const char* signature)
{
    waitingFlag = true;
    return [this, &waitingFlag, signature](const ErrorCodeString& result) {
        if (result.errorCode != ERR_NONE) {
            qWarning().noquote() << signature << result.toString();
            requests.deviceError(result);
        }
        waitingFlag = false;
    };
}

// Serves both modes with three consecutive step numbers counted from powerOnStep, so each mode's
// steps must leave the two numbers after its power-on step to this method. False means that
// subState is outside the three.
bool ModuleSupplyModes::processGeneratorSteps(qint32& subState, qint32 powerOnStep)
{
    if (subState == powerOnStep) {
        targetWfgSetup = status.activeWfgSetup;
        // Lowered before the request, because the answer may raise it, even from inside the call.
        waitingForNewWfgSetup = false;
        requests.wfgPowerOn(targetWfgSetup, AmpXfrmState(), true, true, false, true,
                            [this](const ErrorCodeString& result) {
                                // A busy engine still reports the setup it takes.
                                if (result.errorCode == ERR_NONE || result.errorCode == ERR_BUSY) {
                                    // Holds both process methods at their first check until the
                                    // flag is lowered.
                                    waitingForNewWfgSetup = true;
                                    return;
                                }
                                qWarning().noquote() << "ModuleSupplyModes wfgPowerOn" << result.toString();
                                requests.deviceError(result);
                            });
        subState = powerOnStep + 1;
        return true;
    }
    if (subState == powerOnStep + 1) {
        requests.metSetAdcsEnabled(false);
        requests.metSetAdcsEnabled(true);
        subState = powerOnStep + 2;
        return true;
    }
    // The last step changes nothing; the mode stays here while it runs.
    return subState == powerOnStep + 2;
}

void ModuleSupplyModes::processDisconnectMode(qint32& subState)
{
    if (waitingForNewWfgSetup || disconnectWaitingForScm)
        return;
    if (subState == DIS_SET_DIS_VRM_DEVICES) {
        const WfgSetup cdefs = disconnectSetup();
        // The modules are set before the generator is powered: the flag raised here keeps the
        // power-on step from running until they have answered.
        requests.setMcDevicesDisconnectMode(status.meterForm, disconnectCurrentModes(),
                                            moduleAnswer(disconnectWaitingForScm, "ModuleSupplyModes disconnect"));
        status.activeWfgSetupName = QStringLiteral("ADV");
        // The power-on step takes its target from status, so the setup has to be stored before
        // that step runs.
        status.activeWfgSetup = cdefs;
        subState = DIS_WFG_POWER_ON;
        return;
    }
    if (!processGeneratorSteps(subState, DIS_WFG_POWER_ON)) {
        qWarning() << Q_FUNC_INFO << "Invalid state";
        // subState is not changed here, so a further call with the same value reports the error
        // again.
        requests.internalError(text("Internal error! Disconnect mode canceled!"));
    }
}

void ModuleSupplyModes::processPlcMode(qint32& subState)
{
    if (waitingForNewWfgSetup || plcWaitingForScm)
        return;
    if (subState == PLC_SET_PLC_VRM_DEVICES) {
        // Built first, since the current modes are derived from its currents and the same setup is
        // later generated.
        const WfgSetup plcCdefs = plcSetup();
        // The modules take whole volts: 239.9 V is 239.
        const qint32 volts = qint32(std::trunc(status.plcModeVoltage));
        requests.setMcDevicesPlcMode(status.meterForm, volts, plcCurrentModes(plcCdefs),
                                     moduleAnswer(plcWaitingForScm, "ModuleSupplyModes PLC"));
        status.activeWfgSetupName = QStringLiteral("ADV");
        status.activeWfgSetup = plcCdefs;
        subState = PLC_WFG_POWER_ON;
        return;
    }
    if (!processGeneratorSteps(subState, PLC_WFG_POWER_ON)) {
        qWarning() << Q_FUNC_INFO << "Invalid state";
        requests.internalError(text("Internal error! PLC mode canceled!"));
    }
}
