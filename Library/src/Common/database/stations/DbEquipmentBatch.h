#pragma once

#include "Common/database/DbCatalogue.h"
#include "Common/database/DbRowReader.h"
#include "Common/database/stations/DbEquipmentReader.h"
#include "Common/structs/db/Ct.h"
#include "Common/structs/db/Meter.h"
#include "Common/structs/db/MeterStation.h"
#include "Common/structs/db/Site.h"
#include "Common/structs/db/Vt.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>
#include <utility>

class DbSession;

// The current rows of many items at once, for a caller that compares a whole
// list with what is stored (the station import): each table is read whole a
// few times instead of searched once per item, which costs a pass over the
// table each. Every record is the one the single reader gives for its
// identifying text (getSite(name) ... getMeterStation(id)); an id with no
// current row, or whose record misses a part, is left out.
class DbEquipmentBatch
{
public:
    DbEquipmentBatch(DbSession& db, const char* operation) : reader(db, operation) {}

    // Site, Meter, Ct, Vt or MeterStation, by identifying text.
    template<typename Record>
    QHash<QString, Record> current(const QSet<QString>& ids);

private:
    // The identifying text of each kind.
    static const QString& idOf(const Site& site) { return site.siteName; }
    static const QString& idOf(const Meter& meter) { return meter.meterSerial; }
    static const QString& idOf(const Ct& ct) { return ct.ctSerial; }
    static const QString& idOf(const Vt& vt) { return vt.vtSerial; }
    static const QString& idOf(const MeterStation& station) { return station.meterStationId; }
    // The current row of each item, by identifying text, of the ids asked for.
    template<typename Record>
    QHash<QString, Record> currentRows(const QSet<QString>& ids);
    // Every row of the table by key as its latest correction (the newest row
    // of the same item and modification number, none when that is a deletion).
    template<typename Record>
    QHash<qint64, Record> latestCorrections(QString Record::*id);
    // A CT's or VT's ratio rows, every parent's at once, in stored order.
    template<typename Child>
    QHash<qint64, QVector<Child>> childrenByParent(const QString& table, qint64 Child::*parentKey);
    bool completeParts(Site&) { return true; }
    bool completeParts(Meter&) { return true; }
    bool completeParts(Ct& ct);
    bool completeParts(Vt& vt);
    // The parts as their latest corrections, as a station read by its id has them.
    bool completeParts(MeterStation& station);
    template<typename Transformer>
    bool readSlots(JArray<Transformer, 3>& phases, const QHash<qint64, Transformer>& corrections);

    DbRowReader reader;
    std::optional<QHash<qint64, QVector<CtRatio>>> ctRatios;
    std::optional<QHash<qint64, QVector<VtRatio>>> vtRatios;
    struct StationParts
    {
        QHash<qint64, Site> sites;
        QHash<qint64, Meter> meters;
        QHash<qint64, Ct> cts;
        QHash<qint64, Vt> vts;
    };
    std::optional<StationParts> stationParts;
};

// Header only: included by the station store alone.

namespace DbEquipmentBatchRows {
// Every row of the table, in stored order.
inline SqlQuery everyRow(const QString& table)
{
    return SqlQuery(QStringLiteral("SELECT * FROM ") + SqlQuery::quotedName(DbCatalogue::tableName(table))
                    + QStringLiteral(" ORDER BY rowid"));
}

// Newer: the later insertedDateTime, the greater key among rows of the same time.
template<typename Record>
inline bool newer(const Record& a, const Record& b)
{
    return a.insertedDateTime != b.insertedDateTime ? a.insertedDateTime > b.insertedDateTime
                                                    : a.recordKey > b.recordKey;
}
}

template<typename Record>
inline QHash<QString, Record> DbEquipmentBatch::currentRows(const QSet<QString>& ids)
{
    QHash<QString, Record> found;
    if (ids.isEmpty())
        return found;
    const QString table = Record().getTableName();
    const SqlQuery query = DbRowReader::latest(table, {DbRevisionQuery::idColumn(table)})
                               .setColumns({})
                               .setOrder(QStringLiteral("insertedDateTime"), false)
                               .setPage(-1, 0)
                               .toQuery();
    for (const Record& row : reader.all<Record>(query)) {
        if (ids.contains(idOf(row)))
            found.insert(idOf(row), row);
    }
    return found;
}

