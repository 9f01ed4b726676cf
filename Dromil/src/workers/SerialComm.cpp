#include "workers/SerialComm.h"

#include "Common/drivers/SteadyClock.h"
#include "Linux/drivers/serial/SerialPacketController.h"
#include "Linux/drivers/serial/SerialPort.h"
#include "workers/DromilMetaTypes.h"

#include <QDebug>
#include <QPointer>
#include <QTimer>

namespace {
// The pilot's switch pattern of each state the board can present.
GfciProxStruct proxFor(EVSE_CP_STATE state)
{
    GfciProxStruct prox;
    if (state == EVSE_CP_STATE_A)
        return prox;
    prox.ena0vPullUp = true;
    prox.ena5vPullUp = true;
    prox.ena2k74OhmResistor = state != EVSE_CP_STATE_E;
    prox.ena1k3OhmResistor = state == EVSE_CP_STATE_C;
    prox.ena270OhmResistor = state == EVSE_CP_STATE_D;
    return prox;
}
}

SerialComm::SerialComm(QObject* parent) : SerialComm(Timings(), parent) {}

SerialComm::SerialComm(const Timings& timings, QObject* parent)
    : SerialBusWorker(timings.timeoutScale, parent),
      timings(timings),
      clock(timings.clock ? timings.clock : SteadyClock::shared()),
      gfci(this),
      dornel7(this),
      dornel5(this),
      mitm(this),
      gfciElapsedTimer(clock),
      gfciFwUpdateRetryTimer(clock),
      perifElapsedTimer(clock)
{
    DromilMetaTypes::registerAll();

    for (PeripheralBusClient* client : {static_cast<PeripheralBusClient*>(&gfci),
                                        static_cast<PeripheralBusClient*>(&dornel7),
                                        static_cast<PeripheralBusClient*>(&dornel5),
                                        static_cast<PeripheralBusClient*>(&mitm)}) {
        client->setTimeoutScale(busTimeoutScale());
        client->setJumpSettleTime(timings.jumpSettleMs);
    }
}

SerialComm::~SerialComm()
{
    if (stateTickTimer)
        stateTickTimer->stop();
}

void SerialComm::_initialize()
{
    makeBusPort(QString::fromLatin1(PeripheralBusClient::portName), PeripheralBusClient::baud);
    for (PeripheralBusClient* client : {static_cast<PeripheralBusClient*>(&gfci),
                                        static_cast<PeripheralBusClient*>(&dornel7),
                                        static_cast<PeripheralBusClient*>(&dornel5),
                                        static_cast<PeripheralBusClient*>(&mitm)})
        shareBus(*client);
    if (QString reason; !openBusPort(reason))
        emit scmError(ErrorCodeString(ERR_FILE_OPEN, QStringLiteral("Failed to open serial port!")));
    dornel7.setWarningsEnabled(false);
    dornel5.setWarningsEnabled(false);
    mitm.setWarningsEnabled(false);

    if (timings.tickMs > 0) {
        stateTickTimer = new QTimer(this);
        connect(stateTickTimer, &QTimer::timeout, this, &SerialComm::processStateMachine);
        stateTickTimer->start(timings.tickMs);
    }
}

void SerialComm::processStateMachine()
{
    takeWaitingInputs();
    processGfciStateMachine();
    processPerifStateMachine();
    emitPerifTemps();
}

void SerialComm::takeWaitingInputs()
{
    if (std::optional<ChargerControllerStatus> status = waitingCcm->take())
        ccmStatus = std::move(*status);
    if (std::optional<MetTdResults> results = waitingTd->take())
        tdData = std::move(*results);
}

void SerialComm::configChanged(const DromilConfig& nConfig, const DromilFixedConfig& nFixedConfig)
{
    config = nConfig;
    fixedConfig = nFixedConfig;
}

