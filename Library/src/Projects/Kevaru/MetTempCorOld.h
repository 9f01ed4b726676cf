#pragma once

#include "Common/structs/MetCalibration_2_0_1.h"
#include "Common/structs/jsonable/I_Jsonable.h"

#include <QJsonObject>

// One temperature-correction point of a legacy channel.
class MetTempCorOld : public I_Jsonable
{
public:
    MetTempCorOld() = default;
    explicit MetTempCorOld(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    MetCalibration_2_0_1::MetTempCor toMetTempCorNew() const;

    bool operator==(const MetTempCorOld& other) const;
    bool operator!=(const MetTempCorOld& other) const { return !(*this == other); }

    double temp = 0;
    double ampCorr = 1;
    double phaseCorr = 0;
};
