/*
 * Lays out a meter test report as a PDF, section by section, on one shared page document. The
 * constructor already opens the output file, so printReportToPdf checks for failure first, then
 * draws the first page, the optional tables and the blocks of the test results. The sections share
 * doc.y, the running vertical position: each starts from it and leaves it moved on for the next.
 * Tables and test blocks ask for a page break before they draw, because nothing drawn can be moved
 * afterwards. The painter stays open until the creator, and with it the document, is destroyed.
 */
#include "PazzikReportCreator.h"

#include "Common/ui/reportCreators/MeterTestFigures.h"
#include "Common/ui/reportCreators/ReportDates.h"
#include "Common/ui/reportCreators/ReportDocument.h"
#include "Common/ui/reportCreators/ReportFonts.h"
#include "Common/ui/reportCreators/ReportForm.h"
#include "Common/ui/reportCreators/ReportPhasor.h"
#include "Common/ui/reportCreators/ReportTable.h"
#include "Common/ui/reportCreators/ReportText.h"

#include <QDebug>
#include <QPainter>
#include <QPrinter>
#include <QTableWidget>

#include <memory>

namespace {
constexpr int diagramHeight = 960;

const ReportFonts& fonts()
{
    return ReportFonts::pazzik();
}

// Both helpers take the font by value and return a changed copy, so the shared set behind fonts()
// stays as it was built.
constexpr auto bold = &ReportFonts::bold;
constexpr auto underlined = &ReportFonts::underlined;
}

// phColors keeps the order A, B, C because drawSecondaryPhasor picks a colour by phase index 0 to
// 2.
PazzikReportCreator::PazzikReportCreator(const ReportCreatorPrefs& prefs, const MeterSequenceResult& result,
                                         const Meter& meter)
    : reportMeter(meter),
      reportSequenceResult(result),
      sequenceService(result.service),
      phColors{prefs.colorPhaseA, prefs.colorPhaseB, prefs.colorPhaseC},
      thisPrefs(prefs)
{
    // Creating the document makes the output folder and opens the file, so a failure shows only
    // through isOpen(). It must exist before m_tables, which is built on it; the header declares
    // them in the same order, so the tables are destroyed first.
    m_document = std::make_unique<ReportDocument>(thisPrefs, QStringLiteral("Meter Test Report"), fonts().title,
                                                  fonts().small);
    m_tables = std::make_unique<ReportTable>(*m_document, fonts().table, fonts().header2, phColors,
                                             ReportTable::Style{false, false});
}

// Defined here because the header only forward-declares ReportDocument and ReportTable, and
// unique_ptr needs the complete types to delete them.
PazzikReportCreator::~PazzikReportCreator() = default;

QString PazzikReportCreator::getFilePath() const
{
    return thisPrefs.reportFileName;
}

// Reads 1 before anything is drawn, since the page counter starts there; the count is final only
// after printReportToPdf.
int PazzikReportCreator::pageCount() const
{
    return m_document->pageNum;
}

