#pragma once

#include <QByteArray>

#include <cstring>
#include <type_traits>

// The fixed-layout records that are also command bodies: compared and sent
// as their bytes, padding included, which every constructor leaves zero.
namespace WireBody {
template<typename R>
bool sameBytes(const R& a, const R& b)
{
    static_assert(std::is_trivially_copyable_v<R>, "wire bodies are copied as bytes");
    return std::memcmp(&a, &b, sizeof(R)) == 0;
}

template<typename R>
QByteArray bytes(const R& record)
{
    static_assert(std::is_trivially_copyable_v<R>, "wire bodies are copied as bytes");
    return QByteArray(reinterpret_cast<const char*>(&record), int(sizeof(R)));
}
}
