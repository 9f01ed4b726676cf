#pragma once

#include "Common/structs/SerialMcDeviceInfo.h"
#include "Common/structs/Version.h"
#include "Common/structs/jsonable/I_Jsonable.h"
#include "Projects/Pazzik/PazzikModuleEnums.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QVector>

// What the meter test board finds out about itself at start-up and after
// each bus discovery: revisions, the boards found, the forms it can test,
// its thermal limits, calibration state and build stamp.
class PazzikFixedConfig : public I_Jsonable
{
public:
    PazzikFixedConfig() = default;
    explicit PazzikFixedConfig(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    bool operator==(const PazzikFixedConfig& other) const;
    bool operator!=(const PazzikFixedConfig& other) const { return !(*this == other); }

    Version mainBoardSoftwareRev;
    QString mainBoardLinuxRev;
    Version mainBoardFpgaRev;
    QString mainBoardFpgaName;
    QString mainBoardFpgaNameRev;
    bool hasLudran3Board = false;
    Version ludran3BoardSoftwareRev;
    QString ludran3BoardLinuxRev;
    Version ludran3BoardFpgaRev;
    QString ludran3BoardFpgaName;
    QString ludran3BoardFpgaNameRev;
    qint32 numExpectedSockets = 0;
    qint32 numExpectedVrms = 0;
    qint32 foundVrms = 0;
    QVector<SerialMcDeviceInfo> vrmMcDeviceInfos;
    bool hasXfrmBoard = false;
    SerialMcDeviceInfo xfrmMcDeviceInfo;
    AuxXfromSources auxSource = auxXformSourceNone;
    // A form element that is not a number reads as form 0.
    QVector<quint8> applicableMeterForms;
    QVector<quint8> applicableDisconnectForms;
    QVector<quint8> applicablePlcForms;
    double thermalCutoff = 70.0;
    double thermalRestore = 50.0;
    bool isMetCalibrated = false;
    bool isWfgCalibrated = false;
    QString deviceModel;
    QString deviceSerial;
    QDateTime deviceCalDate;
    Version dbSchemaRev;
    QString buildDate;
    QString buildTime;
};

Q_DECLARE_METATYPE(PazzikFixedConfig)
