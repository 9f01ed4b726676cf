#pragma once

#include "Projects/Dornel7MainApp/Dornel7Status.h"
#include "drivers/deviceDrivers/PeripheralBusClient.h"

// The commands of the load box this program sends so far: its status and
// the way back to idle. The test modes come with the load-box test steps.
enum DORNEL7_COMMANDS : quint32 {
    DORNEL7_GET_STATUS = 100,
    DORNEL7_GOTO_MODE_IDLE = 101,
};

// The Dornel7 load box at bus address 18.
class Dornel7 : public PeripheralBusClient
{
public:
    static constexpr quint8 address = 18;

    explicit Dornel7(QObject* parent = nullptr) : PeripheralBusClient(address, parent) {}

    ErrorCodeString getStatus(Dornel7Status& status)
    {
        QByteArray reply(Dornel7Status::wireSize, '\0');
        ErrorCodeString err = own(DORNEL7_GET_STATUS, 0, nullptr, 0, reply.data(), reply.size(), 30, 3);
        if (err.errorCode == 0)
            err = status.fromWire(reply);
        return err;
    }
    ErrorCodeString gotoModeIdle() { return own(DORNEL7_GOTO_MODE_IDLE, 0, nullptr, 0, nullptr, 0, 30, 3); }
};
