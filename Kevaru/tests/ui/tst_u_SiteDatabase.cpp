/*
 * Drives the station database page through keys, search box and import button, and compares what
 * it lists with counts the sqlite3 shell takes from the same database file. initTestCase puts a
 * seeded database under a temporary root and adds 13 stations; init and cleanup wrap each test in
 * a fresh window and scripted core, while the database keeps what earlier tests wrote. Popup
 * handlers are armed before the action that opens the popups. The import tests also put files
 * under /media/sdz1/ in that root and check the log, the progress box or the stored rows.
 */
#include "helpers/DbTestFiles.h"
#include "helpers/TestRegistry.h"
#include "helpers/ModalAnswer.h"
#include "helpers/ScriptedKevaruCore.h"
#include "helpers/UiArtefacts.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/drivers/RootPath.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "Sim/PlatformSelector.h"
#include "Sim/SimPlatformFactory.h"
#include "sim/SimKevaruSeed.h"
#include "ui/stations/Ui_u_SiteDatabase.h"
#include "ui/stations/u_SiteDatabase.h"
#include "ui/stations/u_SiteInfo.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// The station database page on a fixture database whose current stations
// the sqlite3 shell counts.
class tst_u_SiteDatabase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // QtTest runs the slots in declared order on one shared database. This test needs 10 to 18
    // stations, and highlightFindsTheListedRow needs ST-07 in a fixed place, so both must run
    // before the last test adds 40 IMP stations.
    void pagesOfNine();
    void searchIsAValue_data();
    void searchIsAValue();
    void periodSetsTheHighlightedStation();
    void highlightFindsTheListedRow();
    void returnAndNewOpenTheEditor();
    // Expects no import file, so it stands before the two tests that write one.
    void importMissingFile();
    void importFailedParseWritesTheLog();
    void importShowsItsProgressWhileTheScreenRuns();

private:
    // Takes six consecutive keys: with key 1000 the station is 1000, the site 1001, the meter 1002
    // and the CTs 1003 to 1005. Callers must space their keys accordingly and pass distinct ids,
    // since the site name and serials are built from them.
    static MeterStation station(const QString& id, qint64 key)
    {
        MeterStation s = SimKevaruSeed::station(SimKevaruScenario());
        s.recordKey = key;
        s.meterStationId = id;
        s.site.recordKey = key + 1;
        s.site.siteName = id + QStringLiteral("-SITE");
        s.meter.recordKey = key + 2;
        s.meter.meterSerial = id + QStringLiteral("-MTR");
        for (int p = 0; p < 3; ++p) {
            s.ct[p].recordKey = key + 3 + p;
            s.ct[p].ctSerial = id + QStringLiteral("-CT%1").arg(p);
            // The ratio row refers to its CT by key, so it has to follow the new recordKey; left
            // as seeded it would still name the seed's CT.
            s.ct[p].ctRatios[0].ctKey = s.ct[p].recordKey;
        }
        return s;
    }
    // The sqlite3 shell's count of current stations whose ID matches.
    int shellCount(const QString& likeLiteral) const
    {
        // The literal brings its own SQL quotes, with inner quotes doubled, as in '%O''Brien%'.
        // DISTINCT counts a station once however many revisions it has, and IFNULL treats a null
        // dirty as current. Output that is no number, such as none when the shell cannot start,
        // reads as 0.
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"),
                     {RootPath::resolve(QStringLiteral("/home/root/Kevaru/Kevaru.db")),
                      QStringLiteral("SELECT COUNT(DISTINCT meterStationId) FROM MeterStation WHERE IFNULL(dirty,0)=0 "
                                     "AND meterStationId LIKE %1;")
                          .arg(likeLiteral)});
        sqlite.waitForFinished(10000);
        return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed().toInt();
    }
    u_SiteDatabase* open()
    {
        window->gotoPage(QStringLiteral("u_SiteDatabase"), true);
        return qobject_cast<u_SiteDatabase*>(window->getPageWidget(QStringLiteral("u_SiteDatabase")));
    }
    // Soft keys count from 0, so key(3) is the label of F4 and key(4) that of F5.
    QString key(int n) { return window->getButtonText(quint32(n)); }
    // The import's popups as they open, their texts kept: YES to the question,
    // Return to the rest, until `count` have shown.
    static void answerImportPopups(QStringList& shown, int count)
    {
        // The texts are kept by reference, so the caller's list must outlive the last popup;
        // callers wait for its size before they return.
        whenModal([&shown, count](QWidget* modal) {
            QLabel* label = modal->findChild<QLabel*>(QStringLiteral("lblMsg"));
            shown << (label ? label->text() : QString());
            for (QPushButton* button : modal->findChildren<QPushButton*>()) {
                if (button->text() == QLatin1String("YES")) {
                    button->click();
                    // Returns false whatever the count, so the YES question cannot be the last
                    // popup expected.
                    return false;
                }
            }
            QTest::keyClick(modal, Qt::Key_Return);
            return shown.size() == count;
        });
    }

    QTemporaryDir root;
    std::shared_ptr<SimPlatformFactory> platform;
    u_MainWindow* window = nullptr;
    ScriptedKevaruCore* core = nullptr;
    QStringList ids;
};

