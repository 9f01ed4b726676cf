#pragma once

#include "Common/database/DbConnection.h"
#include "Common/database/KeyValueArray.h"
#include "Common/database/SqlQuery.h"
#include "Common/structs/db/CompanyVehicleLibrary.h"
#include "Common/structs/db/Ct.h"
#include "Common/structs/db/CtLibrary.h"
#include "Common/structs/db/EvseCharger.h"
#include "Common/structs/db/EvseChargerLibrary.h"
#include "Common/structs/db/ItemTag.h"
#include "Common/structs/db/LocationCodeLibrary.h"
#include "Common/structs/db/Meter.h"
#include "Common/structs/db/MeterLibrary.h"
#include "Common/structs/db/MeterStation.h"
#include "Common/structs/db/Sequence.h"
#include "Common/structs/db/Site.h"
#include "Common/structs/db/SynthWaveform.h"
#include "Common/structs/db/Tag.h"
#include "Common/structs/db/TestSetup.h"
#include "Common/structs/db/Vt.h"
#include "Common/structs/db/VtLibrary.h"
#include "Common/structs/db/WfgSetup.h"
#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/Version.h"

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

struct sqlite3;
class I_DbMiniRecord;
class I_DbRecord;
class QDateTime;
class CompanyVehicleLibrary;
class Ct;
class CtBurdenAndRatioMeasurement;
class CtLibrary;
class CtSequenceResult;
class CtTestResult;
class EvseCharger;
class EvseChargerLibrary;
class EvseSequenceResult;
class EvseTestResult;
class ItemTag;
class LocationCodeLibrary;
class Meter;
class MeterLibrary;
class MeterSequenceResult;
class MeterStation;
class MeterStationSequenceResult;
class MeterTestResult;
class MetrologyResult;
class Sequence;
class SiteScanChanResult;
class SiteScanTestResult;
class SynthWaveform;
class Tag;
class Vt;
class VtBurdenAndRatioMeasurement;
class VtLibrary;
class VtSequenceResult;
class VtTestResult;
class WfgTarget;

// Access to one SQLite file of the shared schema. Cheap to construct: nothing
// is opened until the first query. Every handle of the process shares one
// lock (DbConnection), under which each SQL text runs as a transaction of its
// own, so a record written with its child rows is atomic against every other
// database use of the process. A handle is used by one thread at a time;
// threads use handles of their own on the same file.
//
// Errors are returned, never thrown: ERR_DB_MODIFIER + SQLite's result code
// with SQLite's message for a failed statement.
class DatabaseHandle
{
public:
    using InTransaction = DbConnection::InTransaction;
    using BeforeCommit = DbConnection::BeforeCommit;

    // The path goes through RootPath, so "/home/root/Kevaru/Kevaru.db" names
    // the file under the scratch root in a simulation.
    explicit DatabaseHandle(const QString& path, bool readOnly = false);
    ~DatabaseHandle();
    DatabaseHandle(const DatabaseHandle&) = delete;
    DatabaseHandle& operator=(const DatabaseHandle&) = delete;

    // A missing file is never created here: 101 "Database does not exist: ".
    ErrorCodeString openDB();
    void closeDB();
    void setDbPath(const QString& path);
    QString getDbPath() const;
    // Valid on the handle's own thread between queries only.
    sqlite3* getDbPtr() const;
    // The connection with its transactions: a reader that reads several rows
    // as one snapshot, or a writer that streams its statements into one
    // transaction, runs them inside connection().transaction().
    DbConnection& connection() { return *db; }

    // The user name that writers store in insertedBy; "Orvane" until set.
    static void setInsertedByUsername(const QString& userName);
    static QString getInsertedByUsername();

    // ---------------------------------------------------------------- record readers
    // Readers report no error: a failed query is logged as a warning under
    // the operation's signature with the error's text form, and the caller
    // gets the default record (recordKey 0, never a stored key) or an empty
    // list, as for an item that is not there. Identifying texts match exactly,
    // letter case included. The current row of an item is its newest row by
    // insertedDateTime (the greater recordKey among rows of the same time),
    // and none when that row is dirty.
    //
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

