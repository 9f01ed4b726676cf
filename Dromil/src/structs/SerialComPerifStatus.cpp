#include "structs/SerialComPerifStatus.h"

#include "Common/structs/db/RecordFields.h"
#include "structs/DecimalStateJson.h"

#include <QByteArray>
#include <QMap>

#include <tuple>

namespace {
using PerifState = SerialComPerifStatus::SCM_PERIF_STATE;

// Step texts, built once: the load boxes' for every state, the cable's for
// the states its machine goes through.
const QMap<PerifState, QString> loadBoxTestStatusMap = {
    {SerialComPerifStatus::PERIF_SCANNING_STATE, "Scanning for connected peripheral"},
    {SerialComPerifStatus::PERIF_TESTING_ERROR, "Load box is in error state"},
    {SerialComPerifStatus::PERIF_MONITORING_INCOMPATIBLE_SW, "Monitoring load box (incompatible firmware)"},
    {SerialComPerifStatus::PERIF_MONITORING, "Monitoring load box"},
    {SerialComPerifStatus::PERIF_TURN_OFF_POWER, "Resetting load box"},
    {SerialComPerifStatus::PERIF_TURN_ON_POWER, "Powering on load box"},
    {SerialComPerifStatus::PERIF_PING_DEVICE, "Checking if load box is powered on"},
    {SerialComPerifStatus::PERIF_FIRMWARE_UDATE, "Checking and updating load box firmware"},
    {SerialComPerifStatus::PERIF_START_SELF_TEST, "Conducting load box self-test"},
    {SerialComPerifStatus::PERIF_WAIT_SELF_TEST_TO_FINISH, "Waiting for load box self-test to finish"},
    {SerialComPerifStatus::PERIF_TURN_OFF_POWER_2, "Resetting load box"},
    {SerialComPerifStatus::PERIF_TURN_ON_POWER_2, "Powering on load box"},
    {SerialComPerifStatus::PERIF_PING_DEVICE_2, "Checking if load box is powered on"},
    {SerialComPerifStatus::PERIF_WAIT_FOR_PRECHARGE_READY, "Load box is ready for testing"},
    {SerialComPerifStatus::PERIF_ENABLE_TEST_MODE, "Enable test mode in load box"},
    {SerialComPerifStatus::PERIF_WAIT_FOR_CORRECT_DEVICE_SUBSTATE, "Wait for the load box to be in test mode"},
    {SerialComPerifStatus::PERIF_AC_ADJUST_BURDEN, "Adjusting applied burden"},
    {SerialComPerifStatus::PERIF_DORNEL7_DC_ENABLE_ACDC_PWR_SUPPLY, "Enabling AC-DC power supply"},
    {SerialComPerifStatus::PERIF_DORNEL5_DC_TEST_MODE, "DC test running"},
    {SerialComPerifStatus::PERIF_WAIT_FOR_TEST_TO_FINISH, "Waiting for test to finish"},
};

const QMap<PerifState, QString> mitmTestStatusMap = {
    {SerialComPerifStatus::PERIF_SCANNING_STATE, "Scanning for connected peripheral"},
    {SerialComPerifStatus::PERIF_TESTING_ERROR, "MITM cable is in error state"},
    {SerialComPerifStatus::PERIF_MONITORING_INCOMPATIBLE_SW, "Monitoring MITM cable (incompatible firmware)"},
    {SerialComPerifStatus::PERIF_MONITORING, "Monitoring MITM cable"},
    {SerialComPerifStatus::PERIF_TURN_OFF_POWER, "Resetting MITM cable"},
    {SerialComPerifStatus::PERIF_TURN_ON_POWER, "Powering on MITM cable"},
    {SerialComPerifStatus::PERIF_PING_DEVICE, "Checking if MITM cable is powered on"},
    {SerialComPerifStatus::PERIF_FIRMWARE_UDATE, "Checking and updating MITM cable firmware"},
    {SerialComPerifStatus::PERIF_WAIT_FOR_TEST_TO_FINISH, "Waiting for test to finish"},
};

bool perifStateIn(PerifState state, PerifState first, PerifState last)
{
    return state >= first && state <= last;
}

// The first size bytes of a device data block's reserved area.
QByteArray reservedBytes(const McDeviceData& data, int size)
{
    return QByteArray(reinterpret_cast<const char*>(data.padding), size);
}

constexpr auto scmPerifFields = std::make_tuple(
    recordField("tickCounter", &SerialComPerifStatus::tickCounter),
    recordField("connectedDevice", &SerialComPerifStatus::connectedDevice),
    recordField("perifState", &SerialComPerifStatus::perifState),
    recordField("portType", &SerialComPerifStatus::portType),
    recordField("isIncompatibleSw", &SerialComPerifStatus::isIncompatibleSw),
    recordField("dornel7DevData", &SerialComPerifStatus::dornel7DevData),
    recordField("dornel7Status", &SerialComPerifStatus::dornel7Status),
    recordField("dornel5DevData", &SerialComPerifStatus::dornel5DevData),
    recordField("dornel5Status", &SerialComPerifStatus::dornel5Status),
    recordField("mitmDevData", &SerialComPerifStatus::mitmDevData),
    recordField("mitmStatus", &SerialComPerifStatus::mitmStatus),
    recordField("runningAppInfo", &SerialComPerifStatus::runningAppInfo),
    recordField("lastKnownError", &SerialComPerifStatus::lastKnownError),
    recordField("lastKnownErrorState", &SerialComPerifStatus::lastKnownErrorState),
    recordField("errorReturnState", &SerialComPerifStatus::errorReturnState));
}

