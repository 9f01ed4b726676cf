#pragma once

#include <QMutex>
#include <QMutexLocker>

#include <optional>
#include <utility>

// The newest of a stream of records that one thread makes for another which
// needs only the newest, and only when it next acts for its own reasons:
// put() replaces it without waking the taker's thread, take() hands it over
// once. Safe from any thread.
template <typename Record>
class LatestRecord
{
public:
    void put(const Record& record)
    {
        QMutexLocker locker(&mutex);
        latest = record;
        waiting = true;
    }

    // Nothing when nothing new was put since the last take.
    std::optional<Record> take()
    {
        QMutexLocker locker(&mutex);
        if (!waiting)
            return std::nullopt;
        waiting = false;
        return std::optional<Record>(std::move(latest));
    }

private:
    QMutex mutex;
    Record latest{};
    bool waiting = false;
};
