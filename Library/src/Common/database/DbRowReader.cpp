/*
 * Runs the queries of one named operation and turns a failure into a logged warning and an empty
 * result, so callers have no error to check. Every query goes through rows, including those of the
 * record templates and column. The static methods run nothing: they pick values from rows already
 * read or prepare SQL for the newest rows.
 */
#include "DbRowReader.h"

#include "Common/database/DbCatalogue.h"
#include "Common/database/DbOperationName.h"
#include "Common/database/DbScripts.h"
#include "Common/database/DbSession.h"

#include <QDebug>

DbRowReader::DbRowReader(DbSession& session, const char* operationName) : db(session), operation(operationName)
{
}

KeyValueArray DbRowReader::rows(const SqlQuery& query) const
{
    KeyValueArray result;
    const ErrorCodeString ran = db.querySqlite3(query, &result);
    if (ran.errorCode != ERR_NONE) {
        warn(ran);
        // A fresh array is returned so that rows stored before the failure are never taken for a
        // complete answer.
        return KeyValueArray();
    }
    return result;
}

QStringList DbRowReader::column(const SqlQuery& query, const QString& name) const
{
    return columnOf(rows(query), name);
}

void DbRowReader::warn(const ErrorCodeString& error) const
{
    qWarning().noquote() << DbOperationName::shown(operation).constData() << error.toString();
}

void DbRowReader::warn(const QString& message) const
{
    qWarning().noquote() << DbOperationName::shown(operation).constData() << message;
}

QStringList DbRowReader::columnOf(const KeyValueArray& rows, const QString& name)
{
    QStringList values;
    values.reserve(rows.size());
    // One entry is added per row, so position i in the list belongs to row i.
    for (const KeyValues& row : rows)
        values << row.value(name);
    return values;
}

SqlTemplate DbRowReader::latest(const QString& table, const QStringList& idColumns)
{
    SqlTemplate search = SqlTemplate::fromFile(DbScripts::helperSqlScriptsPath + QStringLiteral("searchFromLatest.sql"));
    search.setTable(table).setIdColumns(idColumns);
    return search;
}

QString DbRowReader::latestRowids(const QString& table, const QStringList& idColumns, const QString& where)
{
    QStringList partition;
    for (const QString& column : idColumns)
        partition << SqlQuery::quotedName(DbCatalogue::columnName(table, column));
    // Rows are numbered from 1 within each group, newest first, and only number 1 is kept. Keys 4
    // and 9 with equal times, plus an older key 12, leave key 9. `where` applies before the
    // numbering: if it excludes the newest row, the next older one counts as newest.
    return QStringLiteral("SELECT latestRow FROM (SELECT rowid AS latestRow, ROW_NUMBER() OVER (PARTITION BY ")
           + partition.join(QStringLiteral(", "))
           + QStringLiteral(" ORDER BY insertedDateTime DESC, recordKey DESC) AS revision FROM ")
           + SqlQuery::quotedName(DbCatalogue::tableName(table))
           + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where) + QStringLiteral(") WHERE revision = 1");
}
