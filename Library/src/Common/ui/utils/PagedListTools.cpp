/*
 * Turns stored rows into what a paged list shows, and a list's columns and dates into what its
 * search template takes. The database side works in UTC text and the table side in local time,
 * with dateTimeForm as the one format for both directions. fill passes each row through cells
 * before it reaches the table.
 */
#include "Common/ui/utils/PagedListTools.h"

#include "Common/ui/utils/u_CustomTableWidget.h"

#include <QStringList>

#include <algorithm>

const QString PagedListTools::dateTimeForm = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");

namespace {
// Matched by containment in cells, so a longer column name holding one of these counts as a date
// too.
const QStringList dateColumns = {QStringLiteral("Date Performed"), QStringLiteral("Last Updated"),
                                 QStringLiteral("Last Visit"), QStringLiteral("Last Test Date"),
                                 QStringLiteral("Latest Test Date")};
}

QString PagedListTools::stored(const QDateTime& local)
{
    return local.toUTC().toString(dateTimeForm);
}

QString PagedListTools::datedToToday(QString sql)
{
    const QDateTime start(QDate(2000, 1, 1), QTime(0, 0), Qt::LocalTime);
    const QDateTime end(QDate::currentDate(), QTime(23, 59, 59), Qt::LocalTime);
    sql.replace(QStringLiteral("${START_DATE}"), stored(start));
    sql.replace(QStringLiteral("${END_DATE}"), stored(end));
    return sql;
}

QVariantList PagedListTools::repeated(int count, const QVariant& value)
{
    QVariantList values;
    for (int i = 0; i < count; ++i)
        values << value;
    return values;
}

QStringList PagedListTools::cells(const KeyValues& row, const QStringList& columns)
{
    QStringList out;
    for (const QString& name : columns) {
        QString value = row.value(name);
        const bool isDate = std::any_of(dateColumns.cbegin(), dateColumns.cend(),
                                        [&name](const QString& d) { return name.contains(d); });
        if (isDate && !value.isEmpty()) {
            QDateTime utc = QDateTime::fromString(value, dateTimeForm);
            // The parsed text carries no zone and is read as local. Setting the spec relabels it
            // as UTC without moving the clock time, and only toLocalTime then shifts it.
            utc.setTimeSpec(Qt::UTC);
            value = utc.toLocalTime().toString(dateTimeForm);
        }
        out << value;
    }
    return out;
}

QString PagedListTools::entries(int total, int offset, int shown, const QString& lastEntry)
{
    if (total == 0)
        return QStringLiteral("No entry found in the database");
    // Tested before the last-entry case, which a total of 1 at offset 0 would also meet.
    if (total == 1)
        return QStringLiteral("Showing 1 entry");
    // The page starts at the very last entry: a total of 21 at offset 20 shows only entry 21.
    if (total == offset + 1)
        return lastEntry.arg(total);
    return QStringLiteral("Showing %1 to %2 of %3 %4")
        .arg(offset + 1)
        .arg(offset + shown)
        .arg(total)
        .arg(total < 2 ? QStringLiteral("entry") : QStringLiteral("entries"));
}

// "Last Visit" and "id" give "[Last Visit], id"; without the brackets SQL would read the blank as
// the end of the name.
QString PagedListTools::columnList(const QStringList& columns)
{
    QStringList out;
    for (const QString& name : columns)
        out << (name.contains(QLatin1Char(' ')) ? QLatin1Char('[') + name + QLatin1Char(']') : name);
    return out.join(QStringLiteral(", "));
}

void PagedListTools::fill(u_CustomTableWidget* table, const KeyValueArray& rows, const QStringList& columns,
                          bool padded)
{
    for (const KeyValues& row : rows) {
        QStringList shown = cells(row, columns);
        if (padded) {
            for (QString& cell : shown)
                cell = QLatin1Char(' ') + cell + QLatin1Char(' ');
        }
        table->appendRow(shown);
    }
    table->resizeColumnsToContents();
    if (!rows.isEmpty())
        table->selectRow(0);
}
