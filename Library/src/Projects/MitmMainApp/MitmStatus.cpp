#include "Projects/MitmMainApp/MitmStatus.h"

#include "Common/structs/db/RecordFields.h"
#include "Common/structs/mcStructs/McWireFields.h"
#include "Common/structs/mcStructs/WireRecordRules.h"

#include <algorithm>
#include <tuple>

namespace {
// The temperatures are read apart: a peer may send fewer or more than three.
constexpr auto mitmStatusFields = std::make_tuple(
    recordField("btnSimEnabled", &MitmStatus::btnSimEnabled),
    recordField("cableType", &MitmStatus::cableType),
    recordField("compAvdd", &MitmStatus::compAvdd));

constexpr auto mitmStatusCompared = std::make_tuple(
    recordField("tempSensors", &MitmStatus::tempSensors),
    recordField("btnSimEnabled", &MitmStatus::btnSimEnabled),
    recordField("cableType", &MitmStatus::cableType),
    recordField("compAvdd", &MitmStatus::compAvdd));

constexpr auto mitmStatusWire = std::make_tuple(
    wireField(0, &MitmStatus::btnSimEnabled),
    wireField(1, &MitmStatus::cableType),
    wireField(4, &MitmStatus::tempSensors),
    wireField(16, &MitmStatus::compAvdd));
}

MitmStatus::MitmStatus(const QJsonValue& json)
{
    if (!json.isObject())
        return;
    const QJsonObject object = json.toObject();
    RecordFields::readJson(object, *this, mitmStatusFields);
    WireRecordRules::readLeadingEntries(object.value(QLatin1String("tempSensors")), tempSensors);
}

QJsonObject MitmStatus::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, mitmStatusFields);
    object.insert(QLatin1String("tempSensors"), tempSensors.toJsonArray());
    return object;
}

ErrorCodeString MitmStatus::fromWire(const QByteArray& bytes)
{
    return McWireFields::decode(bytes, wireSize, *this, mitmStatusWire);
}

QByteArray MitmStatus::toWire() const
{
    return McWireFields::encode(wireSize, *this, mitmStatusWire);
}

double MitmStatus::getMaxTemp() const
{
    const float m = std::max(tempSensors[0], tempSensors[1]);
    return std::max(m, tempSensors[2]);
}

QString MitmStatus::getCableTypeString() const
{
    switch (cableType) {
    case CCS1_CABLE:
        return QStringLiteral("CCS1 CABLE");
    case TESLA_ORIG_CABLE:
        return QStringLiteral("TESLA ORIG CABLE");
    case TESLA_NACS_CABLE:
        return QStringLiteral("TESLA NACS CABLE");
    default:
        return QStringLiteral("UNKNOWN CABLE");
    }
}

bool MitmStatus::operator==(const MitmStatus& other) const
{
    return WireRecordRules::exactlyEqual(*this, other, mitmStatusCompared);
}
