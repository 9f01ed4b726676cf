#pragma once

#include "Linux/drivers/serial/McController.h"

// A board on the charger tester's peripheral bus ("/dev/ttymxc1", 921600
// baud, transmit enable on GPIO 91). Every time-out, the common commands'
// and the board's own, can be stretched by one factor for a loaded host.
class PeripheralBusClient : public McController
{
public:
    static constexpr const char* portName = "/dev/ttymxc1";
    static constexpr qint32 baud = 921600;
    static constexpr qint32 txEnableGpio = 91;

    PeripheralBusClient(quint8 address, QObject* parent)
        : McController(QString::fromLatin1(portName), baud, txEnableGpio, address, parent)
    {
    }

protected:
    // One of the board's own commands with its documented time-out.
    ErrorCodeString own(quint8 cmd0, quint8 cmd1, const void* body, quint16 length, void* reply, qint32 replyLength,
                        qint32 timeoutMs, qint32 attempts)
    {
        return ownCommand(cmd0, cmd1, body, length, reply, replyLength, timeoutMs, attempts);
    }
};