    // Libraries and waveforms by key: the row exactly as stored; with
    // getLatestCor the current row of the item the keyed row belongs to. By
    // identifying value: the item's current row. CT and VT libraries come
    // with their ratio rows, charger libraries with their ports, in stored
    // order; an entry without them reads as missing. The lists give the
    // identifying value of every current item, ascending (forms numerically;
    // waveform names in the order their current rows were stored).
    LocationCodeLibrary getLocationCodeLibrary(qint64 recordKey, bool getLatestCor);
    LocationCodeLibrary getLocationCodeLibrary(const QString& locationCode);
    QStringList getAllLocationCodeLibraries();
    MeterLibrary getMeterLibrary(qint64 recordKey, bool getLatestCor);
    MeterLibrary getMeterLibraryModel(const QString& model);
    // The newest library row of any model with that form, unless it is dirty.
    MeterLibrary getMeterLibraryForm(const QString& form);
    QStringList getAllMeterLibraryByForm();
    CtLibrary getCtLibrary(qint64 recordKey, bool getLatestCor);
    CtLibrary getCtLibrary(const QString& model);
    VtLibrary getVtLibrary(qint64 recordKey, bool getLatestCor);
    VtLibrary getVtLibrary(const QString& model);
    SynthWaveform getSynthWaveform(qint64 recordKey, bool getLatestCor);
    SynthWaveform getSynthWaveform(const QString& waveFormName);
    QStringList getAllSynthWaveformNames();
    EvseChargerLibrary getEvseChargerLibrary(qint64 recordKey, bool getLatestCor);
    EvseChargerLibrary getEvseChargerLibrary(const QString& model);
    QStringList getAllEvseChargerLibraryModels();
    CompanyVehicleLibrary getCompanyVehicleLibrary(qint64 recordKey, bool getLatestCor);
    CompanyVehicleLibrary getCompanyVehicleLibrary(const QString& vehicleVin);
    QStringList getAllCompanyVehicleLibraryVins();

    // Sequences and setups. A waveform setup comes with the wave shape of
    // every channel that has an amplitude: a standard waveform by its name,
    // else the current stored waveform of that name; a shape that is missing
    // or not for the channel's kind gives the default setup. Test setups are
    // every row of the sequence, by ascending testIndex, "ADV" meter tests
    // with their stored setup; one that is missing empties the list.
    WfgSetup getWaveformSetup(qint64 recordKey);
    QVector<TestSetup> getTestSetupsBySequenceKey(qint64 recordKey);
    Sequence getSequence(qint64 recordKey);
    // The current sequence of that name among the rows of the device type.
    Sequence getSequence(const QString& sequenceName, Sequence::SEQUENCE_DEVICE_TYPE devType);

    // One transaction: every statement of the text, or of every query in
    // order, or none. Rows of every statement are appended to `rows` (never
    // cleared first). An empty text gives 1111 "Empty SQL string".
    ErrorCodeString querySqlite3(const QString& sql, KeyValueArray* rows = nullptr);
    ErrorCodeString querySqlite3(const QString& sql, const QVariantList& values, KeyValueArray* rows = nullptr);
    ErrorCodeString querySqlite3(const SqlQuery& query, KeyValueArray* rows = nullptr);
    ErrorCodeString querySqlite3(const QVector<SqlQuery>& queries, KeyValueArray* rows = nullptr,
                                 const BeforeCommit& beforeCommit = BeforeCommit());

    // A new record key, different from every key this process made before.
    static qint64 generateUniqueKey();

