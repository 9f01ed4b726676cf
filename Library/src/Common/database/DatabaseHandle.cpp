#include "DatabaseHandle.h"

#include "Common/database/DbConnection.h"
#include "Common/database/DbCoordinateSearch.h"
#include "Common/database/DbEquipmentReader.h"
#include "Common/database/DbFileReplacement.h"
#include "Common/database/DbItemLists.h"
#include "Common/database/DbKeyDeletes.h"
#include "Common/database/DbLatestRecordSearch.h"
#include "Common/database/DbLibraryReader.h"
#include "Common/database/DbMigration.h"
#include "Common/database/DbNameListReader.h"
#include "Common/database/DbRecordStatements.h"
#include "Common/database/DbRecordTrees.h"
#include "Common/database/DbRecordWriter.h"
#include "Common/database/DbResultReader.h"
#include "Common/database/DbResultSearch.h"
#include "Common/database/DbResultTransfer.h"
#include "Common/database/DbResultWriter.h"
#include "Common/database/DbSchemaCheck.h"
#include "Common/database/DbSequenceReader.h"
#include "Common/database/DbTableAccess.h"
#include "Common/database/DbTagReader.h"
#include "Common/database/DbTagWriter.h"
#include "Common/database/DefaultSequences.h"
#include "Common/database/RecordKeyGenerator.h"
#include "Common/database/SqlTemplate.h"
#include "Common/drivers/RootPath.h"
#include "Common/structs/db/CompanyVehicleLibrary.h"
#include "Common/structs/db/Ct.h"
#include "Common/structs/db/CtLibrary.h"
#include "Common/structs/db/EvseCharger.h"
#include "Common/structs/db/EvseChargerLibrary.h"
#include "Common/structs/db/I_DbMiniRecord.h"
#include "Common/structs/db/I_DbRecord.h"
#include "Common/structs/db/ItemTag.h"
#include "Common/structs/db/LocationCodeLibrary.h"
#include "Common/structs/db/Meter.h"
#include "Common/structs/db/MeterLibrary.h"
#include "Common/structs/db/MeterStation.h"
#include "Common/structs/db/Sequence.h"
#include "Common/structs/db/SynthWaveform.h"
#include "Common/structs/db/Tag.h"
#include "Common/structs/db/Vt.h"
#include "Common/structs/db/VtLibrary.h"
#include "Common/structs/db/results/EvseSequenceResult.h"
#include "Common/structs/db/results/MeterStationSequenceResult.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>

const QString DatabaseHandle::buildSqlScriptsPath = QStringLiteral(":/Library/DB/build/");
const QString DatabaseHandle::migrateFromPrivateReleaseSqlScriptsPath =
    QStringLiteral(":/Library/DB/migrateFromPrivateRelease/");
const QString DatabaseHandle::helperSqlScriptsPath = QStringLiteral(":/Library/DB/helper/");
const QString DatabaseHandle::dbTableHelperSqlScriptsPath = QStringLiteral(":/Library/DB/helper/dbTable/");
const QString DatabaseHandle::fullSyncHelperSqlScriptsPath = QStringLiteral(":/Library/DB/helper/fullSync/");
const Version DatabaseHandle::latestSchemaVersion(4, 1, 10, 'r');

namespace {
QMutex userNameMutex;
QString& userName()
{
    static QString name = QStringLiteral("Orvane");
    return name;
}
}

DatabaseHandle::DatabaseHandle(const QString& path, bool readOnlyFlag)
    : db(new DbConnection(RootPath::resolve(path), readOnlyFlag))
{
}

DatabaseHandle::~DatabaseHandle() = default;

ErrorCodeString DatabaseHandle::openDB()
{
    return db->open();
}

void DatabaseHandle::closeDB()
{
    db->close();
}

void DatabaseHandle::setDbPath(const QString& path)
{
    db->setPath(RootPath::resolve(path));
}

QString DatabaseHandle::getDbPath() const
{
    return db->path();
}

sqlite3* DatabaseHandle::getDbPtr() const
{
    return db->handle();
}

void DatabaseHandle::setInsertedByUsername(const QString& name)
{
    QMutexLocker locker(&userNameMutex);
    userName() = name;
}

QString DatabaseHandle::getInsertedByUsername()
{
    QMutexLocker locker(&userNameMutex);
    return userName();
}

ErrorCodeString DatabaseHandle::querySqlite3(const QString& sql, KeyValueArray* rows)
{
    return db->run({SqlQuery(sql)}, rows);
}

ErrorCodeString DatabaseHandle::querySqlite3(const QString& sql, const QVariantList& values, KeyValueArray* rows)
{
    return db->run({SqlQuery(sql, values)}, rows);
}

ErrorCodeString DatabaseHandle::querySqlite3(const SqlQuery& query, KeyValueArray* rows)
{
    return db->run({query}, rows);
}

ErrorCodeString DatabaseHandle::querySqlite3(const QVector<SqlQuery>& queries, KeyValueArray* rows,
                                             const BeforeCommit& beforeCommit)
{
    return db->run(queries, rows, beforeCommit);
}

qint64 DatabaseHandle::generateUniqueKey()
{
    static RecordKeyGenerator generator;
    return generator.generate();
}

// ---------------------------------------------------------------- schema and file

QString DatabaseHandle::getSchemaName()
{
    return DbMigration(*this).schemaName();
}

Version DatabaseHandle::getSchemaRev()
{
    return DbMigration(*this).schemaRev();
}

ErrorCodeString DatabaseHandle::verifySchema()
{
    return DbSchemaCheck(*this).verify();
}

ErrorCodeString DatabaseHandle::updateToSchemaVersion(const Version& target)
{
    return DbMigration(*this).toVersion(target);
}

