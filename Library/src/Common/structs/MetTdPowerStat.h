#pragma once

#include "Common/structs/I_MetTdPower.h"
#include "Common/structs/jsonable/JArray.h"

// Mean or standard deviation of one pair's per-cycle values over the last
// numSamples cycles, the pair factor included.
class MetTdPowerStat : public I_MetTdPower
{
public:
    MetTdPowerStat() = default;
    explicit MetTdPowerStat(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    bool operator==(const MetTdPowerStat& other) const;
    bool operator!=(const MetTdPowerStat& other) const { return !(*this == other); }

    double numSamples = 0;
    double powPairF = 1.0;
};

using MetTdPowerStatSet = JArray<MetTdPowerStat, 3>;
