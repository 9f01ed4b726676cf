/*
 * Forwards each database operation on stations, chargers, meters, transformers and sites to a
 * helper object that lives for one call and works on the shared session. The C++ type given as
 * template argument, or the table and column names given as text, choose which kind of item the
 * helper handles, so the methods for different kinds differ in little else. Saves also receive the
 * shared record trees, while the CT, VT and charger statement generators need neither session nor
 * trees. No results are kept here between calls, so a read that follows a save asks the database
 * again.
 */
#include "StationStore.h"

#include "Common/database/DbItemLists.h"
#include "Common/database/DbKeyDeletes.h"
#include "Common/database/DbLatestRecordSearch.h"
#include "Common/database/DbRecordTrees.h"
#include "Common/database/DbRecordWriter.h"
#include "Common/database/DbSession.h"
#include "Common/database/sequences/DbNameListReader.h"
#include "Common/database/stations/DbCoordinateSearch.h"
#include "Common/database/stations/DbEquipmentBatch.h"
#include "Common/database/stations/DbEquipmentReader.h"
#include "Common/drivers/snAepCodeHandler.h"

// ---------------------------------------------------------------- readers

Meter StationStore::getMeter(qint64 recordKey, bool getLatestCor)
{
    // Q_FUNC_INFO expands to the signature of the function it is written in, which is why it is
    // repeated in each method and not moved into a shared factory: there it would name the
    // factory. The two getMeter overloads therefore hand over different texts.
    return DbEquipmentReader(session, Q_FUNC_INFO).get<Meter>(recordKey, getLatestCor);
}

Meter StationStore::getMeter(const QString& meterSerial)
{
    return DbEquipmentReader(session, Q_FUNC_INFO).get<Meter>(meterSerial);
}

Ct StationStore::getCt(qint64 recordKey, bool getLatestCor)
{
    return DbEquipmentReader(session, Q_FUNC_INFO).get<Ct>(recordKey, getLatestCor);
}

Ct StationStore::getCt(const QString& ctSerial)
{
    return DbEquipmentReader(session, Q_FUNC_INFO).get<Ct>(ctSerial);
}

Vt StationStore::getVt(qint64 recordKey, bool getLatestCor)
{
    return DbEquipmentReader(session, Q_FUNC_INFO).get<Vt>(recordKey, getLatestCor);
}

Vt StationStore::getVt(const QString& vtSerial)
{
    return DbEquipmentReader(session, Q_FUNC_INFO).get<Vt>(vtSerial);
}

Site StationStore::getSite(qint64 recordKey, bool getLatestCor)
{
    return DbEquipmentReader(session, Q_FUNC_INFO).get<Site>(recordKey, getLatestCor);
}

Site StationStore::getSite(const QString& siteName)
{
    return DbEquipmentReader(session, Q_FUNC_INFO).get<Site>(siteName);
}

MeterStation StationStore::getMeterStation(qint64 recordKey, bool getLatestCor)
{
    return DbEquipmentReader(session, Q_FUNC_INFO).get<MeterStation>(recordKey, getLatestCor);
}

// The second bool does not mean the same as in the overload by key: there it asks for the latest
// correction, here it lets a deletion row through. Both calls compile with either intent, so check
// which overload the first argument selects.
MeterStation StationStore::getMeterStation(const QString& meterStationId, bool allowDirty)
{
    return DbEquipmentReader(session, Q_FUNC_INFO).get<MeterStation>(meterStationId, allowDirty);
}

// The hash can be smaller than the set: three names of which one has no current row give two
// entries. Look results up with contains() or value(), because operator[] on a non-const QHash
// adds a default Site for a name that was left out.
QHash<QString, Site> StationStore::getSites(const QSet<QString>& siteNames)
{
    return DbEquipmentBatch(session, Q_FUNC_INFO).current<Site>(siteNames);
}

QHash<QString, Meter> StationStore::getMeters(const QSet<QString>& meterSerials)
{
    return DbEquipmentBatch(session, Q_FUNC_INFO).current<Meter>(meterSerials);
}

QHash<QString, Ct> StationStore::getCts(const QSet<QString>& ctSerials)
{
    return DbEquipmentBatch(session, Q_FUNC_INFO).current<Ct>(ctSerials);
}

