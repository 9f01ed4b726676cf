#pragma once

#include <QVector>

// The newest entries of a log that a simulated part keeps for tests to read:
// a part that runs for weeks keeps at least the last `kept` of them and never
// more than twice as many. Few by default, so that even a part that is seldom
// spoken to holds a few kilobytes at most and its program's memory is flat
// soon after the start. Dropped in halves, so that an entry costs no move of
// the rest. Not thread-safe: the part guards it with its own lock.
template <typename T>
class SimRecentLog
{
public:
    static constexpr int defaultKept = 256;

    void append(const T& entry)
    {
        if (entries.size() >= 2 * keptEntries)
            entries.remove(0, entries.size() - keptEntries);
        entries.append(entry);
    }
    void clear() { entries.clear(); }
    const QVector<T>& all() const { return entries; }

    // A test that reads a longer stretch keeps more (at least 1).
    void setKept(int count) { keptEntries = count > 0 ? count : 1; }
    int kept() const { return keptEntries; }

private:
    int keptEntries = defaultKept;
    QVector<T> entries;
};
