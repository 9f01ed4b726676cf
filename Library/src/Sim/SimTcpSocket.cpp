/*
 * Plays a connection through direct calls to the endpoint. write hands over the bytes and queues
 * the answer's pieces, waitForReadyRead moves one piece into the readable buffer, and read takes
 * bytes from there. Queued bytes stay invisible until that wait, which returns at once whatever
 * the timeout.
 */
#include "SimTcpSocket.h"

#include <cstring>

SimTcpSocket::SimTcpSocket(std::shared_ptr<I_SimSeccEndpoint> endpoint) : endpoint(std::move(endpoint)) {}

SimTcpSocket::~SimTcpSocket()
{
    disconnect(0);
}

bool SimTcpSocket::bind(const QHostAddress& address, quint16 port)
{
    if (connected || address.isNull())
        return false;
    localPort = port;
    return true;
}

bool SimTcpSocket::connectTo(const QHostAddress& address, quint16 port, int)
{
    connected = endpoint && !connected && endpoint->accept(address, port, localPort);
    return connected;
}

bool SimTcpSocket::write(const char* data, qint64 size)
{
    if (!connected)
        return false;
    for (const QByteArray& piece : endpoint->receive(QByteArray(data, int(size))))
        incoming.enqueue(piece);
    return true;
}

bool SimTcpSocket::waitForReadyRead(int)
{
    // A piece that is only partly read stays in place, and the next one is held back until it is
    // used up.
    if (readable.isEmpty() && !incoming.isEmpty())
        readable = incoming.dequeue();
    return !readable.isEmpty();
}

qint64 SimTcpSocket::read(char* data, qint64 maxSize)
{
    const qint64 count = qMin<qint64>(maxSize, readable.size());
    std::memcpy(data, readable.constData(), size_t(count));
    readable.remove(0, int(count));
    return count;
}

void SimTcpSocket::discardPending()
{
    readable.clear();
    incoming.clear();
}

void SimTcpSocket::disconnect(int)
{
    // Lets close, disconnect and the destructor follow one another while the endpoint hears of the
    // end once.
    if (!connected)
        return;
    connected = false;
    discardPending();
    endpoint->closed();
}
