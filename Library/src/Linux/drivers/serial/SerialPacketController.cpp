#include "SerialPacketController.h"

#include "Common/drivers/CRC16.h"
#include "Common/drivers/DeviceDeadline.h"
#include "Common/drivers/RootPath.h"
#include "Linux/drivers/serial/BppAck.h"
#include "Linux/drivers/serial/BppCodeNumbering.h"
#include "Linux/drivers/serial/BppFrameReader.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QHash>
#include <QMutex>
#include <QThread>

#include <cmath>
#include <cstring>

namespace {
// A failed read of an ACK is reported as the ACK's own time-out.
qint32 ackReadCode(qint32 readCode)
{
    switch (readCode) {
    case ERR_BPP_DATA_STX_TIMEOUT: return ERR_BPP_ACK_STX_TIMEOUT;
    case ERR_BPP_DATA_HEADER_TIMEOUT: return ERR_BPP_ACK_HEADER_TIMEOUT;
    case ERR_BPP_DATA_PAYLOAD_TIMEOUT: return ERR_BPP_ACK_PAYLOAD_TIMEOUT;
    case ERR_BPP_DATA_TAIL_TIMEOUT: return ERR_BPP_ACK_TAIL_TIMEOUT;
    default: return readCode;
    }
}

// The board's "I timed out receiving your request": worth sending it again.
bool isBoardReceiveTimeout(qint32 code)
{
    return code >= qint32(ERR_BPP_DATA_STX_TIMEOUT) && code <= qint32(ERR_BPP_DATA_TAIL_TIMEOUT);
}

ErrorCodeString readTimeout(BppFrameReader::Stage stage)
{
    switch (stage) {
    case BppFrameReader::HuntStx:
        return ErrorCodeString(ERR_BPP_DATA_STX_TIMEOUT, QStringLiteral("Wait for STX timeout"));
    case BppFrameReader::Header:
        return ErrorCodeString(ERR_BPP_DATA_HEADER_TIMEOUT, QStringLiteral("Wait for header timeout"));
    default:
        return ErrorCodeString(ERR_BPP_DATA_PAYLOAD_TIMEOUT, QStringLiteral("Wait for data timeout"));
    }
}

QString hex16(quint16 value)
{
    return QString::number(value, 16);
}

// The level each transmit-enable line was last set to by any link of the
// process (links sharing a bus share its line): a line already high takes
// no sysfs write before each exchange. Never destroyed: a link may outlive
// the statics at exit.
struct TxLevels
{
    QMutex mutex;
    QHash<qint32, GPIO_VALUE> byPin;
};

TxLevels& txLevels()
{
    static TxLevels* const levels = new TxLevels;
    return *levels;
}
}

SerialPacketController::SerialPacketController(const QString& portName, qint32 baud, qint32 txPin, quint8 addr,
                                               QObject* parent)
    : QObject(parent), txEnaPin(txPin), myAddr(addr), defaultBaudRate(baud)
{
    configureOwnPort(portName, baud);
    txEnaPin.setDirection(GPIO_OUT);
    setTxEnable(GPIO_LOW, true);
}

SerialPacketController::SerialPacketController(SerialPort* port, qint32 baud, qint32 txPin, quint8 addr,
                                               QObject* parent)
    : QObject(parent), serialPortPtr(port), txEnaPin(txPin), myAddr(addr), defaultBaudRate(baud)
{
    txEnaPin.setDirection(GPIO_OUT);
    setTxEnable(GPIO_LOW, true);
}

SerialPacketController::~SerialPacketController()
{
    setTxEnable(GPIO_LOW, true);
}

void SerialPacketController::setTxEnable(GPIO_VALUE level, bool always)
{
    const qint32 pin = txEnaPin.getPin();
    if (pin == 0)
        return;
    TxLevels& levels = txLevels();
    QMutexLocker locker(&levels.mutex);
    const auto known = levels.byPin.constFind(pin);
    if (!always && known != levels.byPin.constEnd() && *known == level)
        return;
    // A line not written (not exported yet) is tried again next time.
    if (txEnaPin.setValue(level))
        levels.byPin.insert(pin, level);
    else
        levels.byPin.remove(pin);
}

void SerialPacketController::configureOwnPort(const QString& portName, qint32 baud)
{
    serialPortPtr = new SerialPort(this);
    serialPortPtr->setPortName(RootPath::resolve(portName));
    serialPortPtr->setDataBits(SerialPort::Data8);
    serialPortPtr->setParity(SerialPort::NoParity);
    serialPortPtr->setStopBits(SerialPort::OneStop);
    serialPortPtr->setFlowControl(SerialPort::NoFlowControl);
    serialPortPtr->setBaudRate(baud);
}

void SerialPacketController::setSerialPort(SerialPort* port)
{
    if (port == serialPortPtr)
        return;
    if (serialPortPtr)
        serialPortPtr->deleteLater();
    serialPortPtr = port;
}

