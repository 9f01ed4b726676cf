#include "CAN.h"

#include "Linux/drivers/linuxDrivers/ComplexSystemCommand.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"

#include <QSocketNotifier>

#include <algorithm>

namespace {
const QString kInterface = QStringLiteral("can0");

void ipLinkSet(const QStringList& arguments)
{
    // The results are not used: a wrong setting shows up in the socket steps
    // or as a silent bus.
    ComplexSystemCommand::execute(QStringLiteral("ip"),
                                  QStringList{QStringLiteral("link"), QStringLiteral("set"), kInterface} + arguments);
}
}

CAN::CAN(QObject* parent)
    : QObject(parent)
{
}

CAN::~CAN()
{
    closeSocket();
}

ErrorCodeString CAN::setEnable(bool enable, qint32 speed)
{
    ipLinkSet({QStringLiteral("down")});
    closeSocket();
    if (!enable)
        return ErrorCodeString();
    ipLinkSet({QStringLiteral("type"), QStringLiteral("can"), QStringLiteral("bitrate"), QString::number(speed)});
    ipLinkSet({QStringLiteral("up")});
    return openSocket();
}

ErrorCodeString CAN::openSocket()
{
    auto opened = PlatformFactory::get()->openCanSocket(kInterface);
    switch (opened->failure()) {
    case CanSocketFailure::None:
        break;
    case CanSocketFailure::Socket:
        return ErrorCodeString(ERR_CAN_SOCKET_INIT, QStringLiteral("Error while opening socket!"));
    case CanSocketFailure::InterfaceIndex:
        return ErrorCodeString(ERR_CAN_SOCKET_INIT, QStringLiteral("Error in IO control setting!"));
    case CanSocketFailure::Bind:
        return ErrorCodeString(ERR_CAN_SOCKET_INIT, QStringLiteral("Error in socket bind!"));
    }
    socket = std::move(opened);
    notifier = new QSocketNotifier(socket->descriptor(), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &CAN::readSocket);
    notifier->setEnabled(true);
    return ErrorCodeString();
}

void CAN::closeSocket()
{
    // The notifier goes before the descriptor it watches.
    delete notifier;
    notifier = nullptr;
    socket.reset();
}

void CAN::readSocket()
{
    CanFrame frame;
    if (!socket || !socket->readFrame(frame) || !lengthFilter.admits(frame))
        return;
    emit newCanRx(frame.id, QByteArray(reinterpret_cast<const char*>(frame.data.data()), frame.length));
}

ErrorCodeString CAN::sendFrame(quint32 id, const quint8* txBuf, quint32 writeLength)
{
    if (!socket)
        return ErrorCodeString(ERR_CAN_SOCKET_INIT, QStringLiteral("CAN has not been initialized!"));
    CanFrame frame;
    if (!txBuf || id == 0 || writeLength > frame.data.size())
        return ErrorCodeString(ERR_CAN_FRAME_INVALID, QStringLiteral("CAN frame is invalid!"));
    frame.id = id;
    frame.length = static_cast<quint8>(writeLength);
    std::copy_n(txBuf, writeLength, frame.data.begin());
    if (!socket->writeFrame(frame))
        return ErrorCodeString(ERR_CAN_FRAME_SEND_FAILED, QStringLiteral("Failed to send CAN frame!"));
    return ErrorCodeString();
}
