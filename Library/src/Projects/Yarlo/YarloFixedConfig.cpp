/*
 * Reads, writes and compares the facts the console gathers about itself. The model is handled
 * apart from the field list, because its keys share the top level of the JSON object with the
 * others.
 */
#include "Projects/Yarlo/YarloFixedConfig.h"

#include "Common/structs/db/RecordFields.h"

#include <tuple>

namespace {
using F = YarloFixedConfig;

// The model is absent here, so each method below has to deal with it explicitly.
constexpr auto ownFields = std::make_tuple(
    recordField("softwareRev", &F::softwareRev),
    recordField("linuxRev", &F::linuxRev),
    recordField("mbFpgaRev", &F::mbFpgaRev),
    recordField("deviceModel", &F::deviceModel),
    recordField("deviceSerial", &F::deviceSerial),
    recordField("deviceCalDate", &F::deviceCalDate),
    recordField("activeCompDevInfo", &F::activeCompDevInfo),
    recordField("activeBurdenDevInfo", &F::activeBurdenDevInfo),
    recordField("buildDate", &F::buildDate),
    recordField("buildTime", &F::buildTime));
}

YarloFixedConfig::YarloFixedConfig(const QJsonValue& json)
{
    if (!json.isObject())
        return;
    const QJsonObject object = json.toObject();
    RecordFields::readJson(object, *this, ownFields);
    // The model picks its keys out of the same whole object.
    model = YarloModel(object);
}

QJsonObject YarloFixedConfig::toJsonObj() const
{
    // Starting from the model's object and adding the own fields to it keeps the result flat.
    QJsonObject object = model.toJsonObj();
    RecordFields::writeJson(object, *this, ownFields);
    return object;
}

bool YarloFixedConfig::operator==(const YarloFixedConfig& other) const
{
    return RecordFields::equal(*this, other, ownFields) && model == other.model;
}
