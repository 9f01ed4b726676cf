#include "Ludran3SerialServer.h"

#include "drivers/deviceDrivers/Ludran3Feedback.h"
#include "drivers/deviceDrivers/Ludran3SerialCommands.h"
#include "drivers/deviceDrivers/OLD_PZ_Version.h"

#include "Common/drivers/RootPath.h"
#include "Common/structs/ErrorCodes.h"
#include "Common/structs/Version.h"
#include "Common/structs/jsonable/PeerJsonParser.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Linux/drivers/serial/SerialPort.h"
#include "Projects/Pazzik/WireBody.h"
#include "workers/PazzikMetaTypes.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QThread>

#include <cstring>

Ludran3SerialServer* Ludran3SerialServer::singleton = nullptr;
const QString Ludran3SerialServer::specialWavesFolder = QStringLiteral("/home/root//Pazzik//special_waves/");

namespace {
const Version kProgramVersion(3, 1, 8, 'r');
const QByteArray kProgramName("Pazzik");

ErrorCodeString invalidLength()
{
    return ErrorCodeString(ERR_BPP_EXPECTED_LENGTH, QStringLiteral("Invalid packet length"));
}

QByteArray le32(qint32 value)
{
    return WireBody::bytes(value);
}

// Qt's own nesting limit and a budget no body that a frame carries reaches
// (a value begins at each byte at most, a container takes two): a body is
// read as Qt reads it, but for a key given twice in one object, which Qt 5
// leaks when its first value is an array or an object. A body refused, like
// one that is no JSON object, reads as an empty object.
constexpr int kQtNestingLimit = 1024;
constexpr qint64 kBodyDocumentBytes =
    qint64(BppFrame::maxBodyLength)
    * (2 + PeerJsonParser::bytesPerValue + PeerJsonParser::bytesPerContainer / 2);

QJsonObject objectOf(const QByteArray& body)
{
    return PeerJsonParser(kBodyDocumentBytes, kQtNestingLimit).parse(body).object;
}

// Commands whose body must be empty.
bool needsEmptyBody(quint8 cmd0)
{
    switch (cmd0) {
    case LUDRAN3_COM_CHECK:
    case LUDRAN3_COM_CHECK_OLD:
    case LUDRAN3_GET_SW_NAME:
    case LUDRAN3_GET_SW_REV:
    case LUDRAN3_GET_NETWORK:
    case LUDRAN3_GET_FIXED_CONFIG:
    case LUDRAN3_GET_SYSTEM_STATUS:
    case LUDRAN3_CLEAR_SYTEM_ERRORS:
    case LUDRAN3_WFG_POWER_OFF:
    case LUDRAN3_WFG_GET_CALIBRATION:
    case LUDRAN3_GET_SW_VERSION_OLD:
        return true;
    default:
        return false;
    }
}
}

Ludran3SerialServer* Ludran3SerialServer::getInstance(quint16 jsonPort)
{
    if (!singleton)
        singleton = new Ludran3SerialServer(SteadyClock::shared(), jsonPort);
    return singleton;
}

Ludran3SerialServer::Ludran3SerialServer(std::shared_ptr<I_Clock> clockToUse, quint16 jsonServerPort)
    : ThreadedWorker(QStringLiteral("Ludran3 Serial")),
      clock(clockToUse ? std::move(clockToUse) : SteadyClock::shared()),
      jsonPort(jsonServerPort),
      serialPort(new SerialPort(this)),
      txPin(txEnableGpio)
{
    PazzikMetaTypes::registerAll();
    serialPort->setPortName(RootPath::resolve(QString::fromLatin1(portName)));
    serialPort->setDataBits(SerialPort::Data8);
    serialPort->setParity(SerialPort::NoParity);
    serialPort->setStopBits(SerialPort::OneStop);
    serialPort->setFlowControl(SerialPort::NoFlowControl);
    serialPort->setBaudRate(baud);
    connect(serialPort, &SerialPort::readyRead, this, &Ludran3SerialServer::readBuffer);
}

Ludran3SerialServer::~Ludran3SerialServer()
{
    if (serialPort->isOpen())
        serialPort->close();
    txPin.setValue(GPIO_LOW);
    if (singleton == this)
        singleton = nullptr;
}

void Ludran3SerialServer::_initialize()
{
    if (!serialPort->open(QIODevice::ReadWrite)) {
        emit llssError(ErrorCodeString(ERR_SERIAL_PORT_OPEN_FAILED, QStringLiteral("Failed to open LLSS serial port")));
        return;
    }
    txPin.setDirection(GPIO_OUT);
    txPin.setValue(GPIO_LOW);
}

void Ludran3SerialServer::statusUpdated(const PazzikStatus& nStatus)
{
    status = nStatus;
}

