#pragma once

#include "Linux/drivers/serial/McController.h"

#include <QByteArray>

// What the console's two boards on the internal bus have in common: the bus
// port (230400 baud, transmit enabled by GPIO 92), commands without a reply,
// and commands whose reply is one fixed-layout record read at its offsets.
class ConsoleBoardController : public McController
{
    Q_OBJECT

public:
    static constexpr const char* busPortName = "/dev/ttymxc0";
    static constexpr qint32 busBaud = 230400;
    static constexpr qint32 txEnableGpio = 92;

    // The time a reply body of that length takes on the bus, frame included,
    // at the bus's baud rate.
    static qint32 lineTimeMs(qint32 bodyLength);

protected:
    ConsoleBoardController(quint8 address, QObject* parent);

    ErrorCodeString send(quint8 cmd0, quint8 cmd1, const QByteArray& body, qint32 timeoutMs, qint32 attempts);
    // The record is replaced only by a whole, valid reply.
    template <typename R>
    ErrorCodeString read(quint8 cmd0, quint8 cmd1, R& record, qint32 timeoutMs, qint32 attempts)
    {
        QByteArray reply(R::wireSize, '\0');
        ErrorCodeString result = ownCommand(cmd0, cmd1, nullptr, 0, reply.data(), R::wireSize, timeoutMs, attempts);
        if (result.errorCode == 0)
            result = record.fromWire(reply);
        return result;
    }
    // A status poll: a reply cut short (207) is asked for once more.
    template <typename R>
    ErrorCodeString readStatus(quint8 cmd0, R& record)
    {
        ErrorCodeString result = read(cmd0, 0, record, statusTimeoutMs, statusAttempts);
        if (result.errorCode == ERR_BPP_DATA_PAYLOAD_TIMEOUT)
            result = read(cmd0, 0, record, statusTimeoutMs, statusAttempts);
        return result;
    }

    static constexpr qint32 statusTimeoutMs = 150;
    static constexpr qint32 statusAttempts = 3;
    static constexpr qint32 commandTimeoutMs = 30;
    static constexpr qint32 commandAttempts = 3;
};
