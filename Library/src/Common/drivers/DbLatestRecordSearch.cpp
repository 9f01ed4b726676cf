/*
 * Runs searches for current records and reduces each answer to a single column: distinct texts in
 * sorted order, or record keys in the order the query gives them. The public searches start from a
 * DbRevisionQuery template, which oldestFirst narrows to the wanted column before it becomes a
 * query. Key lookups then share keys(), while text lookups collect into a set and finish in
 * sorted().
 */
#include "DbLatestRecordSearch.h"

#include "Common/drivers/DatabaseHandle.h"
#include "Common/drivers/DbRevisionQuery.h"

#include <QSet>

namespace {
const QString recordKey = QStringLiteral("recordKey");

// A QSet has no dependable order, so the sort is what makes equal searches give equal lists. The
// comparison is case-sensitive: "Zeta" comes before "alpha".
QStringList sorted(const QSet<QString>& values)
{
    QStringList list = values.values();
    list.sort();
    return list;
}
}

// Works on its own copy of the template. The column set here must be the one the caller later
// picks from the rows.
SqlTemplate DbLatestRecordSearch::oldestFirst(SqlTemplate search, const QString& column)
{
    search.setColumns({column}).setOrder(QStringLiteral("insertedDateTime"), true);
    return search;
}

QStringList DbLatestRecordSearch::searchMeterManufacturers(const QString& searchStr) const
{
    const QString maker = QStringLiteral("meterManufacturer");
    const QStringList found = reader.column(
        oldestFirst(
            DbRevisionQuery::searchContaining(QStringLiteral("Meter"), QStringLiteral("meterSerial"), maker, searchStr),
            maker)
            .toQuery(),
        maker);
    // Rows are told apart by serial, so two meters of one maker yield the name twice; the set
    // leaves it once.
    return sorted(QSet<QString>(found.cbegin(), found.cend()));
}

QStringList DbLatestRecordSearch::searchTestReason(const QString& searchStr) const
{
    // Each table grouped by the reason itself: a reason counts while the
    // newest row that carries it is no deletion row.
    const QString reason = QStringLiteral("testReason");
    // One set for all three tables, so a reason used in several of them is listed once.
    QSet<QString> reasons;
    for (const char* table : {"Sequence", "MeterSequenceResult", "MeterStationSequenceResult"}) {
        KeyValueArray rows;
        const ErrorCodeString ran = reader.handle().querySqlite3(
            oldestFirst(DbRevisionQuery::searchContaining(QLatin1String(table), reason, reason, searchStr), reason)
                .toQuery(),
            &rows);
        // One failed table empties the whole answer, dropping reasons already gathered, so a
        // partial list is never taken for a full one.
        if (ran.errorCode != ERR_NONE) {
            reader.warn(ran.toString());
            return QStringList();
        }
        for (const KeyValues& row : rows)
            reasons.insert(row.value(reason));
    }
    return sorted(reasons);
}

// The query has to select recordKey. Order and duplicates are kept as read, and text that is no
// number becomes 0.
QVector<qint64> DbLatestRecordSearch::keys(const SqlQuery& query) const
{
    QVector<qint64> result;
    for (const QString& key : reader.column(query, recordKey))
        result << key.toLongLong();
    return result;
}

QVector<qint64> DbLatestRecordSearch::getRecordKeysOfLatestMeters() const
{
    return keys(oldestFirst(DbRevisionQuery::search(QStringLiteral("Meter"), QStringLiteral("meterSerial")), recordKey)
                    .toQuery());
}

QVector<qint64> DbLatestRecordSearch::getRecordKeysOfLatestMeterStations() const
{
    return keys(oldestFirst(DbRevisionQuery::search(QStringLiteral("MeterStation"), QStringLiteral("meterStationId")),
                            recordKey)
                    .toQuery());
}

QVector<qint64> DbLatestRecordSearch::getRecordKeysOfLatestEvseChargers() const
{
    return keys(
        oldestFirst(DbRevisionQuery::search(QStringLiteral("EvseCharger"), QStringLiteral("chargerSerial")), recordKey)
            .toQuery());
}

QVector<qint64> DbLatestRecordSearch::getRecordKeysOfLatestSequences(Sequence::SEQUENCE_DEVICE_TYPE deviceType) const
{
    // The device type restricts the rows before the newest of each name is taken.
    return keys(
        oldestFirst(DbRevisionQuery::search(QStringLiteral("Sequence"), QStringLiteral("sequenceName")), recordKey)
            .addExtCondition(QStringLiteral("deviceType"), QStringLiteral("="),
                             Sequence::toDeviceTypeString(deviceType))
            .toQuery());
}
