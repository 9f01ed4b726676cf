#pragma once

#include "Common/structs/I_MetTdChan.h"

#include <QVector>

// One cycle of one ADC channel: the shared values, where the cycle lies in
// dataPoints, and the samples from the one at or before its start through the
// one at or after its end.
class MetTdChan : public I_MetTdChan
{
public:
    MetTdChan() = default;
    explicit MetTdChan(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    bool operator==(const MetTdChan& other) const;
    bool operator!=(const MetTdChan& other) const { return !(*this == other); }

    double startIndex = 0;
    double endIndex = 0;
    QVector<double> dataPoints;
};
