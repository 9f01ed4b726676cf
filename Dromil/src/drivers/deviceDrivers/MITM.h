#pragma once

#include "Projects/MitmMainApp/MitmProductInfo.h"
#include "Projects/MitmMainApp/MitmStatus.h"
#include "drivers/deviceDrivers/PeripheralBusClient.h"

enum MITM_COMMANDS : quint32 {
    MITM_GET_STATUS = 100,
    MITM_GET_PRODUCT_INFO = 101, // not sent: the product block is read from the device data
    MITM_SET_PRODUCT_INFO = 102,
    MITM_ENABLE_SIM_BTN = 103,
};

// The man-in-the-middle observation cable at bus address 32.
class MITM : public PeripheralBusClient
{
public:
    static constexpr quint8 address = 32;

    explicit MITM(QObject* parent = nullptr) : PeripheralBusClient(address, parent) {}

    ErrorCodeString getStatus(MitmStatus& status)
    {
        QByteArray reply(MitmStatus::wireSize, '\0');
        ErrorCodeString err = own(MITM_GET_STATUS, 0, nullptr, 0, reply.data(), reply.size(), 30, 3);
        if (err.errorCode == 0)
            err = status.fromWire(reply);
        return err;
    }
    ErrorCodeString setMitmProductInfo(const MitmProductInfo& info)
    {
        const QByteArray body = info.toWire();
        return own(MITM_SET_PRODUCT_INFO, 0, body.constData(), quint16(body.size()), nullptr, 0, 60, 3);
    }
    // Simulates the connector's button (true) or releases it.
    ErrorCodeString setSimBtnEnable(bool pressed)
    {
        return own(MITM_ENABLE_SIM_BTN, pressed ? 1 : 0, nullptr, 0, nullptr, 0, 30, 3);
    }
};
