/*
 * Carries the comparator status record between its members, JSON and a fixed 32-byte body. Two
 * tables drive this: one names the fields for JSON and comparison, the other places them on the
 * wire. A new member has to be entered in both, or one of the forms silently loses it.
 */
#include "Projects/ActiveBurdenMainApp/ActiveBurdenCompStatus.h"

#include "Common/structs/db/RecordFields.h"
#include "Common/structs/mcStructs/McWireFields.h"

#include <tuple>

namespace {
using S = ActiveBurdenCompStatus;

// The names are the JSON keys, so renaming one breaks the exchange with existing JSON. Equality
// covers just the members listed here.
constexpr auto compFields = std::make_tuple(
    recordField("voltageRms", &S::voltageRms),
    recordField("currentRms", &S::currentRms),
    recordField("impedancePhase", &S::impedancePhase),
    recordField("isA1XA", &S::isA1XA),
    recordField("useTightTol", &S::useTightTol),
    recordField("isInDemagMode", &S::isInDemagMode),
    recordField("currentIsDetected", &S::currentIsDetected),
    recordField("stopAdjusting", &S::stopAdjusting));

// Three doubles fill bytes 0 to 23 and five one-byte flags follow at 24 to 28, which leaves 29 to
// 31 of the 32 unused.
constexpr auto compWire = std::make_tuple(
    wireField(0, &S::voltageRms),
    wireField(8, &S::currentRms),
    wireField(16, &S::impedancePhase),
    wireField(24, &S::isA1XA),
    wireField(25, &S::useTightTol),
    wireField(26, &S::isInDemagMode),
    wireField(27, &S::currentIsDetected),
    wireField(28, &S::stopAdjusting));
}

ActiveBurdenCompStatus::ActiveBurdenCompStatus(const QJsonValue& json)
{
    if (json.isObject())
        RecordFields::readJson(json.toObject(), *this, compFields);
}

QJsonObject ActiveBurdenCompStatus::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, compFields);
    return object;
}

ErrorCodeString ActiveBurdenCompStatus::fromWire(const QByteArray& bytes)
{
    return McWireFields::decode(bytes, wireSize, *this, compWire);
}

QByteArray ActiveBurdenCompStatus::toWire() const
{
    return McWireFields::encode(wireSize, *this, compWire);
}

// Lets a larger record embed this one at an offset.
ActiveBurdenCompStatus ActiveBurdenCompStatus::readAt(const QByteArray& bytes, int offset)
{
    ActiveBurdenCompStatus status;
    McWireFields::read(bytes, offset, status, compWire);
    return status;
}

void ActiveBurdenCompStatus::writeAt(QByteArray& bytes, int offset) const
{
    McWireFields::write(bytes, offset, *this, compWire);
}

bool ActiveBurdenCompStatus::operator==(const ActiveBurdenCompStatus& other) const
{
    return RecordFields::equal(*this, other, compFields);
}
