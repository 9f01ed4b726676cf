/*
 * Turns fixture station runs into PDF reports through KevaruReportExport and judges them by their
 * extracted text, word boxes, page count and returned error. The tests share a scratch root, a
 * simulated platform and a database handle, all set up anew by init() and released by cleanup().
 * Where storage matters, a test saves the station and the run first and reads the run back by its
 * recordKey before handing it to write(). The last two test pairs call exportToDrive() instead,
 * which chooses the file name itself and writes to a drive folder under /media in the scratch
 * root.
 */
#include "Common/database/DatabaseHandle.h"
#include "helpers/TestRegistry.h"
#include "Common/ui/reportCreators/KevaruReportCreator.h"
#include "Linux/ui/reportCreators/KevaruReportExport.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/PlatformSelector.h"
#include "Sim/SimPlatformFactory.h"

#include "helpers/DbTestFiles.h"
#include "helpers/PdfTools.h"
#include "helpers/ReportFixtures.h"
#include "helpers/ScratchRoot.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include <memory>

// The field tester's report of a station run, built from records saved in a
// fresh seed database and read with poppler's tools.
class tst_KevaruReport : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around each test function and, for the data-driven ones,
    // around each row, so no row sees records saved by another.
    void init();
    void cleanup();
    void fullReportShowsEverySection();
    void fullReportPagesAreKeptAsPictures();
    void nothingRunsPastTheRightMargin();
    void testedStationRevisionIsShown();
    // Qt Test pairs a slot ending in _data with the slot of the same name without it, and runs the
    // latter once per row. Renaming one of the two breaks the pair.
    void sectionsThatCannotBeDrawnFailTheExport_data();
    void sectionsThatCannotBeDrawnFailTheExport();
    void degenerateValuesGiveDashesAndEmptyCharts_data();
    void degenerateValuesGiveDashesAndEmptyCharts();
    void exportWritesASafeNameOnTheDrive_data();
    void exportWritesASafeNameOnTheDrive();
    void exportRefusesWhatItCannotWrite_data();
    void exportRefusesWhatItCannotWrite();

private:
    // Returns the path of the PDF whether or not the export reported an error, so a caller that
    // cares has to pass error and check it. Both error and pages may be null.
    QString write(const MeterStationSequenceResult& run, const MeterStation& station, ErrorCodeString* error = nullptr,
                  int* pages = nullptr);
    void save(const MeterStation& station, const MeterStationSequenceResult& run);

    std::unique_ptr<ScratchRoot> root;
    std::unique_ptr<DatabaseHandle> db;
    std::shared_ptr<SimPlatformFactory> platform;
    // Not reset by init(), so one builder serves all the tests run on this object.
    ResultTreeBuilder keys;
    ReportCreatorPrefs prefs;
};

void tst_KevaruReport::init()
{
    // The root has to exist first, because the folder and the database path below are resolved
    // inside it.
    root = std::make_unique<ScratchRoot>();
    platform = PlatformSelector::select(true);
    root->makeDir(QStringLiteral("/home/root/Kevaru"));
    // The handle opens a copy of the seed, made in the folder created just above, so records saved
    // by a test stay in its own scratch root.
    db = std::make_unique<DatabaseHandle>(
        DbTestFiles::seedCopy(root->path(QStringLiteral("/home/root/Kevaru/Kevaru.db"))));
    prefs = ReportCreatorPrefs();
    prefs.nomSite = QStringLiteral("Site");
    prefs.nomLocID = QStringLiteral("Location");
    prefs.nomMeterSN = QStringLiteral("Meter SN");
    prefs.nomUtilitySerial = QStringLiteral("Utility SN");
    prefs.nomCommSerial = QStringLiteral("Comm SN");
}

void tst_KevaruReport::cleanup()
{
    // Reverse of the setup: the database handle goes before the root that holds its file, and the
    // global factory pointer is cleared before this object gives up its share of the factory.
    db.reset();
    PlatformFactory::set(nullptr);
    platform.reset();
    root.reset();
}

