#pragma once

#include "Common/drivers/math/StatsCalculator.h"
#include "Common/drivers/math/StatsCalculatorPhase.h"
#include "Projects/Yarlo/YarloBoralt.h"
#include "Projects/Yarlo/YarloBurden.h"

// Statistics over every comparison and burden reading since the last clear,
// without a ring. Angles in [-180, 180). Members are read directly.
class YarloSummaryStatsCalculator
{
public:
    YarloSummaryStatsCalculator();

    // Empties the comparison members, each expecting the field of nVal.
    void clearStatistics(const YarloBoralt& nVal);
    // Empties the burden members fed by YarloBurden, each expecting the field of nBurdenVal.
    void clearStatistics(const YarloBurden& nBurdenVal);
    void computeStatistics(const YarloBoralt& nVal);
    void computeStatistics(const YarloBurden& nBurdenVal);

    StatsCalculator rmsRef;
    StatsCalculator rmsErrChan;
    StatsCalculator rmsTutMeasured;
    StatsCalculatorPhase phaseErrChan;
    StatsCalculatorPhase phaseTutMeasured;
    StatsCalculator rmsTutComputed;
    StatsCalculatorPhase phaseTutComputed;
    StatsCalculator rcfMeasured;
    StatsCalculatorPhase phaseErrMeasured;
    StatsCalculator acc1Measured;
    StatsCalculator acc2Measured;
    StatsCalculator accClassMeasured;
    StatsCalculator tcf1Measured;
    StatsCalculator tcf2Measured;
    StatsCalculator tcfMeasured;
    StatsCalculator rcfComputed;
    StatsCalculatorPhase phaseErrComputed;
    StatsCalculator acc1Computed;
    StatsCalculator acc2Computed;
    StatsCalculator accClassComputed;
    StatsCalculator tcf1Computed;
    StatsCalculator tcf2Computed;
    StatsCalculator tcfComputed;
    StatsCalculator burdenComp;
    StatsCalculatorPhase phaseBurdenComp;
    StatsCalculator voltage;
    StatsCalculator vPhase;
    StatsCalculator current;
    StatsCalculator iPhase;
    StatsCalculator phaseDiff;
    StatsCalculator impedance;
    StatsCalculatorPhase impedancePhase;
    StatsCalculator impedanceReal;
    StatsCalculator impedanceReactive;
    StatsCalculator inductiveReactance;
    StatsCalculator realPower;
    StatsCalculator reactivePower;
    StatsCalculator apparentPower;
    StatsCalculator pf;
};
