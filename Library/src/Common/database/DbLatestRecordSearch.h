#pragma once

#include "Common/database/DbRowReader.h"

#include <QStringList>
#include <QVector>

// Type-ahead suggestions from the current rows, and the record keys of the
// current revision of every item of a table. The user's text is matched as
// a substring (ASCII letters without regard to case); "%", "_", backslash
// and quotes in it are matched as themselves.
class DbLatestRecordSearch
{
public:
    DbLatestRecordSearch(DbSession& db, const char* operation) : reader(db, operation) {}

    // An item of `table` is the group of rows with the same `idColumns`.
    struct Items
    {
        QString table;
        QStringList idColumns;
    };

    // The distinct values of `column` that contain the text, among the
    // current rows of every one of `items`, ascending; empty when any read
    // fails.
    QStringList containing(const QVector<Items>& items, const QString& column, const QString& text) const;
    // The key of each item's current row, oldest first. Given `column`, only
    // the rows whose column holds `value` count, so that each value's rows
    // have a history of their own.
    QVector<qint64> currentKeys(const Items& items, const QString& column = QString(),
                                const QString& value = QString()) const;

private:
    static SqlTemplate oldestFirst(const Items& items, const QString& column);

    DbRowReader reader;
};
