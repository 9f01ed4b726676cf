/*
 * Prints charger reports to PDF through DromilReportCreator and reads them back as page text, as
 * word positions, and as pixels measured by a Python script. initTestCase() must run first: it
 * saves a fixture charger and run in a database and loads them again, and the other slots print
 * those or altered copies. The prefs member is shared by these prints, so slots that set a logo
 * reset it afterwards. Positions occur as PDF points, as pixels of the whole page and as pixels of
 * the printable area; pageMargin and pixelsPerPoint convert between them.
 */
#include "Common/ui/reportCreators/DromilReportCreator.h"
#include "helpers/TestRegistry.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/ui/reportCreators/DromilResultRows.h"
#include "Common/ui/reportCreators/ReportFonts.h"

#include "helpers/DbTestFiles.h"
#include "helpers/EvseReportFixtures.h"
#include "helpers/PdfTools.h"

#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <ctime>
#include <limits>

namespace {
// Measures a page rendered by pdftoppm at 300 dpi; prints one JSON object.
constexpr const char* pageMeasure = R"PY(
out = {}
if mode == 'sample':
    # The colour at each point, as hex, and how far it runs up and down
    # from there (a cell's fill between its outlines).
    out['colours'], out['heights'] = [], []
    for x, y in json.loads(sys.argv[3]):
        same = (img[:, x] == img[y, x]).all(axis=1)
        top, bottom = y, y
        while top > 0 and same[top - 1]:
            top -= 1
        while bottom < len(same) - 1 and same[bottom + 1]:
            bottom += 1
        out['colours'].append('%02x%02x%02x' % tuple(img[y, x]))
        out['heights'].append(int(bottom - top + 1))
elif mode == 'ink':
    # Left- and rightmost pixel that is not white between two rows.
    y0, y1 = int(sys.argv[3]), int(sys.argv[4])
    xs = np.nonzero((img[y0:y1] < 250).any(axis=2).any(axis=0))[0]
    out = {'left': int(xs.min()), 'right': int(xs.max())} if len(xs) else {}
elif mode == 'logo':
    # Bounding box and mean colour of the bluish pixels (the fixture logo;
    # the rest of a first page is black on white).
    blue = (img[:, :, 2] - img[:, :, 0]) > 40
    ys, xs = np.nonzero(blue)
    if len(xs):
        # The median: text drawn over a watermark and the blended edges are few.
        out = {'box': [int(xs.min()), int(ys.min()), int(xs.max()), int(ys.max())],
               'colour': [float(v) for v in np.median(img[blue], axis=0)]}
print(json.dumps(out))
)PY";

// pdftoppm's page at 300 dpi starts half an inch (150 px) before the printable area.
constexpr int pageMargin = 150;
// A point is 1/72 inch. A word at 72 points lies at pixel 300 of the rendered page, which is 300 -
// 150 = 150 in the printable area.
constexpr double pixelsPerPoint = 300.0 / 72;

// Gives the layout's width and height in pixels, about 2180 by 3208, from A4 at 300 dpi less half
// an inch on each side. Expected positions that depend on the right edge or the page centre are
// derived from it.
QSize printableSize()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setResolution(300);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch);
    return QSize(printer.width(), printer.height());
}

QString simplified(QString text)
{
    // Text extraction pads columns with runs of blanks, so these shrink to one. Line breaks stay,
    // because resultRows() splits the page on them.
    return text.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
}

// Sets the process's time zone for its life; the C library and Qt read it anew.
class ZoneScope
{
public:
    // The old value is saved in the initialisers, before the body overwrites it. m_had is needed
    // because qgetenv() returns an empty array both for an unset variable and for an empty one.
    explicit ZoneScope(const QByteArray& zone) : m_old(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ZoneScope()
    {
        // A variable that did not exist before is removed again, since an empty TZ is not the same
        // as none.
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        // The C library has to be told about the restored value too, or it could go on converting
        // with the temporary zone.
        tzset();
    }

private:
    QByteArray m_old;
    bool m_had;
};
}

// The charger report, read back with poppler's tools and measured with numpy.
class tst_DromilReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cells_data();
    void cells();
    void firstPageAndResults();
    void resultRows_data();
    void resultRows();
    void datesAreLocalWithTheirZone_data();
    void datesAreLocalWithTheirZone();
    void withoutKeyOrTests_data();
    void withoutKeyOrTests();
    void aTestWithoutKeyHasNoRow();
    void longTextsStayInTheirPlaces();
    void portsBreakThePage_data();
    void portsBreakThePage();
    void aLongResultStaysInsideItsPages();
    void verdictAndHeaderFills();
    void aWideTableIsScaledIntoThePage();
    void logoPlacement_data();
    void logoPlacement();
    void anUnwritablePathIsReported();

private:
    // Writes the report; the text of every page.
    QStringList print(const EvseCharger& charger, const EvseSequenceResult& result, const QString& name);
    // Takes the bare report name; print(), keepPage() and the word checks must use the same one to
    // meet at the same file.
    QString path(const QString& name) const { return dir.filePath(name + QStringLiteral(".pdf")); }
    QString keepPage(const QString& name, int page);
    QJsonObject run(const QStringList& arguments);
    void readBack();

    // Holds the database, the PDFs and the rendered pages. It is declared before db, so db is
    // destroyed first and the directory is removed after it.
    QTemporaryDir dir;
    ResultTreeBuilder keys;
    QScopedPointer<DatabaseHandle> db;
    // The saved pair is what the fixtures built; the stored pair below is what the database
    // returned for the same record keys, and that is what gets printed.
    EvseCharger savedCharger;
    EvseSequenceResult savedRun;
    EvseCharger storedCharger;
    EvseSequenceResult storedRun;
    // The report of the stored charger and run.
    QStringList fixturePages;
    // print() sets the file name in here on each call; the other fields stay as the last slot left
    // them.
    ReportCreatorPrefs prefs;
};

