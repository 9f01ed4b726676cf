#include "OrvaneDevice.h"

#include "Common/structs/jsonable/EnumNameMap.h"

namespace {
using Type = OrvaneDevice::ORVANE_DEVICE_TYPE;

const EnumNameMap<Type>& devToStringMap()
{
    static const EnumNameMap<Type> names = {
        {OrvaneDevice::PAZZIK, "Pazzik"},
        {OrvaneDevice::YARLO, "Yarlo"},
        {OrvaneDevice::FEXO19, "FEXO19"},
        {OrvaneDevice::DROMIL, "Dromil"},
        {OrvaneDevice::MITM, "Mitm"},
    };
    return names;
}
}

bool OrvaneDevice::isValid(ORVANE_DEVICE_TYPE type)
{
    return devToStringMap().contains(type);
}

bool OrvaneDevice::isMeterTestCapable(ORVANE_DEVICE_TYPE type)
{
    return type == PAZZIK || type == FEXO19;
}

QJsonValue toQJsonValue(OrvaneDevice::ORVANE_DEVICE_TYPE type)
{
    return devToStringMap().toJson(type, QStringLiteral("Unknown"));
}

void fromQJsonVal(const QJsonValue& json, OrvaneDevice::ORVANE_DEVICE_TYPE& type)
{
    devToStringMap().fromJson(json, type, OrvaneDevice::UNKNOWN);
}
