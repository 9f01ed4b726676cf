/*
 * Finds stored results by the text of one or more columns and returns the current ones, newest
 * first. latestWhere() builds the statement, run() executes it, and the rows are then either
 * completed into whole trees by DbResultReader or reduced to a key that the store reads. The
 * admittance listing takes its SQL from a script file and returns plain rows. Failures are logged,
 * not returned, so an empty answer can mean no match or a failed query.
 */
#include "DbResultSearch.h"

#include "Common/database/DbCatalogue.h"
#include "Common/database/DbRowReader.h"
#include "Common/database/DbScripts.h"
#include "Common/database/DbSession.h"
#include "Common/database/SqlTemplate.h"
#include "Common/database/results/DbResultReader.h"
#include "Common/database/results/ResultStore.h"
#include "Common/structs/db/RowConvert.h"
#include "Common/structs/db/results/EvseSequenceResult.h"
#include "Common/structs/db/results/MeterStationSequenceResult.h"


DbResultSearch::DbResultSearch(DbSession& session, ResultStore& resultStore, const char* operationName)
    : db(session), store(resultStore), operation(operationName)
{
}

SqlQuery DbResultSearch::latestWhere(const QString& table, const QStringList& columns, const QString& text,
                                     const QStringList& columnList)
{
    const QString name = DbCatalogue::tableName(table);
    // A refusal is itself a query object holding the error, so callers pass it to run() like any
    // other and need no separate check.
    const auto refuse = [&](const QString& what) {
        return SqlQuery::failed(ErrorCodeString(ERR_DB_STATEMENT, QStringLiteral("Unknown ") + what));
    };
    if (name.isEmpty())
        return refuse(QStringLiteral("table: ") + table);
    // The prefix is needed because the subquery reads the same table as newer, with the same
    // column names. An empty string marks a column the table does not have.
    const auto qualified = [&](const QString& column) {
        const QString known = DbCatalogue::columnName(name, column);
        return known.isEmpty() ? QString() : QStringLiteral("latest.") + SqlQuery::quotedName(known);
    };
    QStringList matches;
    // Quoting aside, columns a and b give latest.a = :TEXT OR latest.b = :TEXT, so one bound value
    // serves every column.
    for (const QString& column : columns) {
        const QString col = qualified(column);
        if (col.isEmpty())
            return refuse(QStringLiteral("column: ") + column);
        matches << col + QStringLiteral(" = :TEXT");
    }
    QStringList selected;
    for (const QString& column : columnList) {
        const QString col = qualified(column);
        if (col.isEmpty())
            return refuse(QStringLiteral("column: ") + column);
        selected << col;
    }
    // With no column the statement would contain an empty pair of brackets, which is not valid
    // SQL.
    if (matches.isEmpty())
        return refuse(QStringLiteral("column: none given"));
    // Text and dirty are tested on latest only, never on newer. Take row 7 with dirty 0 and a
    // later row 8 with dirty 1 under one sequenceResultId: 7 is ruled out by 8 and 8 by its dirty
    // flag, so nothing is found. Likewise, an old row that matches the text is not returned when
    // the newest row no longer does.
    const QString quotedTable = SqlQuery::quotedName(name);
    // The newest row of the identifier decides, the greater key on a tie: a
    // result and its moved copy stamped in one millisecond never both count.
    SqlQuery query(QStringLiteral("SELECT ") + (selected.isEmpty() ? QStringLiteral("latest.*") : selected.join(", "))
                   + QStringLiteral(" FROM ") + quotedTable + QStringLiteral(" AS latest WHERE (")
                   + matches.join(QStringLiteral(" OR "))
                   + QStringLiteral(") AND IFNULL(latest.dirty, 0) = 0 AND NOT EXISTS (SELECT 1 FROM ") + quotedTable
                   + QStringLiteral(" AS newer WHERE newer.sequenceResultId = latest.sequenceResultId"
                                    " AND (newer.insertedDateTime > latest.insertedDateTime"
                                    " OR (newer.insertedDateTime = latest.insertedDateTime"
                                    " AND newer.recordKey > latest.recordKey)))"
                                    " ORDER BY latest.insertedDateTime DESC, latest.recordKey DESC"));
    // Inserted without the colon that the statement uses. Being bound, the text may contain quotes
    // and needs no escaping.
    query.namedValues.insert(QStringLiteral("TEXT"), text);
    return query;
}

KeyValueArray DbResultSearch::run(const SqlQuery& query)
{
    return DbRowReader(db, operation).rows(query);
}

template<typename R>
QVector<R> DbResultSearch::where(const QString& column, const QString& text)
{
    QVector<R> results;
    // The listing and every tree in it are one snapshot.
    const ErrorCodeString ran = db.connection().transaction([&](const DbConnection::InTransaction&) {
        // No column list is given, so each row holds all columns and the result is built from it
        // directly; only the levels below need further queries.
        for (const KeyValues& row : run(latestWhere(R().getTableName(), {column}, text))) {
            R result(row);
            DbResultReader::complete(store, result);
            results.append(result);
        }
        return ErrorCodeString();
    });
    // Results appended before a failure are still returned.
    if (ran.errorCode != 0)
        DbRowReader(db, operation).warn(ran);
    return results;
}

MeterStationSequenceResult DbResultSearch::meterStationSequenceResultWith(const QStringList& columns,
                                                                          const QString& text)
{
    // Only the key is selected, because the store reads the full record afterwards.
    const KeyValueArray rows =
        run(latestWhere(QStringLiteral("MeterStationSequenceResult"), columns, text, {QStringLiteral("recordKey")}));
    if (rows.isEmpty())
        return MeterStationSequenceResult();
    // Rows are sorted newest first, so when several results match, the first is the latest of
    // them.
    qint64 key = 0;
    fromQString(rows.first().value(QStringLiteral("recordKey")), key);
    return store.getMeterStationSequenceResult(key);
}

KeyValueArray DbResultSearch::admittanceResults(const QString& stationId, const QDateTime& before, qint32 limit,
                                                Qt::SortOrder order)
{
    // Any negative limit is normalised to -1, so -5 is passed as -1 while 0 and 20 go through
    // unchanged. The sort direction is handed over as a flag that is true for ascending.
    const SqlQuery query =
        SqlTemplate::fromFile(DbScripts::helperSqlScriptsPath + QStringLiteral("getCtAdmittanceTestResults.sql"))
            .setValue(QStringLiteral("SEARCH_STR"), stationId)
            .setValue(QStringLiteral("START_DATE"), toQString(before))
            .setDirection(order == Qt::AscendingOrder)
            .setValue(QStringLiteral("LIMIT_NUM"), limit < 0 ? qint64(-1) : qint64(limit))
            .toQuery();
    // Rows delivered before a failing step are kept.
    KeyValueArray rows;
    const ErrorCodeString ran = db.querySqlite3(query, &rows);
    if (ran.errorCode != 0)
        DbRowReader(db, operation).warn(ran.toString());
    return rows;
}

// where() is defined in this file, so these are the only result types other files can search for;
// each needs a complete() overload.
template QVector<MeterStationSequenceResult> DbResultSearch::where(const QString&, const QString&);
template QVector<MeterSequenceResult> DbResultSearch::where(const QString&, const QString&);
template QVector<CtSequenceResult> DbResultSearch::where(const QString&, const QString&);
template QVector<VtSequenceResult> DbResultSearch::where(const QString&, const QString&);
template QVector<EvseSequenceResult> DbResultSearch::where(const QString&, const QString&);
