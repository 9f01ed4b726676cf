#pragma once

#include "Common/database/SqlQuery.h"
#include "Common/database/SqlTemplate.h"

#include <QString>

// The selections of the revision model as runnable queries. An item is the
// set of rows of a table that share its identifying value; its newest row is
// the one with the greatest insertedDateTime, the greater recordKey among rows
// of the same time; its current row is the newest one unless that is dirty.
// Table and column names come from the schema catalogue, every value is bound.
class DbRevisionQuery
{
public:
    // The identifying column of a revisable table ("Meter": "meterSerial"),
    // or an empty text for any other table.
    static QString idColumn(const QString& table);

    // The row with exactly that key, whatever its revision and dirty flag.
    static SqlQuery byKey(const QString& table, qint64 key);
    // The rows of a child table whose parent column holds the key, in stored order.
    static SqlQuery childRows(const QString& table, const QString& parentColumn, qint64 parentKey);
    // Every row of the item, deletion rows included, newest first.
    static SqlQuery allRevisions(const QString& table, const QString& id);
    // The newest row with the identifying value and modification number of
    // the row `key`; no row when that newest row is dirty.
    static SqlQuery latestCorrection(const QString& table, qint64 key);
    // The current row of the item that the row `key` belongs to.
    static SqlQuery currentOfKey(const QString& table, qint64 key);
    // The current row of the item; `allowDirty` takes its newest row even
    // when that one is dirty.
    static SqlQuery current(const QString& table, const QString& id, bool allowDirty = false);
    // The current row of the item whose `idColumn` holds `id`, the items
    // grouped by that column instead of the table's identifying column.
    static SqlQuery currentBy(const QString& table, const QString& idColumn, const QString& id,
                              bool allowDirty = false);
    // The `idColumn` of every current item, sorted ascending by `orderColumn`.
    static SqlQuery currentIds(const QString& table, const QString& idColumn, const QString& orderColumn);

private:
    // The current-row search from its (edited) text, with the table, the
    // identifying column, every column and no limit filled.
    static SqlTemplate search(const QString& table, const QString& idColumn, const QString& edited);
    static QString searchText();
};
