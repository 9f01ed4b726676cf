#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/ui/reportCreators/ReportCreatorPrefs.h"

#include <QDateTime>
#include <QPoint>
#include <QString>

#include <memory>

class EvseCharger;
class EvseSequenceResult;
class EvseTestResult;
class QTableWidget;
class ReportDocument;
class ReportTable;

// The PDF report of one charger's sequence result: a first page with the
// instrument, the site, the charger and its ports, then the results table with
// the test errors, the notes and the acknowledgement boxes. One creator per
// report, on the GUI thread; the charger and the result must outlive it, and
// the file is complete once it is gone.
class DromilReportCreator
{
public:
    DromilReportCreator(const ReportCreatorPrefs& prefs, const EvseCharger& charger, const EvseSequenceResult& result);
    ~DromilReportCreator();
    DromilReportCreator(const DromilReportCreator&) = delete;
    DromilReportCreator& operator=(const DromilReportCreator&) = delete;

    // The whole report; an error only when the file could not be opened.
    ErrorCodeString printReportToPdf();
    QString getFilePath() const;
    int pageCount() const;

    static QString getLocalDateTime(const QDateTime& dateTime);

private:
    void addEvseTestFirstPage();
    void addDeviceInfo();
    void addSiteChargerPortInfo();
    void drawAllResults();
    void drawPortSequenceResult(const EvseSequenceResult& result);
    void printTestErrors(const EvseSequenceResult& result);
    void drawNotes();
    void drawAcknowledgementSection();

    // A page break before a section that would pass the page-break line. A
    // section taller than a whole page, whose table then continues on the
    // next pages, needs room only for its start: its headings and the first
    // row of its table.
    void checkForNewPageNeeded(int sizeOfNextSection, int sizeOfItsStart);
    // The label in normal weight, the value in bold after it, shrunk to end
    // before `right`.
    void drawStandardLabelAndValue(QPoint at, const QString& label, const QString& value, int right);
    // The label in normal weight and the value in bold after it, ending at
    // the right margin; the value takes at most half the width. Returns where
    // the label starts.
    int drawRightAligned(int y, const QString& label, const QString& value);
    void fillTableWithResults(QTableWidget* table, const EvseSequenceResult& result) const;
    // The room the results take before their table is drawn.
    int getTableHeight() const;
    static int getNumberOfErrorsInPortSequenceResult(const EvseSequenceResult& result);
    int secondColumn() const;

    const EvseCharger& reportCharger;
    const EvseSequenceResult& reportSequenceResult;
    ReportCreatorPrefs thisPrefs;
    std::unique_ptr<ReportDocument> m_document;
    std::unique_ptr<ReportTable> m_tables;
};
