/*
 * Turns records into SQL statements with bound values; running them is left to the caller. A keyed
 * write goes from the record to a row with its metadata filled in, then to a cached insert text,
 * then to a query that carries the values. insert() also attaches a deferred check that compares
 * the stored row with the offered one. Column names of a row are looked up in the catalogue, and
 * an unknown one yields a failed query. The cached texts are shared between calls under a mutex.
 * Child inserts are built separately and depend on running before their parent's insert.
 */
#include "DbRecordStatements.h"

#include "Common/database/DbCatalogue.h"
#include "Common/database/DbReferenceSchema.h"
#include "Common/database/DbScripts.h"
#include "Common/database/DbSession.h"
#include "Common/database/RowTimestamp.h"
#include "Common/database/SqlTemplate.h"
#include "Common/structs/db/I_DbMiniRecord.h"
#include "Common/structs/db/I_DbRecord.h"
#include "Common/structs/db/RowConvert.h"

#include <QMutex>
#include <QMutexLocker>
#include <QPair>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {
const QString insertedByColumn = QStringLiteral("insertedBy");
const QString insertedDateTimeColumn = QStringLiteral("insertedDateTime");

// A statement that cannot be built is returned as a failed query, so the reason reaches the caller
// through the same return value as a good one.
SqlQuery refused(const QString& message)
{
    return SqlQuery::failed(ErrorCodeString(ERR_DB_STATEMENT, message));
}

// Builds "<column> IS :<name>" terms of one table, binding each value under a
// name of its own, and reports the first column outside the catalogue.
class Terms
{
public:
    Terms(SqlQuery& boundTo, const QString& table) : query(boundTo), tableName(table) {}

    // Uses the catalogue's spelling of the column. An unknown column is noted but still quoted, so
    // the text gets built regardless: callers must look at `unknown` before they use it.
    QString quoted(const QString& column)
    {
        const QString known = DbCatalogue::columnName(tableName, column);
        if (known.isEmpty() && unknown.isEmpty())
            unknown = tableName + QLatin1Char('.') + column;
        return SqlQuery::quotedName(known.isEmpty() ? column : known);
    }

    QString bind(const QVariant& value)
    {
        // The number is the count of values bound so far, which keeps names apart even when
        // several Terms write to one query. With RECORD_KEY bound first, the next value becomes
        // :SAME_1. Removing a named value in between could make a name repeat.
        const QString name = QStringLiteral("SAME_") + QString::number(query.namedValues.size());
        query.namedValues.insert(name, value);
        return QLatin1Char(':') + name;
    }

    QString matching(const KeyValues& row)
    {
        QStringList terms;
        // In SQLite "= NULL" is never true, while IS matches a stored NULL with a null value and
        // otherwise compares like "=". An empty row gives an empty string, which callers must not
        // join with AND.
        for (auto it = row.cbegin(); it != row.cend(); ++it)
            terms << quoted(it.key()) + QStringLiteral(" IS ") + bind(it.value());
        return terms.join(QStringLiteral(" AND "));
    }

    QString unknown;

private:
    // Held by reference: bind() adds to the caller's query, which must outlive this object.
    SqlQuery& query;
    QString tableName;
};

