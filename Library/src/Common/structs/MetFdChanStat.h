#pragma once

#include "Common/structs/I_MetFdChan.h"

// Mean or standard deviation of one channel's per-block values over the last
// numSamples blocks.
class MetFdChanStat : public I_MetFdChan
{
public:
    MetFdChanStat() = default;
    explicit MetFdChanStat(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    bool operator==(const MetFdChanStat& other) const;
    bool operator!=(const MetFdChanStat& other) const { return !(*this == other); }

    double numSamples = 0;
};