void Ludran3SerialServer::configUpdated(const PazzikConfig& nConfig, const PazzikFixedConfig& nFixedConfig)
{
    config = nConfig;
    fixedConfig = nFixedConfig;
}

// ---- receiving ----------------------------------------------------------------

void Ludran3SerialServer::readBuffer()
{
    receive(serialPort->readAll());
}

void Ludran3SerialServer::receive(const QByteArray& bytes)
{
    BppFrame frame;
    for (const char byte : bytes)
        if (receiver.processByte(quint8(byte), clock->nowMs(), frame))
            parsePacket(frame.address, frame.cmd0, frame.cmd1, frame.body);
}

void Ludran3SerialServer::parsePacket(quint8 address, quint8 cmd0, quint8 cmd1, const QByteArray& body)
{
    if (needsEmptyBody(cmd0) && !body.isEmpty()) {
        sendAckNack(address, cmd0, cmd1, invalidLength());
        return;
    }
    if (parseUnitCommand(address, cmd0, cmd1, body) || parseGeneratorCommand(address, cmd0, cmd1, body))
        return;
    sendAckNack(address, cmd0, cmd1, ErrorCodeString(ERR_BPP_UNKNOWN_CMD, QStringLiteral("Unknown BPP command")));
}

bool Ludran3SerialServer::parseUnitCommand(quint8 address, quint8 cmd0, quint8 cmd1, const QByteArray& body)
{
    switch (cmd0) {
    case LUDRAN3_ECHO: sendPacketWithAck(address, cmd0, cmd1, body); break;
    case LUDRAN3_COM_CHECK:
    case LUDRAN3_COM_CHECK_OLD: sendAckNack(address, cmd0, cmd1, ErrorCodeString()); break;
    case LUDRAN3_GET_SW_NAME: sendPacketWithAck(address, cmd0, cmd1, kProgramName); break;
    case LUDRAN3_GET_SW_REV: sendPacketWithAck(address, cmd0, cmd1, WireBody::bytes(kProgramVersion)); break;
    case LUDRAN3_GET_SW_VERSION_OLD:
        sendPacketWithAck(address, cmd0, cmd1, WireBody::bytes(OLD_PZ_Version(3, 1, 8)));
        break;
    case LUDRAN3_PROCESS_JSON_MSG: sendAckNack(address, cmd0, cmd1, tunnelJson(body)); break;
    case LUDRAN3_RUN_LINUX_COMMAND: sendPacketWithAck(address, cmd0, cmd1, runCommand(cmd1, body)); break;
    case LUDRAN3_SET_NETWORK: {
        if (body.size() != int(sizeof(Network))) {
            sendAckNack(address, cmd0, cmd1, invalidLength());
            break;
        }
        Network net;
        std::memcpy(&net, body.constData(), sizeof net);
        emit setNetworkInfo(net, net, deferredAck(address, cmd0, cmd1));
        break;
    }
    case LUDRAN3_GET_NETWORK: sendPacketWithAck(address, cmd0, cmd1, WireBody::bytes(status.ethernet)); break;
    case LUDRAN3_GET_FIXED_CONFIG:
        sendPacketWithAck(address, cmd0, cmd1, QJsonDocument(fixedConfig.toJsonObj()).toJson(QJsonDocument::Compact));
        break;
    case LUDRAN3_GET_SYSTEM_STATUS:
        sendPacketWithAck(address, cmd0, cmd1, QJsonDocument(status.toJsonObj()).toJson(QJsonDocument::Compact));
        break;
    case LUDRAN3_CLEAR_SYTEM_ERRORS:
        emit llssError(ErrorCodeString());
        sendAckNack(address, cmd0, cmd1, ErrorCodeString());
        break;
    case LUDRAN3_FILE_UPLOAD_START: sendAckNack(address, cmd0, cmd1, upload.start(body, clock->nowMs())); break;
    case LUDRAN3_FILE_UPLOAD_DATA: sendAckNack(address, cmd0, cmd1, upload.append(body, clock->nowMs())); break;
    case LUDRAN3_FILE_UPLOAD_END: sendAckNack(address, cmd0, cmd1, upload.finish(body, clock->nowMs())); break;
    default: return false;
    }
    return true;
}

