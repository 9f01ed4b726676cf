/*
 * Declares a plain record of acquisition settings with in-class defaults, which can be built from
 * JSON, written back and compared.
 */
#pragma once

#include "Common/structs/jsonable/I_Jsonable.h"
#include "Common/structs/jsonable/JArray.h"
#include "Projects/Kevaru/MetPowerPairOld.h"

#include <QJsonObject>

// The acquisition settings a legacy calibration file carries; read, never
// converted.
class MetAcquireStructOld : public I_Jsonable
{
public:
    MetAcquireStructOld() = default;
    explicit MetAcquireStructOld(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    bool operator==(const MetAcquireStructOld& other) const;
    bool operator!=(const MetAcquireStructOld& other) const { return !(*this == other); }

    // The initial values here are what a default-constructed record holds; the JSON constructor
    // also starts from them.
    qint32 runTime = 5;
    qint32 numPulses = 0;
    qint32 pointsPerCycle = 256;
    double fundamentalFrequency = 60;
    JArray<MetPowerPairOld, 3> powerPair;
};
