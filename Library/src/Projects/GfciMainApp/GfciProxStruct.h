#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QMetaType>

// The GFCI board's proximity-circuit switches: the body of its set-prox
// command and the switches in force in its status (11 bytes, the last
// three pads). Each switch byte is 1 (on) or 0 (off).
struct GfciProxStruct
{
    static constexpr int wireSize = 11;

    GfciProxStruct() = default;
    // Defaults, then each key present with its JSON type.
    explicit GfciProxStruct(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toQJsonVal() const { return toJsonObj(); }
    QJsonValue toJsonVal() const { return toJsonObj(); }
    operator QJsonValue() const { return toJsonObj(); }

    // The record from a whole body; any other length gives 214 and leaves it.
    ErrorCodeString fromWire(const QByteArray& bytes);
    QByteArray toWire() const;
    static GfciProxStruct readAt(const QByteArray& bytes, int offset);
    void writeAt(QByteArray& bytes, int offset) const;

    bool operator==(const GfciProxStruct& other) const;
    bool operator!=(const GfciProxStruct& other) const { return !(*this == other); }

    bool ena0vPullUp = false;
    bool ena5vPullUp = false;
    bool ena12vPullUp = false;
    bool ena2k74OhmResistor = false;
    bool ena1k3OhmResistor = false;
    bool ena1kOhmResistor = false;
    bool ena270OhmResistor = false;
    bool ena130OhmResistor = false;
};

Q_DECLARE_METATYPE(GfciProxStruct)
