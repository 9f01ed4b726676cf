#include "MeterSeqResultSearch.h"

#include "Common/database/DbSearchTemplates.h"
#include "Common/ui/utils/PagedListTools.h"

const QString MeterSeqResultSearch::templateName = QStringLiteral("searchMeterSequenceResult.sql");

const QStringList MeterSeqResultSearch::columns = {
    QStringLiteral("Meter Serial"), QStringLiteral("Performed By"),  QStringLiteral("Service"),
    QStringLiteral("Test Device"),  QStringLiteral("Tolerance"),     QStringLiteral("Average Error"),
    QStringLiteral("Pass / Fail"),  QStringLiteral("meterSequenceResultKey")};

MeterSeqResultSearch::MeterSeqResultSearch(const QString& meterSerial, const QDateTime& now)
    : serial(meterSerial),
      startDate(PagedListTools::stored(QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::LocalTime))),
      endDate(PagedListTools::stored(QDateTime(now.toLocalTime().date(), QTime(23, 59, 59), Qt::LocalTime)))
{
}

SqlQuery MeterSeqResultSearch::search(const QStringList& shown, qint64 limit, qint64 offset) const
{
    return DbSearchTemplates::load(templateName)
        .setColumns(shown)
        // By date performed, the newest first: pages do not shuffle between
        // the listings of one meter.
        .setOrder(QStringLiteral("Date Performed"), false)
        .setPage(limit, offset)
        .setValue(QStringLiteral("CRITERIA_ALL"), QStringLiteral("0"))
        .setValue(QStringLiteral("INCLUDE_DELETED_ITEMS"), QStringLiteral("0"))
        .setValue(QStringLiteral("SEARCH_STR"), serial)
        .setValue(QStringLiteral("START_DATE"), startDate)
        .setValue(QStringLiteral("END_DATE"), endDate)
        .addExtCondition(QStringLiteral("Meter Serial"), QStringLiteral("="), serial)
        .toQuery();
}

SqlQuery MeterSeqResultSearch::countQuery() const
{
    SqlQuery count = search({QStringLiteral("meterSequenceResultKey")}, -1, 0);
    if (count.isRunnable())
        count.text = QStringLiteral("SELECT COUNT(1) AS numRecords FROM (") + count.text + QStringLiteral(")");
    return count;
}

SqlQuery MeterSeqResultSearch::pageQuery(qint64 limit, qint64 offset) const
{
    return search(columns, limit, offset);
}
