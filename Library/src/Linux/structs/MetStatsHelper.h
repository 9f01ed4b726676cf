#pragma once

#include "Common/drivers/math/BufferedStatsCalculatorPhase.h"
#include "Linux/structs/RingFieldStats.h"

#include <QtGlobal>

#include <vector>

// Running statistics of one kind of metrology record: one ring calculator per
// field, named by a table of the fields that the per-measurement record
// (Inst) and its statistics record (Stat) share through their base (Shared).
// Angle fields average as unit vectors in [0, 360). A factor field that only
// the two records carry (the power pairs' powPairF) may ride along.
template<typename Shared, typename Inst, typename Stat>
class MetStatsHelper
{
public:
    using Field = double Shared::*;

    struct Layout
    {
        const Field* values;
        int numValues;
        const Field* angles;
        int numAngles;
        double Inst::*factorIn;  // null: no factor field
        double Stat::*factorOut;
    };

    void clearStats()
    {
        valueStats.clear();
        for (BufferedStatsCalculatorPhase& stats : angleStats)
            stats.clearStats(0);
    }

    void computeStats(const Inst& record)
    {
        for (int i = 0; i < layout->numValues; ++i)
            values[size_t(i)] = record.*(layout->values[i]);
        if (layout->factorIn)
            values.back() = record.*(layout->factorIn);
        valueStats.add(values.data());
        for (int i = 0; i < layout->numAngles; ++i)
            angleStats[size_t(i)].computeStats(record.*(layout->angles[i]));
    }

    // Also empties every ring; the only place that allocates.
    void resizeBuffer(qint32 size)
    {
        valueStats.resize(size);
        for (BufferedStatsCalculatorPhase& stats : angleStats)
            stats.resizeBuffer(size);
    }

    Stat getAverage() const
    {
        return collect([](const RingFieldStats& stats, int field) { return stats.average(field); },
                       [](const BufferedStatsCalculatorPhase& stats) { return stats.getAvg(); });
    }

    Stat getStdev() const
    {
        return collect([](const RingFieldStats& stats, int field) { return stats.stdev(field); },
                       [](const BufferedStatsCalculatorPhase& stats) { return stats.getStdev(); });
    }

protected:
    MetStatsHelper(const Layout& fields, qint32 bufferSize)
        : layout(&fields), valueStats(valueCount(fields), bufferSize), values(size_t(valueCount(fields)))
    {
        angleStats.assign(size_t(fields.numAngles), BufferedStatsCalculatorPhase(bufferSize, true));
    }

private:
    static int valueCount(const Layout& fields) { return fields.numValues + (fields.factorIn ? 1 : 0); }

    template<typename ValueGetter, typename AngleGetter>
    Stat collect(ValueGetter getValue, AngleGetter getAngle) const
    {
        Stat result;
        for (int i = 0; i < layout->numValues; ++i)
            result.*(layout->values[i]) = getValue(valueStats, i);
        for (int i = 0; i < layout->numAngles; ++i)
            result.*(layout->angles[i]) = getAngle(angleStats[size_t(i)]);
        if (layout->factorOut)
            result.*(layout->factorOut) = getValue(valueStats, valueCount(*layout) - 1);
        result.numSamples = valueStats.count();
        return result;
    }

    const Layout* layout;
    // Every value field in one ring; the factor field, where there is one, last.
    RingFieldStats valueStats;
    std::vector<double> values; // one record's, gathered for the ring
    std::vector<BufferedStatsCalculatorPhase> angleStats;
};
