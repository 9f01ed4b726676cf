/*
 * Runs a charging test as a state machine moved on by a timer. startTest() picks the first state
 * for the port type; on each tick processStateMachine() takes in the newest inputs, applies a
 * waiting stop, runs the port type's handler and emits the status. Requests to the GFCI board and
 * the PLC worker answer through callbacks that remember the request and the state entry they
 * belong to, so an answer runs no action once the state has moved on. stopTest() only asks for a
 * change, which waits until neither helper is busy.
 */
#include "workers/ChargerController.h"

#include "Common/drivers/SteadyClock.h"
#include "Common/structs/staticStructs/PortType.h"
#include "workers/DromilMetaTypes.h"

#include <QDebug>
#include <QTimer>

using CCS = ChargerControllerStatus;

namespace {
constexpr qint64 proximityFailMs = 2000;
constexpr qint64 stateCFailMs = 2000;
constexpr qint64 voltageFailMs = 4999; // more than this
constexpr qint64 currentFailMs = 9999; // more than this
constexpr double minDcCurrent = 0.05;
constexpr double minAcCurrent = 0.025;

bool inRange(CCS::CCM_STATE state, CCS::CCM_STATE first, CCS::CCM_STATE last)
{
    return state >= first && state <= last;
}
}

ChargerController* ChargerController::singleton = nullptr;

ChargerController* ChargerController::getInstance()
{
    if (!singleton) {
        PlcComm* plc = PlcComm::getInstance();
        // The PLC worker has to exist first, because the constructor connects to it only when the
        // pointer is not null.
        singleton = new ChargerController(Timings(), plc);
        // Started with the controller, which then takes it from its parent.
        plc->setParent(singleton);
        singleton->ownsPlc = true;
        connect(singleton, &QObject::destroyed, plc, &QObject::deleteLater);
    }
    return singleton;
}

// All timers are built on the clock member, so it has to be initialised before them. It falls back
// to the shared clock when timings brings none. With a null PLC, no PLC request is connected.
ChargerController::ChargerController(const Timings& timings, PlcComm* plc, QObject* parent)
    : ThreadedWorker(QStringLiteral("ChargerController"), parent),
      timings(timings),
      clock(timings.clock ? timings.clock : SteadyClock::shared()),
      PLC(plc),
      canRlyEnaPin(canRelayEnablePin),
      chademoCanEnaPin(chademoCanEnablePin),
      elapsedTimer(clock),
      buttonFailTimer(clock),
      connectorFailTimer(clock),
      stateCFailTimer(clock),
      voltageFailTimer(clock),
      currentFailTimer(clock)
{
    DromilMetaTypes::registerAll();

    canRlyEnaPin.setDirection(GPIO_OUT);
    chademoCanEnaPin.setDirection(GPIO_OUT);

    stateTickTimer = new QTimer(this);
    connect(stateTickTimer, &QTimer::timeout, this, &ChargerController::processStateMachine);
    if (PLC)
        connectPowerLineWorker();
}

ChargerController::~ChargerController()
{
    // An instance made directly through the constructor must not clear the shared pointer.
    if (singleton == this)
        singleton = nullptr;
}

