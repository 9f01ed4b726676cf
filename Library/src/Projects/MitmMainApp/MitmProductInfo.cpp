#include "Projects/MitmMainApp/MitmProductInfo.h"

#include "Common/structs/mcStructs/McWireFields.h"
#include "Common/structs/mcStructs/WireRecordRules.h"

#include <QLatin1String>

#include <algorithm>
#include <cstring>
#include <tuple>

namespace {
// rev, at 0, is written apart: it is four bytes, not a number.
constexpr auto mitmProductWire = std::make_tuple(
    wireField(4, &MitmProductInfo::orvanePartNum),
    wireField(68, &MitmProductInfo::orvaneSerialNum),
    wireField(132, &MitmProductInfo::cableManufacturer),
    wireField(196, &MitmProductInfo::cableMfgPartNum));

QString mitmTextKey(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}
}

MitmProductInfo::MitmProductInfo(const QJsonValue& json) : rev()
{
    const QJsonObject object = json.toObject();
    if (json.isObject())
        rev = Version(object.value(QLatin1String("rev")));
    setOrvanePartNumber(mitmTextKey(object, "orvanePartNum"));
    setOrvaneSerialNumber(mitmTextKey(object, "orvaneSerialNum"));
    setCableManufacturer(mitmTextKey(object, "cableManufacturer"));
    setCableMfgPartNum(mitmTextKey(object, "cableMfgPartNum"));
}

QJsonObject MitmProductInfo::toJsonObj() const
{
    QJsonObject object;
    object.insert(QLatin1String("rev"), rev.toJsonVal());
    object.insert(QLatin1String("orvanePartNum"), getOrvanePartNumber());
    object.insert(QLatin1String("orvaneSerialNum"), getOrvaneSerialNumber());
    object.insert(QLatin1String("cableManufacturer"), getCableManufacturer());
    object.insert(QLatin1String("cableMfgPartNum"), getCableMfgPartNum());
    return object;
}

ErrorCodeString MitmProductInfo::fromWire(const QByteArray& bytes)
{
    const ErrorCodeString decoded = McWireFields::decode(bytes, wireSize, *this, mitmProductWire);
    if (decoded.errorCode == 0)
        rev = WireRecordRules::readVersionAt(bytes, 0);
    return decoded;
}

QByteArray MitmProductInfo::toWire() const
{
    QByteArray bytes = McWireFields::encode(wireSize, *this, mitmProductWire);
    WireRecordRules::writeVersionAt(bytes, 0, rev);
    return bytes;
}

QString MitmProductInfo::textOf(const TextField& field)
{
    const void* zero = std::memchr(field.data(), 0, field.size());
    const int length = zero ? int(static_cast<const char*>(zero) - field.data()) : int(field.size());
    return QString::fromUtf8(field.data(), length);
}

void MitmProductInfo::setText(TextField& field, const QString& text)
{
    field.fill(0);
    const QByteArray utf8 = text.toUtf8();
    const int length = std::min(int(field.size()) - 1, int(utf8.size()));
    for (int i = 0; i < length && utf8.at(i) != '\0'; ++i)
        field[std::size_t(i)] = utf8.at(i);
}

bool MitmProductInfo::operator==(const MitmProductInfo& other) const
{
    return rev == other.rev && orvanePartNum == other.orvanePartNum && orvaneSerialNum == other.orvaneSerialNum
           && cableManufacturer == other.cableManufacturer && cableMfgPartNum == other.cableMfgPartNum;
}
