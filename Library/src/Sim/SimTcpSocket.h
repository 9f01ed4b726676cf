#pragma once

#include "Linux/drivers/linuxDrivers/I_TcpSocket.h"
#include "Sim/I_SimSeccEndpoint.h"

#include <QByteArray>
#include <QQueue>

#include <memory>

// A TCP socket on the simulated power-line interface, connected in process to
// the SECC. The SECC's answer arrives in its pieces: each wait for bytes makes
// the next piece readable, as a peer's separate segments would.
class SimTcpSocket : public I_TcpSocket
{
public:
    // A null endpoint refuses every connection.
    explicit SimTcpSocket(std::shared_ptr<I_SimSeccEndpoint> endpoint);
    ~SimTcpSocket() override;

    bool bind(const QHostAddress& address, quint16 port) override;
    bool connectTo(const QHostAddress& address, quint16 port, int timeoutMs) override;
    bool isUnconnected() const override { return !connected; }
    bool write(const char* data, qint64 size) override;
    bool waitForReadyRead(int timeoutMs) override;
    qint64 bytesAvailable() const override { return readable.size(); }
    qint64 read(char* data, qint64 maxSize) override;
    void discardPending() override;
    void disconnect(int timeoutMs) override;
    void close() override { disconnect(0); }

private:
    std::shared_ptr<I_SimSeccEndpoint> endpoint;
    quint16 localPort = 0;
    bool connected = false;
    QByteArray readable;
    QQueue<QByteArray> incoming;
};
