#pragma once

// The members of a stored record listed once, with their key, and written,
// read and compared through that list: the JSON form, the row form and
// equality cannot drift apart.
//
//   constexpr auto siteFields = std::make_tuple(recordField("siteName", &Site::siteName), ...);
//   RecordFields::writeJson(object, *this, siteFields);

#include "Common/structs/db/KeyValues.h"
#include "Common/structs/db/RowConvert.h"
#include "Common/structs/jsonable/JsonConvert.h"
#include "Common/structs/jsonable/JsonKey.h"

#include <QJsonObject>
#include <QLatin1String>

#include <tuple>

template<typename R, typename T>
struct RecordField
{
    const char* key;
    T R::*member;
};

template<typename R, typename T>
constexpr RecordField<R, T> recordField(const char* key, T R::*member)
{
    return {key, member};
}

namespace RecordFields {
// The key as a text, made once per key for the whole process: rows are
// written and read column by column by these keys, thousands to a result tree.
const QString& keyText(const char* key);

// Exact equality; NaN equals NaN so that a record equals its own copy.
template<typename T>
bool sameValue(const T& a, const T& b)
{
    return a == b;
}
inline bool sameValue(double a, double b)
{
    return JsonConvert::sameDouble(a, b);
}
inline bool sameValue(float a, float b)
{
    return JsonConvert::sameDouble(a, b);
}

template<typename R, typename Fields>
void writeJson(QJsonObject& object, const R& record, const Fields& fields)
{
    std::apply([&](const auto&... field) {
        (object.insert(QLatin1String(field.key), toQJsonValue(record.*(field.member))), ...);
    }, fields);
}

// Only keys that are present, each only when its JSON type fits.
template<typename R, typename Fields>
void readJson(const QJsonObject& object, R& record, const Fields& fields)
{
    std::apply([&](const auto&... field) { (readJsonKey(object, field.key, record.*(field.member)), ...); },
               fields);
}

template<typename R, typename Fields>
void writeRow(KeyValues& row, const R& record, const Fields& fields)
{
    std::apply([&](const auto&... field) {
        (row.insert(keyText(field.key), toQString(record.*(field.member))), ...);
    }, fields);
}

// Every column, a missing one read as the empty text.
template<typename R, typename Fields>
void readRow(const KeyValues& row, R& record, const Fields& fields)
{
    std::apply([&](const auto&... field) {
        (fromQString(row.value(keyText(field.key)), record.*(field.member)), ...);
    }, fields);
}

// Only the columns the row holds; the others keep their values.
template<typename R, typename Fields>
void readPresentColumns(const KeyValues& row, R& record, const Fields& fields)
{
    const auto readPresent = [&](const char* key, auto& member) {
        const auto found = row.constFind(keyText(key));
        if (found != row.constEnd())
            fromQString(found.value(), member);
    };
    std::apply([&](const auto&... field) { (readPresent(field.key, record.*(field.member)), ...); }, fields);
}

template<typename R, typename Fields>
void copy(R& target, const R& source, const Fields& fields)
{
    std::apply([&](const auto&... field) { ((target.*(field.member) = source.*(field.member)), ...); }, fields);
}

template<typename R, typename Fields>
bool equal(const R& a, const R& b, const Fields& fields)
{
    return std::apply([&](const auto&... field) {
        return (sameValue(a.*(field.member), b.*(field.member)) && ...);
    }, fields);
}
}
