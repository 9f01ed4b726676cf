/*
 * Lays out the report's first page as sections of labelled cells stacked from top to bottom. The
 * local y is the top of the row being drawn and is shared by two lambdas: section() draws a
 * heading and moves y below it, while row() draws cells and leaves y alone. The code between them
 * therefore adds H to go to the next row and H + 80 to go to the next section. The document's own
 * y is set only at the end, before a new page is forced.
 */
#include "KevaruFirstPage.h"

#include "Common/ui/reportCreators/ReportDocument.h"
#include "Common/ui/reportCreators/ReportForm.h"

#include <QPainter>

namespace {
// One labelled field. Positions are fractions so that the layout follows the page width: at a
// width of 2000, x 0.25 and width 0.25 cover 500 to 1000. The fractions of a row must add up to 1
// for it to fill the page.
struct Cell
{
    QString label;
    QString value;
    double x;     // fraction of the width
    double width; // fraction of the width
};

// Six significant digits without trailing zeros: 400 prints as 400 and 0.5 as 0.5, but 1000000
// turns into 1e+06.
QString shortest(double value)
{
    return QString::number(value, 'g', 6);
}

// The names from the preferences are used here without a colon of their own, while the fixed
// labels already contain one.
QString colonWord(const QString& word)
{
    return word + QLatin1Char(':');
}
}

