#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Projects/Dornel7MainApp/Dornel7Modes.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QMetaType>

// The Dornel7 load box's operating point: the 12-byte body of its mode and
// burden-adjust commands and the point in force in its status.
struct Dornel7ChargeParameter
{
    static constexpr int wireSize = 12;

    Dornel7ChargeParameter() = default;
    Dornel7ChargeParameter(quint8 mode, float chargeVoltage, float current);
    // Defaults, then each key present with its JSON type.
    explicit Dornel7ChargeParameter(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toQJsonVal() const { return toJsonObj(); }
    QJsonValue toJsonVal() const { return toJsonObj(); }
    operator QJsonValue() const { return toJsonObj(); }

    // The record from a whole body; any other length gives 214 and leaves it.
    ErrorCodeString fromWire(const QByteArray& bytes);
    QByteArray toWire() const;
    static Dornel7ChargeParameter readAt(const QByteArray& bytes, int offset);
    void writeAt(QByteArray& bytes, int offset) const;

    // Within the box's range for its mode (bounds inclusive): AC single
    // phase 80-420 V and 0-80 A, DC 400 V 320-420 V and 0-50 A; any point
    // in the other modes.
    bool isValid() const;

    bool operator==(const Dornel7ChargeParameter& other) const;
    bool operator!=(const Dornel7ChargeParameter& other) const { return !(*this == other); }

    quint8 mode = DORNEL7_MODE_IDLE;
    float chargeVoltage = 0; // V
    float current = 0;       // A
};

Q_DECLARE_METATYPE(Dornel7ChargeParameter)
