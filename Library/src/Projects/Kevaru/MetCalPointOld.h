#pragma once

#include "Common/structs/MetCalibration_2_0_1.h"
#include "Common/structs/jsonable/I_Jsonable.h"

#include <QJsonObject>

// One point of a legacy channel's calibration grid.
class MetCalPointOld : public I_Jsonable
{
public:
    MetCalPointOld() = default;
    explicit MetCalPointOld(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    // rmsX is the channel's own quantity: volts when setVoltageAsX, else amps.
    MetCalibration_2_0_1::MetCalPoint toMetCalPointNew(bool setVoltageAsX) const;

    bool operator==(const MetCalPointOld& other) const;
    bool operator!=(const MetCalPointOld& other) const { return !(*this == other); }

    double volts = 0;
    double amps = 0;
    double ampCorr = 1;
    double phaseCorr = 0;
};
