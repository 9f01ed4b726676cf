#pragma once

#include <QDateTime>
#include <QHash>

// Stored date-times are UTC and are handed out in local time. With Qt 5 each
// toLocalTime() has the C library look at the zone file three times, which
// costs more than reading the row. Within one read of a tree or a listing a
// scope takes one look at the zone when it opens, converts each distinct
// instant once, and builds the local date-time from the C library's wall time
// for that instant, so that Qt checks the zone file once per value. The values
// are those of toLocalTime(), daylight-saving changes included. A scope
// belongs to the thread that opened it; one opened inside another adds
// nothing.
//
// A connection keeps what its scopes converted (`Kept`): an instant read
// again by a later scope is reused once the C library gives it the same
// offset and daylight-saving flag under the zone as it is then, which costs
// no look at the zone file. A change of time zone thus applies to the next
// read.
class LocalTimeScope
{
public:
    class Kept
    {
    public:
        // Beyond this many instants the oldest are dropped all at once.
        static constexpr int capacity = 4096;

    private:
        friend class LocalTimeScope;
        struct Entry
        {
            QDateTime local;
            long offset = 0;
            int daylight = 0;
            // The scope that last found it right; 0 for a value that holds
            // only in the scope that made it.
            quint64 checkedIn = 0;
            bool lasting = false;
        };
        QHash<qint64, Entry> entries;
        quint64 scopes = 0;
    };

    // Nothing is kept past the scope.
    LocalTimeScope();
    explicit LocalTimeScope(Kept& kept);
    ~LocalTimeScope();
    LocalTimeScope(const LocalTimeScope&) = delete;
    LocalTimeScope& operator=(const LocalTimeScope&) = delete;

    // `utc` (a UTC date-time) in local time, exactly as toLocalTime() gives it.
    static QDateTime toLocal(const QDateTime& utc);

private:
    QDateTime local(const QDateTime& utc);

    Kept own;
    Kept* kept;
    quint64 id = 0;
    bool outermost = false;
};
