#pragma once

#include "Common/drivers/math/StatsCalculatorPhase.h"

#include <QVector>

// StatsCalculatorPhase over the last N angles only; the oldest angle's terms
// are taken out as a new one comes in.
class BufferedStatsCalculatorPhase : public StatsCalculatorPhase
{
public:
    BufferedStatsCalculatorPhase(qint32 buffSize, bool zeroTo360);

    // The ring's contents stay but no longer count.
    void clearStats(double expected) override;
    void computeStats(double angle) override;
    // At least one slot; clears with the current expected value.
    void resizeBuffer(qint32 size);

    qint32 getIndex() const { return index; }
    qint32 getBufferSize() const { return buffer.size(); }
    const QVector<double>& getBuffer() const { return buffer; }

protected:
    qint32 index = 0;
    QVector<double> buffer;
};