void tst_DromilReport::initTestCase()
{
    // Works on a copy inside the temporary directory, so the seed file is not written to.
    db.reset(new DatabaseHandle(DbTestFiles::seedCopy(dir.filePath(QStringLiteral("results.db")))));
    savedCharger = EvseReportFixtures::charger(keys);
    savedRun = EvseReportFixtures::run(keys, savedCharger);
    // A summer instant beside the winter ones of the fixture.
    savedRun.insertedDateTime = QDateTime(QDate(2025, 6, 27), QTime(19, 5), Qt::UTC);
    QCOMPARE(db->saveEvseCharger(savedCharger), ErrorCodeString());
    QCOMPARE(db->saveEvseSequenceResult(savedRun), ErrorCodeString());
    // Must follow both saves, as it looks the records up by their keys.
    readBack();
    // Printed once and shared by firstPageAndResults() and by the rows of resultRows(), which do
    // not alter it.
    fixturePages = print(storedCharger, storedRun, QStringLiteral("fixture"));
}

// Loads the stored pair under the time zone in force at the time of the call, which is why
// datesAreLocalWithTheirZone() calls it before and after changing the zone.
void tst_DromilReport::readBack()
{
    storedCharger = db->getEvseCharger(savedCharger.recordKey, false);
    storedRun = db->getEvseSequenceResult(savedRun.recordKey);
    QCOMPARE(storedCharger.ports.size(), 2);
    QCOMPARE(storedRun.results.size(), 6);
}

QStringList tst_DromilReport::print(const EvseCharger& charger, const EvseSequenceResult& result, const QString& name)
{
    prefs.reportFileName = path(name);
    // Several rows print under the same name. Without the removal, a failed print could leave the
    // previous row's report to be read as this one's.
    QFile::remove(prefs.reportFileName);
    {
        // The inner block destroys the creator before the PDF is read back.
        DromilReportCreator creator(prefs, charger, result);
        const ErrorCodeString printed = creator.printReportToPdf();
        // QVERIFY and QCOMPARE contain a plain return, which does not compile in a function that
        // returns a value. qVerify() records the failure and carries on.
        QTest::qVerify(printed.errorCode == ERR_NONE, "printReportToPdf", "", __FILE__, __LINE__);
        QTest::qVerify(creator.getFilePath() == prefs.reportFileName, "getFilePath", "", __FILE__, __LINE__);
    }
    return PdfTools::pages(prefs.reportFileName);
}

// The page at 300 dpi as a PNG in the artefacts folder, to be looked at, and
// as a PPM for numpy.
QString tst_DromilReport::keepPage(const QString& name, int page)
{
    // Pages count from 1 here and form part of the file name, so several pages of one report can
    // be kept side by side.
    const QString base = PdfTools::artefacts(QStringLiteral("dromil")) + QStringLiteral("/%1-%2").arg(name).arg(page);
    PdfTools::rasterize(path(name), page, 300, base);
    return PdfTools::rasterizePpm(path(name), page, 300, dir.filePath(QStringLiteral("%1-%2").arg(name).arg(page)));
}

// The first argument selects the mode in pageMeasure, the second is the rendered page, and the
// rest are that mode's own values. An error is logged as a warning, and the callers then notice
// the values they miss.
QJsonObject tst_DromilReport::run(const QStringList& arguments)
{
    QString error;
    const QJsonObject out = PdfTools::measurePage(pageMeasure, arguments, &error);
    if (!error.isEmpty())
        qWarning() << error;
    return out;
}

void tst_DromilReport::cells_data()
{
    QTest::addColumn<qint32>("type");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("testError");
    QTest::addColumn<QString>("expected");

    // Only the duration varies between the rows that use this pattern; the other cells come from
    // the fixture test.
    const QString load = QStringLiteral("2-1 FL %1 PASS 0.5000 0.5010 0.20 0.150 0.150 2%");
    // 3725.9 seconds are 3600 + 2 * 60 + 5.9, printed as 01:02:05: the fraction is cut off, not
    // rounded up.
    QTest::newRow("load test") << qint32(TestSetup::EvseSimulation) << 3725.9 << QString() << load.arg("01:02:05");
    QTest::newRow("under a second") << qint32(TestSetup::EvseSimulation) << 0.99 << QString() << load.arg("00:00:00");
    // 360000 / 3600 = 100, so the hours grow to three digits and neither wrap at a day nor stop at
    // 99.
    QTest::newRow("hours past 99") << qint32(TestSetup::EvseSimulation) << 360000.0 << QString()
                                   << load.arg("100:00:00");
    // A duration that is not a number prints as a dash; the measured cells are not affected by it.
    QTest::newRow("no duration") << qint32(TestSetup::EvseSimulation) << std::numeric_limits<double>::quiet_NaN()
                                 << QString() << load.arg("-");
    // The same fixture test passes in the rows above, so the error text alone turns PASS into
    // INVALID.
    QTest::newRow("an error is invalid however graded")
        << qint32(TestSetup::EvseSimulation) << 1.0 << "Skipped" << "2-1 FL 00:00:01 INVALID 0.5000 0.5010 0.20 0.150 0.150 2%";
    QTest::newRow("observation") << qint32(TestSetup::EvseManInTheMiddle) << 1.0 << QString()
                                 << "2-1 MITM 00:00:01 PASS 0.5000 0.5010 0.20 0.150 0.150 2%";
    QTest::newRow("pub14") << qint32(TestSetup::EvsePub14) << 1.0 << QString()
                           << "2-1 PUB14 00:00:01 PASS 0.5000 0.5010 0.20 0.150 0.150 2%";
    // Ground fault and diode tests show dashes for the duration and the measured values even
    // though the result carries 1.0 seconds; the verdict and the tolerance remain.
    QTest::newRow("ground fault") << qint32(TestSetup::EvseGfci) << 1.0 << QString() << "2-1 GFCI - PASS - - - - - 2%";
    QTest::newRow("diode") << qint32(TestSetup::EvseDiode) << 1.0 << "Skipped" << "2-1 DIODE - INVALID - - - - - 2%";
}

