#pragma once

// Fields of a board's fixed-layout body, read and written one by one at
// their byte offsets, little-endian. Decoding field by field keeps bytes from
// outside out of bool and padding members, and no access reaches past the
// buffer's end: a field that does not fit reads as 0 and is not written.
//
//   constexpr auto statusWire = std::make_tuple(wireField(0, &Status::mainAmpEnabled), ...);
//   McWireFields::read(bytes, 0, status, statusWire);

#include "Common/structs/Complex.h"
#include "Common/structs/ErrorCodeString.h"

#include <QByteArray>
#include <QtEndian>

#include <array>
#include <cstring>
#include <tuple>
#include <type_traits>

template<typename R, typename T>
struct WireField
{
    int offset;
    T R::*member;
};

template<typename R, typename T>
constexpr WireField<R, T> wireField(int offset, T R::*member)
{
    return {offset, member};
}

namespace McWireFields {
template<typename T>
using BitsOf = std::conditional_t<sizeof(T) == 8, quint64,
                                  std::conditional_t<sizeof(T) == 4, quint32,
                                                     std::conditional_t<sizeof(T) == 2, quint16, quint8>>>;

inline bool fits(const QByteArray& bytes, int offset, int size)
{
    return offset >= 0 && offset <= bytes.size() - size;
}

template<typename T>
T get(const QByteArray& bytes, int offset)
{
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, "numbers; flags go through flag()");
    if (!fits(bytes, offset, int(sizeof(T))))
        return T{};
    const BitsOf<T> bits = qFromLittleEndian<BitsOf<T>>(bytes.constData() + offset);
    T value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

template<typename T>
void put(QByteArray& bytes, int offset, T value)
{
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, "numbers; flags go through putFlag()");
    if (!fits(bytes, offset, int(sizeof(T))))
        return;
    BitsOf<T> bits;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian<BitsOf<T>>(bits, bytes.data() + offset);
}

// A flag byte: any value but 0 is set.
inline bool flag(const QByteArray& bytes, int offset)
{
    return get<quint8>(bytes, offset) != 0;
}
inline void putFlag(QByteArray& bytes, int offset, bool value)
{
    put<quint8>(bytes, offset, quint8(value ? 1 : 0));
}

// std::array and the records built on it (JArray).
template<typename E, std::size_t N>
std::true_type arrayBase(const std::array<E, N>*);
std::false_type arrayBase(...);
template<typename T>
constexpr bool isArray = decltype(arrayBase(static_cast<T*>(nullptr)))::value;
template<typename E, std::size_t N>
constexpr int arrayLength(const std::array<E, N>*)
{
    return int(N);
}

// Bytes a value takes on the wire: numbers their size, a flag one byte, a
// complex value two 64-bit floats, a nested record its wireSize, an array
// its elements one after another.
template<typename T>
constexpr int sizeOnWire()
{
    if constexpr (std::is_same_v<T, bool>)
        return 1;
    else if constexpr (std::is_arithmetic_v<T>)
        return int(sizeof(T));
    else if constexpr (std::is_same_v<T, Complex>)
        return 16;
    else if constexpr (isArray<T>)
        return arrayLength(static_cast<T*>(nullptr)) * sizeOnWire<typename T::value_type>();
    else
        return T::wireSize;
}

template<typename T>
void readValue(const QByteArray& bytes, int offset, T& value)
{
    if constexpr (std::is_same_v<T, bool>) {
        value = flag(bytes, offset);
    } else if constexpr (std::is_arithmetic_v<T>) {
        value = get<T>(bytes, offset);
    } else if constexpr (std::is_same_v<T, Complex>) {
        value = Complex(get<double>(bytes, offset), get<double>(bytes, offset + 8));
    } else if constexpr (isArray<T>) {
        constexpr int stride = sizeOnWire<typename T::value_type>();
        for (std::size_t i = 0; i < value.size(); ++i)
            readValue(bytes, offset + int(i) * stride, value[i]);
    } else {
        value = T::readAt(bytes, offset);
    }
}

template<typename T>
void writeValue(QByteArray& bytes, int offset, const T& value)
{
    if constexpr (std::is_same_v<T, bool>) {
        putFlag(bytes, offset, value);
    } else if constexpr (std::is_arithmetic_v<T>) {
        put<T>(bytes, offset, value);
    } else if constexpr (std::is_same_v<T, Complex>) {
        put<double>(bytes, offset, value.a);
        put<double>(bytes, offset + 8, value.b);
    } else if constexpr (isArray<T>) {
        constexpr int stride = sizeOnWire<typename T::value_type>();
        for (std::size_t i = 0; i < value.size(); ++i)
            writeValue(bytes, offset + int(i) * stride, value[i]);
    } else {
        value.writeAt(bytes, offset);
    }
}

// Every listed member from its offset past base.
template<typename R, typename Fields>
void read(const QByteArray& bytes, int base, R& record, const Fields& fields)
{
    std::apply([&](const auto&... field) { (readValue(bytes, base + field.offset, record.*(field.member)), ...); },
               fields);
}

// Every listed member to its offset past base; the bytes between stay as they are.
template<typename R, typename Fields>
void write(QByteArray& bytes, int base, const R& record, const Fields& fields)
{
    std::apply([&](const auto&... field) { (writeValue(bytes, base + field.offset, record.*(field.member)), ...); },
               fields);
}

// The link's own error for a body of the wrong size.
inline ErrorCodeString checkLength(const QByteArray& bytes, int expected)
{
    if (bytes.size() == expected)
        return ErrorCodeString();
    return ErrorCodeString(ERR_BPP_EXPECTED_LENGTH,
                           QStringLiteral("Unexpected packet length. Expected %1 got %2").arg(expected).arg(bytes.size()));
}

// A whole body: refused with the length error, record untouched, unless it
// is exactly size bytes.
template<typename R, typename Fields>
ErrorCodeString decode(const QByteArray& bytes, int size, R& record, const Fields& fields)
{
    const ErrorCodeString length = checkLength(bytes, size);
    if (length.errorCode == 0)
        read(bytes, 0, record, fields);
    return length;
}

// A whole body of size bytes, the bytes no field covers zero.
template<typename R, typename Fields>
QByteArray encode(int size, const R& record, const Fields& fields)
{
    QByteArray bytes(size, '\0');
    write(bytes, 0, record, fields);
    return bytes;
}
}
