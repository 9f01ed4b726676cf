#pragma once

#include "Common/structs/jsonable/I_Jsonable.h"

#include <QJsonObject>

// The thirty-four values that the per-block, statistics and summary records of
// one power pair share, in this order.
class I_MetFdPower : public I_Jsonable
{
public:
    double vAcRms = 0;
    double iAcRms = 0;
    double vPhase = 0;
    double iPhase = 0;
    double phaseDiff = 0;
    double realPower = 0;
    double reactivePower = 0;
    double apparentPower = 0;
    double realEnergy = 0;
    double reactiveEnergy = 0;
    double apparentEnergy = 0;
    double pf = 0;
    double vThd = 0;
    double iThd = 0;
    double vRmsFund = 0;
    double iRmsFund = 0;
    double realPowerFund = 0;
    double reactivePowerFund = 0;
    double apparentPowerFund = 0;
    double realEnergyFund = 0;
    double reactiveEnergyFund = 0;
    double apparentEnergyFund = 0;
    double pfFund = 0;
    double vDc = 0;
    double iDc = 0;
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
    bool sharedEqual(const I_MetFdPower& other) const;
};
