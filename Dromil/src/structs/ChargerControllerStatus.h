#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/jsonable/I_Jsonable.h"
#include "structs/ChargeParameter.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>

// The charger controller's snapshot, broadcast once a tick: the state of
// the running charging sequence, the session's request and protocol, the
// charger's limits and the operating point, and the last error. The
// queries tell the core and the serial peripheral worker which phase of the
// session the state belongs to, per port type.
class ChargerControllerStatus : public I_Jsonable
{
public:
    // The four sequences in one range, each a contiguous block: 0 and 1
    // shared, 2-17 CCS1 AC, 18-51 CCS1 DC, 52-69 Tesla AC, 70-88 CHAdeMO.
    enum CCM_STATE : quint32 {
        IDLE = 0,
        TESTING_ERROR = 1,
        CCS1_AC_EVSE_START_GOTO_STATE_B = 2,
        CCS1_AC_EVSE_WAIT_FOR_PROX_CONNECTION = 3,
        CCS1_AC_EVSE_START_WAIT_STATE_B2 = 4,
        CCS1_AC_EVSE_LOCK_CONNECTOR = 5,
        CCS1_AC_EVSE_WAIT_CONNECTOR_LOCKED = 6,
        CCS1_AC_EVSE_START_GOTO_STATE_C = 7,
        CCS1_AC_EVSE_START_WAIT_STATE_C = 8,
        CCS1_AC_EVSE_WAIT_STABLE_VOLTAGE = 9,
        CCS1_AC_EVSE_CHARGING = 10,
        CCS1_AC_EVSE_STOP_GOTO_STATE_B = 11,
        CCS1_AC_EVSE_NOT_IN_STATE_C = 12,
        CCS1_AC_EVSE_STAY_IN_STATE_B_FOR_A_SECOND = 13,
        CCS1_AC_EVSE_UNLOCK_CONNECTOR = 14,
        CCS1_AC_EVSE_WAIT_CONNECTOR_UNLOCKED = 15,
        CCS1_AC_EVSE_STOP_GOTO_STATE_A = 16,
        CCS1_AC_EVSE_STOP_WAIT_STATE_A = 17,
        CCS1_DC_EVSE_START_GOTO_STATE_B = 18,
        CCS1_DC_EVSE_WAIT_FOR_PROX_CONNECTION = 19,
        CCS1_DC_EVSE_START_WAIT_STATE_B2 = 20,
        CCS1_DC_EVSE_PLC_INIT = 21,
        CCS1_DC_EVSE_PLC_START_SLAC = 22,
        CCS1_DC_EVSE_PLC_SECC_DISCOVERY = 23,
        CCS1_DC_EVSE_PLC_SUPPORTED_APP_PROTOCOL = 24,
        CCS1_DC_EVSE_PLC_SESSION_SETUP = 25,
        CCS1_DC_EVSE_PLC_SERVICE_DISCOVERY = 26,
        CCS1_DC_EVSE_PLC_SERVICE_PAYMENT_SELECTION = 27,
        CCS1_DC_EVSE_PLC_CONTRACT_AUTHENTICATION = 28,
        CCS1_DC_EVSE_PLC_CHARGE_PARAMETER_DISCOVERY = 29,
        CCS1_DC_EVSE_LOCK_CONNECTOR = 30,
        CCS1_DC_EVSE_WAIT_CONNECTOR_LOCKED = 31,
        CCS1_DC_EVSE_GOTO_STATE_C = 32,
        CCS1_DC_EVSE_WAIT_STATE_C = 33,
        CCS1_DC_EVSE_PLC_CABLE_CHECK = 34,
        CCS1_DC_EVSE_PLC_PRECHARGE = 35,
        CCS1_DC_EVSE_WAIT_PRECHARGE_VOLTAGE = 36,
        CCS1_DC_EVSE_PRE_CHARGE_WAIT_LOADBOX = 37,
        CCS1_DC_EVSE_PLC_START_CHARGE = 38,
        CCS1_DC_EVSE_CHARGING = 39,
        CCS1_DC_EVSE_PLC_STOP_CHARGE = 40,
        CCS1_DC_EVSE_WAIT_FOR_CURRENT_DROP = 41,
        CCS1_DC_EVSE_STOP_GOTO_STATE_B = 42,
        CCS1_DC_EVSE_PLC_WELD_DETECT = 43,
        CCS1_DC_EVSE_NOT_IN_STATE_C = 44,
        CCS1_DC_EVSE_STAY_IN_STATE_B_FOR_A_SECOND = 45,
        CCS1_DC_EVSE_UNLOCK_CONNECTOR = 46,
        CCS1_DC_EVSE_WAIT_CONNECTOR_UNLOCKED = 47,
        CCS1_DC_EVSE_PLC_STOP_SESSION = 48,
        CCS1_DC_EVSE_PLC_CLOSE_SOCKETS = 49,
        CCS1_DC_EVSE_STOP_GOTO_STATE_A = 50,
        CCS1_DC_EVSE_STOP_WAIT_STATE_A = 51,
        TESLA_AC_EVSE_START_GOTO_STATE_B = 52,
        TESLA_AC_EVSE_WAIT_FOR_PROX_CONNECTION = 53,
        TELSA_AC_EVSE_START_WAIT_STATE_B2 = 54,
        TESLA_AC_EVSE_CAN_START = 55,
        TESLA_AC_EVSE_WAIT_CAN_START = 56,
        TESLA_AC_EVSE_LOCK_CONNECTOR = 57,
        TESLA_AC_EVSE_WAIT_CONNECTOR_LOCKED = 58,
        TESLA_AC_EVSE_CAN_START_CHARGE = 59,
        TESLA_AC_EVSE_WAIT_STABLE_VOLTAGE = 60,
        TESLA_AC_EVSE_CHARGING = 61,
        TESLA_AC_EVSE_CAN_STOP_CHARGE = 62,
        TESLA_AC_EVSE_WAIT_FOR_STOP = 63,
        TESLA_AC_EVSE_WAIT_FOR_LAST_BILLING_INFO = 64,
        TESLA_AC_EVSE_UNLOCK_CONNECTOR = 65,
        TESLA_AC_EVSE_WAIT_CONNECTOR_UNLOCKED = 66,
        TESLA_AC_EVSE_DISABLE_CAN = 67,
        TESLA_AC_EVSE_STOP_GOTO_STATE_A = 68,
        TESLA_AC_EVSE_STOP_WAIT_STATE_A = 69,
        CHADEMO_DC_EVSE_CHECK_FOR_PROX_CONNECTION = 70,
        CHADEMO_DC_EVSE_WAIT_FOR_CHARGE_SEQ_SIGNAL_1 = 71,
        CHADEMO_DC_EVSE_CAN_START = 72,
        CHADEMO_DC_EVSE_WAIT_CAN_START = 73,
        CHADEMO_DC_EVSE_WAIT_AVAILABLE_CURRENT_OUTPUT = 74,
        CHADEMO_DC_EVSE_ENABLE_VEH_CHARGE_PERMISSION = 75,
        CHADEMO_DC_EVSE_SET_VEHICLE_CHARGING_ENABLED = 76,
        CHADEMO_DC_EVSE_WAIT_FOR_CHARGE_SEQ_SIGNAL_2 = 77,
        CHADEMO_DC_EVSE_WAIT_LOADBOX = 78,
        CHADEMO_DC_EVSE_START_CHARGE = 79,
        CHADEMO_DC_EVSE_WAIT_TO_CHARGE = 80,
        CHADEMO_DC_EVSE_CHARGING = 81,
        CHADEMO_DC_EVSE_STOP_CHARGE = 82,
        CHADEMO_DC_EVSE_DISABLE_VEH_CHARGE_PERMISSION = 83,
        CHADEMO_DC_EVSE_STOP_CURRENT_REQUEST = 84,
        CHADEMO_DC_EVSE_WAIT_FOR_STOP = 85,
        CHADEMO_DC_EVSE_WAIT_LOADBOX_TO_OPEN_CONTACTS = 86,
        CHADEMO_DC_EVSE_WAIT_CHARGER_STANDBY_MODE = 87,
        CHADEMO_DC_EVSE_DISABLE_CAN = 88,
    };

