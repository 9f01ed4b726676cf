#pragma once

#include "Common/structs/BatteryInfo.h"
#include "Common/structs/MetFdChanStat.h"
#include "Common/structs/MetFdPowerStat.h"
#include "Common/structs/MetFdResults.h"
#include "Common/structs/MetTdResults.h"
#include "Common/structs/Network.h"
#include "Common/structs/db/CompanyVehicleLibrary.h"
#include "Common/structs/db/EvseCharger.h"
#include "Common/structs/db/EvsePort.h"
#include "Common/structs/db/Sequence.h"
#include "Common/structs/db/TestSetup.h"
#include "Common/structs/db/results/EvseSequenceResult.h"
#include "Common/structs/db/results/EvseTestResult.h"
#include "Common/structs/jsonable/I_Jsonable.h"
#include "Common/structs/jsonable/JArray.h"
#include "Common/structs/staticStructs/EvsePilot.h"
#include "Projects/Dornel5MainApp/Dornel5Status.h"
#include "Projects/Dornel7MainApp/Dornel7CalibrationData.h"
#include "Projects/Dornel7MainApp/Dornel7Status.h"
#include "Projects/Dromil/DromilTemperatures.h"
#include "Projects/GfciMainApp/GfciStatus.h"
#include "Projects/MitmMainApp/MitmStatus.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QVector>

// The charger tester's system status: what the core is doing and waiting
// for, the unit, its peripherals, the charger under test, the running test
// and the latest measurements. The core owns the master copy and sends a
// whole copy at every broadcast; the window and the JSON connections keep
// their own. The sequence, its results and the metrology results travel
// under their own JSON requests, never in the status object.
class DromilStatus : public I_Jsonable
{
public:
    enum EV_OPERATING_MODE : qint32 {
        EV_MODE_IDLE = 0,
        EV_MODE_POWER_SAVE = 1,
        EV_MODE_SEQUENCE = 2,
        EV_MODE_EXT_CALIBRATION = 3,
        EV_MODE_DORNEL7_CALIBRATION = 4,
    };

    // What the core waits for from the user; the window opens the matching
    // popup (none for a delay or a pause).
    enum EV_USER_INPUT_STATE : qint32 {
        EV_WAIT_NONE = 0,
        EV_WAIT_DELAY = 1,
        EV_WAIT_PAUSED = 2,
        EV_WAIT_INFO_MSG = 3,
        EV_WAIT_ERROR_MSG = 4,
        EV_WAIT_FOR_BOOL_REPLY = 5,
        EV_WAIT_FOR_INT_REPLY = 6,
        EV_WAIT_FOR_DOUBLE_REPLY = 7,
        EV_WAIT_FOR_STRING_REPLY = 8,
        EV_WAIT_FOR_TEST_RESULT_REPLY = 9,
        EV_WAIT_FOR_TEST_VEHICLE_REPLY = 10,
    };

    // The names the JSON form uses; a value without one writes value 0's.
    static QString operatingModeName(EV_OPERATING_MODE mode);
    static QString userInputStateName(EV_USER_INPUT_STATE state);

    DromilStatus();
    // A value that is not an object gives a default status; keys of the
    // wrong type leave their member at its default.
    explicit DromilStatus(const QJsonValue& json);

    // Every key of the six views below, once.
    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    QJsonObject toDeviceStatusObj() const;
    QJsonObject toGfciStatusObj() const;
    QJsonObject toDornel7StatusObj() const;
    QJsonObject toDornel5StatusObj() const;
    QJsonObject toMitmStatusObj() const;
    QJsonObject toTestStatusObj() const;

    EV_OPERATING_MODE operatingMode = EV_MODE_IDLE;
    EV_USER_INPUT_STATE userInputState = EV_WAIT_NONE;
    QString userInputStateMsg;
    JArray<QString, 2> boolReplyButtons; // the negative (no) button, then the positive (yes) one
    QDateTime lastLoginDateTime;
    QDateTime currentDateTime;
    double longitude = 0.0;
    double latitude = 0.0;
    BatteryInfo battery;
    Network ethernet;
    qint32 numOfJClients = 0;
    DromilTemperatures temperatures;
    bool unitTooHot = false;
    bool unitLowBat = false;
    bool flashDriveAvailable = false;
    GfciStatus gfciStatus;
    EVSE_CP_STATE evseState = EVSE_CP_STATE_E;
    EVSE_PROX_STATUS proxStatus = EVSE_PROX_LEVEL_INVALID;
    Dornel7Status dornel7Status;
    Dornel5Status dornel5Status;
    MitmStatus mitmStatus;
    EvseCharger chargerInfo;
    EvsePort portInfo;
    TestSetup activeTestSetup;
    EvseTestResult activeTestResult;
    QVector<MetFdChanStat> avgChanResults;
    MetFdPowerStatSet avgPowerResults;
    double lastUnitPriceUsed = 1.0;
    CompanyVehicleLibrary lastMitmCarInfo;
    bool resultsSaved = true;
    Dornel7CalibrationData dornel7TempCalData;
    Sequence sequence;
    EvseSequenceResult evseSequenceResult;
    MetFdResults metResultsFd;
    MetTdResults metResultsTd;
};

QJsonValue toQJsonValue(DromilStatus::EV_OPERATING_MODE value);
void fromQJsonVal(const QJsonValue& json, DromilStatus::EV_OPERATING_MODE& value);
QJsonValue toQJsonValue(DromilStatus::EV_USER_INPUT_STATE value);
void fromQJsonVal(const QJsonValue& json, DromilStatus::EV_USER_INPUT_STATE& value);

Q_DECLARE_METATYPE(DromilStatus)
