#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QMetaType>

// The GFCI board's ground-fault test setting: the body of its set-test
// command and the setting in force in its status (12 bytes, byte 3 a pad).
struct GfciGroundFaultParams
{
    static constexpr int wireSize = 12;

    GfciGroundFaultParams() = default;
    // Defaults, then each key present with its JSON type.
    explicit GfciGroundFaultParams(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toQJsonVal() const { return toJsonObj(); }
    QJsonValue toJsonVal() const { return toJsonObj(); }
    operator QJsonValue() const { return toJsonObj(); }

    // The record from a whole body; any other length gives 214 and leaves it.
    ErrorCodeString fromWire(const QByteArray& bytes);
    QByteArray toWire() const;
    static GfciGroundFaultParams readAt(const QByteArray& bytes, int offset);
    void writeAt(QByteArray& bytes, int offset) const;

    bool operator==(const GfciGroundFaultParams& other) const;
    bool operator!=(const GfciGroundFaultParams& other) const { return !(*this == other); }

    bool isEnabled = false;
    bool isUsingDcChannel = false; // otherwise the AC channel
    bool isFullScaleEnabled = false;
    float voltage = 0;
    float current = 0; // A
};

Q_DECLARE_METATYPE(GfciGroundFaultParams)