ErrorCodeString DatabaseHandle::updateToLatestSchema()
{
    return DbMigration(*this).toLatest([this] { createDefaultSequences(); });
}

ErrorCodeString DatabaseHandle::setDatabaseBinary(const QByteArray& dbBinary)
{
    return DbFileReplacement(*this).receive(dbBinary);
}

QString DatabaseHandle::openAndReadSqlFile(const QString& fileName)
{
    return SqlTemplate::readSqlFile(fileName);
}

QByteArray DatabaseHandle::readDatabaseBinary()
{
    const QByteArray bytes = db->readFile();
    if (bytes.isEmpty())
        qWarning() << Q_FUNC_INFO << "This should never happen!";
    return bytes;
}

// ---------------------------------------------------------------- generic table access

SqlQuery DatabaseHandle::genDeleteQueryWhere(const QString& table, const QString& column, const QVariant& value)
{
    return DbTableAccess::deleteWhere(table, column, value);
}

SqlQuery DatabaseHandle::genDeleteQueryWhereNotIn(const QString& table, const QString& column,
                                                  const QStringList& otherColumns, const QStringList& otherTables)
{
    return DbTableAccess::deleteWhereNotIn(table, column, otherColumns, otherTables);
}

SqlQuery DatabaseHandle::genInsertRecordQuery(const I_DbMiniRecord& record)
{
    return DbTableAccess::insertRow(record);
}

SqlQuery DatabaseHandle::genInsertRecordQuery(const I_DbRecord& record)
{
    return DbRecordStatements::insert(record);
}

QStringList DatabaseHandle::getAllTableNames()
{
    return DbTableAccess(*this, Q_FUNC_INFO).tableNames();
}

KeyValueArray DatabaseHandle::getTableSchema(const QString& table)
{
    return DbTableAccess(*this, Q_FUNC_INFO).schema(table);
}

QStringList DatabaseHandle::getColumnNames(const QString& table)
{
    return DbTableAccess(*this, Q_FUNC_INFO).columnNames(table);
}

KeyValueArray DatabaseHandle::getTableRecords(const QString& table, qint64 limit, qint64 offset)
{
    return DbTableAccess(*this, Q_FUNC_INFO).records(table, limit, offset);
}

qint32 DatabaseHandle::getNumTableRecords(const QString& table)
{
    return DbTableAccess(*this, Q_FUNC_INFO).count(table);
}

QVector<qint64> DatabaseHandle::getAllKeys(const QString& table)
{
    return DbTableAccess(*this, Q_FUNC_INFO).keys(table);
}

QVector<qint64> DatabaseHandle::getAllKeys(const QString& table, const QString& column, const QString& value)
{
    return DbTableAccess(*this, Q_FUNC_INFO).keys(table, column, value);
}

QStringList DatabaseHandle::getQueryFields(const QString& sql)
{
    return DbTableAccess(*this, Q_FUNC_INFO).queryFields(sql);
}

// ---------------------------------------------------------------- deletes by record key

ErrorCodeString DatabaseHandle::deleteSequence(qint64 recordKey)
{
    return DbKeyDeletes(*this, Q_FUNC_INFO).sequence(recordKey);
}

ErrorCodeString DatabaseHandle::deleteMeterStation(qint64 recordKey)
{
    return DbKeyDeletes(*this, Q_FUNC_INFO).meterStation(recordKey);
}

ErrorCodeString DatabaseHandle::deleteEvseCharger(qint64 recordKey)
{
    return DbKeyDeletes(*this, Q_FUNC_INFO).evseCharger(recordKey);
}

ErrorCodeString DatabaseHandle::deleteMeter(qint64 recordKey)
{
    return DbKeyDeletes(*this, Q_FUNC_INFO).meter(recordKey);
}

ErrorCodeString DatabaseHandle::deleteCt(qint64 recordKey)
{
    return DbKeyDeletes(*this, Q_FUNC_INFO).ct(recordKey);
}

ErrorCodeString DatabaseHandle::deleteVt(qint64 recordKey)
{
    return DbKeyDeletes(*this, Q_FUNC_INFO).vt(recordKey);
}

ErrorCodeString DatabaseHandle::deleteLocationCodeLibrary(qint64 recordKey)
{
    return DbKeyDeletes(*this, Q_FUNC_INFO).locationCodeLibrary(recordKey);
}

ErrorCodeString DatabaseHandle::deleteMeterLibrary(qint64 recordKey)
{
    return DbKeyDeletes(*this, Q_FUNC_INFO).meterLibrary(recordKey);
}

ErrorCodeString DatabaseHandle::deleteCtLibrary(qint64 recordKey)
{
    return DbKeyDeletes(*this, Q_FUNC_INFO).ctLibrary(recordKey);
}

ErrorCodeString DatabaseHandle::deleteVtLibrary(qint64 recordKey)
{
    return DbKeyDeletes(*this, Q_FUNC_INFO).vtLibrary(recordKey);
}

ErrorCodeString DatabaseHandle::deleteEvseLibrary(qint64 recordKey)
{
    return DbKeyDeletes(*this, Q_FUNC_INFO).evseLibrary(recordKey);
}

ErrorCodeString DatabaseHandle::deleteCompanyVehicleLibrary(qint64 recordKey)
{
    return DbKeyDeletes(*this, Q_FUNC_INFO).companyVehicleLibrary(recordKey);
}

ErrorCodeString DatabaseHandle::deleteSynthWaveform(qint64 recordKey)
{
    return DbKeyDeletes(*this, Q_FUNC_INFO).synthWaveform(recordKey);
}

