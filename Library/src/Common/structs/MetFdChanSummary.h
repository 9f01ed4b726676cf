#pragma once

#include "Common/structs/Complex.h"
#include "Common/structs/I_MetFdChan.h"

#include <QVector>

// One channel over the measuring window; numFds counts the blocks summarised,
// partial ones by their fraction, and harms holds the weighted mean of each
// harmonic's real and imaginary part.
class MetFdChanSummary : public I_MetFdChan
{
public:
    MetFdChanSummary() = default;
    explicit MetFdChanSummary(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    bool operator==(const MetFdChanSummary& other) const;
    bool operator!=(const MetFdChanSummary& other) const { return !(*this == other); }

    double numFds = 0;
    QVector<Complex> harms;
};
