/*
 * Builds and runs SQL for tables whose names arrive as plain strings. Names cannot be bound as
 * parameters, so they are looked up in the catalogue and quoted, while values are bound. A name
 * the catalogue lacks gives a query that already carries its error. The delete and insert builders
 * hand that query to the caller, whereas the reading methods pass it through tableRows(), which
 * logs the error and returns no rows.
 */
#include "DbTableAccess.h"

#include "Common/database/DbCatalogue.h"
#include "Common/database/DbOperationName.h"
#include "Common/database/DbSession.h"
#include "Common/structs/db/I_DbMiniRecord.h"

#include <sqlite3.h>

#include <QDebug>
#include <QMutexLocker>

namespace {
// Lets the builders report a bad name through their normal return type; the error comes out when
// the query is run.
SqlQuery refused(const QString& what, const QString& name)
{
    return SqlQuery::failed(ErrorCodeString(ERR_DB_STATEMENT, what + name));
}

QVector<qint64> keysOf(const KeyValueArray& rows)
{
    QVector<qint64> keys;
    keys.reserve(rows.size());
    // A missing or non-numeric recordKey becomes 0, so the result has one entry per row.
    for (const KeyValues& row : rows)
        keys.append(row.value(QStringLiteral("recordKey")).toLongLong());
    return keys;
}
}

SqlQuery DbTableAccess::deleteWhere(const QString& table, const QString& column, const QVariant& value)
{
    const QString name = DbCatalogue::tableName(table);
    const QString col = DbCatalogue::columnName(table, column);
    if (name.isEmpty())
        return refused(QStringLiteral("Unknown table: "), table);
    if (col.isEmpty())
        return refused(QStringLiteral("Unknown column: "), column);
    // For a table T and a column c this gives DELETE FROM "T" WHERE "c" = ? with the value bound
    // to the placeholder.
    return SqlQuery(QStringLiteral("DELETE FROM ") + SqlQuery::quotedName(name) + QStringLiteral(" WHERE ")
                        + SqlQuery::quotedName(col) + QStringLiteral(" = ?"),
                    {value});
}

SqlQuery DbTableAccess::deleteWhereNotIn(const QString& table, const QString& column,
                                                  const QStringList& otherColumns, const QStringList& otherTables)
{
    const QString name = DbCatalogue::tableName(table);
    const QString col = DbCatalogue::columnName(table, column);
    if (name.isEmpty())
        return refused(QStringLiteral("Unknown table: "), table);
    if (col.isEmpty())
        return refused(QStringLiteral("Unknown column: "), column);
    // The two lists are read in pairs by index. An empty pair of lists must be refused, because
    // SQLite accepts NOT IN () and it holds for every row, which would empty the table.
    if (otherColumns.isEmpty() || otherColumns.size() != otherTables.size())
        return refused(QStringLiteral("Unpaired references of "), table);
    QStringList selects;
    for (int i = 0; i < otherColumns.size(); ++i) {
        const QString otherTable = DbCatalogue::tableName(otherTables.at(i));
        const QString otherColumn = DbCatalogue::columnName(otherTables.at(i), otherColumns.at(i));
        if (otherTable.isEmpty() || otherColumn.isEmpty())
            return refused(QStringLiteral("Unknown reference: "), otherTables.at(i) + QLatin1Char('.') + otherColumns.at(i));
        // A NULL among the values would make NOT IN undecided for every row.
        selects << QStringLiteral("SELECT ") + SqlQuery::quotedName(otherColumn) + QStringLiteral(" FROM ")
                       + SqlQuery::quotedName(otherTable) + QStringLiteral(" WHERE ")
                       + SqlQuery::quotedName(otherColumn) + QStringLiteral(" IS NOT NULL");
    }
    // With the references T.a and U.b the inner part is the UNION of both selects, so a row
    // survives if either column holds its value. If none of the referenced columns holds a value,
    // all rows are deleted.
    return SqlQuery(QStringLiteral("DELETE FROM ") + SqlQuery::quotedName(name) + QStringLiteral(" WHERE ")
                    + SqlQuery::quotedName(col) + QStringLiteral(" NOT IN (") + selects.join(QStringLiteral(" UNION "))
                    + QLatin1Char(')'));
}

