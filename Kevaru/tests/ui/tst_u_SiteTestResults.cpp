/*
 * Checks the page that lists a station's stored results, deletes them and exports them as a PDF.
 * The database and the USB drive both live below a temporary root that is set before any path is
 * resolved. One run for each of three stations is stored once at the start and shared by the
 * tests, while the window is new for each of them. The page works through the application's
 * database, and the delete test reads the same file through the sqlite3 shell, so it sees what was
 * really written.
 */
#include "helpers/DbTestFiles.h"
#include "helpers/TestRegistry.h"
#include "helpers/ModalAnswer.h"
#include "helpers/PdfTools.h"
#include "helpers/ReportFixtures.h"
#include "helpers/ScriptedKevaruCore.h"
#include "helpers/UiArtefacts.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/drivers/RootPath.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "Sim/PlatformSelector.h"
#include "Sim/SimPlatformFactory.h"
#include "ui/results/Ui_u_SiteTestResults.h"
#include "ui/results/u_SiteTestResults.h"

#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// A station's stored results on a fixture database, checked with the
// sqlite3 shell; the export read back with pdftotext.
class tst_u_SiteTestResults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test runs the slots in the order they are declared, on one shared database. This test
    // expects a row for SX1 and so has to come before the one that deletes it.
    void onlyTheStationsOwnResults_data();
    void onlyTheStationsOwnResults();
    void deleteAddsOneDirtyCopy();
    void exportWritesTheReport();
    void exportNeedsADrive();
    void pictures();

private:
    QString shell(const QString& sql) const
    {
        // Reads the file in a separate process, independent of the application's own connection.
        // If the shell cannot start or does not answer within ten seconds, the result is empty or
        // cut short and the caller's comparison has to catch it.
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"), {RootPath::resolve(QStringLiteral("/home/root/Kevaru/Kevaru.db")), sql});
        sqlite.waitForFinished(10000);
        return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
    }
    u_SiteTestResults* open(const QString& stationId)
    {
        window->gotoPage(QStringLiteral("u_SiteTestResults"), true);
        auto* page = qobject_cast<u_SiteTestResults*>(window->getPageWidget(QStringLiteral("u_SiteTestResults")));
        // The ID is the one thing set in this station, so it alone must be enough for the page to
        // find the results.
        MeterStation st;
        st.meterStationId = stationId;
        page->acceptStationData(st);
        page->table()->setFocus();
        return page;
    }

    // Removed with its contents when the test object is destroyed.
    QTemporaryDir root;
    std::shared_ptr<SimPlatformFactory> platform;
    ResultTreeBuilder keys;
    QMap<QString, qint64> runKeys;
    u_MainWindow* window = nullptr;
    ScriptedKevaruCore* core = nullptr;
};

void tst_u_SiteTestResults::initTestCase()
{
    // The root has to be set first: the paths below are resolved against it, and without it they
    // would point at the real system.
    RootPath::setRoot(root.path());
    platform = PlatformSelector::select(true);
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Kevaru")));
    DbTestFiles::seedCopy(RootPath::resolve(QStringLiteral("/home/root/Kevaru/Kevaru.db")));
    // "S_1" as a pattern would also take "SX1"'s results.
    for (const QString& id : {QStringLiteral("S_1"), QStringLiteral("SX1"), QStringLiteral("A/B")}) {
        // The builder is shared by the three stations. The run is constant, so the key noted in
        // runKeys is the one the fixture gave it, and saving must store it under that key.
        const MeterStation station = ReportFixtures::station(keys, id);
        const MeterStationSequenceResult run = ReportFixtures::fullRun(keys, station, id + QStringLiteral("-run"));
        // A blank ErrorCodeString is what a successful call returns.
        QCOMPARE(u_Page::myDB().saveMeterStation(station), ErrorCodeString());
        QCOMPARE(u_Page::myDB().saveMeterStationSequenceResult(run), ErrorCodeString());
        runKeys.insert(id, run.recordKey);
    }
}

void tst_u_SiteTestResults::init()
{
    window = ScriptedKevaruCore::startWindow();
    core = new ScriptedKevaruCore(window);
    core->prefs(KevaruPreferences1_0_1());
}

void tst_u_SiteTestResults::cleanup()
{
    delete core;
    delete window;
    QApplication::processEvents();
}

void tst_u_SiteTestResults::onlyTheStationsOwnResults_data()
{
    QTest::addColumn<QString>("stationId");
    QTest::newRow("underscore") << "S_1";
    QTest::newRow("plain") << "SX1";
}

