#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/jsonable/I_Jsonable.h"
#include "Common/structs/mcStructs/McDeviceData.h"
#include "Common/structs/mcStructs/McSwRevName.h"
#include "Common/structs/staticStructs/EvsePilot.h"
#include "Projects/GfciMainApp/GfciStatus.h"

#include <QJsonObject>
#include <QMetaType>

// What the serial peripheral worker knows of the GFCI board: its machine's
// state, identity record, last status and running firmware, the ground-fault
// test's last set and measured currents, and the last error. A copy goes out
// after every tick; the pilot and proximity states are decoded from it.
class SerialComGfciStatus : public I_Jsonable
{
public:
    enum SCM_GFCI_STATE : quint32 {
        GFCI_SCANNING_STATE = 0,
        GFCI_FIRMWARE_UPDATE = 1,
        GFCI_FIRMWARE_UPDATE_ERROR = 2, // retried every 5 s
        GFCI_TESTING_ERROR = 3,         // holds until cleared
        GFCI_MONITORING_STATE = 4,
        GFCI_GROUND_FAULT_START = 5,
        GFCI_GROUND_FAULT_WAIT_FOR_CURRENT = 6,
        GFCI_GROUND_FAULT_DISCOVER_VOLTAGE = 7,
        GFCI_GROUND_FAULT_TESTING = 8,
    };
    // How the last ground-fault test ended: only a trip or the top of the
    // ramp is a measurement; anything else leaves no trip current to grade.
    enum GROUND_FAULT_END : quint32 {
        GF_END_NONE = 0,
        GF_END_RUNNING = 1,
        GF_END_TRIPPED = 2,
        GF_END_RAMP_TOP = 3,
        GF_END_INTERRUPTED = 4,
    };

    SerialComGfciStatus() = default;
    // Defaults, then each key present with its JSON type; a state is taken
    // only from text holding its number.
    explicit SerialComGfciStatus(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    EVSE_CP_STATE getCpState() const;
    EVSE_PROX_STATUS getProxState() const;
    bool isInErrorState() const;
    // The ground-fault test's states are not monitoring.
    bool isInMonitoringState() const { return gfciState == GFCI_MONITORING_STATE; }
    bool isInScanningState() const { return gfciState == GFCI_SCANNING_STATE; }
    bool groundFaultMeasured() const { return groundFaultEnd == GF_END_TRIPPED || groundFaultEnd == GF_END_RAMP_TOP; }

    bool operator==(const SerialComGfciStatus& other) const;
    bool operator!=(const SerialComGfciStatus& other) const { return !(*this == other); }

    quint64 tickCounter = 0; // one up before each emission
    SCM_GFCI_STATE gfciState = GFCI_SCANNING_STATE;
    McDeviceData gfciDevData;
    GfciStatus gfciStatus;
    McSwRevName runningAppInfo;
    double lastGfciSetCurrent = 0;      // A
    double lastMeasuredGfciCurrent = 0; // A
    ErrorCodeString lastKnownError;
    SCM_GFCI_STATE lastKnownErrorState = GFCI_SCANNING_STATE;
    SCM_GFCI_STATE errorReturnState = GFCI_SCANNING_STATE;
    // The worker's own bookkeeping for the core; not in the JSON form.
    GROUND_FAULT_END groundFaultEnd = GF_END_NONE;
    QString groundFaultEndReason; // why an interrupted test ended
    quint32 boardFinds = 0;       // one up each time a scan finds the board
};

QJsonValue toQJsonValue(SerialComGfciStatus::SCM_GFCI_STATE state);
void fromQJsonVal(const QJsonValue& json, SerialComGfciStatus::SCM_GFCI_STATE& state);

Q_DECLARE_METATYPE(SerialComGfciStatus)
