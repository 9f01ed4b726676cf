#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/jsonable/JArray.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QMetaType>
#include <QString>

// The MITM observation cable's 20-byte status reply: button simulation,
// the cable type, three temperatures (-300.0: no reading) and its AVDD.
struct MitmStatus
{
    static constexpr int wireSize = 20;
    static constexpr int numSensors = 3;
    static constexpr float noReading = -300.0f;

    // Carried in one byte.
    enum CableType : quint8 { UNKNOWN_CABLE = 0, CCS1_CABLE = 1, TESLA_ORIG_CABLE = 2, TESLA_NACS_CABLE = 3 };

    MitmStatus() = default;
    // Defaults, then each key present with its JSON type; "tempSensors"
    // replaces as many leading sensors as it has entries, up to three.
    explicit MitmStatus(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toQJsonVal() const { return toJsonObj(); }
    QJsonValue toJsonVal() const { return toJsonObj(); }
    operator QJsonValue() const { return toJsonObj(); }

    // The record from a whole reply; any other length gives 214 and leaves it.
    ErrorCodeString fromWire(const QByteArray& bytes);
    QByteArray toWire() const;

    // The highest of the three; -300 when none was read.
    double getMaxTemp() const;
    // "UNKNOWN CABLE" for any value without a name.
    QString getCableTypeString() const;

    bool operator==(const MitmStatus& other) const;
    bool operator!=(const MitmStatus& other) const { return !(*this == other); }

    bool btnSimEnabled = false;
    quint8 cableType = UNKNOWN_CABLE;
    JArray<float, numSensors> tempSensors{noReading};
    float compAvdd = 0;
};

Q_DECLARE_METATYPE(MitmStatus)
