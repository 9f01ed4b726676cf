/*
 * Builds meter-sequence results in memory, prints them to a PDF in a temporary folder and checks
 * the text, page count and page pictures that come back. A test composes its results with test(),
 * wraps them in a sequence with run() and hands that to print(), which writes the report and
 * returns the text page by page. The key builder is renewed before each test function and data
 * row. The preferences and the meter are not: Qt Test runs all slots on one object, so what one
 * test sets there stays set for the tests after it.
 */
#include "Common/ui/reportCreators/PazzikReportCreator.h"
#include "helpers/TestRegistry.h"

#include "helpers/PdfTools.h"
#include "helpers/ReportFixtures.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// The meter-sequence report, read back with poppler's tools.
class tst_PazzikReport : public QObject
{
    Q_OBJECT

private slots:
    void init() { keys = ResultTreeBuilder(); }
    void figuresAreRoundedToHundredths_data();
    void figuresAreRoundedToHundredths();
    void firstPageAndTables();
    void asFoundAsLeftAndReadings_data();
    void asFoundAsLeftAndReadings();
    void pagesFollowTheResults_data();
    void pagesFollowTheResults();
    void everyKindOfBlockIsKeptAsPictures();

private:
    MeterSequenceResult run(const QVector<MeterTestResult>& results);
    // The type and the error vary from test to test; a load of FL is what the expected titles such
    // as "FL Meter Accuracy Test 1-1" rely on.
    MeterTestResult test(qint32 index, TestSetup::TestType type, double error, const QString& load = QStringLiteral("FL"));
    // Writes the report; the text of every page.
    QStringList print(const MeterSequenceResult& result, ErrorCodeString* error = nullptr, QString* file = nullptr);

    QTemporaryDir dir;
    ResultTreeBuilder keys;
    ReportCreatorPrefs prefs;
    Meter meter;
};

MeterSequenceResult tst_PazzikReport::run(const QVector<MeterTestResult>& results)
{
    MeterSequenceResult result;
    keys.fillRun(result, QStringLiteral("Bench sequence"));
    result.service = QStringLiteral("4-Wire, Wye");
    result.socketSerial = QStringLiteral("SOCK-7");
    result.startTime = ReportFixtures::startTime();
    result.testLocation = QStringLiteral("Bench 3");
    result.tolerance = 0.5;
    // With the default registration display this average must appear as 100 - 0.2 = 99.800 on the
    // first page, and as -0.200% when percent error is chosen. The tolerance above appears as 0.50
    // %.
    result.averageError = -0.2;
    result.results = results;
    return result;
}

MeterTestResult tst_PazzikReport::test(qint32 index, TestSetup::TestType type, double error, const QString& load)
{
    return ReportFixtures::meterTest(keys, 1, index, type, load, error);
}

QStringList tst_PazzikReport::print(const MeterSequenceResult& result, ErrorCodeString* error, QString* file)
{
    // The meter folder is not created here, so a report can appear only if the printing code makes
    // the folder itself.
    const QString path = dir.filePath(QStringLiteral("meter/report.pdf"));
    // Every call prints to the same path. Removing the old file first keeps a failed print from
    // being judged by the previous report.
    QFile::remove(path);
    prefs.reportFileName = path;
    prefs.nomMeterSN = QStringLiteral("Meter SN");
    {
        // The inner block destroys the creator before the file is read back, so whatever its
        // destructor still does to the file is finished by then.
        PazzikReportCreator creator(prefs, result, meter);
        const ErrorCodeString printed = creator.printReportToPdf();
        if (error)
            *error = printed;
        // QVERIFY would not compile here, because it returns without a value on failure and this
        // function returns a list. The direct call records the failure and goes on, so the caller
        // still gets its pages.
        QTest::qVerify(creator.getFilePath() == path, "getFilePath", "", __FILE__, __LINE__);
    }
    if (file)
        *file = path;
    return PdfTools::pages(path);
}

void tst_PazzikReport::figuresAreRoundedToHundredths_data()
{
    QTest::addColumn<double>("percentError");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("registration");

    // 0.125 has an exact binary form, so it is a true tie and shows which way ties are rounded.
    QTest::newRow("half up") << 0.125 << "0.13" << "100.13";
    // Registration agrees with the rounded error: 100 - 0.13 = 99.87. Rounding 99.875 by itself,
    // half away from zero, would give 99.88 and fail this row.
    QTest::newRow("half away from zero") << -0.125 << "-0.13" << "99.87";
    QTest::newRow("below half") << -1.234 << "-1.23" << "98.77";
}