ErrorCodeString DatabaseHandle::deleteTag(qint64 recordKey)
{
    return DbKeyDeletes(*this, Q_FUNC_INFO).tag(recordKey);
}

ErrorCodeString DatabaseHandle::deleteItemTag(qint64 recordKey)
{
    return DbKeyDeletes(*this, Q_FUNC_INFO).itemTag(recordKey);
}

// ---------------------------------------------------------------- record writing

ErrorCodeString DatabaseHandle::saveSequence(const Sequence& sequence)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(sequence);
}

ErrorCodeString DatabaseHandle::saveSequence(const QVector<Sequence>& sequences)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(sequences);
}

ErrorCodeString DatabaseHandle::saveMeter(const Meter& meter)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(meter);
}

ErrorCodeString DatabaseHandle::saveCt(const Ct& ct)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(ct);
}

ErrorCodeString DatabaseHandle::saveVt(const Vt& vt)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(vt);
}

ErrorCodeString DatabaseHandle::saveEvseCharger(const EvseCharger& charger)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(charger);
}

ErrorCodeString DatabaseHandle::saveEvseCharger(const QVector<EvseCharger>& chargers)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(chargers);
}

ErrorCodeString DatabaseHandle::saveLocationCodeLibrary(const LocationCodeLibrary& library)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(library);
}

ErrorCodeString DatabaseHandle::saveLocationCodeLibrary(const QVector<LocationCodeLibrary>& libraries)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(libraries);
}

ErrorCodeString DatabaseHandle::saveMeterLibrary(const MeterLibrary& library)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(library);
}

ErrorCodeString DatabaseHandle::saveMeterLibrary(const QVector<MeterLibrary>& libraries)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(libraries);
}

ErrorCodeString DatabaseHandle::saveMeterLibraryForm(const MeterLibrary& library)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(library);
}

ErrorCodeString DatabaseHandle::saveCtLibrary(const CtLibrary& library)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(library);
}

ErrorCodeString DatabaseHandle::saveCtLibrary(const QVector<CtLibrary>& libraries)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(libraries);
}

ErrorCodeString DatabaseHandle::saveVtLibrary(const VtLibrary& library)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(library);
}

ErrorCodeString DatabaseHandle::saveVtLibrary(const QVector<VtLibrary>& libraries)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(libraries);
}

ErrorCodeString DatabaseHandle::saveEvseLibrary(const EvseChargerLibrary& library)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(library);
}

ErrorCodeString DatabaseHandle::saveCompanyVehicleLibrary(const CompanyVehicleLibrary& vehicle)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(vehicle);
}

ErrorCodeString DatabaseHandle::saveSynthWaveform(const SynthWaveform& waveform)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(waveform);
}

ErrorCodeString DatabaseHandle::saveTag(const Tag& tag)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(tag);
}

ErrorCodeString DatabaseHandle::saveItemTag(const ItemTag& itemTag)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(itemTag);
}

ErrorCodeString DatabaseHandle::markRecordAsDirty(const I_DbRecord& record)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).markDirty(record);
}

SqlQuery DatabaseHandle::genMarkRecordAsDirtyQuery(const I_DbRecord& record)
{
    return DbRecordStatements::markDirty(record);
}

QVector<SqlQuery> DatabaseHandle::genInsertCtRecordQuery(const Ct& ct)
{
    return DbRecordTrees::rows(ct);
}

QVector<SqlQuery> DatabaseHandle::genInsertVtRecordQuery(const Vt& vt)
{
    return DbRecordTrees::rows(vt);
}

QVector<SqlQuery> DatabaseHandle::genInsertEvseChargerRecordQuery(const EvseCharger& charger)
{
    return DbRecordTrees::rows(charger);
}

QVector<SqlQuery> DatabaseHandle::genInsertMeterStationRecordQuery(const MeterStation& station)
{
    DbEquipmentReader equipment(*this, Q_FUNC_INFO);
    return DbRecordTrees(equipment).rows(station);
}

ErrorCodeString DatabaseHandle::saveMeterStation(const MeterStation& station)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(station);
}

ErrorCodeString DatabaseHandle::saveMeterStation(const QVector<MeterStation>& stations)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).save(stations);
}

ErrorCodeString DatabaseHandle::saveMeters(const QVector<Meter>& meters)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).saveNew(meters);
}

ErrorCodeString DatabaseHandle::saveCt(const QVector<Ct>& cts)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).saveNew(cts);
}

ErrorCodeString DatabaseHandle::saveVt(const QVector<Vt>& vts)
{
    return DbRecordWriter(*this, Q_FUNC_INFO).saveNew(vts);
}

void DatabaseHandle::createDefaultSequences()
{
    DefaultSequences::write(*this, Q_FUNC_INFO);
}

// ---------------------------------------------------------------- record readers

Meter DatabaseHandle::getMeter(qint64 recordKey, bool getLatestCor)
{
    return DbEquipmentReader(*this, Q_FUNC_INFO).get<Meter>(recordKey, getLatestCor);
}

Meter DatabaseHandle::getMeter(const QString& meterSerial)
{
    return DbEquipmentReader(*this, Q_FUNC_INFO).get<Meter>(meterSerial);
}

Ct DatabaseHandle::getCt(qint64 recordKey, bool getLatestCor)
{
    return DbEquipmentReader(*this, Q_FUNC_INFO).get<Ct>(recordKey, getLatestCor);
}

Ct DatabaseHandle::getCt(const QString& ctSerial)
{
    return DbEquipmentReader(*this, Q_FUNC_INFO).get<Ct>(ctSerial);
}

Vt DatabaseHandle::getVt(qint64 recordKey, bool getLatestCor)
{
    return DbEquipmentReader(*this, Q_FUNC_INFO).get<Vt>(recordKey, getLatestCor);
}

