#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/Meter.h"
#include "Common/structs/db/results/MeterSequenceResult.h"
#include "Common/structs/staticStructs/Service.h"
#include "Common/ui/reportCreators/ReportCreatorPrefs.h"

#include <QVector>

#include <memory>

class QTableWidget;
class ReportDocument;
class ReportTable;

// The PDF report of one meter sequence result: a first page with the device,
// meter and session, the as-found/as-left and meter-readings tables, then one
// block per test with its figures beside a phasor diagram. One creator per
// report, on the GUI thread; the file is complete once the creator is gone.
class PazzikReportCreator
{
public:
    PazzikReportCreator(const ReportCreatorPrefs& prefs, const MeterSequenceResult& result, const Meter& meter);
    ~PazzikReportCreator();
    PazzikReportCreator(const PazzikReportCreator&) = delete;
    PazzikReportCreator& operator=(const PazzikReportCreator&) = delete;

    // Draws the whole report. Results of a kind the report has no block for
    // are named in the error returned; the rest of the report is still drawn.
    ErrorCodeString printReportToPdf();
    QString getFilePath() const;
    int pageCount() const;

private:
    void addFirstPage();
    void drawAFALTable();
    void drawMeterReadingsTable(bool alignLeft, double yOffset);
    void drawTestBlock(const MeterTestResult& result);
    void drawSecondaryPhasor(const MetrologyResult& result, int xOffset);

    Meter reportMeter;
    MeterSequenceResult reportSequenceResult;
    Service sequenceService;
    QVector<QColor> phColors;
    ReportCreatorPrefs thisPrefs;
    std::unique_ptr<ReportDocument> m_document;
    std::unique_ptr<ReportTable> m_tables;
};
