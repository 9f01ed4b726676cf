#pragma once

#include "Common/structs/SerialMcDeviceInfo.h"
#include "Common/structs/Version.h"
#include "Common/structs/jsonable/I_Jsonable.h"
#include "Projects/Dornel7MainApp/Dornel7CalibrationData.h"
#include "Projects/MitmMainApp/MitmProductInfo.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMetaType>
#include <QString>

// What the charger tester is and what is attached to it, as found at run
// time: revisions, the peripherals' identities as they reported themselves,
// the blocks kept on them (the Dornel7 calibration, the MITM cable's product
// block), the unit's calibration identity and thermal limits. Never stored.
class DromilFixedConfig : public I_Jsonable
{
public:
    DromilFixedConfig() = default;
    // Defaults, then each key present with its JSON type.
    explicit DromilFixedConfig(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    bool operator==(const DromilFixedConfig& other) const;
    bool operator!=(const DromilFixedConfig& other) const { return !(*this == other); }

    // A board is connected once it reported a boot-loader or main-application
    // version.
    static bool isConnected(const SerialMcDeviceInfo& info);
    bool hasGfciBoardConnected() const { return isConnected(gfciDevInfo); }
    bool hasDornel7BoardConnected() const { return isConnected(dornel7DevInfo); }
    bool hasDornel5BoardConnected() const { return isConnected(dornel5DevInfo); }
    bool hasMitmBoardConnected() const { return isConnected(mitmDevInfo); }

    Version softwareRev;
    QString linuxRev;
    Version fpgaRev;
    SerialMcDeviceInfo gfciDevInfo;
    SerialMcDeviceInfo dornel7DevInfo;
    Dornel7CalibrationData dornel7CalData;
    SerialMcDeviceInfo dornel5DevInfo;
    SerialMcDeviceInfo mitmDevInfo;
    MitmProductInfo mitmProductInfo;
    QString deviceModel;
    QString deviceSerial;
    QDateTime deviceCalDate;
    double thermalCutoff = 100.0;  // degC: above it the unit is too hot
    double thermalRestore = 80.0;  // degC: every sensor below it, cool again
    Version dbSchemaRev;
    QString buildDate; // "yyyy-MM-dd"
    QString buildTime; // "HH:mm:ss"
};

Q_DECLARE_METATYPE(DromilFixedConfig)
