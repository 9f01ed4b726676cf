/*
 * Lays out the 1.0.x calibration record so that its memory is exactly the 512 stored bytes, and
 * binds it to the shared ProbeCalImage templates for texts, JSON, checksum and table checks.
 * Stored bytes of an older revision go through updateFromPrevRev, while older JSON is upgraded
 * inside the constructor. The setters leave the checksum alone, so updateCRC16 has to follow the
 * last change before isStructValid can be relied on.
 */
#pragma once

#include "Common/structs/Version.h"
#include "Common/structs/jsonable/JArray.h"
#include "Common/structs/mcStructs/ProbeCalImage.h"
#include "Common/structs/mcStructs/ProbeCalRange.h"

#include <QJsonObject>
#include <QString>

#include <cstddef>
#include <type_traits>

// The first probe calibration layouts, 1.0.0r and 1.0.1r: 12-byte texts, no
// calibration date, 12 points per range. Kept only so that probes programmed
// with them stay readable; 1.0.1 differs from 1.0.0 in the scale of the
// conversion factors alone.
template<quint8 Build>
struct ProbeCalStruct_1_0
{
    static constexpr quint8 sMajor = 1;
    static constexpr quint8 sMinor = 0;
    static constexpr quint8 sBuild = Build;
    static constexpr char sPatch = 'r';
    static constexpr int numRanges = 3;
    static constexpr int numCalPoints = 12;
    static constexpr int textSize = 12;
    static constexpr bool hasCalDate = false;
    // A calibrated record whose three ranges are all absent therefore still passes isPwlValid; the
    // step to 1.1.0 clears its calibrated flag.
    static constexpr bool rangeRequired = false;
    using Prev = std::conditional_t<Build == 0, void, ProbeCalStruct_1_0<0>>;

    using MeasureType = ProbeCalImage::MeasureType;
    using ProbeCalPoint = ::ProbeCalPoint;
    using ProbeCalRange = ::ProbeCalRange<numCalPoints>;

    static Version revision() { return Version(sMajor, sMinor, sBuild, sPatch); }

    ProbeCalStruct_1_0() = default;
    explicit ProbeCalStruct_1_0(const QJsonValue& json) { ProbeCalImage::readJson(*this, json); }

    QJsonObject toJsonObj() const { return ProbeCalImage::toJson(*this); }
    QJsonValue toJsonVal() const { return toJsonObj(); }
    operator QJsonValue() const { return toJsonVal(); }

    void setModel(const QString& text) { ProbeCalImage::setText(model, text); }
    void setSerial(const QString& text) { ProbeCalImage::setText(serial, text); }
    QString getModel() const { return ProbeCalImage::getText(model); }
    QString getSerial() const { return ProbeCalImage::getText(serial); }

    // The CRC stops before byte 510, where the checksum itself lies, so storing the result does
    // not change what a later check computes.
    void updateCRC16() { checksum = ProbeCalImage::crcOf(*this); }
    bool isChecksumValid() const { return checksum == ProbeCalImage::crcOf(*this); }
    bool isRevCorrect() const;
    bool isPwlValid() const { return ProbeCalImage::tablesValid(*this); }
    bool isStructValid() const { return isRevCorrect() && isChecksumValid() && isPwlValid(); }
    // Does nothing for build 0. For build 1 a 1.0.0 factor of 2 becomes about 81.49, while -1
    // stays -1.
    void updateFromPrevRev();

    // Compares bytes, not values: rev and checksum count too, and 0.0 differs from -0.0.
    bool operator==(const ProbeCalStruct_1_0& other) const { return ProbeCalImage::sameImage(*this, other); }
    bool operator!=(const ProbeCalStruct_1_0& other) const { return !(*this == other); }

    Version rev{sMajor, sMinor, sBuild, sPatch};
    // Field order and sizes fix the layout: 4 + 12 + 12 = 28 bytes before the ranges, then 3 * 160
    // = 480, which puts measureType at 508.
    char model[textSize] = {};
    char serial[textSize] = {};
    JArray<ProbeCalRange, numRanges> ranges;
    MeasureType measureType = ProbeCalImage::Current;
    bool calibrated = false;
    quint16 checksum = 0; // CRC16 of bytes 0 to 509, little-endian
};

// The members defined in the .cpp are instantiated there for these two builds only; another build
// needs a line in both places to link.
extern template struct ProbeCalStruct_1_0<0>;
extern template struct ProbeCalStruct_1_0<1>;

using ProbeCalStruct_1_0_0 = ProbeCalStruct_1_0<0>;
using ProbeCalStruct_1_0_1 = ProbeCalStruct_1_0<1>;

static_assert(std::is_standard_layout_v<ProbeCalStruct_1_0_0>, "the record is its stored image");
static_assert(std::is_trivially_copyable_v<ProbeCalStruct_1_0_0>, "the record is copied as bytes");
static_assert(sizeof(ProbeCalStruct_1_0_0) == 512, "probe memories hold 512 bytes");
static_assert(sizeof(ProbeCalStruct_1_0_1) == 512, "probe memories hold 512 bytes");
// Checking one build is enough for the offsets, since both share the same member declarations.
static_assert(offsetof(ProbeCalStruct_1_0_0, model) == 4, "stored layout");
static_assert(offsetof(ProbeCalStruct_1_0_0, serial) == 16, "stored layout");
static_assert(offsetof(ProbeCalStruct_1_0_0, ranges) == 28, "stored layout");
static_assert(offsetof(ProbeCalStruct_1_0_0, measureType) == 508, "stored layout");
static_assert(offsetof(ProbeCalStruct_1_0_0, calibrated) == 509, "stored layout");
static_assert(offsetof(ProbeCalStruct_1_0_0, checksum) == 510, "stored layout");
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "stored images are little-endian memory images");
