/*
 * Builds queries that pick rows of revisable tables and their children, without running them.
 * Selections by a single column value are written out by rowsWhere, with names taken from the
 * catalogue. Selections of a newest or current row start from an SQL script whose placeholders are
 * filled before toQuery makes the final query. Edits to the script text have to come before it is
 * handed to search, which turns it into a template.
 */
#include "DbRevisionQuery.h"

#include "Common/database/DbCatalogue.h"
#include "Common/database/DbRowReader.h"
#include "Common/database/DbScripts.h"
#include "Common/database/DbSession.h"

#include <QHash>

namespace {
// recordKey settles equal times: of two rows inserted at the same moment with keys 4 and 9, row 9
// comes first. The leading space is needed because the text is appended straight after the bound
// parameter.
const QString newestFirst = QStringLiteral(" ORDER BY insertedDateTime DESC, recordKey DESC");
// The clause of the search template that hides an item whose newest row is dirty.
const QString dropsDirtyNewest = QStringLiteral("AND IFNULL(dirty, 0) = 0");

SqlQuery refused(const QString& what, const QString& name)
{
    return SqlQuery::failed(ErrorCodeString(ERR_DB_STATEMENT, what + name));
}

// "SELECT * FROM "<table>" WHERE "<column>" = ?<tail>" with the value bound.
SqlQuery rowsWhere(const QString& table, const QString& column, const QVariant& value, const QString& tail)
{
    // Names cannot be bound, so only names the catalogue returns reach the SQL text. The table is
    // settled first because the column is looked up within it.
    const QString knownTable = DbCatalogue::tableName(table);
    if (knownTable.isEmpty())
        return refused(QStringLiteral("Unknown table: "), table);
    const QString knownColumn = DbCatalogue::columnName(knownTable, column);
    if (knownColumn.isEmpty())
        return refused(QStringLiteral("Unknown column: "), column);
    // For table Meter, column recordKey and key 12 this is SELECT * FROM Meter WHERE recordKey =
    // ?, with the names quoted, 12 bound and `tail` added at the end.
    return SqlQuery(QStringLiteral("SELECT * FROM ") + SqlQuery::quotedName(knownTable) + QStringLiteral(" WHERE ")
                        + SqlQuery::quotedName(knownColumn) + QStringLiteral(" = ?") + tail,
                    {value});
}
}

QString DbRevisionQuery::idColumn(const QString& table)
{
    // The argument passes through the catalogue before the lookup, so the keys here must be
    // spelled exactly as the catalogue returns them. A new revisable table needs an entry, or its
    // column comes back empty.
    static const QHash<QString, QString> columns = {
        {QStringLiteral("Meter"), QStringLiteral("meterSerial")},
        {QStringLiteral("Ct"), QStringLiteral("ctSerial")},
        {QStringLiteral("Vt"), QStringLiteral("vtSerial")},
        {QStringLiteral("Site"), QStringLiteral("siteName")},
        {QStringLiteral("MeterStation"), QStringLiteral("meterStationId")},
        {QStringLiteral("EvseCharger"), QStringLiteral("chargerSerial")},
        {QStringLiteral("LocationCodeLibrary"), QStringLiteral("locationCode")},
        {QStringLiteral("MeterLibrary"), QStringLiteral("meterModel")},
        {QStringLiteral("CtLibrary"), QStringLiteral("ctModel")},
        {QStringLiteral("VtLibrary"), QStringLiteral("vtModel")},
        {QStringLiteral("SynthWaveform"), QStringLiteral("waveformName")},
        {QStringLiteral("EvseChargerLibrary"), QStringLiteral("chargerModel")},
        {QStringLiteral("CompanyVehicleLibrary"), QStringLiteral("vehicleVin")},
        {QStringLiteral("Sequence"), QStringLiteral("sequenceName")},
    };
    return columns.value(DbCatalogue::tableName(table));
}

SqlQuery DbRevisionQuery::byKey(const QString& table, qint64 key)
{
    return rowsWhere(table, QStringLiteral("recordKey"), key, QString());
}

SqlQuery DbRevisionQuery::childRows(const QString& table, const QString& parentColumn, qint64 parentKey)
{
    // The explicit order keeps the list stable, since SQL promises none without it.
    return rowsWhere(table, parentColumn, parentKey, QStringLiteral(" ORDER BY rowid"));
}

SqlQuery DbRevisionQuery::allRevisions(const QString& table, const QString& id)
{
    return rowsWhere(table, idColumn(table), id, newestFirst);
}

SqlQuery DbRevisionQuery::latestCorrection(const QString& table, qint64 key)
{
    // Uses a script of its own, not the one behind the current-row queries. The page of -1 sets no
    // limit.
    const QString script = QStringLiteral("getLatestItemUnderSameModNum.sql");
    return SqlTemplate::fromFile(DbScripts::helperSqlScriptsPath + script)
        .setTable(table)
        .setIdColumns({idColumn(table)})
        .setValue(QStringLiteral("RECORD_KEY"), key)
        .setColumns({})
        .setOrder(QStringLiteral("insertedDateTime"), false)
        .setPage(-1, 0)
        .toQuery();
}

SqlQuery DbRevisionQuery::currentOfKey(const QString& table, qint64 key)
{
    // The keyed row and the current row share the identifying value.
    QString text = searchText();
    // The inserted condition itself holds ${TABLE_NAME} and ${COL_ID}, so it must be in the text
    // before search fills those. If key 12 is a row of meter A1, the inner select gives A1 and the
    // query finds the current row of A1. A key with no row gives null, which equals nothing, so no
    // row is found.
    text.replace(QStringLiteral("${CONDITIONS}"),
                 QStringLiteral("${COL_ID} = (SELECT ${COL_ID} FROM ${TABLE_NAME} WHERE recordKey = ${ITEM_OF_KEY})"));
    return search(table, idColumn(table), text)
        .setValue(QStringLiteral("ITEM_OF_KEY"), key)
        .setOrder(QStringLiteral("insertedDateTime"), false)
        .toQuery();
}

SqlQuery DbRevisionQuery::current(const QString& table, const QString& id, bool allowDirty)
{
    return currentBy(table, idColumn(table), id, allowDirty);
}

SqlQuery DbRevisionQuery::currentBy(const QString& table, const QString& idColumn, const QString& id, bool allowDirty)
{
    QString text = searchText();
    // The removal works on exact text: if the clause in the script is spelled differently, nothing
    // is removed and dirty newest rows stay hidden.
    if (allowDirty)
        text.remove(dropsDirtyNewest);
    return search(table, idColumn, text)
        .addCondition(idColumn, QStringLiteral("="), id)
        .setOrder(QStringLiteral("insertedDateTime"), false)
        .toQuery();
}

SqlQuery DbRevisionQuery::currentIds(const QString& table, const QString& idColumn, const QString& orderColumn)
{
    // The script is used unedited here, so an item whose newest row is dirty gives no value. The
    // sort column need not be the one returned.
    return DbRowReader::latest(table, {idColumn})
        .setColumns({idColumn})
        .setOrder(orderColumn, true)
        .setPage(-1, 0)
        .toQuery();
}

SqlTemplate DbRevisionQuery::search(const QString& table, const QString& idColumn, const QString& edited)
{
    SqlTemplate search(edited);
    // An empty column list stands for every column, and -1 for no limit.
    search.setTable(table).setIdColumns({idColumn}).setColumns({}).setPage(-1, 0);
    return search;
}

QString DbRevisionQuery::searchText()
{
    return SqlTemplate::readSqlFile(DbScripts::helperSqlScriptsPath + QStringLiteral("searchFromLatest.sql"));
}
