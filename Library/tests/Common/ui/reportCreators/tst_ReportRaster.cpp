/*
 * Draws one full report, renders its pages at 300 dpi and measures fills, circles, axis ticks and
 * bars in the pixels. initTestCase() fills the shared members once, before the tests, which then
 * only read them. A test finds its page by a text on it through page(), passes the picture and a
 * mode name to the Python script through run(), and compares the returned JSON with positions
 * worked out from the layout. Word boxes from the PDF are in points and are scaled by 300/72 to
 * meet the pixels.
 */
#include "Common/ui/reportCreators/KevaruReportCreator.h"
#include "helpers/TestRegistry.h"
#include "Common/ui/reportCreators/PazzikReportCreator.h"

#include "helpers/PdfTools.h"
#include "helpers/ReportFixtures.h"

#include <QJsonArray>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {
// Measures a page rendered by pdftoppm at 300 dpi: the printable area begins
// 150 px (half an inch) from the page's top left corner. Each mode prints one
// JSON object.
constexpr const char* measure = R"PY(
dark = (img.max(axis=2) < 100)
out = {}

if mode == 'fills':
    # Bounding box of every pixel of each exact colour.
    for name in sys.argv[3:]:
        rgb = [int(name[i:i+2], 16) for i in (0, 2, 4)]
        ys, xs = np.nonzero((img == rgb).all(axis=2))
        out[name] = [int(xs.min()), int(ys.min()), int(xs.max()), int(ys.max())] if len(xs) else []

elif mode == 'circle':
    # The frame's left edge is the column near x0 with the longest dark run;
    # the frame's top is where that run begins.
    best = None
    for x in range(int(sys.argv[3]) - 2, int(sys.argv[3]) + 3):
        column = np.nonzero(dark[:, x])[0]
        for run in np.split(column, np.nonzero(np.diff(column) != 1)[0] + 1):
            if len(run) and (best is None or len(run) > best[2]):
                best = (x, int(run[0]), len(run))
    x0, top = best[0], best[1]
    cx, cy = x0 + 480, top + 480
    ys, xs = np.nonzero(dark)
    # The ring, clear of the axes and of the frame 480 px out.
    r = np.hypot(xs - cx, ys - cy)
    keep = (r > 450) & (r < 476) & (abs(xs - cx) > 6) & (abs(ys - cy) > 6) & (abs(xs - cx) < 476) & (abs(ys - cy) < 476)
    xs, ys = xs[keep].astype(float), ys[keep].astype(float)
    # Least-squares circle: x^2 + y^2 = 2ax + 2by + c.
    A = np.column_stack([2 * xs, 2 * ys, np.ones_like(xs)])
    a, b, c = np.linalg.lstsq(A, xs**2 + ys**2, rcond=None)[0]
    out = {'left': x0, 'top': top, 'cx': a, 'cy': b, 'r': float(np.sqrt(c + a * a + b * b)), 'points': int(len(xs))}

elif mode == 'ticks':
    # The burden axis: the first row dark from x0 to x1 but not left of x0
    # (the frame); tick columns 10 below it.
    x0, x1 = int(sys.argv[3]), int(sys.argv[4])
    rows = [y for y in range(dark.shape[0]) if dark[y, x0:x1].mean() > 0.9 and not dark[y, x0 - 60]]
    axis = rows[0]
    cols = np.nonzero(dark[axis + 10, :])[0]
    groups = np.split(cols, np.nonzero(np.diff(cols) != 1)[0] + 1)
    # The frame's sides lie outside the axis.
    out = {'axis': axis, 'ticks': [float(g.mean()) for g in groups if len(g) and x0 - 2 <= g.mean() <= x1]}

