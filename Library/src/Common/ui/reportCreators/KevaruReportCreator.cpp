/*
 * Owns the data and drawing objects of one report and runs each section on demand. The constructor
 * copies its inputs, opens the document and ties everything together in a context of references,
 * which each section object receives for the length of one call. Sections draw at the document's
 * shared position, so the order of calls is the order in the file. A call on a document that is
 * not open returns an error before any section is built, and finishDocument() comes last.
 */
#include "KevaruReportCreator.h"

#include "Common/ui/reportCreators/KevaruAdmittanceSection.h"
#include "Common/ui/reportCreators/KevaruFirstPage.h"
#include "Common/ui/reportCreators/KevaruHarmonicsCharts.h"
#include "Common/ui/reportCreators/KevaruMeterSection.h"
#include "Common/ui/reportCreators/KevaruRatioBurdenSection.h"
#include "Common/ui/reportCreators/KevaruSiteScanSection.h"
#include "Common/ui/reportCreators/KevaruVerificationSection.h"
#include "Common/ui/reportCreators/ReportDocument.h"
#include "Common/ui/reportCreators/ReportTable.h"

// The context keeps references to the member copies, not to the arguments, so the caller's objects
// need not outlive this call. phColors is indexed by phase, 0 to 2 for A to C, in step with
// phChar().
KevaruReportCreator::KevaruReportCreator(const ReportCreatorPrefs& nPrefs,
                                         const MeterStationSequenceResult& siteResult, const MeterStation& mSite)
    : sequenceResult(siteResult),
      site(mSite),
      siteService(mSite.stationService),
      phColors{nPrefs.colorPhaseA, nPrefs.colorPhaseB, nPrefs.colorPhaseC},
      thisPrefs(nPrefs)
{
    const ReportFonts& fonts = ReportFonts::kevaru();
    // The document comes first because the table renderer is built on it, and the context needs
    // both. The members are declared in the same order, so destruction runs backwards and the
    // context and the renderer go before the document they refer to.
    m_document = std::make_unique<ReportDocument>(
        thisPrefs, QStringLiteral("Meter ") + thisPrefs.nomSite + QStringLiteral(" Test Report"), fonts.title,
        fonts.small);
    m_tables = std::make_unique<ReportTable>(*m_document, fonts.table, fonts.header2, phColors, ReportTable::Style{});
    m_context = std::make_unique<KevaruReportContext>(
        KevaruReportContext{*m_document, *m_tables, sequenceResult, site, siteService, thisPrefs, phColors});
}

// Defined here because the header only forward-declares ReportDocument and ReportTable, and
// unique_ptr needs the complete types to delete them.
KevaruReportCreator::~KevaruReportCreator() = default;

bool KevaruReportCreator::isOpen() const
{
    return m_document->isOpen();
}

int KevaruReportCreator::pageCount() const
{
    return m_document->pageNum;
}

ErrorCodeString KevaruReportCreator::notOpen() const
{
    return ErrorCodeString(ERR_FILE_OPEN, QStringLiteral("Failed to open ") + thisPrefs.reportFileName);
}

ErrorCodeString KevaruReportCreator::addSiteTestFirstPage()
{
    if (!isOpen())
        return notOpen();
    // The section's draw() hands back no error to pass on, so an open document means success here.
    KevaruFirstPage(*m_context).draw();
    return ErrorCodeString();
}

ErrorCodeString KevaruReportCreator::drawSiteScanInfo()
{
    // The section object is a temporary built on the context; what carries over to the next
    // section is the state of the shared document, such as its y.
    return isOpen() ? KevaruSiteScanSection(*m_context).draw() : notOpen();
}

ErrorCodeString KevaruReportCreator::drawAFALTable()
{
    return isOpen() ? KevaruVerificationSection(*m_context).drawAfAl() : notOpen();
}

// Common path of the five meter test methods. The kind comes from the method that was called;
// result.testType is not consulted here, so the caller must pick the method that fits the result.
ErrorCodeString KevaruReportCreator::drawMeterTest(const MeterTestResult& result, TestSetup::TestType kind)
{
    if (!isOpen())
        return notOpen();
    KevaruMeterSection(*m_context).draw(result, kind);
    return ErrorCodeString();
}

ErrorCodeString KevaruReportCreator::drawMeterAccuracyData(const MeterTestResult& result)
{
    return drawMeterTest(result, TestSetup::MeterAccuracy);
}

ErrorCodeString KevaruReportCreator::drawMeterDemandData(const MeterTestResult& result)
{
    return drawMeterTest(result, TestSetup::MeterDemand);
}

ErrorCodeString KevaruReportCreator::drawMeterEnergyDeliveryData(const MeterTestResult& result)
{
    return drawMeterTest(result, TestSetup::MeterEnergyDelivery);
}

ErrorCodeString KevaruReportCreator::drawMeterTimeRunData(const MeterTestResult& result)
{
    return drawMeterTest(result, TestSetup::MeterTimeRun);
}

ErrorCodeString KevaruReportCreator::drawMeterTimedRegisterData(const MeterTestResult& result)
{
    return drawMeterTest(result, TestSetup::MeterTimedRegister);
}

ErrorCodeString KevaruReportCreator::drawCtVerificationData(const QVector<CtTestResult>& resVector)
{
    return isOpen() ? KevaruVerificationSection(*m_context).drawCt(resVector) : notOpen();
}

ErrorCodeString KevaruReportCreator::drawVtVerificationData(const QVector<VtTestResult>& resVector)
{
    return isOpen() ? KevaruVerificationSection(*m_context).drawVt(resVector) : notOpen();
}

ErrorCodeString KevaruReportCreator::drawRatioWithBurdenData(const QVector<CtTestResult>& resVector)
{
    return isOpen() ? KevaruRatioBurdenSection(*m_context).draw(resVector) : notOpen();
}

ErrorCodeString KevaruReportCreator::drawAdmittanceData(const QVector<KeyValues>& historicalAdmResults)
{
    return isOpen() ? KevaruAdmittanceSection(*m_context).draw(historicalAdmResults) : notOpen();
}

ErrorCodeString KevaruReportCreator::drawLinearHarmonicsChart()
{
    return isOpen() ? KevaruHarmonicsCharts(*m_context).drawLinear() : notOpen();
}

ErrorCodeString KevaruReportCreator::drawLogarithmicHarmonicsChart()
{
    return isOpen() ? KevaruHarmonicsCharts(*m_context).drawLogarithmic() : notOpen();
}

void KevaruReportCreator::finishDocument()
{
    m_document->finish();
}
