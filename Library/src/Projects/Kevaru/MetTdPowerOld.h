#pragma once

#include "Common/structs/jsonable/I_Jsonable.h"

#include <QJsonObject>

// One cycle of a legacy time-domain power result. A JSON type only: kept so
// that files and messages of that layout can still be read.
class MetTdPowerOld : public I_Jsonable
{
public:
    MetTdPowerOld() = default;
    explicit MetTdPowerOld(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    bool operator==(const MetTdPowerOld& other) const;
    bool operator!=(const MetTdPowerOld& other) const { return !(*this == other); }

    double freq = 0;
    double period = 0;
    double vrms = 0;
    double irms = 0;
    double realPower = 0;
    double apparentPower = 0;
    double reactivePower = 0;
    double voffset = 0;
    double ioffset = 0;
    double nthTD = 0;
    double startPt = 0;
    double endPt = 0;
    double sSub = 0;
    double eSub = 0;
};