bool Ludran3SerialServer::parseGeneratorCommand(quint8 address, quint8 cmd0, quint8 cmd1, const QByteArray& body)
{
    switch (cmd0) {
    case LUDRAN3_WFG_POWER_ON: {
        const QJsonObject request = objectOf(body);
        const auto flag = [&request](const char* key, bool fallback) {
            const QJsonValue value = request.value(QLatin1String(key));
            return value.isUndefined() ? fallback : value.toBool(fallback);
        };
        const WfgSetup setup = request.contains(QStringLiteral("nCdefs"))
                                   ? WfgSetup(request.value(QStringLiteral("nCdefs")))
                                   : WfgSetup();
        const AmpXfrmState taps = request.contains(QStringLiteral("ampXfrmState"))
                                      ? AmpXfrmState(request.value(QStringLiteral("ampXfrmState")))
                                      : AmpXfrmState();
        emit wfgPowerOnReq(setup, taps, flag("errDetect", true), flag("applyRmsCorrections", true),
                           flag("applyPhaseCorrections", true), flag("enableLineLock", false),
                           deferredAck(address, cmd0, cmd1));
        break;
    }
    case LUDRAN3_WFG_BROWN_OUT: {
        const QJsonObject request = objectOf(body);
        emit wfgBrownoutReq(request.value(QStringLiteral("cyclesPeriod")).toInt(),
                            request.value(QStringLiteral("cyclesBrownout")).toInt(), deferredAck(address, cmd0, cmd1));
        break;
    }
    case LUDRAN3_WFG_POWER_OFF: emit wfgPowerOffReq(cmd1 != 0, deferredAck(address, cmd0, cmd1)); break;
    case LUDRAN3_WFG_SET_CALIBRATION: {
        const QJsonObject request = objectOf(body);
        emit wfgSetCalibrationReq(WfgCalibration_1_0_0(request.value(QStringLiteral("wfgCal"))),
                                  request.value(QStringLiteral("saveToFile")).toBool(false),
                                  deferredAck(address, cmd0, cmd1));
        break;
    }
    case LUDRAN3_WFG_GET_CALIBRATION:
        emit wfgGetCalibrationReq([this, address, cmd0, cmd1](const WfgCalibration& cal) {
            sendPacketWithAck(address, cmd0, cmd1, QJsonDocument(cal.toJsonObj()).toJson(QJsonDocument::Compact));
        });
        break;
    case LUDRAN3_WFG_SAVE_WAVEFORM_FILE: {
        // The engine keeps the name inside its folder.
        const QJsonObject request = objectOf(body);
        emit wfgSaveWaveformFileReq(request.value(QStringLiteral("fileName")).toString(),
                                    QByteArray::fromBase64(request.value(QStringLiteral("data")).toString().toLatin1()),
                                    deferredAck(address, cmd0, cmd1));
        break;
    }
    case LUDRAN3_WFG_GET_WAVEFORM_FILE_HASH: {
        QByteArray digest;
        const ErrorCodeString result = waveformFileHash(QString::fromUtf8(body), digest);
        if (result.errorCode == 0)
            sendPacketWithAck(address, cmd0, cmd1, digest);
        else
            sendAckNack(address, cmd0, cmd1, result);
        break;
    }
    case LUDRAN3_WFG_MET_TD_DATA: {
        MetTdResults results;
        if (!Ludran3Feedback::resultsOf(body, results)) {
            sendAckNack(address, cmd0, cmd1, invalidLength());
            break;
        }
        emit wfgNewMetTdDataReq(results);
        sendAckNack(address, cmd0, cmd1, ErrorCodeString());
        break;
    }
    case LUDRAN3_WFG_MET_FD_DATA: {
        MetFdResults results;
        if (!Ludran3Feedback::resultsOf(body, results)) {
            sendAckNack(address, cmd0, cmd1, invalidLength());
            break;
        }
        emit wfgNewMetFdDataReq(results);
        sendAckNack(address, cmd0, cmd1, ErrorCodeString());
        break;
    }
    default: return false;
    }
    return true;
}

eLambda Ludran3SerialServer::deferredAck(quint8 address, quint8 cmd0, quint8 cmd1)
{
    return [this, address, cmd0, cmd1](ErrorCodeString result) { sendAckNack(address, cmd0, cmd1, result); };
}

// ---- commands -----------------------------------------------------------------

// The station's operator runs shell commands on its unit: the text goes to a
// shell, as the station's protocol asks, but through the command runner, so a
// simulated unit only records it.
QByteArray Ludran3SerialServer::runCommand(quint8 cmd1, const QByteArray& command)
{
    const CommandResult result = PlatformFactory::get()->commandRunner().run(
        QStringLiteral("sh"), {QStringLiteral("-c"), QString::fromUtf8(command)});
    QByteArray reply = le32(result.exitStatus);
    if (cmd1 != 0)
        reply += result.output;
    return reply;
}