Vt DatabaseHandle::getVt(const QString& vtSerial)
{
    return DbEquipmentReader(*this, Q_FUNC_INFO).get<Vt>(vtSerial);
}

Site DatabaseHandle::getSite(qint64 recordKey, bool getLatestCor)
{
    return DbEquipmentReader(*this, Q_FUNC_INFO).get<Site>(recordKey, getLatestCor);
}

Site DatabaseHandle::getSite(const QString& siteName)
{
    return DbEquipmentReader(*this, Q_FUNC_INFO).get<Site>(siteName);
}

MeterStation DatabaseHandle::getMeterStation(qint64 recordKey, bool getLatestCor)
{
    return DbEquipmentReader(*this, Q_FUNC_INFO).get<MeterStation>(recordKey, getLatestCor);
}

MeterStation DatabaseHandle::getMeterStation(const QString& meterStationId, bool allowDirty)
{
    return DbEquipmentReader(*this, Q_FUNC_INFO).get<MeterStation>(meterStationId, allowDirty);
}

EvseCharger DatabaseHandle::getEvseCharger(qint64 recordKey, bool getLatestCor)
{
    return DbEquipmentReader(*this, Q_FUNC_INFO).get<EvseCharger>(recordKey, getLatestCor);
}

EvseCharger DatabaseHandle::getEvseCharger(const QString& chargerSerial)
{
    return DbEquipmentReader(*this, Q_FUNC_INFO).get<EvseCharger>(chargerSerial);
}

Meter DatabaseHandle::getMeterInfoByCode(const QString& code)
{
    return DbEquipmentReader(*this, Q_FUNC_INFO).getMeterInfoByCode(code);
}

QStringList DatabaseHandle::getAllMeterStationIds()
{
    return DbItemLists(*this, Q_FUNC_INFO).ids(QStringLiteral("MeterStation"), QStringLiteral("insertedDateTime"));
}

QStringList DatabaseHandle::getAllEvseChargerSerials()
{
    return DbItemLists(*this, Q_FUNC_INFO).ids(QStringLiteral("EvseCharger"), QStringLiteral("chargerSerial"));
}

QStringList DatabaseHandle::getAllMeterSerials()
{
    return DbItemLists(*this, Q_FUNC_INFO).ids(QStringLiteral("Meter"), QStringLiteral("meterSerial"));
}

QStringList DatabaseHandle::getAllCtSerials()
{
    return DbItemLists(*this, Q_FUNC_INFO).ids(QStringLiteral("Ct"), QStringLiteral("ctSerial"));
}

QStringList DatabaseHandle::getAllVtSerials()
{
    return DbItemLists(*this, Q_FUNC_INFO).ids(QStringLiteral("Vt"), QStringLiteral("vtSerial"));
}

QStringList DatabaseHandle::getAllSiteNames()
{
    return DbItemLists(*this, Q_FUNC_INFO).ids(QStringLiteral("Site"), QStringLiteral("siteName"));
}

QStringList DatabaseHandle::getAllSiteNamesLike(const QString& siteName)
{
    return DbItemLists(*this, Q_FUNC_INFO).siteNamesContaining(siteName);
}

QStringList DatabaseHandle::getAllMeterSerialsThatBelongsToAStation()
{
    return DbItemLists(*this, Q_FUNC_INFO).meterSerialsAtStations();
}

QString DatabaseHandle::getMeterStationIdByMeterSerial(const QString& meterSerial)
{
    return DbItemLists(*this, Q_FUNC_INFO).stationIdOfMeter(meterSerial);
}

bool DatabaseHandle::isMeterUsedAtAnyMeterStation(const QString& serial)
{
    return DbItemLists(*this, Q_FUNC_INFO).isUsedAtAnyMeterStation(QStringLiteral("isMeterUsedAtAnyMeterStation.sql"), serial);
}

bool DatabaseHandle::isCtUsedAtAnyMeterStation(const QString& ctSerial)
{
    return DbItemLists(*this, Q_FUNC_INFO).isUsedAtAnyMeterStation(QStringLiteral("isCtUsedAtAnyMeterStation.sql"), ctSerial);
}

bool DatabaseHandle::isVtUsedAtAnyMeterStation(const QString& vtSerial)
{
    return DbItemLists(*this, Q_FUNC_INFO).isUsedAtAnyMeterStation(QStringLiteral("isPtUsedAtAnyMeterStation.sql"), vtSerial);
}

QVector<Meter> DatabaseHandle::getAllRevisionsOfMeter(const QString& serial)
{
    return DbEquipmentReader(*this, Q_FUNC_INFO).allRevisions<Meter>(serial);
}

QVector<MeterStation> DatabaseHandle::getAllRevisionsOfMeterStation(const QString& meterStationId)
{
    return DbEquipmentReader(*this, Q_FUNC_INFO).allRevisions<MeterStation>(meterStationId);
}

QVector<EvseCharger> DatabaseHandle::getAllRevisionsOfEvseCharger(const QString& serial)
{
    return DbEquipmentReader(*this, Q_FUNC_INFO).allRevisions<EvseCharger>(serial);
}

LocationCodeLibrary DatabaseHandle::getLocationCodeLibrary(qint64 recordKey, bool getLatestCor)
{
    return DbLibraryReader(*this, Q_FUNC_INFO).get<LocationCodeLibrary>(recordKey, getLatestCor);
}

LocationCodeLibrary DatabaseHandle::getLocationCodeLibrary(const QString& locationCode)
{
    return DbLibraryReader(*this, Q_FUNC_INFO).get<LocationCodeLibrary>(locationCode);
}

