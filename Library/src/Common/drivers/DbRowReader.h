#pragma once

#include "Common/drivers/KeyValueArray.h"
#include "Common/drivers/SqlQuery.h"
#include "Common/drivers/SqlTemplate.h"
#include "Common/structs/ErrorCodeString.h"

#include <QString>
#include <QStringList>

class DatabaseHandle;

// Runs the queries of one reading operation of the database handle. Readers
// report no error: a failed query is logged as a warning that starts with the
// operation's signature and reads as no rows.
class DbRowReader
{
public:
    DbRowReader(DatabaseHandle& db, const char* operation);

    KeyValueArray rows(const SqlQuery& query) const;
    // The text of one column of every row, in row order.
    QStringList column(const SqlQuery& query, const QString& name) const;
    void warn(const ErrorCodeString& error) const;

    static QStringList columnOf(const KeyValueArray& rows, const QString& name);

    // "searchFromLatest.sql" on `table` grouped by `idColumns`: the current
    // row of every item. Callers add the columns, conditions, order and page.
    static SqlTemplate latest(const QString& table, const QStringList& idColumns);
    // The rowids of the current rows of `table` (newest insertedDateTime per
    // `idColumns`, the greater recordKey on a tie; deletion rows included),
    // among the rows that meet `where` (SQL text with bound parameters, or
    // empty), as a sub-select for hand-built statements.
    static QString latestRowids(const QString& table, const QStringList& idColumns, const QString& where = QString());

    DatabaseHandle& db;

private:
    const char* operation;
};
