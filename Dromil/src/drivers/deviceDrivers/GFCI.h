#pragma once

#include "Projects/GfciMainApp/GfciGroundFaultParams.h"
#include "Projects/GfciMainApp/GfciProxStruct.h"
#include "Projects/GfciMainApp/GfciStatus.h"
#include "drivers/deviceDrivers/PeripheralBusClient.h"

#include <QMetaType>

enum GFCI_COMMANDS : quint32 {
    GFCI_GET_STATUS = 100,
    GFCI_SET_CP_PROX_INFO = 101,
    GFCI_SET_DORNEL_POWER_ENABLE = 102,
    GFCI_SET_ACTUATOR_LOCKED = 103,
    GFCI_SET_GROUND_FAULT_TEST = 104,
    GFCI_SET_DPT_VALUE = 105,
    GFCI_SET_CAN_RELAY_ENABLE = 106,
    GFCI_GET_ADC_VALUES = 107,
    GFCI_SET_MODE = 108,
    GFCI_SET_TESLA_AC_ENABLE = 109,
    GFCI_SET_BYPASS_CP_DIODE = 110,
    GFCI_SET_VEHICLE_CHARGE_PERMISSION = 111,
};

enum GFCI_MODE : quint32 {
    SIMULATION_MODE = 0,
    CCS1_AC_MITM_MODE = 1,
    CCS1_DC_MITM_MODE = 2,
    CCS2_AC_MITM_MODE = 3,
    CCS2_DC_MITM_MODE = 4,
    TESLA_AC_MITM_MODE = 5,
    TESLA_DC_MITM_MODE = 6,
    CHADEMO_MITM_MODE = 7,
    GBT_AC_MITM_MODE = 8,
    GBT_DC_MITM_MODE = 9,
    CHAOJI_MITM_MODE = 10,
};

// The connector lock actuators.
enum GFCI_ACTUATOR : quint32 {
    GFCI_ACTUATOR_CCS1 = 0,
    GFCI_ACTUATOR_CCS2 = 1,
    GFCI_ACTUATOR_TESLA = 2,
};

enum GFCI_DPT : quint32 {
    GFCI_DPT_RANGE = 0,
    GFCI_DPT_FEEDBACK = 1,
};

// The switches of the diagnostics page.
enum GfciDiagCtrl : quint32 {
    DORNEL_RELAY_ENABLE = 0,
    CAN_RELAY_ENABLE = 1,
    CCS1_ACTUATOR = 2,
    CCS2_ACTUATOR = 3,
    TESLA_ACTUATOR = 4,
};

// The GFCI board at bus address 16: the charger tester's interface to the
// charger's connector (pilot and proximity switches, locks, relays and the
// ground-fault injection). A value in the second command byte travels as
// its low 8 bits.
class GFCI : public PeripheralBusClient
{
public:
    static constexpr quint8 address = 16;

    explicit GFCI(QObject* parent = nullptr) : PeripheralBusClient(address, parent) {}

    ErrorCodeString getStatus(GfciStatus& status)
    {
        QByteArray reply(GfciStatus::wireSize, '\0');
        ErrorCodeString err = own(GFCI_GET_STATUS, 0, nullptr, 0, reply.data(), reply.size(), 30, 3);
        if (err.errorCode == 0)
            err = status.fromWire(reply);
        return err;
    }
    ErrorCodeString setGfciProx(const GfciProxStruct& prox)
    {
        const QByteArray body = prox.toWire();
        return own(GFCI_SET_CP_PROX_INFO, 0, body.constData(), quint16(body.size()), nullptr, 0, 30, 3);
    }
    ErrorCodeString setDornelPowerEnable(bool enable) { return flag(GFCI_SET_DORNEL_POWER_ENABLE, enable); }
    ErrorCodeString setActuatorLocked(GFCI_ACTUATOR actuator, bool locked)
    {
        const char body = locked ? 1 : 0;
        return own(GFCI_SET_ACTUATOR_LOCKED, quint8(actuator), &body, 1, nullptr, 0, 30, 3);
    }
    ErrorCodeString setGroundFaultTest(const GfciGroundFaultParams& params)
    {
        const QByteArray body = params.toWire();
        return own(GFCI_SET_GROUND_FAULT_TEST, 0, body.constData(), quint16(body.size()), nullptr, 0, 100, 1);
    }
    ErrorCodeString setCanRlyEnable(bool enable) { return flag(GFCI_SET_CAN_RELAY_ENABLE, enable); }
    ErrorCodeString setGfciMode(GFCI_MODE mode)
    {
        return own(GFCI_SET_MODE, quint8(mode), nullptr, 0, nullptr, 0, 30, 3);
    }
    ErrorCodeString setTeslaAcEnable(bool enable) { return flag(GFCI_SET_TESLA_AC_ENABLE, enable); }
    ErrorCodeString setBypassCpDiode(bool bypass) { return flag(GFCI_SET_BYPASS_CP_DIODE, bypass); }
    ErrorCodeString setVehicleChargePermission(bool permit)
    {
        return flag(GFCI_SET_VEHICLE_CHARGE_PERMISSION, permit);
    }

private:
    ErrorCodeString flag(GFCI_COMMANDS command, bool on)
    {
        return own(quint8(command), on ? 1 : 0, nullptr, 0, nullptr, 0, 30, 3);
    }
};

Q_DECLARE_METATYPE(GFCI_MODE)
Q_DECLARE_METATYPE(GFCI_ACTUATOR)
