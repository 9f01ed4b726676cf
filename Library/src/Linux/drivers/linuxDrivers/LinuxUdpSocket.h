/*
 * Declares the blocking UDP socket, which keeps one QUdpSocket for its whole life.
 */
#pragma once

#include "Linux/drivers/linuxDrivers/I_UdpSocket.h"

#include <QUdpSocket>

// A kernel UDP socket, low delay and keep-alive set as the power-line link asks.
class LinuxUdpSocket : public I_UdpSocket
{
public:
    LinuxUdpSocket();

    bool bind(const QHostAddress& address, quint16 port) override;
    bool isBound() const override;
    bool joinMulticastGroup(const QHostAddress& group, const QString& interfaceName) override;
    void leaveMulticastGroup(const QHostAddress& group, const QString& interfaceName) override;
    bool send(const QByteArray& data, const QHostAddress& address, quint16 port) override;
    bool waitForDatagram(int timeoutMs) override;
    bool hasDatagram() override;
    UdpDatagram receive() override;
    void close() override;

private:
    // Held by value, so it closes with this object. QUdpSocket cannot be copied, which makes this
    // class non-copyable without deleted members.
    QUdpSocket socket;
};
