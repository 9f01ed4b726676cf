#include "DbRowReader.h"

#include "Common/drivers/DatabaseHandle.h"
#include "Common/drivers/DbRevisionQuery.h"

#include <QDebug>

std::optional<KeyValueArray> DbRowReader::rows(const SqlQuery& query) const
{
    KeyValueArray found;
    const ErrorCodeString result = db.querySqlite3(query, &found);
    if (result.errorCode != 0) {
        warn(result.toString());
        return std::nullopt;
    }
    return found;
}

QStringList DbRowReader::column(const SqlQuery& query, const QString& name) const
{
    QStringList values;
    const std::optional<KeyValueArray> found = rows(query);
    if (!found)
        return values;
    values.reserve(found->size());
    for (const KeyValues& row : *found)
        values << row.value(name);
    return values;
}

void DbRowReader::warn(const QString& message) const
{
    qWarning().noquote() << operation << message;
}

SqlQuery DbRowReader::childRowsQuery(const QString& table, const QString& parentColumn, qint64 parentKey)
{
    return DbRevisionQuery::childRows(table, parentColumn, parentKey);
}