void ChargerController::connectPowerLineWorker()
{
    connect(this, &ChargerController::plcInitReq, PLC, &PlcComm::plcInit);
    connect(this, &ChargerController::plcStartSlacReq, PLC, &PlcComm::plcStartSlac);
    connect(this, &ChargerController::plcSeccDiscoveryReq, PLC, &PlcComm::plcSeccDiscovery);
    connect(this, &ChargerController::plcProcessSupportedAppProtocolReq, PLC,
            &PlcComm::plcProcessSupportedAppProtocol);
    connect(this, &ChargerController::plcProcessSessionSetupReq, PLC, &PlcComm::plcProcessSessionSetup);
    connect(this, &ChargerController::plcProcessServiceDiscoveryReq, PLC, &PlcComm::plcProcessServiceDiscovery);
    connect(this, &ChargerController::plcProcessServicePaymentSelectionReq, PLC,
            &PlcComm::plcProcessServicePaymentSelection);
    connect(this, &ChargerController::plcProcessContractAuthenticationReq, PLC,
            &PlcComm::plcProcessContractAuthentication);
    connect(this, &ChargerController::plcProcessChargeParameterDiscoveryReq, PLC,
            &PlcComm::plcProcessChargeParameterDiscovery);
    connect(this, &ChargerController::plcCableCheckReq, PLC, &PlcComm::plcCableCheck);
    connect(this, &ChargerController::plcPreChargeReq, PLC, &PlcComm::plcPreCharge);
    connect(this, &ChargerController::plcMaintainPreChargeReq, PLC, &PlcComm::plcMaintainPreCharge);
    connect(this, &ChargerController::plcStartChargeReq, PLC, &PlcComm::plcStartCharge);
    connect(this, &ChargerController::plcMaintainChargeReq, PLC, &PlcComm::plcMaintainCharge);
    connect(this, &ChargerController::plcStopChargeReq, PLC, &PlcComm::plcStopCharge);
    connect(this, &ChargerController::plcWeldingDetectionReq, PLC, &PlcComm::plcWeldingDetection);
    connect(this, &ChargerController::plcStopSessionReq, PLC, &PlcComm::plcStopSession);
    connect(this, &ChargerController::plcCloseSocketsReq, PLC, &PlcComm::plcCloseSockets);
    // Direct, so the stop runs at once in the thread that emits it. With the PLC worker in its own
    // thread, a queued call would wait behind the request it is meant to end. plcForceStop() must
    // therefore cope with a call from another thread.
    connect(this, &ChargerController::plcForceStopReq, PLC, &PlcComm::plcForceStop, Qt::DirectConnection);
}

void ChargerController::_initialize()
{
    gotoIdleState();
    if (PLC)
        PLC->startWorker(true);
    // With tickMs at 0 or less no timer runs, and the machine moves only when
    // processStateMachine() is called directly.
    if (timings.tickMs > 0)
        stateTickTimer->start(timings.tickMs);
}

// Turns a test's target into the current to draw. For LL, FL and ADV a negative target is a
// percentage of maxCurrent: -50 with a maximum of 32 gives 16. For SL, 0.2 becomes 0.5, 2 stays 2
// and 5 becomes 2.9. NL and unknown names give 0.
double ChargerController::deriveActualTestCurrent(const QString& testName, double targetCurrent, double maxCurrent)
{
    if (testName == QLatin1String("NL"))
        return 0;
    if (testName == QLatin1String("SL")) {
        if (targetCurrent < 0.5)
            return 0.5;
        return targetCurrent >= 3 ? 2.9 : targetCurrent;
    }
    if (testName == QLatin1String("LL") || testName == QLatin1String("FL") || testName == QLatin1String("ADV"))
        return targetCurrent >= 0 ? targetCurrent : (-targetCurrent / 100) * maxCurrent;
    return 0;
}

// Success through retLambda means that the test has started, not that it passed; later failures
// come through testingError.
void ChargerController::startTest(const ChargeParameter& param, const eLambda& retLambda)
{
    const ErrorCodeString invalid = param.isValid();
    if (invalid.errorCode != 0) {
        callReturnLambda(invalid, retLambda);
        return;
    }
    // IDLE doubles as the mark for a port type that has no start state.
    CCM_STATE first = CCS::IDLE;
    switch (param.portType) {
    case PortType::CCS1_AC: first = CCS::CCS1_AC_EVSE_START_GOTO_STATE_B; break;
    case PortType::CCS1_DC:
    case PortType::TESLA_DC: first = CCS::CCS1_DC_EVSE_START_GOTO_STATE_B; break;
    case PortType::TESLA_AC: first = CCS::TESLA_AC_EVSE_START_GOTO_STATE_B; break;
    case PortType::CHADEMO: first = CCS::CHADEMO_DC_EVSE_CHECK_FOR_PROX_CONNECTION; break;
    default: break;
    }
    if (first == CCS::IDLE) {
        callReturnLambda(ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("Unsupported port type")), retLambda);
        return;
    }
    // Nothing in status has been changed up to here, so a refused start leaves the running test as
    // it was.
    if (status.ccmState != CCS::IDLE) {
        callReturnLambda(ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("You must be in IDLE state to start a test")),
                         retLambda);
        return;
    }
    status.chargeParam = param;
    status.pricePerKWh = 0;
    status.evseEnergyReading = 0;
    status.evseSalesAmount = 0;
    status.lastKnownError = ErrorCodeString();
    status.lastKnownErrorState = CCS::IDLE;
    status.errorReturnState = CCS::IDLE;
    // A count left by a session stopped mid pre-charge must not shorten this one.
    preChargeRetryCount = 0;
    setNextState(first);
    emitStatus();
    callReturnLambda(ErrorCodeString(), retLambda);
}

