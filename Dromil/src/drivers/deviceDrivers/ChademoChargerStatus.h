#pragma once

#include "Common/structs/jsonable/I_Jsonable.h"

#include <QJsonObject>
#include <QMetaType>

// What the CHAdeMO charger last reported in frames 0x108 and 0x109.
class ChademoChargerStatus : public I_Jsonable
{
public:
    ChademoChargerStatus() = default;
    // Defaults, then each key present with its JSON type.
    explicit ChademoChargerStatus(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    bool operator==(const ChademoChargerStatus& other) const;
    bool operator!=(const ChademoChargerStatus& other) const { return !(*this == other); }

    quint8 weldingDetection = 0;
    quint16 availableOutputVoltage = 0; // V
    quint8 availableOutputCurrent = 0;  // A
    quint16 thresholdVoltage = 0;       // V
    quint8 chademoProtocolNumber = 1;
    quint16 presentVoltage = 0; // V
    quint8 presentCurrent = 0;  // A
    bool chargerStatus = false;
    bool chargerMalfunction = false;
    bool chargerConnectorLock = false;
    bool batteryIncompatibility = false;
    bool batteryMalfunction = false;
    bool chargingStopControl = true;
    quint8 remainingChargingTime = 255;
    quint8 remainingChargingTimeExtended = 0;
};

Q_DECLARE_METATYPE(ChademoChargerStatus)