void tst_DromilReport::cells()
{
    QFETCH(qint32, type);
    QFETCH(double, seconds);
    QFETCH(QString, testError);
    QFETCH(QString, expected);
    // The indices 1 and 0 print as "2-1", since both parts of the label count from one.
    EvseTestResult result = EvseReportFixtures::test(keys, savedRun, 1, 0, TestSetup::TestType(type));
    result.seconds = seconds;
    result.testError = testError;
    const QStringList cells = DromilResultRows::cells(result);
    // The joined text below cannot tell one cell holding a blank from two cells, so the number of
    // cells is checked on its own.
    QCOMPARE(cells.size(), DromilResultRows::header().size());
    QCOMPARE(cells.join(QLatin1Char(' ')), expected);
}

void tst_DromilReport::firstPageAndResults()
{
    const QStringList& pages = fixturePages;
    const QMap<QString, QString> info = PdfTools::info(path(QStringLiteral("fixture")));
    QVERIFY2(info.value(QStringLiteral("Page size")).contains(QLatin1String("(A4)")),
             qPrintable(info.value(QStringLiteral("Page size"))));
    // The fixture fills one page with device, charger and ports, and a second with the results.
    QCOMPARE(info.value(QStringLiteral("Pages")).toInt(), 2);
    QCOMPARE(pages.size(), 2);
    const QString title = QStringLiteral("EV Charging Station Test Report");
    QVERIFY(pages.at(0).contains(title));
    QVERIFY(!pages.at(1).contains(title));

    // Labels and values are laid out in columns, so they match as one string after their gaps have
    // been shrunk to a single blank.
    const QString first = simplified(pages.at(0));
    for (const char* text :
         {"DROMIL DEVICE INFO:", "System Name: Dromil", "Serial Number: DR-0007", "Software Version: 1.4.10r",
          "EVSE Charger Info:", "Establishment Name: Main Street Garage", "Address:", "Customer: City Parking",
          "12 Main St, Springfield", "IL, 62701", "EVSE INFO:", "Manufacturer: Voltline", "Model: Wallbox 80",
          "Serial Number: EVSE-0042", "GFCI rating: 0.02", "PORTS INFO:", "Port #1:", "Name: Bay 1",
          "Connector Type: CCS1 AC", "Port #2:", "Name: Bay 2", "Connector Type: CCS1 DC", "Page 1"})
        QVERIFY2(first.contains(QString::fromUtf8(text)), text);

    const QString results = simplified(pages.at(1));
    for (const char* text : {"EvseSimulation TEST", "Acceptance : CCS1 AC", "Conducted by: Pat Lee", "PORT: Bay 1",
                             "Conducted on:", "INDEX", "NAME", "DURATION", "RESULT", "DELIVERED", "READING",
                             "ERROR", "COMPUTED", "SALES AMT", "TOLERANCE", "Test Errors:",
                             "3-1 FL : Skipped", "Test Types: NL = No Load, SL = Startup Load, LL = Light Load, FL = "
                                                 "Full Load, GFCI = Ground Fault Test, DIODE = CP Diode Test",
                             "% Error = ((X-S)/S) * 100", "Acknowledged by", "Inspector", "ID No.", "Page 2"})
        QVERIFY2(results.contains(QString::fromUtf8(text)), qPrintable(QString::fromUtf8(text) + "\n" + results));
    // Only the skipped test has an error line.
    QCOMPARE(results.count(QStringLiteral(" : ")), 2);
}

void tst_DromilReport::resultRows_data()
{
    QTest::addColumn<QString>("row");

    QTest::newRow("no load") << "1-1 NL 01:02:05 PASS 0.5000 0.5010 0.20 0.150 0.150 2%";
    QTest::newRow("passed full load") << "2-1 FL 01:02:05 PASS 0.5000 0.5010 0.20 0.150 0.150 2%";
    // The numbers follow the formula printed under the table: (0.5300 - 0.5000) / 0.5000 * 100 =
    // 6.00, against a tolerance of 2%.
    QTest::newRow("failed full load") << "2-2 FL 01:02:05 FAIL 0.5000 0.5300 6.00 0.150 0.150 2%";
    QTest::newRow("skipped") << "3-1 FL 01:02:05 INVALID 0.5000 0.5010 0.20 0.150 0.150 2%";
    QTest::newRow("ground fault") << "4-1 GFCI - PASS - - - - - 2.5%";
    QTest::newRow("diode") << "5-1 DIODE - PASS - - - - - 2%";
}