// Only notes the wish to stop; processStateMachine() makes the change on a tick when neither
// helper is busy. In idle there is nothing to stop, and the answer is still success.
void ChargerController::stopTest(const eLambda& retLambda)
{
    if (status.ccmState != CCS::IDLE) {
        // After an error the way down depends on the state that failed, as TESTING_ERROR itself
        // has no row in stopTargetFor().
        const CCM_STATE current = status.ccmState == CCS::TESTING_ERROR ? status.lastKnownErrorState : status.ccmState;
        hasPendingStopStateChange = true;
        pendingCcmState = stopTargetFor(current);
        emitStatus();
    }
    callReturnLambda(ErrorCodeString(), retLambda);
}

// Finds where winding down begins for how far the session has come: CCS1_DC goes from
// CCS1_DC_EVSE_WAIT_STATE_C to CCS1_DC_EVSE_STOP_GOTO_STATE_B, but from CCS1_DC_EVSE_CHARGING to
// CCS1_DC_EVSE_PLC_STOP_CHARGE. The ranges include both ends and follow the order of the enum, so
// a state added to CCM_STATE must sit inside the right range or get a row.
ChargerController::CCM_STATE ChargerController::stopTargetFor(CCM_STATE current) const
{
    struct StopRow
    {
        PortType::PORT_TYPE portType;
        CCM_STATE first;
        CCM_STATE last;
        CCM_STATE target;
    };
    // clang-format off
    static const StopRow rows[] = {
        {PortType::CCS1_AC,  CCS::CCS1_AC_EVSE_START_GOTO_STATE_B,  CCS::CCS1_AC_EVSE_START_WAIT_STATE_B2,       CCS::CCS1_AC_EVSE_STOP_GOTO_STATE_A},
        {PortType::CCS1_AC,  CCS::CCS1_AC_EVSE_LOCK_CONNECTOR,      CCS::CCS1_AC_EVSE_WAIT_CONNECTOR_LOCKED,     CCS::CCS1_AC_EVSE_UNLOCK_CONNECTOR},
        {PortType::CCS1_AC,  CCS::CCS1_AC_EVSE_START_GOTO_STATE_C,  CCS::CCS1_AC_EVSE_CHARGING,                  CCS::CCS1_AC_EVSE_STOP_GOTO_STATE_B},
        {PortType::CCS1_DC,  CCS::CCS1_DC_EVSE_START_GOTO_STATE_B,  CCS::CCS1_DC_EVSE_START_WAIT_STATE_B2,       CCS::CCS1_DC_EVSE_STOP_GOTO_STATE_A},
        {PortType::CCS1_DC,  CCS::CCS1_DC_EVSE_PLC_INIT,            CCS::CCS1_DC_EVSE_PLC_SUPPORTED_APP_PROTOCOL, CCS::CCS1_DC_EVSE_PLC_CLOSE_SOCKETS},
        {PortType::CCS1_DC,  CCS::CCS1_DC_EVSE_PLC_SESSION_SETUP,   CCS::CCS1_DC_EVSE_PLC_CHARGE_PARAMETER_DISCOVERY, CCS::CCS1_DC_EVSE_PLC_STOP_SESSION},
        {PortType::CCS1_DC,  CCS::CCS1_DC_EVSE_LOCK_CONNECTOR,      CCS::CCS1_DC_EVSE_WAIT_CONNECTOR_LOCKED,     CCS::CCS1_DC_EVSE_UNLOCK_CONNECTOR},
        {PortType::CCS1_DC,  CCS::CCS1_DC_EVSE_GOTO_STATE_C,        CCS::CCS1_DC_EVSE_WAIT_STATE_C,              CCS::CCS1_DC_EVSE_STOP_GOTO_STATE_B},
        {PortType::CCS1_DC,  CCS::CCS1_DC_EVSE_PLC_CABLE_CHECK,     CCS::CCS1_DC_EVSE_CHARGING,                  CCS::CCS1_DC_EVSE_PLC_STOP_CHARGE},
        {PortType::TESLA_AC, CCS::TESLA_AC_EVSE_START_GOTO_STATE_B, CCS::TELSA_AC_EVSE_START_WAIT_STATE_B2,      CCS::TESLA_AC_EVSE_STOP_GOTO_STATE_A},
        {PortType::TESLA_AC, CCS::TESLA_AC_EVSE_CAN_START,          CCS::TESLA_AC_EVSE_WAIT_CAN_START,           CCS::TESLA_AC_EVSE_DISABLE_CAN},
        {PortType::TESLA_AC, CCS::TESLA_AC_EVSE_LOCK_CONNECTOR,     CCS::TESLA_AC_EVSE_WAIT_CONNECTOR_LOCKED,    CCS::TESLA_AC_EVSE_UNLOCK_CONNECTOR},
        {PortType::TESLA_AC, CCS::TESLA_AC_EVSE_CAN_START_CHARGE,   CCS::TESLA_AC_EVSE_CHARGING,                 CCS::TESLA_AC_EVSE_CAN_STOP_CHARGE},
        {PortType::CHADEMO,  CCS::CHADEMO_DC_EVSE_CHECK_FOR_PROX_CONNECTION, CCS::CHADEMO_DC_EVSE_WAIT_AVAILABLE_CURRENT_OUTPUT, CCS::CHADEMO_DC_EVSE_DISABLE_CAN},
        {PortType::CHADEMO,  CCS::CHADEMO_DC_EVSE_ENABLE_VEH_CHARGE_PERMISSION, CCS::CHADEMO_DC_EVSE_CHARGING,   CCS::CHADEMO_DC_EVSE_STOP_CHARGE},
    };
    // clang-format on
    PortType::PORT_TYPE portType = status.chargeParam.portType;
    // TESLA_DC runs through the CCS1_DC states, so it shares their rows.
    if (portType == PortType::TESLA_DC)
        portType = PortType::CCS1_DC;
    for (const StopRow& row : rows) {
        if (row.portType == portType && inRange(current, row.first, row.last))
            return row.target;
    }
    // A state that no row covers is its own target, so the change just enters it again.
    return current;
}

