#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/jsonable/I_Jsonable.h"
#include "Common/structs/jsonable/JArray.h"
#include "Projects/ActiveCompMainApp/AdcResults.h"

#include <QByteArray>
#include <QJsonObject>
#include <QMetaType>

// The active compensation board's status, its 208-byte reply to the status
// command (little-endian, padding ignored): amplifier and relay states,
// sensed faults, three channels' figures, temperatures, mode, the last
// error and a queue of earlier ones.
class ActiveCompStatus : public I_Jsonable
{
public:
    static constexpr int wireSize = 208;
    static constexpr int errQueueLength = 20;
    enum OperatingMode : qint32 { Idle = 0, Compensating = 1 };

    ActiveCompStatus() = default;
    // Defaults, then each key present with its JSON type; "errQueue" fills
    // its entries from the array's first twenty elements, 0 past its end.
    explicit ActiveCompStatus(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    // The record from a whole reply; any other length gives 214 and leaves it.
    ErrorCodeString fromWire(const QByteArray& bytes);
    QByteArray toWire() const;

    // The board left compensation for a fault that needs the current ramped
    // down: clipping, an amplifier fault, overheating or too low a sense voltage.
    bool hasCriticalError() const;

    bool operator==(const ActiveCompStatus& other) const;
    bool operator!=(const ActiveCompStatus& other) const { return !(*this == other); }

    bool mainAmpEnabled = false;
    bool secAmpEnabled = false;
    bool senseRlyEnabled = false;
    bool compRlyEnabled = false;
    bool clipPlusSenseOn = false;
    bool clipMinusSenseOn = false;
    bool mainAmpErrSenseOn = false;
    bool secAmpErrSenseOn = false;
    AdcResults senseVoltResults;
    AdcResults compCurrResults;
    AdcResults compVoltResults;
    float temperature1 = -300.0f; // until the board answers
    float temperature2 = -300.0f;
    qint32 operatingMode = Idle;
    qint32 subState = 0;
    quint64 tickCnt = 0;
    quint8 boardRevLevel = 0;
    qint32 lastErrCode = 0;
    qint32 intErrCode = 0;
    qint32 intErrRetry = 0;
    JArray<qint32, errQueueLength> errQueue;
    bool isOverheating = false;
};

Q_DECLARE_METATYPE(ActiveCompStatus)