    // Searches, name lists and tags. Readers: current rows only (an item's
    // newest row by insertedDateTime, the greater recordKey on a tie, not a
    // deletion row); a failure is logged and reads as an empty answer.
    // Identifying texts (tag names, item ids) match exactly.
    QStringList getAllSequenceNames(Sequence::SEQUENCE_DEVICE_TYPE deviceType);
    QStringList getAllSequenceNames(const QString& serviceName, Sequence::SEQUENCE_DEVICE_TYPE deviceType);
    QStringList getAllSequenceNamesByPassComp(const QString& serviceName, Sequence::SEQUENCE_DEVICE_TYPE deviceType);
    QStringList getAllSequencPreTestNotes();
    QStringList getAllSequencTestReason();
    QStringList getAllUniqueMeterFunctionalityCodes();
    Tag getTag(qint64 recordKey);
    ItemTag getItemTag(qint64 recordKey);
    QStringList getAllTags();
    QStringList getTags(ItemTag::TagType itemTagType, const QString& itemId);
    QStringList getAllItemIds(ItemTag::TagType itemTagType, const QString& tagName);
    QStringList getAllMeterStationIdsByCoordinates(double latitude, double longitude, double kmRange);
    QStringList getAllEvseChargerIdsByCoordinates(double latitude, double longitude, double kmRange);
    // Substring matches; the user's "%", "_" and quotes are plain text.
    QStringList searchMeterManufacturers(const QString& searchStr);
    QStringList searchTestReason(const QString& searchStr);
    QVector<qint64> getRecordKeysOfLatestMeters();
    QVector<qint64> getRecordKeysOfLatestMeterStations();
    QVector<qint64> getRecordKeysOfLatestEvseChargers();
    QVector<qint64> getRecordKeysOfLatestSequences(Sequence::SEQUENCE_DEVICE_TYPE deviceType);
    // Tag writers: each reads what it needs, stops at a failed read, and then
    // inserts all of its rows in one transaction (a removal is a dirty row),
    // every row with a fresh key and stamp. Argument errors: 1111.
    ErrorCodeString addTag(const QString& tagName);
    ErrorCodeString renameTag(const QString& oldTagName, const QString& newTagName);
    ErrorCodeString tagItem(ItemTag::TagType tagType, const QString& itemId, const QString& tagName);
    ErrorCodeString untagItem(ItemTag::TagType tagType, const QString& itemId, const QString& tagName);
    ErrorCodeString bulkApplyTags(const QVector<ItemTag>& itemTags);
    // TagTypeUnknown: the links of every kind.
    ErrorCodeString clearAllTagsFromItem(ItemTag::TagType tagType, const QString& itemId);
    ErrorCodeString clearAllItemsFromTag(ItemTag::TagType tagType, const QString& tagName);
    ErrorCodeString clearAllTags(ItemTag::TagType iTagType);
    // By name: the tag and its current links; 1111 when the tag is not current.
    ErrorCodeString deleteTag(const QString& tagName);

    // Schema version and migration.
    QString getSchemaName();
    // From table Version, or Versions with the letter r appended; 0.0.0A when
    // neither gives a row.
    Version getSchemaRev();
    // Integrity check; exactly the catalogue's tables (as tables) and indexes,
    // no view, trigger or other object; schema version not below the latest;
    // every table and column of the catalogue present: 1113 or 1114 when not.
    ErrorCodeString verifySchema();
    // Runs the step scripts from the file's version up to `target` exactly;
    // 1114 "Unknown schema. Can't update" when no step starts at a version or
    // when the next step would pass the target.
    ErrorCodeString updateToSchemaVersion(const Version& target);
    // Start-up: a missing or empty file becomes a copy of the seed, a damaged
    // one or one holding a view or trigger is archived first (and reported
    // with 1113), an unversioned file gets the oldest schema, older schemas
    // are migrated, missing later columns are appended, the schema is
    // verified and orphaned rows are cleaned up.
    ErrorCodeString updateToLatestSchema();
    // Replaces the whole file with received bytes that passed the integrity
    // and schema checks in a private temporary file; every connection to the
    // file is closed before the temporary file is renamed over it.
    ErrorCodeString setDatabaseBinary(const QByteArray& dbBinary);
    static QString openAndReadSqlFile(const QString& fileName);
    QByteArray readDatabaseBinary();

    // Statement builders: names are checked against the schema catalogue, a
    // name outside it gives a query that refuses to run (1118).
    static SqlQuery genDeleteQueryWhere(const QString& table, const QString& column, const QVariant& value);
    // Deletes the rows whose column value is named by none of the paired
    // (column, table) references; NULL references are ignored.
    static SqlQuery genDeleteQueryWhereNotIn(const QString& table, const QString& column,
                                             const QStringList& otherColumns, const QStringList& otherTables);
    static SqlQuery genInsertRecordQuery(const I_DbMiniRecord& record);
    // Inserts the row under the key guard; see "Record writing" below for a
    // key that the table already holds.
    static SqlQuery genInsertRecordQuery(const I_DbRecord& record);

