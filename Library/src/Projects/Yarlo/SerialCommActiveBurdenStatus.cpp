/*
 * Turns the active burden board's status record into JSON and back, and compares two such records.
 * Reading, writing and comparing all walk one field list, so a member named there takes part in
 * all three. The state travels as a name from a table, with SCANNING_STATE handed over as the
 * fallback in both directions.
 */
#include "Projects/Yarlo/SerialCommActiveBurdenStatus.h"

#include "Projects/Yarlo/SerialCommBoardFields.h"

// These texts are the JSON form of the state, so rewording one changes what readers of the record
// must accept.
const EnumNameMap<SerialCommActiveBurdenStatus::SCM_ABURDEN_STATE> SerialCommActiveBurdenStatus::aBurdenStateToStringMap = {
    {SerialCommActiveBurdenStatus::SCANNING_STATE, "Scanning"},
    {SerialCommActiveBurdenStatus::FIRMWARE_UPDATE_STATE, "Firmware Update"},
    {SerialCommActiveBurdenStatus::MONITORING_STATE, "Monitoring"},
};

QJsonValue toQJsonValue(SerialCommActiveBurdenStatus::SCM_ABURDEN_STATE value)
{
    return SerialCommActiveBurdenStatus::aBurdenStateToStringMap.toJson(value, SerialCommActiveBurdenStatus::SCANNING_STATE);
}

void fromQJsonVal(const QJsonValue& json, SerialCommActiveBurdenStatus::SCM_ABURDEN_STATE& value)
{
    SerialCommActiveBurdenStatus::aBurdenStateToStringMap.fromJson(json, value, SerialCommActiveBurdenStatus::SCANNING_STATE);
}

namespace {
constexpr auto boardFields = serialCommBoardFields<SerialCommActiveBurdenStatus>();
}

SerialCommActiveBurdenStatus::SerialCommActiveBurdenStatus(const QJsonValue& json)
{
    // A value that is not an object leaves the members as initialised.
    if (json.isObject())
        RecordFields::readJson(json.toObject(), *this, boardFields);
}

QJsonObject SerialCommActiveBurdenStatus::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, boardFields);
    return object;
}

bool SerialCommActiveBurdenStatus::operator==(const SerialCommActiveBurdenStatus& other) const
{
    return RecordFields::equal(*this, other, boardFields);
}