void ChargerController::exitFromError(const eLambda& retLambda)
{
    // Outside an error there is nothing to leave: re-entering a stale return
    // state would restart a running session.
    if (status.ccmState == CCS::TESTING_ERROR) {
        const CCM_STATE returnState = status.errorReturnState;
        status.lastKnownError = ErrorCodeString();
        status.lastKnownErrorState = CCS::IDLE;
        status.errorReturnState = CCS::IDLE;
        setNextState(returnState);
        emitStatus();
    }
    callReturnLambda(ErrorCodeString(), retLambda);
}

void ChargerController::updateChargeValues(double voltage, double current)
{
    status.setTestVoltage = voltage;
    status.setTestCurrent = current;
}

// An empty take() leaves the last values in place, so the states work on the newest input that has
// come, which may be older than this tick. Taking them once at the start gives all checks of a
// tick the same values.
void ChargerController::takeWaitingInputs()
{
    if (std::optional<MetTdResults> results = waitingTd->take())
        metTdResults = std::move(*results);
    if (std::optional<SerialComGfciStatus> gfci = waitingGfci->take())
        scmGfciStatus = std::move(*gfci);
    if (std::optional<SerialComPerifStatus> perif = waitingPerif->take())
        scmPerifStatus = std::move(*perif);
}

void ChargerController::processStateMachine()
{
    takeWaitingInputs();
    ++status.stateCounter;
    if (hasPendingStopStateChange) {
        // The PLC worker is told once to break off, and the following ticks wait until its answer
        // clears busyPlcWorker. A GFCI request is simply waited for.
        if (busyPlcWorker) {
            if (!cancelPlcCommHandled) {
                cancelPlcCommHandled = true;
                emit plcForceStopReq();
            }
        } else if (!busyGfciBoard) {
            hasPendingStopStateChange = false;
            setNextState(pendingCcmState);
        }
    }
    switch (status.chargeParam.portType) {
    case PortType::UNKNOWN: break;
    case PortType::CCS1_AC: processStateMachineCcs1Ac(); break;
    case PortType::CCS1_DC:
    case PortType::TESLA_DC: processStateMachineCcs1Dc(); break;
    case PortType::TESLA_AC: processStateMachineTeslaAc(); break;
    case PortType::CHADEMO: processStateMachineChademo(); break;
    default:
        qWarning() << "Should not go here! Unknown port type:" << qint32(status.chargeParam.portType);
        gotoIdleState();
        break;
    }
    emitStatus();
}

