/*
 * Carries out the library and waveform operations by building a short-lived helper for each call
 * and handing it the shared session. Deletes go to the key deleter, saves to the record writer,
 * which also gets the shared record trees, single records mostly to the library reader, and lists
 * to the item lister. The store keeps no record between calls. Every helper is given Q_FUNC_INFO,
 * which expands to the signature of the function it is written in, so it must stay in each method:
 * moved into a common helper, it would log that helper's name instead.
 */
#include "LibraryStore.h"

#include "Common/database/DbItemLists.h"
#include "Common/database/DbKeyDeletes.h"
#include "Common/database/DbRecordWriter.h"
#include "Common/database/DbRevisionQuery.h"
#include "Common/database/DbRowReader.h"
#include "Common/database/DbSession.h"
#include "Common/database/libraries/DbLibraryReader.h"

// The template argument alone selects what is deleted. All deletes here take a plain qint64, so a
// wrong type would still compile and apply the key to another kind of record.
ErrorCodeString LibraryStore::deleteLocationCodeLibrary(qint64 recordKey)
{
    return DbKeyDeletes(session, Q_FUNC_INFO).remove<LocationCodeLibrary>(recordKey);
}

ErrorCodeString LibraryStore::deleteMeterLibrary(qint64 recordKey)
{
    return DbKeyDeletes(session, Q_FUNC_INFO).remove<MeterLibrary>(recordKey);
}

ErrorCodeString LibraryStore::deleteCtLibrary(qint64 recordKey)
{
    return DbKeyDeletes(session, Q_FUNC_INFO).remove<CtLibrary>(recordKey);
}

ErrorCodeString LibraryStore::deleteVtLibrary(qint64 recordKey)
{
    return DbKeyDeletes(session, Q_FUNC_INFO).remove<VtLibrary>(recordKey);
}

ErrorCodeString LibraryStore::deleteEvseLibrary(qint64 recordKey)
{
    return DbKeyDeletes(session, Q_FUNC_INFO).remove<EvseChargerLibrary>(recordKey);
}

ErrorCodeString LibraryStore::deleteCompanyVehicleLibrary(qint64 recordKey)
{
    return DbKeyDeletes(session, Q_FUNC_INFO).remove<CompanyVehicleLibrary>(recordKey);
}

ErrorCodeString LibraryStore::deleteSynthWaveform(qint64 recordKey)
{
    return DbKeyDeletes(session, Q_FUNC_INFO).remove<SynthWaveform>(recordKey);
}

// Unlike the deletes and reads, a save also passes the trees on to the writer. The error code
// comes back to the caller unchanged.
ErrorCodeString LibraryStore::saveLocationCodeLibrary(const LocationCodeLibrary& library)
{
    return DbRecordWriter(session, trees, Q_FUNC_INFO).save(library);
}

// The whole list goes to the writer in one call instead of looping over the single save, so the
// writer decides how the rows are grouped and what a failure in the middle means.
ErrorCodeString LibraryStore::saveLocationCodeLibrary(const QVector<LocationCodeLibrary>& libraries)
{
    return DbRecordWriter(session, trees, Q_FUNC_INFO).save(libraries);
}

ErrorCodeString LibraryStore::saveMeterLibrary(const MeterLibrary& library)
{
    return DbRecordWriter(session, trees, Q_FUNC_INFO).save(library);
}

ErrorCodeString LibraryStore::saveMeterLibrary(const QVector<MeterLibrary>& libraries)
{
    return DbRecordWriter(session, trees, Q_FUNC_INFO).save(libraries);
}

// Takes the same path as the single saveMeterLibrary; only the signature passed for the log
// differs.
ErrorCodeString LibraryStore::saveMeterLibraryForm(const MeterLibrary& library)
{
    return DbRecordWriter(session, trees, Q_FUNC_INFO).save(library);
}

ErrorCodeString LibraryStore::saveCtLibrary(const CtLibrary& library)
{
    return DbRecordWriter(session, trees, Q_FUNC_INFO).save(library);
}

ErrorCodeString LibraryStore::saveCtLibrary(const QVector<CtLibrary>& libraries)
{
    return DbRecordWriter(session, trees, Q_FUNC_INFO).save(libraries);
}

ErrorCodeString LibraryStore::saveVtLibrary(const VtLibrary& library)
{
    return DbRecordWriter(session, trees, Q_FUNC_INFO).save(library);
}

ErrorCodeString LibraryStore::saveVtLibrary(const QVector<VtLibrary>& libraries)
{
    return DbRecordWriter(session, trees, Q_FUNC_INFO).save(libraries);
}

ErrorCodeString LibraryStore::saveEvseLibrary(const EvseChargerLibrary& library)
{
    return DbRecordWriter(session, trees, Q_FUNC_INFO).save(library);
}

ErrorCodeString LibraryStore::saveCompanyVehicleLibrary(const CompanyVehicleLibrary& vehicle)
{
    return DbRecordWriter(session, trees, Q_FUNC_INFO).save(vehicle);
}

ErrorCodeString LibraryStore::saveSynthWaveform(const SynthWaveform& waveform)
{
    return DbRecordWriter(session, trees, Q_FUNC_INFO).save(waveform);
}

