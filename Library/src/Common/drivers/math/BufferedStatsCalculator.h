#pragma once

#include "Common/drivers/math/StatsCalculator.h"

#include <QVector>

// StatsCalculator over the last N values only. The sums are kept by taking the
// oldest value out as a new one comes in, so a sample costs the same however
// deep the ring is.
class BufferedStatsCalculator : public StatsCalculator
{
public:
    explicit BufferedStatsCalculator(qint32 buffSize);

    // The ring's contents stay but no longer count.
    void clearStats(double expected) override;
    void computeStats(double value) override;
    // At least one slot; clears with the current expected value.
    void resizeBuffer(qint32 size);

    qint32 getIndex() const { return index; }
    qint32 getBufferSize() const { return buffer.size(); }
    const QVector<double>& getBuffer() const { return buffer; }

protected:
    qint32 index = 0;
    QVector<double> buffer;
};
