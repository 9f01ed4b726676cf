/*
 * Answers questions about stored items with a list of texts, a single text or a flag. Most methods
 * build one SELECT, through DbRevisionQuery or DbRowReader::latest(), and let the reader run it
 * and hand back its rows or one column of them. isUsedAtAnyMeterStation() instead fills in a
 * stored script and reads the count it returns. The reader is the one member they share.
 */
#include "DbItemLists.h"

#include "Common/database/DbRevisionQuery.h"
#include "Common/database/DbScripts.h"
#include "Common/database/DbSession.h"

namespace {
const QString station = QStringLiteral("MeterStation");
const QString stationId = QStringLiteral("meterStationId");
const QString meterSerial = QStringLiteral("meterSerial");
const QString insertedDateTime = QStringLiteral("insertedDateTime");
}

QStringList DbItemLists::ids(const QString& table, const QString& idColumn, const QString& orderColumn)
{
    // The column is named twice: once for the SELECT and once to pick its values out of the
    // returned rows.
    return reader.column(DbRevisionQuery::currentIds(table, idColumn, orderColumn), idColumn);
}

QStringList DbItemLists::ids(const QString& table, const QString& orderColumn)
{
    return ids(table, DbRevisionQuery::idColumn(table), orderColumn);
}

QStringList DbItemLists::siteNamesContaining(const QString& text)
{
    const QString site = QStringLiteral("Site");
    const QString name = DbRevisionQuery::idColumn(site);
    return reader.column(DbRowReader::latest(site, {name})
                             .setColumns({name})
                             .addContainsCondition(name, text)
                             .setOrder(name, true)
                             .setPage(-1, 0)
                             .toQuery(),
                         name);
}

QStringList DbItemLists::meterSerialsAtStations()
{
    const KeyValueArray rows = reader.rows(DbRowReader::latest(station, {stationId})
                                               .setColumns({stationId, meterSerial})
                                               .setOrder(insertedDateTime, true)
                                               .setPage(-1, 0)
                                               .toQuery());
    QStringList serials;
    for (const KeyValues& row : rows) {
        const QString serial = row.value(meterSerial);
        // Rows come oldest first, so a serial keeps the place of its first row: M1, M2, M1 gives
        // M1, M2. An empty serial is not filtered out.
        if (!serials.contains(serial))
            serials << serial;
    }
    return serials;
}

QString DbItemLists::stationIdOfMeter(const QString& serial)
{
    const QStringList stations = reader.column(DbRowReader::latest(station, {stationId})
                                                   .setColumns({stationId})
                                                   .addCondition(meterSerial, QStringLiteral("="), serial)
                                                   .setOrder(insertedDateTime, false)
                                                   .setPage(-1, 0)
                                                   .toQuery(),
                                               stationId);
    // The rows are ordered newest first, so the first entry wins when several stations name the
    // serial. first() needs a list that is not empty.
    return stations.isEmpty() ? QString() : stations.first();
}

bool DbItemLists::isUsedAtAnyMeterStation(const QString& script, const QString& serial)
{
    const QStringList totals = reader.column(SqlTemplate::fromFile(DbScripts::helperSqlScriptsPath + script)
                                                 .setValue(QStringLiteral("SEARCH_STR"), serial)
                                                 .toQuery(),
                                             QStringLiteral("total"));
    bool isNumber = false;
    // No row, or a total that is not a number, leaves isNumber false and counts as unused. A total
    // of 0 is unused too, while 2 means used.
    const qint64 total = totals.isEmpty() ? 0 : totals.first().toLongLong(&isNumber);
    return isNumber && total != 0;
}