ErrorCodeString SerialPacketController::sendRecievePacket(quint8 cmd0, quint8 cmd1, const void* sendBodyPtr,
                                                          quint16 sendLen, void* returnBodyPtr,
                                                          qint32 expectedLenReturnBody, qint32 timeout,
                                                          qint32 attempts, qint32 returnBodyCapacity)
{
    if (!serialPortPtr)
        return ErrorCodeString(ERR_SERIAL_PORT_OPEN_FAILED, QStringLiteral("Failed to open serial port"));
    if (!serialPortPtr->isOpen() && !serialPortPtr->open(QIODevice::ReadWrite))
        return ErrorCodeString(ERR_SERIAL_PORT_OPEN_FAILED, QStringLiteral("Failed to open serial port"));
    if (serialPortPtr->baudRate() != defaultBaudRate)
        serialPortPtr->setBaudRate(defaultBaudRate);
    setTxEnable(GPIO_HIGH, false);

    const ErrorCodeString result = exchange(cmd0, cmd1, sendBodyPtr, sendLen, returnBodyPtr, expectedLenReturnBody,
                                            timeout, attempts, returnBodyCapacity);

    if (_closePortAfterExchange)
        serialPortPtr->close();
    if (_mSleepAfterSendRecieve > 0)
        QThread::msleep(quint32(_mSleepAfterSendRecieve));
    return result;
}

ErrorCodeString SerialPacketController::exchange(quint8 cmd0, quint8 cmd1, const void* sendBodyPtr,
                                                 quint16 sendLen, void* returnBodyPtr, qint32 expectedLenReturnBody,
                                                 qint32 timeout, qint32 attempts, qint32 returnBodyCapacity)
{
    ErrorCodeString result;
    const qint32 tries = qMax(1, attempts);
    for (qint32 attempt = 0; attempt < tries; ++attempt) {
        result = sendPacket(cmd0, cmd1, sendBodyPtr, sendLen);
        if (result.errorCode != 0) {
            qCritical() << Q_FUNC_INFO << "SerialPacketController sendPacket -" << myAddr << cmd0
                        << "Error:" << result.errorString << "attempt" << attempt;
            return result;
        }
        if (!_waitForAcks)
            continue;
        result = waitForAck(cmd0, cmd1, timeout);
        if (!isBoardReceiveTimeout(result.errorCode))
            break;
        if (_enableWarnings)
            qWarning() << Q_FUNC_INFO << "SerialPacketController waitForAck -" << myAddr << cmd0
                       << "Error:" << result.errorString << "attempt" << attempt;
    }
    if (result.errorCode != 0 || !returnBodyPtr || expectedLenReturnBody == 0 || !_waitForAcks)
        return result;

    result = getPacket(cmd0, cmd1, returnBodyPtr, expectedLenReturnBody, timeout, returnBodyCapacity);
    if (result.errorCode != 0 && _enableWarnings)
        qWarning() << Q_FUNC_INFO << "SerialPacketController getPacket -" << myAddr << cmd0
                   << "Error:" << result.errorString;
    return result;
}

ErrorCodeString SerialPacketController::sendPacket(quint8 cmd0, quint8 cmd1, const void* bodyPtr, quint16 lenBody)
{
    if (lenBody > maxBodyLength)
        return ErrorCodeString(ERR_BPP_MAX_PACKET_SIZE, QStringLiteral("Packet is too large. SendPacket canceled"));
    if (!serialPortPtr)
        return ErrorCodeString(ERR_BPP_SEND_ERR, QStringLiteral("Unknown send error! Bytes not written"));
    const QByteArray frame = BppFrame::encode(myAddr, cmd0, cmd1, static_cast<const char*>(bodyPtr), lenBody);

    // Whatever is still buffered answers an earlier request.
    serialPortPtr->clear(SerialPort::Input);

    if (serialPortPtr->write(frame) != frame.size())
        return ErrorCodeString(ERR_BPP_SEND_ERR, QStringLiteral("Unknown send error! Packet size does not match"));

    const qint32 baud = qMax(1, serialPortPtr->baudRate());
    additonalSleepTime = qint32(std::lround(frame.size() * (10.0 / baud) * 1000.0));
    const QDeadlineTimer deadline(additonalSleepTime + sendDrainMarginMs);
    while (serialPortPtr->bytesToWrite() > 0) {
        if (deadline.hasExpired() || !serialPortPtr->waitForBytesWritten(int(deadline.remainingTime())))
            return ErrorCodeString(ERR_BPP_SEND_ERR, QStringLiteral("Unknown send error! Bytes not written"));
    }
    return ErrorCodeString();
}

