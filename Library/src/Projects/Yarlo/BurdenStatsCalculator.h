#pragma once

#include "Common/drivers/math/BufferedStatsCalculator.h"
#include "Common/drivers/math/BufferedStatsCalculatorPhase.h"
#include "Projects/Yarlo/YarloBurden.h"

// Running averages and spreads of the last N burden readings, one ring per
// field of YarloBurden. The impedance angle is averaged as an angle in
// [0, 360), so 170 and 190 average to 180.
class BurdenStatsCalculator
{
public:
    // A length below 1 gives 1.
    explicit BurdenStatsCalculator(qint32 bufferSize);

    // Every member empty with expected 1.
    void clearStats();
    // clearStats(), then each member's expected value from instr.
    void clearStats(const YarloBurden& instr);
    void computeStats(const YarloBurden& nVal);
    void resizeBuffer(qint32 nBuffSize);

    // measurementId 0.
    YarloBurden getAverage() const;
    YarloBurden getStdev() const;

    BufferedStatsCalculator voltage;
    BufferedStatsCalculator current;
    BufferedStatsCalculatorPhase impedancePhase;
    BufferedStatsCalculator impedance;
    BufferedStatsCalculator impedanceReal;
    BufferedStatsCalculator impedanceReactive;
    BufferedStatsCalculator realPower;
    BufferedStatsCalculator reactivePower;
    BufferedStatsCalculator apparentPower;
    BufferedStatsCalculator pf;
};