ErrorCodeString PazzikReportCreator::printReportToPdf()
{
    if (!m_document->isOpen())
        return ErrorCodeString(ERR_FILE_OPEN, QStringLiteral("Failed to open ") + thisPrefs.reportFileName);
    const bool hasReadings = reportSequenceResult.hasMeterReadingsTest();
    addFirstPage();
    // Remembers where the form ended: drawAFALTable moves doc.y on, and the readings table has to
    // go back to this height to stand beside it.
    const double firstPageEnd = m_document->y;
    if (thisPrefs.includeAfAl)
        drawAFALTable();
    if (hasReadings)
        drawMeterReadingsTable(!thisPrefs.includeAfAl, firstPageEnd);

    QStringList notDrawn;
    bool testPages = false;
    for (const MeterTestResult& result : reportSequenceResult.results) {
        // Drive results ahead of the first other result are passed over without opening a page, so
        // a sequence of nothing else gets no test pages.
        if (!testPages && result.testType == TestSetup::MeterDrive)
            continue;
        if (!testPages) {
            m_document->forceAddNewPage();
            testPages = true;
        }
        // A drawable type gets a block, drive and readings results are passed over silently, and
        // any other type is logged and collected for the returned error while the loop goes on.
        if (MeterTestFigures::isDrawn(result.testType)) {
            drawTestBlock(result);
        } else if (result.testType != TestSetup::MeterDrive && result.testType != TestSetup::MeterReadings) {
            qWarning() << Q_FUNC_INFO << "Invalid test type";
            // Index and iteration are shown one higher than stored: testIndex 0 with testIteration
            // 1 reads "test 1-2".
            notDrawn << QStringLiteral("test %1-%2 of type %3")
                            .arg(result.testIndex + 1)
                            .arg(result.testIteration + 1)
                            .arg(qint32(result.testType));
        }
    }
    // forceAddNewPage numbers a page as it leaves it, so the last page still lacks its number
    // here. finish() writes one too, so it must not follow this call.
    m_document->addPageNum(m_document->pageNum);
    if (!notDrawn.isEmpty())
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Report written without results of a kind it cannot "
                                                            "show: ")
                                                 + notDrawn.join(QStringLiteral(", ")));
    return ErrorCodeString();
}

