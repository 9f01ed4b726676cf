#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Linux/drivers/serial/SerialPacketController.h"

#include <QByteArray>

// One exchange of the serial packet link with its bodies as byte arrays. A
// body over the frame's limit is refused here, before its length is narrowed
// to the link's 16 bits, so an oversized body is never sent cut short.
class PacketExchange
{
public:
    // Acknowledged (or, on a link that does not wait, just sent); no reply read.
    static ErrorCodeString send(SerialPacketController& link, quint8 cmd0, quint8 cmd1, const QByteArray& body,
                                qint32 timeout, qint32 attempts = 1);
    // With a reply of exactly expectedLength bytes, or -1 for any length up to
    // the frame's limit; reply is written only on success.
    static ErrorCodeString request(SerialPacketController& link, quint8 cmd0, quint8 cmd1, const QByteArray& body,
                                   QByteArray& reply, qint32 expectedLength, qint32 timeout, qint32 attempts = 1);
    // The same body check on its own.
    static ErrorCodeString checkBody(const QByteArray& body);
};