    ChargerControllerStatus() = default;
    // Defaults, then each key present with its JSON type; a state is taken
    // only from text holding its number.
    explicit ChargerControllerStatus(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    // Phases of the session, from ccmState and the port type of chargeParam
    // alone; a port type without a sequence answers false.
    bool isPreChargeReady() const; // the load box may draw current
    bool isCharging() const;
    bool isStoppingTest() const;
    bool hasStoppedCharging() const; // the charger no longer delivers
    bool isDoneStoppingTest() const { return ccmState == IDLE; }
    bool isInIdleState() const { return ccmState == IDLE; }
    bool isInErrorState() const { return ccmState == TESTING_ERROR; }

    // The step text of ccmState; empty for a value without one.
    QString getEquivalentTestStatus() const;

    // energizingState takes no part.
    bool operator==(const ChargerControllerStatus& other) const;
    bool operator!=(const ChargerControllerStatus& other) const { return !(*this == other); }

    qint32 tickCounter = 0;
    CCM_STATE ccmState = IDLE;
    qint32 stateCounter = -1; // ticks in the state: -1 on entry, 0 on its first tick
    ChargeParameter chargeParam;
    QString protocolUsed;
    bool energizingState = false; // never set; not written
    double maxVoltageLimit = 0;
    double maxCurrentLimit = 0;
    double maxAvailVoltage = 0;
    double maxAvailCurrent = 0;
    double actualTestVoltage = 0;
    double actualTestCurrent = 0;
    double setTestVoltage = 0;
    double setTestCurrent = 0;
    double pricePerKWh = 0;
    double evseEnergyReading = 0;
    double evseSalesAmount = 0;
    ErrorCodeString lastKnownError;
    CCM_STATE lastKnownErrorState = IDLE;
    CCM_STATE errorReturnState = IDLE;
};

QJsonValue toQJsonValue(ChargerControllerStatus::CCM_STATE state);
void fromQJsonVal(const QJsonValue& json, ChargerControllerStatus::CCM_STATE& state);

Q_DECLARE_METATYPE(ChargerControllerStatus)
