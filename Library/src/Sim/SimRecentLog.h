#pragma once

#include <QVector>

// The newest entries of a log that a simulated part keeps for tests to read:
// a part that runs for weeks keeps at least the last `kept` of them and never
// more than twice as many, so that its memory is flat within minutes of the
// start. Dropped in halves, so that an entry costs no move of the rest. Not
// thread-safe: the part guards it with its own lock.
template <typename T>
class SimRecentLog
{
public:
    static constexpr int defaultKept = 2048;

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