void tst_KevaruReport::save(const MeterStation& station, const MeterStationSequenceResult& run)
{
    // A default ErrorCodeString stands for success. On failure QCOMPARE marks the test as failed
    // but returns from save() alone, so the caller still runs on; a station that fails to save
    // also keeps the run from being saved.
    QCOMPARE(db->saveMeterStation(station), ErrorCodeString());
    QCOMPARE(db->saveMeterStationSequenceResult(run), ErrorCodeString());
}

QString tst_KevaruReport::write(const MeterStationSequenceResult& run, const MeterStation& station,
                                ErrorCodeString* error, int* pages)
{
    const QString pdf = root->path(QStringLiteral("/out/report.pdf"));
    // Removes the PDF of an earlier call, so that a write that produces nothing cannot pass off
    // old pages as its own.
    QFile::remove(pdf);
    const ErrorCodeString result = KevaruReportExport(*db).writeReport(run, station, prefs, pdf, pages);
    if (error)
        *error = result;
    return pdf;
}

void tst_KevaruReport::fullReportShowsEverySection()
{
    const MeterStation station = ReportFixtures::station(keys);
    const MeterStationSequenceResult run = ReportFixtures::fullRun(keys, station);
    save(station, run);
    // The report is drawn from the stored copy, and its station is looked up through stationOf()
    // too, so a field lost in saving or loading shows up as missing text below.
    const MeterStationSequenceResult stored = db->getMeterStationSequenceResult(run.recordKey);
    ErrorCodeString error;
    int pageCount = 0;
    const QString pdf = write(stored, KevaruReportExport(*db).stationOf(stored), &error, &pageCount);
    QCOMPARE(error, ErrorCodeString());

    const QMap<QString, QString> info = PdfTools::info(pdf);
    // pdfinfo adds the paper name to the page size when it recognises it, which spares a
    // comparison of rounded point values.
    QVERIFY2(info.value(QStringLiteral("Page size")).contains(QLatin1String("(A4)")),
             qPrintable(info.value(QStringLiteral("Page size"))));
    // The page count has to agree three ways: as returned by the exporter, as given by pdfinfo,
    // and as the number of pages in the extracted text.
    QCOMPARE(info.value(QStringLiteral("Pages")).toInt(), pageCount);
    const QStringList pages = PdfTools::pages(pdf);
    QCOMPARE(pages.size(), pageCount);

    QVERIFY(pages.first().contains(QLatin1String("Meter Site Test Report")));
    // The title belongs to the first page alone. The index p counts from 0, so the message adds 1
    // to name the page as a reader would.
    for (int p = 1; p < pages.size(); ++p)
        QVERIFY2(!pages.at(p).contains(QLatin1String("Test Report")), qPrintable(QString::number(p + 1)));
    // These are exact matches on the printed form, including decimals and the space before the
    // comma in the address. The degree signs make fromUtf8() necessary.
    for (const char* text : {"1.800 / 0.600", "2.50 A", "120.00 V", "1200:5", "42.12346°, -71.50000°",
                             "Meter Site ID:", "ST-100", "Substation 7", "4-Wire, Wye", "VT Information",
                             "Jun-27-2025", "Northern Utility", "12 Main St , Springfield, MA 01101 USA"})
        QVERIFY2(pages.first().contains(QString::fromUtf8(text)), text);
    for (int p = 0; p < pages.size(); ++p) {
        const QString number = QStringLiteral("Page %1").arg(p + 1);
        // The page number must be the last text on its page. Matching the whole "Page N" at the
        // end keeps "Page 11" from passing for page 1.
        QVERIFY2(pages.at(p).trimmed().endsWith(number), qPrintable(number));
    }
    // Joined because the page on which a section lands does not matter here, only that it is
    // present.
    const QString all = pages.join(QLatin1Char('\n'));
    for (const char* text :
         {"Site Measurements", "Secondary Phasor", "Primary Phasor", "Power", "As Found As Left Table (Registration)",
          "FL Meter Accuracy Test 1-1", "PF Meter Accuracy Test 3-1", "Test Error: 3020: Skipped",
          "FL Meter Demand Test 4-1", "FL Meter Energy Delivery Test 5-1", "FL Meter Time Run Test 6-1",
          "FL Meter Timed Register Test 7-1", "CT Verification Test 8-1", "Ratio with Burden Test 9-1",
          "TCF At Burden Points", "% Ratio Change On Burden Applied", "Measurements @ 0 Burden",
          "Measurements @ CT Max Test Burden", "Admittance Test 10-1", "VT Verification Test 11-1",
          "Nth Harmonic As Percentage of Fundamental (Linear)",
          "Nth Harmonic As Percentage of Fundamental (Logarithmic)", "400.00:5", "1200:5", "14400:120",
          "12.35 Wh", "Rotation: ABC"})
        QVERIFY2(all.contains(QString::fromUtf8(text)), text);
    // The search is case-sensitive, so the heading "VT Information" passes. A new label with
    // "information" in lower case would trip the "inf" check without any bad number on the page.
    QVERIFY(!all.contains(QLatin1String("nan")) && !all.contains(QLatin1String("inf")));
    // As found and as left: no CL test, the PF test failed; FL as found by the
    // first accuracy test, as left by the time run.
    QString compact = all;
    // Column gaps in the extracted text vary in width, so runs of spaces and tabs shrink to one
    // space. Line breaks are kept, which means each expected string must stand on a single table
    // row.
    compact.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
    QVERIFY2(compact.contains(QLatin1String("AF X 100.125 99.875 X")), qPrintable(compact));
    QVERIFY(compact.contains(QLatin1String("AL X 100.100 99.875 X")));
}