// Each stored test as one row of the table, as pdftotext lays it out.
void tst_DromilReport::resultRows()
{
    QFETCH(QString, row);
    QStringList lines;
    // value(1) gives an empty string when the second page is missing, so the check below fails
    // with a message and no index runs past the list.
    for (const QString& line : fixturePages.value(1).split(QLatin1Char('\n')))
        lines << simplified(line).trimmed();
    // Compares complete lines, so an extra or missing cell fails as well as a wrong one.
    QVERIFY2(lines.contains(row), qPrintable(lines.join(QLatin1Char('\n'))));
}

void tst_DromilReport::datesAreLocalWithTheirZone_data()
{
    QTest::addColumn<QByteArray>("zone");
    // In June Chicago is five hours behind, so the run inserted at 19:05 UTC was conducted at 2:05
    // PM CDT on the same day.
    QTest::newRow("Chicago: the day before, and summer time") << QByteArray("America/Chicago");
    // Nine hours ahead, 19:05 UTC on June 27 becomes 4:05 AM on June 28.
    QTest::newRow("Tokyo: the day after") << QByteArray("Asia/Tokyo");
}

// What the unit's zone makes of the stored UTC instants, against Python's
// zoneinfo: "Conducted on:" in summer, the calibration date in winter.
void tst_DromilReport::datesAreLocalWithTheirZone()
{
    QFETCH(QByteArray, zone);
    QStringList expected;
    {
        // Covers loading as well as printing, and its destructor restores the zone even when a
        // check below returns early.
        ZoneScope scope(zone);
        readBack();
        const QStringList pages = print(storedCharger, storedRun, QStringLiteral("zone"));
        static const char* script = R"PY(
import json, sys
from datetime import datetime, timezone
from zoneinfo import ZoneInfo
out = []
for ms in sys.argv[2:]:
    d = datetime.fromtimestamp(int(ms) / 1000, timezone.utc).astimezone(ZoneInfo(sys.argv[1]))
    out.append(d.strftime('%b-%d-%Y ') + str(int(d.strftime('%I'))) + d.strftime(':%M %p ') + d.tzname())
print(json.dumps({'dates': out}))
)PY";
        QString error;
        // The instants go over as milliseconds since the epoch, which do not depend on a zone, so
        // Python's result owes nothing to Qt's conversion.
        const QJsonObject dates = PdfTools::python(
            script,
            {QString::fromLatin1(zone), QString::number(savedRun.deviceCalDate.toMSecsSinceEpoch()),
             QString::number(savedRun.insertedDateTime.toMSecsSinceEpoch())},
            &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QJsonArray local = dates.value(QStringLiteral("dates")).toArray();
        QCOMPARE(local.size(), 2);
        const QString calibration = QStringLiteral("Calibration Date: ") + local.at(0).toString();
        const QString conducted = QStringLiteral("Conducted on: ") + local.at(1).toString();
        QVERIFY2(simplified(pages.value(0)).contains(calibration), qPrintable(calibration));
        QVERIFY2(simplified(pages.value(1)).contains(conducted), qPrintable(conducted));
    }
    // The old zone is back now; loading again keeps later slots from printing dates read under the
    // test's zone.
    readBack();
}

void tst_DromilReport::withoutKeyOrTests_data()
{
    QTest::addColumn<bool>("withKey");
    QTest::addColumn<bool>("withTests");
    // Either lack must suppress the heading and the table, but not the page: its footnotes,
    // signature lines and page number are still printed.
    QTest::newRow("no record key") << false << true;
    QTest::newRow("no test results") << true << false;
}

void tst_DromilReport::withoutKeyOrTests()
{
    QFETCH(bool, withKey);
    QFETCH(bool, withTests);
    // A copy, so the stored run stays complete for the other slots.
    EvseSequenceResult result = storedRun;
    if (!withKey)
        result.recordKey = 0;
    if (!withTests)
        result.results.clear();
    const QStringList pages = print(storedCharger, result, QStringLiteral("empty"));
    QCOMPARE(pages.size(), 2);
    QVERIFY(pages.at(0).contains(QLatin1String("PORTS INFO:")));
    const QString second = simplified(pages.at(1));
    // The search is case-sensitive, so "TEST" finds a results heading but not the "Test Types:"
    // footnote, which has to be there.
    for (const char* absent : {"TEST", "Conducted", "Test Errors:", "Skipped"})
        QVERIFY2(!second.contains(QString::fromUtf8(absent)), absent);
    for (const char* present : {"Test Types:", "% Error = ((X-S)/S) * 100", "Acknowledged by", "ID No.", "Page 2"})
        QVERIFY2(second.contains(QString::fromUtf8(present)), present);
}

// A test not yet stored has no row; the others keep theirs.
void tst_DromilReport::aTestWithoutKeyHasNoRow()
{
    EvseSequenceResult result = storedRun;
    // Index 2 is row 2-2, the fixture's one failed test, so the word FAIL must disappear together
    // with the row.
    result.results[2].recordKey = 0;
    const QString results = simplified(print(storedCharger, result, QStringLiteral("unkeyed")).value(1));
    QVERIFY(!results.contains(QLatin1String("2-2")));
    QVERIFY(!results.contains(QLatin1String("FAIL")));
    QVERIFY(results.contains(QLatin1String("2-1 FL 01:02:05 PASS")));
    QVERIFY(results.contains(QLatin1String("3-1 FL : Skipped")));
}

