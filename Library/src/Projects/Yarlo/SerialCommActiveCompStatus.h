#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/jsonable/EnumNameMap.h"
#include "Common/structs/jsonable/I_Jsonable.h"
#include "Common/structs/mcStructs/McDeviceData.h"
#include "Common/structs/mcStructs/McSwRevName.h"
#include "Projects/ActiveCompMainApp/ActiveCompStatus.h"

#include <QJsonObject>
#include <QMap>
#include <QMetaType>
#include <QVector>

// What the serial worker knows of the active compensation board: its state machine's
// state, identity record, last status reply, running software and the last
// firmware-step failure. A copy goes to the core with every status poll.
class SerialCommActiveCompStatus : public I_Jsonable
{
public:
    enum SCM_ACOMP_STATE : qint32 {
        SCANNING_STATE = 0,
        FIRMWARE_UPDATE_STATE = 1,
        IDLE_STATE = 2,
        COMPENS_STATE = 3,
    };
    // The state names, which are also the JSON form.
    static const EnumNameMap<SCM_ACOMP_STATE> aCompStateToStringMap;

    SerialCommActiveCompStatus() = default;
    // Defaults, then each key present with its JSON type; a state name of
    // no state reads as SCANNING_STATE.
    explicit SerialCommActiveCompStatus(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    bool operator==(const SerialCommActiveCompStatus& other) const;
    bool operator!=(const SerialCommActiveCompStatus& other) const { return !(*this == other); }

    quint64 tickCounter = 0; // not set by the console
    SCM_ACOMP_STATE state = SCANNING_STATE;
    McDeviceData devData;
    ActiveCompStatus status;
    McSwRevName runningAppInfo;
    ErrorCodeString lastKnownError;
    QMap<qint64, QVector<quint16>> boardErrors; // not filled by the console
    quint64 boardErrorId = 0;                   // not set by the console
};

QJsonValue toQJsonValue(SerialCommActiveCompStatus::SCM_ACOMP_STATE value);
void fromQJsonVal(const QJsonValue& json, SerialCommActiveCompStatus::SCM_ACOMP_STATE& value);

Q_DECLARE_METATYPE(SerialCommActiveCompStatus)
