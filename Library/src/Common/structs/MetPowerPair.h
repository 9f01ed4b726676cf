#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/jsonable/I_Jsonable.h"
#include "Common/structs/jsonable/JArray.h"

#include <QJsonObject>

class MetCalibration_3_0_0;

// The ADC channels whose voltage and current make one power measurement. A
// second channel of -99 (NA) is none; otherwise it is subtracted from the
// first (subV/subI) or added to it. f scales the pair's powers and energies.
class MetPowerPair : public I_Jsonable
{
public:
    MetPowerPair() = default;
    MetPowerPair(bool enabled, int voltage1, int voltage2, int current1, int current2, double factor);
    MetPowerPair(bool enabled, int voltage1, int voltage2, bool subtractV, int current1, int current2,
                 bool subtractI, double factor);
    explicit MetPowerPair(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    // Every channel must exist in the calibration and be of a kind that fits
    // its place; a disabled pair is always valid.
    ErrorCodeString isValid(const MetCalibration_3_0_0& calibration) const;

    bool operator==(const MetPowerPair& other) const;
    bool operator!=(const MetPowerPair& other) const { return !(*this == other); }

    bool ena = false;
    qint32 v1 = NA;
    qint32 v2 = NA;
    bool subV = true;
    qint32 i1 = NA;
    qint32 i2 = NA;
    bool subI = true;
    double f = 1.0;
};

using MetPowerPairsSet = JArray<MetPowerPair, 3>;
