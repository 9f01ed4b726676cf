/*
 * Draws the report by moving a vertical cursor, doc.y, down the pages of one shared document. The
 * section methods start at the cursor and advance it past what they drew, so the call order in
 * printReportToPdf is the order on paper; only the acknowledgement boxes are placed from the page
 * bottom instead. A page check can start a new page, so positions are taken from the cursor after
 * the check. Results are first filled into a table widget, which a ReportTable then draws across
 * pages.
 */
#include "DromilReportCreator.h"

#include "Common/structs/db/EvseCharger.h"
#include "Common/structs/db/results/EvseSequenceResult.h"
#include "Common/ui/reportCreators/DromilResultRows.h"
#include "Common/ui/reportCreators/ReportDates.h"
#include "Common/ui/reportCreators/ReportDocument.h"
#include "Common/ui/reportCreators/ReportFonts.h"
#include "Common/ui/reportCreators/ReportTable.h"
#include "Common/ui/reportCreators/ReportText.h"

#include <QPainter>
#include <QPrinter>
#include <QTableWidget>

#include <algorithm>

namespace {
const ReportFonts& fonts()
{
    return ReportFonts::dromil();
}

constexpr auto bold = &ReportFonts::bold;
constexpr auto underlined = &ReportFonts::underlined;

QString connectorName(PortType::PORT_TYPE type)
{
    return PortType::toQString(type).replace(QLatin1Char('_'), QLatin1Char(' '));
}

// Two parts of an address joined by ", " when both are there.
QString addressLine(const QString& first, const QString& second)
{
    const QString a = first.trimmed();
    const QString b = second.trimmed();
    // With one part empty, a + b is simply the other part, so no stray comma appears; with both
    // empty the line is empty.
    return !a.isEmpty() && !b.isEmpty() ? a + QStringLiteral(", ") + b : a + b;
}

ReportTable::Style tableStyle()
{
    // The header padding of 72 and the row padding of 40 appear again as plain numbers in
    // getTableHeight. Change them together, or the page-break estimate no longer matches the
    // table.
    ReportTable::Style style;
    style.headerRowAlways = true;
    style.invalidWhenContained = false;
    style.invalidText = QStringLiteral("INVALID");
    style.columnPadding = 48;
    style.headerPadding = 72;
    style.rowPadding = 40;
    return style;
}
}

DromilReportCreator::DromilReportCreator(const ReportCreatorPrefs& prefs, const EvseCharger& charger,
                                         const EvseSequenceResult& result)
    : reportCharger(charger), reportSequenceResult(result), thisPrefs(prefs)
{
    m_document = std::make_unique<ReportDocument>(thisPrefs, QStringLiteral("EV Charging Station Test Report"),
                                                  fonts().title, fonts().small);
    m_document->fitTopRightWatermark = true;
    // Needs the document to exist already, as it draws into it. The members are declared in the
    // same order, so the table helper is also destroyed before the document.
    m_tables = std::make_unique<ReportTable>(*m_document, fonts().table, fonts().header2, QVector<QColor>(),
                                             tableStyle());
}

// Defined here, where ReportDocument and ReportTable are complete types; the header only declares
// them, which is not enough for unique_ptr to delete them.
DromilReportCreator::~DromilReportCreator() = default;

QString DromilReportCreator::getFilePath() const
{
    return m_document->printer().outputFileName();
}

int DromilReportCreator::pageCount() const
{
    return m_document->pageNum;
}

QString DromilReportCreator::getLocalDateTime(const QDateTime& dateTime)
{
    return ReportDates::localWithZone(dateTime);
}

ErrorCodeString DromilReportCreator::printReportToPdf()
{
    // The constructor cannot return an error, so a file that did not open is reported here, before
    // anything is drawn.
    if (!m_document->isOpen())
        return ErrorCodeString(ERR_FILE_OPEN, QStringLiteral("Failed to open ") + thisPrefs.reportFileName);
    addEvseTestFirstPage();
    // The results start on a page of their own. When there are none, this page still carries the
    // notes and the acknowledgement boxes.
    m_document->forceAddNewPage();
    drawAllResults();
    drawNotes();
    drawAcknowledgementSection();
    m_document->finish();
    return ErrorCodeString();
}

