#pragma once

#include "Common/database/DbRevisionQuery.h"
#include "Common/database/KeyValueArray.h"
#include "Common/database/SqlQuery.h"
#include "Common/database/SqlTemplate.h"
#include "Common/structs/ErrorCodeString.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

class DbSession;

// Runs the queries of one reading operation of the database handle. Readers
// report no error: a failed query is logged as a warning that starts with the
// operation's signature and reads as no rows.
class DbRowReader
{
public:
    DbRowReader(DbSession& db, const char* operation);

    KeyValueArray rows(const SqlQuery& query) const;
    // The text of one column of every row, in row order.
    QStringList column(const SqlQuery& query, const QString& name) const;
    void warn(const ErrorCodeString& error) const;
    // A failure of the operation that is no query error.
    void warn(const QString& message) const;
    const char* operationName() const { return operation; }

    // The record of the first row; nothing when there is none.
    template<typename Record>
    std::optional<Record> first(const SqlQuery& query) const
    {
        const KeyValueArray found = rows(query);
        if (found.isEmpty())
            return std::nullopt;
        return Record(found.first());
    }

    // One record per row, in row order.
    template<typename Record>
    QVector<Record> all(const SqlQuery& query) const
    {
        QVector<Record> records;
        for (const KeyValues& row : rows(query))
            records.append(Record(row));
        return records;
    }

    // The child rows of `parent` (by its recordKey, in `parentColumn` of the
    // child table) into its list `children`, in stored order. False, leaving
    // the list, when there are none: a parent is never read without them.
    template<typename Record, typename Child>
    bool readChildren(Record& parent, QVector<Child> Record::*children, const QString& table,
                      const QString& parentColumn) const
    {
        const QVector<Child> found = all<Child>(DbRevisionQuery::childRows(table, parentColumn, parent.recordKey));
        if (found.isEmpty())
            return false;
        parent.*children = found;
        return true;
    }

    static QStringList columnOf(const KeyValueArray& rows, const QString& name);

    // "searchFromLatest.sql" on `table` grouped by `idColumns`: the current
    // row of every item. Callers add the columns, conditions, order and page.
    static SqlTemplate latest(const QString& table, const QStringList& idColumns);
    // The rowids of the current rows of `table` (newest insertedDateTime per
    // `idColumns`, the greater recordKey on a tie; deletion rows included),
    // among the rows that meet `where` (SQL text with bound parameters, or
    // empty), as a sub-select for hand-built statements.
    static QString latestRowids(const QString& table, const QStringList& idColumns, const QString& where = QString());

    DbSession& db;

private:
    const char* operation;
};
