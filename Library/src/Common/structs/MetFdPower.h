#pragma once

#include "Common/structs/Complex.h"
#include "Common/structs/I_MetFdPower.h"
#include "Common/structs/jsonable/JArray.h"

#include <QMetaType>
#include <QVector>

#include <functional>

// One block of one power pair. nthMeasurement is -1 outside a measuring
// window; harmonics and samples are those of the combined voltage and current,
// without the factor.
class MetFdPower : public I_MetFdPower
{
public:
    MetFdPower() = default;
    explicit MetFdPower(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    bool operator==(const MetFdPower& other) const;
    bool operator!=(const MetFdPower& other) const { return !(*this == other); }

    double nthMeasurement = -1.0;
    double powPairF = 1.0;
    QVector<Complex> vHarms;
    QVector<Complex> iHarms;
    QVector<double> vDataPoints;
    QVector<double> iDataPoints;
};

using MetFdPowerSet = JArray<MetFdPower, 3>;

// Delivers the recent per-block power records of one pair.
using MetFdPowerLambda = std::function<void(QVector<MetFdPower>)>;

Q_DECLARE_METATYPE(MetFdPowerLambda)