void DromilReportCreator::checkForNewPageNeeded(int sizeOfNextSection, int sizeOfItsStart)
{
    // A section larger than this could not fit even on an empty page, so asking for its full size
    // would be pointless. If a page had 3000 units, a section of 2500 would ask for 2500, but one
    // of 3500 only for its start.
    const int wholePage = ReportDocument::pageBreakY - m_document->pageTop();
    m_document->checkForNewPageNeeded(sizeOfNextSection <= wholePage ? sizeOfNextSection : sizeOfItsStart);
}

int DromilReportCreator::secondColumn() const
{
    // With a width of 2400 the right column starts at 1260. Callers end the left column 40 before
    // it, at 1220, which keeps a gap between the two.
    return m_document->width() / 2 + 60;
}

// The y of the point is the text baseline. Either text may be empty: an empty value leaves a bare
// label, and an empty label puts the value at the column start, which the address lines rely on.
void DromilReportCreator::drawStandardLabelAndValue(QPoint at, const QString& label, const QString& value, int right)
{
    QPainter& painter = m_document->painter();
    painter.setFont(fonts().reg);
    painter.drawText(at, label);
    const int x = at.x() + m_document->intMetrics(fonts().reg).horizontalAdvance(label);
    painter.setFont(ReportText::fittedFont(bold(fonts().reg), value, right - x, &m_document->printer()));
    painter.drawText(QPoint(x, at.y()), value);
}

int DromilReportCreator::drawRightAligned(int y, const QString& label, const QString& value)
{
    QPainter& painter = m_document->painter();
    const int labelWidth = m_document->intMetrics(fonts().reg).horizontalAdvance(label);
    // Label and value share half the width: at a width of 2400 and a label of 200, the value is
    // fitted to 1000. If it then measures 300, it starts at 2100 and the label at 1900, which is
    // the value returned.
    const QFont strong = ReportText::fittedFont(bold(fonts().reg), value, m_document->width() / 2 - labelWidth,
                                                &m_document->printer());
    // Measured with the fitted font, not the regular one, so that the value ends at the right
    // margin after shrinking.
    const int x = m_document->width() - m_document->intMetrics(strong).horizontalAdvance(value);
    painter.setFont(strong);
    painter.drawText(QPoint(x, y), value);
    painter.setFont(fonts().reg);
    painter.drawText(QPoint(x - labelWidth, y), label);
    return x - labelWidth;
}

void DromilReportCreator::addEvseTestFirstPage()
{
    m_document->addReportHeader();
    addDeviceInfo();
    addSiteChargerPortInfo();
}

void DromilReportCreator::addDeviceInfo()
{
    ReportDocument& doc = *m_document;
    const EvseSequenceResult& result = reportSequenceResult;
    const int second = secondColumn();
    const int end = doc.width();
    doc.painter().setFont(underlined(fonts().header1));
    doc.painter().drawText(QPoint(0, int(doc.y)), QStringLiteral("DROMIL DEVICE INFO:"));
    doc.y += 80;
    drawStandardLabelAndValue(QPoint(0, int(doc.y)), QStringLiteral("System Name: "), result.deviceModel, second - 40);
    drawStandardLabelAndValue(QPoint(second, int(doc.y)), QStringLiteral("Serial Number: "), result.deviceSerial, end);
    doc.y += 60;
    drawStandardLabelAndValue(QPoint(0, int(doc.y)), QStringLiteral("Software Version: "),
                              result.deviceSoftwareRev.toString(), second - 40);
    drawStandardLabelAndValue(QPoint(second, int(doc.y)), QStringLiteral("Calibration Date: "),
                              getLocalDateTime(result.deviceCalDate), end);
    doc.y += 160;
    doc.resetPenAndBrush();
}

