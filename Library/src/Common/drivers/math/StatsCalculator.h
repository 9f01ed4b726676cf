#pragma once

#include <QtGlobal>

// Running mean and sample standard deviation of every value since the last
// clear, with relative errors against an expected value. A sample costs a
// few additions, whatever the count.
class StatsCalculator
{
public:
    StatsCalculator();
    virtual ~StatsCalculator() = default;

    virtual void clearStats(double expected);
    virtual void computeStats(double value);
    void updateExpected(double newExpected) { expected = newExpected; }

    qint32 getNum() const { return num; }
    double getExpected() const { return expected; }
    double getSum() const { return sum; }
    double getAvg() const;
    double getStdev() const;
    double getStdevPpm() const;
    double getPercentError() const;
    double getErrorPpm() const;

protected:
    // Adds (sign 1) or removes (sign -1) one value's terms.
    void accumulate(double value, double sign);

    qint32 num = 0;
    double sum = 0;
    double sqSum = 0;
    double expected = 1;
};
