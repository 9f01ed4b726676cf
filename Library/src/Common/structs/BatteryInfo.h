#pragma once

#include "Common/structs/jsonable/I_Jsonable.h"

#include <QJsonObject>
#include <QMetaType>

// State of the smart battery as the unit monitor last read it; -1 marks a
// quantity that the battery has not reported.
class BatteryInfo : public I_Jsonable
{
public:
    BatteryInfo() = default;
    explicit BatteryInfo(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    bool operator==(const BatteryInfo& other) const;
    bool operator!=(const BatteryInfo& other) const { return !(*this == other); }

    bool connected = false;
    bool charging = false;
    double voltage = -1;       // V
    double current = -1;       // A, zero or positive while charging
    double percentCharge = -1; // relative state of charge
    double timeToFull = -1;    // minutes, while charging
    double timeToEmpty = -1;   // minutes, while discharging
};

Q_DECLARE_METATYPE(BatteryInfo)