// Builds the form row by row with a local y that starts 80 below the header. Most columns are
// quarters of the page width, and the widths in a row must add up to the full width for the frame
// to close at the right edge.
void PazzikReportCreator::addFirstPage()
{
    ReportDocument& doc = *m_document;
    const MeterSequenceResult& result = reportSequenceResult;
    const Meter& meter = reportMeter;
    doc.addReportHeader();
    doc.y += 80;
    doc.painter().setBrush(Qt::NoBrush);
    ReportForm form(doc, bold(fonts().reg), fonts().table, bold(fonts().small));
    const double W = doc.width();
    const double d = W / 4;
    const double hCell = form.cellHeight();
    double y = doc.y;
    const auto section = [&](const QString& title) {
        form.sectionHead(y, title);
        y += form.headHeight();
    };
    // Captures y by reference, so a cell lands on whichever row y has reached; adding hCell to y
    // starts the next row.
    const auto cell = [&](const QString& label, double x, double width, const QString& value) {
        form.cell(x, y, width, label, value);
    };
    const auto fixed = [](double value, int decimals) { return QString::number(value, 'f', decimals); };

    section(QStringLiteral("Device Information"));
    cell(QStringLiteral("Model:"), 0, d, result.deviceModel);
    cell(QStringLiteral("Software Version:"), d, d, result.deviceSoftwareRev.toString());
    cell(QStringLiteral("Serial Number:"), 2 * d, d, result.deviceSerial);
    cell(QStringLiteral("Calibration Date:"), 3 * d, d, ReportDates::local(result.deviceCalDate));
    y += hCell + 80;

    section(QStringLiteral("Meter Information"));
    cell(QStringLiteral("Model:"), 0, 2 * d, meter.meterModel);
    cell(QStringLiteral("Manufacturer:"), 2 * d, 2 * d, meter.meterManufacturer);
    y += hCell;
    // The label is the user's own wording plus a colon; an empty preference leaves just the colon.
    cell(thisPrefs.nomMeterSN + QLatin1Char(':'), 0, d, meter.meterSerial);
    cell(QStringLiteral("Catalog #:"), d, d, meter.meterCatalogNum);
    // Number and base are joined without a space: a form of 9 with base "S" reads "9S".
    cell(QStringLiteral("Form:"), 2 * d, d, QString::number(meter.meterForm) + meter.meterBase);
    cell(QStringLiteral("Kh/Kt:"), 3 * d, d, fixed(meter.meterKh, 3) + QStringLiteral(" / ") + fixed(meter.meterKt, 3));
    y += hCell;
    const auto insetCell = [&](const QString& label, double x, double width, const QString& value) {
        form.cell(x, y, width, label, value, 20, 20);
    };
    // The five widths of this row are fractions of the page that sum to one: 0.25 + 0.1 + 0.15 +
    // 0.25 + 0.25.
    insetCell(QStringLiteral("TA:"), 0, 0.25 * W, fixed(meter.meterTA, 2) + QStringLiteral(" A"));
    insetCell(QStringLiteral("Class:"), 0.25 * W, 0.1 * W, QString::number(meter.meterClass));
    insetCell(QStringLiteral("Multiplier:"), 0.35 * W, 0.15 * W, fixed(meter.multiplier, 2));
    insetCell(QStringLiteral("Voltage:"), 0.5 * W, 0.25 * W, fixed(meter.meterVoltage, 2) + QStringLiteral(" V"));
    insetCell(QStringLiteral("Accuracy Class:"), 0.75 * W, 0.25 * W, fixed(meter.meterAccuracyClass, 2));
    y += hCell;
    cell(thisPrefs.nomUtilitySerial + QLatin1Char(':'), 0, d, meter.meterUtilitySerial);
    cell(thisPrefs.nomCommSerial + QLatin1Char(':'), d, d, meter.meterComSerial);
    form.capabilities(2 * d, y, 2 * d, QStringLiteral("Capabilities:"),
                      {{QStringLiteral("Bidirectional"), meter.isBidirectional},
                       {QStringLiteral("KYZ"), meter.hasKYZ},
                       {QStringLiteral("Demand"), meter.hasDemand},
                       {QStringLiteral("Vec. Arithmetic"), meter.vectorialArithmatic}},
                      true);
    y += hCell + 80;

    section(QStringLiteral("Test Session Information"));
    cell(QStringLiteral("Service:"), 0, 2 * d, result.service);
    cell(QStringLiteral("Sequence Name:"), 2 * d, 2 * d, result.sequenceName);
    y += hCell;
    cell(QStringLiteral("Socket Serial #:"), 0, d, result.socketSerial);
    cell(QStringLiteral("Tech:"), d, d, result.userName);
    cell(QStringLiteral("Test Date:"), 2 * d, d, ReportDates::local(result.startTime));
    cell(QStringLiteral("Test Location:"), 3 * d, d, result.testLocation);
    y += hCell;
    const bool registration = thisPrefs.useRegistration;
    cell(QStringLiteral("Tolerance:"), 0, d / 2, fixed(result.tolerance, 2) + QStringLiteral(" %"));
    // Registration is the error plus 100: an average error of -0.125 shows as "99.875", or as
    // "-0.125%" when registration is off.
    cell(QStringLiteral("Weighted Avg:"), d / 2, d / 2,
         registration ? fixed(result.averageError + 100, 3) : fixed(result.averageError, 3) + QLatin1Char('%'));
    cell(QStringLiteral("Pass/Fail:"), d, d / 2, result.passed ? QStringLiteral("PASS") : QStringLiteral("FAIL"));
    cell(QStringLiteral("Test Reason:"), 1.5 * d, 2.5 * d, result.testReason);
    y += hCell;
    cell(QStringLiteral("User Notes:"), 0, 4 * d, result.preTestNotes);
    y += hCell;
    cell(QStringLiteral("Post-Test Notes:"), 0, 4 * d, result.postTestNotes);
    y += hCell;
    // Hands the position back to the document; printReportToPdf reads it as the end of the form,
    // and the tables are placed from it.
    doc.y = y;
    doc.resetPenAndBrush();
}

