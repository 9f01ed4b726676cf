#pragma once

#include "Common/structs/PartNumber.h"
#include "Common/structs/SerialNumber.h"
#include "Common/structs/Version.h"
#include "Common/structs/mcStructs/McApplicationInfo.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>

#include <cstddef>
#include <type_traits>

// The 1024-byte identity record in a microcontroller board's flash: its boot
// loader and main application, part and serial numbers, and a CRC16 over the
// rest. The board client moves it as bytes; the memory image is the stored
// image, so every reserved byte is kept as read.
struct McDeviceData
{
    static constexpr quint8 sMajor = 1;
    static constexpr quint8 sMinor = 1;
    static constexpr quint8 sBuild = 0;
    static constexpr char sPatch = 'r';
    static constexpr int paddingSize = 786;
    static constexpr quint32 crcLength = 1022;

    static Version revision() { return Version(sMajor, sMinor, sBuild, sPatch); }

    McDeviceData() = default;
    explicit McDeviceData(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toQJsonVal() const { return toJsonObj(); }
    // Lets the JSON kit treat it as a record.
    QJsonValue toJsonVal() const { return toJsonObj(); }
    operator QJsonValue() const { return toJsonObj(); }

    QString paddingToBase64() const;
    void updateCRC16();
    bool isChecksumValid() const;
    bool isRevCorrect() const { return rev == revision(); }
    bool isStructValid() const { return isRevCorrect() && isChecksumValid(); }
    // Converts a record of the first layout (rev bytes 1, 0, 0, 0); leaves any
    // other record untouched.
    void updateFromPrevRev();

    bool operator==(const McDeviceData& other) const;
    bool operator!=(const McDeviceData& other) const { return !(*this == other); }

    Version rev{sMajor, sMinor, sBuild, sPatch};
    McApplicationInfo bootLoaderInfo;
    McApplicationInfo mainAppInfo;
    PartNumber partNumber;
    SerialNumber serialNumber;
    quint8 padding[paddingSize] = {};
    quint16 checkSum = 0; // CRC16 of bytes 0 to 1021, little-endian
};

static_assert(sizeof(McDeviceData) == 1024, "McDeviceData is a stored 1024-byte image");
static_assert(std::is_standard_layout_v<McDeviceData> && std::is_trivially_copyable_v<McDeviceData>,
              "McDeviceData is its stored image");
static_assert(offsetof(McDeviceData, bootLoaderInfo) == 4, "stored layout");
static_assert(offsetof(McDeviceData, mainAppInfo) == 80, "stored layout");
static_assert(offsetof(McDeviceData, partNumber) == 156, "stored layout");
static_assert(offsetof(McDeviceData, serialNumber) == 196, "stored layout");
static_assert(offsetof(McDeviceData, padding) == 236, "stored layout");
static_assert(offsetof(McDeviceData, checkSum) == McDeviceData::crcLength, "stored layout");
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "stored images are little-endian memory images");

Q_DECLARE_METATYPE(McDeviceData)
