#pragma once

#include "Linux/drivers/linuxDrivers/I_TcpSocket.h"

#include <QTcpSocket>

#include <memory>

// A kernel TCP socket, low delay and keep-alive set as the power-line link asks.
class LinuxTcpSocket : public I_TcpSocket
{
public:
    LinuxTcpSocket();

    bool bind(const QHostAddress& address, quint16 port) override;
    bool connectTo(const QHostAddress& address, quint16 port, int timeoutMs) override;
    bool isUnconnected() const override;
    bool write(const char* data, qint64 size) override;
    bool waitForReadyRead(int timeoutMs) override;
    qint64 bytesAvailable() const override;
    qint64 read(char* data, qint64 maxSize) override;
    void discardPending() override;
    void disconnect(int timeoutMs) override;
    void close() override;

private:
    void setOptions();

    // Made anew for every bind: a socket whose connection was refused keeps
    // its descriptor and refuses a second bind.
    std::unique_ptr<QTcpSocket> socket = std::make_unique<QTcpSocket>();
};