QHash<QString, Vt> StationStore::getVts(const QSet<QString>& vtSerials)
{
    return DbEquipmentBatch(session, Q_FUNC_INFO).current<Vt>(vtSerials);
}

QHash<QString, MeterStation> StationStore::getMeterStations(const QSet<QString>& meterStationIds)
{
    return DbEquipmentBatch(session, Q_FUNC_INFO).current<MeterStation>(meterStationIds);
}

EvseCharger StationStore::getEvseCharger(qint64 recordKey, bool getLatestCor)
{
    return DbEquipmentReader(session, Q_FUNC_INFO).get<EvseCharger>(recordKey, getLatestCor);
}

EvseCharger StationStore::getEvseCharger(const QString& chargerSerial)
{
    return DbEquipmentReader(session, Q_FUNC_INFO).get<EvseCharger>(chargerSerial);
}

// Tries three sources from the most to the least certain. The whole text goes first, so a serial
// that happens to look like a prefixed code is found before anything is cut from it. For
// "XY1200345" the lookups are "XY1200345" and then "200345"; only when both find nothing is the
// code itself decoded, and nothing is stored by that.
Meter StationStore::getMeterInfoByCode(const QString& code)
{
    // The decoder's tables are fixed resources: one copy serves every handle.
    static const snAepCodeHandler decoder;
    // One reader serves both lookups. findCurrent is used in place of get because its optional
    // tells "no current row" apart from a meter, and the fall through to the next step depends on
    // that difference.
    DbEquipmentReader reader(session, Q_FUNC_INFO);
    // Trimming comes before both lookups and before the cut, since a leading space would shift the
    // three characters that mid(3) drops. A code of three characters or fewer leaves an empty text
    // for the second lookup.
    const QString trimmed = code.trimmed();
    if (const std::optional<Meter> stored = reader.findCurrent<Meter>(trimmed))
        return *stored;
    // A printed code is two characters of meter type and one of maker before the serial.
    if (const std::optional<Meter> stored = reader.findCurrent<Meter>(trimmed.mid(3)))
        return *stored;
    // Decoded from the trimmed code too: a scanner's line end or padding would
    // otherwise become part of the serial of a new meter.
    return decoder.getMeterInfoByCode(Meter(), trimmed);
}

QVector<Meter> StationStore::getAllRevisionsOfMeter(const QString& serial)
{
    return DbEquipmentReader(session, Q_FUNC_INFO).allRevisions<Meter>(serial);
}

QVector<MeterStation> StationStore::getAllRevisionsOfMeterStation(const QString& meterStationId)
{
    return DbEquipmentReader(session, Q_FUNC_INFO).allRevisions<MeterStation>(meterStationId);
}

QVector<EvseCharger> StationStore::getAllRevisionsOfEvseCharger(const QString& serial)
{
    return DbEquipmentReader(session, Q_FUNC_INFO).allRevisions<EvseCharger>(serial);
}

// ---------------------------------------------------------------- lists and searches

QStringList StationStore::getAllMeterStationIds()
{
    // The second argument is the sort column, not the column returned. Stations sort by
    // insertedDateTime, while the lists below pass their own identifier and so come out in
    // identifier order.
    return DbItemLists(session, Q_FUNC_INFO).ids(QStringLiteral("MeterStation"), QStringLiteral("insertedDateTime"));
}

QStringList StationStore::getAllEvseChargerSerials()
{
    return DbItemLists(session, Q_FUNC_INFO).ids(QStringLiteral("EvseCharger"), QStringLiteral("chargerSerial"));
}

QStringList StationStore::getAllMeterSerials()
{
    return DbItemLists(session, Q_FUNC_INFO).ids(QStringLiteral("Meter"), QStringLiteral("meterSerial"));
}

QStringList StationStore::getAllCtSerials()
{
    return DbItemLists(session, Q_FUNC_INFO).ids(QStringLiteral("Ct"), QStringLiteral("ctSerial"));
}

QStringList StationStore::getAllVtSerials()
{
    return DbItemLists(session, Q_FUNC_INFO).ids(QStringLiteral("Vt"), QStringLiteral("vtSerial"));
}

QStringList StationStore::getAllSiteNames()
{
    return DbItemLists(session, Q_FUNC_INFO).ids(QStringLiteral("Site"), QStringLiteral("siteName"));
}

