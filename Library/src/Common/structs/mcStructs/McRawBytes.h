#pragma once

#include <QByteArray>

#include <cstring>
#include <type_traits>

// The fixed-layout board records travel over the serial link as they lie in
// memory (little-endian, padding included).
namespace McRawBytes {
template <typename Record>
QByteArray of(const Record& record)
{
    static_assert(std::is_trivially_copyable_v<Record>, "only memory images travel as bytes");
    return QByteArray(reinterpret_cast<const char*>(&record), int(sizeof(Record)));
}

// Reads the record from bytes[at...]; false (record untouched) when they are too few.
template <typename Record>
bool read(const QByteArray& bytes, Record& record, int at = 0)
{
    static_assert(std::is_trivially_copyable_v<Record>, "only memory images travel as bytes");
    if (at < 0 || bytes.size() - at < int(sizeof(Record)))
        return false;
    std::memcpy(&record, bytes.constData() + at, sizeof(Record));
    return true;
}
}