void tst_KevaruReport::fullReportPagesAreKeptAsPictures()
{
    const MeterStation station = ReportFixtures::station(keys);
    const MeterStationSequenceResult run = ReportFixtures::fullRun(keys, station);
    save(station, run);
    int pageCount = 0;
    const QString pdf = write(db->getMeterStationSequenceResult(run.recordKey), station, nullptr, &pageCount);
    const QString folder = PdfTools::artefacts();
    // QFile::copy() does not overwrite, so the picture folder's PDF from an earlier run has to go
    // first. The copy is needed because the original lies in the scratch root.
    QFile::remove(folder + QStringLiteral("/site-report.pdf"));
    QFile::copy(pdf, folder + QStringLiteral("/site-report.pdf"));
    for (int page = 1; page <= pageCount; ++page) {
        const QString png = PdfTools::rasterize(pdf, page, 100, folder + QStringLiteral("/site-report-%1").arg(page));
        // QFileInfo gives size 0 for a file that does not exist, so this catches a missing picture
        // as well as an empty one.
        QVERIFY2(QFileInfo(png).size() > 0, qPrintable(png));
    }
}

void tst_KevaruReport::nothingRunsPastTheRightMargin()
{
    // The station is changed before fullRun() and save() use it, so the run is built from the long
    // values and the same values are stored.
    MeterStation station = ReportFixtures::station(keys);
    // Values far wider than their cells and error texts wider than the page.
    station.customerName = QStringLiteral("A customer name long enough to fill two cells of the form on its own");
    station.site.siteAddress = QString(QStringLiteral("Long Street Name ")).repeated(12);
    station.meter.meterModel = QStringLiteral("ModelNameWithoutAnySpaceThatIsFarTooWide");
    MeterStationSequenceResult run = ReportFixtures::fullRun(keys, station);
    run.postTestNotes = QString(QStringLiteral("Word ")).repeated(200);
    // 60 times 9 characters is 540, enough to need wrapping. The tag below, 120 characters without
    // a space, covers text that has no place to break. The indices depend on the order in which
    // fullRun() adds its meter tests.
    run.meterSequenceResult.results[2].testError = QString(QStringLiteral("Overload ")).repeated(60);
    // An error text longer than a page continues on the next ones.
    run.meterSequenceResult.results[5].testError = QString(QStringLiteral("Drift ")).repeated(2500);
    run.meterSequenceResult.results[0].tag = QString(QStringLiteral("TAG")).repeated(40);
    save(station, run);
    const QString pdf = write(db->getMeterStationSequenceResult(run.recordKey), station);
    // Pictures to look at by eye; the checks that follow use the word boxes.
    for (int page = 1; page <= 5; ++page)
        PdfTools::rasterize(pdf, page, 100, PdfTools::artefacts() + QStringLiteral("/long-texts-%1").arg(page));
    // A4 is 595.28 x 841.89 points with half an inch (36 points) of margin.
    const QVector<PdfTools::Word> words = PdfTools::words(pdf);
    // Keeps the loop from passing on a cut-off report. The repeated words account for 2500 + 200 +
    // 60 = 2760, so more than 3000 also requires the other sections' text.
    QVERIFY(words.size() > 3000);
    for (const PdfTools::Word& word : words) {
        // One point of tolerance on each side: a word must lie between x = 35 and x = 560.28.
        QVERIFY2(word.xMin >= 36 - 1 && word.xMax <= 595.28 - 36 + 1,
                 qPrintable(QStringLiteral("page %1: %2 at %3..%4").arg(word.page).arg(word.text).arg(word.xMin).arg(word.xMax)));
        // The y values grow downwards, so yMax is the bottom edge of the word and may reach 806.89
        // at most.
        QVERIFY2(word.yMax <= 841.89 - 36 + 1,
                 qPrintable(QStringLiteral("page %1: %2 at y %3").arg(word.page).arg(word.text).arg(word.yMax)));
    }
}

