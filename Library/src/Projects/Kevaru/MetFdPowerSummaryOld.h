#pragma once

#include "Common/structs/Complex.h"
#include "Common/structs/jsonable/I_Jsonable.h"
#include "Common/structs/jsonable/JArray.h"

#include <QJsonObject>

// The legacy frequency-domain power summary of an acquisition. A JSON type only: kept so
// that files and messages of that layout can still be read.
class MetFdPowerSummaryOld : public I_Jsonable
{
public:
    MetFdPowerSummaryOld() = default;
    explicit MetFdPowerSummaryOld(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    bool operator==(const MetFdPowerSummaryOld& other) const;
    bool operator!=(const MetFdPowerSummaryOld& other) const { return !(*this == other); }

    double vrms = 0;
    double irms = 0;
    double realPower = 0;
    double apparentPower = 0;
    double reactivePower = 0;
    double v_phase = 0;
    double i_phase = 0;
    double pf1 = 0;
    double vrms1 = 0;
    double irms1 = 0;
    double realPower1 = 0;
    double apparentPower1 = 0;
    double reactivePower1 = 0;
    double ioffset = 0;
    double voffset = 0;
    double num_intervals = 0;
    double startFraction = 0;
    double endFraction = 0;
    double TDPeriod = 0;
    double phaseDiff = 0;
    double sSub = 0;
    double eSub = 0;
    qint32 fIndex = 0;
    qint32 lIndex = 0;
    double length = 0;
    double firstPt = 0;
    double lastPt = 0;
    double vAcorr = 0;
    double vPcorr = 0;
    double iAcorr = 0;
    double iPcorr = 0;
    double vPhaseR = 0;
    double vPhaseI = 0;
    double iPhaseR = 0;
    double iPhaseI = 0;
    JArray<Complex, 51> vharm;
    JArray<Complex, 51> iharm;
};