QJsonValue toQJsonValue(SerialComPerifStatus::SCM_PERIF_DEVICE device)
{
    return DecimalStateJson::toJson(device);
}

void fromQJsonVal(const QJsonValue& json, SerialComPerifStatus::SCM_PERIF_DEVICE& device)
{
    DecimalStateJson::fromJson(json, device);
}

QJsonValue toQJsonValue(SerialComPerifStatus::SCM_PERIF_STATE state)
{
    return DecimalStateJson::toJson(state);
}

void fromQJsonVal(const QJsonValue& json, SerialComPerifStatus::SCM_PERIF_STATE& state)
{
    DecimalStateJson::fromJson(json, state);
}

SerialComPerifStatus::SerialComPerifStatus(const QJsonValue& json)
{
    if (json.isObject())
        RecordFields::readJson(json.toObject(), *this, scmPerifFields);
}

QJsonObject SerialComPerifStatus::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, scmPerifFields);
    return object;
}

bool SerialComPerifStatus::isInMonitoringState() const
{
    return perifStateIn(perifState, PERIF_MONITORING_INCOMPATIBLE_SW, PERIF_MONITORING);
}

bool SerialComPerifStatus::isInResetAndConfiguringState() const
{
    return perifStateIn(perifState, PERIF_TURN_OFF_POWER, PERIF_FIRMWARE_UDATE);
}

bool SerialComPerifStatus::isInWaitTest() const
{
    return perifStateIn(perifState, PERIF_WAIT_FOR_PRECHARGE_READY, PERIF_WAIT_FOR_TEST_TO_FINISH);
}

bool SerialComPerifStatus::isLoadEnabled() const
{
    return perifStateIn(perifState, PERIF_WAIT_FOR_CORRECT_DEVICE_SUBSTATE, PERIF_WAIT_FOR_TEST_TO_FINISH);
}

QString SerialComPerifStatus::getEquivalentTestStatus() const
{
    const auto& texts = connectedDevice == PERIF_MITM_CONNECTED ? mitmTestStatusMap : loadBoxTestStatusMap;
    return texts.value(perifState);
}

Dornel7CalibrationData SerialComPerifStatus::getDornel7CalibrationData() const
{
    Dornel7CalibrationData calibration;
    calibration.fromWire(reservedBytes(dornel7DevData, Dornel7CalibrationData::wireSize));
    return calibration;
}

MitmProductInfo SerialComPerifStatus::getMitmProductInfo() const
{
    MitmProductInfo info;
    info.fromWire(reservedBytes(mitmDevData, MitmProductInfo::wireSize));
    return info;
}

bool SerialComPerifStatus::operator==(const SerialComPerifStatus& other) const
{
    return RecordFields::equal(*this, other, scmPerifFields) && boardFinds == other.boardFinds;
}
