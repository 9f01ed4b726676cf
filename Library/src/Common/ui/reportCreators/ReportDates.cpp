/*
 * Formats date-times as local-time text; the zoned form extends the plain one and gives an empty
 * string for an invalid time.
 */
#include "ReportDates.h"

#include <QLocale>

QString ReportDates::local(const QDateTime& dateTime)
{
    return QLocale::c().toString(dateTime.toLocalTime(), QStringLiteral("MMM-dd-yyyy h:mm AP"));
}

QString ReportDates::localWithZone(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return QString();
    const QString zone = dateTime.toLocalTime().timeZoneAbbreviation();
    return zone.isEmpty() ? local(dateTime) : local(dateTime) + QLatin1Char(' ') + zone;
}
