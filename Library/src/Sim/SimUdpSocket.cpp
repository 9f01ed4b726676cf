/*
 * Answers a datagram during send itself: the endpoint's reply goes into a queue, and receive takes
 * replies out in order. Closing the socket drops the replies still waiting.
 */
#include "SimUdpSocket.h"

SimUdpSocket::SimUdpSocket(std::shared_ptr<I_SimSeccEndpoint> endpoint, int interfaceIndex)
    : endpoint(std::move(endpoint)), interfaceIndex(interfaceIndex)
{
}

bool SimUdpSocket::bind(const QHostAddress& address, quint16 port)
{
    if (bound || address.isNull())
        return false;
    bound = true;
    localPort = port;
    return true;
}

bool SimUdpSocket::joinMulticastGroup(const QHostAddress& group, const QString&)
{
    return bound && group.isMulticast();
}

bool SimUdpSocket::send(const QByteArray& data, const QHostAddress&, quint16)
{
    if (!bound)
        return false;
    // As with real UDP, sending succeeds even when nobody answers.
    if (!endpoint)
        return true;
    UdpDatagram answer = endpoint->sdpAnswer(data, localPort);
    if (answer.data.isEmpty())
        return true;
    // Index 0 means the answer names no interface; one that the endpoint did name is kept.
    if (answer.interfaceIndex == 0)
        answer.interfaceIndex = interfaceIndex;
    pending.enqueue(answer);
    return true;
}

UdpDatagram SimUdpSocket::receive()
{
    return pending.isEmpty() ? UdpDatagram() : pending.dequeue();
}

void SimUdpSocket::close()
{
    bound = false;
    pending.clear();
}
