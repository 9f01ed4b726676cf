#include "SiteScanChanResult.h"

#include "Common/structs/db/RecordFields.h"
#include "Common/structs/jsonable/EnumNameMap.h"
#include "Common/structs/jsonable/NumberText.h"

#include <QJsonDocument>

#include <algorithm>

namespace {
using C = SiteScanChanResult;
constexpr auto chanFields = std::make_tuple(
    recordField("siteScanTestResultKey", &C::siteScanTestResultKey), recordField("channelNumber", &C::channelNumber),
    recordField("channelType", &C::channelType), recordField("probeSerial", &C::probeSerial),
    recordField("probeModel", &C::probeModel), recordField("probeSoftwareRev", &C::probeSoftwareRev),
    recordField("probeCalDate", &C::probeCalDate), recordField("rms", &C::rms), recordField("phase", &C::phase),
    recordField("offset", &C::offset), recordField("rmsFundamental", &C::rmsFundamental),
    recordField("thd", &C::thd), recordField("period", &C::period), recordField("harms", &C::harms),
    recordField("datapoints", &C::datapoints));

const EnumNameMap<C::ChannelType>& channelTypeNames()
{
    static const EnumNameMap<C::ChannelType> names{{C::ChannelTypeUnknown, QStringLiteral("ChannelTypeUnknown")},
                                                   {C::Voltage, QStringLiteral("Voltage")},
                                                   {C::Current, QStringLiteral("Current")},
                                                   {C::PrimaryVoltage, QStringLiteral("Primary Voltage")},
                                                   {C::PrimaryCurrent, QStringLiteral("Primary Current")}};
    return names;
}

QString compactText(const QJsonArray& array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QJsonValue arrayOf(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).array();
}
}

// Found by RecordFields::equal through argument-dependent lookup (MetWaveform
// lives in the global namespace): NaN in the data points must not make a
// record unequal to its own copy, as NaN in the other members does not.
static bool sameValue(const MetWaveform& a, const MetWaveform& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), JsonConvert::sameDouble);
}

SiteScanChanResult::SiteScanChanResult(const QJsonValue& json) : I_DbRecord(json)
{
    RecordFields::readJson(json.toObject(), *this, chanFields);
}

SiteScanChanResult::SiteScanChanResult(const KeyValues& row) : I_DbRecord(row)
{
    RecordFields::readRow(row, *this, chanFields);
}

QJsonObject SiteScanChanResult::toJsonObj() const
{
    QJsonObject object = I_DbRecord::toJsonObj();
    RecordFields::writeJson(object, *this, chanFields);
    return object;
}

KeyValues SiteScanChanResult::toKeyValues() const
{
    KeyValues row = I_DbRecord::toKeyValues();
    RecordFields::writeRow(row, *this, chanFields);
    return row;
}

ErrorCodeString SiteScanChanResult::isValid(bool checkRecordKey) const
{
    if (ErrorCodeString base = I_DbRecord::isValid(checkRecordKey); base.errorCode != ERR_NONE)
        return base;
    if (checkRecordKey && siteScanTestResultKey == 0)
        return invalidEntry(QStringLiteral("siteScanTestResultKey should not be empty!"));
    if (!allChannelTypes().contains(channelType))
        return invalidEntry(QStringLiteral("Unknown channel type!"));
    return ErrorCodeString();
}

const QVector<SiteScanChanResult::ChannelType>& SiteScanChanResult::allChannelTypes()
{
    // A function-local static: built once, safely, on the first call from any thread.
    static const QVector<ChannelType> types = {Voltage, Current, PrimaryVoltage, PrimaryCurrent};
    return types;
}

QString SiteScanChanResult::toChannelTypeString(ChannelType type)
{
    return channelTypeNames().name(type, ChannelTypeUnknown);
}

SiteScanChanResult::ChannelType SiteScanChanResult::toChannelType(const QString& text)
{
    return channelTypeNames().value(text, ChannelTypeUnknown);
}

bool SiteScanChanResult::operator==(const SiteScanChanResult& other) const
{
    return I_DbRecord::operator==(other) && RecordFields::equal(*this, other, chanFields);
}

QString toQString(SiteScanChanResult::ChannelType type) { return SiteScanChanResult::toChannelTypeString(type); }

void fromQString(const QString& text, SiteScanChanResult::ChannelType& type)
{
    type = SiteScanChanResult::toChannelType(text);
}

QJsonValue toQJsonValue(SiteScanChanResult::ChannelType type)
{
    return SiteScanChanResult::toChannelTypeString(type);
}

void fromQJsonVal(const QJsonValue& json, SiteScanChanResult::ChannelType& type)
{
    channelTypeNames().fromJson(json, type, SiteScanChanResult::ChannelTypeUnknown);
}

QString toQString(const MetHarmonics& harms) { return compactText(harms.toJsonArray()); }
QString toQString(const MetWaveform& datapoints) { return compactText(datapoints.toJsonArray()); }
// The text as this class writes it is read directly; anything else goes
// through a JSON document.
void fromQString(const QString& text, MetHarmonics& harms)
{
    double pairs[2 * MetHarmonics::count];
    if (!NumberText::jsonPairs(text, pairs, MetHarmonics::count)) {
        harms = MetHarmonics(arrayOf(text));
        return;
    }
    for (int k = 0; k < MetHarmonics::count; ++k)
        harms[k] = Complex(pairs[2 * k], pairs[2 * k + 1]);
}

void fromQString(const QString& text, MetWaveform& datapoints)
{
    if (!NumberText::jsonArray(text, datapoints.data(), MetWaveform::count))
        datapoints = MetWaveform(arrayOf(text));
}