// Names and errors typed by users or sent by chargers can be of any length:
// a first-column value ends before the second column, a heading line before
// the right-aligned text beside it, and nothing passes the right margin.
void tst_DromilReport::longTextsStayInTheirPlaces()
{
    // The sentence has 45 characters, so four of them make 180, far more than a column holds. Most
    // of the fields below put a word in capitals in front, by which the line can be found again
    // among the extracted words.
    const QString longText = QStringLiteral("Very long words typed by someone at the unit ").repeated(4);
    EvseCharger charger = storedCharger;
    charger.site.siteName = QStringLiteral("SITENAME ") + longText;
    charger.site.siteAddress = longText;
    charger.chargerSerial = QStringLiteral("SERIAL ") + longText;
    EvseSequenceResult result = storedRun;
    result.sequenceName = QStringLiteral("SEQUENCE ") + longText;
    result.insertedBy = longText;
    // Index 3 is test 3-1, whose error is printed under the table and not in one of its columns.
    result.results[3].testError = QStringLiteral("ERRORTEXT ") + longText;
    print(charger, result, QStringLiteral("long-texts"));
    keepPage(QStringLiteral("long-texts"), 1);
    keepPage(QStringLiteral("long-texts"), 2);
    const QVector<PdfTools::Word> words = PdfTools::words(path(QStringLiteral("long-texts")));
    const int W = printableSize().width();
    // Turns points into pixels counted from the printable area's edge, so 0 is the left margin and
    // W the right one.
    const auto px = [](double points) { return points * pixelsPerPoint - pageMargin; };
    // Returns the first word with this text on the page. When there is none, it returns a word
    // with empty text, which the checks below look for before using its position.
    const auto lineOf = [&](const QString& text, int page) {
        for (const PdfTools::Word& word : words) {
            if (word.page == page && word.text == text)
                return word;
        }
        return PdfTools::Word{QString(), 0, 0, 0, 0, 0};
    };
    const PdfTools::Word conducted = lineOf(QStringLiteral("Conducted"), 2);
    const PdfTools::Word sequence = lineOf(QStringLiteral("SEQUENCE"), 2);
    QVERIFY(!conducted.text.isEmpty() && !sequence.text.isEmpty());
    QVERIFY(!lineOf(QStringLiteral("ERRORTEXT"), 2).text.isEmpty());
    for (const PdfTools::Word& word : words) {
        QVERIFY2(px(word.xMax) <= W + 1, qPrintable(word.text));
        // Picks the words on the baseline of SITENAME that start left of "Address:", that is, the
        // value in the first column. Baselines are compared with some slack, as they are fractions
        // of a point.
        const bool firstColumn = word.page == 1 && std::abs(word.yMax - lineOf(QStringLiteral("SITENAME"), 1).yMax) < 1
                                 && word.xMin < lineOf(QStringLiteral("Address:"), 1).xMin;
        if (firstColumn)
            QVERIFY2(px(word.xMax) < W / 2 + 60, qPrintable(word.text));
        // On the line of the sequence name, each word that begins left of "Conducted" must also
        // end before it, or the heading would run into the date.
        if (word.page == 2 && std::abs(word.yMax - sequence.yMax) < 2 && word.xMin < conducted.xMin)
            QVERIFY2(word.xMax < conducted.xMin, qPrintable(word.text));
        QVERIFY2(px(word.xMin) >= -1, qPrintable(word.text));
    }
}

void tst_DromilReport::portsBreakThePage_data()
{
    QTest::addColumn<int>("ports");
    QTest::addColumn<bool>("cornerLogo");
    QTest::addColumn<bool>("secondAddressLine");
    QTest::addColumn<int>("firstOnPageTwo");

    // The ports start at 1320 under the title alone, 200 apart; a port moves
    // on when its 400 would pass 2988. A corner logo adds 200, a second
    // address line 60.
    QTest::newRow("six ports fit under the title") << 6 << false << false << 0;
    // The ports start at 1320 + 200 + 60 = 1580. The sixth begins at 1580 + 5 * 200 = 2580 and
    // ends at 2980, still above 2988.
    QTest::newRow("six ports end 8 short of the line") << 6 << true << true << 0;
    // From 1520 the sixth port ends at 2920, but the seventh would reach 2720 + 400 = 3120 and
    // moves on.
    QTest::newRow("seven ports under a corner logo") << 7 << true << false << 7;
    // From 1320 the seventh port ends at 2520 + 400 = 2920; the eighth would end at 3120.
    QTest::newRow("eight ports under the title") << 8 << false << false << 8;
    // Once the page has been broken, ports 8 to 12 follow together on the second page.
    QTest::newRow("twelve ports") << 12 << false << false << 8;
}

