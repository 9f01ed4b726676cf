#pragma once

#include "Common/database/DbRowReader.h"

#include <QString>
#include <QStringList>

class DbSession;

// The questions asked around stored items without reading whole records:
// which items exist, which station holds a meter, whether a station uses a
// piece of equipment. Only current rows count (the newest row of each item,
// unless it is dirty); a failed query is logged and answers as "none".
class DbItemLists
{
public:
    // `operation`: the full signature of the store's member, for the log.
    DbItemLists(DbSession& db, const char* operation) : reader(db, operation) {}

    // The `idColumn` of every current item of the table grouped by that
    // column, ascending by `orderColumn` (texts by character code).
    QStringList ids(const QString& table, const QString& idColumn, const QString& orderColumn);
    QStringList ids(const QString& table, const QString& orderColumn);
    // Current site names that contain `text`, letters A to Z in either case;
    // every other character, "%" and "_" included, matches only itself.
    QStringList siteNamesContaining(const QString& text);
    // The distinct meter serials of the current stations, each at the place
    // of its station whose current row is oldest.
    QStringList meterSerialsAtStations();
    // The station with the most recent current row that holds the meter;
    // empty when none does.
    QString stationIdOfMeter(const QString& meterSerial);
    // Whether a current station names the serial in the columns the stored
    // script compares ("isMeterUsedAtAnyMeterStation.sql", ...).
    bool isUsedAtAnyMeterStation(const QString& script, const QString& serial);

private:
    DbRowReader reader;
};