    // ---------------------------------------------------------------- record writing
    // Saves never change a stored row: a new state of an item is a new row
    // under a new key, a deletion a dirty copy (markRecordAsDirty), and the
    // newest row of an item is its current state. A row's empty insertedBy
    // becomes the user name of the handles and its unset insertedDateTime a
    // fresh RowTimestamp; the record passed in is not changed.
    //
    // A key that is stored already: saving the same record again (the same
    // row, and the same child rows or test setups) succeeds and writes
    // nothing; a different record under that key is refused with
    // 1019 "recordKey <key> already exists in <table>" and nothing of the
    // call is written. Records that a station or charger merely refers to
    // (site, meter, CTs, VTs) are written only when their key is new.
    //
    // Each save checks every record with the key check first, runs all its
    // statements as one transaction, and logs a failure as a warning under its
    // own signature. A vector save stops at the first invalid element and then
    // writes nothing; an empty vector gives 1111 "Empty SQL string".
    ErrorCodeString saveSequence(const Sequence& sequence);
    ErrorCodeString saveSequence(const QVector<Sequence>& sequences);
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
    ErrorCodeString saveLocationCodeLibrary(const LocationCodeLibrary& library);
    ErrorCodeString saveLocationCodeLibrary(const QVector<LocationCodeLibrary>& libraries);
    ErrorCodeString saveMeterLibrary(const MeterLibrary& library);
    ErrorCodeString saveMeterLibrary(const QVector<MeterLibrary>& libraries);
    ErrorCodeString saveMeterLibraryForm(const MeterLibrary& library);
    ErrorCodeString saveCtLibrary(const CtLibrary& library);
    ErrorCodeString saveCtLibrary(const QVector<CtLibrary>& libraries);
    ErrorCodeString saveVtLibrary(const VtLibrary& library);
    ErrorCodeString saveVtLibrary(const QVector<VtLibrary>& libraries);
    ErrorCodeString saveEvseLibrary(const EvseChargerLibrary& library);
    ErrorCodeString saveCompanyVehicleLibrary(const CompanyVehicleLibrary& vehicle);
    ErrorCodeString saveSynthWaveform(const SynthWaveform& waveform);
    ErrorCodeString saveTag(const Tag& tag);
    ErrorCodeString saveItemTag(const ItemTag& itemTag);
    // 1115 "recordKey must not be 0" for a record without a key; not logged.
    ErrorCodeString markRecordAsDirty(const I_DbRecord& record);
    // The dirty copy of the record's own row: fresh key, the current user
    // name, a fresh RowTimestamp, dirty 1.
    static SqlQuery genMarkRecordAsDirtyQuery(const I_DbRecord& record);
    // A CT or VT with its ratio rows; a charger with its ports and its site
    // when that has a key. In the order they must run, for one transaction.
    static QVector<SqlQuery> genInsertCtRecordQuery(const Ct& ct);
    static QVector<SqlQuery> genInsertVtRecordQuery(const Vt& vt);
    static QVector<SqlQuery> genInsertEvseChargerRecordQuery(const EvseCharger& charger);
    // The station, its site (kept as stored when its key is), and the meter,
    // CT slot A, CT slots B and C and VT slots with a serial, each only when
    // no row has its key yet: read now, before the statements run.
    QVector<SqlQuery> genInsertMeterStationRecordQuery(const MeterStation& station);

private:
    // Rewrites the built-in sequences (DefaultSequences) at every start;
    // failures are logged and the next sequence follows.
    void createDefaultSequences();

public:

