#pragma once

#include "Common/structs/Version.h"
#include "Common/structs/jsonable/I_Jsonable.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMetaType>
#include <QString>

// Facts about the unit nobody sets: revisions, model, the metrology
// calibration's serial number, date and technician, the thermal limits and
// the build stamp. Rebuilt by the core, never stored. The build stamp stays
// in the process: it is neither written to nor read from JSON.
class KevaruFixedConfig : public I_Jsonable
{
public:
    KevaruFixedConfig() = default;
    explicit KevaruFixedConfig(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    // The build stamp is not compared.
    bool operator==(const KevaruFixedConfig& other) const;
    bool operator!=(const KevaruFixedConfig& other) const { return !(*this == other); }

    Version softwareRev;
    QString linuxRev;
    Version mbFpgaRev;
    Version ctFpgaRev;
    Version dbSchemaRev;
    QString deviceModel;
    QString deviceSerial;
    QDateTime deviceCalDate;
    QString technician;
    double thermalCutoff = 100.0; // degC
    double thermalRestore = 80.0; // degC
    QString buildDate; // "yyyy-MM-dd"
    QString buildTime; // "HH:mm:ss"
};

Q_DECLARE_METATYPE(KevaruFixedConfig)