void SerialComm::emitPerifTemps()
{
    DromilTemperatures temps;
    const GfciStatus& gfciStatus = scmGfciStatus.gfciStatus;
    for (int i = 0; i < GfciStatus::numSensors; ++i)
        temps.gfci[i] = double(gfciStatus.tempSensors[i]);
    const MitmStatus& mitmStatus = scmPerifStatus.mitmStatus;
    for (int i = 0; i < MitmStatus::numSensors; ++i)
        temps.mitm[i] = double(mitmStatus.tempSensors[i]);
    const Dornel7Status& d7 = scmPerifStatus.dornel7Status;
    temps.dornel7[0] = double(d7.htrTemp);
    temps.dornel7[1] = double(d7.regTemp);
    temps.dornel7[2] = double(d7.ambientTemp);
    const Dornel5Status& d5 = scmPerifStatus.dornel5Status;
    const float dornel5Temps[8] = {d5.htr1Temp, d5.htr2Temp, d5.htr3Temp, d5.htr4Temp,
                                   d5.htr5Temp, d5.htr6Temp, d5.regTemp,  d5.ambientTemp};
    for (int i = 0; i < 8; ++i)
        temps.dornel5[i] = double(dornel5Temps[i]);
    if (sentTemps && *sentTemps == temps)
        return;
    sentTemps = temps;
    emit newPerifTemps(temps);
}

// ---- GFCI requests ------------------------------------------------------------

void SerialComm::gfciSetGfciProx(const GfciProxStruct& prox, const eLambda& retLambda)
{
    callReturnLambda(gfci.setGfciProx(prox), retLambda);
}

void SerialComm::gfciSetGfciProxDiagnostics(const GfciProxStruct& prox, const eLambda& retLambda)
{
    callReturnLambda(gfci.setGfciProx(prox), retLambda);
}

void SerialComm::gfciSetGroundFaultTest(const GfciGroundFaultParams& params, const eLambda& retLambda)
{
    callReturnLambda(gfci.setGroundFaultTest(params), retLambda);
}

void SerialComm::gfciSetGroundFaultTestDiagnostics(const GfciGroundFaultParams& params, const eLambda& retLambda)
{
    callReturnLambda(gfci.setGroundFaultTest(params), retLambda);
}

void SerialComm::gfciSetDiagControl(int32_t index, bool enable, const eLambda& retLambda)
{
    ErrorCodeString result;
    switch (index) {
    case DORNEL_RELAY_ENABLE: result = gfci.setDornelPowerEnable(enable); break;
    case CAN_RELAY_ENABLE: result = gfci.setCanRlyEnable(enable); break;
    case CCS1_ACTUATOR: result = gfci.setActuatorLocked(GFCI_ACTUATOR_CCS1, enable); break;
    case CCS2_ACTUATOR: result = gfci.setActuatorLocked(GFCI_ACTUATOR_CCS2, enable); break;
    case TESLA_ACTUATOR: result = gfci.setActuatorLocked(GFCI_ACTUATOR_TESLA, enable); break;
    default: result = ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("Invalid Diag Control Index!")); break;
    }
    callReturnLambda(result, retLambda);
}

void SerialComm::gfciSetMode(GFCI_MODE mode, const eLambda& retLambda)
{
    callReturnLambda(gfci.setGfciMode(mode), retLambda);
}

void SerialComm::gfciSetTeslaAcEnable(bool enable, const eLambda& retLambda)
{
    callReturnLambda(gfci.setTeslaAcEnable(enable), retLambda);
}

