/*
 * Wraps the packet link's raw pointer-and-length call for byte arrays. Both kinds of exchange
 * check the body first, then stretch the time-out by timeoutScale, so a time-out of 30 at scale 4
 * waits 120.
 */
#include "PazzikSerialClient.h"

ErrorCodeString PazzikSerialClient::checkBody(const QByteArray& body)
{
    if (qint64(body.size()) > qint64(maxBodyLength))
        return ErrorCodeString(ERR_BPP_MAX_PACKET_SIZE, QStringLiteral("Packet is too large. SendPacket canceled"));
    return ErrorCodeString();
}

ErrorCodeString PazzikSerialClient::send(quint8 cmd0, quint8 cmd1, const QByteArray& body, qint32 timeout,
                                         qint32 attempts)
{
    const ErrorCodeString bodyCheck = checkBody(body);
    if (bodyCheck.errorCode != 0)
        return bodyCheck;
    return sendRecievePacket(cmd0, cmd1, body.constData(), quint16(body.size()), nullptr, 0, timeout * timeoutScale,
                             attempts);
}

ErrorCodeString PazzikSerialClient::request(quint8 cmd0, quint8 cmd1, const QByteArray& body, QByteArray& reply,
                                            qint32 expectedLength, qint32 timeout, qint32 attempts)
{
    const ErrorCodeString bodyCheck = checkBody(body);
    if (bodyCheck.errorCode != 0)
        return bodyCheck;
    // With -1 the buffer takes the largest reply a frame allows, and the link is told both the -1
    // and this capacity.
    const int capacity = expectedLength >= 0 ? expectedLength : maxBodyLength;
    // Never empty, so the link has somewhere to put a reply it did not expect.
    QByteArray buffer(qMax(1, capacity), '\0');
    const ErrorCodeString result = sendRecievePacket(cmd0, cmd1, body.constData(), quint16(body.size()),
                                                     buffer.data(), expectedLength, timeout * timeoutScale, attempts,
                                                     capacity);
    if (result.errorCode != 0)
        return result;
    // Cuts the buffer to what arrived. An expected length of 0 used a one-byte buffer, which
    // becomes empty again here.
    buffer.resize(expectedLength >= 0 ? expectedLength : int(getLengthOfLastResponse()));
    reply = buffer;
    return result;
}
