#pragma once

#include "Common/structs/jsonable/I_Jsonable.h"

#include <QJsonObject>

// The legacy time-domain power summary of an acquisition. A JSON type only: kept so
// that files and messages of that layout can still be read.
class MetTdPowerSummaryOld : public I_Jsonable
{
public:
    MetTdPowerSummaryOld() = default;
    explicit MetTdPowerSummaryOld(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    bool operator==(const MetTdPowerSummaryOld& other) const;
    bool operator!=(const MetTdPowerSummaryOld& other) const { return !(*this == other); }

    double vrms = 0;
    double irms = 0;
    double realPower = 0;
    double apparentPower = 0;
    double reactivePower = 0;
    double voffset = 0;
    double ioffset = 0;
    double num_tds = 0;
    double period = 0;
    double sFract = 0;
    double eFract = 0;
    double sSub = 0;
    double eSub = 0;
    double length = 0;
    double firstPt = 0;
    double lastPt = 0;
};