QStringList DatabaseHandle::getAllLocationCodeLibraries()
{
    return DbItemLists(*this, Q_FUNC_INFO).ids(QStringLiteral("LocationCodeLibrary"), QStringLiteral("locationCode"));
}

MeterLibrary DatabaseHandle::getMeterLibrary(qint64 recordKey, bool getLatestCor)
{
    return DbLibraryReader(*this, Q_FUNC_INFO).get<MeterLibrary>(recordKey, getLatestCor);
}

MeterLibrary DatabaseHandle::getMeterLibraryModel(const QString& model)
{
    return DbLibraryReader(*this, Q_FUNC_INFO).get<MeterLibrary>(model);
}

MeterLibrary DatabaseHandle::getMeterLibraryForm(const QString& form)
{
    return DbLibraryReader(*this, Q_FUNC_INFO).getMeterLibraryForm(form);
}

QStringList DatabaseHandle::getAllMeterLibraryByForm()
{
    return DbItemLists(*this, Q_FUNC_INFO).ids(QStringLiteral("MeterLibrary"), QStringLiteral("meterForm"), QStringLiteral("meterForm"));
}

CtLibrary DatabaseHandle::getCtLibrary(qint64 recordKey, bool getLatestCor)
{
    return DbLibraryReader(*this, Q_FUNC_INFO).get<CtLibrary>(recordKey, getLatestCor);
}

CtLibrary DatabaseHandle::getCtLibrary(const QString& model)
{
    return DbLibraryReader(*this, Q_FUNC_INFO).get<CtLibrary>(model);
}

VtLibrary DatabaseHandle::getVtLibrary(qint64 recordKey, bool getLatestCor)
{
    return DbLibraryReader(*this, Q_FUNC_INFO).get<VtLibrary>(recordKey, getLatestCor);
}

VtLibrary DatabaseHandle::getVtLibrary(const QString& model)
{
    return DbLibraryReader(*this, Q_FUNC_INFO).get<VtLibrary>(model);
}

SynthWaveform DatabaseHandle::getSynthWaveform(qint64 recordKey, bool getLatestCor)
{
    return DbLibraryReader(*this, Q_FUNC_INFO).get<SynthWaveform>(recordKey, getLatestCor);
}

SynthWaveform DatabaseHandle::getSynthWaveform(const QString& waveFormName)
{
    return DbLibraryReader(*this, Q_FUNC_INFO).get<SynthWaveform>(waveFormName);
}

QStringList DatabaseHandle::getAllSynthWaveformNames()
{
    return DbItemLists(*this, Q_FUNC_INFO).ids(QStringLiteral("SynthWaveform"), QStringLiteral("insertedDateTime"));
}

EvseChargerLibrary DatabaseHandle::getEvseChargerLibrary(qint64 recordKey, bool getLatestCor)
{
    return DbLibraryReader(*this, Q_FUNC_INFO).get<EvseChargerLibrary>(recordKey, getLatestCor);
}

EvseChargerLibrary DatabaseHandle::getEvseChargerLibrary(const QString& model)
{
    return DbLibraryReader(*this, Q_FUNC_INFO).get<EvseChargerLibrary>(model);
}

QStringList DatabaseHandle::getAllEvseChargerLibraryModels()
{
    return DbItemLists(*this, Q_FUNC_INFO).ids(QStringLiteral("EvseChargerLibrary"), QStringLiteral("chargerModel"));
}

CompanyVehicleLibrary DatabaseHandle::getCompanyVehicleLibrary(qint64 recordKey, bool getLatestCor)
{
    return DbLibraryReader(*this, Q_FUNC_INFO).get<CompanyVehicleLibrary>(recordKey, getLatestCor);
}

CompanyVehicleLibrary DatabaseHandle::getCompanyVehicleLibrary(const QString& vehicleVin)
{
    return DbLibraryReader(*this, Q_FUNC_INFO).get<CompanyVehicleLibrary>(vehicleVin);
}

QStringList DatabaseHandle::getAllCompanyVehicleLibraryVins()
{
    return DbItemLists(*this, Q_FUNC_INFO).ids(QStringLiteral("CompanyVehicleLibrary"), QStringLiteral("vehicleVin"));
}

WfgSetup DatabaseHandle::getWaveformSetup(qint64 recordKey)
{
    return DbSequenceReader(*this, Q_FUNC_INFO).getWaveformSetup(recordKey);
}

QVector<TestSetup> DatabaseHandle::getTestSetupsBySequenceKey(qint64 recordKey)
{
    return DbSequenceReader(*this, Q_FUNC_INFO).getTestSetupsBySequenceKey(recordKey);
}

Sequence DatabaseHandle::getSequence(qint64 recordKey)
{
    return DbSequenceReader(*this, Q_FUNC_INFO).getSequence(recordKey);
}

Sequence DatabaseHandle::getSequence(const QString& sequenceName, Sequence::SEQUENCE_DEVICE_TYPE devType)
{
    return DbSequenceReader(*this, Q_FUNC_INFO).getSequence(sequenceName, devType);
}

// ---------------------------------------------------------------- searches, name lists and tags

QStringList DatabaseHandle::getAllSequenceNames(Sequence::SEQUENCE_DEVICE_TYPE deviceType)
{
    return DbNameListReader(*this, Q_FUNC_INFO).getAllSequenceNames(deviceType);
}

QStringList DatabaseHandle::getAllSequenceNames(const QString& serviceName, Sequence::SEQUENCE_DEVICE_TYPE deviceType)
{
    return DbNameListReader(*this, Q_FUNC_INFO).getAllSequenceNames(serviceName, deviceType);
}

