#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Linux/drivers/serial/SerialPacketController.h"

#include <QByteArray>

// The serial packet link as the meter test board's clients use it: bodies as
// byte arrays, and a body over the frame's limit refused here, before its
// length is narrowed to the link's 16 bits, so an oversized body is never
// sent cut short. Every time-out can be stretched for a loaded host.
class PazzikSerialClient : public SerialPacketController
{
    Q_OBJECT

public:
    PazzikSerialClient(const QString& portName, qint32 baud, qint32 txPin, quint8 addr, QObject* parent = nullptr)
        : SerialPacketController(portName, baud, txPin, addr, parent)
    {
    }

    // Multiplies every exchange's time-out; 1 is the boards' own.
    void setTimeoutScale(qint32 scale) { timeoutScale = qMax(1, scale); }

    // Acknowledged (or, on a link that does not wait, just sent); no reply read.
    ErrorCodeString send(quint8 cmd0, quint8 cmd1, const QByteArray& body, qint32 timeout, qint32 attempts = 1);
    // With a reply of exactly expectedLength bytes, or -1 for any length up to
    // the frame's limit; reply is written only on success.
    ErrorCodeString request(quint8 cmd0, quint8 cmd1, const QByteArray& body, QByteArray& reply,
                            qint32 expectedLength, qint32 timeout, qint32 attempts = 1);
    static ErrorCodeString checkBody(const QByteArray& body);

private:
    qint32 timeoutScale = 1;
};
