#pragma once

#include "Common/structs/mcStructs/McSwRevName.h"

#include <QJsonObject>
#include <QMetaType>

#include <cstddef>
#include <type_traits>

// One firmware image (boot loader or main application) in a board's identity
// record: a 76-byte stored image, compared as bytes.
struct McApplicationInfo
{
    McApplicationInfo() = default;
    explicit McApplicationInfo(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toQJsonVal() const { return toJsonObj(); }
    // Lets the JSON kit treat it as a record.
    QJsonValue toJsonVal() const { return toJsonObj(); }
    operator QJsonValue() const { return toJsonObj(); }

    bool operator==(const McApplicationInfo& other) const;
    bool operator!=(const McApplicationInfo& other) const { return !(*this == other); }

    McSwRevName appRevName;
    quint32 appSize = 0;      // bytes
    quint16 appCrc16 = 0xFFFF; // 0xFFFF: none
    quint16 padding = 0;
};

static_assert(sizeof(McApplicationInfo) == 76, "McApplicationInfo is a stored 76-byte image");
static_assert(std::is_standard_layout_v<McApplicationInfo> && std::is_trivially_copyable_v<McApplicationInfo>,
              "McApplicationInfo is its stored image");
static_assert(offsetof(McApplicationInfo, appSize) == 68, "stored layout");
static_assert(offsetof(McApplicationInfo, appCrc16) == 72, "stored layout");
static_assert(offsetof(McApplicationInfo, padding) == 74, "stored layout");

Q_DECLARE_METATYPE(McApplicationInfo)
