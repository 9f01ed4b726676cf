#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/KeyValues.h"
#include "Common/structs/db/MeterStation.h"
#include "Common/structs/db/results/MeterStationSequenceResult.h"
#include "Common/structs/staticStructs/Service.h"
#include "Common/ui/reportCreators/KevaruReportContext.h"
#include "Common/ui/reportCreators/ReportCreatorPrefs.h"

#include <QVector>

#include <memory>

class ReportDocument;
class ReportTable;

// The PDF report of one meter station's sequence result on the field tester:
// page 1 with the device, station and session, then one section per test.
// Each section draws at the running position and starts new pages as needed;
// finishDocument() completes the file. Lives on the GUI thread for one export.
class KevaruReportCreator
{
public:
    KevaruReportCreator(const ReportCreatorPrefs& nPrefs, const MeterStationSequenceResult& siteResult,
                        const MeterStation& mSite);
    // A report abandoned before finishDocument() keeps the pages drawn so far.
    ~KevaruReportCreator();
    KevaruReportCreator(const KevaruReportCreator&) = delete;
    KevaruReportCreator& operator=(const KevaruReportCreator&) = delete;

    // Whether the output file could be created; every section fails when not.
    bool isOpen() const;
    int pageCount() const;

    ErrorCodeString addSiteTestFirstPage();
    ErrorCodeString drawSiteScanInfo();
    ErrorCodeString drawAFALTable();
    ErrorCodeString drawMeterAccuracyData(const MeterTestResult& result);
    ErrorCodeString drawMeterDemandData(const MeterTestResult& result);
    ErrorCodeString drawMeterEnergyDeliveryData(const MeterTestResult& result);
    ErrorCodeString drawMeterTimeRunData(const MeterTestResult& result);
    ErrorCodeString drawMeterTimedRegisterData(const MeterTestResult& result);
    ErrorCodeString drawCtVerificationData(const QVector<CtTestResult>& resVector);
    ErrorCodeString drawVtVerificationData(const QVector<VtTestResult>& resVector);
    ErrorCodeString drawRatioWithBurdenData(const QVector<CtTestResult>& resVector);
    // Rows of DatabaseHandle::getAdmittanceResultsByStationId, newest first.
    ErrorCodeString drawAdmittanceData(const QVector<KeyValues>& historicalAdmResults);
    ErrorCodeString drawLinearHarmonicsChart();
    ErrorCodeString drawLogarithmicHarmonicsChart();
    // Numbers the last page and closes the file.
    void finishDocument();

private:
    ErrorCodeString notOpen() const;
    ErrorCodeString drawMeterTest(const MeterTestResult& result, TestSetup::TestType kind);

    MeterStationSequenceResult sequenceResult;
    MeterStation site;
    Service siteService;
    QVector<QColor> phColors;
    ReportCreatorPrefs thisPrefs;
    std::unique_ptr<ReportDocument> m_document;
    std::unique_ptr<ReportTable> m_tables;
    std::unique_ptr<KevaruReportContext> m_context;
};
