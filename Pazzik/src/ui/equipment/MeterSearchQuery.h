#pragma once

#include "Common/database/SqlQuery.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// The meter list's queries on "searchMeter.sql", sorted by serial: the count
// of the current meters that match and one page of them. The search pattern
// and the dates are bound values; the columns are the template's own.
class MeterSearchQuery
{
public:
    MeterSearchQuery(const QString& pattern, const QDateTime& start, const QDateTime& end)
        : pattern(pattern), start(start), end(end) {}

    // Another text of the template (a former one, to compare with).
    MeterSearchQuery& withTemplate(const QString& text)
    {
        ownText = text;
        return *this;
    }

    // The listing's window: 2000-01-01 00:00:00 to today 23:59:59, local time.
    static MeterSearchQuery toEndOfToday(const QString& pattern);

    SqlQuery count() const;
    SqlQuery page(const QStringList& columns, qint64 limit, qint64 offset) const;

private:
    SqlQuery build(const QString& templateText, const QStringList& columns, qint64 limit, qint64 offset) const;

    QString pattern;
    QDateTime start;
    QDateTime end;
    QString ownText;
};