// Fills both rows in one pass: the first usable value of a load becomes its as-found figure, and
// every usable value overwrites the as-left one, so the last stands. With FL errors of 0.2 and
// then 0.05 and registration on, AF shows 100.200000 and AL 100.050000; a single result fills both
// rows.
void PazzikReportCreator::drawAFALTable()
{
    static const QStringList afAlHeader = {QStringLiteral("    FL    "), QStringLiteral("    LL    "),
                                           QStringLiteral("    PF    ")};
    // The order must match the header's columns, since the index found in this list picks the
    // column.
    static const QStringList loads = {QStringLiteral("FL"), QStringLiteral("LL"), QStringLiteral("PF")};
    ReportDocument& doc = *m_document;
    doc.y += 320;
    QStringList found = {QString(), QString(), QString()};
    QStringList left = found;
    for (const MeterTestResult& result : reportSequenceResult.results) {
        if (!result.testError.isEmpty())
            continue;
        if (result.testType != TestSetup::MeterAccuracy && result.testType != TestSetup::MeterTimeRun)
            continue;
        // The match is exact and case-sensitive; any other target name gives -1 and the result is
        // left out.
        const int load = loads.indexOf(result.wfgTargetName);
        if (load < 0)
            continue;
        const QString value = QString::number(
            thisPrefs.useRegistration ? result.percentError + 100 : result.percentError, 'f', 6);
        if (found.at(load).isEmpty())
            found[load] = value;
        left[load] = value;
    }
    // Works on a copy of the list and marks each load that had no usable result with an X.
    const auto orX = [](QStringList values) {
        for (QString& value : values) {
            if (value.isEmpty())
                value = QStringLiteral("X");
        }
        return values;
    };
    std::unique_ptr<QTableWidget> table(ReportTable::getDefaultTable(afAlHeader));
    ReportTable::appendRow(table.get(), orX(found), QStringLiteral("AF"));
    ReportTable::appendRow(table.get(), orX(left), QStringLiteral("AL"));
    // Has to come before rendering, because a page break changes the doc.y the table is placed
    // from.
    doc.checkForNewPageNeeded(m_tables->getTableHeight(table.get()) + 20);
    m_tables->renderTable(table.get(), QStringLiteral("As Found As Left Table (%1)")
                                           .arg(thisPrefs.useRegistration ? QStringLiteral("Registration")
                                                                          : QStringLiteral("% Error")));
    doc.y += 160;
}

// Both placements begin 320 below their base, the same gap drawAFALTable uses, so with yOffset at
// the end of the form the two tables start from the same height.
void PazzikReportCreator::drawMeterReadingsTable(bool alignLeft, double yOffset)
{
    static const QStringList labels = {QStringLiteral("kWhrF"),   QStringLiteral("kWhrR"),   QStringLiteral("kW"),
                                       QStringLiteral("kVARhrF"), QStringLiteral("kVARhrR"), QStringLiteral("ckVAR")};
    ReportDocument& doc = *m_document;
    doc.y = (alignLeft ? doc.y : yOffset) + 320;
    QStringList values = {QString(), QString(), QString(), QString(), QString(), QString()};
    for (const MeterTestResult& result : reportSequenceResult.results) {
        if (!result.testError.isEmpty() || result.testType != TestSetup::MeterReadings)
            continue;
        // Replaces the whole list, so the last reading without an error wins, and the cells stay
        // blank if there is none. The order must match labels, which are paired with these values
        // by index.
        values = QStringList{QString::number(result.kWhrForward, 'f', 0), QString::number(result.kWhrReverse, 'f', 0),
                  QString::number(result.kW, 'f', 3),          QString::number(result.kVarForward, 'f', 0),
                  QString::number(result.kVarReverse, 'f', 0), QString::number(result.cKVar, 'f', 3)};
    }
    // The table arrives as a raw pointer; the unique_ptr deletes it when the method returns.
    std::unique_ptr<QTableWidget> table(ReportTable::getDefaultTable({QString()}));
    for (int row = 0; row < labels.size(); ++row)
        ReportTable::appendRow(table.get(), {values.at(row)}, labels.at(row));
    const int height = m_tables->getTableHeight(table.get());
    // doc.y is read for drawing only after this check, since a break moves it to the top of the
    // next page.
    doc.checkForNewPageNeeded(height + 20);
    const int x = alignLeft ? 0 : doc.width() / 2;
    doc.painter().setFont(underlined(fonts().header2));
    doc.painter().drawText(QPoint(x, int(doc.y)), QStringLiteral("Meter Readings"));
    doc.y += 16;
    m_tables->createTableFromTable(table.get(), QPoint(x, int(doc.y)));
    doc.y += height + 80 + 160;
}