void tst_PazzikReport::figuresAreRoundedToHundredths()
{
    QFETCH(double, percentError);
    QFETCH(QString, error);
    QFETCH(QString, registration);
    // The tests start on the second page, index 1. value() gives an empty string when that page is
    // absent, so the comparisons fail instead of the index asserting.
    const QString page = print(run({test(0, TestSetup::MeterAccuracy, percentError)})).value(1);
    const auto valueOf = [&](const QString& label) {
        // Captures the first run of non-blank characters after the label's first occurrence.
        // Without a match the captured text is empty.
        const QRegularExpression line(QRegularExpression::escape(label) + QStringLiteral("\\s+(\\S+)"));
        return line.match(page).captured(1);
    };
    QCOMPARE(valueOf(QStringLiteral("% Error:")), error);
    QCOMPARE(valueOf(QStringLiteral("Registration:")), registration);
}

void tst_PazzikReport::firstPageAndTables()
{
    meter.meterSerial = QStringLiteral("MTR-9");
    meter.meterKt = 0.6;
    MeterTestResult vars = test(1, TestSetup::MeterDemand, 0.2);
    vars.measureType = TestSetup::VARh;
    vars.metrologyResult.totalVarh = 7.25;
    // The title counts from one, so index 2 must print as "Test 3-1" and the time run's index 3 as
    // "Test 4-1".
    vars.testIndex = 2;
    MeterTestResult timeRun = test(3, TestSetup::MeterTimeRun, 0);
    timeRun.pulses = 120;
    ErrorCodeString error;
    const QStringList pages = print(run({test(0, TestSetup::MeterAccuracy, 0.05), vars, timeRun}), &error);
    QCOMPARE(error, ErrorCodeString());
    // Accuracy (its 960 and 160 below) and demand share page 2; time run starts page 3.
    QCOMPARE(pages.size(), 3);
    const QString first = pages.at(0);
    QVERIFY(first.contains(QLatin1String("Meter Test Report")));
    QVERIFY(!pages.at(1).contains(QLatin1String("Meter Test Report")));
    for (const char* text : {"Device Information", "Meter Information", "Test Session Information", "Meter SN:",
                             "MTR-9", "1.800 / 0.600", "2.50 A", "120.00 V", "9S", "SOCK-7", "Bench 3",
                             "Jun-27-2025", "0.50 %", "99.800", "FAIL", "Page 1"})
        QVERIFY2(first.contains(QString::fromUtf8(text)), text);
    // The later pages are searched as one text, so these checks do not depend on which of the two
    // pages a table falls on.
    const QString tests = pages.mid(1).join(QLatin1Char('\n'));
    for (const char* text : {"FL Meter Accuracy Test 1-1", "FL Meter Demand Test 3-1", "12.35 VARh", "7.25 VARh",
                             "900.0s", "120.00", "FL Meter Time Run Test 4-1", "Page 2", "Page 3"})
        QVERIFY2(tests.contains(QString::fromUtf8(text)), text);
}

void tst_PazzikReport::asFoundAsLeftAndReadings_data()
{
    QTest::addColumn<bool>("registration");
    QTest::addColumn<QStringList>("expected");

    // The first accuracy test supplies AF and the last AL: errors of 0.2 and 0.1 read 100.2 and
    // 100.1 as registration. The 1234567.6 kWh reading is expected rounded to a whole number,
    // 1234568.
    QTest::newRow("registration") << true
                                  << QStringList{"As Found As Left Table (Registration)", "AF 100.200000",
                                                 "AL 100.100000", "X", "Meter Readings", "kWhrF", "1234568", "0.250"};
    QTest::newRow("percent error") << false
                                   << QStringList{"As Found As Left Table (% Error)", "AF 0.200000", "AL 0.100000",
                                                  "Weighted Avg:", "-0.200%"};
}