// The flag chooses between two revision queries. If row 5 was later replaced by row 9 of the same
// item, key 5 gives row 5 with false and row 9 with true.
LocationCodeLibrary LibraryStore::getLocationCodeLibrary(qint64 recordKey, bool getLatestCor)
{
    return DbLibraryReader(session, Q_FUNC_INFO).get<LocationCodeLibrary>(recordKey, getLatestCor);
}

// Searches by identifying value, so the table's current row is returned and no older revision can
// be reached this way. An unknown code gives a default record, not an error.
LocationCodeLibrary LibraryStore::getLocationCodeLibrary(const QString& locationCode)
{
    return DbLibraryReader(session, Q_FUNC_INFO).get<LocationCodeLibrary>(locationCode);
}

QStringList LibraryStore::getAllLocationCodeLibraries()
{
    return DbItemLists(session, Q_FUNC_INFO).ids(QStringLiteral("LocationCodeLibrary"), QStringLiteral("locationCode"));
}

MeterLibrary LibraryStore::getMeterLibrary(qint64 recordKey, bool getLatestCor)
{
    return DbLibraryReader(session, Q_FUNC_INFO).get<MeterLibrary>(recordKey, getLatestCor);
}

MeterLibrary LibraryStore::getMeterLibraryModel(const QString& model)
{
    return DbLibraryReader(session, Q_FUNC_INFO).get<MeterLibrary>(model);
}

// The form is not the value that DbLibraryReader searches by, so this asks the row reader directly
// with the column named. Bypassing complete() loses nothing, because meter libraries have no child
// rows to read.
MeterLibrary LibraryStore::getMeterLibraryForm(const QString& form)
{
    return DbRowReader(session, Q_FUNC_INFO)
        .first<MeterLibrary>(DbRevisionQuery::currentBy(QStringLiteral("MeterLibrary"), QStringLiteral("meterForm"), form))
        .value_or(MeterLibrary());
}

QStringList LibraryStore::getAllMeterLibraryByForm()
{
    return DbItemLists(session, Q_FUNC_INFO).ids(QStringLiteral("MeterLibrary"), QStringLiteral("meterForm"), QStringLiteral("meterForm"));
}

// The ratios are read with the record. If that step reports false the result is a default
// CtLibrary, which looks the same to the caller as an unknown key.
CtLibrary LibraryStore::getCtLibrary(qint64 recordKey, bool getLatestCor)
{
    return DbLibraryReader(session, Q_FUNC_INFO).get<CtLibrary>(recordKey, getLatestCor);
}

CtLibrary LibraryStore::getCtLibrary(const QString& model)
{
    return DbLibraryReader(session, Q_FUNC_INFO).get<CtLibrary>(model);
}

VtLibrary LibraryStore::getVtLibrary(qint64 recordKey, bool getLatestCor)
{
    return DbLibraryReader(session, Q_FUNC_INFO).get<VtLibrary>(recordKey, getLatestCor);
}

VtLibrary LibraryStore::getVtLibrary(const QString& model)
{
    return DbLibraryReader(session, Q_FUNC_INFO).get<VtLibrary>(model);
}

SynthWaveform LibraryStore::getSynthWaveform(qint64 recordKey, bool getLatestCor)
{
    return DbLibraryReader(session, Q_FUNC_INFO).get<SynthWaveform>(recordKey, getLatestCor);
}

SynthWaveform LibraryStore::getSynthWaveform(const QString& waveFormName)
{
    return DbLibraryReader(session, Q_FUNC_INFO).get<SynthWaveform>(waveFormName);
}

// The column passed here sets the order of the list and is not the value listed: names come back
// by the time their current rows were stored, not alphabetically.
QStringList LibraryStore::getAllSynthWaveformNames()
{
    return DbItemLists(session, Q_FUNC_INFO).ids(QStringLiteral("SynthWaveform"), QStringLiteral("insertedDateTime"));
}

// Ports are filled in under the same rule as the CT and VT ratios, whether the row is found by key
// or by model.
EvseChargerLibrary LibraryStore::getEvseChargerLibrary(qint64 recordKey, bool getLatestCor)
{
    return DbLibraryReader(session, Q_FUNC_INFO).get<EvseChargerLibrary>(recordKey, getLatestCor);
}

EvseChargerLibrary LibraryStore::getEvseChargerLibrary(const QString& model)
{
    return DbLibraryReader(session, Q_FUNC_INFO).get<EvseChargerLibrary>(model);
}

QStringList LibraryStore::getAllEvseChargerLibraryModels()
{
    return DbItemLists(session, Q_FUNC_INFO).ids(QStringLiteral("EvseChargerLibrary"), QStringLiteral("chargerModel"));
}

CompanyVehicleLibrary LibraryStore::getCompanyVehicleLibrary(qint64 recordKey, bool getLatestCor)
{
    return DbLibraryReader(session, Q_FUNC_INFO).get<CompanyVehicleLibrary>(recordKey, getLatestCor);
}

CompanyVehicleLibrary LibraryStore::getCompanyVehicleLibrary(const QString& vehicleVin)
{
    return DbLibraryReader(session, Q_FUNC_INFO).get<CompanyVehicleLibrary>(vehicleVin);
}

QStringList LibraryStore::getAllCompanyVehicleLibraryVins()
{
    return DbItemLists(session, Q_FUNC_INFO).ids(QStringLiteral("CompanyVehicleLibrary"), QStringLiteral("vehicleVin"));
}
