#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/jsonable/I_Jsonable.h"
#include "Common/structs/staticStructs/PortType.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>

// The request of one charging session: the connector, the kind of load
// test and its current, the DC voltages and what the vehicle announces.
class ChargeParameter : public I_Jsonable
{
public:
    ChargeParameter() = default;
    // Defaults, then each key present with its JSON type; a port type name
    // without a type gives UNKNOWN.
    explicit ChargeParameter(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    // Refuses, naming the field, a value that is not finite or that the
    // session of its port type cannot carry: DIN 70121 and ISO 15118-2 send
    // 16-bit signed values (the power in kW), CHAdeMO 16-bit voltages and an
    // 8-bit current. A value cut to fit would announce another vehicle.
    ErrorCodeString isValid() const;

    bool operator==(const ChargeParameter& other) const;
    bool operator!=(const ChargeParameter& other) const { return !(*this == other); }

    PortType::PORT_TYPE portType = PortType::UNKNOWN;
    QString testName;          // "NL", "SL", "LL", "FL" or "ADV"
    double targetCurrent = 0;  // A; for "LL", "FL" and "ADV" a negative value is a percentage of the charger's maximum
    double preChargeVoltage = 0;
    double loadBoxVoltage = 0;
    double chargerVoltage = 0; // upper bound of the DC test voltage
    qint32 testTime = 0;       // s
    bool is800Vdc = false;
    bool withRamping = false;
    bool withDin70121 = true;
    bool withIso15118_2 = true;
    bool withIso15118_20 = false;
    double evMaxVoltage = 0;
    double evMaxCurrent = 0;
    double evMaxPower = 0;     // W
};

Q_DECLARE_METATYPE(ChargeParameter)
