/*
 * Keeps one fixed table of time zones and converts between display names and Linux zone names by
 * searching it from the top. Both directions and both validity checks share one search helper,
 * which matches whole names; only the lookup by offset matches part of a name. A failed lookup
 * ends in UTC rather than in an error, so callers that must tell the two apart need the validity
 * checks. The table is built during static setup, so static initialisers of other units cannot
 * count on it.
 */
#include "TimeZone.h"

// Both defaults repeat the texts of the UTC row and must change together with it.
const QString TimeZone::DEFAULT_LINUX_TIMEZONE = QStringLiteral("UTC");
const QString TimeZone::DEFAULT_WINDOWS_TIMEZONE = QStringLiteral("(UTC) Coordinated Universal Time");
// Position of the UTC row in the list below, counted from 0. A row added or removed above it
// shifts the position, and this number has to follow.
const qint32 TimeZone::UTC_INDEX = 17;

// Display names are exact, the trailing blank of "Athens, Bucharest " included.
// The Etc/GMT zones count the other way round: "Etc/GMT+5" is five hours behind UTC.
// clang-format off
const QVector<TimeZone> TimeZone::timeZonesList = {
    // display name                                       Linux zone           DST
    {"(UTC-12:00) International Date Line West",          "Etc/GMT+12",        false}, // 0
    {"(UTC-11:00) Coordinated Universal Time-11",         "Etc/GMT+11",        false}, // 1
    {"(UTC-10:00) Hawaii",                                "Etc/GMT+10",        false}, // 2
    {"(UTC-09:00) Alaska",                                "America/Anchorage", true},  // 3
    {"(UTC-09:00) Coordinated Universal Time-09",         "Etc/GMT+9",         false}, // 4
    {"(UTC-08:00) Coordinated Universal Time-08",         "Etc/GMT+8",         false}, // 5
    {"(UTC-08:00) Pacific Time (US & Canada)",            "PST8PDT",           true},  // 6
    {"(UTC-07:00) Arizona",                               "Etc/GMT+7",         false}, // 7
    {"(UTC-07:00) Mountain Time (US & Canada)",           "MST7MDT",           true},  // 8
    {"(UTC-06:00) Central America",                       "Etc/GMT+6",         false}, // 9
    {"(UTC-06:00) Central Time (US & Canada)",            "CST6CDT",           true},  // 10
    {"(UTC-05:00) Bogota, Lima, Quito, Rio Branco",       "Etc/GMT+5",         false}, // 11
    {"(UTC-05:00) Eastern Time (US & Canada)",            "EST5EDT",           true},  // 12
    {"(UTC-04:00) Georgetown, La Paz, Manaus, San Juan",  "Etc/GMT+4",         false}, // 13
    {"(UTC-03:00) City of Buenos Aires",                  "Etc/GMT+3",         false}, // 14
    {"(UTC-02:00) Coordinated Universal Time-02",         "Etc/GMT+2",         false}, // 15
    {"(UTC-01:00) Cabo Verde Is.",                        "Etc/GMT+1",         false}, // 16
    {"(UTC) Coordinated Universal Time",                  "UTC",               false}, // 17
    {"(UTC+00:00) Dublin, Edinburgh, Lisbon, London",     "Europe/London",     true},  // 18
    {"(UTC+01:00) Brussels, Copenhagen, Madrid, Paris",   "Europe/Paris",      true},  // 19
    {"(UTC+01:00) West Central Africa",                   "Etc/GMT-1",         false}, // 20
    {"(UTC+02:00) Athens, Bucharest ",                    "EET",               true},  // 21
    {"(UTC+02:00) Tripoli",                               "Etc/GMT-2",         false}, // 22
    {"(UTC+03:00) Moscow, St. Petersburg",                "Etc/GMT-3",         false}, // 23
    {"(UTC+04:00) Abu Dhabi, Muscat",                     "Etc/GMT-4",         false}, // 24
    {"(UTC+05:00) Islamabad, Karachi",                    "Etc/GMT-5",         false}, // 25
    {"(UTC+06:00) Astana",                                "Etc/GMT-6",         false}, // 26
    {"(UTC+07:00) Bangkok, Hanoi, Jakarta",               "Etc/GMT-7",         false}, // 27
    {"(UTC+08:00) Beijing, Chongqing, Hong Kong, Urumqi", "Etc/GMT-8",         false}, // 28
    {"(UTC+09:00) Osaka, Sapporo, Tokyo",                 "Etc/GMT-9",         false}, // 29
    {"(UTC+10:00) Canberra, Melbourne, Sydney",           "Australia/Sydney",  true},  // 30
    {"(UTC+10:00) Guam, Port Moresby",                    "Etc/GMT-10",        false}, // 31
    {"(UTC+11:00) Solomon Is., New Caledonia",            "Etc/GMT-11",        false}, // 32
    {"(UTC+12:00) Auckland, Wellington",                  "NZ",                true},  // 33
    {"(UTC+12:00) Coordinated Universal Time+12",         "Etc/GMT-12",        false}, // 34
    {"(UTC+13:00) Coordinated Universal Time+13",         "Etc/GMT-13",        false}, // 35
    {"(UTC+14:00) Kiritimati Island",                     "Etc/GMT-14",        false}, // 36
};
// clang-format on

