#pragma once

#include <QVector>

#include <cmath>

// Turns a running calculator into one over the last N samples. The oldest
// sample's terms are taken out as a new one comes in, so a sample costs the
// same however deep the ring is. Calculator provides protected `num`,
// `expected` and `accumulate(sample, sign)` (sign 1 adds, -1 removes).
template<typename Calculator>
class RingStats : public Calculator
{
public:
    // The ring's contents stay but no longer count.
    void clearStats(double newExpected) override
    {
        Calculator::clearStats(newExpected);
        index = 0;
    }

    // A sample that is not finite (a zero TUT RMS makes one) stays in the sums
    // for as long as it is in the ring: taking it out again cannot undo it, so
    // the sums are then rebuilt from the ring, once.
    void computeStats(double sample) override
    {
        double& slot = buffer[index];
        const bool full = this->num == buffer.size();
        const bool dropsNonFinite = full && !std::isfinite(slot);
        if (full && !dropsNonFinite)
            this->accumulate(slot, -1);
        slot = sample;
        if (++index == buffer.size())
            index = 0;
        if (!dropsNonFinite) {
            this->accumulate(sample, 1);
            return;
        }
        Calculator::clearStats(this->expected);
        for (double held : buffer)
            this->accumulate(held, 1);
    }

    // At least one slot; clears with the current expected value.
    void resizeBuffer(qint32 size)
    {
        buffer.resize(qMax(size, 1));
        clearStats(this->expected);
    }

    qint32 getIndex() const { return index; }
    qint32 getBufferSize() const { return buffer.size(); }
    const QVector<double>& getBuffer() const { return buffer; }

protected:
    template<typename... CalculatorArgs>
    explicit RingStats(qint32 buffSize, CalculatorArgs... args) : Calculator(args...)
    {
        resizeBuffer(buffSize);
    }

    qint32 index = 0;
    QVector<double> buffer;
};
