#pragma once

// Rules the peripheral boards' status records share beyond their byte
// layout: equality by value, where a NaN equals nothing (a reading that is
// not a number is never "unchanged"), and sensor arrays read from however
// many entries a peer sent.

#include "Common/structs/Version.h"
#include "Common/structs/jsonable/JsonConvert.h"

#include <QByteArray>

#include <QJsonArray>
#include <QJsonValue>

#include <algorithm>
#include <array>
#include <cstddef>
#include <tuple>

namespace WireRecordRules {
// Every listed member equal with its own ==: floats by value, nested records
// by their operator==.
template<typename R, typename Fields>
bool exactlyEqual(const R& a, const R& b, const Fields& fields)
{
    return std::apply([&](const auto&... field) { return ((a.*(field.member) == b.*(field.member)) && ...); },
                      fields);
}

// The first min(n, N) entries of a JSON array replace the first elements;
// further entries are ignored and the elements behind keep their values. A
// value that is not an array changes nothing.
template<typename T, std::size_t N>
void readLeadingEntries(const QJsonValue& json, std::array<T, N>& values)
{
    if (!json.isArray())
        return;
    const QJsonArray array = json.toArray();
    const int count = std::min(int(N), int(array.size()));
    for (int i = 0; i < count; ++i)
        fromQJsonVal(array.at(i), values[std::size_t(i)]);
}

// A layout revision stored as its four bytes {major, minor, build, letter};
// bytes past the buffer's end read as 0 and are not written.
inline Version readVersionAt(const QByteArray& bytes, int offset)
{
    const auto byteAt = [&](int i) {
        return offset + i >= 0 && offset + i < bytes.size() ? quint8(bytes.at(offset + i)) : quint8(0);
    };
    return Version(byteAt(0), byteAt(1), byteAt(2), char(byteAt(3)));
}

inline void writeVersionAt(QByteArray& bytes, int offset, const Version& version)
{
    const quint8 image[4] = {version.revMajor, version.revMinor, version.revBuild, quint8(version.revPatch)};
    for (int i = 0; i < 4; ++i) {
        if (offset + i >= 0 && offset + i < bytes.size())
            bytes[offset + i] = char(image[i]);
    }
}
}