elif mode == 'bars':
    # First x axis (dark from 255 to 2200, not at 160 like the frame, not at
    # 2240 like a line chart's burden axis) and the height of the
    # coloured run standing on it at each order's column.
    rgb = [int(sys.argv[3][i:i+2], 16) for i in (0, 2, 4)]
    chart = json.loads(sys.argv[4])
    axis = next(y for y in range(chart['below'], dark.shape[0]) if dark[y, 255:2200].mean() > 0.5 and dark[y, 255] and not dark[y, 160] and not dark[y, 2240])
    colour = (img == rgb).all(axis=2)
    measured = []
    for x in chart['columns']:
        h, y = 0, axis - 1
        while y > 0 and colour[y, x]:
            h += 1; y -= 1
        measured.append(h)
    # What the bars must be, from the harmonics themselves.
    harms = np.array(chart['harms'], dtype=float)
    mag = np.hypot(harms[:, 0], harms[:, 1])
    if chart['log']:
        v = mag * 100 / chart['rmsFundamental']
        expected = [float(np.log10(v[h] / 1e-5) / 7 * 386) for h in chart['orders']]
    else:
        p = mag / mag[1] * 100
        m = p[2:].max()
        steps = [0.01, 0.02, 0.05, 0.1, 0.2, 0.25, 0.5, 1, 2, 5]
        F = next((s for s in steps if m < 5 * s), 5)
        expected = [float(int(p[h] / (5 * F) * 400)) for h in chart['orders']]
    out = {'axis': axis, 'measured': measured, 'expected': expected}

elif mode == 'glyphs':
    # In each word's box (x0 y0 x1 y1, pixels): the share of the fill colour
    # and, of the other pixels (the glyphs, antialiased into the fill), the
    # share lighter than the fill.
    rgb = np.array([int(sys.argv[3][i:i+2], 16) for i in (0, 2, 4)])
    def lum(c):
        c = c / 255.0
        c = np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)
        return 0.2126 * c[..., 0] + 0.7152 * c[..., 1] + 0.0722 * c[..., 2]
    boxes = []
    for box in json.loads(sys.argv[4]):
        x0, y0, x1, y1 = box
        part = img[y0:y1, x0:x1]
        fill = (part == rgb).all(axis=2)
        glyph = part[~fill]
        lighter = float((lum(glyph) > lum(rgb)).mean()) if len(glyph) else 0.0
        boxes.append({'fill': float(fill.mean()), 'glyphPixels': int(len(glyph)), 'lighter': lighter})
    out = {'boxes': boxes}

print(json.dumps(out))
)PY";

// Added to a layout position to get a picture column: x = 120 in the layout is column 270.
constexpr int margin = 150;

// The printable width of A4 with half-inch margins at 300 dpi, as the PDF
// printer reports it.
int printableWidth()
{
    // A4 is about 2480 px wide at 300 dpi; less two margins of 150 px this leaves about 2180. The
    // tests derive their columns from this value, so the settings here have to match those the
    // report is printed with.
    QPrinter printer(QPrinter::HighResolution);
    printer.setResolution(300);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch);
    return printer.width();
}
}

// Pixel positions and colours of rasterised report pages, measured by numpy
// on pdftoppm's rendering and compared with the geometry the layout is drawn
// to, within one pixel.
class tst_ReportRaster : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cellFillsFollowTheirText();
    void phaseLabelsReadOnTheirFill_data();
    void phaseLabelsReadOnTheirFill();
    void phasorCircle_data();
    void phasorCircle();
    void lineChartTicks_data();
    void lineChartTicks();
    void harmonicBars_data();
    void harmonicBars();

private:
    QString page(const QString& pdf, const QString& containing);
    QJsonObject run(const QStringList& arguments);

    QTemporaryDir dir;
    ResultTreeBuilder keys;
    MeterStation station;
    MeterStationSequenceResult result;
    QString fullReport;
    // Text by page, counted from zero, while the picture names and Word::page count from one.
    QStringList fullReportPages;
    ReportCreatorPrefs prefs;
};

