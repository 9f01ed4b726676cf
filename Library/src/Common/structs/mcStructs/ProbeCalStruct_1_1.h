/*
 * Lays out the 1.1.x calibration record as its 512 stored bytes and ties it to the 1.0.x records
 * through Prev. Bytes read from a probe are upgraded with updateFromPrevRev and then judged by
 * isStructValid; JSON takes the same chain inside the constructor. After edits through the setters
 * or fields, updateCRC16 must run last, because the checksum covers everything before it, padding
 * included.
 */
#pragma once

#include "Common/structs/Version.h"
#include "Common/structs/jsonable/JArray.h"
#include "Common/structs/mcStructs/ProbeCalImage.h"
#include "Common/structs/mcStructs/ProbeCalRange.h"
#include "Common/structs/mcStructs/ProbeCalStruct_1_0.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMetaType>
#include <QString>

#include <cstddef>
#include <type_traits>

// The calibration record kept in a clamp-on probe's 512-byte memory, layouts
// 1.1.0r and 1.1.1r (16-byte texts, a calibration date, 11 points per range).
// Probes are only ever written with 1.1.1, which differs from 1.1.0 in the
// sign of the phase corrections alone. The memory image is the stored image.
template<quint8 Build>
struct ProbeCalStruct_1_1
{
    static constexpr quint8 sMajor = 1;
    static constexpr quint8 sMinor = 1;
    static constexpr quint8 sBuild = Build;
    static constexpr char sPatch = 'r';
    static constexpr int numRanges = 3;
    static constexpr int numCalPoints = 11;
    static constexpr int textSize = 16;
    static constexpr bool hasCalDate = true;
    // With this set, a calibrated record whose conversion factors are all -1 fails isPwlValid; an
    // uncalibrated one passes whatever its tables hold.
    static constexpr bool rangeRequired = true;
    using Prev = std::conditional_t<Build == 0, ProbeCalStruct_1_0_1, ProbeCalStruct_1_1<0>>;

    using MeasureType = ProbeCalImage::MeasureType;
    using ProbeCalPoint = ::ProbeCalPoint;
    using ProbeCalRange = ::ProbeCalRange<numCalPoints>;

    static Version revision() { return Version(sMajor, sMinor, sBuild, sPatch); }

    ProbeCalStruct_1_1() = default;
    // JSON marked 1.0.0 given to the 1.1.1 type passes down through 1.1.0 and 1.0.1 until a
    // revision matches, then is upgraded one step at a time on the way back.
    explicit ProbeCalStruct_1_1(const QJsonValue& json) { ProbeCalImage::readJson(*this, json); }

    QJsonObject toJsonObj() const { return ProbeCalImage::toJson(*this); }
    QJsonValue toJsonVal() const { return toJsonObj(); }
    operator QJsonValue() const { return toJsonVal(); }

    void setModel(const QString& text) { ProbeCalImage::setText(model, text); }
    void setSerial(const QString& text) { ProbeCalImage::setText(serial, text); }
    QString getModel() const { return ProbeCalImage::getText(model); }
    QString getSerial() const { return ProbeCalImage::getText(serial); }
    // An invalid date-time stores 0, the epoch.
    void setCalDate(const QDateTime& dateTime);
    // The result is in local time, although the stored value counts from the UTC epoch. A stored 0
    // comes back as a valid date-time in 1970 or thereabouts, not as an invalid one.
    QDateTime getCalDate() const { return QDateTime::fromMSecsSinceEpoch(calDate); }

    void updateCRC16() { checksum = ProbeCalImage::crcOf(*this); }
    bool isChecksumValid() const { return checksum == ProbeCalImage::crcOf(*this); }
    bool isRevCorrect() const { return rev == revision(); }
    bool isPwlValid() const { return ProbeCalImage::tablesValid(*this); }
    bool isStructValid() const { return isRevCorrect() && isChecksumValid() && isPwlValid(); }
    // Reports nothing: when a step fails, rev stays below this revision, so isStructValid must be
    // asked afterwards. For a 1.0.0 image, 1.1.1 first lets the older types rescale the factors
    // and convert the layout, then flips the phase signs.
    void updateFromPrevRev();

    bool operator==(const ProbeCalStruct_1_1& other) const { return ProbeCalImage::sameImage(*this, other); }
    bool operator!=(const ProbeCalStruct_1_1& other) const { return !(*this == other); }

    Version rev{sMajor, sMinor, sBuild, sPatch};
    // Brings the texts to offset 24 and calDate to 4 + 20 + 16 + 16 = 56, a multiple of 8, so the
    // compiler inserts no gap of its own.
    quint8 padding[20] = {};
    char model[textSize] = {};
    char serial[textSize] = {};
    // Taken anew for each default-constructed record, so two of them made at different
    // milliseconds compare unequal.
    qint64 calDate = QDateTime::currentMSecsSinceEpoch(); // UTC ms since the epoch
    // Three ranges of 148 bytes fill offsets 64 to 507; another point or range would push the last
    // fields out of place.
    JArray<ProbeCalRange, numRanges> ranges;
    MeasureType measureType = ProbeCalImage::Current;
    bool calibrated = false;
    quint16 checksum = 0; // CRC16 of bytes 0 to 509, little-endian
};

extern template struct ProbeCalStruct_1_1<0>;
extern template struct ProbeCalStruct_1_1<1>;

using ProbeCalStruct_1_1_0 = ProbeCalStruct_1_1<0>;
using ProbeCalStruct_1_1_1 = ProbeCalStruct_1_1<1>;

// offsetof below is only guaranteed for standard-layout types, and memcpy between revisions needs
// trivial copying. A virtual function or a user-written copy constructor would break these.
static_assert(std::is_standard_layout_v<ProbeCalStruct_1_1_1>, "the record is its stored image");
static_assert(std::is_trivially_copyable_v<ProbeCalStruct_1_1_1>, "the record is copied as bytes");
static_assert(sizeof(ProbeCalStruct_1_1_1) == 512, "probe memories hold 512 bytes");
static_assert(sizeof(ProbeCalStruct_1_1_0) == 512, "probe memories hold 512 bytes");
static_assert(offsetof(ProbeCalStruct_1_1_1, padding) == 4, "stored layout");
static_assert(offsetof(ProbeCalStruct_1_1_1, model) == 24, "stored layout");
static_assert(offsetof(ProbeCalStruct_1_1_1, serial) == 40, "stored layout");
static_assert(offsetof(ProbeCalStruct_1_1_1, calDate) == 56, "stored layout");
static_assert(offsetof(ProbeCalStruct_1_1_1, ranges) == 64, "stored layout");
static_assert(offsetof(ProbeCalStruct_1_1_1, measureType) == 508, "stored layout");
static_assert(offsetof(ProbeCalStruct_1_1_1, calibrated) == 509, "stored layout");
static_assert(offsetof(ProbeCalStruct_1_1_1, checksum) == 510, "stored layout");

// Lets a QVariant carry the newest revision; 1.1.0 is not declared.
Q_DECLARE_METATYPE(ProbeCalStruct_1_1_1)
