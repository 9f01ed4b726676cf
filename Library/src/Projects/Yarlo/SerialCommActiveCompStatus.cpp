/*
 * Gives the active compensation board's status record its JSON form, its reading and its
 * comparison, all driven by one field list fixed at compile time. The state enum goes through its
 * own name table, so IDLE_STATE is written as "Idle" and that name reads back as IDLE_STATE.
 */
#include "Projects/Yarlo/SerialCommActiveCompStatus.h"

#include "Projects/Yarlo/SerialCommBoardFields.h"

const EnumNameMap<SerialCommActiveCompStatus::SCM_ACOMP_STATE> SerialCommActiveCompStatus::aCompStateToStringMap = {
    {SerialCommActiveCompStatus::SCANNING_STATE, "Scanning"},
    {SerialCommActiveCompStatus::FIRMWARE_UPDATE_STATE, "Firmware Update"},
    {SerialCommActiveCompStatus::IDLE_STATE, "Idle"},
    {SerialCommActiveCompStatus::COMPENS_STATE, "Compensation"},
};

QJsonValue toQJsonValue(SerialCommActiveCompStatus::SCM_ACOMP_STATE value)
{
    return SerialCommActiveCompStatus::aCompStateToStringMap.toJson(value, SerialCommActiveCompStatus::SCANNING_STATE);
}

void fromQJsonVal(const QJsonValue& json, SerialCommActiveCompStatus::SCM_ACOMP_STATE& value)
{
    SerialCommActiveCompStatus::aCompStateToStringMap.fromJson(json, value, SerialCommActiveCompStatus::SCANNING_STATE);
}

namespace {
// Equality walks this list too, so two records that differ only in tickCounter are unequal.
constexpr auto serialCommActiveCompStatusBoardFields = serialCommBoardFields<SerialCommActiveCompStatus>();
}

SerialCommActiveCompStatus::SerialCommActiveCompStatus(const QJsonValue& json)
{
    // Without an object the record keeps its defaults: scanning state and zero counters.
    if (json.isObject())
        RecordFields::readJson(json.toObject(), *this, serialCommActiveCompStatusBoardFields);
}

QJsonObject SerialCommActiveCompStatus::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, serialCommActiveCompStatusBoardFields);
    return object;
}

bool SerialCommActiveCompStatus::operator==(const SerialCommActiveCompStatus& other) const
{
    return RecordFields::equal(*this, other, serialCommActiveCompStatusBoardFields);
}
