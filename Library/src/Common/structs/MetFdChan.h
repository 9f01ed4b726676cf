#pragma once

#include "Common/structs/Complex.h"
#include "Common/structs/I_MetFdChan.h"

#include <QVector>

// One 1024-sample block of one ADC channel: the shared values, harmonics 0 to
// 50 (51 entries once filled) and the block's samples before windowing.
class MetFdChan : public I_MetFdChan
{
public:
    MetFdChan() = default;
    explicit MetFdChan(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    bool operator==(const MetFdChan& other) const;
    bool operator!=(const MetFdChan& other) const { return !(*this == other); }

    QVector<Complex> harms;
    QVector<double> dataPoints;
};
