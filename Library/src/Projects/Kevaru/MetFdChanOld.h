#pragma once

#include "Common/structs/Complex.h"
#include "Common/structs/jsonable/I_Jsonable.h"
#include "Common/structs/jsonable/JArray.h"

#include <QJsonObject>

// One channel of a legacy frequency-domain result. A JSON type only: kept so
// that files and messages of that layout can still be read.
class MetFdChanOld : public I_Jsonable
{
public:
    MetFdChanOld() = default;
    explicit MetFdChanOld(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    bool operator==(const MetFdChanOld& other) const;
    bool operator!=(const MetFdChanOld& other) const { return !(*this == other); }

    double rms = 0;
    double phase = 0;
    double rmsFundamental = 0;
    double offset = 0;
    JArray<Complex, 51> harmonicData;
    JArray<double, 1024> dataPoints;
};
