#pragma once

#include "Projects/Dornel5MainApp/Dornel5ChargeParameter.h"
#include "Projects/Dornel5MainApp/Dornel5Status.h"
#include "drivers/deviceDrivers/PeripheralBusClient.h"

// The load box's commands; 108 (its ADC samples) is never sent.
enum DORNEL5_COMMANDS : quint32 {
    DORNEL5_GET_STATUS = 100,
    DORNEL5_GOTO_MODE_IDLE = 101,
    DORNEL5_GOTO_MODE_SELF_TEST = 102,
    DORNEL5_GOTO_MODE_AC_SINGLE_PHASE = 103,
    DORNEL5_GOTO_MODE_DC_400V = 104,
    DORNEL5_GOTO_MODE_DC_800V = 105,
    DORNEL5_START_DC_POST_CHARGE_MODE = 106,
    DORNEL5_AC_SINGLE_PHASE_ADJUST_BURDEN = 107,
    DORNEL5_GET_ADC3_VALUES = 108,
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
    ErrorCodeString gotoModeSelfTest() { return own(DORNEL5_GOTO_MODE_SELF_TEST, 0, nullptr, 0, nullptr, 0, 30, 3); }
    ErrorCodeString gotoModeAcTest(const Dornel5ChargeParameter& param)
    {
        return withParameter(DORNEL5_GOTO_MODE_AC_SINGLE_PHASE, param);
    }
    ErrorCodeString gotoModeDc400V(const Dornel5ChargeParameter& param)
    {
        return withParameter(DORNEL5_GOTO_MODE_DC_400V, param);
    }
    ErrorCodeString gotoModeDc800V(const Dornel5ChargeParameter& param)
    {
        return withParameter(DORNEL5_GOTO_MODE_DC_800V, param);
    }
    ErrorCodeString startDcPostChargeMode()
    {
        return own(DORNEL5_START_DC_POST_CHARGE_MODE, 0, nullptr, 0, nullptr, 0, 30, 3);
    }
    ErrorCodeString adjustAcBurden(const Dornel5ChargeParameter& param)
    {
        return withParameter(DORNEL5_AC_SINGLE_PHASE_ADJUST_BURDEN, param);
    }

private:
    ErrorCodeString withParameter(quint8 cmd0, const Dornel5ChargeParameter& param)
    {
        const QByteArray body = param.toWire();
        return own(cmd0, 0, body.constData(), quint16(body.size()), nullptr, 0, 30, 3);
    }
};