namespace {
// Column list and values of a record's row, every column checked against its table.
bool rowOf(const QString& table, const KeyValues& row, QStringList& columns, QVariantList& values, QString& unknown)
{
    // Names and values are appended in the same pass, so position i in one list belongs to
    // position i in the other, as the placeholders of the INSERT require.
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        const QString column = DbCatalogue::columnName(table, it.key());
        if (column.isEmpty()) {
            unknown = it.key();
            return false;
        }
        columns << SqlQuery::quotedName(column);
        values << it.value();
    }
    // A record without fields is refused as well, since an INSERT needs at least one column;
    // `unknown` then stays empty.
    return !columns.isEmpty();
}
}

SqlQuery DbTableAccess::insertRow(const I_DbMiniRecord& record)
{
    const QString table = DbCatalogue::tableName(record.getTableName());
    if (table.isEmpty())
        return refused(QStringLiteral("Unknown table: "), record.getTableName());
    QStringList columns;
    QVariantList values;
    QString unknown;
    if (!rowOf(table, record.toKeyValues(), columns, values, unknown))
        return refused(QStringLiteral("Unknown column: "), unknown);
    // One placeholder per value: three values give ?, ?, ? in the order of the column list.
    QStringList parameters;
    for (int i = 0; i < values.size(); ++i)
        parameters << QStringLiteral("?");
    return SqlQuery(QStringLiteral("INSERT INTO ") + SqlQuery::quotedName(table) + QStringLiteral(" (")
                        + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                        + parameters.join(QStringLiteral(", ")) + QLatin1Char(')'),
                    values);
}

namespace {
// "<head>"<table>"<tail>" for a table of the catalogue, else a refused query.
SqlQuery onTable(const QString& table, const QString& head, const QString& tail = QString(),
                 const QVariantList& values = QVariantList())
{
    const QString name = DbCatalogue::tableName(table);
    if (name.isEmpty())
        return refused(QStringLiteral("Unknown table: "), table);
    return SqlQuery(head + SqlQuery::quotedName(name) + tail, values);
}
}

KeyValueArray DbTableAccess::tableRows(const SqlQuery& query)
{
    KeyValueArray rows;
    const ErrorCodeString ran = db.querySqlite3(query, &rows);
    // Callers get an empty list for a failed query just as for an empty result, so the log is the
    // only place where the two differ.
    if (ran.errorCode != 0) {
        qWarning() << DbOperationName::shown(operation).constData() << ran.toString();
        return KeyValueArray();
    }
    return rows;
}