namespace {
// The caller picks the column by passing its getter. The result points into the static list, so it
// stays valid after the call; null means no row.
const TimeZone* findRow(QString (TimeZone::*name)() const, const QString& value)
{
    for (const TimeZone& zone : TimeZone::timeZonesList) {
        // Case and blanks count: the Athens name without its trailing blank finds nothing.
        if ((zone.*name)() == value)
            return &zone;
    }
    return nullptr;
}
}

TimeZone::TimeZone(const QString& winTz, const QString& linTz, bool dst)
    : m_windowsTz(winTz), m_linuxTz(linTz), withDST(dst)
{
}

// Keeps table order, so a position in the result is also the row's index in timeZonesList.
QStringList TimeZone::getAllWindowsTimeZone()
{
    QStringList names;
    names.reserve(timeZonesList.size());
    for (const TimeZone& zone : timeZonesList)
        names.append(zone.m_windowsTz);
    return names;
}

// No name occurs twice in either column, so a table name converted there and back returns
// unchanged.
QString TimeZone::getLinuxTimeZone(const QString& windowsTz)
{
    const TimeZone* zone = findRow(&TimeZone::windowsTz, windowsTz);
    return zone ? zone->m_linuxTz : DEFAULT_LINUX_TIMEZONE;
}

// A real Linux zone outside the table, such as Europe/Berlin, gives the UTC display name.
QString TimeZone::getWindowsTimeZone(const QString& linuxTz)
{
    const TimeZone* zone = findRow(&TimeZone::linuxTz, linuxTz);
    return zone ? zone->m_windowsTz : DEFAULT_WINDOWS_TIMEZONE;
}

bool TimeZone::isLinuxTimeZoneValid(const QString& linuxTz)
{
    // Valid means listed in the table, not known to the system.
    return findRow(&TimeZone::linuxTz, linuxTz) != nullptr;
}

bool TimeZone::isWindowsTimeZoneValid(const QString& windowsTz)
{
    return findRow(&TimeZone::windowsTz, windowsTz) != nullptr;
}

// The flag picks between rows of the same offset: "UTC-08:00" gives row 5 without daylight saving
// and row 6 with it. A shorter text matches more rows and the topmost wins, so "UTC" gives row 0
// or row 3.
TimeZone TimeZone::getTimeZoneByOffsetName(const QString& offsetStr, bool hasDst)
{
    for (const TimeZone& zone : timeZonesList) {
        if (zone.withDST == hasDst && zone.m_windowsTz.contains(offsetStr))
            return zone;
    }
    // Also reached for "UTC+00:00" without daylight saving: the London row has that text but the
    // other flag, and the UTC row's own name carries no offset.
    return timeZonesList.at(UTC_INDEX);
}
