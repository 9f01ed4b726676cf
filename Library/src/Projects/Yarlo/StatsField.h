/*
 * Lets a calculator run the same statistics step over many double fields without naming each one.
 * A calculator supplies an array of pairs, and every helper loops over it, picking the statistics
 * member from the calculator and the matching double from the record. A field left out of the
 * array is therefore skipped by all the helpers alike.
 */
#pragma once

#include <QtGlobal>

#include <cstddef>

// One double field of a record paired with the calculator member that keeps
// its statistics. The console's calculators list the pairs once and clear,
// feed and read every member through the list.
template<typename Calc, typename Stats, typename Record>
struct StatsField
{
    // Both are pointers to members, bound to an object only at the call, so one constant array can
    // serve every calculator and record of these types.
    Stats Calc::*stats;
    double Record::*field;
};

namespace StatsFields {
template<typename Calc, typename Stats, typename Record, std::size_t N>
void clear(Calc& calc, const StatsField<Calc, Stats, Record> (&fields)[N], double expected)
{
    for (const auto& f : fields)
        (calc.*f.stats).clearStats(expected);
}

template<typename Calc, typename Stats, typename Record, std::size_t N>
void expectFrom(Calc& calc, const StatsField<Calc, Stats, Record> (&fields)[N], const Record& record)
{
    for (const auto& f : fields)
        (calc.*f.stats).updateExpected(record.*f.field);
}

template<typename Calc, typename Stats, typename Record, std::size_t N>
void add(Calc& calc, const StatsField<Calc, Stats, Record> (&fields)[N], const Record& record)
{
    // The parentheses are needed because a call binds tighter than .* does.
    for (const auto& f : fields)
        (calc.*f.stats).computeStats(record.*f.field);
}

template<typename Calc, typename Stats, typename Record, std::size_t N>
void resize(Calc& calc, const StatsField<Calc, Stats, Record> (&fields)[N], qint32 length)
{
    for (const auto& f : fields)
        (calc.*f.stats).resizeBuffer(length);
}

template<typename Calc, typename Stats, typename Record, std::size_t N>
void averagesInto(Record& record, const Calc& calc, const StatsField<Calc, Stats, Record> (&fields)[N])
{
    // Only listed fields are overwritten; the rest of the record keeps what the caller put there.
    for (const auto& f : fields)
        record.*f.field = (calc.*f.stats).getAvg();
}

template<typename Calc, typename Stats, typename Record, std::size_t N>
void stdevsInto(Record& record, const Calc& calc, const StatsField<Calc, Stats, Record> (&fields)[N])
{
    for (const auto& f : fields)
        record.*f.field = (calc.*f.stats).getStdev();
}
}
