#pragma once

#include "Linux/drivers/linuxDrivers/I_UdpSocket.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>

// The charger's communication controller as the simulated platform reaches it
// in process: the SDP responder and the TCP server behind the simulated
// power-line interface. Called from the thread that uses the sockets.
class I_SimSeccEndpoint
{
public:
    virtual ~I_SimSeccEndpoint() = default;

    // The answer to an SDP datagram sent to the group; empty data: no answer.
    virtual UdpDatagram sdpAnswer(const QByteArray& request, quint16 fromPort) = 0;
    // Whether a connection from localPort to address and port is accepted.
    virtual bool accept(const QHostAddress& address, quint16 port, quint16 localPort) = 0;
    // What the SECC sends back for bytes received on the connection, in the
    // pieces it sends them: each becomes readable on its own.
    virtual QList<QByteArray> receive(const QByteArray& bytes) = 0;
    virtual void closed() = 0;
};