void tst_DromilReport::portsBreakThePage()
{
    QFETCH(int, ports);
    QFETCH(bool, cornerLogo);
    QFETCH(bool, secondAddressLine);
    QFETCH(int, firstOnPageTwo);
    EvseCharger charger = EvseReportFixtures::charger(keys, ports);
    if (secondAddressLine)
        charger.site.siteAddress2 = QStringLiteral("Level 2");
    if (cornerLogo) {
        // A top position moves the page down whether or not its file can be read.
        prefs.customLogoPath = dir.filePath(QStringLiteral("missing.png"));
        prefs.logoOptions = ReportCreatorPrefs::topRight;
    }
    const QStringList pages = print(charger, storedRun, QStringLiteral("ports"));
    // Comes before the checks, because a failing one leaves the function and the logo would then
    // carry over into the next print.
    prefs = ReportCreatorPrefs();
    // The results always begin a page of their own, so the count is one more than the pages used
    // by the ports; 0 in firstOnPageTwo means no break.
    QCOMPARE(pages.size(), firstOnPageTwo ? 3 : 2);
    for (int port = 1; port <= ports; ++port) {
        const QString heading = QStringLiteral("Port #%1:").arg(port);
        const int page = firstOnPageTwo && port >= firstOnPageTwo ? 1 : 0;
        QVERIFY2(pages.at(page).contains(heading), qPrintable(heading));
        // Looks at the other of the first two pages, so a heading printed twice is noticed.
        // Without a break that other page is the results page.
        QVERIFY2(!pages.at(1 - page).contains(heading), qPrintable(heading));
    }
    // Each port's section stays above the page-break line.
    for (const PdfTools::Word& word : PdfTools::words(path(QStringLiteral("ports")))) {
        // "Type:" belongs to a port's "Connector Type:" line, so its lower edge shows how far down
        // that section reaches.
        if (word.text == QLatin1String("Type:"))
            QVERIFY2(word.yMax * pixelsPerPoint - pageMargin < 2988, qPrintable(QString::number(word.yMax)));
    }
}

// Fifty tests, every fifth one skipped: the table runs over two pages, each
// part under its header, and no row or error line passes the page-break line.
void tst_DromilReport::aLongResultStaysInsideItsPages()
{
    EvseSequenceResult result = storedRun;
    result.results.clear();
    for (int i = 0; i < 50; ++i) {
        EvseTestResult test = EvseReportFixtures::test(keys, result, i, 0, TestSetup::EvseSimulation);
        // i counts from 0 and the printed numbers from 1, so i = 4 becomes row 5-1. The loop over
        // the rows therefore tests i % 5 == 0.
        if (i % 5 == 4)
            test.testError = QStringLiteral("Skipped");
        result.results << test;
    }
    const QStringList pages = print(storedCharger, result, QStringLiteral("long"));
    // The pages are joined because the place where the table breaks is not fixed here; the checks
    // ask for each row, wherever it landed.
    const QString all = simplified(pages.join(QLatin1Char('\n')));
    for (int i = 1; i <= 50; ++i) {
        const QString row = QStringLiteral("%1-1 FL 01:02:05 %2").arg(i).arg(i % 5 ? "PASS" : "INVALID");
        QVERIFY2(all.contains(row), qPrintable(row));
        if (i % 5 == 0)
            QVERIFY2(all.contains(QStringLiteral("%1-1 FL : Skipped").arg(i)), qPrintable(QString::number(i)));
    }
    // The heading stays with the start of its table, on the page after the first.
    QVERIFY(simplified(pages.value(1)).contains(QLatin1String("EvseSimulation TEST")));
    QVERIFY(simplified(pages.value(1)).contains(QLatin1String("1-1 FL 01:02:05 PASS")));
    int tableParts = 0;
    // The column title is repeated at the top of each part of the table, so pages containing it
    // count the parts.
    for (const QString& page : pages)
        tableParts += page.contains(QLatin1String("TOLERANCE")) ? 1 : 0;
    QVERIFY2(tableParts >= 2, qPrintable(QString::number(tableParts)));
    // Anchored at both ends, so it accepts a test label such as "12-1" standing alone and not a
    // longer word that contains one.
    static const QRegularExpression testNumber(QStringLiteral("^\\d+-1$"));
    int numbers = 0;
    for (const PdfTools::Word& word : PdfTools::words(path(QStringLiteral("long")))) {
        if (!testNumber.match(word.text).hasMatch())
            continue;
        ++numbers;
        QVERIFY2(word.yMax * pixelsPerPoint - pageMargin <= 2988, qPrintable(word.text));
    }
    // Fifty table rows and ten error lines each start with a label, so 60 must be found. Without
    // this count, the position check above could pass without having seen a single row.
    QCOMPARE(numbers, 60);
    // Leaves all pages in the artefacts folder for viewing; nothing is checked here.
    for (int page = 1; page <= pages.size(); ++page)
        keepPage(QStringLiteral("long"), page);
}

