#pragma once

#include "Common/structs/jsonable/I_Jsonable.h"
#include "Common/structs/jsonable/JArray.h"

#include <QJsonObject>
#include <QMetaType>

// One set of the meter test board's temperatures, degrees Celsius. A sensor
// the model lacks, or one that did not answer, holds the missing value,
// far below every threshold.
class PazzikTemperatures : public I_Jsonable
{
public:
    static constexpr double noReading = -273.15;
    static constexpr double noTerminalReading = -300.0;

    PazzikTemperatures() = default;
    // A present array of another length, or not an array, gives zeros.
    explicit PazzikTemperatures(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    // A reading equal to the threshold decides neither way; NaN never trips
    // the cut-off and never counts as cool.
    bool isTooHot(double cutoff) const;
    bool isCoolEnough(double restore) const;

    bool operator==(const PazzikTemperatures& other) const;
    bool operator!=(const PazzikTemperatures& other) const { return !(*this == other); }

    JArray<double, 6> adc{noReading};
    JArray<double, 3> adcCt{noReading};
    double mbSom = noReading;
    JArray<double, 6> wfg{noReading};
    JArray<double, 3> wfgCt{noReading};
    double wfgIsoXmfr = noReading;
    double wfgSom = noReading;
    JArray<double, 5> terminal{noTerminalReading};
};

Q_DECLARE_METATYPE(PazzikTemperatures)
