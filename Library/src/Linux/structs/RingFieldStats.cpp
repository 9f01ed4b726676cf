#include "Linux/structs/RingFieldStats.h"

#include <cmath>

RingFieldStats::RingFieldStats(qint32 fieldCount, qint32 slotCount)
    : fields(qMax(fieldCount, 0)), sum(size_t(fields)), sqSum(size_t(fields))
{
    resize(slotCount);
}

void RingFieldStats::resize(qint32 slotCount)
{
    depth = qMax(slotCount, 1);
    ring.resize(size_t(depth) * size_t(fields));
    clear();
}

void RingFieldStats::clear()
{
    num = 0;
    index = 0;
    std::fill(sum.begin(), sum.end(), 0.0);
    std::fill(sqSum.begin(), sqSum.end(), 0.0);
}

// The terms of the value the slot drops are taken out before the new one's
// go in. A value that is not finite (a zero TUT RMS makes one) stays in its
// field's sums for as long as it is in the ring: taking it out again cannot
// undo it, so that field's sums are then rebuilt from the ring, once.
void RingFieldStats::add(const double* values)
{
    const bool full = num == depth;
    double* slot = ring.data() + size_t(index) * size_t(fields);
    if (++index == depth)
        index = 0;
    for (qint32 f = 0; f < fields; ++f) {
        const double dropped = slot[f];
        const double value = values[f];
        slot[f] = value;
        if (full && !std::isfinite(dropped)) {
            double rebuiltSum = 0;
            double rebuiltSquares = 0;
            for (qint32 k = 0; k < depth; ++k) {
                const double held = ring[size_t(k) * size_t(fields) + size_t(f)];
                rebuiltSum += 1.0 * held;
                rebuiltSquares += 1.0 * held * held;
            }
            sum[size_t(f)] = rebuiltSum;
            sqSum[size_t(f)] = rebuiltSquares;
            continue;
        }
        if (full) {
            sum[size_t(f)] += -1.0 * dropped;
            sqSum[size_t(f)] += -1.0 * dropped * dropped;
        }
        sum[size_t(f)] += 1.0 * value;
        sqSum[size_t(f)] += 1.0 * value * value;
    }
    if (!full)
        ++num;
}

double RingFieldStats::average(qint32 field) const
{
    return num == 0 ? 0.0 : sum[size_t(field)] / num;
}

double RingFieldStats::stdev(qint32 field) const
{
    if (num < 2)
        return 0;
    const double n = num;
    // The absolute value absorbs rounding that would make the variance negative.
    const double s = sum[size_t(field)];
    return std::sqrt(std::abs((n * sqSum[size_t(field)] - s * s) / (n * (n - 1))));
}
