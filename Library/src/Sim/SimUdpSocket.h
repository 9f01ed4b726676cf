#pragma once

#include "Linux/drivers/linuxDrivers/I_UdpSocket.h"
#include "Sim/I_SimSeccEndpoint.h"

#include <QQueue>

#include <memory>

// A UDP socket on the simulated power-line interface: datagrams sent to the
// SDP port reach the in-process SECC, whose answers wait on the socket.
class SimUdpSocket : public I_UdpSocket
{
public:
    // interfaceIndex: given to answers that name none. A null endpoint
    // answers nothing.
    SimUdpSocket(std::shared_ptr<I_SimSeccEndpoint> endpoint, int interfaceIndex);

    bool bind(const QHostAddress& address, quint16 port) override;
    bool isBound() const override { return bound; }
    bool joinMulticastGroup(const QHostAddress& group, const QString& interfaceName) override;
    void leaveMulticastGroup(const QHostAddress&, const QString&) override {}
    bool send(const QByteArray& data, const QHostAddress& address, quint16 port) override;
    bool waitForDatagram(int) override { return !pending.isEmpty(); }
    bool hasDatagram() override { return !pending.isEmpty(); }
    UdpDatagram receive() override;
    void close() override;

private:
    std::shared_ptr<I_SimSeccEndpoint> endpoint;
    int interfaceIndex = 0;
    bool bound = false;
    quint16 localPort = 0;
    QQueue<UdpDatagram> pending;
};
