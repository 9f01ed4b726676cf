#pragma once

#include "Common/structs/BatteryInfo.h"
#include "Common/structs/Network.h"
#include "Common/structs/jsonable/I_Jsonable.h"
#include "Projects/Dromil/DromilTemperatures.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMetaType>

// What the charger tester's unit monitor reports to the core ten times a
// second: temperatures, battery, network, the last GPS fix and whether a USB
// drive is there. Filled on the monitor's thread, sent as a copy.
class UnitMonitorStatus : public I_Jsonable
{
public:
    UnitMonitorStatus() = default;
    // Defaults, then each key present with its JSON type.
    explicit UnitMonitorStatus(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    bool operator==(const UnitMonitorStatus& other) const;
    bool operator!=(const UnitMonitorStatus& other) const { return !(*this == other); }

    DromilTemperatures temperatures;
    BatteryInfo battery;
    Network ethernet;
    QDateTime gpsTimeUTC;
    double longitude = 0.0;
    double latitude = 0.0;
    bool flashDriveAvailable = false;
};

Q_DECLARE_METATYPE(UnitMonitorStatus)