QStringList DbTableAccess::tableNames()
{
    QStringList names;
    // Reads the file rather than the catalogue, so unknown tables and SQLite's own are listed too.
    const KeyValueArray rows =
        tableRows(SqlQuery(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid")));
    for (const KeyValues& row : rows)
        names << row.value(QStringLiteral("name"));
    return names;
}

KeyValueArray DbTableAccess::schema(const QString& table)
{
    const QString name = DbCatalogue::tableName(table);
    return tableRows(name.isEmpty() ? refused(QStringLiteral("Unknown table: "), table)
                                                 : SqlQuery(QStringLiteral("SELECT * FROM pragma_table_info(?)"), {name}));
}

QStringList DbTableAccess::columnNames(const QString& table)
{
    QStringList names;
    // Empty for a table the catalogue does not know, one missing from the file, or a failed query;
    // the schema check and the migration use this as their test for a missing table.
    for (const KeyValues& row : schema(table))
        names << row.value(QStringLiteral("name"));
    return names;
}

KeyValueArray DbTableAccess::records(const QString& table, qint64 limit, qint64 offset)
{
    // SQLite reads LIMIT -1 as no limit, so a limit of -5 with an offset of -3 returns the whole
    // table from its first row. A limit of 0 returns nothing. Ordering by rowid keeps successive
    // pages consistent.
    return tableRows(onTable(table, QStringLiteral("SELECT * FROM "),
                                          QStringLiteral(" ORDER BY rowid LIMIT ? OFFSET ?"),
                                          {limit < 0 ? qint64(-1) : limit, offset < 0 ? qint64(0) : offset}));
}

qint32 DbTableAccess::count(const QString& table)
{
    const KeyValueArray rows = tableRows(onTable(table, QStringLiteral("SELECT count(*) AS numRecords FROM ")));
    // count(*) yields one row even for an empty table, so no row at all means that the query
    // failed. The caller sees 0 in both cases.
    if (rows.isEmpty()) {
        qWarning() << DbOperationName::shown(operation).constData() << "Failed to get count(recordKeys) from" << table;
        return 0;
    }
    return rows.first().value(QStringLiteral("numRecords")).toInt();
}

QVector<qint64> DbTableAccess::keys(const QString& table)
{
    // Tables without a recordKey column cannot answer this, so they are refused before any SQL is
    // built for them.
    if (!DbCatalogue::isKeyed(table))
        return keysOf(tableRows(refused(QStringLiteral("Not a keyed table: "), table)));
    return keysOf(tableRows(onTable(table, QStringLiteral("SELECT recordKey FROM "),
                                                 QStringLiteral(" ORDER BY rowid"))));
}

QVector<qint64> DbTableAccess::keys(const QString& table, const QString& column, const QString& value)
{
    // The column name becomes part of the SQL text and must come from the catalogue; the value is
    // bound.
    const QString col = DbCatalogue::columnName(table, column);
    if (!DbCatalogue::isKeyed(table) || col.isEmpty())
        return keysOf(tableRows(refused(QStringLiteral("Unknown keyed table or column: "),
                                                     table + QLatin1Char('.') + column)));
    return keysOf(tableRows(onTable(table, QStringLiteral("SELECT recordKey FROM "),
                                                 QStringLiteral(" WHERE ") + SqlQuery::quotedName(col)
                                                     + QStringLiteral(" = ? ORDER BY rowid"),
                                                 {value})));
}

QStringList DbTableAccess::queryFields(const QString& sql)
{
    QStringList fields;
    if (sql.trimmed().isEmpty())
        return fields;
    // Held until the method returns, so that other users of this lock cannot interfere while the
    // raw handle and the statement are in use.
    QMutexLocker locker(&DbConnection::lock());
    sqlite3* sqlite3Fp = db.getDbPtr();
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    // The statement is compiled but not stepped, so even a DELETE passed in here changes no data.
    // A null handle is turned into an error code without calling SQLite.
    const int rc = sqlite3Fp ? sqlite3_prepare_v2(sqlite3Fp, utf8.constData(), utf8.size(), &statement, nullptr)
                             : SQLITE_MISUSE;
    if (rc != SQLITE_OK) {
        qWarning() << DbOperationName::shown(operation).constData() << "Failed to prepare query (1):" << sql
                   << (sqlite3Fp ? QString::fromUtf8(sqlite3_errmsg(sqlite3Fp)) : QStringLiteral("no connection"));
        // The pointer is null after a failed prepare, and finalizing null does nothing.
        sqlite3_finalize(statement);
        return fields;
    }
    // SQLite reports success with a null statement when the text holds only a comment, so this
    // case needs its own test.
    if (statement == nullptr) {
        qWarning() << DbOperationName::shown(operation).constData() << "Failed to prepare query (2):" << sql;
        return fields;
    }
    const int columns = sqlite3_column_count(statement);
    // Statements that return no rows, such as an INSERT without RETURNING, have no columns; the
    // result is then empty and a warning is logged.
    if (columns == 0)
        qWarning() << DbOperationName::shown(operation).constData() << "Failed to get no. of columns for query!";
    for (int column = 0; column < columns; ++column)
        fields << QString::fromUtf8(sqlite3_column_name(statement, column));
    // Comes after the names are copied into QStrings, because the pointers SQLite returned belong
    // to the statement and end with it.
    sqlite3_finalize(statement);
    return fields;
}

