/*
 * Provides two visitors with the same method names and parameters, so one map template compiles
 * against either. A map calls the side for each field; object and array build a nested side of the
 * same class and pass it to the given map, which is how the walk descends. The fill side takes
 * values from the JSON object it holds, the read side gathers them in result, and ExiJson::fill
 * and ExiJson::read start the walk. A method that a two-way map calls must exist in both classes.
 */
#pragma once

// The test side's mapping between a vector's "fields" JSON and a codec
// document, written once per type for both directions, the way the codec's
// grammars are: a map(side, value) function names each field and its JSON
// key; JsonFillSide fills the document from JSON (an absent optional clears
// its _isUsed), JsonReadSide writes the document back as JSON (an unused
// optional is left out).
#include "drivers/exi/ExiFixedTypes.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>

namespace ExiJson {

// Two lowercase digits per byte: 0x0A 0xFF gives 0aff.
inline QString bytesToHex(const uint8_t* bytes, size_t count)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes), int(count)).toHex());
}

template <size_t N>
QString text(const ExiString<N>& string)
{
    // charactersLen counts whole code points, not UTF-16 units.
    return QString::fromUcs4(reinterpret_cast<const uint*>(string.characters), int(string.charactersLen));
}

template <size_t N>
void setText(ExiString<N>& string, const QString& value)
{
    const QVector<uint> ucs4 = value.toUcs4();
    // Text longer than N code points is cut: with N of 4, five characters leave the first four and
    // a length of 4.
    string.charactersLen = uint16_t(qMin(size_t(ucs4.size()), N));
    for (size_t i = 0; i < string.charactersLen; ++i)
        string.characters[i] = ucs4[int(i)];
}

}

class JsonFillSide
{
public:
    explicit JsonFillSide(const QJsonObject& object) : m_object(object) {}


    template <typename T> void number(const char* key, T& value, bool* isUsed = nullptr)
    {
        // The value passes through a double, so an integer type loses any fraction in the cast.
        if (present(key, isUsed))
            value = T(m_object.value(key).toDouble());
    }
    void boolean(const char* key, bool& value, bool* isUsed = nullptr)
    {
        if (present(key, isUsed))
            value = m_object.value(key).toBool();
    }
    template <typename E> void enumeration(const char* key, E& value, const QStringList& literals, bool* isUsed = nullptr)
    {
        // The string's index becomes the enumerator; a string not in the list gives index -1.
        if (present(key, isUsed))
            value = E(literals.indexOf(m_object.value(key).toString()));
    }
    template <size_t N> void string(const char* key, ExiString<N>& value, bool* isUsed = nullptr)
    {
        if (present(key, isUsed))
            ExiJson::setText(value, m_object.value(key).toString());
    }
    template <size_t N> void hex(const char* key, ExiBytes<N>& value, bool* isUsed = nullptr)
    {
        if (!present(key, isUsed))
            return;
        const QByteArray bytes = QByteArray::fromHex(m_object.value(key).toString().toLatin1());
        // Bytes beyond N are dropped, which also bounds the copy below.
        value.bytesLen = uint16_t(qMin(size_t(bytes.size()), N));
        memcpy(value.bytes, bytes.constData(), value.bytesLen);
    }
    template <typename T, typename Map> void object(const char* key, T& value, Map map, bool* isUsed = nullptr)
    {
        // An absent object leaves value as it was; at most its flag is cleared.
        if (!present(key, isUsed))
            return;
        JsonFillSide inner(m_object.value(key).toObject());
        map(inner, value);
    }
    template <typename T, size_t N, typename Map> void array(const char* key, ExiArray<T, N>& items, Map map)
    {
        // An absent key reads as an empty array and sets the length to 0, so a list needs no flag.
        // Entries past N are ignored.
        const QJsonArray values = m_object.value(key).toArray();
        items.arrayLen = uint16_t(qMin(size_t(values.size()), N));
        for (size_t i = 0; i < items.arrayLen; ++i) {
            JsonFillSide inner(values[int(i)].toObject());
            map(inner, items.array[i]);
        }
    }
    // An array of simple values (enumerations).
    template <typename E, size_t N> void enumerationArray(const char* key, ExiArray<E, N>& items, const QStringList& literals)
    {
        const QJsonArray values = m_object.value(key).toArray();
        items.arrayLen = uint16_t(qMin(size_t(values.size()), N));
        for (size_t i = 0; i < items.arrayLen; ++i)
            items.array[i] = E(literals.indexOf(values[int(i)].toString()));
    }

private:
    // Updates the flag even when the key is missing, so callers must go through here before
    // returning. A key holding JSON null counts as present.
    bool present(const char* key, bool* isUsed)
    {
        const bool there = m_object.contains(key);
        if (isUsed)
            *isUsed = there;
        return there;
    }