// The fill beside each verdict word and the header row's grey, sampled in
// the cell's padding on the rendered page, with the height of each row.
void tst_DromilReport::verdictAndHeaderFills()
{
    print(storedCharger, storedRun, QStringLiteral("fills"));
    keepPage(QStringLiteral("fills"), 1);
    const QString ppm = keepPage(QStringLiteral("fills"), 2);
    // Maps a word to the fill expected around it. The duration has no fill of its own and stands
    // for the white data cells.
    const QMap<QString, QString> fills = {{QStringLiteral("PASS"), QStringLiteral("1cee11")},
                                          {QStringLiteral("FAIL"), QStringLiteral("e10027")},
                                          {QStringLiteral("INVALID"), QStringLiteral("ffdc00")},
                                          {QStringLiteral("TOLERANCE"), QStringLiteral("cfcfcf")},
                                          {QStringLiteral("DURATION"), QStringLiteral("cfcfcf")},
                                          {QStringLiteral("01:02:05"), QStringLiteral("ffffff")}};
    QJsonArray points;
    QStringList expected;
    for (const PdfTools::Word& word : PdfTools::words(path(QStringLiteral("fills")))) {
        // Takes the second page alone, where the results table is. Words and expected colours are
        // collected in one pass, so index i means the same cell in points, expected, colours and
        // heights.
        if (word.page != 2 || !fills.contains(word.text))
            continue;
        // Twelve pixels left of the word and halfway up it: inside the cell's padding, off the
        // letters. No margin is subtracted, since the script indexes the whole page image.
        points.append(QJsonArray{int(word.xMin * pixelsPerPoint) - 12,
                                 int((word.yMin + word.yMax) / 2 * pixelsPerPoint)});
        expected << fills.value(word.text);
    }
    // Four passes, a failure, an invalid test, two titles and four durations.
    QCOMPARE(expected.size(), 12);
    const QJsonObject sampled = run({QStringLiteral("sample"), ppm,
                                     QString::fromUtf8(QJsonDocument(points).toJson(QJsonDocument::Compact))});
    const QJsonArray colours = sampled.value(QStringLiteral("colours")).toArray();
    const QJsonArray heights = sampled.value(QStringLiteral("heights")).toArray();
    QCOMPARE(colours.size(), expected.size());
    // The header row is 72 taller than the table font's line, a data row 40;
    // the fill lies inside the one-pixel outlines.
    QPrinter printer(QPrinter::HighResolution);
    // Font metrics depend on the device, so they are taken at the report's 300 dpi to be in the
    // same pixels as the sampled heights.
    printer.setResolution(300);
    const int h = QFontMetrics(ReportFonts::dromil().table, &printer).height();
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(colours.at(i).toString(), expected.at(i));
        // The grey fill marks a header cell. The expected run of colour is one pixel less than the
        // row because of the outline, and two more either way are allowed for rounding.
        const int rowHeight = h + (expected.at(i) == QLatin1String("cfcfcf") ? 72 : 40);
        QVERIFY2(std::abs(heights.at(i).toInt() - (rowHeight - 1)) <= 2,
                 qPrintable(QStringLiteral("%1: %2 of %3").arg(expected.at(i)).arg(heights.at(i).toInt()).arg(rowHeight)));
    }
}

// A test name far wider than its column pushes the table past the page; it
// is narrowed into the printable width: ink up to the right margin, none past it.
void tst_DromilReport::aWideTableIsScaledIntoThePage()
{
    EvseSequenceResult result = storedRun;
    // Index 1 is test 2-1. Its name is the cell that forces the table to be wider than the page.
    result.results[1].simTestName = QStringLiteral("FULL LOAD WITH A NAME FAR TOO LONG FOR ITS COLUMN ").repeated(2);
    print(storedCharger, result, QStringLiteral("wide"));
    const QString ppm = keepPage(QStringLiteral("wide"), 2);
    // The top of the "INDEX" title and the bottom of the last row, 5-1, enclose the table, so ink
    // from the heading or the footnotes is not measured.
    double top = 0;
    double bottom = 0;
    for (const PdfTools::Word& word : PdfTools::words(path(QStringLiteral("wide")))) {
        if (word.page == 2 && word.text == QLatin1String("INDEX"))
            top = word.yMin * pixelsPerPoint;
        if (word.page == 2 && word.text == QLatin1String("5-1"))
            bottom = word.yMax * pixelsPerPoint;
    }
    // Both stay 0 if their word was not found, which would make the band below meaningless.
    QVERIFY(top > 0 && bottom > top);
    const QJsonObject ink = run({QStringLiteral("ink"), ppm, QString::number(int(top)), QString::number(int(bottom))});
    // The image includes the left margin, so the right limit is the printable width plus 150.
    const int right = printableSize().width() + pageMargin;
    QVERIFY2(ink.value(QStringLiteral("right")).toInt() <= right, qPrintable(QString::number(ink.value("right").toInt())));
    // Each of the ten narrowed columns may lose a pixel to rounding.
    QVERIFY2(ink.value(QStringLiteral("right")).toInt() >= right - 12, qPrintable(QString::number(ink.value("right").toInt())));
    QVERIFY(ink.value(QStringLiteral("left")).toInt() >= pageMargin - 1);
}

void tst_DromilReport::logoPlacement_data()
{
    QTest::addColumn<int>("option");
    // The place of the logo in the printable area. Every box keeps the picture's 2:1 shape, for
    // example 584 / 400 * 200 = 292.
    QTest::addColumn<QRect>("box");
    QTest::addColumn<bool>("faded");
    QTest::addColumn<int>("contentTop");

    // The fixture logo is 400 x 200: 584 x 292 in a corner, 2000 x 1000 or
    // 1000 x 500 in the middle of the page.
    const QSize page = printableSize();
    const int W = page.width();
    const int H = page.height();
    // A logo in a corner moves the content from 240 down to 440, the same 200 that
    // portsBreakThePage_data() adds for one. Watermarks in the middle leave it at 240.
    QTest::newRow("top left") << 0 << QRect(0, 0, 584, 292) << false << 440;
    QTest::newRow("top left watermark") << 1 << QRect(0, 0, 584, 292) << true << 440;
    QTest::newRow("top right") << 2 << QRect(W - 584, 0, 584, 292) << false << 440;
    QTest::newRow("top right watermark, fitted too") << 3 << QRect(W - 584, 0, 584, 292) << true << 440;
    QTest::newRow("large watermark") << 4 << QRect((W - 2000) / 2, (H - 1000) / 2, 2000, 1000) << true << 240;
    QTest::newRow("small watermark") << 5 << QRect((W - 1000) / 2, (H - 500) / 2, 1000, 500) << true << 240;
}

