#pragma once

#include "Common/drivers/math/BufferedStatsCalculator.h"
#include "Common/drivers/math/BufferedStatsCalculatorPhase.h"
#include "Projects/Yarlo/YarloBoralt.h"

// Running averages and spreads of the last N comparisons, one ring per field
// of YarloBoralt. Phases are averaged as angles in [-180, 180), so 359.9 and
// 0.1 average to 0. A sample costs the same however long the ring is.
class BoraltStatsCalculator
{
public:
    // A length below 1 gives 1.
    explicit BoraltStatsCalculator(qint32 bufferSize);

    // Every member, burdenComp and phaseBurdenComp included, empty with expected 1.
    void clearStats();
    // clearStats(), then each comparison field's expected value from instr.
    void clearStats(const YarloBoralt& instr);
    void computeStats(const YarloBoralt& nVal);
    // The comparison fields only: burdenComp and phaseBurdenComp keep their rings.
    void resizeBuffer(qint32 nBuffSize);

    // isVt of the last record added (true before any); measurementId 0.
    YarloBoralt getAverage() const;
    YarloBoralt getStdev() const;

    BufferedStatsCalculatorPhase getBurdenCompPhase() const { return phaseBurdenComp; }
    void setBurdenCompPhase(const BufferedStatsCalculatorPhase& value) { phaseBurdenComp = value; }

    bool isVt = true;
    BufferedStatsCalculator rmsRef;
    BufferedStatsCalculator rmsErrChan;
    BufferedStatsCalculator rmsTutMeasured;
    BufferedStatsCalculatorPhase phaseErrChan;
    BufferedStatsCalculatorPhase phaseTutMeasured;
    BufferedStatsCalculator rmsTutComputed;
    BufferedStatsCalculatorPhase phaseTutComputed;
    BufferedStatsCalculator rcfMeasured;
    BufferedStatsCalculatorPhase phaseErrMeasured;
    BufferedStatsCalculator acc1Measured;
    BufferedStatsCalculator acc2Measured;
    BufferedStatsCalculator accClassMeasured;
    BufferedStatsCalculator tcf1Measured;
    BufferedStatsCalculator tcf2Measured;
    BufferedStatsCalculator tcfMeasured;
    BufferedStatsCalculator rcfComputed;
    BufferedStatsCalculatorPhase phaseErrComputed;
    BufferedStatsCalculator acc1Computed;
    BufferedStatsCalculator acc2Computed;
    BufferedStatsCalculator accClassComputed;
    BufferedStatsCalculator tcf1Computed;
    BufferedStatsCalculator tcf2Computed;
    BufferedStatsCalculator tcfComputed;
    BufferedStatsCalculator burdenComp;             // not fed by computeStats
    BufferedStatsCalculatorPhase phaseBurdenComp;   // replaced whole through setBurdenCompPhase
};