ErrorCodeString Ludran3SerialServer::waveformFileHash(const QString& name, QByteArray& digest)
{
    const QString path = RootPath::resolve(specialWavesFolder) + name;
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String("..")
        || !QFileInfo(path).isFile())
        return ErrorCodeString(ERR_FILE_NOT_FOUND, QStringLiteral("No such waveform file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ErrorCodeString(ERR_FILE_OPEN, QStringLiteral("Unable to open waveform file"));
    QCryptographicHash hash(QCryptographicHash::Keccak_256);
    hash.addData(&file);
    digest = hash.result();
    return ErrorCodeString();
}

ErrorCodeString Ludran3SerialServer::tunnelJson(const QByteArray& text)
{
    if (!jsonInterpreter) {
        jsonInterpreter = new QTcpSocket(this);
        connect(jsonInterpreter, &QTcpSocket::readyRead, this, &Ludran3SerialServer::readJsonBuffer);
    }
    if (jsonInterpreter->state() != QAbstractSocket::ConnectedState) {
        jsonInterpreter->abort();
        jsonInterpreter->connectToHost(QStringLiteral("127.0.0.1"), jsonPort);
        jsonInterpreter->waitForConnected(100);
    }
    if (jsonInterpreter->state() != QAbstractSocket::ConnectedState)
        return ErrorCodeString(ERR_INTERNAL, QStringLiteral("Failed to connect to json server"));
    jsonInterpreter->write(text);
    jsonInterpreter->flush();
    return ErrorCodeString();
}

// The JSON server's replies may carry the unit's settings and handshake
// material: the log keeps their size only.
void Ludran3SerialServer::readJsonBuffer()
{
    const QByteArray reply = jsonInterpreter->readAll();
    if (reply.size() > BppFrame::maxBodyLength) {
        qWarning() << Q_FUNC_INFO << "This should never happen. Packet too large!";
        sendAckNack(LUDRAN3_ADDRESS, LUDRAN3_PROCESS_JSON_MSG, 0,
                    ErrorCodeString(ERR_BPP_MAX_PACKET_SIZE, QStringLiteral("Packet too large")));
        return;
    }
    sendPacket(LUDRAN3_ADDRESS, LUDRAN3_PROCESS_JSON_MSG, 0, reply);
    qInfo() << Q_FUNC_INFO << "Relayed a JSON reply of" << reply.size() << "bytes";
}

// ---- sending ------------------------------------------------------------------

QByteArray Ludran3SerialServer::ackBody(const ErrorCodeString& result)
{
    QByteArray body = le32(result.errorCode);
    if (result.errorCode != 0)
        body += result.errorString.toUtf8().left(BppFrame::maxBodyLength - int(sizeof(qint32)));
    return body;
}

void Ludran3SerialServer::sendPacket(quint8 address, quint8 cmd0, quint8 cmd1, const QByteArray& body)
{
    if (body.size() > BppFrame::maxBodyLength) {
        qWarning() << Q_FUNC_INFO << "This should never happen. Packet too large!";
        return;
    }
    if (address == LUDRAN3_NO_ACK_ADDRESS)
        return;
    transmit(BppFrame::encode(address, cmd0, cmd1, body));
}

// An answer the frame cannot carry is refused as an error, so the station
// learns why instead of waiting out its time-out.
void Ludran3SerialServer::sendPacketWithAck(quint8 address, quint8 cmd0, quint8 cmd1, const QByteArray& data)
{
    if (data.size() > BppFrame::maxBodyLength) {
        qWarning() << Q_FUNC_INFO << "This should never happen. Packet too large!";
        sendAckNack(address, cmd0, cmd1,
                    ErrorCodeString(ERR_BPP_MAX_PACKET_SIZE, QStringLiteral("Packet too large")));
        return;
    }
    if (address == LUDRAN3_NO_ACK_ADDRESS)
        return;
    transmit(BppFrame::encode(address, cmd0, cmd1, ackBody(ErrorCodeString()))
             + BppFrame::encode(LUDRAN3_ADDRESS, cmd0, cmd1, data));
}

void Ludran3SerialServer::sendAckNack(quint8 address, quint8 cmd0, quint8 cmd1, const ErrorCodeString& result)
{
    sendPacket(address, cmd0, cmd1, ackBody(result));
}

// A port that did not open has no line to drive: no transmit enable, and no
// waiting out the line time of bytes never written.
void Ludran3SerialServer::transmit(const QByteArray& bytes)
{
    if (!serialPort->isOpen())
        return;
    txPin.setValue(GPIO_HIGH);
    for (int at = 0; at < bytes.size(); at += chunkBytes) {
        const QByteArray piece = bytes.mid(at, chunkBytes);
        serialPort->write(piece);
        serialPort->waitForBytesWritten(100);
        QThread::usleep(ulong(10.0 / baud * 1000000.0 * piece.size()) + 1000);
    }
    QThread::usleep(1000);
    txPin.setValue(GPIO_LOW);
}
