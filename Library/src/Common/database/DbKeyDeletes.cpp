/*
 * Builds and runs the DELETE statements that remove one row together with what depends on it.
 * remove() resolves the table name, before() chooses the extra statements for that table, and
 * run() passes the whole list to the session in one call. The linked rows are found by subqueries
 * that read the row being deleted, so that row has to go last. The statements bind the same record
 * key as :KEY.
 */
#include "DbKeyDeletes.h"

#include "Common/database/DbCatalogue.h"
#include "Common/database/DbOperationName.h"
#include "Common/database/DbSession.h"

#include <QDebug>
#include <QStringList>

namespace {
// A column that holds the record key of a row in another table.
struct Reference
{
    const char* table;
    const char* column;
};

QString name(const char* identifier)
{
    return SqlQuery::quotedName(QLatin1String(identifier));
}

SqlQuery keyed(const QString& text, qint64 key)
{
    SqlQuery query(text);
    // One bound value serves every :KEY in the text, however often the subqueries repeat it.
    query.namedValues.insert(QStringLiteral("KEY"), key);
    return query;
}

SqlQuery deleteRow(const char* table, const char* column, qint64 key)
{
    return keyed(QStringLiteral("DELETE FROM ") + name(table) + QStringLiteral(" WHERE ") + name(column)
                     + QStringLiteral(" = :KEY"),
                 key);
}

// The keys that the row `key` of `owner` names in `columns`.
QString namedBy(const char* owner, std::initializer_list<const char*> columns)
{
    QStringList selects;
    for (const char* column : columns)
        selects << QStringLiteral("SELECT ") + name(column) + QStringLiteral(" FROM ") + name(owner)
                       + QStringLiteral(" WHERE recordKey = :KEY");
    // For ctKeyA and ctKeyB this selects both columns of the one owner row as a single list of
    // keys. UNION drops repeats, so a CT named in two phases is listed once.
    return selects.join(QStringLiteral(" UNION "));
}

// Rows of `target` that the deleted row of `owner` names, unless another row
// of `owner` (any revision) or one of `keepers` names them too: a hard delete
// removes what only the deleted row used, never equipment, sites or results
// that merely nothing else references.
SqlQuery deleteUnshared(const char* target, const char* owner, std::initializer_list<const char*> columns,
                        std::initializer_list<Reference> keepers, qint64 key)
{
    // The IS NOT NULL filters are essential: in SQL, NOT IN against a list that contains NULL is
    // never true, so a single empty link in any other row would stop the delete from removing
    // anything.
    QStringList others;
    for (const char* column : columns)
        others << QStringLiteral("SELECT ") + name(column) + QStringLiteral(" FROM ") + name(owner)
                      + QStringLiteral(" WHERE recordKey <> :KEY AND ") + name(column) + QStringLiteral(" IS NOT NULL");
    for (const Reference& keeper : keepers)
        others << QStringLiteral("SELECT ") + name(keeper.column) + QStringLiteral(" FROM ") + name(keeper.table)
                      + QStringLiteral(" WHERE ") + name(keeper.column) + QStringLiteral(" IS NOT NULL");
    // Example: station row 5 names CTs 11 and 12, and station row 4, perhaps an older revision,
    // names 11. Deleting row 5 gives IN (11, 12) and NOT IN (11), so only CT 12 goes, provided no
    // keeper names it.
    return keyed(QStringLiteral("DELETE FROM ") + name(target) + QStringLiteral(" WHERE recordKey IN (")
                     + namedBy(owner, columns) + QStringLiteral(") AND recordKey NOT IN (")
                     + others.join(QStringLiteral(" UNION ")) + QLatin1Char(')'),
                 key);
}

// Child rows of linked rows that the same call removed.
SqlQuery deleteOrphanedChildren(const char* child, const char* parentKey, const char* parent, const char* owner,
                                std::initializer_list<const char*> columns, qint64 key)
{
    // Has to run after deleteUnshared() on the parent table and before the owner row goes. If CT
    // 12 was removed and CT 11 kept, the ratio rows of 12 no longer find their parent and are
    // deleted, while those of 11 stay.
    return keyed(QStringLiteral("DELETE FROM ") + name(child) + QStringLiteral(" WHERE ") + name(parentKey)
                     + QStringLiteral(" IN (") + namedBy(owner, columns) + QStringLiteral(") AND ") + name(parentKey)
                     + QStringLiteral(" NOT IN (SELECT recordKey FROM ") + name(parent) + QLatin1Char(')'),
                 key);
}
}