void tst_u_SiteDatabase::initTestCase()
{
    // Must come before the first path is resolved: the database, the import drive and the shell's
    // queries go through RootPath.
    RootPath::setRoot(root.path());
    // "sync" after writing to the drive is recorded, never run.
    platform = PlatformSelector::select(true);
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Kevaru")));
    DbTestFiles::seedCopy(RootPath::resolve(QStringLiteral("/home/root/Kevaru/Kevaru.db")));
    // Width 2 with zero fill gives ST-00 to ST-09, so text order equals number order.
    for (int i = 0; i < 10; ++i)
        ids << QStringLiteral("ST-%1").arg(i, 2, 10, QLatin1Char('0'));
    // O'Brien holds the character that ends an SQL literal; A_B, read as a pattern, also matches
    // AxB.
    ids << QStringLiteral("O'Brien") << QStringLiteral("AxB") << QStringLiteral("A_B");
    // Steps of 100 keep the six keys of a station apart: 1000 to 1005, 1100 to 1105, up to 2200 to
    // 2205.
    for (int i = 0; i < ids.size(); ++i)
        QCOMPARE(u_Page::myDB().saveMeterStation({station(ids[i], 1000 + 100 * i)}).errorCode, 0);
}

void tst_u_SiteDatabase::init()
{
    window = ScriptedKevaruCore::startWindow();
    core = new ScriptedKevaruCore(window);
    core->prefs(KevaruPreferences1_0_1());
}

void tst_u_SiteDatabase::cleanup()
{
    // The core was built on the window, so it goes first. Queued events are run here to keep them
    // out of the next test.
    delete core;
    delete window;
    QApplication::processEvents();
}

void tst_u_SiteDatabase::pagesOfNine()
{
    u_SiteDatabase* page = open();
    const int total = shellCount(QStringLiteral("'%'"));
    // 10 to 18 stations make exactly two pages, on which total - 9 and the disabled NEXT depend.
    // With 13 stations the second page holds 4 rows.
    QVERIFY(total > 9 && total <= 18);
    QVERIFY(total >= ids.size());
    QCOMPARE(page->form()->lblEntries->text(), QStringLiteral("Showing 1 to 9 of %1 entries").arg(total));
    QCOMPARE(page->table()->getNumRows(), 9);
    QCOMPARE(key(4), QStringLiteral("NEXT"));
    QCOMPARE(key(3), QString());
    UiArtefacts::save(window, QStringLiteral("kevaru-site-database"));
    QVERIFY(page->handleKey(Qt::Key_F5));
    QCOMPARE(page->offset(), 9);
    QCOMPARE(page->table()->getNumRows(), total - 9);
    QCOMPARE(key(3), QStringLiteral("PREV"));
    QVERIFY(!window->isButtonEnabled(4));
    // Ten entries: the second page holds the last one alone.
    page->form()->txtSearch->setText(QStringLiteral("ST-"));
    QCOMPARE(shellCount(QStringLiteral("'%ST-%'")), 10);
    // The search was typed at offset 9, yet the label starts at 1: a new search goes back to the
    // first page.
    QCOMPARE(page->form()->lblEntries->text(), QStringLiteral("Showing 1 to 9 of 10 entries"));
    QVERIFY(page->handleKey(Qt::Key_F5));
    QCOMPARE(page->form()->lblEntries->text(), QStringLiteral("Showing last entry of of 10 entries"));
    QCOMPARE(page->table()->getRow(0).value(0), QStringLiteral("ST-09"));
}