    // Generic table access for the database viewer and the JSON commands:
    // every revision and dirty row counts. Failures are logged and give an
    // empty result.
    QStringList getAllTableNames();
    QStringList getColumnNames(const QString& table);
    KeyValueArray getTableSchema(const QString& table);
    // A negative limit means no limit; rows in stored order.
    KeyValueArray getTableRecords(const QString& table, qint64 limit, qint64 offset);
    qint32 getNumTableRecords(const QString& table);
    QVector<qint64> getAllKeys(const QString& table);
    QVector<qint64> getAllKeys(const QString& table, const QString& column, const QString& value);
    // Result column names of the first statement, prepared without running.
    QStringList getQueryFields(const QString& sql);

    // Hard deletes by record key: the row, its child rows, and linked rows
    // that only this row used. Other revisions stay. One transaction each.
    ErrorCodeString deleteSequence(qint64 recordKey);
    ErrorCodeString deleteMeterStation(qint64 recordKey);
    ErrorCodeString deleteEvseCharger(qint64 recordKey);
    ErrorCodeString deleteMeter(qint64 recordKey);
    ErrorCodeString deleteCt(qint64 recordKey);
    ErrorCodeString deleteVt(qint64 recordKey);
    ErrorCodeString deleteLocationCodeLibrary(qint64 recordKey);
    ErrorCodeString deleteMeterLibrary(qint64 recordKey);
    ErrorCodeString deleteCtLibrary(qint64 recordKey);
    ErrorCodeString deleteVtLibrary(qint64 recordKey);
    ErrorCodeString deleteEvseLibrary(qint64 recordKey);
    ErrorCodeString deleteCompanyVehicleLibrary(qint64 recordKey);
    ErrorCodeString deleteSynthWaveform(qint64 recordKey);
    ErrorCodeString deleteTag(qint64 recordKey);
    ErrorCodeString deleteItemTag(qint64 recordKey);