void tst_ReportRaster::initTestCase()
{
    station = ReportFixtures::station(keys);
    result = ReportFixtures::fullRun(keys, station);
    fullReport = dir.filePath(QStringLiteral("full.pdf"));
    prefs.reportFileName = fullReport;
    // The creator is driven call by call instead of through one print call, so the order of the
    // calls below decides the order of the content.
    KevaruReportCreator creator(prefs, result, station);
    creator.addSiteTestFirstPage();
    creator.drawSiteScanInfo();
    QVector<CtTestResult> verification, ratio;
    // Takes the first result of each CT as its verification and the second as its ratio test, so
    // the fixture has to supply three CTs with at least two results each.
    for (int phase = 0; phase < 3; ++phase) {
        verification << result.ctSequenceResult[phase].results.at(0);
        ratio << result.ctSequenceResult[phase].results.at(1);
    }
    // Gives the third CT an invalid result, so that the verification table has a yellow cell
    // beside the green and the red one that cellFillsFollowTheirText() looks for.
    verification[2].testError = QStringLiteral("Probe Invalid");
    creator.drawCtVerificationData(verification);
    creator.drawRatioWithBurdenData(ratio);
    // Works on a copy, so the tests drawn above keep their type; the same figures are drawn again
    // as plain ratio tests.
    QVector<CtTestResult> ratioOnly = ratio;
    for (CtTestResult& test : ratioOnly)
        test.testType = TestSetup::CtRatio;
    creator.drawRatioWithBurdenData(ratioOnly);
    creator.drawLinearHarmonicsChart();
    creator.drawLogarithmicHarmonicsChart();
    // The creator is still alive when the pages are read on the next line, so the file has to be
    // completed by this call and not by the destructor.
    creator.finishDocument();
    fullReportPages = PdfTools::pages(fullReport);
}

// The page of the full report holding the text, rendered at 300 dpi once.
QString tst_ReportRaster::page(const QString& pdf, const QString& containing)
{
    // The text is looked up in the full report whichever PDF is passed, so pdf must be that
    // report. The first page containing the text wins.
    for (int p = 0; p < fullReportPages.size(); ++p) {
        if (!fullReportPages.at(p).contains(containing))
            continue;
        const QString base = dir.filePath(QStringLiteral("page-%1").arg(p + 1));
        // A picture already in the temporary folder is reused, so tests that share a page render
        // it once.
        return QFile::exists(base + QStringLiteral(".ppm")) ? base + QStringLiteral(".ppm")
                                                             : PdfTools::rasterizePpm(pdf, p + 1, 300, base);
    }
    // An empty path tells the caller that no page holds the text.
    return QString();
}

QJsonObject tst_ReportRaster::run(const QStringList& arguments)
{
    QString error;
    // A script error is only logged here. With an empty object, missing keys read as 0 or as empty
    // arrays, and the tests then fail on their counts of corners, words, points, ticks or bars.
    const QJsonObject out = PdfTools::measurePage(measure, arguments, &error);
    if (!error.isEmpty())
        qWarning() << error;
    return out;
}

void tst_ReportRaster::cellFillsFollowTheirText()
{
    const QString ppm = page(fullReport, QStringLiteral("CT Verification Test"));
    QVERIFY(!ppm.isEmpty());
    // The fills mode returns left, top, right and bottom of all pixels of exactly that colour on
    // the page, or an empty array if there are none. Any other use of a colour on this page would
    // widen its box.
    const QJsonObject boxes = run({QStringLiteral("fills"), ppm, QStringLiteral("1cee11"), QStringLiteral("e10027"),
                                   QStringLiteral("ffdc00")});
    const QJsonArray pass = boxes.value(QStringLiteral("1cee11")).toArray();
    const QJsonArray fail = boxes.value(QStringLiteral("e10027")).toArray();
    const QJsonArray invalid = boxes.value(QStringLiteral("ffdc00")).toArray();
    QCOMPARE(pass.size(), 4);
    QCOMPARE(fail.size(), 4);
    QCOMPARE(invalid.size(), 4);
    // One row of cells: the three fills side by side, each inside one cell
    // box of the row height (9 pt line + 32, outline excluded).
    const int rowHeight = fail.at(3).toInt() - fail.at(1).toInt() + 2;
    // Bottom minus top is one less than the number of filled rows, and the outline takes one more,
    // hence the 2 added above. A 9 pt line is 37.5 px, which with 32 comes to about 70; a fill
    // from row 500 to row 568 gives 68 + 2 = 70.
    QVERIFY2(std::abs(rowHeight - 70) <= 2, qPrintable(QString::number(rowHeight)));
    QCOMPARE(pass.at(1).toInt(), fail.at(1).toInt());
    QCOMPARE(fail.at(1).toInt(), invalid.at(1).toInt());
    // The cells must stand in the order pass, fail, invalid without overlapping.
    QVERIFY(pass.at(2).toInt() < fail.at(0).toInt() && fail.at(2).toInt() < invalid.at(0).toInt());
    // The words stand inside their fills (pdftotext boxes are in points).
    for (const PdfTools::Word& word : PdfTools::words(fullReport)) {
        const QJsonArray* box = word.text == QLatin1String("PASS")    ? &pass
                                : word.text == QLatin1String("FAIL")  ? &fail
                                : word.text == QLatin1String("Invalid") ? &invalid
                                                                      : nullptr;
        if (!box || !fullReportPages.at(word.page - 1).contains(QLatin1String("CT Verification")))
            continue;
        // The middle of the word, turned from points into pixels: 72 points are 300 pixels.
        const double x = (word.xMin + word.xMax) / 2 * 300 / 72;
        const double y = (word.yMin + word.yMax) / 2 * 300 / 72;
        // The same word may occur elsewhere on the page. Only one within 40 px of the fill's
        // middle, a little over half a row, belongs to this cell.
        if (std::abs(y - (box->at(1).toInt() + box->at(3).toInt()) / 2.0) > 40)
            continue;
        QVERIFY2(x > box->at(0).toInt() && x < box->at(2).toInt(), qPrintable(word.text));
    }
}