void tst_u_SiteDatabase::searchIsAValue_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("shellLike");
    // The second column is the pattern the shell needs for the same search: % on both sides and
    // quotes doubled.
    QTest::newRow("quote") << "O'Brien" << "'%O''Brien%'";
    QTest::newRow("percent is a wildcard") << "%" << "'%%%'";
    // Matches both AxB and A_B; a search taking the underscore literally would list one row too
    // few.
    QTest::newRow("underscore is a wildcard") << "A_B" << "'%A_B%'";
    // Inside a literal this is a plain value that matches nothing; spliced in with its quote
    // undoubled it would end the literal and drop the table.
    QTest::newRow("nothing") << "zz'; DROP TABLE MeterStation; --" << "'%zz''; DROP TABLE MeterStation; --%'";
}

void tst_u_SiteDatabase::searchIsAValue()
{
    QFETCH(QString, search);
    QFETCH(QString, shellLike);
    u_SiteDatabase* page = open();
    page->form()->txtSearch->setText(search);
    const int expected = shellCount(shellLike);
    // A page holds nine rows at most, so a search with more matches, such as %, is compared with
    // 9.
    QCOMPARE(page->table()->getNumRows(), qMin(expected, 9));
    if (expected == 1)
        QCOMPARE(page->form()->lblEntries->text(), QStringLiteral("Showing 1 entry"));
    if (expected == 0)
        QCOMPARE(page->form()->lblEntries->text(), QStringLiteral("No entry found in the database"));
    // The table is still there for the next search.
    QVERIFY(shellCount(QStringLiteral("'%'")) >= ids.size());
}

void tst_u_SiteDatabase::periodSetsTheHighlightedStation()
{
    u_SiteDatabase* page = open();
    page->form()->txtSearch->setText(QStringLiteral("O'Brien"));
    page->table()->setFocus();
    QTest::keyClick(page->table(), Qt::Key_Period);
    ScriptedKevaruCore::settle();
    QTRY_COMPARE(core->count(QStringLiteral("setStation O'Brien")), 1);
    // The toast follows the core's answer.
    const auto toasts = [this] {
        QStringList texts;
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->text().contains(QStringLiteral("Current Site set to:")))
                texts << label->text();
        return texts;
    };
    QTRY_COMPARE(toasts().size(), 1);
    QVERIFY(toasts().first().contains(QStringLiteral("O'Brien")));
}

void tst_u_SiteDatabase::highlightFindsTheListedRow()
{
    u_SiteDatabase* page = open();
    // Among all stations ST-07 is the eleventh (page 2); among those the
    // search lists it is the eighth (page 1): the row is found as the list
    // filters and orders, so "." then takes that very station.
    page->form()->txtSearch->setText(QStringLiteral("ST-"));
    page->highlightStation(QStringLiteral("ST-07"));
    // Pages start at multiples of nine: the eighth row has index 7 and lies in the page from 0,
    // the eleventh has index 10 and lies in the page from 9.
    QCOMPARE(page->offset(), 0);
    QCOMPARE(page->table()->getRow(page->table()->currentRow()).value(0), QStringLiteral("ST-07"));
    page->form()->txtSearch->setText(QString());
    page->highlightStation(QStringLiteral("ST-07"));
    QCOMPARE(page->offset(), 9);
    QCOMPARE(page->table()->getRow(page->table()->currentRow()).value(0), QStringLiteral("ST-07"));
}

void tst_u_SiteDatabase::returnAndNewOpenTheEditor()
{
    u_SiteDatabase* page = open();
    page->table()->selectRow(2);
    const QString id = page->table()->getRow(2).value(0);
    QVERIFY(page->handleKey(Qt::Key_Return));
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SiteInfo"));
    auto* editor = qobject_cast<u_SiteInfo*>(window->getPageWidget(QStringLiteral("u_SiteInfo")));
    QCOMPARE(editor->lastRevision().meterStationId, id);
    open();
    QVERIFY(page->handleKey(Qt::Key_F1));
    // Record key 0 marks a station not stored yet, so the editor opened blank and not with the
    // station it showed before.
    QCOMPARE(editor->lastRevision().recordKey, qint64(0));
}

void tst_u_SiteDatabase::importMissingFile()
{
    u_SiteDatabase* page = open();
    QStringList shown;
    whenModal([&shown](QWidget* modal) {
        QLabel* label = modal->findChild<QLabel*>(QStringLiteral("lblMsg"));
        shown << (label ? label->text() : QString());
        QTest::keyClick(modal, Qt::Key_Return);
        return shown.size() == 2;
    });
    page->on_btnImportFromUsb_clicked();
    QTRY_COMPARE(shown.size(), 2);
    QVERIFY(shown[1].startsWith(QStringLiteral("Could not find the import file named \"SitesToImport.csv\"")));
}