QStringList DatabaseHandle::getAllSequenceNamesByPassComp(const QString& serviceName,
                                                          Sequence::SEQUENCE_DEVICE_TYPE deviceType)
{
    return DbNameListReader(*this, Q_FUNC_INFO).getAllSequenceNamesByPassComp(serviceName, deviceType);
}

QStringList DatabaseHandle::getAllSequencPreTestNotes()
{
    return DbNameListReader(*this, Q_FUNC_INFO).getAllSequencPreTestNotes();
}

QStringList DatabaseHandle::getAllSequencTestReason()
{
    return DbNameListReader(*this, Q_FUNC_INFO).getAllSequencTestReason();
}

QStringList DatabaseHandle::getAllUniqueMeterFunctionalityCodes()
{
    return DbNameListReader(*this, Q_FUNC_INFO).getAllUniqueMeterFunctionalityCodes();
}

Tag DatabaseHandle::getTag(qint64 recordKey)
{
    return DbTagReader(*this, Q_FUNC_INFO).getTag(recordKey);
}

ItemTag DatabaseHandle::getItemTag(qint64 recordKey)
{
    return DbTagReader(*this, Q_FUNC_INFO).getItemTag(recordKey);
}

QStringList DatabaseHandle::getAllTags()
{
    return DbTagReader(*this, Q_FUNC_INFO).getAllTags();
}

QStringList DatabaseHandle::getTags(ItemTag::TagType itemTagType, const QString& itemId)
{
    return DbTagReader(*this, Q_FUNC_INFO).getTags(itemTagType, itemId);
}

QStringList DatabaseHandle::getAllItemIds(ItemTag::TagType itemTagType, const QString& tagName)
{
    return DbTagReader(*this, Q_FUNC_INFO).getAllItemIds(itemTagType, tagName);
}

QStringList DatabaseHandle::getAllMeterStationIdsByCoordinates(double latitude, double longitude, double kmRange)
{
    return DbCoordinateSearch(*this, Q_FUNC_INFO).getAllMeterStationIdsByCoordinates(latitude, longitude, kmRange);
}

QStringList DatabaseHandle::getAllEvseChargerIdsByCoordinates(double latitude, double longitude, double kmRange)
{
    return DbCoordinateSearch(*this, Q_FUNC_INFO).getAllEvseChargerIdsByCoordinates(latitude, longitude, kmRange);
}

QStringList DatabaseHandle::searchMeterManufacturers(const QString& searchStr)
{
    return DbLatestRecordSearch(*this, Q_FUNC_INFO).searchMeterManufacturers(searchStr);
}

QStringList DatabaseHandle::searchTestReason(const QString& searchStr)
{
    return DbLatestRecordSearch(*this, Q_FUNC_INFO).searchTestReason(searchStr);
}

QVector<qint64> DatabaseHandle::getRecordKeysOfLatestMeters()
{
    return DbLatestRecordSearch(*this, Q_FUNC_INFO).getRecordKeysOfLatestMeters();
}

QVector<qint64> DatabaseHandle::getRecordKeysOfLatestMeterStations()
{
    return DbLatestRecordSearch(*this, Q_FUNC_INFO).getRecordKeysOfLatestMeterStations();
}

QVector<qint64> DatabaseHandle::getRecordKeysOfLatestEvseChargers()
{
    return DbLatestRecordSearch(*this, Q_FUNC_INFO).getRecordKeysOfLatestEvseChargers();
}

QVector<qint64> DatabaseHandle::getRecordKeysOfLatestSequences(Sequence::SEQUENCE_DEVICE_TYPE deviceType)
{
    return DbLatestRecordSearch(*this, Q_FUNC_INFO).getRecordKeysOfLatestSequences(deviceType);
}

ErrorCodeString DatabaseHandle::addTag(const QString& tagName)
{
    return DbTagWriter(*this, Q_FUNC_INFO).addTag(tagName);
}

ErrorCodeString DatabaseHandle::renameTag(const QString& oldTagName, const QString& newTagName)
{
    return DbTagWriter(*this, Q_FUNC_INFO).renameTag(oldTagName, newTagName);
}

ErrorCodeString DatabaseHandle::tagItem(ItemTag::TagType tagType, const QString& itemId, const QString& tagName)
{
    return DbTagWriter(*this, Q_FUNC_INFO).tagItem(tagType, itemId, tagName);
}

ErrorCodeString DatabaseHandle::untagItem(ItemTag::TagType tagType, const QString& itemId, const QString& tagName)
{
    return DbTagWriter(*this, Q_FUNC_INFO).untagItem(tagType, itemId, tagName);
}

ErrorCodeString DatabaseHandle::bulkApplyTags(const QVector<ItemTag>& itemTags)
{
    return DbTagWriter(*this, Q_FUNC_INFO).bulkApplyTags(itemTags);
}

ErrorCodeString DatabaseHandle::clearAllTagsFromItem(ItemTag::TagType tagType, const QString& itemId)
{
    return DbTagWriter(*this, Q_FUNC_INFO).clearAllTagsFromItem(tagType, itemId);
}

ErrorCodeString DatabaseHandle::clearAllItemsFromTag(ItemTag::TagType tagType, const QString& tagName)
{
    return DbTagWriter(*this, Q_FUNC_INFO).clearAllItemsFromTag(tagType, tagName);
}

ErrorCodeString DatabaseHandle::clearAllTags(ItemTag::TagType iTagType)
{
    return DbTagWriter(*this, Q_FUNC_INFO).clearAllTags(iTagType);
}

ErrorCodeString DatabaseHandle::deleteTag(const QString& tagName)
{
    return DbTagWriter(*this, Q_FUNC_INFO).deleteTag(tagName);
}

