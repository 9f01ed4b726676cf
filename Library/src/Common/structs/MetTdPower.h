#pragma once

#include "Common/structs/I_MetTdPower.h"
#include "Common/structs/jsonable/JArray.h"

#include <QMetaType>
#include <QVector>

#include <functional>

// One cycle of one power pair. nthMeasurement is -1 outside a measuring window;
// the sample lists hold the combined voltage and current without the factor.
class MetTdPower : public I_MetTdPower
{
public:
    MetTdPower() = default;
    explicit MetTdPower(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    bool operator==(const MetTdPower& other) const;
    bool operator!=(const MetTdPower& other) const { return !(*this == other); }

    double startIndex = 0;
    double endIndex = 0;
    double nthMeasurement = -1.0;
    double powPairF = 1.0;
    QVector<double> vDataPoints;
    QVector<double> iDataPoints;
};

using MetTdPowerSet = JArray<MetTdPower, 3>;

// Delivers the recent per-cycle power records of one pair.
using MetTdPowerLambda = std::function<void(QVector<MetTdPower>)>;

Q_DECLARE_METATYPE(MetTdPowerLambda)
