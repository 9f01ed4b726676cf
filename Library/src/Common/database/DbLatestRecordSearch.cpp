/*
 * Searches the newest rows of items by column, either for the distinct values that contain a text
 * or for the record keys that match a value. Both searches start from the template of
 * oldestFirst() and add their own condition before it becomes a query.
 */
#include "DbLatestRecordSearch.h"

#include "Common/database/DbSession.h"

#include <QSet>

namespace {
const QString recordKey = QStringLiteral("recordKey");

QStringList sorted(const QSet<QString>& values)
{
    QStringList list = values.values();
    // A set has no fixed order; sorting by character code puts "Zeta" before "alpha".
    list.sort();
    return list;
}
}

SqlTemplate DbLatestRecordSearch::oldestFirst(const Items& items, const QString& column)
{
    SqlTemplate search = DbRowReader::latest(items.table, items.idColumns);
    search.setColumns({column}).setOrder(QStringLiteral("insertedDateTime"), true).setPage(-1, 0);
    return search;
}

QStringList DbLatestRecordSearch::containing(const QVector<Items>& items, const QString& column,
                                             const QString& text) const
{
    QSet<QString> values;
    for (const Items& item : items) {
        KeyValueArray rows;
        const ErrorCodeString ran =
            reader.db.querySqlite3(oldestFirst(item, column).addContainsCondition(column, text).toQuery(), &rows);
        // One failed table discards the values already gathered, so a partial list is never
        // returned.
        if (ran.errorCode != ERR_NONE) {
            reader.warn(ran);
            return QStringList();
        }
        for (const KeyValues& row : rows)
            values.insert(row.value(column));
    }
    return sorted(values);
}

QVector<qint64> DbLatestRecordSearch::currentKeys(const Items& items, const QString& column, const QString& value) const
{
    SqlTemplate search = oldestFirst(items, recordKey);
    // An empty column name means no filter: the keys of all items found are returned, oldest
    // first.
    if (!column.isEmpty())
        search.addCondition(column, QStringLiteral("="), value);
    QVector<qint64> result;
    for (const QString& key : reader.column(search.toQuery(), recordKey))
        result << key.toLongLong();
    return result;
}
