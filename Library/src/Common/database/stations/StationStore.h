#pragma once

#include "Common/database/SqlQuery.h"
#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/Ct.h"
#include "Common/structs/db/EvseCharger.h"
#include "Common/structs/db/Meter.h"
#include "Common/structs/db/MeterStation.h"
#include "Common/structs/db/Site.h"
#include "Common/structs/db/Vt.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

class DbRecordTrees;
class DbSession;

// Stations, chargers, meters, transformers and sites: their readers, lists,
// searches, saves and deletes. Readers and saves follow the rules written on
// DatabaseHandle, whose members these are.
class StationStore
{
public:
    StationStore(DbSession& session, DbRecordTrees& trees) : session(session), trees(trees) {}

    // Equipment by key: the row exactly as stored, dirty or not; with
    // getLatestCor the newest row of the same item and modificationNum (none
    // when that one is dirty). By identifying text: the item's current row.
    // A CT or VT comes with its ratio rows sorted by index, a charger with its
    // site (when siteKey is not 0) and its ports in stored order, a station
    // with its site, meter and the CTs and VTs of the slots whose key is not 0,
    // read with the same getLatestCor (by text: as latest corrections). A
    // missing ratio row, port or part makes the whole record missing.
    Meter getMeter(qint64 recordKey, bool getLatestCor);
    Meter getMeter(const QString& meterSerial);
    Ct getCt(qint64 recordKey, bool getLatestCor);
    Ct getCt(const QString& ctSerial);
    Vt getVt(qint64 recordKey, bool getLatestCor);
    Vt getVt(const QString& vtSerial);
    Site getSite(qint64 recordKey, bool getLatestCor);
    Site getSite(const QString& siteName);
    MeterStation getMeterStation(qint64 recordKey, bool getLatestCor);
    // allowDirty: the station's newest row even when it marks a deletion.
    MeterStation getMeterStation(const QString& meterStationId, bool allowDirty = false);
    // Many items by identifying text at once, each as the reader by text
    // above gives it; an id with no current row (or a part missing) is left
    // out. A few reads of each table, however many ids.
    QHash<QString, Site> getSites(const QSet<QString>& siteNames);
    QHash<QString, Meter> getMeters(const QSet<QString>& meterSerials);
    QHash<QString, Ct> getCts(const QSet<QString>& ctSerials);
    QHash<QString, Vt> getVts(const QSet<QString>& vtSerials);
    QHash<QString, MeterStation> getMeterStations(const QSet<QString>& meterStationIds);
    EvseCharger getEvseCharger(qint64 recordKey, bool getLatestCor);
    EvseCharger getEvseCharger(const QString& chargerSerial);
    // The stored meter of a scanned code (trimmed), else of the code less its
    // type and maker characters; else an unsaved meter (key 0) decoded from
    // the trimmed code.
    Meter getMeterInfoByCode(const QString& code);

    // Identifier lists: one column of the current row of every item. Station
    // ids come in the order their current rows were stored (oldest first),
    // the other lists ascending by character code.
    QStringList getAllMeterStationIds();
    QStringList getAllEvseChargerSerials();
    QStringList getAllMeterSerials();
    QStringList getAllCtSerials();
    QStringList getAllVtSerials();
    QStringList getAllSiteNames();
    // Site names that contain the text, letters A to Z in either case; "%",
    // "_" and every other character match only themselves.
    QStringList getAllSiteNamesLike(const QString& siteName);
    // The distinct meter serials of the current stations.
    QStringList getAllMeterSerialsThatBelongsToAStation();
    // The station whose current row names the meter and is the most recent;
    // empty when none does.
    QString getMeterStationIdByMeterSerial(const QString& meterSerial);
    // Whether the current row of any station names the serial (a CT or VT in
    // any phase slot). A failed query answers false.
    bool isMeterUsedAtAnyMeterStation(const QString& serial);
    bool isCtUsedAtAnyMeterStation(const QString& ctSerial);
    bool isVtUsedAtAnyMeterStation(const QString& vtSerial);
    // Every row of the item, deletion rows included, newest first; stations
    // and chargers with the very parts each row names. Empty when any
    // revision cannot be assembled.
    QVector<Meter> getAllRevisionsOfMeter(const QString& serial);
    QVector<MeterStation> getAllRevisionsOfMeterStation(const QString& meterStationId);
    QVector<EvseCharger> getAllRevisionsOfEvseCharger(const QString& serial);

    // Searches: current rows only; a failure is logged and reads as an empty
    // answer. Functionality codes: every distinct value ever stored.
    QStringList getAllUniqueMeterFunctionalityCodes();
    QStringList getAllMeterStationIdsByCoordinates(double latitude, double longitude, double kmRange);
    QStringList getAllEvseChargerIdsByCoordinates(double latitude, double longitude, double kmRange);
    // Substring matches; the user's "%", "_" and quotes are plain text. The
    // distinct manufacturers of the current meters, ascending.
    QStringList searchMeterManufacturers(const QString& searchStr);
    // The key of every item's current revision, oldest first.
    QVector<qint64> getRecordKeysOfLatestMeters();
    QVector<qint64> getRecordKeysOfLatestMeterStations();
    QVector<qint64> getRecordKeysOfLatestEvseChargers();

    // Saves follow "Record writing" (DatabaseHandle).
    ErrorCodeString saveMeter(const Meter& meter);
    ErrorCodeString saveCt(const Ct& ct);
    ErrorCodeString saveVt(const Vt& vt);
    // Only what is new: elements without serial or key, and those stored
    // unchanged under their key, are skipped; one changed under a stored key
    // is refused with 3 "Meter SN <serial> : Meter with the same recordKey
    // exists" (CT Serial, VT Serial), an invalid new one with 3 and
    // "<prefix><serial> : <reason>"; nothing is written then. 1111 "No new
    // Meters to save" ("No new Cts to save", "No new Vts to save"), not
    // logged, when nothing is left to store.
    ErrorCodeString saveMeters(const QVector<Meter>& meters);
    ErrorCodeString saveCt(const QVector<Ct>& cts);
    ErrorCodeString saveVt(const QVector<Vt>& vts);
    ErrorCodeString saveMeterStation(const MeterStation& station);
    ErrorCodeString saveMeterStation(const QVector<MeterStation>& stations);
    ErrorCodeString saveEvseCharger(const EvseCharger& charger);
    ErrorCodeString saveEvseCharger(const QVector<EvseCharger>& chargers);
    // A CT or VT with its ratio rows; a charger with its ports and its site
    // when that has a key. In the order they must run, for one transaction.
    static QVector<SqlQuery> genInsertCtRecordQuery(const Ct& ct);
    static QVector<SqlQuery> genInsertVtRecordQuery(const Vt& vt);
    static QVector<SqlQuery> genInsertEvseChargerRecordQuery(const EvseCharger& charger);
    // The station, its site (kept as stored when its key is), and the meter,
    // CT slot A, CT slots B and C and VT slots with a serial, each only when
    // no row has its key yet: read now, before the statements run.
    QVector<SqlQuery> genInsertMeterStationRecordQuery(const MeterStation& station);

    // Hard deletes by record key: the row, its child rows, and linked rows
    // that only this row used. Other revisions stay. One transaction each.
    ErrorCodeString deleteMeterStation(qint64 recordKey);
    ErrorCodeString deleteEvseCharger(qint64 recordKey);
    ErrorCodeString deleteMeter(qint64 recordKey);
    ErrorCodeString deleteCt(qint64 recordKey);
    ErrorCodeString deleteVt(qint64 recordKey);

private:
    DbSession& session;
    DbRecordTrees& trees;
};