void tst_KevaruReport::testedStationRevisionIsShown()
{
    const MeterStation tested = ReportFixtures::station(keys);
    const MeterStationSequenceResult run = ReportFixtures::fullRun(keys, tested);
    save(tested, run);
    // A later revision of the station, stored after the run.
    MeterStation later = tested;
    // The copy is stamped first; the later date and the new name are then set on the stamped copy,
    // which makes it a separate, newer revision.
    keys.stamp(later);
    later.insertedDateTime = later.insertedDateTime.addDays(30);
    later.customerName = QStringLiteral("Renamed Customer");
    QCOMPARE(db->saveMeterStation(later), ErrorCodeString());

    KevaruReportExport exporter(*db);
    // The run holds the key of the revision it was tested with, so the old customer name must win
    // although a newer revision is stored.
    QCOMPARE(exporter.stationOf(run).customerName, QStringLiteral("Northern Utility"));
    MeterStationSequenceResult unnamed = run;
    // With a fresh key that matches no saved station, stationOf() is expected to fall back to the
    // latest revision.
    unnamed.meterStationKey = keys.nextKey();
    QCOMPARE(exporter.stationOf(unnamed).customerName, QStringLiteral("Renamed Customer"));
}

void tst_KevaruReport::sectionsThatCannotBeDrawnFailTheExport_data()
{
    // The column change picks the branch that alters the run, and named is the part of the error
    // text that must identify the section left out.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("named");

    // Test numbers count from 0 in the data and from 1 in print: a test added with index 12 and
    // iteration 0 is reported as 13-1.
    QTest::newRow("CT demagnetization has no section") << "demag" << "CT demagnetization test 13-1";
    QTest::newRow("CT burden alone adds nothing") << "burden" << "CT burden test 13-1";
    QTest::newRow("meter readings have no section") << "readings" << "Meter readings test 13-1";
    QTest::newRow("four results on three CTs") << "fourth" << "CT Verification Test 8-1 (Too many results supplied.)";
    QTest::newRow("every site scan failed") << "scanFailed" << "Site scan (No metrology result";
    QTest::newRow("VT ratio has no section") << "vtRatio" << "VT ratio with burden test 13-1";
}

