/*
 * Carries out a running charger test's calls by passing them on: record reads and the operator
 * prompt go to what the core lent in access, while requests go out through the core's methods and
 * signals. Nothing is cached here, so what a test reads is whatever the lent records hold at that
 * moment. Requests return nothing; where an outcome can come back, it does so through the lambda
 * handed along with the request, not when the call returns.
 */
#include "workers/DromilEvseBench.h"

#include "Common/drivers/MessageLogger.h"
#include "Common/drivers/RootPath.h"
#include "workers/DromilCore.h"

using S = DromilStatus;

// The one record handed out for writing; the other record getters below return const references,
// so a test can change the status but not the settings, calibration or worker copies.
DromilStatus& DromilEvseBench::status() { return access.status; }
const DromilPreferences& DromilEvseBench::preferences() const { return core.preferences(); }
const DromilConfig& DromilEvseBench::configuration() const { return core.configuration(); }
const DromilFixedConfig& DromilEvseBench::fixedConfiguration() const { return access.fixedConfig; }
const MetCalibration& DromilEvseBench::calibration() const { return access.calibration; }
const ChargerControllerStatus& DromilEvseBench::ccm() const { return access.ccm; }
const SerialComGfciStatus& DromilEvseBench::gfci() const { return access.gfci; }
const SerialComPerifStatus& DromilEvseBench::perif() const { return access.perif; }
QDateTime DromilEvseBench::now() const { return access.now(); }
qint64 DromilEvseBench::nowMs() const { return access.nowMs(); }

ErrorCodeString DromilEvseBench::pendingStartError() const
{
    return access.pendingStartError();
}

void DromilEvseBench::setWaitState(S::EV_USER_INPUT_STATE state, const QString& message)
{
    access.setPrompt(state, message);
}

void DromilEvseBench::clearWaitState()
{
    access.prompt.close();
}

void DromilEvseBench::askTryAgain(const QString& message)
{
    // The two button labels are written before the prompt is opened, so that whatever reacts to
    // the new wait state already finds them in the status. Cancel is entry 0 and Try again entry
    // 1.
    access.status.boolReplyButtons = JArray<QString, 2>(std::array<QString, 2>{QStringLiteral("Cancel"), QStringLiteral("Try again")});
    access.setPrompt(S::EV_WAIT_FOR_BOOL_REPLY, message);
}

bool DromilEvseBench::boolReply() const { return access.prompt.boolReply(); }
void DromilEvseBench::enterIdle() { access.enterIdle(); }
void DromilEvseBench::beep() { core.beep(); }

void DromilEvseBench::beginRunLogs()
{
    // The logger gets the folder resolved under the root, whereas the core is handed the plain
    // folder name for the TCP dump. The two sizes are 1,048,576 and 20,971,520.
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
// Exit-error requests carry a default-made lambda, here and for the peripheral and GFCI ones
// below, so a test gets no outcome back from them.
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
