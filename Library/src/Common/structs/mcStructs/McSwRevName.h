#pragma once

#include "Common/structs/Version.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>

#include <cstddef>
#include <type_traits>

// Name and version of a firmware image as a board's identity record holds
// it: a 68-byte stored image, compared as bytes.
struct McSwRevName
{
    static constexpr int nameSize = 64;

    McSwRevName() = default;
    // Copies at most nameSize bytes of name.
    McSwRevName(const char* name, const Version& version);
    explicit McSwRevName(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toQJsonVal() const { return toJsonObj(); }
    // Lets the JSON kit treat it as a record.
    QJsonValue toJsonVal() const { return toJsonObj(); }
    operator QJsonValue() const { return toJsonObj(); }

    // The name up to its first zero byte.
    QString getSwName() const;
    // "<name>, <version>"
    QString toString() const;

    bool operator==(const McSwRevName& other) const;
    bool operator!=(const McSwRevName& other) const { return !(*this == other); }

    Version rev;
    char name[nameSize] = {}; // zero-terminated when shorter than the field
};

static_assert(sizeof(McSwRevName) == 68, "McSwRevName is a stored 68-byte image");
static_assert(std::is_standard_layout_v<McSwRevName> && std::is_trivially_copyable_v<McSwRevName>,
              "McSwRevName is its stored image");
static_assert(offsetof(McSwRevName, name) == 4, "stored layout");

Q_DECLARE_METATYPE(McSwRevName)