void tst_u_SiteTestResults::onlyTheStationsOwnResults()
{
    QFETCH(QString, stationId);
    u_SiteTestResults* page = open(stationId);
    QCOMPARE(page->table()->getNumRows(), 1);
    QCOMPARE(page->table()->getRow(0).value(0), stationId);
    // Column 10 holds the record key. Comparing it, and not just the count, shows that the one row
    // is the run of this station and not of the similarly named one.
    QCOMPARE(page->table()->getRow(0).value(10).toLongLong(), runKeys.value(stationId));
    QCOMPARE(page->form()->lblEntries->text(), QStringLiteral("Showing 1 entry"));
    QCOMPARE(window->getButtonText(2), QStringLiteral("VIEW"));
    // Today only: the fixture's runs are older.
    page->on_btnPerformedToday_clicked();
    QCOMPARE(page->table()->getNumRows(), 0);
    QCOMPARE(page->form()->lblEntries->text(), QStringLiteral("No entry found in the database"));
    QVERIFY(!window->isButtonEnabled(0));
}

void tst_u_SiteTestResults::deleteAddsOneDirtyCopy()
{
    const QString key = QString::number(runKeys.value(QStringLiteral("SX1")));
    const QString runId = shell(QStringLiteral("SELECT sequenceResultId FROM MeterStationSequenceResult WHERE recordKey=%1;").arg(key));
    const int before = shell(QStringLiteral("SELECT COUNT(*) FROM MeterStationSequenceResult;")).toInt();
    u_SiteTestResults* page = open(QStringLiteral("SX1"));
    // Prepared before the key is pressed, because a modal dialog can hold handleKey until it is
    // closed.
    whenModal([](QWidget* modal) {
        modal->close();
        return true;
    });
    QVERIFY(page->handleKey(Qt::Key_F1));
    QCOMPARE(page->table()->getNumRows(), 0);
    // Deleting does not take a row away but adds one. The new row repeats the sequenceResultId
    // under another recordKey and is marked dirty, while the list on the page becomes empty.
    QCOMPARE(shell(QStringLiteral("SELECT COUNT(*) FROM MeterStationSequenceResult;")).toInt(), before + 1);
    QCOMPARE(shell(QStringLiteral("SELECT COUNT(*) FROM MeterStationSequenceResult WHERE sequenceResultId='%1' "
                                  "AND dirty=1 AND recordKey<>%2;")
                       .arg(runId, key)),
             QStringLiteral("1"));
}

void tst_u_SiteTestResults::exportWritesTheReport()
{
    // A drive is a folder below /media, and the export is told its name, sdz1, without the path.
    const QString drive = RootPath::resolve(QStringLiteral("/media/sdz1"));
    QDir().mkpath(drive);
    u_SiteTestResults* page = open(QStringLiteral("A/B"));
    const MeterStationSequenceResult run = u_Page::myDB().getMeterStationSequenceResult(runKeys.value(QStringLiteral("A/B")));
    QString copied;
    QCOMPARE(page->buildKevaruReportPdf(run, QStringLiteral("sdz1"), &copied), ErrorCodeString());
    // One file in the drive's root for an ID holding "/".
    QCOMPARE(QFileInfo(copied).absolutePath(), QDir(drive).absolutePath());
    const QString name = QFileInfo(copied).fileName();
    // The slash of A/B has to become an underscore, or the name would point into a folder A. After
    // the ID come a date and thirteen digits.
    QVERIFY2(QRegularExpression(QStringLiteral("^A_B-\\d{4}-\\d{2}-\\d{2}-\\d{13}\\.pdf$")).match(name).hasMatch(),
             qPrintable(name));
    const QString text = PdfTools::pages(copied).join(QLatin1Char('\n'));
    QVERIFY(text.contains(QStringLiteral("A/B")));
    // Just the report may be left on the drive, with no working file beside it.
    QCOMPARE(QDir(drive).entryList(QDir::Files).size(), 1);
}

void tst_u_SiteTestResults::exportNeedsADrive()
{
    u_SiteTestResults* page = open(QStringLiteral("S_1"));
    const MeterStationSequenceResult run = u_Page::myDB().getMeterStationSequenceResult(runKeys.value(QStringLiteral("S_1")));
    // No folder was made for sdq9, so this is the case of a drive that is not there. A blank
    // result is refused under a code of its own, 4 in place of 100.
    QCOMPARE(page->buildKevaruReportPdf(run, QStringLiteral("sdq9")),
             ErrorCodeString(100, QStringLiteral("USB Device is not mounted")));
    QCOMPARE(page->buildKevaruReportPdf(MeterStationSequenceResult(), QStringLiteral("sdz1")),
             ErrorCodeString(4, QStringLiteral("Selected result is blank")));
}

// The list of a station's results, in the window, for the eye.
void tst_u_SiteTestResults::pictures()
{
    window->resize(1024, 600);
    open(QStringLiteral("S_1"));
    QApplication::processEvents();
    QVERIFY(!UiArtefacts::save(window, QStringLiteral("site-test-results")).isEmpty());
}

ORVANE_TEST_MAIN(tst_u_SiteTestResults)
#include "tst_u_SiteTestResults.moc"