// The stored child rows of the key, as a multiset: their number, and for each
// distinct offered row how often it is stored.
QStringList childTerms(SqlQuery& query, const DbRecordStatements::Children& children, QString& unknown)
{
    const QString table = DbCatalogue::tableName(children.table);
    if (table.isEmpty()) {
        unknown = children.table;
        return {};
    }
    Terms terms(query, table);
    // The subselect is left open on purpose, so that each term below can add its own condition,
    // bracket and count. :RECORD_KEY is not bound here; sameRowQuery() has done that already.
    const QString owned = QStringLiteral("(SELECT count(*) FROM ") + SqlQuery::quotedName(table)
                          + QStringLiteral(" WHERE ") + terms.quoted(children.parentColumn)
                          + QStringLiteral(" = :RECORD_KEY");
    QVector<QPair<KeyValues, int>> distinct;
    for (const KeyValues& row : children.rows) {
        auto found = std::find_if(distinct.begin(), distinct.end(),
                                  [&](const QPair<KeyValues, int>& entry) { return entry.first == row; });
        if (found == distinct.end())
            distinct.append({row, 1});
        else
            ++found->second;
    }
    // For offered rows A, A and B the terms ask for 3 rows in total, 2 like A and 1 like B. The
    // counts per row alone would let an extra stored row C pass; the total rules it out. With no
    // offered rows the one term left asks for a total of 0.
    QStringList result{owned + QStringLiteral(") = ") + terms.bind(children.rows.size())};
    for (const auto& entry : distinct) {
        const QString match = terms.matching(entry.first);
        result << owned + (match.isEmpty() ? QString() : QStringLiteral(" AND ") + match) + QStringLiteral(") = ")
                      + terms.bind(entry.second);
    }
    // A name noted earlier is kept, since one string is passed through all the groups and the
    // first unknown name is the one reported.
    if (unknown.isEmpty())
        unknown = terms.unknown;
    return result;
}

// What an insert makes of a key that is stored already.
enum class Stored { SameIsSuccess, Conflict, Stands };

// The keyed insert of one table and column set, filled once and kept: the
// values bind to its "?" in order, then (`keyBound`) the key. A table whose
// key is its primary key leaves a stored key to that index
// ("genInsertRecord.sql"); any other looks the key up first.
QString insertText(const QString& table, const KeyValues& row, bool& keyBound, QString& unknown)
{
    struct Filled
    {
        // The catalogue's table name and the row's keys in iteration order together identify an
        // entry; the text holds no values, so it fits any row with these keys.
        QString table;
        QStringList columns;
        QString text;
        bool keyBound;
    };
    static QMutex mutex;
    static QVector<Filled> filled;
    const auto sameColumns = [&row](const Filled& entry) {
        // The sizes are compared first, so `column` cannot run past its end in the loop below.
        if (entry.columns.size() != row.size())
            return false;
        auto column = entry.columns.cbegin();
        for (auto it = row.cbegin(); it != row.cend(); ++it, ++column) {
            if (it.key() != *column)
                return false;
        }
        return true;
    };
    // The cache is static and thus shared by all threads. The lock is held until the return, also
    // while a missing text is built, so two threads cannot add the same entry twice.
    QMutexLocker locker(&mutex);
    for (const Filled& entry : filled) {
        if (entry.table == table && sameColumns(entry)) {
            keyBound = entry.keyBound;
            return entry.text;
        }
    }
    // Runs on a cache miss only: a cached entry has the same table and columns, which passed this
    // check when it was added.
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        if (DbCatalogue::columnName(table, it.key()).isEmpty()) {
            unknown = it.key();
            return QString();
        }
    }
    keyBound = !DbReferenceSchema::seed().keyIsPrimary(table);
    SqlTemplate filling = SqlTemplate::fromFile(
        DbScripts::helperSqlScriptsPath
        + (keyBound ? QStringLiteral("genInsertRecordUnindexedKey.sql") : QStringLiteral("genInsertRecord.sql")));
    filling.setTable(table).setColumns(row.keys()).setValueList(QStringLiteral("VALUES_LIST"),
                                                                  QVariantList(row.cbegin(), row.cend()));
    // The 0 only makes the template complete. Just the text is kept, and keyedInsert() binds the
    // real key for each call.
    if (keyBound)
        filling.setValue(QStringLiteral("RECORD_KEY"), 0);
    const SqlQuery query = filling.toQuery();
    if (!query.isRunnable()) {
        unknown = query.error.errorString;
        return QString();
    }
    // Named parameters become positional, so that a later row can bind its own values to the same
    // text: ":VALUES_LIST_12" turns into "?".
    static const QRegularExpression named(QStringLiteral(":(VALUES_LIST_\\d+|RECORD_KEY)\\b"));
    QString text = query.text;
    text.replace(named, QStringLiteral("?"));
    filled.append({table, row.keys(), text, keyBound});
    return text;
}

