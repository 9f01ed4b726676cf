#include "Projects/Pazzik/VrmStatus.h"

#include "Common/structs/db/RecordFields.h"

#include <tuple>

namespace {
constexpr auto vrmStatusFields = std::make_tuple(recordField("addr", &VrmStatus::addr),
                                                 recordField("meterConnected", &VrmStatus::meterConnected),
                                                 recordField("releasePressed", &VrmStatus::releasePressed),
                                                 recordField("socketForm", &VrmStatus::socketForm),
                                                 recordField("disconnectMode", &VrmStatus::disconnectMode),
                                                 recordField("plcMode", &VrmStatus::plcMode),
                                                 recordField("currentModes", &VrmStatus::currentModes),
                                                 recordField("ampXfrmSorP", &VrmStatus::ampXfrmSorP),
                                                 recordField("auxXfrmEnabled", &VrmStatus::auxXfrmEnabled));
}

VrmStatus::VrmStatus(const QJsonValue& json)
{
    if (json.isObject())
        RecordFields::readJson(json.toObject(), *this, vrmStatusFields);
}

QJsonObject VrmStatus::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, vrmStatusFields);
    return object;
}

bool VrmStatus::operator==(const VrmStatus& other) const
{
    return RecordFields::equal(*this, other, vrmStatusFields);
}