template<typename Record>
QHash<qint64, Record> DbEquipmentBatch::latestCorrections(QString Record::*id)
{
    const QVector<Record> rows = reader.all<Record>(DbEquipmentBatchRows::everyRow(Record().getTableName()));
    // The newest row of each item and modification number.
    QHash<QPair<QString, qint32>, int> newest;
    for (int i = 0; i < rows.size(); ++i) {
        const QPair<QString, qint32> revision(rows.at(i).*id, rows.at(i).modificationNum);
        const auto at = newest.find(revision);
        if (at == newest.end())
            newest.insert(revision, i);
        else if (DbEquipmentBatchRows::newer(rows.at(i), rows.at(*at)))
            *at = i;
    }
    QHash<qint64, Record> corrections;
    for (const Record& row : rows) {
        const Record& latest = rows.at(newest.value(qMakePair(row.*id, row.modificationNum)));
        if (!latest.dirty)
            corrections.insert(row.recordKey, latest);
    }
    return corrections;
}

template<typename Child>
QHash<qint64, QVector<Child>> DbEquipmentBatch::childrenByParent(const QString& table, qint64 Child::*parentKey)
{
    QHash<qint64, QVector<Child>> children;
    for (const Child& row : reader.all<Child>(DbEquipmentBatchRows::everyRow(table)))
        children[row.*parentKey].append(row);
    return children;
}

inline bool DbEquipmentBatch::completeParts(Ct& ct)
{
    if (!ctRatios)
        ctRatios = childrenByParent<CtRatio>(QStringLiteral("CtRatio"), &CtRatio::ctKey);
    const QVector<CtRatio> rows = ctRatios->value(ct.recordKey);
    if (rows.isEmpty())
        return false;
    ct.ctRatios = rows;
    DbEquipmentReader::sortRatios(ct.ctRatios, &CtRatio::ctRatioIndex);
    return true;
}

inline bool DbEquipmentBatch::completeParts(Vt& vt)
{
    if (!vtRatios)
        vtRatios = childrenByParent<VtRatio>(QStringLiteral("VtRatio"), &VtRatio::vtKey);
    const QVector<VtRatio> rows = vtRatios->value(vt.recordKey);
    if (rows.isEmpty())
        return false;
    vt.vtRatios = rows;
    DbEquipmentReader::sortRatios(vt.vtRatios, &VtRatio::vtRatioIndex);
    return true;
}

template<typename Transformer>
inline bool DbEquipmentBatch::readSlots(JArray<Transformer, 3>& phases, const QHash<qint64, Transformer>& corrections)
{
    for (int slot = 0; slot < 3; ++slot) {
        if (phases[slot].recordKey == 0)
            continue;
        const auto found = corrections.find(phases[slot].recordKey);
        if (found == corrections.end())
            return false;
        Transformer read = *found;
        if (!completeParts(read))
            return false;
        phases[slot] = read;
    }
    return true;
}

template<typename Record>
inline QHash<QString, Record> DbEquipmentBatch::current(const QSet<QString>& ids)
{
    QHash<QString, Record> found = currentRows<Record>(ids);
    for (auto it = found.begin(); it != found.end();)
        it = completeParts(*it) ? std::next(it) : found.erase(it);
    return found;
}

inline bool DbEquipmentBatch::completeParts(MeterStation& station)
{
    if (!stationParts)
        stationParts = StationParts{latestCorrections(&Site::siteName), latestCorrections(&Meter::meterSerial),
                                    latestCorrections(&Ct::ctSerial), latestCorrections(&Vt::vtSerial)};
    const auto site = stationParts->sites.find(station.site.recordKey);
    const auto meter = stationParts->meters.find(station.meter.recordKey);
    if (station.site.recordKey == 0 || station.meter.recordKey == 0 || site == stationParts->sites.end()
        || meter == stationParts->meters.end())
        return false;
    station.site = *site;
    station.meter = *meter;
    return readSlots(station.ct, stationParts->cts) && readSlots(station.vt, stationParts->vts);
}