void DromilReportCreator::addSiteChargerPortInfo()
{
    ReportDocument& doc = *m_document;
    const EvseCharger& charger = reportCharger;
    const Site& site = charger.site;
    const int second = secondColumn();
    const int first = second - 40;
    const int end = doc.width();
    const auto heading = [&](const QString& text) {
        doc.painter().setFont(underlined(fonts().header1));
        doc.painter().drawText(QPoint(0, int(doc.y)), text);
    };
    // Both helpers read the cursor when called and do not move it, so a left and a right call in a
    // row share one line until doc.y is advanced.
    const auto left = [&](const QString& label, const QString& value) {
        drawStandardLabelAndValue(QPoint(0, int(doc.y)), label, value, first);
    };
    const auto right = [&](const QString& label, const QString& value) {
        drawStandardLabelAndValue(QPoint(second, int(doc.y)), label, value, end);
    };

    heading(QStringLiteral("EVSE Charger Info:"));
    doc.y += 80;
    left(QStringLiteral("Establishment Name: "), site.siteName);
    // Only the label stands here; the address itself follows in the right column on the lines
    // below.
    right(QStringLiteral("Address:"), QString());
    doc.y += 60;
    left(QStringLiteral("Customer: "), charger.customerName);
    right(QString(), addressLine(site.siteAddress, site.siteCity));
    doc.y += 60;
    // The second address line takes up height only when it has text; otherwise state and zip code
    // move up into its place.
    if (!site.siteAddress2.trimmed().isEmpty()) {
        right(QString(), site.siteAddress2.trimmed());
        doc.y += 60;
    }
    right(QString(), addressLine(site.siteState, site.siteZipCode));
    doc.y += 140;

    heading(QStringLiteral("EVSE INFO:"));
    doc.y += 80;
    left(QStringLiteral("Manufacturer: "), charger.chargerManufacturer);
    right(QStringLiteral("Model: "), charger.chargerModel);
    doc.y += 60;
    left(QStringLiteral("Serial Number: "), charger.chargerSerial);
    // Up to 16 significant digits without trailing zeros, so 5 prints as "5" and 0.1 as "0.1".
    right(QStringLiteral("GFCI rating: "), QString::number(charger.chargerGfciRating, 'g', 16));
    doc.y += 140;

    heading(QStringLiteral("PORTS INFO:"));
    doc.y += 160;
    for (int i = 0; i < charger.ports.size(); ++i) {
        const EvsePort& port = charger.ports.at(i);
        // Checked for each port, so a long list runs over several pages while a port's heading
        // stays with its details. A port advances the cursor by 200, half of the room requested.
        doc.checkForNewPageNeeded(400);
        doc.painter().setFont(underlined(fonts().header2));
        doc.painter().drawText(QPoint(0, int(doc.y)), QStringLiteral("Port #%1:").arg(i + 1));
        doc.y += 60;
        left(QStringLiteral("Name: "), port.portName);
        right(QStringLiteral("Connector Type: "), connectorName(port.portType));
        doc.y += 140;
    }
    doc.resetPenAndBrush();
}

// An estimate from the regular font, made before the table exists. With a font height of 50 and 3
// results it gives 3 * 90 + 122 = 392. It counts every result, including those
// fillTableWithResults leaves out.
int DromilReportCreator::getTableHeight() const
{
    const int h = m_document->intMetrics(fonts().reg).height();
    return int(reportSequenceResult.results.size()) * (h + 40) + h + 72;
}

int DromilReportCreator::getNumberOfErrorsInPortSequenceResult(const EvseSequenceResult& result)
{
    return int(std::count_if(result.results.begin(), result.results.end(),
                             [](const EvseTestResult& test) { return !test.testError.isEmpty(); }));
}

