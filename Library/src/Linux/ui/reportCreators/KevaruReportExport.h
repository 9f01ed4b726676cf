#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/MeterStation.h"
#include "Common/structs/db/results/MeterStationSequenceResult.h"
#include "Common/ui/reportCreators/ReportCreatorPrefs.h"

#include <QDateTime>
#include <QString>

class DatabaseHandle;

// Composes the field tester's report of one stored station result, section by
// section in the report's order, and exports it to a USB drive. A section that
// cannot be drawn (a result kind the report has no section for, more results
// than a section takes, readings missing from the database) does not stop the
// report, but the export then fails with every such section and its reason.
class KevaruReportExport
{
public:
    explicit KevaruReportExport(DatabaseHandle& db) : m_db(db) {}

    // The station as it was tested: the revision the result names by key,
    // else the current revision of its id.
    MeterStation stationOf(const MeterStationSequenceResult& result);

    // Writes the whole report to pdfPath; *pages gets the page count.
    ErrorCodeString writeReport(const MeterStationSequenceResult& result, const MeterStation& station,
                                ReportCreatorPrefs prefs, const QString& pdfPath, int* pages = nullptr);

    // Writes the report of a saved result in a private temporary folder,
    // copies it to "/media/<driveFolder>/" under reportFileName() and flushes
    // the file systems; *copiedTo gets the file written on the drive.
    ErrorCodeString exportToDrive(const MeterStationSequenceResult& result, const QString& driveFolder,
                                  const ReportCreatorPrefs& prefs, QString* copiedTo = nullptr);

    // Station id (made a plain file name), the start date and the time of the
    // export in milliseconds since 1970: "ST-1-2025-06-27-1751036700000.pdf".
    static QString reportFileName(const QString& stationId, const QDateTime& startTime, qint64 nowMs);

private:
    DatabaseHandle& m_db;
};