void tst_u_SiteDatabase::importFailedParseWritesTheLog()
{
    const QString drive = RootPath::resolve(QStringLiteral("/media/sdz1/"));
    QDir().mkpath(drive);
    QFile csv(drive + u_SiteDatabase::importFileName);
    QVERIFY(csv.open(QIODevice::WriteOnly));
    csv.write("not,a,station,file\n1,2\n");
    csv.close();
    // The same QFile writes the stale log and later reads back, by name, what the import left
    // there.
    QFile old(drive + u_SiteDatabase::importLogName);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an older import's log");
    old.close();
    u_SiteDatabase* page = open();
    QStringList shown;
    // One popup comes before the question, the question is at index 1 and the outcome at index 2.
    answerImportPopups(shown, 3);
    page->on_btnImportFromUsb_clicked();
    QTRY_COMPARE(shown.size(), 3);
    QCOMPARE(shown[1], QStringLiteral("Incoming records will replace existing records with the same ID. Continue?"));
    QVERIFY2(shown[2].startsWith(QStringLiteral("Failed to import sites.")), qPrintable(shown[2]));
    QVERIFY(old.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(old.readAll());
    QVERIFY(!log.contains(QStringLiteral("older")));
    QVERIFY(!log.trimmed().isEmpty());
    bool synced = false;
    for (const SimCommandCall& call : platform->simRunner().calls())
        synced = synced || call.program == QLatin1String("sync");
    QVERIFY(synced);
    QFile::remove(drive + u_SiteDatabase::importFileName);
}

// The stations are matched and written on a thread of their own: the page's
// event loop runs meanwhile (the poll below sees the box) and the box follows
// the import to its end.
void tst_u_SiteDatabase::importShowsItsProgressWhileTheScreenRuns()
{
    const QString drive = RootPath::resolve(QStringLiteral("/media/sdz1/"));
    QDir().mkpath(drive);
    QFile csv(drive + u_SiteDatabase::importFileName);
    QVERIFY(csv.open(QIODevice::WriteOnly));
    csv.write("siteId,siteService,siteName,meterSerialNumber,meterForm,meterKt,ctASerial,ctBSerial,ctCSerial\n");
    // arg fills each %1 of the line, giving 40 distinct stations; the service is quoted because it
    // contains a comma.
    for (int i = 0; i < 40; ++i)
        csv.write(QStringLiteral("IMP-%1,\"4-Wire, Wye\",IMP-SITE-%1,IMP-M%1,9S,0.6,IMP-CA%1,IMP-CB%1,IMP-CC%1\n")
                      .arg(i)
                      .toUtf8());
    csv.close();
    u_SiteDatabase* page = open();
    QStringList boxes;
    int lastValue = -1;
    int lastMaximum = -1;
    // Declared after the variables its slot captures by reference, so it is destroyed before them,
    // also when a check returns early.
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (!box || box->objectName() != QLatin1String("siteImportProgress"))
            return;
        // The timer ticks far more often than the text changes; keeping a text that differs from
        // the last one gives the sequence of phases.
        if (boxes.isEmpty() || boxes.last() != box->labelText())
            boxes << box->labelText();
        lastValue = box->value();
        lastMaximum = box->maximum();
    });
    // Interval 0 fires whenever the event loop is idle, so a blocked loop would leave boxes empty
    // and the two numbers at -1.
    poll.start(0);
    QStringList shown;
    answerImportPopups(shown, 3);
    page->on_btnImportFromUsb_clicked();
    QTRY_COMPARE(shown.size(), 3);
    QVERIFY2(shown[2].startsWith(QStringLiteral("Records imported successfully.")), qPrintable(shown[2]));
    QCOMPARE(boxes, QStringList({QStringLiteral("Reading sites..."), QStringLiteral("Importing sites...")}));
    QCOMPARE(lastMaximum, 40);
    QCOMPARE(lastValue, 40);
    QCOMPARE(shellCount(QStringLiteral("'IMP-%'")), 40);
    QFile::remove(drive + u_SiteDatabase::importFileName);
}

ORVANE_TEST_MAIN(tst_u_SiteDatabase)
#include "tst_u_SiteDatabase.moc"
