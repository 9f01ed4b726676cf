#pragma once

#include "Common/structs/I_MetResults.h"
#include "Common/structs/MetTdChan.h"
#include "Common/structs/MetTdChanStat.h"
#include "Common/structs/MetTdChanSummary.h"
#include "Common/structs/MetTdPower.h"
#include "Common/structs/MetTdPowerStat.h"
#include "Common/structs/MetTdPowerSummary.h"

#include <QMetaType>

#include <functional>

// Everything the metrology engine knows after its last cycle, for every ADC
// channel (lists sized to the engine's channel count) and the three power pairs.
class MetTdResults
    : public I_MetResults<MetTdChan, MetTdChanStat, MetTdChanSummary, MetTdPower, MetTdPowerStat,
                          MetTdPowerSummary>
{
public:
    MetTdResults() = default;
    explicit MetTdResults(const QJsonValue& json) : I_MetResults(json) {}

    // Cycles per second over the summarised window.
    double getFrequency() const;

    bool operator==(const MetTdResults& other) const { return sameResults(other); }
    bool operator!=(const MetTdResults& other) const { return !(*this == other); }
};

// Delivers a copy of the engine's results to a requester.
using MetTdResultLambda = std::function<void(MetTdResults)>;

Q_DECLARE_METATYPE(MetTdResults)
Q_DECLARE_METATYPE(MetTdResultLambda)