ErrorCodeString DbKeyDeletes::run(const QVector<SqlQuery>& queries)
{
    const ErrorCodeString result = db.querySqlite3(queries);
    if (result.errorCode != 0)
        qWarning() << DbOperationName::shown(operation).constData() << result.toString();
    return result;
}

// What a row of the table takes with it, run before the row itself goes.
QVector<SqlQuery> DbKeyDeletes::before(const QString& table, qint64 key)
{
    // These comparisons are case-sensitive; they match because remove() passes the catalogue's
    // spelling and not the caller's.
    if (table == QLatin1String("Sequence")) {
        // Waveform setups that only the tests of this sequence used.
        const SqlQuery setups = keyed(QStringLiteral("DELETE FROM WfgSetup WHERE recordKey IN (SELECT wfgSetupKey FROM "
                                                     "TestSetup WHERE sequenceKey = :KEY) AND recordKey NOT IN (SELECT "
                                                     "wfgSetupKey FROM TestSetup WHERE sequenceKey <> :KEY AND "
                                                     "wfgSetupKey IS NOT NULL)"),
                                      key);
        // The setups go first, since they are found through the TestSetup rows that the second
        // statement deletes.
        return {setups, deleteRow("TestSetup", "sequenceKey", key)};
    }
    if (table == QLatin1String("MeterStation")) {
        // The arrays behind these lists live until the end of this block, long enough for the
        // helpers, which turn them into text at once.
        const auto cts = {"ctKeyA", "ctKeyB", "ctKeyC"};
        const auto vts = {"vtKeyA", "vtKeyB", "vtKeyC"};
        return {deleteUnshared("Site", "MeterStation", {"siteKey"}, {{"EvseCharger", "siteKey"}}, key),
                deleteUnshared("Meter", "MeterStation", {"meterKey"}, {{"MeterSequenceResult", "meterKey"}}, key),
                deleteUnshared("Ct", "MeterStation", cts, {{"CtSequenceResult", "ctKey"}}, key),
                deleteOrphanedChildren("CtRatio", "ctKey", "Ct", "MeterStation", cts, key),
                deleteUnshared("Vt", "MeterStation", vts, {{"VtSequenceResult", "vtKey"}}, key),
                deleteOrphanedChildren("VtRatio", "vtKey", "Vt", "MeterStation", vts, key)};
    }
    // Sites are shared between chargers and stations, so each of the two branches names the other
    // table as a keeper. Ports belong to one charger and need no such check.
    if (table == QLatin1String("EvseCharger"))
        return {deleteUnshared("Site", "EvseCharger", {"siteKey"}, {{"MeterStation", "siteKey"}}, key),
                deleteRow("EvsePort", "evseChargerKey", key)};
    // The keyless child rows of a parent.
    static const struct
    {
        const char* parent;
        Reference children;
    } owned[] = {{"Ct", {"CtRatio", "ctKey"}},
                 {"Vt", {"VtRatio", "vtKey"}},
                 {"CtLibrary", {"CtLibraryRatio", "ctLibraryKey"}},
                 {"VtLibrary", {"VtLibraryRatio", "vtLibraryKey"}},
                 {"EvseChargerLibrary", {"EvseChargerLibraryPort", "evseChargerLibraryKey"}}};
    for (const auto& entry : owned) {
        if (table == QLatin1String(entry.parent))
            return {deleteRow(entry.children.table, entry.children.column, key)};
    }
    // Any other table has nothing to take along, so just the row itself is deleted.
    return {};
}

ErrorCodeString DbKeyDeletes::remove(const QString& table, qint64 key)
{
    const QString known = DbCatalogue::tableName(table);
    // The refusal goes through run() as a failed query, so it is logged under the operation like a
    // database error.
    if (known.isEmpty())
        return run({SqlQuery::failed(ErrorCodeString(ERR_DB_STATEMENT, QStringLiteral("Unknown table: ") + table))});
    QVector<SqlQuery> queries = before(known, key);
    // Appended last, because the statements before it still read this row. A key that matches no
    // row is not an error in SQL.
    queries << keyed(QStringLiteral("DELETE FROM ") + SqlQuery::quotedName(known) + QStringLiteral(" WHERE recordKey = :KEY"),
                     key);
    return run(queries);
}