void tst_KevaruReport::sectionsThatCannotBeDrawnFailTheExport()
{
    QFETCH(QString, change);
    QFETCH(QString, named);
    const MeterStation station = ReportFixtures::station(keys);
    MeterStationSequenceResult run = ReportFixtures::fullRun(keys, station);
    // A reference, so edits through ctA reach the run that is exported.
    CtSequenceResult& ctA = run.ctSequenceResult[0];
    if (change == QLatin1String("demag") || change == QLatin1String("burden")) {
        CtTestResult extra = keys.ctTest(ctA.recordKey, 12, change == QLatin1String("demag") ? TestSetup::CtDemagnetization
                                                                                           : TestSetup::CtBurden, 0);
        extra.accClassMultiplier = 1;
        run.appendTestResult(GenTestResult(extra));
    } else if (change == QLatin1String("readings")) {
        run.meterSequenceResult.appendTestResult(
            ReportFixtures::meterTest(keys, run.meterSequenceResult.recordKey, 12, TestSetup::MeterReadings,
                                      QStringLiteral("FL"), 0));
    } else if (change == QLatin1String("fourth")) {
        // A second result for CT A in the same test and iteration.
        CtTestResult twin = ctA.results.first();
        // Stamped after copying, so the twin is a record of its own that still shares its test and
        // iteration with the first result. That puts four results into a section meant for three
        // CTs.
        keys.stamp(twin);
        ctA.results.append(twin);
    } else if (change == QLatin1String("scanFailed")) {
        run.ssResults.first().testError = QStringLiteral("Probe missing");
    } else if (change == QLatin1String("vtRatio")) {
        // The wrapper gets its type first; castAsVtTestResult() then gives access to the result
        // held inside, which the next two lines fill in place.
        GenTestResult wrapped{TestSetup::VtRatioAndBurden};
        wrapped.castAsVtTestResult() = keys.vtTest(run.vtSequenceResult[0].recordKey, 12, TestSetup::VtRatioAndBurden, 0);
        wrapped.castAsVtTestResult().accClassMultiplier = 1;
        run.appendTestResult(wrapped);
    }
    ErrorCodeString error;
    // The altered run goes straight to the writer without being saved, since writeReport() takes
    // the run and the station as arguments.
    const QString pdf = write(run, station, &error);
    // The export reports an error even though a PDF was written, so that the user learns of the
    // omission. QCOMPARE needs the same type on both sides, hence the cast.
    QCOMPARE(error.errorCode, qint32(ERR_BAD_DATA));
    QVERIFY2(error.errorString.startsWith(QLatin1String("Report written without: ")), qPrintable(error.errorString));
    QVERIFY2(error.errorString.contains(named), qPrintable(error.errorString));
    // The rest of the report is there all the same.
    QVERIFY(PdfTools::pages(pdf).join(QString()).contains(QLatin1String("FL Meter Accuracy Test 1-1")));
}

void tst_KevaruReport::degenerateValuesGiveDashesAndEmptyCharts_data()
{
    QTest::addColumn<QString>("change");
    // Each text in the list must appear in the report.
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("scan of no duration") << "duration" << QStringList{"-"};
    QTest::newRow("secondary current 0 under a probe") << "secondary" << QStringList{"-"};
    QTest::newRow("no apparent energy") << "vah" << QStringList{"-"};
    QTest::newRow("fundamental 0") << "fundamental" << QStringList{"VA", "IA"};
    // Equal values span no range, so a chart scaled from them alone would have no height. The
    // expected labels show that the axis still runs from -1.00% to 1.00%.
    QTest::newRow("every ratio error 0") << "flat" << QStringList{"1.00%", "-1.00%"};
    QTest::newRow("no burden point") << "noPoints" << QStringList{"% Ratio Change On Burden Applied"};
    QTest::newRow("unknown accuracy class") << "class" << QStringList{"CT Multiplier: 1x"};
    QTest::newRow("admittance all equal") << "admittance" << QStringList{"11.000 mS"};
    QTest::newRow("secondary 0 at zero burden") << "zeroBurden" << QStringList{"Delta Current"};
    QTest::newRow("reactive energy a hair below 0") << "varh" << QStringList{"0.000"};
}

