#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/jsonable/JArray.h"
#include "Projects/GfciMainApp/GfciGroundFaultParams.h"
#include "Projects/GfciMainApp/GfciProxStruct.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QMetaType>

// The GFCI board's 104-byte status reply: its relays and locks, mode,
// ground-fault setting and measured fault current, the proximity switches,
// the pilot's plateaus, frequency and duty as measured (never a decoded
// state), and ten temperatures (-300.0: no reading).
struct GfciStatus
{
    static constexpr int wireSize = 104;
    static constexpr int numSensors = 10;
    static constexpr float noReading = -300.0f;

    GfciStatus() = default;
    // Defaults, then each key present with its JSON type; "tempSensors"
    // replaces as many leading sensors as it has entries, up to ten.
    explicit GfciStatus(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toQJsonVal() const { return toJsonObj(); }
    QJsonValue toJsonVal() const { return toJsonObj(); }
    operator QJsonValue() const { return toJsonObj(); }

    // The record from a whole reply; any other length gives 214 and leaves it.
    ErrorCodeString fromWire(const QByteArray& bytes);
    QByteArray toWire() const;

    // The temperatures take no part: they drift on every reply.
    bool operator==(const GfciStatus& other) const;
    bool operator!=(const GfciStatus& other) const { return !(*this == other); }

    bool dornelEnabled = false; // load-box power relay
    bool canRlyEnabled = false;
    bool teslaAcEnabled = false;
    bool ccs1Locked = false;
    bool ccs2Locked = false;
    bool teslaLocked = false;
    bool diodeBypassEnabled = false;
    bool chademoConnProx = false;
    quint32 gfciMode = 0;
    GfciGroundFaultParams targetGf;
    quint8 dpt1Val = 0;
    quint8 dpt2Val = 0;
    bool chargeSeqSignal1 = false;
    bool chargeSeqSignal2 = false;
    float measuredGfAmps = 0;
    GfciProxStruct targetProx;
    float ppVoltage = 0;
    float cpHighVoltage = 0;
    float cpLowVoltage = 0;
    float cpFrequency = 0; // Hz
    float cpDutyCycle = 0; // percent
    JArray<float, numSensors> tempSensors{noReading};
};

Q_DECLARE_METATYPE(GfciStatus)
