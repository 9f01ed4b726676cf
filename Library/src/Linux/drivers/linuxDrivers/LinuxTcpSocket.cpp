/*
 * Drives a QTcpSocket with blocking calls, so no event loop is needed. The order is bind,
 * connectTo, then writes and reads, then disconnect; a later bind starts over with a new socket
 * where needed. The options belong to the socket, so they are set again whenever it is replaced or
 * connected.
 */
#include "LinuxTcpSocket.h"

LinuxTcpSocket::LinuxTcpSocket()
{
    setOptions();
}

void LinuxTcpSocket::setOptions()
{
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
}

bool LinuxTcpSocket::bind(const QHostAddress& address, quint16 port)
{
    // The state alone does not tell enough, since an unconnected socket can still hold a
    // descriptor.
    if (socket->state() != QAbstractSocket::UnconnectedState || socket->socketDescriptor() != -1) {
        socket = std::make_unique<QTcpSocket>();
        setOptions();
    }
    return socket->bind(address, port, QAbstractSocket::ReuseAddressHint);
}

bool LinuxTcpSocket::connectTo(const QHostAddress& address, quint16 port, int timeoutMs)
{
    // The text form keeps a link-local address's scope.
    socket->connectToHost(address.toString(), port, QIODevice::ReadWrite);
    const bool connected = socket->waitForConnected(timeoutMs);
    // The options are set on the descriptor that now carries the connection. A failed try is
    // aborted so that it does not linger half open.
    if (connected)
        setOptions();
    else
        socket->abort();
    return connected;
}

bool LinuxTcpSocket::isUnconnected() const
{
    return socket->state() == QAbstractSocket::UnconnectedState;
}

bool LinuxTcpSocket::write(const char* data, qint64 size)
{
    // True means that Qt took all the bytes, not that the peer has received them.
    if (socket->write(data, size) != size)
        return false;
    socket->flush();
    return true;
}

bool LinuxTcpSocket::waitForReadyRead(int timeoutMs)
{
    // Buffered bytes are checked first, because waitForReadyRead waits for new ones and could sit
    // out the whole timeout.
    return socket->bytesAvailable() > 0 || socket->waitForReadyRead(timeoutMs);
}

qint64 LinuxTcpSocket::bytesAvailable() const
{
    return socket->bytesAvailable();
}

qint64 LinuxTcpSocket::read(char* data, qint64 maxSize)
{
    return socket->read(data, maxSize);
}

void LinuxTcpSocket::discardPending()
{
    // What the kernel holds too: a blocking caller runs no event loop that
    // would have moved it into the socket's buffer. A peer that keeps
    // sending is not followed for ever.
    constexpr int maxPasses = 8;
    socket->readAll();
    for (int pass = 0; pass < maxPasses && socket->waitForReadyRead(0); ++pass)
        socket->readAll();
}

void LinuxTcpSocket::disconnect(int timeoutMs)
{
    if (socket->state() == QAbstractSocket::UnconnectedState)
        return;
    socket->disconnectFromHost();
    // With nothing left to write the socket may be closed at once, and then there is nothing to
    // wait for.
    if (socket->state() != QAbstractSocket::UnconnectedState)
        socket->waitForDisconnected(timeoutMs);
}

void LinuxTcpSocket::close()
{
    socket->close();
}