// The select that finds the stored row under the key when it holds what the
// record offers (and, given `children`, exactly these child rows).
SqlQuery sameRowQuery(const QString& table, qint64 key, const KeyValues& offered,
                      const QVector<DbRecordStatements::Children>& children)
{
    SqlQuery query;
    // Bound before the child terms are made, because each of them refers to :RECORD_KEY by name.
    query.namedValues.insert(QStringLiteral("RECORD_KEY"), key);
    Terms terms(query, table);
    QStringList conditions{SqlQuery::quotedName(QStringLiteral("recordKey")) + QStringLiteral(" = :RECORD_KEY")};
    const QString same = terms.matching(offered);
    if (!same.isEmpty())
        conditions << same;
    QString unknown = terms.unknown;
    for (const DbRecordStatements::Children& group : children)
        conditions << childTerms(query, group, unknown);
    // Tested after all conditions are built, since the helpers carry on past an unknown name. The
    // text made up to here is dropped.
    if (!unknown.isEmpty())
        return refused(QStringLiteral("Unknown column: ") + unknown);
    query.text = QStringLiteral("SELECT 1 FROM ") + SqlQuery::quotedName(table) + QStringLiteral(" WHERE ")
                 + conditions.join(QStringLiteral(" AND "));
    return query;
}

// `filled`: the metadata columns the insert filled in, which the record does
// not offer.
SqlQuery keyedInsert(const QString& tableName, const KeyValues& row, qint64 key, Stored stored,
                     const QStringList& filled = {}, const QVector<DbRecordStatements::Children>& children = {})
{
    // The catalogue's name goes into the SQL and the cache, while the messages keep the name the
    // record gave.
    const QString table = DbCatalogue::tableName(tableName);
    if (table.isEmpty())
        return refused(QStringLiteral("Unknown table: ") + tableName);
    QString unknown;
    bool keyBound = false;
    const QString text = insertText(table, row, keyBound, unknown);
    if (text.isEmpty())
        return refused(QStringLiteral("Unknown column: ") + unknown);
    SqlQuery query(text, keyBound ? QVariantList{key} : QVariantList());
    // The row's iteration order is also the column order of the text, so values and placeholders
    // line up. The positional list holds the key alone, and only when the text has a place for it.
    query.rowTexts = row;
    // Neither a conflict message nor a comparison is attached here, because the content of a
    // stored row does not matter to this kind of insert.
    if (stored == Stored::Stands)
        return query;
    query.conflictMessage = QStringLiteral("recordKey ") + QString::number(key) + QStringLiteral(" already exists in ")
                            + tableName;
    if (stored == Stored::SameIsSuccess) {
        // The comparing select is built only when this function is called, so an insert that needs
        // no check does not pay for it. The captures are copies because the query outlives this
        // call.
        query.sameRowCheck = std::make_shared<const std::function<SqlQuery()>>(
            [table, key, row, filled, children] {
                KeyValues offered = row;
                // A filled-in stamp is new on every call. If it were compared, saving the same
                // record a second time would look like a different row and end in a conflict.
                for (const QString& column : filled)
                    offered.remove(column);
                return sameRowQuery(table, key, offered, children);
            });
    }
    return query;
}

// The row as stored: the metadata the record leaves open filled in, and
// named in `filled`.
KeyValues storedRow(const I_DbRecord& record, QStringList& filled)
{
    KeyValues row = record.toKeyValues();
    // The two gaps are filled independently. A record with a user but no time keeps its user, gets
    // a stamp, and `filled` names the time column alone.
    if (record.insertedBy.isEmpty()) {
        row.insert(insertedByColumn, DbSession::getInsertedByUsername());
        filled << insertedByColumn;
    }
    if (!record.insertedDateTime.isValid()) {
        row.insert(insertedDateTimeColumn, toQString(RowTimestamp::next()));
        filled << insertedDateTimeColumn;
    }
    return row;
}
}

