#pragma once

#include "Common/structs/I_MetResults.h"
#include "Common/structs/MetFdChan.h"
#include "Common/structs/MetFdChanStat.h"
#include "Common/structs/MetFdChanSummary.h"
#include "Common/structs/MetFdPower.h"
#include "Common/structs/MetFdPowerStat.h"
#include "Common/structs/MetFdPowerSummary.h"

#include <QMetaType>

#include <functional>

// Everything the metrology engine knows after its last block, for every ADC
// channel (lists sized to the engine's channel count) and the three power pairs.
class MetFdResults
    : public I_MetResults<MetFdChan, MetFdChanStat, MetFdChanSummary, MetFdPower, MetFdPowerStat,
                          MetFdPowerSummary>
{
public:
    MetFdResults() = default;
    explicit MetFdResults(const QJsonValue& json) : I_MetResults(json) {}

    // Cycles per second over the summarised window; a block spans four cycles.
    double getFrequency() const;

    bool operator==(const MetFdResults& other) const { return sameResults(other); }
    bool operator!=(const MetFdResults& other) const { return !(*this == other); }
};

// Delivers a copy of the engine's results to a requester.
using MetFdResultLambda = std::function<void(MetFdResults)>;

Q_DECLARE_METATYPE(MetFdResults)
Q_DECLARE_METATYPE(MetFdResultLambda)
