#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/jsonable/I_Jsonable.h"
#include "Common/structs/mcStructs/McDeviceData.h"
#include "Common/structs/mcStructs/McSwRevName.h"
#include "Common/structs/staticStructs/PortType.h"
#include "Projects/Dornel5MainApp/Dornel5Status.h"
#include "Projects/Dornel7MainApp/Dornel7CalibrationData.h"
#include "Projects/Dornel7MainApp/Dornel7Status.h"
#include "Projects/MitmMainApp/MitmProductInfo.h"
#include "Projects/MitmMainApp/MitmStatus.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>

// What the serial peripheral worker knows of the one peripheral behind the
// GFCI board (a Dornel7 or Dornel5 load box or the MITM cable): which one,
// its machine's state, each peripheral's identity record and last status,
// the running firmware and the last error. A copy goes out after every tick.
class SerialComPerifStatus : public I_Jsonable
{
public:
    enum SCM_PERIF_DEVICE : quint32 {
        PERIF_UNAVAILABLE = 0,
        PERIF_DORNEL7_CONNECTED = 1,
        PERIF_DORNEL5_CONNECTED = 2,
        PERIF_MITM_CONNECTED = 3,
    };

    // One set for the load boxes and the cable.
    enum SCM_PERIF_STATE : quint32 {
        PERIF_SCANNING_STATE = 0,
        PERIF_TESTING_ERROR = 1,
        PERIF_MONITORING_INCOMPATIBLE_SW = 2,
        PERIF_MONITORING = 3,
        PERIF_TURN_OFF_POWER = 4,
        PERIF_TURN_ON_POWER = 5,
        PERIF_PING_DEVICE = 6,
        PERIF_FIRMWARE_UDATE = 7,
        PERIF_START_SELF_TEST = 8,
        PERIF_WAIT_SELF_TEST_TO_FINISH = 9,
        PERIF_TURN_OFF_POWER_2 = 10,
        PERIF_TURN_ON_POWER_2 = 11,
        PERIF_PING_DEVICE_2 = 12,
        PERIF_WAIT_FOR_PRECHARGE_READY = 13,
        PERIF_ENABLE_TEST_MODE = 14,
        PERIF_WAIT_FOR_CORRECT_DEVICE_SUBSTATE = 15,
        PERIF_AC_ADJUST_BURDEN = 16,
        PERIF_DORNEL7_DC_ENABLE_ACDC_PWR_SUPPLY = 17,
        PERIF_DORNEL5_DC_TEST_MODE = 18,
        PERIF_WAIT_FOR_TEST_TO_FINISH = 19,
    };

    SerialComPerifStatus() = default;
    // Defaults, then each key present with its JSON type; a state or device
    // is taken only from text holding its number.
    explicit SerialComPerifStatus(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    bool isInScanningState() const { return perifState == PERIF_SCANNING_STATE; }
    bool isInErrorState() const { return perifState == PERIF_TESTING_ERROR; }
    bool isInMonitoringState() const;
    bool isInResetAndConfiguringState() const;
    bool isInWaitTest() const;
    // The states in which a load box has been told to draw load.
    bool isLoadEnabled() const;
    // The step text of perifState, the cable's when the cable is connected,
    // the load boxes' otherwise; empty for a state without one.
    QString getEquivalentTestStatus() const;
    // The blocks kept at the start of the reserved area of the device data.
    Dornel7CalibrationData getDornel7CalibrationData() const;
    MitmProductInfo getMitmProductInfo() const;

    bool operator==(const SerialComPerifStatus& other) const;
    bool operator!=(const SerialComPerifStatus& other) const { return !(*this == other); }

    quint64 tickCounter = 0; // one up before each emission
    SCM_PERIF_DEVICE connectedDevice = PERIF_UNAVAILABLE;
    SCM_PERIF_STATE perifState = PERIF_SCANNING_STATE;
    PortType::PORT_TYPE portType = PortType::UNKNOWN; // of the last accepted initialisation
    bool isIncompatibleSw = false;
    McDeviceData dornel7DevData;
    Dornel7Status dornel7Status;
    McDeviceData dornel5DevData;
    Dornel5Status dornel5Status;
    McDeviceData mitmDevData;
    MitmStatus mitmStatus;
    McSwRevName runningAppInfo;
    ErrorCodeString lastKnownError;
    SCM_PERIF_STATE lastKnownErrorState = PERIF_SCANNING_STATE;
    SCM_PERIF_STATE errorReturnState = PERIF_SCANNING_STATE;
    quint32 boardFinds = 0; // one up each time a scan finds a peripheral; not in the JSON form
};

QJsonValue toQJsonValue(SerialComPerifStatus::SCM_PERIF_DEVICE device);
void fromQJsonVal(const QJsonValue& json, SerialComPerifStatus::SCM_PERIF_DEVICE& device);
QJsonValue toQJsonValue(SerialComPerifStatus::SCM_PERIF_STATE state);
void fromQJsonVal(const QJsonValue& json, SerialComPerifStatus::SCM_PERIF_STATE& state);

Q_DECLARE_METATYPE(SerialComPerifStatus)