void KevaruFirstPage::draw()
{
    ReportDocument& doc = m_context.document;
    const ReportCreatorPrefs& prefs = m_context.prefs;
    const MeterStationSequenceResult& result = m_context.sequenceResult;
    const MeterStation& station = m_context.site;
    const Meter& meter = station.meter;

    doc.addReportHeader();
    doc.painter().setBrush(Qt::NoBrush);
    // The fonts are copied before they are made bold, so the context's own fonts stay as they are
    // for the rest of the report.
    QFont head = m_context.fonts.reg;
    head.setWeight(QFont::Bold);
    QFont value = m_context.fonts.small;
    value.setWeight(QFont::Bold);
    ReportForm form(doc, head, m_context.fonts.table, value);
    const double W = doc.width();
    const double H = form.cellHeight();
    double y = doc.y + 80;

    // y is captured by reference, so each call draws at the current row. It is not advanced here,
    // which lets other drawing share the same line.
    const auto row = [&](const QVector<Cell>& cells) {
        for (const Cell& cell : cells)
            form.cell(cell.x * W, y, cell.width * W, cell.label, cell.value);
    };
    const auto section = [&](const QString& title) {
        form.sectionHead(y, title);
        y += form.headHeight();
    };

    section(QStringLiteral("Device Information"));
    row({{QStringLiteral("Model:"), result.deviceModel, 0, 0.25},
         {QStringLiteral("Software Version:"), result.deviceSoftwareRev.toString(), 0.25, 0.25},
         {QStringLiteral("Serial Number:"), result.deviceSerial, 0.5, 0.25},
         {QStringLiteral("Calibration Date:"), KevaruReportContext::getLocalDateTime(result.deviceCalDate), 0.75, 0.25}});

    // H closes the row just drawn and 80 is the space before the next heading.
    y += H + 80;
    section(QStringLiteral("Meter ") + prefs.nomSite + QStringLiteral(" Information"));
    row({{QStringLiteral("Meter ") + prefs.nomSite + QStringLiteral(" ID:"), station.meterStationId, 0, 0.25},
         {colonWord(prefs.nomLocID), station.site.siteName, 0.25, 0.25},
         {QStringLiteral("Service:"), m_context.siteService.serviceName(), 0.5, 0.25},
         {QStringLiteral("Customer:"), station.customerName, 0.75, 0.25}});
    y += H;
    row({{QStringLiteral("Address:"), station.site.getAddress(false, true, false), 0, 1}});

    y += H + 80;
    section(QStringLiteral("Meter Information"));
    // Widths are in sixteenths, 5 + 5 + 3 + 3, which makes the third cell start at 10/16, written
    // as 5/8.
    row({{colonWord(prefs.nomMeterSN), meter.meterSerial, 0, 5.0 / 16},
         {QStringLiteral("Catalog #:"), meter.meterCatalogNum, 5.0 / 16, 5.0 / 16},
         {QStringLiteral("Model:"), meter.meterModel, 5.0 / 8, 3.0 / 16},
         {QStringLiteral("Manufacturer:"), meter.meterManufacturer, 13.0 / 16, 3.0 / 16}});
    y += H;
    // The form number and the base are joined without a space, so 9 and S read as 9S. The seven
    // widths add up to 1; changing one means moving the start of each cell after it.
    row({{QStringLiteral("Form:"), QString::number(meter.meterForm) + meter.meterBase, 0, 0.1},
         {QStringLiteral("Kh / Kt:"),
          QString::number(meter.meterKh, 'f', 3) + QStringLiteral(" / ") + QString::number(meter.meterKt, 'f', 3),
          0.1, 0.15},
         {QStringLiteral("TA:"), QString::number(meter.meterTA, 'f', 2) + QStringLiteral(" A"), 0.25, 0.15},
         {QStringLiteral("Class:"), QString::number(meter.meterClass), 0.4, 0.1},
         {QStringLiteral("Multiplier:"), QString::number(meter.multiplier, 'f', 2), 0.5, 0.125},
         {QStringLiteral("Voltage:"), QString::number(meter.meterVoltage, 'f', 2) + QStringLiteral(" V"), 0.625, 0.188},
         {QStringLiteral("Accuracy Class:"), QString::number(meter.meterAccuracyClass, 'f', 2), 0.813, 0.187}});
    y += H;
    row({{colonWord(prefs.nomUtilitySerial), meter.meterUtilitySerial, 0, 0.25},
         {colonWord(prefs.nomCommSerial), meter.meterComSerial, 0.25, 0.25}});
    // Fills the right half of the line whose left half holds the two serial numbers, so it has to
    // come before y moves on.
    form.capabilities(W / 2, y, W / 2, QStringLiteral("Capabilities:"),
                      {{QStringLiteral("Bidirectional"), meter.isBidirectional},
                       {QStringLiteral("KYZ"), meter.hasKYZ},
                       {QStringLiteral("Demand"), meter.hasDemand},
                       {QStringLiteral("Vec. Arithmetic"), meter.vectorialArithmatic}},
                      false);

    y += H + 80;
    section(QStringLiteral("CT Information"));
    for (int k = 0; k < 3; ++k) {
        const Ct& ct = station.ct[k];
        if (ct.recordKey == 0)
            continue;
        // section() has already put y at the first row, so position 0 must not step down again. An
        // absent CT is passed over before this step: with positions 0 and 2 filled, the rows
        // follow each other without a gap.
        if (k > 0)
            y += H;
        const CtSequenceResult& run = result.ctSequenceResult[k];
        // The ratio shown is the one the CT was tested at, looked up by the nominal values of the
        // run in the same position.
        const CtRatio ratio = ct.getCtRatio(run.ctPriNoml, run.ctSecNoml);
        row({{QStringLiteral("Phase:"), KevaruReportContext::phChar().at(k), 0, 1.0 / 16},
             {QStringLiteral("Serial #:"), ct.ctSerial, 1.0 / 16, 5.0 / 16},
             {QStringLiteral("Model:"), ct.ctModel, 3.0 / 8, 1.0 / 8},
             {QStringLiteral("Manufacturer:"), ct.ctManufacturer, 0.5, 1.0 / 8},
             {QStringLiteral("Ratio:"), shortest(ratio.priNoml) + QLatin1Char(':') + shortest(ratio.secNoml), 5.0 / 8,
              1.0 / 8},
             {QStringLiteral("Acc. Class:"), ratio.accClass, 0.75, 1.0 / 8},
             {QStringLiteral("Bur. Class:"), ratio.burdenClass, 7.0 / 8, 1.0 / 8}});
    }

    // One VT record is enough for the section to appear; without any, its heading and its space
    // are left out as well. The CT heading above is drawn in either case.
    const bool anyVt = station.vt[0].recordKey != 0 || station.vt[1].recordKey != 0 || station.vt[2].recordKey != 0;
    if (anyVt) {
        y += H + 80;
        section(QStringLiteral("VT Information"));
        for (int k = 0; k < 3; ++k) {
            const Vt& vt = station.vt[k];
            if (vt.recordKey == 0)
                continue;
            if (k > 0)
                y += H;
            // Unlike the CT rows, which use the tested ratio, a VT row shows the ratio its own
            // record marks as default.
            const VtRatio ratio = vt.getvtRatio(vt.vtDefaultRatioIndex);
            row({{QStringLiteral("Phase:"), KevaruReportContext::phChar().at(k), 0, 1.0 / 16},
                 {QStringLiteral("Serial #:"), vt.vtSerial, 1.0 / 16, 5.0 / 16},
                 {QStringLiteral("Model:"), vt.vtModel, 3.0 / 8, 1.0 / 8},
                 {QStringLiteral("Manufacturer:"), vt.vtManufacturer, 0.5, 1.0 / 8},
                 {QStringLiteral("Ratio:"), shortest(ratio.priNoml) + QLatin1Char(':') + shortest(ratio.secNoml),
                  5.0 / 8, 1.0 / 8},
                 {QStringLiteral("Acc. Class:"), ratio.accClass, 0.75, 1.0 / 8},
                 {QStringLiteral("Bur. Class:"), ratio.burdenClass, 7.0 / 8, 1.0 / 8}});
        }
    }

    // y still stands at the top of the last row drawn, whichever section that was, so the same
    // step works with and without VTs.
    y += H + 80;
    section(QStringLiteral("Test Session Information"));
    // Latitude comes first, and each is rounded to five decimals: 12.3456789 prints as 12.34568°.
    const QString location = QString::number(result.gpsLatitude, 'f', 5) + QStringLiteral("°, ")
                             + QString::number(result.gpsLongitude, 'f', 5) + QStringLiteral("°");
    row({{QStringLiteral("Sequence Name:"), result.sequenceName, 0, 3.0 / 8},
         {QStringLiteral("Tech:"), result.userName, 3.0 / 8, 1.0 / 8},
         {QStringLiteral("Test Date:"), KevaruReportContext::getLocalDateTime(result.startTime), 0.5, 0.25},
         {QStringLiteral("Test Location:"), location, 0.75, 0.25}});
    for (const auto& [label, text] : {qMakePair(QStringLiteral("Test Reason:"), result.testReason),
                                      qMakePair(QStringLiteral("User Notes:"), result.preTestNotes),
                                      qMakePair(QStringLiteral("Post-Test Notes:"), result.postTestNotes)}) {
        // The step comes before the row because y is still on the line above. Each text gets a
        // full-width row even when it is empty, so this section keeps its height.
        y += H;
        row({{label, text, 0, 1}});
    }

    // Handed back before the page change, so the document's position covers what was drawn here
    // when the new page is forced.
    doc.y = y;
    doc.forceAddNewPage();
}
