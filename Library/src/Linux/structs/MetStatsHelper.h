#pragma once

#include "Common/drivers/math/BufferedStatsCalculator.h"
#include "Common/drivers/math/BufferedStatsCalculatorPhase.h"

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
        for (BufferedStatsCalculator& stats : valueStats)
            stats.clearStats(1);
        for (BufferedStatsCalculatorPhase& stats : angleStats)
            stats.clearStats(0);
    }

    void computeStats(const Inst& record)
    {
        for (int i = 0; i < layout->numValues; ++i)
            valueStats[size_t(i)].computeStats(record.*(layout->values[i]));
        for (int i = 0; i < layout->numAngles; ++i)
            angleStats[size_t(i)].computeStats(record.*(layout->angles[i]));
        if (layout->factorIn)
            valueStats.back().computeStats(record.*(layout->factorIn));
    }

    // Also empties every ring; the only place that allocates.
    void resizeBuffer(qint32 size)
    {
        for (BufferedStatsCalculator& stats : valueStats)
            stats.resizeBuffer(size);
        for (BufferedStatsCalculatorPhase& stats : angleStats)
            stats.resizeBuffer(size);
    }

    Stat getAverage() const
    {
        return collect([](const auto& stats) { return stats.getAvg(); });
    }

    Stat getStdev() const
    {
        return collect([](const auto& stats) { return stats.getStdev(); });
    }

protected:
    MetStatsHelper(const Layout& fields, qint32 bufferSize) : layout(&fields)
    {
        const int numCalculators = fields.numValues + (fields.factorIn ? 1 : 0);
        valueStats.assign(size_t(numCalculators), BufferedStatsCalculator(bufferSize));
        angleStats.assign(size_t(fields.numAngles), BufferedStatsCalculatorPhase(bufferSize, true));
        for (int i = 0; i < fields.numValues; ++i) {
            if (fields.values[i] == &Shared::seconds)
                secondsIndex = i;
        }
    }

private:
    template<typename Getter>
    Stat collect(Getter get) const
    {
        Stat result;
        for (int i = 0; i < layout->numValues; ++i)
            result.*(layout->values[i]) = get(valueStats[size_t(i)]);
        for (int i = 0; i < layout->numAngles; ++i)
            result.*(layout->angles[i]) = get(angleStats[size_t(i)]);
        if (layout->factorOut)
            result.*(layout->factorOut) = get(valueStats.back());
        result.numSamples = valueStats[size_t(secondsIndex)].getNum();
        return result;
    }

    const Layout* layout;
    std::vector<BufferedStatsCalculator> valueStats;
    std::vector<BufferedStatsCalculatorPhase> angleStats;
    int secondsIndex = 0;
};