// Change ccmState only through here. The counter starts at -1 so that the increment at the next
// tick brings it to 0, the elapsed time restarts, and the new stateEntry makes earlier requests'
// answers stale, even when the same state is entered again.
void ChargerController::setNextState(CCM_STATE nState)
{
    status.ccmState = nState;
    status.stateCounter = -1;
    elapsedTimer.start();
    ++stateEntry;
}

// The two numbers guard different things: serial lets only the latest request clear busyGfciBoard,
// and entry runs retLambda only while the state that asked is still current. If request 7 is
// followed by 8 from a new state, answer 7 does neither and answer 8 does both.
void ChargerController::setCpState(EVSE_CP_STATE cpState, const AnswerAction& retLambda)
{
    // Set before the emit, since a directly connected receiver may answer inside it.
    busyGfciBoard = true;
    const quint64 serial = ++gfciRequestSerial;
    const quint64 entry = stateEntry;
    emit gfciSetCpStateReq(cpState, [this, serial, entry, retLambda](const ErrorCodeString& err) {
        if (serial == gfciRequestSerial)
            busyGfciBoard = false;
        if (entry == stateEntry && retLambda)
            retLambda(err);
    });
}

// Shares the busy flag and the serial with setCpState(), so the later request of either kind owns
// the flag.
void ChargerController::setActuatorLock(GFCI_ACTUATOR actuator, bool lock, const AnswerAction& retLambda)
{
    busyGfciBoard = true;
    const quint64 serial = ++gfciRequestSerial;
    const quint64 entry = stateEntry;
    emit gfciSetActuatorLockReq(actuator, lock, [this, serial, entry, retLambda](const ErrorCodeString& err) {
        if (serial == gfciRequestSerial)
            busyGfciBoard = false;
        if (entry == stateEntry && retLambda)
            retLambda(err);
    });
}

// Wraps action into the callback for one PLC request, with the same guards as setCpState(). Making
// the callback already marks the worker busy, so call this only as the request is sent: an unused
// callback would leave the flag set and hold back a stop.
eLambda ChargerController::plcAnswer(const AnswerAction& action)
{
    busyPlcWorker = true;
    const quint64 serial = ++plcRequestSerial;
    const quint64 entry = stateEntry;
    return [this, serial, entry, action](const ErrorCodeString& err) {
        if (serial == plcRequestSerial)
            busyPlcWorker = false;
        if (entry == stateEntry && action)
            action(err);
    };
}

// Like plcAnswer(), for answers that also bring a ChargerStatus. Both draw on plcRequestSerial, so
// the latest request of either kind owns the flag.
sLambda ChargerController::plcSpecsAnswer(const SpecsAnswerAction& action)
{
    busyPlcWorker = true;
    const quint64 serial = ++plcRequestSerial;
    const quint64 entry = stateEntry;
    return [this, serial, entry, action](const ErrorCodeString& err, const ChargerStatus& charger) {
        if (serial == plcRequestSerial)
            busyPlcWorker = false;
        if (entry == stateEntry && action)
            action(err, charger);
    };
}

void ChargerController::gotoErrorState(const ErrorCodeString& err, CCM_STATE returnState)
{
    status.lastKnownError = err;
    // Saved before setNextState() replaces it: stopTest() needs the failed state to choose the way
    // down, while exitFromError() goes to returnState.
    status.lastKnownErrorState = status.ccmState;
    status.errorReturnState = returnState;
    setNextState(CCS::TESTING_ERROR);
    emit testingError(QStringLiteral("CCM"), err);
}

