#pragma once

#include <QDateTime>
#include <QString>

// How the reports write a stored date-time: in the unit's local time, with
// English month names and AM/PM whatever the locale.
class ReportDates
{
public:
    ReportDates() = delete;

    // "Jun-27-2025 2:05 PM".
    static QString local(const QDateTime& dateTime);
    // The same followed by the zone's abbreviation ("Jun-27-2025 2:05 PM
    // CDT"): a printed report travels, and its reader cannot know the zone
    // the unit was set to, nor which of a repeated autumn hour was meant.
    static QString localWithZone(const QDateTime& dateTime);
};
