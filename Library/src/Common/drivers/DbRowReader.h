#pragma once

#include "Common/drivers/KeyValueArray.h"
#include "Common/drivers/SqlQuery.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

class DatabaseHandle;

// Runs the queries of one reading operation of a handle. A failed query is
// logged as a warning under the operation's full signature, then the error's
// text form, and reads as no result: readers report no error to their caller.
class DbRowReader
{
public:
    // `operation`: the full signature of the handle's member, for the log.
    DbRowReader(DatabaseHandle& db, const char* operation) : db(db), operation(operation) {}

    DatabaseHandle& handle() const { return db; }
    const char* operationName() const { return operation; }

    // The rows; nothing after a failure.
    std::optional<KeyValueArray> rows(const SqlQuery& query) const;

    // The record of the first row; nothing when there is no row or the query failed.
    template<typename Record>
    std::optional<Record> first(const SqlQuery& query) const
    {
        const std::optional<KeyValueArray> found = rows(query);
        if (!found || found->isEmpty())
            return std::nullopt;
        return Record(found->first());
    }

    // One record per row, in the order of the rows; nothing after a failure.
    template<typename Record>
    std::optional<QVector<Record>> all(const SqlQuery& query) const
    {
        const std::optional<KeyValueArray> found = rows(query);
        if (!found)
            return std::nullopt;
        QVector<Record> records;
        records.reserve(found->size());
        for (const KeyValues& row : *found)
            records.append(Record(row));
        return records;
    }

    // The rows of a child table tied to a parent by `parentColumn`, in stored
    // order; nothing when the query fails or finds no row, since a parent is
    // never read without its child rows.
    template<typename Child>
    std::optional<QVector<Child>> children(const QString& table, const QString& parentColumn, qint64 parentKey) const
    {
        std::optional<QVector<Child>> rows = all<Child>(childRowsQuery(table, parentColumn, parentKey));
        if (rows && rows->isEmpty())
            return std::nullopt;
        return rows;
    }

    // The child rows of `parent` (by its recordKey) into its list `rows`;
    // false, leaving the list, when there are none.
    template<typename Record, typename Child>
    bool readChildren(Record& parent, QVector<Child> Record::*rows, const QString& table,
                      const QString& parentColumn) const
    {
        const std::optional<QVector<Child>> found = children<Child>(table, parentColumn, parent.recordKey);
        if (found)
            parent.*rows = *found;
        return found.has_value();
    }

    // The column of every row (a NULL gives an empty entry); empty after a failure.
    QStringList column(const SqlQuery& query, const QString& name) const;

    // Logs a failure of this operation that is no query error.
    void warn(const QString& message) const;

private:
    static SqlQuery childRowsQuery(const QString& table, const QString& parentColumn, qint64 parentKey);

    DatabaseHandle& db;
    const char* operation;
};