void tst_ReportRaster::phaseLabelsReadOnTheirFill_data()
{
    QTest::addColumn<QString>("pageText");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("fill");
    QTest::addColumn<bool>("lightText");
    // The phase colours are the user's; only the text's colour follows them.
    QTest::newRow("CT #3 header on blue") << "Ratio with Burden Test" << "#3" << "0000ff" << true;
    // Blue has a relative luminance of only 0.0722, so white text has a contrast of 1.05 / 0.1222
    // = 8.6 on it and black text only 2.4.
    QTest::newRow("phase C cell on blue") << "Site Measurements" << "C" << "0000ff" << true;
    QTest::newRow("phase B cell on yellow") << "Site Measurements" << "B" << "ffcc00" << false;
    // Red is the close case: with a luminance of 0.2126, black reaches a contrast of 5.3 and white
    // 4.0, so dark text is expected.
    QTest::newRow("phase A cell on red") << "Site Measurements" << "A" << "ff0000" << false;
}

void tst_ReportRaster::phaseLabelsReadOnTheirFill()
{
    QFETCH(QString, pageText);
    QFETCH(QString, word);
    QFETCH(QString, fill);
    QFETCH(bool, lightText);
    const QString ppm = page(fullReport, pageText);
    QVERIFY(!ppm.isEmpty());
    int pageNumber = 0;
    // Finds the same first page that page() chose. The loop ends because a path that is not empty
    // means some page holds the text.
    while (!fullReportPages.at(pageNumber).contains(pageText))
        ++pageNumber;
    QJsonArray boxes;
    for (const PdfTools::Word& w : PdfTools::words(fullReport)) {
        // The word must match as a whole. Its left and top edges are cut down to whole pixels and
        // the other two go one further, as the script leaves out the end of a range: 72.5 to 80
        // points become 302 to 334.
        if (w.page == pageNumber + 1 && w.text == word)
            boxes.append(QJsonArray{int(w.xMin * 300 / 72), int(w.yMin * 300 / 72), int(w.xMax * 300 / 72) + 1,
                                    int(w.yMax * 300 / 72) + 1});
    }
    // For each box the glyphs mode returns the share of pixels in the exact fill colour, the
    // number of other pixels, and the share of those that are lighter than the fill.
    const QJsonObject found = run({QStringLiteral("glyphs"), ppm, fill,
                                   QString::fromUtf8(QJsonDocument(boxes).toJson(QJsonDocument::Compact))});
    int onFill = 0;
    for (const QJsonValue& value : found.value(QStringLiteral("boxes")).toArray()) {
        const QJsonObject box = value.toObject();
        // Only words drawn on the fill: the same letter elsewhere is on white.
        if (box.value(QStringLiteral("fill")).toDouble() < 0.3)
            continue;
        ++onFill;
        // Without glyph pixels the script reports a lighter share of 0, which would pass as dark
        // text; the minimum rules that out.
        QVERIFY(box.value(QStringLiteral("glyphPixels")).toInt() > 20);
        const double lighter = box.value(QStringLiteral("lighter")).toDouble();
        // Antialiased edge pixels lie between the text colour and the fill, so they fall on the
        // same side as the text. The tenth left over allows for stray pixels.
        QVERIFY2(lightText ? lighter > 0.9 : lighter < 0.1, qPrintable(QString::number(lighter)));
    }
    // Fails the row if no word stood on the fill, since the loop would then have checked nothing.
    QVERIFY(onFill > 0);
}