void tst_DromilReport::logoPlacement()
{
    QFETCH(int, option);
    QFETCH(QRect, box);
    QFETCH(bool, faded);
    QFETCH(int, contentTop);
    // The script takes a pixel as logo when its blue exceeds its red by more than 40. This colour
    // differs by 204, and by about 82 when faded to 0.4, so both forms are found.
    const QColor logoColour(0, 102, 204);
    const QString logo = dir.filePath(QStringLiteral("logo.png"));
    // The first row creates the file and the others reuse it, as the directory lasts as long as
    // the test object.
    if (!QFile::exists(logo)) {
        QImage image(400, 200, QImage::Format_RGB32);
        image.fill(logoColour);
        QVERIFY(image.save(logo));
    }
    prefs.customLogoPath = logo;
    prefs.logoOptions = ReportCreatorPrefs::LogoOptions(option);
    prefs.logoTransparency = 0.4;
    const QString name = QStringLiteral("logo-%1").arg(option);
    const QStringList pages = print(storedCharger, storedRun, name);
    // Reset before the first check, so a failing row does not pass its logo on to later prints.
    prefs = ReportCreatorPrefs();
    QCOMPARE(pages.size(), 2);
    const QJsonObject found = run({QStringLiteral("logo"), keepPage(name, 1)});
    const QJsonArray at = found.value(QStringLiteral("box")).toArray();
    // With no logo pixels found the script returns no box, and this stops the slot before the four
    // entries are read.
    QCOMPARE(at.size(), 4);
    // Shifts the box from page pixels to the printable area. A QRect made from two corners
    // includes both, which fits the script's outermost pixels and the right() and bottom() of the
    // expected box.
    const QRect drawn(QPoint(at.at(0).toInt() - pageMargin, at.at(1).toInt() - pageMargin),
                      QPoint(at.at(2).toInt() - pageMargin, at.at(3).toInt() - pageMargin));
    const auto near = [](int a, int b) { return std::abs(a - b) <= 2; };
    QVERIFY2(near(drawn.left(), box.left()) && near(drawn.top(), box.top()) && near(drawn.right(), box.right())
                 && near(drawn.bottom(), box.bottom()),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height())));
    // At 0.4 opacity over white a watermark's colour is 255 - 0.4 (255 - c).
    const QJsonArray colour = found.value(QStringLiteral("colour")).toArray();
    const int channels[3] = {logoColour.red(), logoColour.green(), logoColour.blue()};
    for (int c = 0; c < 3; ++c) {
        // For the red channel, 0 becomes 255 - 0.4 * 255 = 153; green 102 becomes 193.8 and blue
        // 204 becomes 234.6. The three levels of slack absorb rounding.
        const double want = faded ? 255 - 0.4 * (255 - channels[c]) : channels[c];
        QVERIFY2(std::abs(colour.at(c).toDouble() - want) <= 3, qPrintable(QString::number(colour.at(c).toDouble())));
    }
    // The first heading's baseline sits at the content top: under a corner
    // logo, or where a watermark leaves the page.
    for (const PdfTools::Word& word : PdfTools::words(path(name))) {
        if (word.page == 1 && word.text == QLatin1String("DROMIL")) {
            // The word's box must enclose the baseline at contentTop, with 10 pixels of slack at
            // the lower edge.
            QVERIFY2(word.yMin * pixelsPerPoint - pageMargin < contentTop
                         && word.yMax * pixelsPerPoint - pageMargin > contentTop - 10,
                     qPrintable(QString::number(word.yMax * pixelsPerPoint - pageMargin)));
            // Options 0 to 3 are the corner logos, which the heading must clear completely. The
            // others lie behind the text in the middle of the page, so a fixed limit near the top
            // is used.
            QVERIFY(word.yMin * pixelsPerPoint - pageMargin > (option < 4 ? box.bottom() : 160));
        }
    }
}

void tst_DromilReport::anUnwritablePathIsReported()
{
    const QString file = dir.filePath(QStringLiteral("plain-file"));
    // Creates the empty file; the temporary QFile closes it at the end of the statement.
    QFile(file).open(QIODevice::WriteOnly);
    ReportCreatorPrefs unwritable;
    // An ordinary file stands where the path needs a directory, so the report cannot be created
    // there whatever the user's permissions are.
    unwritable.reportFileName = file + QStringLiteral("/usb/report.pdf");
    DromilReportCreator creator(unwritable, storedCharger, storedRun);
    const ErrorCodeString printed = creator.printReportToPdf();
    // Creating the report must return the error instead of claiming success, and the next line
    // checks that no file appeared at the path.
    QCOMPARE(printed.errorCode, qint32(ERR_FILE_OPEN));
    QVERIFY(!QFileInfo::exists(unwritable.reportFileName));
}

// Painting and font metrics need a GUI application object, so this test does not use the GUILESS
// variant of the macro.
ORVANE_TEST_MAIN(tst_DromilReport)
#include "tst_DromilReport.moc"
