#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/Version.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QMetaType>

#include <limits>

// The Dornel7 load box's 72-byte calibration block, kept at the start of
// the reserved area of its device data: supply and fan currents and the
// bank resistors (+infinity: not calibrated).
struct Dornel7CalibrationData
{
    static constexpr int wireSize = 72;
    static constexpr quint8 sMajor = 1;
    static constexpr quint8 sMinor = 0;
    static constexpr quint8 sBuild = 0;
    static constexpr char sPatch = 'r';
    static constexpr float notCalibrated = std::numeric_limits<float>::infinity();

    static Version revision() { return Version(sMajor, sMinor, sBuild, sPatch); }

    Dornel7CalibrationData() = default;
    // Reads "rev" from 0.0.0A, so a block without it is not this layout;
    // the other keys start from their defaults.
    explicit Dornel7CalibrationData(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toQJsonVal() const { return toJsonObj(); }
    QJsonValue toJsonVal() const { return toJsonObj(); }
    operator QJsonValue() const { return toJsonObj(); }

    // The record from a whole block; any other length gives 214 and leaves it.
    ErrorCodeString fromWire(const QByteArray& bytes);
    QByteArray toWire() const;

    bool operator==(const Dornel7CalibrationData& other) const;
    bool operator!=(const Dornel7CalibrationData& other) const { return !(*this == other); }

    Version rev = revision();
    float calVoltage = 0;
    float psAmps = 0;
    float bigfansAmps = 0;
    float smallfanAmps = 0;
    float B1R1 = notCalibrated;
    float B1R2 = notCalibrated;
    float B2R1 = notCalibrated;
    float B2R2 = notCalibrated;
    float B3R1 = notCalibrated;
    float B3R2 = notCalibrated;
    float B4R1 = notCalibrated; // bank 4 has no second resistor
    float B5R1 = notCalibrated;
    float B5R2 = notCalibrated;
    qint64 calDate = 0; // as the core's calibration mode stores it
    quint8 dpt1 = 0;
};

Q_DECLARE_METATYPE(Dornel7CalibrationData)
