#pragma once

#include "Common/structs/I_MetTdPower.h"
#include "Common/structs/jsonable/JArray.h"

// One power pair over the measuring window. pulses stays -1 until the first
// pulse after the acquisition started, then counts the pulses after it.
class MetTdPowerSummary : public I_MetTdPower
{
public:
    MetTdPowerSummary() = default;
    explicit MetTdPowerSummary(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    bool operator==(const MetTdPowerSummary& other) const;
    bool operator!=(const MetTdPowerSummary& other) const { return !(*this == other); }

    double numTds = 0;
    qint32 pulses = -1;
};

using MetTdPowerSummarySet = JArray<MetTdPowerSummary, 3>;
