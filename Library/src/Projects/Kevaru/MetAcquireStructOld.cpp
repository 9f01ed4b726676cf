/*
 * Moves the legacy acquisition settings to and from JSON and compares them, all three through one
 * field tuple, so a member missing from the tuple is neither stored nor compared.
 */
#include "MetAcquireStructOld.h"

#include "Common/structs/db/RecordFields.h"

namespace {
using A = MetAcquireStructOld;
constexpr auto fields = std::make_tuple(
    recordField("runTime", &A::runTime), recordField("numPulses", &A::numPulses),
    recordField("pointsPerCycle", &A::pointsPerCycle),
    recordField("fundamentalFrequency", &A::fundamentalFrequency), recordField("powerPair", &A::powerPair));
}

MetAcquireStructOld::MetAcquireStructOld(const QJsonValue& json)
{
    // toObject() turns anything that is not an object into an empty one, so no key is found then.
    RecordFields::readJson(json.toObject(), *this, fields);
}

QJsonObject MetAcquireStructOld::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, fields);
    return object;
}

bool MetAcquireStructOld::operator==(const MetAcquireStructOld& other) const
{
    return RecordFields::equal(*this, other, fields);
}