// ---------------------------------------------------------------- test results

MeterStationSequenceResult DatabaseHandle::getMeterStationSequenceResult(qint64 recordKey)
{
    return DbResultReader(*this, Q_FUNC_INFO).byKey<MeterStationSequenceResult>(recordKey);
}

MeterSequenceResult DatabaseHandle::getMeterSequenceResult(qint64 recordKey)
{
    return DbResultReader(*this, Q_FUNC_INFO).byKey<MeterSequenceResult>(recordKey);
}

CtSequenceResult DatabaseHandle::getCtSequenceResult(qint64 recordKey)
{
    return DbResultReader(*this, Q_FUNC_INFO).byKey<CtSequenceResult>(recordKey);
}

VtSequenceResult DatabaseHandle::getVtSequenceResult(qint64 recordKey)
{
    return DbResultReader(*this, Q_FUNC_INFO).byKey<VtSequenceResult>(recordKey);
}

EvseSequenceResult DatabaseHandle::getEvseSequenceResult(qint64 recordKey)
{
    return DbResultReader(*this, Q_FUNC_INFO).byKey<EvseSequenceResult>(recordKey);
}

WfgTarget DatabaseHandle::getWaveformTarget(qint64 recordKey)
{
    return DbResultReader(*this, Q_FUNC_INFO).byKey<WfgTarget>(recordKey);
}

MetrologyResult DatabaseHandle::getMetrologyResult(qint64 recordKey)
{
    return DbResultReader(*this, Q_FUNC_INFO).byKey<MetrologyResult>(recordKey);
}

QVector<MeterTestResult> DatabaseHandle::getMeterTestResultsByMeterSequenceResultKey(qint64 key)
{
    return DbResultReader(*this, Q_FUNC_INFO).byParent<MeterTestResult>(key);
}

QVector<CtTestResult> DatabaseHandle::getCtTestResultsByCtSequenceResultKey(qint64 key)
{
    return DbResultReader(*this, Q_FUNC_INFO).byParent<CtTestResult>(key);
}

QVector<VtTestResult> DatabaseHandle::getVtTestResultsByVtSequenceResultKey(qint64 key)
{
    return DbResultReader(*this, Q_FUNC_INFO).byParent<VtTestResult>(key);
}

QVector<SiteScanTestResult> DatabaseHandle::getSiteScanTestResultsByMeterStationSequenceResultKey(qint64 key)
{
    return DbResultReader(*this, Q_FUNC_INFO).byParent<SiteScanTestResult>(key);
}

QVector<EvseTestResult> DatabaseHandle::getEvseTestResultsByEvseSequenceResultKey(qint64 key)
{
    return DbResultReader(*this, Q_FUNC_INFO).byParent<EvseTestResult>(key);
}

QVector<CtBurdenAndRatioMeasurement> DatabaseHandle::getCtBurdenAndRatioMeasurementsByCtTestResultKey(qint64 key)
{
    return DbResultReader(*this, Q_FUNC_INFO).byParent<CtBurdenAndRatioMeasurement>(key);
}

QVector<VtBurdenAndRatioMeasurement> DatabaseHandle::getVtBurdenAndRatioMeasurementsByVtTestResultKey(qint64 key)
{
    return DbResultReader(*this, Q_FUNC_INFO).byParent<VtBurdenAndRatioMeasurement>(key);
}

QVector<SiteScanChanResult> DatabaseHandle::getSiteScanChanResultsBySiteScanTestResultKey(qint64 key)
{
    return DbResultReader(*this, Q_FUNC_INFO).byParent<SiteScanChanResult>(key);
}

MeterStationSequenceResult DatabaseHandle::getMeterStationSequenceResult(const QString& sequenceResultId)
{
    return DbResultSearch(*this, Q_FUNC_INFO).meterStationSequenceResults(QStringLiteral("sequenceResultId"),
                                                                          sequenceResultId).value(0);
}

QVector<MeterStationSequenceResult> DatabaseHandle::getMeterStationSequenceResultsByMeterStationId(const QString& id)
{
    return DbResultSearch(*this, Q_FUNC_INFO).meterStationSequenceResults(QStringLiteral("meterStationId"), id);
}

MeterStationSequenceResult DatabaseHandle::getMeterStationSequenceResultWithMeterSequenceResultId(const QString& id)
{
    return DbResultSearch(*this, Q_FUNC_INFO).meterStationSequenceResultWith({QStringLiteral("meterSequenceResultId")}, id);
}

MeterStationSequenceResult DatabaseHandle::getMeterStationSequenceResultWithCtSequenceResultId(const QString& id)
{
    return DbResultSearch(*this, Q_FUNC_INFO).meterStationSequenceResultWith(
        {QStringLiteral("ctSequenceResultIdA"), QStringLiteral("ctSequenceResultIdB"), QStringLiteral("ctSequenceResultIdC")},
        id);
}

MeterStationSequenceResult DatabaseHandle::getMeterStationSequenceResultWithVtSequenceResultId(const QString& id)
{
    return DbResultSearch(*this, Q_FUNC_INFO).meterStationSequenceResultWith(
        {QStringLiteral("vtSequenceResultIdA"), QStringLiteral("vtSequenceResultIdB"), QStringLiteral("vtSequenceResultIdC")},
        id);
}

QVector<MeterSequenceResult> DatabaseHandle::getMeterSequenceResultsByMeterSerial(const QString& meterSerial)
{
    return DbResultSearch(*this, Q_FUNC_INFO).meterSequenceResults(QStringLiteral("meterSerial"), meterSerial);
}