void tst_KevaruReport::degenerateValuesGiveDashesAndEmptyCharts()
{
    QFETCH(QString, change);
    QFETCH(QStringList, expected);
    const MeterStation station = ReportFixtures::station(keys);
    MeterStationSequenceResult run = ReportFixtures::fullRun(keys, station);
    SiteScanTestResult& scan = run.ssResults.first();
    // Applies a change to each burden point of each CT test on the three phases. The points are
    // passed by reference, so the callback must take a reference for its edits to reach the run.
    const auto eachPoint = [&](auto apply) {
        for (int phase = 0; phase < 3; ++phase)
            for (CtTestResult& test : run.ctSequenceResult[phase].results)
                for (CtBurdenAndRatioMeasurement& point : test.burdenAndRatioMeasurements)
                    apply(point);
    };
    // A change name that matches no branch leaves the fixture as it is. The loops in this chain
    // have no braces, so an if added directly in one of their bodies would capture the else that
    // follows.
    if (change == QLatin1String("duration"))
        scan.metrologyResult.seconds = 0;
    else if (change == QLatin1String("secondary"))
        scan.chanResults[3].rms = 0;
    else if (change == QLatin1String("vah"))
        scan.metrologyResult.pp1Vah = 0;
    else if (change == QLatin1String("varh"))
        scan.metrologyResult.pp3Varh = -1e-9;
    else if (change == QLatin1String("fundamental"))
        for (SiteScanChanResult& channel : scan.chanResults) {
            // Index 1 holds the fundamental. It is cleared together with its RMS value, so
            // harmonics given as a percentage of it have a zero divisor.
            channel.harms[1] = Complex(0, 0);
            channel.rmsFundamental = 0;
        }
    else if (change == QLatin1String("flat"))
        eachPoint([](CtBurdenAndRatioMeasurement& p) {
            // The same ratio factor and secondary current at each burden leave neither an error
            // nor a change to plot.
            p.rcf = 1;
            p.secCurrent = 5;
        });
    else if (change == QLatin1String("noPoints"))
        for (int phase = 0; phase < 3; ++phase)
            for (CtTestResult& test : run.ctSequenceResult[phase].results)
                test.burdenAndRatioMeasurements.clear();
    else if (change == QLatin1String("class"))
        for (int phase = 0; phase < 3; ++phase)
            run.ctSequenceResult[phase].ctSerial += QStringLiteral("-other");
    else if (change == QLatin1String("admittance"))
        for (int phase = 0; phase < 3; ++phase)
            for (CtTestResult& test : run.ctSequenceResult[phase].results)
                test.millisiemens = 11;
    else if (change == QLatin1String("zeroBurden"))
        eachPoint([](CtBurdenAndRatioMeasurement& p) {
            // Changes the zero-burden points alone. They are the base for the current differences,
            // while points with a burden keep their values.
            if (p.targetBurden == 0)
                p.secCurrent = 0;
        });
    save(station, run);
    ErrorCodeString error;
    const QString pdf = write(db->getMeterStationSequenceResult(run.recordKey), station, &error);
    // Unlike a section that cannot be drawn, a value that cannot be computed is no error: the
    // export must succeed.
    QCOMPARE(error, ErrorCodeString());
    const QString all = PdfTools::pages(pdf).join(QLatin1Char('\n'));
    for (const QString& text : expected)
        QVERIFY2(all.contains(text), qPrintable(text));
    for (const char* bad : {"nan", "inf", "NaN"})
        QVERIFY2(!all.contains(QLatin1String(bad)), bad);
    // A figure that rounds to zero is printed without a sign.
    const QRegularExpressionMatch negativeZero =
        QRegularExpression(QStringLiteral("(^|\\s)-0(\\.0+)?(?![.\\d])")).match(all);
    // The pattern finds "-0" and "-0.000" but not "-0.05", because the lookahead refuses a further
    // digit or point. The sign must follow white space or the start of the text, so hyphens inside
    // names do not count.
    QVERIFY2(!negativeZero.hasMatch(), qPrintable(negativeZero.captured(0)));
}

