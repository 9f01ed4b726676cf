#include "structs/ChargerControllerStatus.h"

#include "Common/structs/db/RecordFields.h"
#include "structs/DecimalStateJson.h"

#include <QMap>

#include <tuple>

namespace {
// The step text of every state, built once.
const QMap<ChargerControllerStatus::CCM_STATE, QString> testStatusMap = {
    {ChargerControllerStatus::IDLE, "Idle"},
    {ChargerControllerStatus::TESTING_ERROR, "Unit encounters an error while testing"},
    {ChargerControllerStatus::CCS1_AC_EVSE_START_GOTO_STATE_B, "Setting control pilot to State B"},
    {ChargerControllerStatus::CCS1_AC_EVSE_WAIT_FOR_PROX_CONNECTION, "Waiting for connector to be inserted"},
    {ChargerControllerStatus::CCS1_AC_EVSE_START_WAIT_STATE_B2, "Waiting for control pilot to change to State B2"},
    {ChargerControllerStatus::CCS1_AC_EVSE_LOCK_CONNECTOR, "Locking the connector"},
    {ChargerControllerStatus::CCS1_AC_EVSE_WAIT_CONNECTOR_LOCKED, "Waiting for the connector to be locked"},
    {ChargerControllerStatus::CCS1_AC_EVSE_START_GOTO_STATE_C, "Setting control pilot to State C"},
    {ChargerControllerStatus::CCS1_AC_EVSE_START_WAIT_STATE_C, "Waiting for control pilot to change to State C"},
    {ChargerControllerStatus::CCS1_AC_EVSE_WAIT_STABLE_VOLTAGE, "Waiting for stable voltage"},
    {ChargerControllerStatus::CCS1_AC_EVSE_CHARGING, "Charging"},
    {ChargerControllerStatus::CCS1_AC_EVSE_STOP_GOTO_STATE_B, "Setting control pilot to State B"},
    {ChargerControllerStatus::CCS1_AC_EVSE_NOT_IN_STATE_C, "Waiting for control pilot to leave State C"},
    {ChargerControllerStatus::CCS1_AC_EVSE_STAY_IN_STATE_B_FOR_A_SECOND, "Stay in State B for a second"},
    {ChargerControllerStatus::CCS1_AC_EVSE_UNLOCK_CONNECTOR, "Unlocking the connector"},
    {ChargerControllerStatus::CCS1_AC_EVSE_WAIT_CONNECTOR_UNLOCKED, "Waiting for connector to be unlocked"},
    {ChargerControllerStatus::CCS1_AC_EVSE_STOP_GOTO_STATE_A, "Setting control pilot to State A"},
    {ChargerControllerStatus::CCS1_AC_EVSE_STOP_WAIT_STATE_A, "Waiting for control pilot to change to State A"},
    {ChargerControllerStatus::CCS1_DC_EVSE_START_GOTO_STATE_B, "Setting control pilot to State B"},
    {ChargerControllerStatus::CCS1_DC_EVSE_WAIT_FOR_PROX_CONNECTION, "Waiting for connector to be inserted"},
    {ChargerControllerStatus::CCS1_DC_EVSE_START_WAIT_STATE_B2, "Waiting for control pilot to change to State B2"},
    {ChargerControllerStatus::CCS1_DC_EVSE_PLC_INIT, "Creating TCP socket"},
    {ChargerControllerStatus::CCS1_DC_EVSE_PLC_START_SLAC, "SLAC running"},
    {ChargerControllerStatus::CCS1_DC_EVSE_PLC_SECC_DISCOVERY, "Performing SECC_Discovery"},
    {ChargerControllerStatus::CCS1_DC_EVSE_PLC_SUPPORTED_APP_PROTOCOL, "Checking for supported app protocol"},
    {ChargerControllerStatus::CCS1_DC_EVSE_PLC_SESSION_SETUP, "Setup test session"},
    {ChargerControllerStatus::CCS1_DC_EVSE_PLC_SERVICE_DISCOVERY, "Performing sevice discovery"},
    {ChargerControllerStatus::CCS1_DC_EVSE_PLC_SERVICE_PAYMENT_SELECTION, "Service payment selection"},
    {ChargerControllerStatus::CCS1_DC_EVSE_PLC_CONTRACT_AUTHENTICATION, "Contract authentication"},
    {ChargerControllerStatus::CCS1_DC_EVSE_PLC_CHARGE_PARAMETER_DISCOVERY, "Charge parameter discovery"},
    {ChargerControllerStatus::CCS1_DC_EVSE_LOCK_CONNECTOR, "Locking the connector"},
    {ChargerControllerStatus::CCS1_DC_EVSE_WAIT_CONNECTOR_LOCKED, "Waiting for the connector to be locked"},
    {ChargerControllerStatus::CCS1_DC_EVSE_GOTO_STATE_C, "Setting control pilot to State C"},
    {ChargerControllerStatus::CCS1_DC_EVSE_WAIT_STATE_C, "Waiting for control pilot to change to State C"},
    {ChargerControllerStatus::CCS1_DC_EVSE_PLC_CABLE_CHECK, "Cable Check"},
    {ChargerControllerStatus::CCS1_DC_EVSE_PLC_PRECHARGE, "Precharging"},
    {ChargerControllerStatus::CCS1_DC_EVSE_WAIT_PRECHARGE_VOLTAGE, "Waiting to reach precharge voltage"},
    {ChargerControllerStatus::CCS1_DC_EVSE_PRE_CHARGE_WAIT_LOADBOX, "Waiting for load box to start"},
    {ChargerControllerStatus::CCS1_DC_EVSE_PLC_START_CHARGE, "Start charging"},
    {ChargerControllerStatus::CCS1_DC_EVSE_CHARGING, "Charging"},
    {ChargerControllerStatus::CCS1_DC_EVSE_PLC_STOP_CHARGE, "Stop charging"},
    {ChargerControllerStatus::CCS1_DC_EVSE_WAIT_FOR_CURRENT_DROP, "Waiting for current to drop"},
    {ChargerControllerStatus::CCS1_DC_EVSE_STOP_GOTO_STATE_B, "Setting control pilot to State B"},
    {ChargerControllerStatus::CCS1_DC_EVSE_PLC_WELD_DETECT, "Welding detection"},
    {ChargerControllerStatus::CCS1_DC_EVSE_NOT_IN_STATE_C, "Waiting for control pilot to leave State C"},
    {ChargerControllerStatus::CCS1_DC_EVSE_STAY_IN_STATE_B_FOR_A_SECOND, "Stay in State B for a second"},
    {ChargerControllerStatus::CCS1_DC_EVSE_UNLOCK_CONNECTOR, "Unlocking the connector"},
    {ChargerControllerStatus::CCS1_DC_EVSE_WAIT_CONNECTOR_UNLOCKED, "Waiting for connector to be unlocked"},
    {ChargerControllerStatus::CCS1_DC_EVSE_PLC_STOP_SESSION, "Stop test session"},
    {ChargerControllerStatus::CCS1_DC_EVSE_PLC_CLOSE_SOCKETS, "Closing TCP socket"},
    {ChargerControllerStatus::CCS1_DC_EVSE_STOP_GOTO_STATE_A, "Setting control pilot to State A"},
    {ChargerControllerStatus::CCS1_DC_EVSE_STOP_WAIT_STATE_A, "Waiting for control pilot to change to State A"},
    {ChargerControllerStatus::TESLA_AC_EVSE_START_GOTO_STATE_B, "Setting control pilot to State B"},
    {ChargerControllerStatus::TESLA_AC_EVSE_WAIT_FOR_PROX_CONNECTION, "Waiting for connector to be inserted"},
    {ChargerControllerStatus::TELSA_AC_EVSE_START_WAIT_STATE_B2, "Waiting for control pilot to change to State B2"},
    {ChargerControllerStatus::TESLA_AC_EVSE_CAN_START, "Initializing CAN communications"},
    {ChargerControllerStatus::TESLA_AC_EVSE_WAIT_CAN_START, "Waiting for CAN communications to start"},
    {ChargerControllerStatus::TESLA_AC_EVSE_LOCK_CONNECTOR, "Locking the connector"},
    {ChargerControllerStatus::TESLA_AC_EVSE_WAIT_CONNECTOR_LOCKED, "Waiting for the connector to be locked"},
    {ChargerControllerStatus::TESLA_AC_EVSE_CAN_START_CHARGE, "Start charging"},
    {ChargerControllerStatus::TESLA_AC_EVSE_WAIT_STABLE_VOLTAGE, "Waiting for stable voltage"},
    {ChargerControllerStatus::TESLA_AC_EVSE_CHARGING, "Charging"},
    {ChargerControllerStatus::TESLA_AC_EVSE_CAN_STOP_CHARGE, "Stop charging"},
    {ChargerControllerStatus::TESLA_AC_EVSE_WAIT_FOR_STOP, "Waiting for charging to stop"},
    {ChargerControllerStatus::TESLA_AC_EVSE_WAIT_FOR_LAST_BILLING_INFO, "Getting last billing info"},
    {ChargerControllerStatus::TESLA_AC_EVSE_UNLOCK_CONNECTOR, "Unlocking the connector"},
    {ChargerControllerStatus::TESLA_AC_EVSE_WAIT_CONNECTOR_UNLOCKED, "Waiting for connector to be unlocked"},
    {ChargerControllerStatus::TESLA_AC_EVSE_DISABLE_CAN, "Stopping CAN communications"},
    {ChargerControllerStatus::TESLA_AC_EVSE_STOP_GOTO_STATE_A, "Setting control pilot to State A"},
    {ChargerControllerStatus::TESLA_AC_EVSE_STOP_WAIT_STATE_A, "Waiting for control pilot to change to State A"},
    {ChargerControllerStatus::CHADEMO_DC_EVSE_CHECK_FOR_PROX_CONNECTION, "Checking if prox is connected"},
    {ChargerControllerStatus::CHADEMO_DC_EVSE_WAIT_FOR_CHARGE_SEQ_SIGNAL_1, "Waiting for charge sequence signal 1 from the charger"},
    {ChargerControllerStatus::CHADEMO_DC_EVSE_CAN_START, "Initializing CAN communications"},
    {ChargerControllerStatus::CHADEMO_DC_EVSE_WAIT_CAN_START, "Waiting for charger's CAN communications to start"},
    {ChargerControllerStatus::CHADEMO_DC_EVSE_WAIT_AVAILABLE_CURRENT_OUTPUT, "Waiting for charger's available current output"},
    {ChargerControllerStatus::CHADEMO_DC_EVSE_ENABLE_VEH_CHARGE_PERMISSION, "Enabling vehicle charge permission"},
    {ChargerControllerStatus::CHADEMO_DC_EVSE_SET_VEHICLE_CHARGING_ENABLED, "Set vehicle charging enable to true"},
    {ChargerControllerStatus::CHADEMO_DC_EVSE_WAIT_FOR_CHARGE_SEQ_SIGNAL_2, "Waiting for charge sequence signal 2 from the charger"},
    {ChargerControllerStatus::CHADEMO_DC_EVSE_WAIT_LOADBOX, "Waiting for load box to start"},
    {ChargerControllerStatus::CHADEMO_DC_EVSE_START_CHARGE, "Start charging"},
    {ChargerControllerStatus::CHADEMO_DC_EVSE_WAIT_TO_CHARGE, "Wait for charging to start"},
    {ChargerControllerStatus::CHADEMO_DC_EVSE_CHARGING, "Charging"},
    {ChargerControllerStatus::CHADEMO_DC_EVSE_STOP_CHARGE, "Stop charging"},
    {ChargerControllerStatus::CHADEMO_DC_EVSE_DISABLE_VEH_CHARGE_PERMISSION, "Disabling vehicle charge permission"},
    {ChargerControllerStatus::CHADEMO_DC_EVSE_STOP_CURRENT_REQUEST, "Setting current request to zero"},
    {ChargerControllerStatus::CHADEMO_DC_EVSE_WAIT_FOR_STOP, "Waiting for charging to stop"},
    {ChargerControllerStatus::CHADEMO_DC_EVSE_WAIT_LOADBOX_TO_OPEN_CONTACTS, "Waiting for loadbox to open contacts"},
    {ChargerControllerStatus::CHADEMO_DC_EVSE_WAIT_CHARGER_STANDBY_MODE, "Waiting for charger to go to standby mode"},
    {ChargerControllerStatus::CHADEMO_DC_EVSE_DISABLE_CAN, "Stopping CAN communications"},
};

struct StateRange
{
    quint32 first;
    quint32 last;
    bool holds(quint32 state) const { return state >= first && state <= last; }
};

// Where each phase lies in the block of a port type's sequence. The Tesla AC
// sequence keeps the load box enabled through its stop.
struct SequencePhases
{
    PortType::PORT_TYPE portTypes[2];
    StateRange preChargeReady;
    StateRange charging;
    StateRange stopping;
    StateRange stopped;
};

const SequencePhases sequencePhases[] = {
    {{PortType::CCS1_AC, PortType::CCS1_AC}, {10, 10}, {10, 10}, {11, 17}, {13, 17}},
    {{PortType::CCS1_DC, PortType::TESLA_DC}, {37, 39}, {39, 39}, {40, 51}, {45, 51}},
    {{PortType::TESLA_AC, PortType::TESLA_AC}, {61, 69}, {61, 61}, {62, 69}, {64, 69}},
    {{PortType::CHADEMO, PortType::CHADEMO}, {78, 81}, {81, 81}, {82, 88}, {86, 88}},
};

const SequencePhases* phasesOf(PortType::PORT_TYPE portType)
{
    for (const SequencePhases& phases : sequencePhases) {
        if (phases.portTypes[0] == portType || phases.portTypes[1] == portType)
            return &phases;
    }
    return nullptr;
}

bool inPhase(const ChargerControllerStatus& status, StateRange SequencePhases::*phase)
{
    const SequencePhases* phases = phasesOf(status.chargeParam.portType);
    return phases && (phases->*phase).holds(status.ccmState);
}

// energizingState is neither written nor compared.
constexpr auto controllerStatusFields = std::make_tuple(
    recordField("tickCounter", &ChargerControllerStatus::tickCounter),
    recordField("ccmState", &ChargerControllerStatus::ccmState),
    recordField("stateCounter", &ChargerControllerStatus::stateCounter),
    recordField("chargeParam", &ChargerControllerStatus::chargeParam),
    recordField("protocolUsed", &ChargerControllerStatus::protocolUsed),
    recordField("maxVoltageLimit", &ChargerControllerStatus::maxVoltageLimit),
    recordField("maxCurrentLimit", &ChargerControllerStatus::maxCurrentLimit),
    recordField("maxAvailVoltage", &ChargerControllerStatus::maxAvailVoltage),
    recordField("maxAvailCurrent", &ChargerControllerStatus::maxAvailCurrent),
    recordField("actualTestVoltage", &ChargerControllerStatus::actualTestVoltage),
    recordField("actualTestCurrent", &ChargerControllerStatus::actualTestCurrent),
    recordField("setTestVoltage", &ChargerControllerStatus::setTestVoltage),
    recordField("setTestCurrent", &ChargerControllerStatus::setTestCurrent),
    recordField("pricePerKWh", &ChargerControllerStatus::pricePerKWh),
    recordField("evseEnergyReading", &ChargerControllerStatus::evseEnergyReading),
    recordField("evseSalesAmount", &ChargerControllerStatus::evseSalesAmount),
    recordField("lastKnownError", &ChargerControllerStatus::lastKnownError),
    recordField("lastKnownErrorState", &ChargerControllerStatus::lastKnownErrorState),
    recordField("errorReturnState", &ChargerControllerStatus::errorReturnState));
}

