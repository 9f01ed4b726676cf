#pragma once

#include <QVector>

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

    void computeStats(double sample) override
    {
        double& slot = buffer[index];
        if (this->num == buffer.size())
            this->accumulate(slot, -1);
        slot = sample;
        index = (index + 1) % buffer.size();
        this->accumulate(sample, 1);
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