    // ---------------------------------------------------------------- test results
    // Readers never fail: a failed query is logged and read as
    // no row, a record not found comes back with recordKey 0 and a list
    // empty. By key: the row with exactly that key, dirty or not, with its
    // whole tree (tests in test order, points by target burden, channels by
    // number; dirty meter, CT, VT and site-scan tests left out).
    MeterStationSequenceResult getMeterStationSequenceResult(qint64 recordKey);
    MeterSequenceResult getMeterSequenceResult(qint64 recordKey);
    CtSequenceResult getCtSequenceResult(qint64 recordKey);
    VtSequenceResult getVtSequenceResult(qint64 recordKey);
    EvseSequenceResult getEvseSequenceResult(qint64 recordKey);
    WfgTarget getWaveformTarget(qint64 recordKey);
    MetrologyResult getMetrologyResult(qint64 recordKey);
    QVector<MeterTestResult> getMeterTestResultsByMeterSequenceResultKey(qint64 meterSequenceResultKey);
    QVector<CtTestResult> getCtTestResultsByCtSequenceResultKey(qint64 ctSequenceResultKey);
    QVector<VtTestResult> getVtTestResultsByVtSequenceResultKey(qint64 vtSequenceResultKey);
    QVector<SiteScanTestResult> getSiteScanTestResultsByMeterStationSequenceResultKey(qint64 meterStationSequenceResultKey);
    QVector<EvseTestResult> getEvseTestResultsByEvseSequenceResultKey(qint64 evseSequenceResultKey);
    QVector<CtBurdenAndRatioMeasurement> getCtBurdenAndRatioMeasurementsByCtTestResultKey(qint64 ctTestResultKey);
    QVector<VtBurdenAndRatioMeasurement> getVtBurdenAndRatioMeasurementsByVtTestResultKey(qint64 vtTestResultKey);
    QVector<SiteScanChanResult> getSiteScanChanResultsBySiteScanTestResultKey(qint64 siteScanTestResultKey);
    // By identifier: the current revision of each result (newest row per
    // sequenceResultId, the greater key on a tie, none when that row is
    // dirty) whose text column equals the argument exactly; lists newest first.
    MeterStationSequenceResult getMeterStationSequenceResult(const QString& sequenceResultId);
    QVector<MeterStationSequenceResult> getMeterStationSequenceResultsByMeterStationId(const QString& meterStationId);
    MeterStationSequenceResult getMeterStationSequenceResultWithMeterSequenceResultId(const QString& sequenceResultId);
    MeterStationSequenceResult getMeterStationSequenceResultWithCtSequenceResultId(const QString& sequenceResultId);
    MeterStationSequenceResult getMeterStationSequenceResultWithVtSequenceResultId(const QString& sequenceResultId);
    QVector<MeterSequenceResult> getMeterSequenceResultsByMeterSerial(const QString& meterSerial);
    QVector<CtSequenceResult> getCtSequenceResultsByCtSerial(const QString& ctSerial);
    QVector<VtSequenceResult> getVtSequenceResultsByVtSerial(const QString& vtSerial);
    QVector<EvseSequenceResult> getEvseSequenceResultByChargerSerial(const QString& chargerSerial);
    // Earlier CT admittance readings of a station: rows with
    // meterStationSequenceResultId, insertedDateTime, ctA/ctB/ctCMillisiemens,
    // testIndex and testIteration; a negative limit means every row.
    KeyValueArray getAdmittanceResultsByStationId(const QString& meterStationId, const QDateTime& before,
                                                  qint32 limit, Qt::SortOrder order);
    // Saving a result replaces the tree stored under its key, in one
    // transaction; a vector is one transaction for all. Every record is
    // validated with the key check first: a failure is logged, returned, and
    // nothing is written.
    ErrorCodeString saveMeterStationSequenceResult(const MeterStationSequenceResult& result);
    ErrorCodeString saveMeterStationSequenceResult(const QVector<MeterStationSequenceResult>& results);
    ErrorCodeString saveMeterSequenceResult(const MeterSequenceResult& result);
    ErrorCodeString saveMeterSequenceResult(const QVector<MeterSequenceResult>& results);
    ErrorCodeString saveCtSequenceResult(const CtSequenceResult& result);
    ErrorCodeString saveCtSequenceResult(const QVector<CtSequenceResult>& results);
    ErrorCodeString saveVtSequenceResult(const VtSequenceResult& result);
    ErrorCodeString saveVtSequenceResult(const QVector<VtSequenceResult>& results);
    ErrorCodeString saveEvseSequenceResult(const EvseSequenceResult& result);
    ErrorCodeString saveEvseSequenceResult(const QVector<EvseSequenceResult>& results);
    // Remove a stored tree (a station result with its meter, CT, VT and site-scan
    // trees, never equipment). A key not stored is success; a failed delete is
    // logged and returned, so a caller never reports a delete that did not happen.
    ErrorCodeString deleteMeterStationSequenceResult(qint64 recordKey);
    ErrorCodeString deleteMeterSequenceResult(qint64 recordKey);
    ErrorCodeString deleteCtSequenceResult(qint64 recordKey);
    ErrorCodeString deleteVtSequenceResult(qint64 recordKey);
    ErrorCodeString deleteEvseSequenceResult(qint64 recordKey);
    // Moves the results of an item to its new revision under a new identity,
    // in one transaction: deletion rows for the previous item (and for the
    // station's equipment the new one no longer carries) and for the top rows
    // of its current results, then the new item and copies of the results
    // under new keys naming it. Copies are stamped after the deletion rows, so
    // a moved result never reads as its older state. Not logged.
    ErrorCodeString transferResultsFromPreviousRecordToNewRecord(const MeterStation& previous, const MeterStation& next);
    ErrorCodeString transferResultsFromPreviousRecordToNewRecord(const Meter& previous, const Meter& next);
    ErrorCodeString transferResultsFromPreviousRecordToNewRecord(const Ct& previous, const Ct& next);
    ErrorCodeString transferResultsFromPreviousRecordToNewRecord(const Vt& previous, const Vt& next);
    ErrorCodeString transferResultsFromPreviousRecordToNewRecord(const EvseCharger& previous, const EvseCharger& next);

    static const QString buildSqlScriptsPath;
    static const QString migrateFromPrivateReleaseSqlScriptsPath;
    static const QString helperSqlScriptsPath;
    static const QString dbTableHelperSqlScriptsPath;
    static const QString fullSyncHelperSqlScriptsPath;
    static const Version latestSchemaVersion;

private:
    std::unique_ptr<DbConnection> db;
};
