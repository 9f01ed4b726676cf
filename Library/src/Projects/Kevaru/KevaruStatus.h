#pragma once

#include "Common/structs/BatteryInfo.h"
#include "Common/structs/MetFdChanStat.h"
#include "Common/structs/MetFdPowerStat.h"
#include "Common/structs/MetFdResults.h"
#include "Common/structs/MetTdResults.h"
#include "Common/structs/Network.h"
#include "Common/structs/StdPulseParams.h"
#include "Common/structs/db/MeterStation.h"
#include "Common/structs/db/Sequence.h"
#include "Common/structs/db/TestSetup.h"
#include "Common/structs/db/WfgSetup.h"
#include "Common/structs/db/results/GenTestResult.h"
#include "Common/structs/db/results/MeterStationSequenceResult.h"
#include "Common/structs/jsonable/I_Jsonable.h"
#include "Common/structs/jsonable/JArray.h"
#include "Common/structs/mcStructs/ProbeCalStruct_1_1.h"
#include "Projects/Kevaru/KevaruTemperatures.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMap>
#include <QMetaType>
#include <QStringList>
#include <QVector>

// What the field tester is doing, what it waits for from the user and what
// it last measured. The core owns the master copy and publishes a copy after
// every step of its state machine; the window and the JSON connections keep
// the latest. Keys that belong to one operating mode or wait state are
// written, and read, only in that mode or state.
class KevaruStatus : public I_Jsonable
{
public:
    enum ZV_OPERATING_MODE : qint32 {
        ZV_MODE_IDLE,
        ZV_MODE_POWER_SAVE,
        ZV_MODE_PULSE_ALIGN,
        ZV_MODE_SEQUENCE,
        ZV_MODE_EXT_CALIBRATION,
        ZV_MODE_WFG_CALIBRATION,
        ZV_MODE_BURDEN_CALIBRATION,
        ZV_MODE_ADM_CALIBRATION,
    };

    // Every state travels by name, so that a remote client sees and answers
    // the option and ratio verification prompts as the window does.
    enum ZV_USER_WAIT_STATE : qint32 {
        ZV_WAIT_NONE,
        ZV_WAIT_DELAY,
        ZV_WAIT_PAUSED,
        ZV_WAIT_INFO_MSG,
        ZV_WAIT_ERROR_MSG,
        ZV_WAIT_FOR_BOOL_REPLY,
        ZV_WAIT_FOR_INT_REPLY,
        ZV_WAIT_FOR_DOUBLE_REPLY,
        ZV_WAIT_FOR_STRING_REPLY,
        ZV_WAIT_FOR_MULTI_OPTION_REPLY,
        ZV_WAIT_FOR_CT_RATIO_VRFY_REPLY,
        ZV_WAIT_FOR_VT_RATIO_VRFY_REPLY,
    };

    static const QMap<ZV_OPERATING_MODE, QString> opModeLut;
    static const QMap<ZV_USER_WAIT_STATE, QString> waitStateLut;
    // Range names of the Tirvel clamp-on probe, by range index.
    static const QStringList tirvelProbeRangeList;

    KevaruStatus();
    explicit KevaruStatus(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    // multiOptionReplyButtons, probeRanges, sequence, stationSequenceResults
    // and the two metrology results are not compared.
    bool operator==(const KevaruStatus& other) const;
    bool operator!=(const KevaruStatus& other) const { return !(*this == other); }

    // A CT test run with a calibrated probe on port A only.
    bool ctTestWithSingleProbe() const;

    // Unknown values and names log a warning and give the first row.
    static QString opModeToString(ZV_OPERATING_MODE mode);
    static ZV_OPERATING_MODE stringToOperatingMode(const QString& name);
    static QString waitStateToString(ZV_USER_WAIT_STATE state);
    static ZV_USER_WAIT_STATE stringToWaitState(const QString& name);

    ZV_OPERATING_MODE operatingMode = ZV_MODE_IDLE;
    ZV_USER_WAIT_STATE userInputState = ZV_WAIT_NONE;
    QString userInputStateMsg;
    JArray<QString, 2> boolReplyButtons; // declining button first
    JArray<QString, 3> multiOptionReplyButtons;
    QDateTime lastLoginDateTime;
    QDateTime currentDateTime;
    KevaruTemperatures temperatures;
    bool unitTooHot = false;
    BatteryInfo battery;
    bool unitLowBat = false;
    Network ethernet;
    qint32 numOfJClients = 0;
    JArray<ProbeCalStruct_1_1_1, 3> probes; // an empty model: no probe on that port
    JArray<qint32, 3> probeRanges;
    bool remoteControlled = false;
    bool unitIsUsingGpsClock = false;
    double longitude = 0.0;
    double latitude = 0.0;
    bool flashDriveAvailable = false;
    StdPulseParams stdPulseParams;
    bool probesAsCurrentChans = false;
    MeterStation stationInfo;
    QString activeWfgSetupName;
    WfgSetup activeWfgSetup;
    TestSetup activeTestSetup;
    GenTestResult activeTestResult;
    QVector<MetFdChanStat> avgChanResults;
    MetFdPowerStatSet avgPowerResults;
    bool resultsSaved = true;
    qint32 pulseAlignModePulses = 0;
    Sequence sequence;
    MeterStationSequenceResult stationSequenceResults;
    MetFdResults metResultsFd;
    MetTdResults metResultsTd;
};

QJsonValue toQJsonValue(KevaruStatus::ZV_OPERATING_MODE value);
void fromQJsonVal(const QJsonValue& json, KevaruStatus::ZV_OPERATING_MODE& value);
QJsonValue toQJsonValue(KevaruStatus::ZV_USER_WAIT_STATE value);
void fromQJsonVal(const QJsonValue& json, KevaruStatus::ZV_USER_WAIT_STATE& value);

Q_DECLARE_METATYPE(KevaruStatus)
