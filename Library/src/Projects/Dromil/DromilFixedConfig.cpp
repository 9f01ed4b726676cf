#include "Projects/Dromil/DromilFixedConfig.h"

#include "Common/structs/db/RecordFields.h"

#include <tuple>

namespace {
constexpr auto dromilFixedConfigFields = std::make_tuple(
    recordField("softwareRev", &DromilFixedConfig::softwareRev),
    recordField("linuxRev", &DromilFixedConfig::linuxRev),
    recordField("fpgaRev", &DromilFixedConfig::fpgaRev),
    recordField("gfciDevInfo", &DromilFixedConfig::gfciDevInfo),
    recordField("dornel7DevInfo", &DromilFixedConfig::dornel7DevInfo),
    recordField("dornel7CalData", &DromilFixedConfig::dornel7CalData),
    recordField("dornel5DevInfo", &DromilFixedConfig::dornel5DevInfo),
    recordField("mitmDevInfo", &DromilFixedConfig::mitmDevInfo),
    recordField("mitmProductInfo", &DromilFixedConfig::mitmProductInfo),
    recordField("deviceModel", &DromilFixedConfig::deviceModel),
    recordField("deviceSerial", &DromilFixedConfig::deviceSerial),
    recordField("deviceCalDate", &DromilFixedConfig::deviceCalDate),
    recordField("thermalCutoff", &DromilFixedConfig::thermalCutoff),
    recordField("thermalRestore", &DromilFixedConfig::thermalRestore),
    recordField("dbSchemaRev", &DromilFixedConfig::dbSchemaRev),
    recordField("buildDate", &DromilFixedConfig::buildDate),
    recordField("buildTime", &DromilFixedConfig::buildTime));
}

DromilFixedConfig::DromilFixedConfig(const QJsonValue& json)
{
    if (json.isObject())
        RecordFields::readJson(json.toObject(), *this, dromilFixedConfigFields);
}

QJsonObject DromilFixedConfig::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, dromilFixedConfigFields);
    return object;
}

bool DromilFixedConfig::operator==(const DromilFixedConfig& other) const
{
    return RecordFields::equal(*this, other, dromilFixedConfigFields);
}

bool DromilFixedConfig::isConnected(const SerialMcDeviceInfo& info)
{
    return info.bootLoaderVersion != Version() || info.mainAppVersion != Version();
}
