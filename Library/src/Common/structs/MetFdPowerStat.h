#pragma once

#include "Common/structs/I_MetFdPower.h"
#include "Common/structs/jsonable/JArray.h"

// Mean or standard deviation of one pair's per-block values over the last
// numSamples blocks, the pair factor included.
class MetFdPowerStat : public I_MetFdPower
{
public:
    MetFdPowerStat() = default;
    explicit MetFdPowerStat(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    bool operator==(const MetFdPowerStat& other) const;
    bool operator!=(const MetFdPowerStat& other) const { return !(*this == other); }

    double numSamples = 0;
    double powPairF = 1.0;
};

using MetFdPowerStatSet = JArray<MetFdPowerStat, 3>;
