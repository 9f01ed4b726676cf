#pragma once

#include "Common/structs/jsonable/I_Jsonable.h"

#include <QJsonObject>

#include <limits>

// The eight values that the per-cycle, statistics and summary records of one
// ADC channel share, in this order. The defaults of max and min are the
// smallest positive and the largest finite double, as the records' JSON form
// has always carried them; whoever accumulates maxima and minima must start
// from -DBL_MAX and +DBL_MAX instead, or an all-negative signal reports a
// wrong maximum.
class I_MetTdChan : public I_Jsonable
{
public:
    double acRms = 0;
    double dc = 0;
    double max = std::numeric_limits<double>::min();
    double min = std::numeric_limits<double>::max();
    double peakToPeak = 0;
    double dcDistortion = 0;
    double trueRms = 0;
    double seconds = 0;

protected:
    // Each record's JSON constructor, writer and operator== call these for the
    // shared part, then handle their own members.
    void readShared(const QJsonObject& object);
    void writeShared(QJsonObject& object) const;
    bool sharedEqual(const I_MetTdChan& other) const;
};