QStringList StationStore::getAllSiteNamesLike(const QString& siteName)
{
    return DbItemLists(session, Q_FUNC_INFO).siteNamesContaining(siteName);
}

QStringList StationStore::getAllMeterSerialsThatBelongsToAStation()
{
    return DbItemLists(session, Q_FUNC_INFO).meterSerialsAtStations();
}

QString StationStore::getMeterStationIdByMeterSerial(const QString& meterSerial)
{
    return DbItemLists(session, Q_FUNC_INFO).stationIdOfMeter(meterSerial);
}

bool StationStore::isMeterUsedAtAnyMeterStation(const QString& serial)
{
    // The three usage checks share one helper and differ only in the SQL file that it is told to
    // run. The serial is passed separately and is not built into the statement name.
    return DbItemLists(session, Q_FUNC_INFO).isUsedAtAnyMeterStation(QStringLiteral("isMeterUsedAtAnyMeterStation.sql"), serial);
}

bool StationStore::isCtUsedAtAnyMeterStation(const QString& ctSerial)
{
    return DbItemLists(session, Q_FUNC_INFO).isUsedAtAnyMeterStation(QStringLiteral("isCtUsedAtAnyMeterStation.sql"), ctSerial);
}

bool StationStore::isVtUsedAtAnyMeterStation(const QString& vtSerial)
{
    // The file name says Pt where the rest of the code says Vt. It is a text used at run time, so
    // the compiler will not notice if the file and this literal stop matching.
    return DbItemLists(session, Q_FUNC_INFO).isUsedAtAnyMeterStation(QStringLiteral("isPtUsedAtAnyMeterStation.sql"), vtSerial);
}

QStringList StationStore::getAllUniqueMeterFunctionalityCodes()
{
    return DbNameListReader(session, Q_FUNC_INFO).distinctValues("Meter", "meterFunctionalityCode");
}

QStringList StationStore::getAllMeterStationIdsByCoordinates(double latitude, double longitude, double kmRange)
{
    // The same search serves stations and chargers; the table and its identifier column are the
    // only difference. Latitude, longitude and range are all doubles, so a swapped order would
    // compile without a warning.
    return DbCoordinateSearch(session, Q_FUNC_INFO)
        .idsNear(QStringLiteral("MeterStation"), QStringLiteral("meterStationId"), latitude, longitude, kmRange);
}

QStringList StationStore::getAllEvseChargerIdsByCoordinates(double latitude, double longitude, double kmRange)
{
    return DbCoordinateSearch(session, Q_FUNC_INFO)
        .idsNear(QStringLiteral("EvseCharger"), QStringLiteral("chargerSerial"), latitude, longitude, kmRange);
}

QStringList StationStore::searchMeterManufacturers(const QString& searchStr)
{
    // The inner pair names the table and the columns that identify one item, here meterSerial,
    // which decides whose newest row counts. The next argument, meterManufacturer, is the column
    // that is matched and returned. The outer braces make a list of such pairs, with a single
    // entry here.
    return DbLatestRecordSearch(session, Q_FUNC_INFO)
        .containing({{QStringLiteral("Meter"), {QStringLiteral("meterSerial")}}}, QStringLiteral("meterManufacturer"),
                    searchStr);
}

QVector<qint64> StationStore::getRecordKeysOfLatestMeters()
{
    // Rows are grouped by meterSerial and one key is taken from each group. A meter stored under
    // key 5 and later under key 9, neither a deletion row, contributes 9 alone.
    return DbLatestRecordSearch(session, Q_FUNC_INFO).currentKeys({QStringLiteral("Meter"), {QStringLiteral("meterSerial")}});
}

QVector<qint64> StationStore::getRecordKeysOfLatestMeterStations()
{
    return DbLatestRecordSearch(session, Q_FUNC_INFO).currentKeys({QStringLiteral("MeterStation"), {QStringLiteral("meterStationId")}});
}

QVector<qint64> StationStore::getRecordKeysOfLatestEvseChargers()
{
    return DbLatestRecordSearch(session, Q_FUNC_INFO).currentKeys({QStringLiteral("EvseCharger"), {QStringLiteral("chargerSerial")}});
}

// ---------------------------------------------------------------- saves

ErrorCodeString StationStore::saveMeter(const Meter& meter)
{
    return DbRecordWriter(session, trees, Q_FUNC_INFO).save(meter);
}

