#pragma once

#include "Common/database/DatabaseHandle.h"
#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/LocationCodeLibrary.h"
#include "Common/structs/db/MeterStation.h"

#include <QDateTime>
#include <QSet>
#include <QStringList>
#include <QVector>

#include <functional>

// Imports meter stations (site, meter, CTs, VTs) from a comma-separated file
// into the field tester's database, in two calls: parseCsv builds one
// station per data row, saveToDb merges them with the stored records by their
// identifying texts and writes what is new or changed as new revisions. One
// importer serves one import; errors for the import log collect in
// getErrorLog().
class KevaruDataImporter
{
public:
    // Stations are written in calls of at most this many.
    static constexpr int saveSliceSize = 1000;

    KevaruDataImporter();
    // On another database file (the path goes through RootPath).
    explicit KevaruDataImporter(const QString& databasePath);

    // What saveToDb has done of how much (stations matched, then stations
    // written); called on the importer's thread.
    using Progress = std::function<void(int done, int total)>;

    ErrorCodeString parseCsv(const QString& path);
    ErrorCodeString saveToDb(const Progress& progress = Progress());

    QVector<MeterStation> getBuiltSites() const { return builtSites; }
    QStringList getErrorLog() const { return errors; }

private:
    ErrorCodeString fail(const QString& message);
    MeterStation buildStation(const QStringList& header, const QStringList& fields) const;
    QString imageProblem(const QString& cell) const;

    QVector<MeterStation> builtSites;
    DatabaseHandle db;
    QStringList errors;
    // The file line each built station came from, for the log.
    QVector<int> builtRows;
    QDateTime cdt;
};
