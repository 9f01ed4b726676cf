#include "KevaruFixedConfig.h"

#include "Common/structs/db/RecordFields.h"

namespace {
using F = KevaruFixedConfig;

constexpr auto jsonFields = std::make_tuple(
    recordField("softwareRev", &F::softwareRev), recordField("linuxRev", &F::linuxRev),
    recordField("mbFpgaRev", &F::mbFpgaRev), recordField("ctFpgaRev", &F::ctFpgaRev),
    recordField("deviceModel", &F::deviceModel), recordField("deviceSerial", &F::deviceSerial),
    recordField("deviceCalDate", &F::deviceCalDate), recordField("thermalCutoff", &F::thermalCutoff),
    recordField("thermalRestore", &F::thermalRestore), recordField("dbSchemaRev", &F::dbSchemaRev),
    recordField("technician", &F::technician));
}

KevaruFixedConfig::KevaruFixedConfig(const QJsonValue& json)
{
    if (json.isObject())
        RecordFields::readJson(json.toObject(), *this, jsonFields);
}

QJsonObject KevaruFixedConfig::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, jsonFields);
    return object;
}

bool KevaruFixedConfig::operator==(const KevaruFixedConfig& other) const
{
    return RecordFields::equal(*this, other, jsonFields);
}
