#include "Projects/Dromil/DromilConfig.h"

#include "Common/structs/db/RecordFields.h"

#include <QJsonArray>
#include <QSet>

#include <tuple>

namespace {
constexpr auto dromilConfigIdentityFields = std::make_tuple(
    recordField("rev", &DromilConfig::rev),
    recordField("mainBoardSN", &DromilConfig::mainBoardSN),
    recordField("gfciBoardSN", &DromilConfig::gfciBoardSN),
    recordField("gpsBoardSN", &DromilConfig::gpsBoardSN),
    recordField("pbBoardSN", &DromilConfig::pbBoardSN),
    recordField("mainBoardPN", &DromilConfig::mainBoardPN),
    recordField("gfciBoardPN", &DromilConfig::gfciBoardPN),
    recordField("gpsBoardPN", &DromilConfig::gpsBoardPN),
    recordField("pbBoardPN", &DromilConfig::pbBoardPN),
    recordField("model", &DromilConfig::model),
    recordField("gfciMicroSwRev", &DromilConfig::gfciMicroSwRev),
    recordField("hwRev", &DromilConfig::hwRev),
    recordField("SOM", &DromilConfig::SOM));

constexpr auto dromilConfigStampFields = std::make_tuple(
    recordField("insertedBy", &DromilConfig::insertedBy),
    recordField("insertedDateTime", &DromilConfig::insertedDateTime));

constexpr int maxDistinctInlets = 3;

// Entries that are not strings give UNKNOWN rather than the element default
// (CCS1 AC), so that a malformed list never passes validation.
void readChargerTypes(const QJsonValue& json, QVector<PortType::PORT_TYPE>& types)
{
    if (!json.isArray())
        return;
    const QJsonArray array = json.toArray();
    types.clear();
    if (!JsonReadBudget::take(array.size(), sizeof(PortType::PORT_TYPE)))
        return;
    types.reserve(array.size());
    for (const QJsonValue& entry : array) {
        PortType::PORT_TYPE type = PortType::UNKNOWN;
        PortType::fromQJsonVal(entry, type);
        types.append(type);
    }
}

bool supportedByUnit(PortType::PORT_TYPE type)
{
    return PortType::isCcs1(type) || PortType::isTesla(type) || PortType::isChademo(type);
}

DromilConfig::EVSE_INLET_TYPE inletOf(PortType::PORT_TYPE type)
{
    if (PortType::isCcs2(type))
        return DromilConfig::CCS2_INLET;
    if (PortType::isTesla(type))
        return DromilConfig::TESLA_INLET;
    if (PortType::isChademo(type))
        return DromilConfig::CHADEMO_INLET;
    if (PortType::isGbt(type))
        return DromilConfig::GBT_INLET;
    if (PortType::isChaoji(type))
        return DromilConfig::CHAOJI_INLET;
    return DromilConfig::CCS1_INLET;
}
}

DromilConfig::DromilConfig(const QJsonValue& json)
{
    if (!json.isObject())
        return;
    const QJsonObject object = json.toObject();
    RecordFields::readJson(object, *this, dromilConfigIdentityFields);
    RecordFields::readJson(object, *this, dromilConfigStampFields);
    readChargerTypes(object.value(QLatin1String("availableChargerTypes")), availableChargerTypes);
}

QJsonObject DromilConfig::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, dromilConfigIdentityFields);
    object.insert(QLatin1String("availableChargerTypes"), toQJsonValue(availableChargerTypes));
    RecordFields::writeJson(object, *this, dromilConfigStampFields);
    return object;
}

ErrorCodeString DromilConfig::isValid() const
{
    QSet<qint32> inlets;
    for (PortType::PORT_TYPE type : availableChargerTypes) {
        if (!PortType::allPortTypes().contains(type))
            return ErrorCodeString(
                ERR_INTERNAL, QStringLiteral("An invalid charger type is included in availableChargerTypes config param"));
        if (!supportedByUnit(type))
            return ErrorCodeString(ERR_INTERNAL,
                                   PortType::toQString(type) + QStringLiteral(" is not currently supported by Fexo1"));
        inlets.insert(inletOf(type));
    }
    if (inlets.size() > maxDistinctInlets)
        return ErrorCodeString(ERR_INTERNAL, QStringLiteral("Fexo1 can only have up to 3 unique inlets"));
    return ErrorCodeString();
}

bool DromilConfig::operator==(const DromilConfig& other) const
{
    return RecordFields::equal(*this, other, dromilConfigIdentityFields)
           && availableChargerTypes == other.availableChargerTypes;
}