// A result with an error gets only its heading and the error text. Otherwise the figures go on the
// left and the phasor on the right, and the switch at the end moves doc.y past both.
void PazzikReportCreator::drawTestBlock(const MeterTestResult& result)
{
    ReportDocument& doc = *m_document;
    const QFont headFont = underlined(fonts().header1);
    const double hHead = doc.metrics(headFont).height();
    const QString heading = MeterTestFigures::heading(result, result.testType);
    // Advances by the height of the unshrunk font, so a long heading that was fitted to the width
    // takes the same space as a short one.
    const auto drawHeading = [&] {
        doc.painter().setFont(ReportText::fittedFont(headFont, heading, doc.width(), &doc.printer()));
        doc.painter().drawText(QPoint(0, int(doc.y)), heading);
        doc.y += hHead;
    };
    std::unique_ptr<QTableWidget> table(ReportTable::getDefaultTable({QString(), QString()}));
    if (!result.testError.isEmpty()) {
        doc.checkForNewPageNeeded(int(2 * hHead));
        drawHeading();
        ReportText::drawLines(doc, fonts().reg, QStringLiteral("Test Error: %1").arg(result.testError), 0, doc.width());
        doc.y += 160 - doc.metrics(fonts().reg).height();
        return;
    }
    for (const auto& figure :
         MeterTestFigures::rows(result, result.testType, MeterTestFigures::ErrorRounding::Hundredths))
        ReportTable::appendRow(table.get(), {figure.first, figure.second});
    const int tableHeight = m_tables->getTableHeight(table.get());
    // The block is as tall as its taller half: a table of 700 gives 960, one of 1100 gives 1100.
    const int hDiag = std::max(diagramHeight, tableHeight);
    // Heading and block are checked as one so that a break cannot part them. With a heading 70
    // high and a block of 960, anything starting below 1958 moves to the next page.
    doc.checkForNewPageNeeded(int(hHead + hDiag));
    drawHeading();
    m_tables->createTableFromTable(table.get(), QPoint(0, int(doc.y)), doc.width() / 2 - 40);
    drawSecondaryPhasor(result.metrologyResult, doc.width() / 2);
    // The space left after a block depends on the type. With a table of 700, accuracy advances 960
    // + 160 = 1120, energy delivery and time run 1040 + 160 = 1200, and the default 960 with no
    // gap.
    switch (result.testType) {
    case TestSetup::MeterAccuracy:
        doc.y += hDiag + 160;
        break;
    case TestSetup::MeterEnergyDelivery:
    case TestSetup::MeterTimeRun:
        doc.y += (tableHeight > diagramHeight ? tableHeight + 80 : 1040) + 160;
        break;
    default:
        doc.y += hDiag;
        break;
    }
}

// Channels 0 to 2 are the voltages and 3 to 5 the currents of phases A, B and C, so p and p + 3
// belong to one phase and share its colour. Voltage A is the reference at angle 0.
void PazzikReportCreator::drawSecondaryPhasor(const MetrologyResult& result, int xOffset)
{
    ReportDocument& doc = *m_document;
    ReportPhasor phasor(doc.painter(), xOffset, doc.y);
    const double magnitude[6] = {result.rmsVa, result.rmsVb, result.rmsVc, result.rmsIa, result.rmsIb, result.rmsIc};
    const double angle[6] = {0, result.phaseVb, result.phaseVc, result.phaseIa, result.phaseIb, result.phaseIc};
    // Asks the service, not the measurement: a channel counts as present when the service gives it
    // a non-zero rms.
    const auto has = [&](int channel) { return sequenceService.chan(channel).rms() != 0; };
    // The rotation needs both the B and C voltages in the service; angles of 120 for B and 240 for
    // C pass true.
    if (has(1) && has(2))
        phasor.drawRotation(fonts().table, result.phaseVb <= result.phaseVc);
    phasor.drawFrame();
    for (int p = 0; p < 3; ++p) {
        // A vector needs a channel that the service has and a measured magnitude other than zero.
        if (has(p) && magnitude[p] != 0)
            phasor.drawVector(angle[p], ReportPhasor::voltageLength, phColors.at(p), false);
        if (has(p + 3) && magnitude[p + 3] != 0)
            phasor.drawVector(angle[p + 3], ReportPhasor::currentLength, phColors.at(p), true);
    }
    doc.resetPenAndBrush();
}