ErrorCodeString SerialPacketController::readFrame(BppFrame& frame, qint32 timeout, qint32 bodyLimit)
{
    if (!serialPortPtr)
        return readTimeout(BppFrameReader::HuntStx);
    BppFrameReader reader(bodyLimit);
    char bytes[1024];
    while (reader.stage() != BppFrameReader::Complete) {
        if (serialPortPtr->bytesAvailable() == 0) {
            // The STX wait also covers the time the request took to go out.
            const qint32 wait = reader.stage() == BppFrameReader::HuntStx ? timeout + additonalSleepTime : timeout;
            if (!waitForBytes(wait))
                return readTimeout(reader.stage());
        }
        const qint64 count = serialPortPtr->read(bytes, qMin<qint64>(reader.missing(), qint64(sizeof bytes)));
        if (count > 0)
            reader.push(bytes, int(count));
        if (reader.stage() == BppFrameReader::TooLarge)
            return ErrorCodeString(ERR_BPP_MAX_PACKET_SIZE, QStringLiteral("Packet is too large"));
    }
    frame = reader.frame();
    return ErrorCodeString();
}

bool SerialPacketController::waitForBytes(qint32 definedMs)
{
    const DeviceDeadline deadline(definedMs);
    do {
        const qint64 slice = deadline.nextWaitMs();
        const qint64 before = deadline.elapsedMs();
        if (serialPortPtr->waitForReadyRead(int(slice)))
            return true;
        // A line that failed returns at once: no point waiting it out.
        if (deadline.elapsedMs() - before < slice)
            return false;
    } while (!deadline.hasExpired());
    return false;
}

ErrorCodeString SerialPacketController::checkFrame(const BppFrame& frame, quint8 cmd0, quint8 cmd1,
                                                   qint32 expectedLenBody) const
{
    if (frame.address != myAddr)
        return ErrorCodeString(ERR_BPP_DATA_STX_TIMEOUT, QStringLiteral("Packet is not for me"));
    if (frame.cmd0 != cmd0)
        return ErrorCodeString(ERR_BPP_CMD0, QStringLiteral("Invalid CMD0"));
    if (frame.cmd1 != cmd1)
        return ErrorCodeString(ERR_BPP_CMD1, QStringLiteral("Invalid CMD1"));
    if (!frame.crcMatches()) {
        qWarning() << Q_FUNC_INFO << "Expected:" << hex16(frame.bodyCrc()) << "Got:" << hex16(frame.crc)
                   << "Packet:" << frame.toBytes().toHex();
        return ErrorCodeString(ERR_BPP_CRC, QStringLiteral("Invalid CRC16"));
    }
    if (frame.end != BppFrame::etx)
        return ErrorCodeString(ERR_BPP_ETX, QStringLiteral("Missing ETX"));
    if (expectedLenBody >= 0 && quint16(expectedLenBody) != frame.body.size())
        return ErrorCodeString(ERR_BPP_EXPECTED_LENGTH, QStringLiteral("Unexpected packet length. Expected %1 got %2")
                                                            .arg(quint16(expectedLenBody))
                                                            .arg(frame.body.size()));
    return ErrorCodeString();
}

ErrorCodeString SerialPacketController::getPacket(quint8 cmd0, quint8 cmd1, void* bodyPtr, qint32 expectedLenBody,
                                                  qint32 timeout, qint32 bodyCapacity)
{
    const qint32 capacity = bodyCapacity >= 0 ? bodyCapacity
                            : expectedLenBody >= 0 ? quint16(expectedLenBody)
                                                   : maxBodyLength;
    BppFrame frame;
    ErrorCodeString result = readFrame(frame, timeout, qMax(capacity, qint32(maxBodyLength)));
    if (result.errorCode == 0)
        result = checkFrame(frame, cmd0, cmd1, expectedLenBody);
    if (result.errorCode != 0)
        return result;

    if (frame.body.size() > capacity)
        return ErrorCodeString(ERR_BPP_MAX_PACKET_SIZE, QStringLiteral("Packet is too large for its buffer. Expected at most %1 got %2")
                                                            .arg(capacity)
                                                            .arg(frame.body.size()));
    lengthLastResponse = quint16(frame.body.size());
    if (bodyPtr && !frame.body.isEmpty())
        std::memcpy(bodyPtr, frame.body.constData(), size_t(frame.body.size()));
    return result;
}

ErrorCodeString SerialPacketController::waitForAck(quint8 cmd0, quint8 cmd1, qint32 timeout)
{
    BppFrame frame;
    ErrorCodeString result = readFrame(frame, timeout);
    if (result.errorCode == 0)
        result = checkFrame(frame, cmd0, cmd1, -1);
    if (result.errorCode != 0)
        return ErrorCodeString(ackReadCode(result.errorCode), result.errorString);

    lengthLastResponse = quint16(frame.body.size());
    BppAck ack = BppAck::fromBody(frame.body);
    ack.code = BppCodeNumbering::toCommon(myAddr, ack.code);
    return ack.toError(myAddr);
}
