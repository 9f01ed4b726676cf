#pragma once

#include "Common/structs/I_MetTdChan.h"

// One channel over the measuring window of an acquisition; numTds counts the
// cycles summarised, partial ones by their fraction.
class MetTdChanSummary : public I_MetTdChan
{
public:
    MetTdChanSummary() = default;
    explicit MetTdChanSummary(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    bool operator==(const MetTdChanSummary& other) const;
    bool operator!=(const MetTdChanSummary& other) const { return !(*this == other); }

    double numTds = 0;
};
