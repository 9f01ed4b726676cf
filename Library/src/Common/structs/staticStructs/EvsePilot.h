#pragma once

#include <QJsonValue>
#include <QMetaType>

// Decoding of an EV charger's control-pilot (CP) and proximity-pilot (PP)
// readings into the states the charger tester reasons about.

// The *_DF states are the pilot seen while the tester holds a diode fault on
// the vehicle side. EVSE_CP_STATE_A_DF has a name but is never decoded.
enum EVSE_CP_STATE : quint32 {
    EVSE_CP_STATE_A = 0,
    EVSE_CP_STATE_B1 = 1,
    EVSE_CP_STATE_B2 = 2,
    EVSE_CP_STATE_C = 3,
    EVSE_CP_STATE_D = 4,
    EVSE_CP_STATE_E = 5,
    EVSE_CP_STATE_F = 6,
    EVSE_CP_STATE_A_DF = 7,
    EVSE_CP_STATE_B2_DF = 8,
    EVSE_CP_STATE_C_DF = 9,
    EVSE_CP_STATE_F_DF = 10,
    EVSE_CP_STATE_UNKNOWN = 11,
};

enum EVSE_PROX_STATUS : quint32 {
    EVSE_PROX_NOT_CONNECTED = 0,
    EVSE_PROX_CONNECTED = 1,
    EVSE_PROX_BUTTON_PRESSED = 2,
    EVSE_PROX_LEVEL_INVALID = 3,
};

// Plateau voltages of the CP line in volts; frequency of its PWM in hertz,
// 0 when the line does not oscillate.
EVSE_CP_STATE deriveEvseCpState(double cpHighVoltage, double cpLowVoltage, double cpFrequency);
// Current in amperes that the charger offers at a PWM duty cycle in percent.
double deriveEvseMaxCurrentFromCpLine(double cpDutyCycle);
EVSE_PROX_STATUS deriveEvseProxStatus(double ppVoltage);

// By name; names without a state read as EVSE_CP_STATE_UNKNOWN and
// EVSE_PROX_LEVEL_INVALID. A JSON value that is not a string leaves the
// target unchanged.
QJsonValue toQJsonValue(EVSE_CP_STATE state);
void fromQJsonVal(const QJsonValue& json, EVSE_CP_STATE& state);
QJsonValue toQJsonValue(EVSE_PROX_STATUS status);
void fromQJsonVal(const QJsonValue& json, EVSE_PROX_STATUS& status);

// Declared with the type: queued signals carry it, and a unity build may
// meet such a connection before any worker header.
Q_DECLARE_METATYPE(EVSE_CP_STATE)
