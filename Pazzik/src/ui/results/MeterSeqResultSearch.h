#pragma once

#include "Common/database/SqlQuery.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// The stored sequence results of one meter, newest performed first, as the
// results browser lists them: the count and one page, from the stored
// search template with every value bound. The serial is matched exactly: a
// "%" or "_" in it is a character of the serial, not a pattern that would
// list another meter's results.
class MeterSeqResultSearch
{
public:
    static const QString templateName;
    static const QStringList columns;

    // Results performed from 2000-01-01 00:00:00 up to the end of the day
    // of `now`, local time.
    MeterSeqResultSearch(const QString& meterSerial, const QDateTime& now);

    // One row, "numRecords".
    SqlQuery countQuery() const;
    SqlQuery pageQuery(qint64 limit, qint64 offset) const;

private:
    SqlQuery search(const QStringList& shown, qint64 limit, qint64 offset) const;

    QString serial;
    QString startDate;
    QString endDate;
};
