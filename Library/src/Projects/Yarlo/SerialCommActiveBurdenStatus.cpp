#include "Projects/Yarlo/SerialCommActiveBurdenStatus.h"

#include "Projects/Yarlo/SerialCommBoardFields.h"

using C = SerialCommActiveBurdenStatus;

const EnumNameMap<C::SCM_ABURDEN_STATE> C::aBurdenStateToStringMap = {
    {C::SCANNING_STATE, "Scanning"},
    {C::FIRMWARE_UPDATE_STATE, "Firmware Update"},
    {C::MONITORING_STATE, "Monitoring"},
};

QJsonValue toQJsonValue(C::SCM_ABURDEN_STATE value)
{
    return C::aBurdenStateToStringMap.toJson(value, C::SCANNING_STATE);
}

void fromQJsonVal(const QJsonValue& json, C::SCM_ABURDEN_STATE& value)
{
    C::aBurdenStateToStringMap.fromJson(json, value, C::SCANNING_STATE);
}

namespace {
constexpr auto boardFields = serialCommBoardFields<C>();
}

C::SerialCommActiveBurdenStatus(const QJsonValue& json)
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

bool C::operator==(const SerialCommActiveBurdenStatus& other) const
{
    return RecordFields::equal(*this, other, boardFields);
}
