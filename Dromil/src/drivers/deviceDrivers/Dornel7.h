#pragma once

#include "Projects/Dornel7MainApp/Dornel7ChargeParameter.h"
#include "Projects/Dornel7MainApp/Dornel7Status.h"
#include "drivers/deviceDrivers/PeripheralBusClient.h"

// The load box's commands. The calibration is read from the box's device
// data, so 107 and 108 are never sent.
enum DORNEL7_COMMANDS : quint32 {
    DORNEL7_GET_STATUS = 100,
    DORNEL7_GOTO_MODE_IDLE = 101,
    DORNEL7_GOTO_MODE_SELF_TEST = 102,
    DORNEL7_GOTO_MODE_AC_SINGLE_PHASE = 103,
    DORNEL7_GOTO_MODE_DC_400V = 104,
    DORNEL7_AC_SINGLE_PHASE_ADJUST_BURDEN = 105,
    DORNEL7_DC_ENABLE_AC_DC_PWR_SUPPLY = 106,
    DORNEL7_GET_CALIBRATION = 107,
    DORNEL7_SET_CALIBRATION = 108,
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
    ErrorCodeString gotoModeSelfTest() { return own(DORNEL7_GOTO_MODE_SELF_TEST, 0, nullptr, 0, nullptr, 0, 30, 3); }
    ErrorCodeString gotoModeAcTest(const Dornel7ChargeParameter& param)
    {
        return withParameter(DORNEL7_GOTO_MODE_AC_SINGLE_PHASE, param);
    }
    ErrorCodeString gotoModeDc400V(const Dornel7ChargeParameter& param)
    {
        return withParameter(DORNEL7_GOTO_MODE_DC_400V, param);
    }
    ErrorCodeString adjustBurden(const Dornel7ChargeParameter& param)
    {
        return withParameter(DORNEL7_AC_SINGLE_PHASE_ADJUST_BURDEN, param);
    }
    ErrorCodeString enableAcDcPwrSupply()
    {
        return own(DORNEL7_DC_ENABLE_AC_DC_PWR_SUPPLY, 0, nullptr, 0, nullptr, 0, 30, 3);
    }

private:
    ErrorCodeString withParameter(quint8 cmd0, const Dornel7ChargeParameter& param)
    {
        const QByteArray body = param.toWire();
        return own(cmd0, 0, body.constData(), quint16(body.size()), nullptr, 0, 30, 3);
    }
};
