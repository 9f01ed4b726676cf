#pragma once

#include "Common/structs/jsonable/I_Jsonable.h"

#include <QJsonObject>

// The eight values that the per-block, statistics and summary records of one
// ADC channel share, in this order.
class I_MetFdChan : public I_Jsonable
{
public:
    double acRms = 0;
    double phase = 0;
    double rmsFund = 0;
    double thd = 0;
    double dc = 0;
    double dcDistortion = 0;
    double trueRms = 0;
    double seconds = 0;

protected:
    // Each record's JSON constructor, writer and operator== call these for the
    // shared part, then handle their own members.
    void readShared(const QJsonObject& object);
    void writeShared(QJsonObject& object) const;
    bool sharedEqual(const I_MetFdChan& other) const;
};
