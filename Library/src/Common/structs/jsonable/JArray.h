#pragma once

#include "Common/structs/jsonable/JsonConvert.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QJsonValueRef>
#include <QList>
#include <QVector>

#include <array>

// Fixed array of exactly N elements with a JSON form. Reading resets the array
// to N defaults unless the value is an array of exactly N entries, unlike the
// vector and scalar readers which leave the target alone on a wrong type.
template<typename T, int N>
class JArray : public std::array<T, N>
{
    static_assert(N > 0, "JArray needs at least one element");

public:
    static constexpr int count = N;

    JArray() : std::array<T, N>{} {}
    explicit JArray(const T& value) { this->fill(value); }
    JArray(const std::array<T, N>& values) : std::array<T, N>(values) {}
    explicit JArray(const QJsonArray& json) : JArray(QJsonValue(json)) {}
    explicit JArray(const QJsonValueRef& json) : JArray(QJsonValue(json)) {}
    explicit JArray(const QJsonValue& json) : std::array<T, N>{}
    {
        if (!json.isArray())
            return;
        const QJsonArray array = json.toArray();
        if (array.size() != N)
            return;
        for (int i = 0; i < N; ++i)
            fromQJsonVal(array.at(i), (*this)[i]);
    }

    T& operator[](int index) { return std::array<T, N>::operator[](static_cast<size_t>(index)); }
    const T& operator[](int index) const
    {
        return std::array<T, N>::operator[](static_cast<size_t>(index));
    }

    QVector<T> toQVector() const { return QVector<T>(this->begin(), this->end()); }
    QList<T> toQList() const { return QList<T>(this->begin(), this->end()); }

    QJsonArray toJsonArray() const
    {
        QJsonArray array;
        for (const T& value : *this)
            array.append(toQJsonValue(value));
        return array;
    }
    QJsonValue toJsonVal() const { return toJsonArray(); }
    operator QJsonValue() const { return toJsonArray(); }
};