void tst_PazzikReport::asFoundAsLeftAndReadings()
{
    QFETCH(bool, registration);
    QFETCH(QStringList, expected);
    prefs.useRegistration = registration;
    MeterTestResult readings = test(2, TestSetup::MeterReadings, 0);
    readings.kWhrForward = 1234567.6;
    readings.kW = 0.25;
    // Comes after the good readings and has its own value of 1. If it took their place in the
    // table, the expected 1234568 and 0.250 would be missing.
    MeterTestResult failedReadings = test(3, TestSetup::MeterReadings, 0);
    failedReadings.testError = QStringLiteral("No display");
    failedReadings.kWhrForward = 1;
    const QStringList pages =
        print(run({test(0, TestSetup::MeterAccuracy, 0.2), test(1, TestSetup::MeterAccuracy, 0.1), readings, failedReadings}));
    QString first = pages.value(0);
    // Columns are padded with a varying number of blanks, so runs of spaces and tabs shrink to one
    // space. Line ends are kept, so an expected text still has to stand on one line.
    first.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
    for (const QString& text : expected)
        QVERIFY2(first.contains(text), qPrintable(text + QStringLiteral(" in\n") + first));
}

void tst_PazzikReport::pagesFollowTheResults_data()
{
    QTest::addColumn<QVector<qint32>>("types");
    QTest::addColumn<int>("pages");
    QTest::addColumn<bool>("fails");

    QTest::newRow("no results: the first page only") << QVector<qint32>{} << 1 << false;
    QTest::newRow("drive tests only") << QVector<qint32>{TestSetup::MeterDrive, TestSetup::MeterDrive} << 1 << false;
    // The drive test adds no page of its own: the first page and one page for the accuracy test
    // make two.
    QTest::newRow("drive then accuracy") << QVector<qint32>{TestSetup::MeterDrive, TestSetup::MeterAccuracy} << 2 << false;
    // Four tests need the first page, a page with three and a page with the fourth.
    QTest::newRow("three tests fill a page") << QVector<qint32>{0, 0, 0, 0} << 3 << false;
    // The unsupported test must be reported as an error, yet the report is still written with the
    // page of the accuracy test.
    QTest::newRow("a kind the report cannot show")
        << QVector<qint32>{TestSetup::MeterAccuracy, TestSetup::CtRatio} << 2 << true;
}

void tst_PazzikReport::pagesFollowTheResults()
{
    QFETCH(QVector<qint32>, types);
    QFETCH(int, pages);
    QFETCH(bool, fails);
    QVector<MeterTestResult> results;
    for (int i = 0; i < types.size(); ++i)
        results << test(i, TestSetup::TestType(types.at(i)), 0);
    ErrorCodeString error;
    QString file;
    const QStringList text = print(run(results), &error, &file);
    // The count comes from the PDF's own properties, independently of the text extraction, and
    // must also match the number that ends the last page.
    QCOMPARE(PdfTools::info(file).value(QStringLiteral("Pages")).toInt(), pages);
    QVERIFY(PdfTools::info(file).value(QStringLiteral("Page size")).contains(QLatin1String("(A4)")));
    QVERIFY(text.last().trimmed().endsWith(QStringLiteral("Page %1").arg(pages)));
    QCOMPARE(error.errorCode != ERR_NONE, fails);
    if (fails)
        QVERIFY2(error.errorString.contains(QLatin1String("test 2-1 of type 8")), qPrintable(error.errorString));
}

void tst_PazzikReport::everyKindOfBlockIsKeptAsPictures()
{
    meter.isBidirectional = true;
    meter.hasDemand = true;
    MeterTestResult failed = test(5, TestSetup::MeterAccuracy, 0);
    failed.testError = QStringLiteral("3020: Skipped");
    QVector<MeterTestResult> results = {test(0, TestSetup::MeterAccuracy, 0.125), test(1, TestSetup::MeterDemand, 0.2),
                                        test(2, TestSetup::MeterEnergyDelivery, 0.3), test(3, TestSetup::MeterTimeRun, 0.1),
                                        test(4, TestSetup::MeterTimedRegister, 0), failed,
                                        test(6, TestSetup::MeterReadings, 0)};
    QString file;
    const QStringList pages = print(run(results), nullptr, &file);
    const QString folder = PdfTools::artefacts();
    // Each page is rendered at 100 dpi into the artefacts folder. Only a picture file that is not
    // empty is required, as a missing file has size 0; what the picture shows is not compared.
    for (int page = 1; page <= pages.size(); ++page)
        QVERIFY(QFileInfo(PdfTools::rasterize(file, page, 100, folder + QStringLiteral("/meter-report-%1").arg(page))).size() > 0);
}

// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
ORVANE_TEST_MAIN(tst_PazzikReport)
#include "tst_PazzikReport.moc"
