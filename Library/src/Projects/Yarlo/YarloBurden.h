#pragma once

#include "Common/structs/jsonable/I_Jsonable.h"

#include <QJsonObject>
#include <QMetaType>

// One reading of the burden on the secondary of the transformer under test:
// voltage, current and their phase difference, with the impedance and powers
// they give. Ohms, watts, vars, volt-amperes; the angle in degrees.
class YarloBurden : public I_Jsonable
{
public:
    YarloBurden() = default;
    // A zero current gives infinite or NaN impedances, kept as they are.
    YarloBurden(double v, double i, double phDiff);
    // Defaults, then each key present with its JSON type; nothing is recomputed.
    explicit YarloBurden(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    // Equivalent series inductance at 60 Hz; 0 for a capacitive burden.
    double getHenries() const;
    // Equivalent series capacitance at 60 Hz; 0 for an inductive or resistive burden.
    double getFarads() const;

    // Exact, field by field; a NaN equals a NaN so a record equals its copy.
    bool operator==(const YarloBurden& other) const;
    bool operator!=(const YarloBurden& other) const { return !(*this == other); }

    double voltage = 0;
    double current = 0;
    double impedancePhase = 0; // voltage phase minus current phase
    double impedance = 0;
    double impedanceReal = 0;
    double impedanceReactive = 0; // positive inductive, negative capacitive
    double realPower = 0;
    double reactivePower = 0;
    double apparentPower = 0;
    double pf = 0;
    qint64 measurementId = 0;
};

Q_DECLARE_METATYPE(YarloBurden)
