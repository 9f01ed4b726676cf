#pragma once

// The JSON form of every field type, fixed once for all records.
//
// toQJsonValue(v) writes one field; fromQJsonVal(json, v) reads one field and
// assigns only when the JSON value has the expected type (records and fixed
// arrays excepted: see below). Nothing here reports an error.

#include "Common/structs/jsonable/JsonReadBudget.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include <type_traits>

namespace JsonConvert {
// "yyyy-MM-dd HH:mm:ss.zzz", always UTC on the wire.
extern const QString dateTimeFormat;

// Truncates toward zero and clamps into [lo, hi]; NaN gives 0.
double truncateClamp(double value, double lo, double hi);

// Exact equality of doubles in which NaN equals NaN: a record holding a result
// that is not a number still equals its own copy, so change detection on
// results does not fire on every cycle. -0 equals 0 as with ==.
inline bool sameDouble(double a, double b)
{
    return a == b || (a != a && b != b);
}
bool sameDoubles(const QVector<double>& a, const QVector<double>& b);

// A JSON number without fraction that fits 32 bits signed: the protocol's
// integers, which arrive as doubles.
bool isInt32(const QJsonValue& value);

// Detects records: classes with toJsonVal() and a constructor from a QJsonValue.
template<typename T, typename = void>
struct IsRecord : std::false_type {};
template<typename T>
struct IsRecord<T, std::void_t<decltype(std::declval<const T&>().toJsonVal())>>
    : std::bool_constant<std::is_class_v<T> && std::is_constructible_v<T, const QJsonValue&>> {};
}

// ---- writing --------------------------------------------------------------
// JSON has no NaN or infinity: float and double write them as the strings
// "NaN", "Infinity" and "-Infinity" (which JavaScript's Number() and Python's
// float() parse) and read those strings back, so no client mistakes them for 0.
QJsonValue toQJsonValue(bool value);
QJsonValue toQJsonValue(char value);
QJsonValue toQJsonValue(signed char value);
QJsonValue toQJsonValue(unsigned char value);
QJsonValue toQJsonValue(short value);
QJsonValue toQJsonValue(unsigned short value);
QJsonValue toQJsonValue(int value);
QJsonValue toQJsonValue(unsigned int value);
QJsonValue toQJsonValue(long value);
QJsonValue toQJsonValue(unsigned long value);
QJsonValue toQJsonValue(long long value);
QJsonValue toQJsonValue(unsigned long long value);
QJsonValue toQJsonValue(float value);
QJsonValue toQJsonValue(double value);
QJsonValue toQJsonValue(const QString& value);
QJsonValue toQJsonValue(const QDateTime& value);
QJsonValue toQJsonValue(const QByteArray& value);
QJsonValue toQJsonValue(const QStringList& value);

template<typename T, std::enable_if_t<JsonConvert::IsRecord<T>::value, int> = 0>
QJsonValue toQJsonValue(const T& value)
{
    return value.toJsonVal();
}

template<typename T>
QJsonValue toQJsonValue(const QVector<T>& values)
{
    QJsonArray array;
    for (const T& value : values)
        array.append(toQJsonValue(value));
    return array;
}

template<typename K, typename V>
QJsonValue toQJsonValue(const QMap<K, V>& map)
{
    QJsonObject object;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const QJsonValue key = toQJsonValue(it.key());
        const QString name = key.isString() ? key.toString()
                                            : QString::number(key.toDouble(), 'g', 17);
        object.insert(name, toQJsonValue(it.value()));
    }
    return object;
}

// ---- reading --------------------------------------------------------------
void fromQJsonVal(const QJsonValue& json, bool& value);
void fromQJsonVal(const QJsonValue& json, char& value);
void fromQJsonVal(const QJsonValue& json, signed char& value);
void fromQJsonVal(const QJsonValue& json, unsigned char& value);
void fromQJsonVal(const QJsonValue& json, short& value);
void fromQJsonVal(const QJsonValue& json, unsigned short& value);
void fromQJsonVal(const QJsonValue& json, int& value);
void fromQJsonVal(const QJsonValue& json, unsigned int& value);
void fromQJsonVal(const QJsonValue& json, long& value);
void fromQJsonVal(const QJsonValue& json, unsigned long& value);
void fromQJsonVal(const QJsonValue& json, long long& value);
void fromQJsonVal(const QJsonValue& json, unsigned long long& value);
void fromQJsonVal(const QJsonValue& json, float& value);
void fromQJsonVal(const QJsonValue& json, double& value);
void fromQJsonVal(const QJsonValue& json, QString& value);
void fromQJsonVal(const QJsonValue& json, QDateTime& value);
void fromQJsonVal(const QJsonValue& json, QByteArray& value);
void fromQJsonVal(const QJsonValue& json, QStringList& value);

// A record is replaced whatever the JSON type: a wrong type gives the default record.
template<typename T, std::enable_if_t<JsonConvert::IsRecord<T>::value, int> = 0>
void fromQJsonVal(const QJsonValue& json, T& value)
{
    value = T(json);
}

template<typename T>
void fromQJsonVal(const QJsonValue& json, QVector<T>& values)
{
    if (!json.isArray())
        return;
    const QJsonArray array = json.toArray();
    values.clear();
    // Bounded before anything is allocated: each entry may be a few bytes of
    // JSON and a large record here. Refused, the vector stays empty.
    if (!JsonReadBudget::take(array.size(), sizeof(T)))
        return;
    values.reserve(array.size());
    for (const QJsonValue& entry : array) {
        T element{};
        fromQJsonVal(entry, element);
        values.append(std::move(element));
    }
}

template<typename K, typename V>
void fromQJsonVal(const QJsonValue& json, QMap<K, V>& map)
{
    if (!json.isObject())
        return;
    const QJsonObject object = json.toObject();
    map.clear();
    // A map node holds its key, its value and three links.
    if (!JsonReadBudget::take(object.size(), sizeof(K) + sizeof(V) + 3 * sizeof(void*)))
        return;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        K key{};
        fromQJsonVal(QJsonValue(it.key()), key);
        V value{};
        fromQJsonVal(it.value(), value);
        map.insert(key, std::move(value));
    }
}
