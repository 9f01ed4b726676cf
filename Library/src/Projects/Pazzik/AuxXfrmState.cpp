#include "Projects/Pazzik/AuxXfrmState.h"

#include "Common/structs/db/RecordFields.h"
#include "Projects/Pazzik/WireBody.h"

#include <tuple>

namespace {
constexpr auto auxXfrmFields = std::make_tuple(recordField("source", &AuxXfrmState::source),
                                               recordField("vCenter", &AuxXfrmState::vCenter),
                                               recordField("vHigh", &AuxXfrmState::vHigh));
}

AuxXfrmState::AuxXfrmState(const QJsonValue& json)
{
    if (json.isObject())
        RecordFields::readJson(json.toObject(), *this, auxXfrmFields);
}

QJsonObject AuxXfrmState::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, auxXfrmFields);
    return object;
}

bool AuxXfrmState::operator==(const AuxXfrmState& other) const
{
    return WireBody::sameBytes(*this, other);
}
