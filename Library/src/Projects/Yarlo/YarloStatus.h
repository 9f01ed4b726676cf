#pragma once

#include "Common/structs/MetFdResults.h"
#include "Common/structs/Network.h"
#include "Common/structs/db/Ct.h"
#include "Common/structs/db/Vt.h"
#include "Common/structs/jsonable/EnumNameMap.h"
#include "Common/structs/jsonable/I_Jsonable.h"
#include "Common/structs/jsonable/JArray.h"
#include "Projects/ActiveBurdenMainApp/ActiveBurdenStatus.h"
#include "Projects/ActiveCompMainApp/ActiveCompStatus.h"
#include "Projects/Yarlo/YarloBoralt.h"
#include "Projects/Yarlo/YarloBurden.h"
#include "Projects/Yarlo/YarloTemperatures.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QStringList>

// The console's status broadcast: mode, hold-and-measure state, the prompt
// waiting for the user, clock, network and connections, temperatures, the
// boards' latest statuses, the transformer under test, and the live,
// averaged and summarised comparison and burden results. Receivers keep the
// latest copy. The JSON object carries everything but the metrology result.
class YarloStatus : public I_Jsonable
{
public:
    enum YRL_OPERATING_MODE : qint32 {
        YRL_MODE_NORMAL = 0,
        YRL_MODE_1A_REF = 1,
        YRL_MODE_DEMAG = 2,
        YRL_MODE_RATIO_MISMATCH = 3,
        YRL_MODE_EXT_CALIBRATION = 4,
        YRL_MODE_EXT_CALIBRATION_1A = 5,
    };
    enum YRL_HOLD_AND_MEASURE_MODE : qint32 {
        YRL_HAM_IDLE = 0,
        YRL_HAM_SETTLING = 1,
        YRL_HAM_MEASURING = 2,
        YRL_HAM_HOLDING = 3,
    };
    enum YRL_USER_INPUT_STATE : qint32 {
        YRL_WAIT_NONE = 0,
        YRL_WAIT_DELAY = 1,
        YRL_WAIT_PAUSED = 2,
        YRL_WAIT_INFO_MSG = 3,
        YRL_WAIT_ERROR_MSG = 4,
        YRL_WAIT_MEASURE_ERROR_MSG = 5,
        YRL_WAIT_FOR_BOOL_REPLY = 6,
        YRL_WAIT_FOR_INT_REPLY = 7,
        YRL_WAIT_FOR_DOUBLE_REPLY = 8,
        YRL_WAIT_FOR_STRING_REPLY = 9,
    };

    // The JSON names; filled before main runs and only read afterwards.
    static const EnumNameMap<YRL_OPERATING_MODE> opModeValMap;
    static const EnumNameMap<YRL_HOLD_AND_MEASURE_MODE> hamValMap;
    static const EnumNameMap<YRL_USER_INPUT_STATE> userInputStateValMap;

    YarloStatus();
    // Defaults, then each key present by the rule of its kind.
    explicit YarloStatus(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    // Every field, metResults included; NaN results equal themselves.
    bool operator==(const YarloStatus& other) const;
    bool operator!=(const YarloStatus& other) const { return !(*this == other); }

    YRL_OPERATING_MODE operatingMode = YRL_MODE_NORMAL;
    YRL_HOLD_AND_MEASURE_MODE holdAndMeasureMode = YRL_HAM_IDLE;
    YRL_USER_INPUT_STATE userInputState = YRL_WAIT_NONE;
    QString userInputStateMsg;
    JArray<QString, 2> boolReplyButtons; // captions of a yes/no prompt's buttons
    QDateTime lastLoginDateTime;
    QDateTime currentDateTime;
    Network ethernet;
    qint32 numOfJClients = 0;
    qint32 numOfHClients = 0;
    YarloTemperatures temperatures;
    bool unitTooHot = false;
    bool needToRampDownFirst = false;
    ActiveCompStatus activeCompStatus;
    ActiveBurdenStatus activeBurdenStatus;
    QStringList disconnectedBoards;
    Ct ctInfo;
    Vt vtInfo;
    qint32 ratioIndex = -1; // ratio row of the transformer under test; -1 for none
    YarloBoralt boraltLive;
    YarloBoralt boraltAvg;
    YarloBoralt boraltStd;
    YarloBoralt boraltSummaryAvg;
    YarloBoralt boraltSummaryStd;
    YarloBurden burdenLive;
    YarloBurden burdenAvg;
    YarloBurden burdenStd;
    YarloBurden burdenSummaryAvg;
    YarloBurden burdenSummaryStd;
    double thdRef = 0;
    double thdError = 0;
    double thdTutMeas = 0;
    // The burden is read on the model's second, low-range channel.
    bool lowVoltageReference = false;
    MetFdResults metResults; // not part of the JSON object
};

// By name; a value the table lacks writes the name of 0, a string that names
// nothing reads as 0, any other JSON type leaves the target alone.
QJsonValue toQJsonValue(YarloStatus::YRL_OPERATING_MODE value);
QJsonValue toQJsonValue(YarloStatus::YRL_HOLD_AND_MEASURE_MODE value);
QJsonValue toQJsonValue(YarloStatus::YRL_USER_INPUT_STATE value);
void fromQJsonVal(const QJsonValue& json, YarloStatus::YRL_OPERATING_MODE& value);
void fromQJsonVal(const QJsonValue& json, YarloStatus::YRL_HOLD_AND_MEASURE_MODE& value);
void fromQJsonVal(const QJsonValue& json, YarloStatus::YRL_USER_INPUT_STATE& value);

Q_DECLARE_METATYPE(YarloStatus)
