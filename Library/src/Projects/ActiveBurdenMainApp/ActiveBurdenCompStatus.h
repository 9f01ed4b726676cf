#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/jsonable/I_Jsonable.h"

#include <QByteArray>
#include <QJsonObject>
#include <QMetaType>

// What the console tells the active burden board after every status
// broadcast: the burden it measures and the state that steers the board's
// adjustment. 32 bytes on the wire, little-endian, the last three zero.
class ActiveBurdenCompStatus : public I_Jsonable
{
public:
    static constexpr int wireSize = 32;

    ActiveBurdenCompStatus() = default;
    // Zeros, then each key present with its JSON type.
    explicit ActiveBurdenCompStatus(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    // The record from a whole body; any other length gives 214 and leaves it.
    ErrorCodeString fromWire(const QByteArray& bytes);
    QByteArray toWire() const;
    // The wireSize bytes at offset of a body whose length the caller checked.
    static ActiveBurdenCompStatus readAt(const QByteArray& bytes, int offset);
    void writeAt(QByteArray& bytes, int offset) const;

    bool operator==(const ActiveBurdenCompStatus& other) const;
    bool operator!=(const ActiveBurdenCompStatus& other) const { return !(*this == other); }

    double voltageRms = 0;
    double currentRms = 0;
    double impedancePhase = 0;
    bool isA1XA = false;
    bool useTightTol = false;
    bool isInDemagMode = false;
    bool currentIsDetected = false;
    bool stopAdjusting = false; // a hold-and-measure is in progress
};

Q_DECLARE_METATYPE(ActiveBurdenCompStatus)
