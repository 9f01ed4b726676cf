#include "MeterSearchQuery.h"

#include "Common/database/DbSearchTemplates.h"
#include "Common/database/SqlTemplate.h"
#include "Common/ui/utils/PagedListTools.h"

namespace {
const QString fileName = QStringLiteral("searchMeter.sql");

const QString& templateText()
{
    static const QString text =
        SqlTemplate::readSqlFile(QStringLiteral(":/Library/DB/helper/dbTable/") + fileName);
    return text;
}
}

MeterSearchQuery MeterSearchQuery::toEndOfToday(const QString& pattern)
{
    return MeterSearchQuery(pattern, QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::LocalTime),
                            QDateTime(QDate::currentDate(), QTime(23, 59, 59), Qt::LocalTime));
}

SqlQuery MeterSearchQuery::count() const
{
    // The count is fixed text of ours, not a column of the template.
    QString text = ownText.isEmpty() ? templateText() : ownText;
    text.replace(QStringLiteral("${COLUMNS_LIST}"), QStringLiteral("COUNT(1) AS numRecords"));
    return build(text, QStringList(), -1, 0);
}

SqlQuery MeterSearchQuery::page(const QStringList& columns, qint64 limit, qint64 offset) const
{
    return build(ownText.isEmpty() ? templateText() : ownText, columns, limit, offset);
}

SqlQuery MeterSearchQuery::build(const QString& text, const QStringList& columns, qint64 limit, qint64 offset) const
{
    SqlTemplate search(text);
    search.setResultColumns(DbSearchTemplates::resultColumns(fileName));
    if (!columns.isEmpty())
        search.setColumns(columns);
    search.setOrder(QStringLiteral("Meter Serial"), true);
    search.setValue(QStringLiteral("SEARCH_STR"), pattern);
    search.setValue(QStringLiteral("START_DATE"), PagedListTools::stored(start));
    search.setValue(QStringLiteral("END_DATE"), PagedListTools::stored(end));
    search.setPage(limit, offset);
    return search.toQuery();
}