    QJsonObject m_object;
};

// Takes non-const references although its methods only read them, because the same map calls are
// compiled for the fill side, which writes through them.
class JsonReadSide
{
public:
    QJsonObject result;


    template <typename T> void number(const char* key, T& value, bool* isUsed = nullptr)
    {
        if (!isUsed || *isUsed)
            result.insert(key, double(value));
    }
    void boolean(const char* key, bool& value, bool* isUsed = nullptr)
    {
        if (!isUsed || *isUsed)
            result.insert(key, value);
    }
    template <typename E> void enumeration(const char* key, E& value, const QStringList& literals, bool* isUsed = nullptr)
    {
        // A number outside the list becomes "?", for example 3 with a list of three.
        if (!isUsed || *isUsed)
            result.insert(key, literals.value(int(value), "?"));
    }
    template <size_t N> void string(const char* key, ExiString<N>& value, bool* isUsed = nullptr)
    {
        if (!isUsed || *isUsed)
            result.insert(key, ExiJson::text(value));
    }
    template <size_t N> void hex(const char* key, ExiBytes<N>& value, bool* isUsed = nullptr)
    {
        if (!isUsed || *isUsed)
            result.insert(key, ExiJson::bytesToHex(value.bytes, value.bytesLen));
    }
    template <typename T, typename Map> void object(const char* key, T& value, Map map, bool* isUsed = nullptr)
    {
        if (isUsed && !*isUsed)
            return;
        // A side of its own keeps the nested keys apart from the parent's. A used object without
        // keys is still inserted, as {}.
        JsonReadSide inner;
        map(inner, value);
        result.insert(key, inner.result);
    }
    // An empty array is an absent optional list.
    template <typename T, size_t N, typename Map> void array(const char* key, ExiArray<T, N>& items, Map map)
    {
        if (items.arrayLen == 0)
            return;
        QJsonArray values;
        // The second bound keeps the loop inside the array should arrayLen exceed N.
        for (size_t i = 0; i < items.arrayLen && i < N; ++i) {
            JsonReadSide inner;
            map(inner, items.array[i]);
            values.append(inner.result);
        }
        result.insert(key, values);
    }
    template <typename E, size_t N> void enumerationArray(const char* key, ExiArray<E, N>& items, const QStringList& literals)
    {
        // Unlike array, writes an empty list as [].
        QJsonArray values;
        for (size_t i = 0; i < items.arrayLen && i < N; ++i)
            values.append(literals.value(int(items.array[i]), "?"));
        result.insert(key, values);
    }
};

namespace ExiJson {

// A whole document from JSON and back, through a codec's map overloads.
template <typename Document, typename Map>
Document fill(const QJsonObject& fields, Map map)
{
    // A field whose required key is missing keeps whatever this construction gave it.
    Document document;
    JsonFillSide side(fields);
    map(side, document);
    return document;
}

// Takes the document by value because map needs a modifiable one, while toJson holds a const
// reference.
template <typename Document, typename Map>
QJsonObject read(Document document, Map map)
{
    JsonReadSide side;
    map(side, document);
    return side.result;
}

}
