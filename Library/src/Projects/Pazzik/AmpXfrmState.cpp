#include "Projects/Pazzik/AmpXfrmState.h"

#include "Common/structs/db/RecordFields.h"
#include "Projects/Pazzik/WireBody.h"

#include <tuple>

namespace {
constexpr auto ampXfrmFields = std::make_tuple(recordField("enabled", &AmpXfrmState::enabled),
                                               recordField("spVA", &AmpXfrmState::spVA),
                                               recordField("spVB", &AmpXfrmState::spVB),
                                               recordField("spVC", &AmpXfrmState::spVC));
}

AmpXfrmState::AmpXfrmState(const QJsonValue& json)
{
    if (json.isObject())
        RecordFields::readJson(json.toObject(), *this, ampXfrmFields);
}

QJsonObject AmpXfrmState::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, ampXfrmFields);
    return object;
}

bool AmpXfrmState::operator==(const AmpXfrmState& other) const
{
    return WireBody::sameBytes(*this, other);
}