// Clears the session's parameters, limits and flags. The last error and the sale figures stay
// readable until startTest() resets them. An answer still on its way runs no action, because
// setNextState() begins a new entry.
void ChargerController::gotoIdleState()
{
    status.chargeParam = ChargeParameter();
    status.protocolUsed.clear();
    status.maxVoltageLimit = 0;
    status.maxCurrentLimit = 0;
    status.maxAvailVoltage = 0;
    status.maxAvailCurrent = 0;
    status.actualTestVoltage = 0;
    status.actualTestCurrent = 0;
    status.setTestVoltage = 0;
    status.setTestCurrent = 0;
    battPercent = 0;
    hasPendingStopStateChange = false;
    busyGfciBoard = false;
    busyPlcWorker = false;
    cancelPlcCommHandled = false;
    setNextState(CCS::IDLE);
}

void ChargerController::emitStatus()
{
    // Counts statuses sent, not timer ticks: startTest() and stopTest() send one too.
    ++status.tickCounter;
    emit newCcmStatus(status);
}

double ChargerController::channelAverage(int channel, bool dc) const
{
    const auto& averages = metTdResults.chanAvg;
    // A channel without data reads as 0, which the charging checks take like a measured 0.
    if (channel >= averages.size())
        return 0;
    return dc ? averages.at(channel).dc : averages.at(channel).acRms;
}

double ChargerController::measuredVoltage() const
{
    // The port type picks both the channel and the kind of average, DC or AC RMS.
    const bool dc = PortType::isDcTest(status.chargeParam.portType);
    return channelAverage(dc ? channelVd : channelVa, dc);
}

double ChargerController::measuredCurrent() const
{
    const bool dc = PortType::isDcTest(status.chargeParam.portType);
    return channelAverage(dc ? channelId : channelIa, dc);
}

// Reports a fault only once it has lasted without a break. Each check has a timer that restarts
// while the check is fine, so elapsed() is the time since it was last fine, which holds only if
// this is called on every tick. A button held for 1500 ms and then released for one tick reports
// nothing; held for 2000 ms it does.
ErrorCodeString ChargerController::checkChargingError(bool dontIncludeProx, bool dontIncludeStateCCheck,
                                                      bool dontIncludeCurrentCheck)
{
    ClockElapsedTimer* const timers[] = {&buttonFailTimer, &connectorFailTimer, &stateCFailTimer, &voltageFailTimer,
                                         &currentFailTimer};
    // A new state starts with fresh waits, so time gathered in an earlier state does not count.
    if (isFirstTick()) {
        for (ClockElapsedTimer* timer : timers)
            timer->start();
    }
    const bool dc = PortType::isDcTest(status.chargeParam.portType);
    const EVSE_PROX_STATUS prox = scmGfciStatus.getProxState();
    // In the order of timers, which is also the order of reporting when several faults are due. A
    // check that is switched off counts as fine, so it gets its full wait if it is switched on
    // later.
    const bool fine[] = {
        dontIncludeProx || prox != EVSE_PROX_BUTTON_PRESSED,
        dontIncludeProx || (prox != EVSE_PROX_NOT_CONNECTED && prox != EVSE_PROX_LEVEL_INVALID),
        dontIncludeStateCCheck || scmGfciStatus.getCpState() == EVSE_CP_STATE_C,
        measuredVoltage() >= minVoltage,
        dontIncludeCurrentCheck || measuredCurrent() >= (dc ? minDcCurrent : minAcCurrent),
    };
    for (int i = 0; i < 5; ++i) {
        if (fine[i] || !timers[i]->isValid())
            timers[i]->start();
    }
    if (!fine[0] && buttonFailTimer.elapsed() >= proximityFailMs)
        return ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("Charger connector button is pressed while test is running."));
    if (!fine[1] && connectorFailTimer.elapsed() >= proximityFailMs)
        return ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("Charger connector is disconnected while test is running."));
    if (!fine[2] && stateCFailTimer.elapsed() >= stateCFailMs)
        return ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("Charge unexpectedly stopped (charger has left state C)."));
    // A voltage low for 4999 ms still passes and 5000 ms fails, while the checks above fail at
    // exactly 2000.
    if (!fine[3] && voltageFailTimer.elapsed() > voltageFailMs)
        return ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("No voltage or voltage is below threshold."));
    if (!fine[4] && currentFailTimer.elapsed() > currentFailMs)
        return ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("No current flowing."));
    return ErrorCodeString();
}