void tst_ReportRaster::phasorCircle_data()
{
    QTest::addColumn<int>("left");
    QTest::newRow("secondary, at the left margin") << 0;
    // The offset is counted from the left margin. Both diagrams are measured on the page found by
    // the secondary one's heading.
    QTest::newRow("primary, at half the width") << printableWidth() / 2;
}

void tst_ReportRaster::phasorCircle()
{
    QFETCH(int, left);
    const QString ppm = page(fullReport, QStringLiteral("Secondary Phasor"));
    // The circle mode takes the longest dark run within two columns of the given one as the
    // frame's left edge, and its start as the top. It then fits a circle to the dark pixels 450 to
    // 476 px from the frame's centre, leaving out the axes.
    const QJsonObject circle = run({QStringLiteral("circle"), ppm, QString::number(margin + left)});
    // A circle of radius 468 is about 2940 px round, so a drawn ring gives well over 1000 points,
    // and stray marks do not.
    QVERIFY2(circle.value(QStringLiteral("points")).toInt() > 1000, "the circle was not found");
    const int top = circle.value(QStringLiteral("top")).toInt();
    // The frame where it was drawn, the circle about its centre.
    QVERIFY(std::abs(circle.value(QStringLiteral("left")).toInt() - (margin + left)) <= 1);
    // The centre is compared with the frame as found, not as planned, so a frame that is one pixel
    // off does not use up the centre's own tolerance.
    const int frameLeft = circle.value(QStringLiteral("left")).toInt();
    QVERIFY(std::abs(circle.value(QStringLiteral("cx")).toDouble() - (frameLeft + 480)) <= 1);
    QVERIFY(std::abs(circle.value(QStringLiteral("cy")).toDouble() - (top + 480)) <= 1);
    // The ring lies 12 px inside the frame, whose sides are 480 px from the centre.
    QVERIFY2(std::abs(circle.value(QStringLiteral("r")).toDouble() - 468) <= 1,
             qPrintable(QString::number(circle.value(QStringLiteral("r")).toDouble())));
}

void tst_ReportRaster::lineChartTicks_data()
{
    QTest::addColumn<QString>("heading");
    QTest::addColumn<int>("plotWidth");

    // Burden points 0, 0.5, 1 and 2 ohm: four steps of a quarter of the plot
    // width (W - 172 or W - 133), from x = 120.
    const int W = printableWidth();
    QTest::newRow("ratio change") << "% Ratio Change On Burden Applied" << W - 172;
    QTest::newRow("delta current") << "% Delta Current Change On Burden Applied" << W - 133;
}

void tst_ReportRaster::lineChartTicks()
{
    QFETCH(QString, heading);
    QFETCH(int, plotWidth);
    // Ticks are evenly spaced whatever the burden values, so 1 to 2 ohm takes as much room as 0 to
    // 0.5. With a width of 2180 the ratio chart has a step of 2008 / 4 = 502 and ticks at 120,
    // 622, 1124 and 1626.
    const int step = plotWidth / 4;
    const QVector<int> ticks = {120, 120 + step, 120 + 2 * step, 120 + 3 * step};
    // Each heading is the first chart on its page or the only line chart on it.
    const QString ppm = page(fullReport, heading);
    QVERIFY(!ppm.isEmpty());
    // The ticks mode takes the first row that is over nine tenths dark between the two columns but
    // not dark 60 px to the left, where a frame line would be. It then returns the middle of each
    // dark run 10 px below that row.
    const QJsonObject found = run({QStringLiteral("ticks"), ppm, QString::number(margin + 120),
                                   QString::number(margin + printableWidth() - 60)});
    const QJsonArray columns = found.value(QStringLiteral("ticks")).toArray();
    // The count is compared first, so the loop below cannot index past the measured columns.
    QCOMPARE(columns.size(), ticks.size());
    for (int i = 0; i < ticks.size(); ++i)
        QVERIFY2(std::abs(columns.at(i).toDouble() - (margin + ticks.at(i))) <= 1,
                 qPrintable(QStringLiteral("%1 at %2").arg(ticks.at(i)).arg(columns.at(i).toDouble() - margin)));
}

