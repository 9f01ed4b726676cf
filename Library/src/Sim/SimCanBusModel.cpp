/*
 * Passes CAN frames between the attached sockets and a simulated wire. A frame from a socket goes
 * through send() to the log and the listener, if the wire hears it, and then to the other sockets;
 * inject() brings a frame from the wire to all sockets. One mutex guards everything and stays held
 * during delivery, so neither the listener nor a socket's deliver() may call back into the bus.
 */
#include "SimCanBusModel.h"

#include "Sim/SimCanSocket.h"

#include <QMutexLocker>

void SimCanBusModel::setFault(SimCanFault newFault)
{
    QMutexLocker locker(&mutex);
    fault = newFault;
}

void SimCanBusModel::setNodeBitrate(qint32 bitrate)
{
    QMutexLocker locker(&mutex);
    nodeBitrate = bitrate;
}

bool SimCanBusModel::isUp() const
{
    QMutexLocker locker(&mutex);
    return up;
}

qint32 SimCanBusModel::bitrate() const
{
    QMutexLocker locker(&mutex);
    return interfaceBitrate;
}

CommandResult SimCanBusModel::ipLink(const QStringList& arguments)
{
    QMutexLocker locker(&mutex);
    // Exit code 2 stands for a request refused in the present state, 1 for arguments not
    // understood. A new bit rate therefore takes "down", "type can bitrate 500000", "up", in that
    // order.
    if (arguments == QStringList{QStringLiteral("down")}) {
        up = false;
        return {};
    }
    if (arguments == QStringList{QStringLiteral("up")}) {
        if (interfaceBitrate <= 0)
            return {2, QByteArray()};
        up = true;
        return {};
    }
    bool ok = false;
    // value(3) tolerates a shorter list, where operator[] would not; ok then stays false.
    const qint32 bitrate = arguments.value(3).toInt(&ok);
    if (arguments.size() == 4 && arguments[0] == QLatin1String("type") && arguments[1] == QLatin1String("can")
        && arguments[2] == QLatin1String("bitrate") && ok && bitrate > 0) {
        // The kernel refuses to change the bit rate of a running interface.
        if (up)
            return {2, QByteArray()};
        interfaceBitrate = bitrate;
        return {};
    }
    return {1, QByteArray()};
}

void SimCanBusModel::inject(const CanFrame& frame)
{
    QMutexLocker locker(&mutex);
    // Injected frames enter neither the log nor the listener, which carry only what sockets send.
    if (up && wireHearsLocked())
        deliverLocked(nullptr, frame);
}

QVector<CanFrame> SimCanBusModel::log() const
{
    QMutexLocker locker(&mutex);
    return wire.all();
}

void SimCanBusModel::setWireListener(std::function<void(const CanFrame&)> listener)
{
    QMutexLocker locker(&mutex);
    wireListener = std::move(listener);
}

void SimCanBusModel::clearLog()
{
    QMutexLocker locker(&mutex);
    wire.clear();
}

CanSocketFailure SimCanBusModel::attach(SimCanSocket* socket)
{
    QMutexLocker locker(&mutex);
    switch (fault) {
    case SimCanFault::SocketFails:
        return CanSocketFailure::Socket;
    case SimCanFault::Vanished:
        return CanSocketFailure::InterfaceIndex;
    case SimCanFault::BindFails:
        return CanSocketFailure::Bind;
    // SendFails and Silent let a socket attach, as they act on frames later. The bus keeps the
    // bare pointer, so a socket must be detached before it is destroyed.
    default:
        sockets.append(socket);
        return CanSocketFailure::None;
    }
}

void SimCanBusModel::detach(SimCanSocket* socket)
{
    QMutexLocker locker(&mutex);
    sockets.removeAll(socket);
}

bool SimCanBusModel::send(const SimCanSocket* from, const CanFrame& frame)
{
    QMutexLocker locker(&mutex);
    if (!up || fault == SimCanFault::SendFails)
        return false;
    if (wireHearsLocked()) {
        wire.append(frame);
        if (wireListener)
            wireListener(frame);
    }
    // Local sockets receive the frame even if the wire does not: with the interface at 500000 and
    // the nodes at 250000, send() still returns true while the log stays empty.
    deliverLocked(from, frame);
    return true;
}

bool SimCanBusModel::wireHearsLocked() const
{
    return fault != SimCanFault::Silent && (nodeBitrate == 0 || nodeBitrate == interfaceBitrate);
}

void SimCanBusModel::deliverLocked(const SimCanSocket* from, const CanFrame& frame)
{
    for (SimCanSocket* socket : qAsConst(sockets)) {
        // The sender does not hear its own frame; a null sender excludes nobody.
        if (socket != from)
            socket->deliver(frame);
    }
}
