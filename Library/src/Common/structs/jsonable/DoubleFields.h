#pragma once

#include "Common/structs/jsonable/JsonConvert.h"

#include <QJsonObject>
#include <QLatin1String>

#include <cstddef>

// One double member of a record with its JSON key. Records with long runs of
// double members list them once in a table and write, read and compare them
// through it, so that keys and members cannot drift apart.
template<typename R>
struct DoubleField
{
    QLatin1String key;
    double R::*member;
};

namespace DoubleFields {
template<typename R, std::size_t N>
void write(QJsonObject& object, const R& record, const DoubleField<R> (&fields)[N])
{
    for (const DoubleField<R>& field : fields)
        object.insert(field.key, toQJsonValue(record.*field.member));
}

template<typename R, std::size_t N>
QJsonObject toObject(const R& record, const DoubleField<R> (&fields)[N])
{
    QJsonObject object;
    write(object, record, fields);
    return object;
}

// A missing key or a value of another JSON type keeps the member as it is.
template<typename R, std::size_t N>
void read(const QJsonObject& object, R& record, const DoubleField<R> (&fields)[N])
{
    for (const DoubleField<R>& field : fields)
        fromQJsonVal(object.value(field.key), record.*field.member);
}

template<typename R, std::size_t N>
bool equal(const R& a, const R& b, const DoubleField<R> (&fields)[N])
{
    for (const DoubleField<R>& field : fields) {
        if (!JsonConvert::sameDouble(a.*field.member, b.*field.member))
            return false;
    }
    return true;
}
}