ErrorCodeString StationStore::saveCt(const Ct& ct)
{
    return DbRecordWriter(session, trees, Q_FUNC_INFO).save(ct);
}

ErrorCodeString StationStore::saveVt(const Vt& vt)
{
    return DbRecordWriter(session, trees, Q_FUNC_INFO).save(vt);
}

ErrorCodeString StationStore::saveMeters(const QVector<Meter>& meters)
{
    // The lambda gives the writer the stored meter under an element's key, to compare with the
    // element. It must pass false: with true a newer row of the same item and modificationNum
    // could come back, and the element would be compared with a row that is not the one its key
    // names.
    return DbRecordWriter(session, trees, Q_FUNC_INFO).saveNew(meters, [this](qint64 key) { return getMeter(key, false); });
}

ErrorCodeString StationStore::saveCt(const QVector<Ct>& cts)
{
    return DbRecordWriter(session, trees, Q_FUNC_INFO).saveNew(cts, [this](qint64 key) { return getCt(key, false); });
}

ErrorCodeString StationStore::saveVt(const QVector<Vt>& vts)
{
    return DbRecordWriter(session, trees, Q_FUNC_INFO).saveNew(vts, [this](qint64 key) { return getVt(key, false); });
}

ErrorCodeString StationStore::saveMeterStation(const MeterStation& station)
{
    return DbRecordWriter(session, trees, Q_FUNC_INFO).save(station);
}

ErrorCodeString StationStore::saveMeterStation(const QVector<MeterStation>& stations)
{
    // Unlike the lists of meters, CTs and VTs, this goes to save and not to saveNew, so no reader
    // by key is handed over and the "only what is new" rules of those lists are not what applies
    // here. The charger list below does the same.
    return DbRecordWriter(session, trees, Q_FUNC_INFO).save(stations);
}

ErrorCodeString StationStore::saveEvseCharger(const EvseCharger& charger)
{
    return DbRecordWriter(session, trees, Q_FUNC_INFO).save(charger);
}

ErrorCodeString StationStore::saveEvseCharger(const QVector<EvseCharger>& chargers)
{
    return DbRecordWriter(session, trees, Q_FUNC_INFO).save(chargers);
}

// Static, because the statements come from the record in hand alone; callers can build them
// without a store.
QVector<SqlQuery> StationStore::genInsertCtRecordQuery(const Ct& ct)
{
    return DbRecordTrees::rows(ct);
}

QVector<SqlQuery> StationStore::genInsertVtRecordQuery(const Vt& vt)
{
    return DbRecordTrees::rows(vt);
}

QVector<SqlQuery> StationStore::genInsertEvseChargerRecordQuery(const EvseCharger& charger)
{
    return DbRecordTrees::rows(charger);
}

QVector<SqlQuery> StationStore::genInsertMeterStationRecordQuery(const MeterStation& station)
{
    // This one needs the trees object, because which parts get an insert depends on the keys
    // already stored. The list is valid for the database as it is now: two stations generated
    // before either is stored would both carry the insert of a new meter they share.
    return trees.rows(station);
}

// ---------------------------------------------------------------- deletes by record key

ErrorCodeString StationStore::deleteMeterStation(qint64 recordKey)
{
    // The template argument picks the kind of record, and so what is removed along with it. A hard
    // delete leaves no deletion row behind: if an item has rows 5 and 9 and the newer 9 is
    // deleted, row 5 becomes its newest row again.
    return DbKeyDeletes(session, Q_FUNC_INFO).remove<MeterStation>(recordKey);
}

ErrorCodeString StationStore::deleteEvseCharger(qint64 recordKey)
{
    return DbKeyDeletes(session, Q_FUNC_INFO).remove<EvseCharger>(recordKey);
}

ErrorCodeString StationStore::deleteMeter(qint64 recordKey)
{
    return DbKeyDeletes(session, Q_FUNC_INFO).remove<Meter>(recordKey);
}

ErrorCodeString StationStore::deleteCt(qint64 recordKey)
{
    return DbKeyDeletes(session, Q_FUNC_INFO).remove<Ct>(recordKey);
}

ErrorCodeString StationStore::deleteVt(qint64 recordKey)
{
    return DbKeyDeletes(session, Q_FUNC_INFO).remove<Vt>(recordKey);
}
