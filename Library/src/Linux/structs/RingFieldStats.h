#pragma once

#include <QtGlobal>

#include <vector>

// The running mean and sample standard deviation of each field of a record
// over the last N records, as RingStats<StatsCalculator> gives them for one
// field, to the bit. The fields of one record share one slot of one ring, so
// a record touches a few cache lines instead of a ring and a calculator per
// field: the engine adds one every cycle, after 15 ms in which other threads
// had its caches.
class RingFieldStats
{
public:
    RingFieldStats(qint32 fields, qint32 depth);

    // At least one slot; empties the ring.
    void resize(qint32 depth);
    // The ring's contents stay but no longer count.
    void clear();
    // One value per field.
    void add(const double* values);

    qint32 count() const { return num; }
    double average(qint32 field) const;
    double stdev(qint32 field) const;

private:
    qint32 fields;
    qint32 depth = 1;
    qint32 index = 0;
    qint32 num = 0;
    std::vector<double> ring; // depth slots of `fields` values
    std::vector<double> sum;
    std::vector<double> sqSum;
};
