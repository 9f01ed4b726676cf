#pragma once

#include "Common/structs/Complex.h"
#include "Common/structs/I_MetFdPower.h"
#include "Common/structs/jsonable/JArray.h"

#include <QVector>

// One power pair over the measuring window. pulses stays -1 until the first
// pulse after the acquisition started, then counts the pulses after it.
class MetFdPowerSummary : public I_MetFdPower
{
public:
    MetFdPowerSummary() = default;
    explicit MetFdPowerSummary(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    bool operator==(const MetFdPowerSummary& other) const;
    bool operator!=(const MetFdPowerSummary& other) const { return !(*this == other); }

    double numFds = 0;
    qint32 pulses = -1;
    double powPairF = 1.0;
    QVector<Complex> vHarms;
    QVector<Complex> iHarms;
};

using MetFdPowerSummarySet = JArray<MetFdPowerSummary, 3>;