void tst_KevaruReport::exportWritesASafeNameOnTheDrive_data()
{
    QTest::addColumn<QString>("stationId");
    // The expected prefix stops within the day, leaving its last digit and the rest of the name
    // open.
    QTest::addColumn<QString>("prefix");

    QTest::newRow("plain") << "ST-100" << "ST-100-2025-06-2";
    // Each separator and each pair of dots turns into one underscore, so "../../" gives four and
    // the slash after "etc" one more.
    QTest::newRow("separators") << "../../etc/passwd" << "____etc_passwd-2025-06-2";
    QTest::newRow("backslash and dots") << "a\\..\\b" << "a___b-2025-06-2";
}

void tst_KevaruReport::exportWritesASafeNameOnTheDrive()
{
    QFETCH(QString, stationId);
    QFETCH(QString, prefix);
    const MeterStation station = ReportFixtures::station(keys, stationId);
    const MeterStationSequenceResult run = ReportFixtures::fullRun(keys, station);
    save(station, run);
    root->makeDir(QStringLiteral("/media/sda1"));
    QString copied;
    QCOMPARE(KevaruReportExport(*db).exportToDrive(run, QStringLiteral("sda1"), prefs, &copied), ErrorCodeString());
    // The file must lie directly in the drive's folder, which shows that the station ID did not
    // steer the path elsewhere.
    QCOMPARE(QFileInfo(copied).absolutePath(), QDir(root->path(QStringLiteral("/media/sda1"))).absolutePath());
    QVERIFY2(QFileInfo(copied).fileName().startsWith(prefix), qPrintable(copied));
    QVERIFY(copied.endsWith(QLatin1String(".pdf")));
    // A missing "Pages" entry converts to 0, so an unreadable copy fails here too.
    QCOMPARE(PdfTools::info(copied).value(QStringLiteral("Pages")).toInt() > 5, true);
    // Nothing is left in /tmp, and the drive was flushed.
    QCOMPARE(QDir(root->path(QStringLiteral("/tmp"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    bool synced = false;
    for (const SimCommandCall& call : platform->simRunner().calls())
        synced = synced || call.program == QLatin1String("sync");
    QVERIFY(synced);
}

void tst_KevaruReport::exportRefusesWhatItCannotWrite_data()
{
    QTest::addColumn<QString>("drive");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<int>("code");

    // The drive is valid in this row and the run is saved in the others, so each row has a single
    // reason to be refused.
    QTest::newRow("result not saved") << "sda1" << false << int(ERR_BAD_DATA);
    QTest::newRow("no such drive") << "sdb1" << true << int(ERR_FILE_NOT_FOUND);
    QTest::newRow("drive name climbs out") << ".." << true << int(ERR_FILE_NOT_FOUND);
    QTest::newRow("drive name with a separator") << "sda1/../x" << true << int(ERR_FILE_NOT_FOUND);
}

void tst_KevaruReport::exportRefusesWhatItCannotWrite()
{
    QFETCH(QString, drive);
    QFETCH(bool, saved);
    QFETCH(int, code);
    const MeterStation station = ReportFixtures::station(keys);
    MeterStationSequenceResult run = ReportFixtures::fullRun(keys, station);
    save(station, run);
    // A recordKey of 0 marks a run as not saved, even though its records were stored just above.
    if (!saved)
        run.recordKey = 0;
    // Created in each row, so "sda1/../x" starts with a folder that does exist and has to be
    // refused for its form.
    root->makeDir(QStringLiteral("/media/sda1"));
    QCOMPARE(KevaruReportExport(*db).exportToDrive(run, drive, prefs).errorCode, code);
    // A refusal must leave no file behind on the drive that is present.
    QCOMPARE(QDir(root->path(QStringLiteral("/media/sda1"))).entryList(QDir::Files), QStringList());
}

// Supplies main() for the test program. The moc output is included after it because a Q_OBJECT
// class defined in a .cpp file needs its generated code in the same file.
ORVANE_TEST_MAIN(tst_KevaruReport)
#include "tst_KevaruReport.moc"
