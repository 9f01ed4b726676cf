#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/CompanyVehicleLibrary.h"
#include "Common/structs/db/CtLibrary.h"
#include "Common/structs/db/EvseChargerLibrary.h"
#include "Common/structs/db/LocationCodeLibrary.h"
#include "Common/structs/db/MeterLibrary.h"
#include "Common/structs/db/SynthWaveform.h"
#include "Common/structs/db/VtLibrary.h"

#include <QString>
#include <QStringList>
#include <QVector>

class DbRecordTrees;
class DbSession;

// The libraries (location codes, meter, CT, VT and charger models, company
// vehicles) and the stored waveforms: readers, lists, saves and deletes.
class LibraryStore
{
public:
    LibraryStore(DbSession& session, DbRecordTrees& trees) : session(session), trees(trees) {}

    // By key: the row exactly as stored; with getLatestCor the current row of
    // the item the keyed row belongs to. By identifying value: the item's
    // current row. CT and VT libraries come with their ratio rows, charger
    // libraries with their ports, in stored order; an entry without them
    // reads as missing. The lists give the identifying value of every current
    // item, ascending (forms numerically; waveform names in the order their
    // current rows were stored).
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

    // Saves follow "Record writing" (DatabaseHandle).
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

    // Hard deletes by record key: the row, its child rows, and linked rows
    // that only this row used. Other revisions stay. One transaction each.
    ErrorCodeString deleteLocationCodeLibrary(qint64 recordKey);
    ErrorCodeString deleteMeterLibrary(qint64 recordKey);
    ErrorCodeString deleteCtLibrary(qint64 recordKey);
    ErrorCodeString deleteVtLibrary(qint64 recordKey);
    ErrorCodeString deleteEvseLibrary(qint64 recordKey);
    ErrorCodeString deleteCompanyVehicleLibrary(qint64 recordKey);
    ErrorCodeString deleteSynthWaveform(qint64 recordKey);

private:
    DbSession& session;
    DbRecordTrees& trees;
};
