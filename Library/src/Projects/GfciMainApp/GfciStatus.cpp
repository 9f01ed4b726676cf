#include "Projects/GfciMainApp/GfciStatus.h"

#include "Common/structs/db/RecordFields.h"
#include "Common/structs/mcStructs/McWireFields.h"
#include "Common/structs/mcStructs/WireRecordRules.h"

#include <tuple>

namespace {
// Everything but the temperatures, which are written apart and not compared.
constexpr auto gfciStatusFields = std::make_tuple(
    recordField("dornelEnabled", &GfciStatus::dornelEnabled),
    recordField("canRlyEnabled", &GfciStatus::canRlyEnabled),
    recordField("teslaAcEnabled", &GfciStatus::teslaAcEnabled),
    recordField("ccs1Locked", &GfciStatus::ccs1Locked),
    recordField("ccs2Locked", &GfciStatus::ccs2Locked),
    recordField("teslaLocked", &GfciStatus::teslaLocked),
    recordField("diodeBypassEnabled", &GfciStatus::diodeBypassEnabled),
    recordField("chademoConnProx", &GfciStatus::chademoConnProx),
    recordField("gfciMode", &GfciStatus::gfciMode),
    recordField("targetGf", &GfciStatus::targetGf),
    recordField("dpt1Val", &GfciStatus::dpt1Val),
    recordField("dpt2Val", &GfciStatus::dpt2Val),
    recordField("chargeSeqSignal1", &GfciStatus::chargeSeqSignal1),
    recordField("chargeSeqSignal2", &GfciStatus::chargeSeqSignal2),
    recordField("measuredGfAmps", &GfciStatus::measuredGfAmps),
    recordField("targetProx", &GfciStatus::targetProx),
    recordField("ppVoltage", &GfciStatus::ppVoltage),
    recordField("cpHighVoltage", &GfciStatus::cpHighVoltage),
    recordField("cpLowVoltage", &GfciStatus::cpLowVoltage),
    recordField("cpFrequency", &GfciStatus::cpFrequency),
    recordField("cpDutyCycle", &GfciStatus::cpDutyCycle));

constexpr auto gfciStatusWire = std::make_tuple(
    wireField(0, &GfciStatus::dornelEnabled),
    wireField(1, &GfciStatus::canRlyEnabled),
    wireField(2, &GfciStatus::teslaAcEnabled),
    wireField(3, &GfciStatus::ccs1Locked),
    wireField(4, &GfciStatus::ccs2Locked),
    wireField(5, &GfciStatus::teslaLocked),
    wireField(6, &GfciStatus::diodeBypassEnabled),
    wireField(7, &GfciStatus::chademoConnProx),
    wireField(8, &GfciStatus::gfciMode),
    wireField(12, &GfciStatus::targetGf),
    wireField(24, &GfciStatus::dpt1Val),
    wireField(25, &GfciStatus::dpt2Val),
    wireField(26, &GfciStatus::chargeSeqSignal1),
    wireField(27, &GfciStatus::chargeSeqSignal2),
    wireField(28, &GfciStatus::measuredGfAmps),
    wireField(32, &GfciStatus::targetProx),
    wireField(44, &GfciStatus::ppVoltage),
    wireField(48, &GfciStatus::cpHighVoltage),
    wireField(52, &GfciStatus::cpLowVoltage),
    wireField(56, &GfciStatus::cpFrequency),
    wireField(60, &GfciStatus::cpDutyCycle),
    wireField(64, &GfciStatus::tempSensors));
}

GfciStatus::GfciStatus(const QJsonValue& json)
{
    if (!json.isObject())
        return;
    const QJsonObject object = json.toObject();
    RecordFields::readJson(object, *this, gfciStatusFields);
    WireRecordRules::readLeadingEntries(object.value(QLatin1String("tempSensors")), tempSensors);
}

QJsonObject GfciStatus::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, gfciStatusFields);
    object.insert(QLatin1String("tempSensors"), tempSensors.toJsonArray());
    return object;
}

ErrorCodeString GfciStatus::fromWire(const QByteArray& bytes)
{
    return McWireFields::decode(bytes, wireSize, *this, gfciStatusWire);
}

QByteArray GfciStatus::toWire() const
{
    return McWireFields::encode(wireSize, *this, gfciStatusWire);
}

bool GfciStatus::operator==(const GfciStatus& other) const
{
    return WireRecordRules::exactlyEqual(*this, other, gfciStatusFields);
}
