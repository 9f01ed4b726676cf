#pragma once

#include "Common/structs/jsonable/I_Jsonable.h"

#include <QJsonObject>

// A legacy acquisition's power pair; -99 names no channel.
class MetPowerPairOld : public I_Jsonable
{
public:
    MetPowerPairOld() = default;
    MetPowerPairOld(bool ena, qint32 v1, qint32 v2, qint32 i1, qint32 i2, double f);
    explicit MetPowerPairOld(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    bool operator==(const MetPowerPairOld& other) const;
    bool operator!=(const MetPowerPairOld& other) const { return !(*this == other); }

    bool ENA = false;
    qint32 V1 = -99;
    qint32 V2 = -99;
    qint32 I1 = -99;
    qint32 I2 = -99;
    double F = 0;
};
