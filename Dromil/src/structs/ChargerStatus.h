#pragma once

#include "Common/structs/jsonable/I_Jsonable.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>

// The charger's limits as a CCS1 DC session has seen them, handed from the
// power-line worker to the charger controller with the steps that change
// them. Every number is physical (V, A, W), already scaled by its multiplier.
class ChargerStatus : public I_Jsonable
{
public:
    ChargerStatus() = default;
    // Defaults, then each key present with its JSON type.
    explicit ChargerStatus(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    bool operator==(const ChargerStatus& other) const;
    bool operator!=(const ChargerStatus& other) const { return !(*this == other); }

    double origMaxLimitVoltage = 0;
    double origMaxLimitCurrent = 0;
    double origMaxLimitPower = 0;
    double origMinLimitVoltage = 0;
    double origMinLimitCurrent = 0;
    double liveMaxLimitVoltage = 0;
    double liveMaxLimitCurrent = 0;
    double liveMaxLimitPower = 0;
    double presentVoltage = 0;
    double presentCurrent = 0;
    QString appProtocol; // "DIN 70121" or "ISO 15118" once the handshake chose
};

Q_DECLARE_METATYPE(ChargerStatus)
