/*
 * Sends and receives datagrams through a QUdpSocket with blocking calls. After bind() a caller
 * waits with waitForDatagram() and takes one datagram per receive(). Multicast interfaces are
 * given by name and looked up at each join or leave.
 */
#include "LinuxUdpSocket.h"

#include <QNetworkDatagram>
#include <QNetworkInterface>

LinuxUdpSocket::LinuxUdpSocket()
{
    socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    socket.setSocketOption(QAbstractSocket::KeepAliveOption, 1);
}

bool LinuxUdpSocket::bind(const QHostAddress& address, quint16 port)
{
    return socket.bind(address, port, QAbstractSocket::ShareAddress);
}

bool LinuxUdpSocket::isBound() const
{
    return socket.state() == QAbstractSocket::BoundState;
}

bool LinuxUdpSocket::joinMulticastGroup(const QHostAddress& group, const QString& interfaceName)
{
    return socket.joinMulticastGroup(group, QNetworkInterface::interfaceFromName(interfaceName));
}

void LinuxUdpSocket::leaveMulticastGroup(const QHostAddress& group, const QString& interfaceName)
{
    socket.leaveMulticastGroup(group, QNetworkInterface::interfaceFromName(interfaceName));
}

bool LinuxUdpSocket::send(const QByteArray& data, const QHostAddress& address, quint16 port)
{
    // An error gives -1, which matches no size, while an empty datagram that was sent gives 0 and
    // counts as success.
    return socket.writeDatagram(data, address, port) == data.size();
}

bool LinuxUdpSocket::waitForDatagram(int timeoutMs)
{
    // Datagrams already waiting must be looked for first, since waitForReadyRead waits for new
    // arrivals. The second look makes sure that true means one can be fetched.
    return socket.hasPendingDatagrams() || (socket.waitForReadyRead(timeoutMs) && socket.hasPendingDatagrams());
}

bool LinuxUdpSocket::hasDatagram()
{
    return socket.hasPendingDatagrams();
}

UdpDatagram LinuxUdpSocket::receive()
{
    UdpDatagram datagram;
    // A received datagram may carry no bytes either, so empty data alone does not prove that none
    // was waiting.
    if (!socket.hasPendingDatagrams())
        return datagram;
    const QNetworkDatagram received = socket.receiveDatagram();
    datagram.data = received.data();
    datagram.sender = received.senderAddress();
    datagram.senderPort = quint16(received.senderPort());
    datagram.interfaceIndex = int(received.interfaceIndex());
    return datagram;
}

void LinuxUdpSocket::close()
{
    socket.close();
}
