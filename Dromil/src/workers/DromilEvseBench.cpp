#include "workers/DromilEvseBench.h"

#include "Common/drivers/MessageLogger.h"
#include "Common/drivers/RootPath.h"
#include "workers/DromilCore.h"

using S = DromilStatus;

DromilStatus& DromilEvseBench::status() { return core.status; }
const DromilPreferences& DromilEvseBench::preferences() const { return core.prefs; }
const DromilConfig& DromilEvseBench::configuration() const { return core.config; }
const DromilFixedConfig& DromilEvseBench::fixedConfiguration() const { return core.fixedConfig; }
const MetCalibration& DromilEvseBench::calibration() const { return core.metCal; }
const ChargerControllerStatus& DromilEvseBench::ccm() const { return core.ccmStatus; }
const SerialComGfciStatus& DromilEvseBench::gfci() const { return core.scmGfciStatus; }
const SerialComPerifStatus& DromilEvseBench::perif() const { return core.scmPerifStatus; }
QDateTime DromilEvseBench::now() const { return core.options.now(); }
qint64 DromilEvseBench::nowMs() const { return core.nowMs(); }

ErrorCodeString DromilEvseBench::pendingStartError() const
{
    return core.startErrorsRefusal(QStringLiteral("Please fix MET error and try again.\r\n\r\n"));
}

void DromilEvseBench::setWaitState(S::EV_USER_INPUT_STATE state, const QString& message)
{
    core.setPrompt(state, message);
}

void DromilEvseBench::clearWaitState()
{
    core.prompt.close();
}

void DromilEvseBench::askTryAgain(const QString& message)
{
    core.status.boolReplyButtons = JArray<QString, 2>(std::array<QString, 2>{QStringLiteral("Cancel"), QStringLiteral("Try again")});
    core.setPrompt(S::EV_WAIT_FOR_BOOL_REPLY, message);
}

bool DromilEvseBench::boolReply() const { return core.prompt.boolReply(); }
void DromilEvseBench::enterIdle() { core.enterIdleMode(); }
void DromilEvseBench::beep() { core.beep(); }

void DromilEvseBench::beginRunLogs()
{
    MessageLogger::SetupLogFiles(RootPath::resolve(DromilCore::logsFolder), 1024 * 1024, 20 * 1024 * 1024);
    core.createTcpDump(DromilCore::logsFolder);
}

void DromilEvseBench::setAndStartAcquire(bool dc, bool start)
{
    core.setAndStartAcquire(dc, start);
}

void DromilEvseBench::stopAcquire() { emit core.metStopAcquireReq(); }

void DromilEvseBench::ccmStartTest(const ChargeParameter& param, const eLambda& retLambda)
{
    emit core.ccmStartTestReq(param, retLambda);
}

void DromilEvseBench::ccmStopTest(const eLambda& retLambda) { emit core.ccmStopTestReq(retLambda); }
void DromilEvseBench::ccmExitError() { emit core.ccmExitErrorReq(eLambda()); }

void DromilEvseBench::ccmUpdateChargeValues(double voltage, double current)
{
    emit core.ccmUpdateChargeValuesReq(voltage, current);
}

void DromilEvseBench::ccmSetBattPercent(qint32 percent) { emit core.ccmSetBattPercentReq(percent); }

void DromilEvseBench::perifInit(PortType::PORT_TYPE portType, const eLambda& retLambda)
{
    emit core.perifInitReq(portType, retLambda);
}

void DromilEvseBench::perifStop(const eLambda& retLambda) { emit core.perifStopReq(retLambda); }
void DromilEvseBench::perifExitError() { emit core.perifExitErrorReq(eLambda()); }
void DromilEvseBench::gfciExitError() { emit core.gfciExitErrorReq(eLambda()); }

void DromilEvseBench::gfciSetGfciTestingEnable(bool enable, const eLambda& retLambda)
{
    emit core.gfciSetGfciTestingEnableReq(enable, retLambda);
}

void DromilEvseBench::gfciSetDiodeBypassEnable(bool enable, const eLambda& retLambda)
{
    emit core.gfciSetDiodeBypassEnableReq(enable, retLambda);
}

void DromilEvseBench::gfciSetCpState(EVSE_CP_STATE state, const eLambda& retLambda)
{
    emit core.gfciSetCpStateReq(state, retLambda);
}

void DromilEvseBench::gfciSetActuatorLock(GFCI_ACTUATOR actuator, bool lock, const eLambda& retLambda)
{
    emit core.gfciSetActuatorLockReq(actuator, lock, retLambda);
}

void DromilEvseBench::gfciSetMode(GFCI_MODE mode, const eLambda& retLambda)
{
    emit core.gfciSetModeReq(mode, retLambda);
}

void DromilEvseBench::mitmSetProxSwitchBtn(bool pressed, const eLambda& retLambda)
{
    emit core.mitmSetProxSwitchBtnReq(pressed, retLambda);
}