QVector<CtSequenceResult> DatabaseHandle::getCtSequenceResultsByCtSerial(const QString& ctSerial)
{
    return DbResultSearch(*this, Q_FUNC_INFO).ctSequenceResults(QStringLiteral("ctSerial"), ctSerial);
}

QVector<VtSequenceResult> DatabaseHandle::getVtSequenceResultsByVtSerial(const QString& vtSerial)
{
    return DbResultSearch(*this, Q_FUNC_INFO).vtSequenceResults(QStringLiteral("vtSerial"), vtSerial);
}

QVector<EvseSequenceResult> DatabaseHandle::getEvseSequenceResultByChargerSerial(const QString& chargerSerial)
{
    return DbResultSearch(*this, Q_FUNC_INFO).evseSequenceResults(QStringLiteral("evseChargerSerial"), chargerSerial);
}

KeyValueArray DatabaseHandle::getAdmittanceResultsByStationId(const QString& meterStationId, const QDateTime& before,
                                                              qint32 limit, Qt::SortOrder order)
{
    return DbResultSearch(*this, Q_FUNC_INFO).admittanceResults(meterStationId, before, limit, order);
}

ErrorCodeString DatabaseHandle::saveMeterStationSequenceResult(const MeterStationSequenceResult& result)
{
    return DbResultWriter(*this, Q_FUNC_INFO).save(QVector<MeterStationSequenceResult>{result});
}

ErrorCodeString DatabaseHandle::saveMeterStationSequenceResult(const QVector<MeterStationSequenceResult>& results)
{
    return DbResultWriter(*this, Q_FUNC_INFO).save(results);
}

ErrorCodeString DatabaseHandle::saveMeterSequenceResult(const MeterSequenceResult& result)
{
    return DbResultWriter(*this, Q_FUNC_INFO).save(QVector<MeterSequenceResult>{result});
}

ErrorCodeString DatabaseHandle::saveMeterSequenceResult(const QVector<MeterSequenceResult>& results)
{
    return DbResultWriter(*this, Q_FUNC_INFO).save(results);
}

ErrorCodeString DatabaseHandle::saveCtSequenceResult(const CtSequenceResult& result)
{
    return DbResultWriter(*this, Q_FUNC_INFO).save(QVector<CtSequenceResult>{result});
}

ErrorCodeString DatabaseHandle::saveCtSequenceResult(const QVector<CtSequenceResult>& results)
{
    return DbResultWriter(*this, Q_FUNC_INFO).save(results);
}

ErrorCodeString DatabaseHandle::saveVtSequenceResult(const VtSequenceResult& result)
{
    return DbResultWriter(*this, Q_FUNC_INFO).save(QVector<VtSequenceResult>{result});
}

ErrorCodeString DatabaseHandle::saveVtSequenceResult(const QVector<VtSequenceResult>& results)
{
    return DbResultWriter(*this, Q_FUNC_INFO).save(results);
}

ErrorCodeString DatabaseHandle::saveEvseSequenceResult(const EvseSequenceResult& result)
{
    return DbResultWriter(*this, Q_FUNC_INFO).save(QVector<EvseSequenceResult>{result});
}

ErrorCodeString DatabaseHandle::saveEvseSequenceResult(const QVector<EvseSequenceResult>& results)
{
    return DbResultWriter(*this, Q_FUNC_INFO).save(results);
}

ErrorCodeString DatabaseHandle::deleteMeterStationSequenceResult(qint64 recordKey)
{
    return DbResultWriter(*this, Q_FUNC_INFO).run(DbResultWriter::genDeleteMeterStationSequenceResultQuery(recordKey));
}

ErrorCodeString DatabaseHandle::deleteMeterSequenceResult(qint64 recordKey)
{
    return DbResultWriter(*this, Q_FUNC_INFO).run(DbResultWriter::genDeleteMeterSequenceResultQuery(recordKey));
}

ErrorCodeString DatabaseHandle::deleteCtSequenceResult(qint64 recordKey)
{
    return DbResultWriter(*this, Q_FUNC_INFO).run(DbResultWriter::genDeleteCtSequenceResultQuery(recordKey));
}

ErrorCodeString DatabaseHandle::deleteVtSequenceResult(qint64 recordKey)
{
    return DbResultWriter(*this, Q_FUNC_INFO).run(DbResultWriter::genDeleteVtSequenceResultQuery(recordKey));
}

ErrorCodeString DatabaseHandle::deleteEvseSequenceResult(qint64 recordKey)
{
    return DbResultWriter(*this, Q_FUNC_INFO).run(DbResultWriter::genDeleteEvseSequenceResultQuery(recordKey));
}

ErrorCodeString DatabaseHandle::transferResultsFromPreviousRecordToNewRecord(const MeterStation& previous,
                                                                             const MeterStation& next)
{
    return DbResultTransfer(*this).transfer(previous, next);
}

ErrorCodeString DatabaseHandle::transferResultsFromPreviousRecordToNewRecord(const Meter& previous, const Meter& next)
{
    return DbResultTransfer(*this).transfer(previous, next);
}

ErrorCodeString DatabaseHandle::transferResultsFromPreviousRecordToNewRecord(const Ct& previous, const Ct& next)
{
    return DbResultTransfer(*this).transfer(previous, next);
}

ErrorCodeString DatabaseHandle::transferResultsFromPreviousRecordToNewRecord(const Vt& previous, const Vt& next)
{
    return DbResultTransfer(*this).transfer(previous, next);
}

ErrorCodeString DatabaseHandle::transferResultsFromPreviousRecordToNewRecord(const EvseCharger& previous,
                                                                             const EvseCharger& next)
{
    return DbResultTransfer(*this).transfer(previous, next);
}
