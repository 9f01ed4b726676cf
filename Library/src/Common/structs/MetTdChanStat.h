#pragma once

#include "Common/structs/I_MetTdChan.h"

// Mean or standard deviation of one channel's per-cycle values over the last
// numSamples cycles.
class MetTdChanStat : public I_MetTdChan
{
public:
    MetTdChanStat() = default;
    explicit MetTdChanStat(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    bool operator==(const MetTdChanStat& other) const;
    bool operator!=(const MetTdChanStat& other) const { return !(*this == other); }

    double numSamples = 0;
};
