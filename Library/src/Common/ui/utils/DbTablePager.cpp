/*
 * Fills a table widget with one page of a database table and reports whether there are pages
 * before and after it. fill checks the name against the database's own list before reading columns
 * or records, then copies the records row by row, asking isSecret about each column.
 */
#include "DbTablePager.h"

#include "Common/database/administration/AdministrationStore.h"
#include "Common/ui/utils/u_CustomTableWidget.h"

const QString DbTablePager::noTable = QStringLiteral("---");

QStringList DbTablePager::tableChoices(AdministrationStore& db)
{
    QStringList names = db.getAllTableNames();
    names.sort(Qt::CaseSensitive);
    names.prepend(noTable);
    return names;
}

bool DbTablePager::isSecret(const QString& table, const QString& column)
{
    return table == QLatin1String("User")
           && (column == QLatin1String("salt") || column == QLatin1String("hashedPassword"));
}

DbTablePager::Page DbTablePager::fill(AdministrationStore& db, u_CustomTableWidget* table, const QString& name,
                                      qint32 offset, qint32 rows)
{
    table->clearTable();
    if (!db.getAllTableNames().contains(name))
        return Page();
    const QStringList columns = db.getColumnNames(name);
    table->setHeader(columns);
    const KeyValueArray records = db.getTableRecords(name, rows, offset);
    for (const KeyValues& record : records) {
        QStringList row;
        for (const QString& column : columns) {
            const QString value = record.value(column);
            // The mask has a fixed length, so it does not give away the length of the value; an
            // empty value stays empty.
            row << (isSecret(name, column) && !value.isEmpty() ? QStringLiteral("********") : value);
        }
        table->appendRow(row);
    }
    Page page;
    // With offset 40, rows 20 and 60 records there is a previous page but no next one, as 60 < 60
    // is false. The sum is taken in 64 bits so a large offset cannot overflow.
    page.hasPrev = offset >= rows;
    page.hasNext = qint64(offset) + rows < db.getNumTableRecords(name);
    return page;
}
