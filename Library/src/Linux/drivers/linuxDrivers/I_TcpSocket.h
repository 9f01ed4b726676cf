#pragma once

#include <QHostAddress>

// A TCP client socket used blocking from the one thread that owns it (the
// real one a QTcpSocket, the simulated one an in-process peer). Obtained from
// the platform factory.
class I_TcpSocket
{
public:
    virtual ~I_TcpSocket() = default;

    // Bound to the local address and port with the address-reuse hint.
    virtual bool bind(const QHostAddress& address, quint16 port) = 0;
    // Connects for reading and writing, waiting at most timeoutMs.
    virtual bool connectTo(const QHostAddress& address, quint16 port, int timeoutMs) = 0;
    virtual bool isUnconnected() const = 0;
    // Writes all bytes and flushes; false when they could not be queued.
    virtual bool write(const char* data, qint64 size) = 0;
    // Waits at most timeoutMs for bytes to read; true once some wait.
    virtual bool waitForReadyRead(int timeoutMs) = 0;
    virtual qint64 bytesAvailable() const = 0;
    // At most maxSize of the waiting bytes; -1 on a socket error.
    virtual qint64 read(char* data, qint64 maxSize) = 0;
    // Drops whatever is waiting, in the socket's buffer or already received.
    virtual void discardPending() = 0;
    // Starts closing the connection and waits at most timeoutMs for the end.
    virtual void disconnect(int timeoutMs) = 0;
    virtual void close() = 0;
};
