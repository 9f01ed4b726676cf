#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/MetFdChanStat.h"
#include "Common/structs/MetFdPowerStat.h"
#include "Common/structs/MetFdResults.h"
#include "Common/structs/MetTdResults.h"
#include "Common/structs/Network.h"
#include "Common/structs/db/Meter.h"
#include "Common/structs/db/Sequence.h"
#include "Common/structs/db/TestSetup.h"
#include "Common/structs/db/WfgSetup.h"
#include "Common/structs/db/results/MeterSequenceResult.h"
#include "Common/structs/db/results/MeterTestResult.h"
#include "Common/structs/jsonable/I_Jsonable.h"
#include "Common/structs/jsonable/JArray.h"
#include "Projects/Pazzik/PazzikModuleEnums.h"
#include "Projects/Pazzik/PazzikTemperatures.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QVector>

// The whole state of a meter test board. The core owns the live copy and
// broadcasts whole copies; a generator unit in Listening mode answers its
// station with the short form. The sequence, its results and the metrology
// results never travel in the JSON form.
class PazzikStatus : public I_Jsonable
{
public:
    enum PZ_OPERATING_MODE : quint32 {
        PZ_MODE_IDLE = 0,
        PZ_MODE_LISTENING = 1, // serving as a station's generator unit
        PZ_MODE_DRIVE = 2,
        PZ_MODE_PULSE_ALIGN = 3,
        PZ_MODE_SEQUENCE = 4,
        PZ_MODE_DISCONNECT = 5,
        PZ_MODE_PLC = 6,
        PZ_MODE_EXT_CALIBRATION = 7,
        PZ_MODE_WFG_CALIBRATION = 8,
    };

    enum PZ_USER_INPUT_STATE : quint32 {
        PZ_WAIT_NONE = 0,
        PZ_WAIT_DELAY = 1,
        PZ_WAIT_PAUSED = 2,
        PZ_WAIT_INFO_MSG = 3,
        PZ_WAIT_ERROR_MSG = 4,
        PZ_WAIT_FOR_BOOL_REPLY = 5,
        PZ_WAIT_FOR_INT_REPLY = 6,
        PZ_WAIT_FOR_DOUBLE_REPLY = 7,
        PZ_WAIT_FOR_STRING_REPLY = 8,
    };

    static const QMap<PZ_OPERATING_MODE, QString>& opModeValMap();
    static const QMap<PZ_USER_INPUT_STATE, QString>& userInputStateValMap();

    // Both date-times at the time of construction.
    PazzikStatus();
    explicit PazzikStatus(const QJsonValue& json);

    // The keys the operating mode calls for.
    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    bool isVoltageOn() const;
    bool isLoadOn() const;
    // Empty for a mode outside the table.
    QString getOperatingModePrettyPrint() const;

    bool operator==(const PazzikStatus& other) const;
    bool operator!=(const PazzikStatus& other) const { return !(*this == other); }

    PZ_OPERATING_MODE operatingMode = PZ_MODE_IDLE;
    PZ_USER_INPUT_STATE userInputState = PZ_WAIT_NONE;
    QString userInputStateMsg;
    JArray<QString, 2> boolReplyButtons;
    QDateTime lastLoginDateTime;
    QDateTime currentDateTime;
    bool unitTooHot = false;
    Network ethernet;
    Network ethernet2;
    qint32 numJClients = 0;
    PazzikTemperatures temperatures;
    QVector<MeterConnStatus> socketMeterStatus; // a non-number element reads as MTR_DISCONNECTED
    bool remoteControlled = false;
    double longitude = 0.0;
    double latitude = 0.0;
    bool flashDriveAvailable = false;
    quint8 meterForm = 9;
    QVector<Meter> meterInfos;
    QString activeService = QStringLiteral("2-Wire, 1 Ph");
    QString activeWfgSetupName;
    WfgSetup activeWfgSetup;
    TestSetup activeTestSetup;
    QVector<MeterTestResult> activeTestResults;
    QVector<MetFdChanStat> avgChanResults;
    MetFdPowerStatSet avgPowerResults;
    bool resultsSaved = true;
    qint32 numTestsInSequence = 0;
    qint32 pulseAlignModePulses = 0;
    double disconnectModeCurrent = 0.0;
    bool disconnectModeBackVoltageEnabled = false;
    double plcModeVoltage = 0.0;
    double plcModeCurrent = 0.0;
    Sequence sequence;
    QVector<MeterSequenceResult> meterSequenceResults;
    MetFdResults metResultsFd;
    MetTdResults metResultsTd;
    ErrorCodeString ludran3Err;
};

QJsonValue toQJsonValue(PazzikStatus::PZ_OPERATING_MODE value);
void fromQJsonVal(const QJsonValue& json, PazzikStatus::PZ_OPERATING_MODE& value);
QJsonValue toQJsonValue(PazzikStatus::PZ_USER_INPUT_STATE value);
void fromQJsonVal(const QJsonValue& json, PazzikStatus::PZ_USER_INPUT_STATE& value);

Q_DECLARE_METATYPE(PazzikStatus)
