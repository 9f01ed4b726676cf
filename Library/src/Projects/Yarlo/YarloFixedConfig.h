#pragma once

#include "Common/structs/SerialMcDeviceInfo.h"
#include "Common/structs/Version.h"
#include "Common/structs/jsonable/I_Jsonable.h"
#include "Common/structs/staticStructs/YarloModel.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMetaType>
#include <QString>

// What the console learns about itself at run time and never stores:
// software, Linux and FPGA versions, the device's identity and calibration
// date, the boards' identities, the model row and the build stamp. The model
// row's keys sit at the top level of the JSON object, not nested.
class YarloFixedConfig : public I_Jsonable
{
public:
    YarloFixedConfig() = default;
    explicit YarloFixedConfig(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    bool operator==(const YarloFixedConfig& other) const;
    bool operator!=(const YarloFixedConfig& other) const { return !(*this == other); }

    Version softwareRev;
    QString linuxRev;
    Version mbFpgaRev;
    QString deviceModel;
    QString deviceSerial;
    QDateTime deviceCalDate;
    SerialMcDeviceInfo activeCompDevInfo;
    SerialMcDeviceInfo activeBurdenDevInfo;
    YarloModel model;
    QString buildDate;
    QString buildTime;
};

Q_DECLARE_METATYPE(YarloFixedConfig)