void DromilReportCreator::drawAllResults()
{
    const EvseSequenceResult& result = reportSequenceResult;
    // The test for an empty list also protects the call to first() below, which requires at least
    // one element.
    if (result.recordKey == 0 || result.results.isEmpty())
        return;
    ReportDocument& doc = *m_document;
    const QFont headFont = underlined(fonts().header1);
    const int headHeight = doc.intMetrics(headFont).height();
    const int errors = getNumberOfErrorsInPortSequenceResult(result);
    // The least worth starting on a page: the table header with one row beneath it.
    const int firstRow = m_tables->headerHeight() + m_tables->rowHeight();
    // The 460 is the 300 of the check after the heading plus the 160 the heading advances, so both
    // requests reach down to the same point on the page.
    checkForNewPageNeeded(getTableHeight() + headHeight + 2 * errors + 460, headHeight + 460 + firstRow);
    // The type of the first result names the whole sequence; the types of later results are not
    // looked at here.
    const QString heading = TestSetup::toTestTypeString(result.results.first().testType) + QStringLiteral(" TEST");
    doc.painter().setFont(headFont);
    doc.painter().drawText(QPoint(0, int(doc.y)), heading);
    doc.y += 160;
    checkForNewPageNeeded(2 * errors + getTableHeight() + headHeight + 300, headHeight + 300 + firstRow);
    drawPortSequenceResult(result);
    printTestErrors(result);
    doc.y += 80;
    doc.y += 80;
    doc.resetPenAndBrush();
}

void DromilReportCreator::fillTableWithResults(QTableWidget* table, const EvseSequenceResult& result) const
{
    for (const EvseTestResult& test : result.results) {
        // Results with a record key of 0 get no row, so the table can have fewer rows than the
        // result list.
        if (test.recordKey != 0)
            ReportTable::appendRow(table, DromilResultRows::cells(test));
    }
}

void DromilReportCreator::drawPortSequenceResult(const EvseSequenceResult& result)
{
    ReportDocument& doc = *m_document;
    // The table widget is only a container for the cells; the pointer owns it and deletes it when
    // the method returns, after it has been drawn.
    std::unique_ptr<QTableWidget> table(ReportTable::getDefaultTable(DromilResultRows::header()));
    fillTableWithResults(table.get(), result);
    checkForNewPageNeeded(getTableHeight() + 240, 240 + m_tables->headerHeight() + m_tables->rowHeight());

    const EvsePort port = reportCharger.getPort(result.evsePortName);
    const QString by = QLatin1Char(' ') + result.insertedBy.trimmed();
    const QString on = QLatin1Char(' ') + getLocalDateTime(result.insertedDateTime);
    // The left texts end clear of the right ones, whatever their length.
    const auto drawLeft = [&](const QString& text, int end) {
        // The end passed in is where the right-hand text starts, and 60 is the gap to it: a right
        // text starting at 1900 leaves 1840 for the left one.
        doc.painter().setFont(ReportText::fittedFont(bold(fonts().reg), text, end - 60, &doc.printer()));
        doc.painter().drawText(QPoint(0, int(doc.y)), text);
    };
    // The right-hand text is drawn first, while the arguments are evaluated, because its starting
    // position limits the left one.
    drawLeft(result.sequenceName + QStringLiteral(" : ") + connectorName(port.portType),
             drawRightAligned(int(doc.y), QStringLiteral("Conducted by:"), by));
    doc.y += 60;
    drawLeft(QStringLiteral("PORT: ") + port.portName, drawRightAligned(int(doc.y), QStringLiteral("Conducted on:"), on));
    doc.y += 20;
    const int rows = m_tables->drawAcrossPages(table.get());
    // Moves past the table by the row count that drawAcrossPages returned, not by the number of
    // results, since the table may have continued on another page. With a header of 122 and 3 rows
    // of 90 the step is 122 + 270 + 60 = 452.
    doc.y += m_tables->headerHeight() + rows * m_tables->rowHeight() + 60;
    doc.resetPenAndBrush();
}

void DromilReportCreator::printTestErrors(const EvseSequenceResult& result)
{
    // Without this return the heading would be printed above an empty list.
    if (getNumberOfErrorsInPortSequenceResult(result) == 0)
        return;
    ReportDocument& doc = *m_document;
    QPainter& painter = doc.painter();
    doc.checkForNewPageNeeded(40);
    painter.setFont(bold(fonts().small));
    painter.drawText(QPoint(0, int(doc.y)), QStringLiteral("Test Errors:"));
    doc.y += 40;
    for (const EvseTestResult& test : result.results) {
        if (test.testError.isEmpty())
            continue;
        // Every error stays on the page and inside the margins.
        doc.checkForNewPageNeeded(40);
        const QString line = DromilResultRows::errorLine(test);
        painter.setFont(ReportText::fittedFont(fonts().small, line, doc.width(), &doc.printer()));
        painter.drawText(QPoint(0, int(doc.y)), line);
        doc.y += 40;
    }
}

