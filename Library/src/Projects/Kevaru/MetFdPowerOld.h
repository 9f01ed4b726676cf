#pragma once

#include "Common/structs/Complex.h"
#include "Common/structs/jsonable/I_Jsonable.h"
#include "Common/structs/jsonable/JArray.h"

#include <QJsonObject>

// One block of a legacy frequency-domain power result. A JSON type only: kept so
// that files and messages of that layout can still be read.
class MetFdPowerOld : public I_Jsonable
{
public:
    MetFdPowerOld() = default;
    explicit MetFdPowerOld(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    bool operator==(const MetFdPowerOld& other) const;
    bool operator!=(const MetFdPowerOld& other) const { return !(*this == other); }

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
    double phaseDiff = 0;
    double freq = 0;
    qint32 startIndex = 0;
    double nthFD = 0;
    double nthTD = 0;
    qint32 lastIndex = 0;
    qint32 firstIndex = 0;
    double sSub = 0;
    double eSub = 0;
    qint32 fIndex = 0;
    qint32 lIndex = 0;
    double vAcorr = 0;
    double vPcorr = 0;
    double iAcorr = 0;
    double iPcorr = 0;
    qint32 iv = 0;
    qint32 ii = 0;
    qint32 notv = 0;
    qint32 noti = 0;
    double ifract = 0;
    double PhaseRef = 0;
    JArray<Complex, 51> vharm;
    JArray<Complex, 51> iharm;
};
