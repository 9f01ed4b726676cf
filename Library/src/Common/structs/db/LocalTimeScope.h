#pragma once

#include <QDateTime>
#include <QHash>

// Stored date-times are UTC and are handed out in local time. With Qt 5 each
// toLocalTime() has the C library look at the zone file three times, which
// costs more than reading the row. Within one read of a tree or a listing a
// scope takes one look at the zone when it opens, converts each distinct
// instant once, and builds the local date-time from the C library's wall time
// for that instant, so that Qt checks the zone file once per value. The values
// are those of toLocalTime(), daylight-saving changes included. Nothing
// outlives the scope, so a change of time zone applies to the next read. A
// scope belongs to the thread that opened it; one opened inside another adds
// nothing.
class LocalTimeScope
{
public:
    LocalTimeScope();
    ~LocalTimeScope();
    LocalTimeScope(const LocalTimeScope&) = delete;
    LocalTimeScope& operator=(const LocalTimeScope&) = delete;

    // `utc` (a UTC date-time) in local time, exactly as toLocalTime() gives it.
    static QDateTime toLocal(const QDateTime& utc);

private:
    static QDateTime converted(const QDateTime& utc);

    QHash<qint64, QDateTime> values;
    bool outermost = false;
};