QJsonValue toQJsonValue(ChargerControllerStatus::CCM_STATE state)
{
    return DecimalStateJson::toJson(state);
}

void fromQJsonVal(const QJsonValue& json, ChargerControllerStatus::CCM_STATE& state)
{
    DecimalStateJson::fromJson(json, state);
}

ChargerControllerStatus::ChargerControllerStatus(const QJsonValue& json)
{
    if (json.isObject())
        RecordFields::readJson(json.toObject(), *this, controllerStatusFields);
}

QJsonObject ChargerControllerStatus::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, controllerStatusFields);
    return object;
}

bool ChargerControllerStatus::isPreChargeReady() const
{
    return inPhase(*this, &SequencePhases::preChargeReady);
}

bool ChargerControllerStatus::isCharging() const
{
    return inPhase(*this, &SequencePhases::charging);
}

bool ChargerControllerStatus::isStoppingTest() const
{
    return inPhase(*this, &SequencePhases::stopping);
}

bool ChargerControllerStatus::hasStoppedCharging() const
{
    return inPhase(*this, &SequencePhases::stopped);
}

QString ChargerControllerStatus::getEquivalentTestStatus() const
{
    return testStatusMap.value(ccmState);
}

bool ChargerControllerStatus::operator==(const ChargerControllerStatus& other) const
{
    return RecordFields::equal(*this, other, controllerStatusFields);
}
