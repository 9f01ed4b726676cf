#pragma once

#include "Common/structs/jsonable/I_Jsonable.h"

#include <QJsonObject>
#include <QVector>

// One channel of a legacy time-domain result. A JSON type only: kept so
// that files and messages of that layout can still be read.
class MetTdChanOld : public I_Jsonable
{
public:
    MetTdChanOld() = default;
    explicit MetTdChanOld(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    bool operator==(const MetTdChanOld& other) const;
    bool operator!=(const MetTdChanOld& other) const { return !(*this == other); }

    double rms = 0;
    double offset = 0;
    QVector<double> dataPoints;
};
