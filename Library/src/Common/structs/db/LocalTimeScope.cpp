#include "LocalTimeScope.h"

#include <ctime>

namespace {
thread_local LocalTimeScope* openScope = nullptr;

// Qt applies rules of its own to local times before 1970 and after 2037; the
// instants outside these bounds take toLocalTime().
constexpr qint64 earliest = Q_INT64_C(31536000000);   // 1971-01-01 UTC
constexpr qint64 latest = Q_INT64_C(2114380800000);   // 2037-01-01 UTC

bool wallTime(qint64 instant, tm& wall)
{
    const time_t seconds = time_t(instant / 1000);
    return localtime_r(&seconds, &wall) && wall.tm_isdst >= 0;
}

// Qt keeps a local date-time as its wall time and daylight-saving flag (and,
// on 32-bit platforms, the offset it found). Built from the wall time the C
// library gives for the instant, it holds what toLocalTime() holds whenever
// Qt's own reading of that wall time agrees on the flag and offset; where it
// does not (the hour repeated when the clocks go back), toLocalTime() decides.
QDateTime fromWallTime(const QDateTime& utc, qint64 instant, const tm& wall)
{
    const QDateTime local(QDate(wall.tm_year + 1900, wall.tm_mon + 1, wall.tm_mday),
                          QTime(wall.tm_hour, wall.tm_min, wall.tm_sec, int(instant % 1000)), Qt::LocalTime);
    if (!local.isValid() || local.isDaylightTime() != (wall.tm_isdst > 0))
        return utc.toLocalTime();
    // Where a date-time does not fit in 64 bits (32-bit platforms), Qt keeps
    // the offset it found beside them, and reading it costs nothing: it must
    // be this instant's.
    if constexpr (sizeof(void*) < 8) {
        if (local.offsetFromUtc() != wall.tm_gmtoff)
            return utc.toLocalTime();
    }
    return local;
}
}

LocalTimeScope::LocalTimeScope() : LocalTimeScope(own)
{
}

LocalTimeScope::LocalTimeScope(Kept& keptTimes) : kept(&keptTimes)
{
    if (!openScope) {
        openScope = this;
        outermost = true;
        id = ++kept->scopes;
        // The zone as it is now; the wall times below come from this look.
        tzset();
    }
}

LocalTimeScope::~LocalTimeScope()
{
    if (outermost)
        openScope = nullptr;
}

QDateTime LocalTimeScope::toLocal(const QDateTime& utc)
{
    return openScope ? openScope->local(utc) : utc.toLocalTime();
}

QDateTime LocalTimeScope::local(const QDateTime& utc)
{
    const qint64 instant = utc.toMSecsSinceEpoch();
    QHash<qint64, Kept::Entry>& entries = kept->entries;
    const auto found = entries.find(instant);
    if (found != entries.end() && found->checkedIn == id)
        return found->local;
    Kept::Entry entry;
    entry.checkedIn = id;
    tm wall{};
    if (instant < earliest || instant >= latest || !wallTime(instant, wall)) {
        entry.local = utc.toLocalTime();
    } else if (found != entries.end() && found->lasting && found->offset == wall.tm_gmtoff
               && found->daylight == wall.tm_isdst) {
        found->checkedIn = id;
        return found->local;
    } else {
        entry = {fromWallTime(utc, instant, wall), wall.tm_gmtoff, wall.tm_isdst, id, true};
    }
    if (entries.size() >= Kept::capacity && found == entries.end())
        entries.clear();
    entries.insert(instant, entry);
    return entry.local;
}