// Tests the same two fields as storedRow() but removes the columns where that one fills them. The
// two have to change together, or a comparison would include values the record never stated.
KeyValues DbRecordStatements::offeredRow(const I_DbRecord& record)
{
    KeyValues row = record.toKeyValues();
    if (record.insertedBy.isEmpty())
        row.remove(insertedByColumn);
    if (!record.insertedDateTime.isValid())
        row.remove(insertedDateTimeColumn);
    return row;
}

SqlQuery DbRecordStatements::insert(const I_DbRecord& record, const QVector<Children>& children)
{
    QStringList filled;
    const KeyValues row = storedRow(record, filled);
    return keyedInsert(record.getTableName(), row, record.recordKey, Stored::SameIsSuccess, filled, children);
}

// No comparison follows, so the list of filled columns is collected only because storedRow() needs
// somewhere to write it.
SqlQuery DbRecordStatements::insertUnlessStored(const I_DbRecord& record)
{
    QStringList filled;
    return keyedInsert(record.getTableName(), storedRow(record, filled), record.recordKey, Stored::Stands);
}

// Key, user, stamp and dirty flag replace what the record holds. If the record has key 7 and the
// fresh key is 9, row 7 stays untouched and row 9 is the dirty copy. A stored row under the fresh
// key cannot be this copy, so that case is a conflict and is never compared.
SqlQuery DbRecordStatements::markDirty(const I_DbRecord& record)
{
    const qint64 key = DbSession::generateUniqueKey();
    KeyValues row = record.toKeyValues();
    row.insert(QStringLiteral("recordKey"), toQString(key));
    row.insert(insertedByColumn, DbSession::getInsertedByUsername());
    row.insert(insertedDateTimeColumn, toQString(RowTimestamp::next()));
    row.insert(QStringLiteral("dirty"), toQString(true));
    return keyedInsert(record.getTableName(), row, key, Stored::Conflict);
}

SqlQuery DbRecordStatements::insertChild(const I_DbMiniRecord& child, const I_DbRecord& parent)
{
    const QString table = DbCatalogue::tableName(child.getTableName());
    const QString parentTable = DbCatalogue::tableName(parent.getTableName());
    if (table.isEmpty() || parentTable.isEmpty())
        return refused(QStringLiteral("Unknown table: ") + (table.isEmpty() ? child.getTableName() : parent.getTableName()));
    SqlQuery query;
    Terms terms(query, table);
    QStringList columns;
    QStringList values;
    const KeyValues row = child.toKeyValues();
    // Column and value are added in the same pass, which keeps the two lists in step for the
    // INSERT below.
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        columns << terms.quoted(it.key());
        values << terms.bind(it.value());
    }
    if (!terms.unknown.isEmpty())
        return refused(QStringLiteral("Unknown column: ") + terms.unknown);
    // An INSERT needs at least one column, so an empty row is refused before any text is made.
    if (columns.isEmpty())
        return refused(QStringLiteral("No columns for ") + table);
    // INSERT ... SELECT is used because a VALUES list cannot take a WHERE. Once the parent's key
    // is stored, the SELECT yields no row and the statement writes nothing, without an error. If
    // the parent went first, its child rows would be lost this way.
    query.text = QStringLiteral("INSERT INTO ") + SqlQuery::quotedName(table) + QStringLiteral(" (")
                 + columns.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ") + values.join(QStringLiteral(", "))
                 + QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM ") + SqlQuery::quotedName(parentTable)
                 + QStringLiteral(" WHERE recordKey = :PARENT_KEY)");
    query.namedValues.insert(QStringLiteral("PARENT_KEY"), parent.recordKey);
    return query;
}
