#include "Projects/Yarlo/SerialCommActiveCompStatus.h"

#include "Projects/Yarlo/SerialCommBoardFields.h"

using C = SerialCommActiveCompStatus;

const EnumNameMap<C::SCM_ACOMP_STATE> C::aCompStateToStringMap = {
    {C::SCANNING_STATE, "Scanning"},
    {C::FIRMWARE_UPDATE_STATE, "Firmware Update"},
    {C::IDLE_STATE, "Idle"},
    {C::COMPENS_STATE, "Compensation"},
};

QJsonValue toQJsonValue(C::SCM_ACOMP_STATE value)
{
    return C::aCompStateToStringMap.toJson(value, C::SCANNING_STATE);
}

void fromQJsonVal(const QJsonValue& json, C::SCM_ACOMP_STATE& value)
{
    C::aCompStateToStringMap.fromJson(json, value, C::SCANNING_STATE);
}

namespace {
constexpr auto boardFields = serialCommBoardFields<C>();
}

C::SerialCommActiveCompStatus(const QJsonValue& json)
{
    if (json.isObject())
        RecordFields::readJson(json.toObject(), *this, boardFields);
}

QJsonObject C::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, boardFields);
    return object;
}

bool C::operator==(const SerialCommActiveCompStatus& other) const
{
    return RecordFields::equal(*this, other, boardFields);
}
