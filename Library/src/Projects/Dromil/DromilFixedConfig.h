#pragma once

#include "Common/structs/jsonable/I_Jsonable.h"
#include "Projects/Dornel7MainApp/Dornel7CalibrationData.h"
#include "Projects/MitmMainApp/MitmProductInfo.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>

// The charger tester's fixed configuration; here the unit's serial number
// and the blocks kept on its peripherals (the Dornel7 calibration, the MITM
// cable's product block), compared with what the boards hold.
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

    Dornel7CalibrationData dornel7CalData;
    MitmProductInfo mitmProductInfo;
    QString deviceSerial;
};

Q_DECLARE_METATYPE(DromilFixedConfig)
