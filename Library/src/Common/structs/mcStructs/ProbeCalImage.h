#pragma once

#include "Common/drivers/CRC16.h"
#include "Common/structs/FixedTextFields.h"
#include "Common/structs/Version.h"
#include "Common/structs/jsonable/JsonConvert.h"
#include "Common/structs/jsonable/JsonIntEnum.h"

#include <QDateTime>
#include <QJsonObject>

#include <cstring>
#include <type_traits>

// What the revisions of the 512-byte probe calibration record have in common:
// the image rules, the JSON form and the upgrade chain. A revision R provides
// revision(), its fields, hasCalDate, rangeRequired and Prev (the
// revision before it, or void for the first one).
namespace ProbeCalImage {
constexpr int imageSize = 512;
constexpr quint32 crcLength = 510;

// What the probe's output follows; the same in every revision, and carried
// in JSON as its integer value.
enum MeasureType : quint8 {
    Current = 0,
    CurrentDerivative = 1,
    CurrentIntegral = 2,
    Voltage = 3,
    VoltageDerivative = 4,
    VoltageIntegral = 5,
};
}

// At global scope beside the other field types: declared inside the namespace
// they would hide the global overloads from the templates below.
inline QJsonValue toQJsonValue(ProbeCalImage::MeasureType value)
{
    return JsonIntEnum::toJson(value);
}

inline void fromQJsonVal(const QJsonValue& json, ProbeCalImage::MeasureType& value)
{
    JsonIntEnum::fromJson(json, value);
}

namespace ProbeCalImage {
// The model and serial texts: UTF-8, NUL-filled, cut at the field's size.
template<size_t N>
void setText(char (&field)[N], const QString& text)
{
    FixedTextFields::writeUtf8(field, int(N), text);
}

template<size_t N>
QString getText(const char (&field)[N])
{
    return FixedTextFields::readUtf8(field, int(N));
}

// The same 512 bytes seen as another revision's layout.
template<class To, class From>
To imageAs(const From& from)
{
    static_assert(sizeof(To) == imageSize && sizeof(From) == imageSize, "probe records are 512-byte images");
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>,
                  "probe records are copied as bytes");
    To to;
    std::memcpy(static_cast<void*>(&to), static_cast<const void*>(&from), imageSize);
    return to;
}

template<class R>
quint16 crcOf(const R& record)
{
    return CRC16(&record, crcLength);
}

template<class R>
bool sameImage(const R& a, const R& b)
{
    return std::memcmp(&a, &b, imageSize) == 0;
}

template<class R>
bool hasRange(const R& record)
{
    for (const auto& range : record.ranges) {
        if (range.isPresent())
            return true;
    }
    return false;
}

// An uncalibrated probe has no meaningful table; a calibrated one needs every
// present range's table sound and, from 1.1.0 on, at least one range. Which
// ranges a probe has is its own: probes calibrated with 1.0.x may lack the
// first, and keep it absent.
template<class R>
bool tablesValid(const R& record)
{
    if (!record.calibrated)
        return true;
    if (R::rangeRequired && !hasRange(record))
        return false;
    for (const auto& range : record.ranges) {
        if (range.isPresent() && !range.isPwlValid())
            return false;
    }
    return true;
}

template<class R>
QJsonObject toJson(const R& record)
{
    QJsonObject object{
        {QStringLiteral("rev"), toQJsonValue(record.rev)},
        {QStringLiteral("model"), record.getModel()},
        {QStringLiteral("serial"), record.getSerial()},
        {QStringLiteral("ranges"), record.ranges.toJsonArray()},
        {QStringLiteral("measureType"), toQJsonValue(record.measureType)},
        {QStringLiteral("calibrated"), record.calibrated},
        {QStringLiteral("checksum"), toQJsonValue(record.checksum)},
    };
    if constexpr (R::hasCalDate)
        object.insert(QStringLiteral("calDate"), toQJsonValue(record.getCalDate()));
    return object;
}

// The fields of a JSON object of R's own revision; the stored checksum is
// never trusted, the record's own is computed.
template<class R>
void readOwnRevision(R& record, const QJsonObject& object)
{
    const QJsonValue model = object.value(QStringLiteral("model"));
    const QJsonValue serial = object.value(QStringLiteral("serial"));
    record.setModel(model.isString() ? model.toString() : QString());
    record.setSerial(serial.isString() ? serial.toString() : QString());
    if constexpr (R::hasCalDate) {
        QDateTime calDate;
        fromQJsonVal(object.value(QStringLiteral("calDate")), calDate);
        record.setCalDate(calDate);
    }
    record.ranges = decltype(record.ranges)(object.value(QStringLiteral("ranges")));
    fromQJsonVal(object.value(QStringLiteral("measureType")), record.measureType);
    fromQJsonVal(object.value(QStringLiteral("calibrated")), record.calibrated);
    record.updateCRC16();
}

// record holds R's defaults. JSON of an older revision is read as that
// revision and upgraded when sound; anything else leaves the defaults.
template<class R>
void readJson(R& record, const QJsonValue& json)
{
    if (!json.isObject())
        return;
    const QJsonObject object = json.toObject();
    if (Version(object.value(QStringLiteral("rev"))) == R::revision()) {
        readOwnRevision(record, object);
        return;
    }
    using Prev = typename R::Prev;
    if constexpr (!std::is_void_v<Prev>) {
        const Prev previous(json);
        if (previous.isStructValid()) {
            record = imageAs<R>(previous);
            record.updateFromPrevRev();
        }
    }
}

// Brings the chain below R up to R's predecessor on the same bytes, then
// applies R's own step when they now hold a sound record of it. A record that
// fails a step keeps the revision that it reached.
template<class R, class Step>
void upgrade(R& record, Step step)
{
    using Prev = typename R::Prev;
    if (!(record.rev < R::revision()))
        return;
    Prev previous = imageAs<Prev>(record);
    previous.updateFromPrevRev();
    record = imageAs<R>(previous);
    if (!previous.isStructValid())
        return;
    step(previous);
    record.rev = R::revision();
    record.updateCRC16();
}
}
