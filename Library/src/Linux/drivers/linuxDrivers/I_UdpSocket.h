#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>

// One received datagram with where it came from and on which interface.
struct UdpDatagram
{
    QByteArray data;
    QHostAddress sender;
    quint16 senderPort = 0;
    int interfaceIndex = 0; // 0 when unknown
};

// A UDP socket used blocking from the one thread that owns it (the real one a
// QUdpSocket, the simulated one an in-process peer). Obtained from the
// platform factory.
class I_UdpSocket
{
public:
    virtual ~I_UdpSocket() = default;

    // Bound to the address and port, sharing the address with other sockets.
    virtual bool bind(const QHostAddress& address, quint16 port) = 0;
    virtual bool isBound() const = 0;
    virtual bool joinMulticastGroup(const QHostAddress& group, const QString& interfaceName) = 0;
    virtual void leaveMulticastGroup(const QHostAddress& group, const QString& interfaceName) = 0;
    virtual bool send(const QByteArray& data, const QHostAddress& address, quint16 port) = 0;
    // Waits at most timeoutMs for a datagram; true once one waits.
    virtual bool waitForDatagram(int timeoutMs) = 0;
    virtual bool hasDatagram() = 0;
    // The next waiting datagram, whole; an empty one when none waits.
    virtual UdpDatagram receive() = 0;
    virtual void close() = 0;
};