void SerialComm::gfciSetCpState(const EVSE_CP_STATE& state, const eLambda& retLambda)
{
    if (state > EVSE_CP_STATE_E) {
        qWarning() << Q_FUNC_INFO << "Invalid state! Should not go here.";
        callReturnLambda(ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Unknown CP State")), retLambda);
        return;
    }
    callReturnLambda(gfci.setGfciProx(proxFor(state)), retLambda);
}

void SerialComm::gfciSetActuatorLocked(GFCI_ACTUATOR actuator, bool locked, const eLambda& retLambda)
{
    callReturnLambda(gfci.setActuatorLocked(actuator, locked), retLambda);
}

void SerialComm::gfciSetCanRlyEnabled(bool enable, const eLambda& retLambda)
{
    callReturnLambda(gfci.setCanRlyEnable(enable), retLambda);
}

void SerialComm::gfciSetDiodeBypassEnabled(bool bypass, const eLambda& retLambda)
{
    callReturnLambda(gfci.setBypassCpDiode(bypass), retLambda);
}

void SerialComm::gfciSetVehChargePerm(bool permit, const eLambda& retLambda)
{
    callReturnLambda(gfci.setVehicleChargePermission(permit), retLambda);
}

void SerialComm::gfciExitFromError(const eLambda& retLambda)
{
    // Only an error is left this way: elsewhere the request would throw a
    // running ground-fault test back to scanning with its current still on.
    if (scmGfciStatus.isInErrorState()) {
        const auto returnState = scmGfciStatus.errorReturnState;
        scmGfciStatus.lastKnownError = ErrorCodeString();
        scmGfciStatus.lastKnownErrorState = SerialComGfciStatus::GFCI_SCANNING_STATE;
        scmGfciStatus.errorReturnState = SerialComGfciStatus::GFCI_SCANNING_STATE;
        setNextGfciState(returnState);
        emitGfciStatus();
    }
    callReturnLambda(ErrorCodeString(), retLambda);
}

// ---- MITM requests ------------------------------------------------------------

void SerialComm::mitmSetProductInfo(const MitmProductInfo& info, const eLambda& retLambda)
{
    callReturnLambda(mitm.setMitmProductInfo(info), retLambda);
}

void SerialComm::mitmSetProxSwitchBtn(bool pressed, const eLambda& retLambda)
{
    callReturnLambda(mitm.setSimBtnEnable(pressed), retLambda);
}

// ---- raw exchanges ------------------------------------------------------------

std::unique_ptr<SerialPacketController> SerialComm::temporaryController(quint8 address)
{
    SerialPort* port = gfci.getSerialPortPtr();
    auto controller = std::make_unique<SerialPacketController>(port, port ? port->baudRate() : PeripheralBusClient::baud,
                                                               gfci.getTxPin(), address);
    controller->closePortAfterExchange(false);
    return controller;
}

void SerialComm::customBppPacket(uint8_t address, uint8_t cmd0, uint8_t cmd1, const QByteArray& payload,
                                 int32_t expectedLenReturnBody, int32_t timeout,
                                 const ErrorByteArrayLambda& retLambda)
{
    // Both lengths come from a client: bounded before they reach the line
    // or the reply buffer.
    if (expectedLenReturnBody < 0 || expectedLenReturnBody > customReplyCapacity) {
        callReturnLambda(ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Expected reply length must be 0 to %1")
                                                           .arg(customReplyCapacity)),
                         QByteArray(), retLambda);
        return;
    }
    if (payload.size() > SerialPacketController::maxBodyLength) {
        callReturnLambda(ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Payload longer than %1 bytes")
                                                           .arg(SerialPacketController::maxBodyLength)),
                         QByteArray(), retLambda);
        return;
    }
    if (customReply.isEmpty())
        customReply = QByteArray(customReplyCapacity, '\0');
    auto controller = temporaryController(address);
    controller->sendRecievePacket(MC_CMN_COM_CHECK, 0, nullptr, 0, nullptr, 0, 30 * qMax(1, timings.timeoutScale), 1);
    const ErrorCodeString result =
        controller->sendRecievePacket(cmd0, cmd1, payload.constData(), quint16(payload.size()), customReply.data(),
                                      expectedLenReturnBody, timeout, 1, customReply.size());
    const QByteArray reply = customReply.left(controller->getLengthOfLastResponse());
    callReturnLambda(result, reply, retLambda);
}

void SerialComm::setMcDeviceSerialPartNumber(uint8_t address, const PartNumber& partNumber,
                                             const SerialNumber& serialNumber, const eLambda& retLambda)
{
    auto controller = temporaryController(address);
    const qint32 scale = qMax(1, timings.timeoutScale);
    controller->sendRecievePacket(MC_CMN_COM_CHECK, 0, nullptr, 0, nullptr, 0, 30 * scale, 1);
    ErrorCodeString result = controller->sendRecievePacket(MC_CMN_SET_PART_NUM, 0, &partNumber, sizeof partNumber,
                                                           nullptr, 0, 1000 * scale, 1);
    if (result.errorCode == 0)
        result = controller->sendRecievePacket(MC_CMN_SET_SERIAL_NUM, 0, &serialNumber, sizeof serialNumber, nullptr,
                                               0, 1000 * scale, 1);
    if (result.errorCode == 0)
        result = controller->sendRecievePacket(MC_CMN_SYSTEM_RESET, 0, nullptr, 0, nullptr, 0, 1000 * scale, 1);
    callReturnLambda(result, retLambda);
}