void tst_ReportRaster::harmonicBars_data()
{
    QTest::addColumn<bool>("logarithmic");
    QTest::newRow("linear") << false;
    QTest::newRow("logarithmic") << true;
}

void tst_ReportRaster::harmonicBars()
{
    QFETCH(bool, logarithmic);
    // Compared with whole words further down, so it must contain no blanks. The page comes from
    // its first occurrence and the height from its last, so the word should occur only once in the
    // report.
    const QString title = logarithmic ? QStringLiteral("(Logarithmic)") : QStringLiteral("(Linear)");
    const QString ppm = page(fullReport, title);
    // The first chart below the title (the page may end with the other scale's charts).
    int below = 0;
    for (const PdfTools::Word& word : PdfTools::words(fullReport)) {
        if (word.text == title)
            below = int(word.yMax * 300 / 72);
    }
    QVERIFY(below > 0);
    const SiteScanChanResult& va = result.ssResults.first().chanResults.first();
    // The plot has 51 slots, for orders 0 to 50. With a width of 2180 this is (2071 - 100) / 51,
    // cut down to 38 px.
    const int step = int(std::floor((0.95 * printableWidth() - 100) / 51));
    QJsonArray harms, orders, columns;
    // All orders are passed, not just the measured ones, because the linear scale depends on the
    // largest harmonic from order 2 up.
    for (int h = 0; h <= 50; ++h)
        harms.append(QJsonArray{va.harms[h].a, va.harms[h].b});
    // The linear chart leaves out the fundamental: it is 100 % by definition, while that axis ends
    // at 25 % at most.
    for (const int h : {1, 2, 3, 5, 7, 9, 15, 49}) {
        if (h == 1 && !logarithmic)
            continue;
        orders.append(h);
        // Order 5 with a step of 38 is looked for in column 150 + 100 + 6 * 38 = 478.
        columns.append(margin + 100 + (h + 1) * step);
    }
    const QJsonObject chart{{QStringLiteral("harms"), harms}, {QStringLiteral("orders"), orders},
                            {QStringLiteral("columns"), columns}, {QStringLiteral("log"), logarithmic},
                            {QStringLiteral("rmsFundamental"), va.rmsFundamental}, {QStringLiteral("below"), below}};
    // The bars mode counts the pixels of this colour, the default for phase A, upwards from the
    // first axis below the title. On the linear scale a largest harmonic of 8 % sets the axis end
    // to 10 %, so its bar is 8 / 10 * 400 = 320 px. On the logarithmic one 1 % is five of seven
    // decades above 0.00001 %, or 5 / 7 * 386 = 276 px.
    const QJsonObject bars = run({QStringLiteral("bars"), ppm, QStringLiteral("ff0000"),
                                  QString::fromUtf8(QJsonDocument(chart).toJson(QJsonDocument::Compact))});
    const QJsonArray measured = bars.value(QStringLiteral("measured")).toArray();
    const QJsonArray expected = bars.value(QStringLiteral("expected")).toArray();
    QCOMPARE(measured.size(), orders.size());
    // Both arrays follow the list of orders, so one index serves all three. One pixel of tolerance
    // covers the rounding of a bar's height.
    for (int i = 0; i < orders.size(); ++i)
        QVERIFY2(std::abs(measured.at(i).toDouble() - expected.at(i).toDouble()) <= 1,
                 qPrintable(QStringLiteral("order %1: %2 px, expected %3").arg(orders.at(i).toInt())
                                .arg(measured.at(i).toDouble()).arg(expected.at(i).toDouble())));
    // A pure sine's fundamental reads 100 %: the top of the seven decades.
    if (logarithmic)
        QVERIFY(std::abs(measured.at(0).toDouble() - 386) <= 1);
}

// As the class with Q_OBJECT is defined in this .cpp file, its moc output has to be included after
// it.
ORVANE_TEST_MAIN(tst_ReportRaster)
#include "tst_ReportRaster.moc"
