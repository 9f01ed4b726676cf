#pragma once

#include <QtGlobal>

// Running mean and spread of angles in degrees. Angles are summed as unit
// vectors, so 359 and 1 average to 0 rather than 180. Results fall in
// [0, 360) or in [-180, 180), as chosen.
class StatsCalculatorPhase
{
public:
    explicit StatsCalculatorPhase(bool zeroTo360);
    virtual ~StatsCalculatorPhase() = default;

    virtual void clearStats(double expected);
    virtual void computeStats(double angle);
    void updateExpected(double newExpected) { expected = wrap(newExpected); }
    // Only changes how later results are wrapped.
    void use0To360(bool zeroTo360) { zTo360 = zeroTo360; }

    qint32 getNum() const { return num; }
    double getExpected() const { return expected; }
    double getAvg() const;
    // The average's deviation from the expected angle, wrapped like the average.
    double getError() const;
    double getStdev() const;

protected:
    double wrap(double angle) const;
    // Adds (sign 1) or removes (sign -1) the four terms of one angle.
    void accumulate(double angle, double sign);

    qint32 num = 0;
    double sumReal = 0;
    double sumImag = 0;
    double sqSumReal = 0;
    double sqSumImag = 0;
    double expected = 0;
    bool zTo360 = true;
};
