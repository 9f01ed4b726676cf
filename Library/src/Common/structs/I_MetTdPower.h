#pragma once

#include "Common/structs/jsonable/I_Jsonable.h"

#include <QJsonObject>

#include <limits>

// The twenty-six values that the per-cycle, statistics and summary records of
// one power pair share, in this order. vMax/iMax default to the smallest
// positive double and vMin/iMin to the largest finite one (the JSON form
// carries them so); accumulation must start from -DBL_MAX and +DBL_MAX.
class I_MetTdPower : public I_Jsonable
{
public:
    double vAcRms = 0;
    double iAcRms = 0;
    double realPower = 0;
    double reactivePower = 0;
    double apparentPower = 0;
    double realEnergy = 0;
    double reactiveEnergy = 0;
    double apparentEnergy = 0;
    double pf = 0;
    double vDc = 0;
    double iDc = 0;
    double vMax = std::numeric_limits<double>::min();
    double iMax = std::numeric_limits<double>::min();
    double vMin = std::numeric_limits<double>::max();
    double iMin = std::numeric_limits<double>::max();
    double vPeakToPeak = 0;
    double iPeakToPeak = 0;
    double vDcDistortion = 0;
    double iDcDistortion = 0;
    double trueVRms = 0;
    double trueIRms = 0;
    double trueRealPower = 0;
    double trueApparentPower = 0;
    double trueRealEnergy = 0;
    double trueApparentEnergy = 0;
    double seconds = 0;

protected:
    // Each record's JSON constructor, writer and operator== call these for the
    // shared part, then handle their own members.
    void readShared(const QJsonObject& object);
    void writeShared(QJsonObject& object) const;
    bool sharedEqual(const I_MetTdPower& other) const;
};
