#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Projects/Dornel5MainApp/Dornel5Modes.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QMetaType>

// The Dornel5 load box's operating point: the 16-byte body of its mode and
// burden-adjust commands and the point in force in its status.
struct Dornel5ChargeParameter
{
    static constexpr int wireSize = 16;

    Dornel5ChargeParameter() = default;
    // All heater boards.
    Dornel5ChargeParameter(quint8 mode, float preChargeVoltage, float chargeVoltage, float current);
    Dornel5ChargeParameter(quint8 mode, quint8 heaterBoard, float preChargeVoltage, float chargeVoltage,
                           float current);
    // Defaults, then each key present with its JSON type.
    explicit Dornel5ChargeParameter(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toQJsonVal() const { return toJsonObj(); }
    QJsonValue toJsonVal() const { return toJsonObj(); }
    operator QJsonValue() const { return toJsonObj(); }

    // The record from a whole body; any other length gives 214 and leaves it.
    ErrorCodeString fromWire(const QByteArray& bytes);
    QByteArray toWire() const;
    static Dornel5ChargeParameter readAt(const QByteArray& bytes, int offset);
    void writeAt(QByteArray& bytes, int offset) const;

    // Within the box's range for its mode (bounds inclusive): AC single
    // phase 80-420 V, 0-200 A; DC 400 V pre-charge 300-400 V, 320-420 V and
    // 0-375 A on all heater boards, 0-65 A on one; any point in the others.
    bool isValid() const;

    bool operator==(const Dornel5ChargeParameter& other) const;
    bool operator!=(const Dornel5ChargeParameter& other) const { return !(*this == other); }

    quint8 mode = DORNEL5_MODE_IDLE;
    quint8 heaterBoard = DORNEL5_HEATER_BOARD_ALL;
    float preChargeVoltage = 0; // V
    float chargeVoltage = 0;    // V
    float current = 0;          // A
};

Q_DECLARE_METATYPE(Dornel5ChargeParameter)
