#pragma once

#include "Projects/Dornel5MainApp/Dornel5Status.h"
#include "drivers/deviceDrivers/PeripheralBusClient.h"

// The commands of the load box this program sends so far: its status and
// the way back to idle. The test modes come with the load-box test steps.
enum DORNEL5_COMMANDS : quint32 {
    DORNEL5_GET_STATUS = 100,
    DORNEL5_GOTO_MODE_IDLE = 101,
};

// The Dornel5 load box at bus address 19.
class Dornel5 : public PeripheralBusClient
{
public:
    static constexpr quint8 address = 19;

    explicit Dornel5(QObject* parent = nullptr) : PeripheralBusClient(address, parent) {}

    ErrorCodeString getStatus(Dornel5Status& status)
    {
        QByteArray reply(Dornel5Status::wireSize, '\0');
        ErrorCodeString err = own(DORNEL5_GET_STATUS, 0, nullptr, 0, reply.data(), reply.size(), 100, 3);
        if (err.errorCode == 0)
            err = status.fromWire(reply);
        return err;
    }
    ErrorCodeString gotoModeIdle() { return own(DORNEL5_GOTO_MODE_IDLE, 0, nullptr, 0, nullptr, 0, 30, 3); }
};