void DromilReportCreator::drawNotes()
{
    static const QVector<QPair<QString, QString>> types = {
        {QStringLiteral("NL"), QStringLiteral(" = No Load, ")},
        {QStringLiteral("SL"), QStringLiteral(" = Startup Load, ")},
        {QStringLiteral("LL"), QStringLiteral(" = Light Load, ")},
        {QStringLiteral("FL"), QStringLiteral(" = Full Load, ")},
        {QStringLiteral("GFCI"), QStringLiteral(" = Ground Fault Test, ")},
        {QStringLiteral("DIODE"), QStringLiteral(" = CP Diode Test")}};
    ReportDocument& doc = *m_document;
    QPainter& painter = doc.painter();
    doc.checkForNewPageNeeded(100);
    doc.y += 80;
    // Pieces of one line, each with a flag for bold: the codes are bold, their meanings and the
    // opening text are not. They are kept apart because each font must be measured and drawn
    // separately.
    QVector<QPair<QString, bool>> runs = {{QStringLiteral("Test Types: "), false}};
    for (const auto& type : types)
        runs << qMakePair(type.first, true) << qMakePair(type.second, false);
    // The line is shrunk as a whole should it not fit the width.
    const auto widthAt = [&](double scale) {
        // Adds up the pieces with the same fonts and metrics the drawing loop uses, so the
        // measured width is the width drawn.
        double width = 0;
        for (const auto& run : runs) {
            QFont font = run.second ? bold(fonts().small) : fonts().small;
            font.setPointSizeF(font.pointSizeF() * scale);
            width += doc.metrics(font).horizontalAdvance(run.first);
        }
        return width;
    };
    double scale = 1;
    while (scale > 0.5 && widthAt(scale) > doc.width())
        scale *= 0.97;
    double x = 0;
    for (const auto& run : runs) {
        QFont font = run.second ? bold(fonts().small) : fonts().small;
        font.setPointSizeF(font.pointSizeF() * scale);
        painter.setFont(font);
        painter.drawText(QPointF(x, int(doc.y)), run.first);
        // Each piece starts where the previous one ended; the fractional position avoids rounding
        // errors adding up along the line.
        x += doc.metrics(font).horizontalAdvance(run.first);
    }
    doc.y += 40;
    painter.setFont(fonts().small);
    painter.drawText(QPoint(0, int(doc.y)), QStringLiteral("% Error = ((X-S)/S) * 100 "));
    doc.y += 60;
    doc.resetPenAndBrush();
}

void DromilReportCreator::drawAcknowledgementSection()
{
    ReportDocument& doc = *m_document;
    QPainter& painter = doc.painter();
    const int h = doc.intMetrics(fonts().small).height();
    doc.checkForNewPageNeeded(h + 140);
    const int W = doc.width();
    // Measured from the bottom of the page, not from the cursor. With a height of 3000 and a font
    // height of 40 the boxes run from 2760 to 2880, leaving 120 below them.
    const int top = doc.height() - 2 * h - 160;
    // The number box has a fixed width and the other two share the rest: a width of 2400 gives
    // 1000, 1000 and 400.
    const int widths[3] = {(W - 400) / 2, (W - 400) / 2, 400};
    const QString labels[3] = {QStringLiteral(" Acknowledged by"), QStringLiteral(" Inspector"),
                               QStringLiteral(" ID No. ")};
    painter.setFont(fonts().small);
    int x = 0;
    for (int i = 0; i < 3; ++i) {
        const QRect box(x, top, widths[i], h + 80);
        // A default pen and no brush give a plain outline with nothing filled in, whatever the
        // earlier sections had set.
        painter.setPen(QPen());
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, labels[i]);
        x += widths[i];
    }
    doc.resetPenAndBrush();
}
