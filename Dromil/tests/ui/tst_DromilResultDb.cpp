/*
 * Checks the list of stored sequence results of a charger, from the database through the table to
 * an exported PDF. The sqlite3 program and the report fixtures fill one database that all tests
 * share; listFor() then opens the page for one serial, and keys or direct calls drive it. System
 * commands go to a simulated runner, where a test can script sync and umount and read back what
 * was called. Popups are answered in a fixed order and their texts collected in seen. Rows changed
 * by one test stay changed for the next, so the order of the tests matters.
 */
#include "helpers/DbTestFiles.h"
#include "helpers/DromilScreenshot.h"
#include "helpers/EvseReportFixtures.h"
#include "helpers/ModalAnswer.h"
#include "helpers/ScriptedDromilCore.h"
#include "helpers/TableFit.h"
#include "helpers/TestRegistry.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/drivers/RootPath.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimPlatformFactory.h"
#include "ui/results/Ui_u_SequenceResultDb.h"
#include "ui/results/u_SequenceResultDb.h"
#include "ui/results/u_SequenceResultSummary.h"

#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// The stored results of a charger: paging over a database the sqlite3 shell
// filled, the port a result names, deletion, and the PDF export to a
// simulated USB stick read back by pdfinfo and pdftotext.
class tst_DromilResultDb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Expects all 25 results, so it has to run before deleteHidesResult(), which takes one away.
    // Qt Test runs the slots in the order they are declared.
    void pagesOfTwelve();
    void noResults();
    void resultNamesItsOwnPort();
    void wildcardSerialListsOnlyItsOwn();
    void exportNeedsDriveReported();
    void exportWritesReportAndUnmounts_data();
    void exportWritesReportAndUnmounts();
    void exportRefusals_data();
    void exportRefusals();
    void failedUnmountShown();
    void viewOpensStoredSummary();
    void deleteHidesResult();

private:
    // Works on the database file from a separate process, so rows are made and inspected without
    // the application's own database code.
    static QString shell(const QString& sql)
    {
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"), {RootPath::resolve(QStringLiteral("/home/root/Dromil/Dromil.db"))});
        sqlite.waitForStarted();
        sqlite.write(sql.toUtf8());
        // Closing the input is the end of file that makes sqlite3 finish; without it the wait
        // below would run into its time limit.
        sqlite.closeWriteChannel();
        sqlite.waitForFinished(10000);
        return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
    }
    static QString run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.start(program, arguments);
        // A program that does not start, does not finish in 20 seconds or exits with an error
        // gives a null string, so the callers' contains() checks fail.
        if (!process.waitForFinished(20000) || process.exitCode() != 0)
            return QString();
        return QString::fromUtf8(process.readAllStandardOutput());
    }
    // The drive status is sent before the page is opened, so the export key is judged by it. Drive
    // reported is the default; exportNeedsDriveReported() passes false.
    u_SequenceResultDb* listFor(const QString& serial, bool drive = true)
    {
        DromilStatus status;
        status.flashDriveAvailable = drive;
        core->status(status);
        EvseCharger charger = u_Page::myDB().getEvseCharger(serial);
        // Written over what the database returned, so the page is asked for exactly this serial.
        charger.chargerSerial = serial;
        window->gotoPage(QStringLiteral("u_SequenceResultDb"), false);
        auto* page = qobject_cast<u_SequenceResultDb*>(window->getPageWidget(QStringLiteral("u_SequenceResultDb")));
        page->loadSeqResultsByCharger(charger);
        return page;
    }
    // Answers each popup in turn (the text of every one kept): Return, or
    // the button of that text.
    void answerInOrder(const QStringList& buttons)
    {
        // Shared because the handler runs after this function has returned and shortens the list
        // from one popup to the next.
        auto remaining = std::make_shared<QStringList>(buttons);
        whenModal([this, remaining](QWidget* popup) {
            if (auto* label = popup->findChild<QLabel*>(QStringLiteral("lblMsg")))
                seen << label->text();
            // Needs an entry for each expected popup, as takeFirst() must not meet an empty list.
            // The handler returns true with the last entry, when no further popup is expected.
            const QString button = remaining->takeFirst();
            bool clicked = false;
            for (QPushButton* key : popup->findChildren<QPushButton*>()) {
                // Only the first button with this text is clicked.
                if (!clicked && key->text() == button) {
                    key->click();
                    clicked = true;
                }
            }
            if (!clicked)
                QTest::keyClick(popup, Qt::Key_Return);
            return remaining->isEmpty();
        });
    }
    // The row and column have to hold an item. Texts come with a blank on both sides, as in "
    // CCS1_DC ".
    QString cell(int row, int columnIndex) const
    {
        return page()->table()->item(row, columnIndex)->text();
    }
    u_SequenceResultDb* page() const
    {
        return qobject_cast<u_SequenceResultDb*>(window->getPageWidget(QStringLiteral("u_SequenceResultDb")));
    }
    QStringList calls() const
    {
        QStringList made;
        // Joins program and arguments with blanks, as in "umount /media/sda1", so a test can
        // compare the commands and their order as plain strings.
        for (const SimCommandCall& call : sim->simRunner().calls())
            made << (QStringList{call.program} + call.arguments).join(QLatin1Char(' '));
        return made;
    }

    QTemporaryDir root;
    // A new one for each test, so calls() does not carry over commands from the test before.
    std::shared_ptr<SimPlatformFactory> sim;
    u_MainWindow* window = nullptr;
    ScriptedDromilCore* core = nullptr;
    QStringList seen;
    // The two-port result as read back from the database; it is set in initTestCase() and used by
    // the port and export tests.
    EvseSequenceResult exported;
};

void tst_DromilResultDb::initTestCase()
{
    RootPath::setRoot(root.path());
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Dromil")));
    DbTestFiles::seedCopy(RootPath::resolve(QStringLiteral("/home/root/Dromil/Dromil.db")));
    // Charger 500 gets 25 results with keys 601 to 625, from a recursion that counts i from 1 to
    // 25, and charger 501 gets none. Chargers 510 and 511 have serials that differ only where one
    // has "_", with one result each, 700 and 701.
    shell(QStringLiteral(
        "INSERT INTO EvseCharger (recordKey, chargerSerial, chargerModel, chargerManufacturer, chargerGfciRating, "
        "siteName, insertedBy, insertedDateTime, dirty) VALUES (500, 'EVSE-MANY', 'M', 'Acme', 0.02, NULL, 'u', "
        "'2024-01-01 00:00:00.000', 0), (501, 'EVSE-NONE', 'M', 'Acme', 0.02, NULL, 'u', '2024-01-01 00:00:00.000', 0);"
        "INSERT INTO EvsePort (evseChargerKey, portIndex, portName, portType) VALUES (500, 0, 'Only', 'CCS1_AC');"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 25) "
        "INSERT INTO EvseSequenceResult (recordKey, sequenceResultId, evseChargerKey, evseChargerSerial, evsePortName, "
        "sequenceName, deviceSerial, deviceModel, deviceSoftwareRev, deviceCalDate, userName, startTime, endTime, "
        "insertedBy, insertedDateTime, dirty) SELECT 600 + i, 'MANY-' || i, 500, 'EVSE-MANY', 'Only', 'Q', 'DR-1', "
        "'Dromil', '1.0.0r', '2024-01-01', 'tech', '2024-05-01 10:00:00.000', '2024-05-01 11:00:00.000', 'u', "
        "'2024-05-01 11:00:00.000', 0 FROM n;"
        "INSERT INTO EvseCharger (recordKey, chargerSerial, chargerModel, chargerManufacturer, chargerGfciRating, "
        "insertedBy, insertedDateTime, dirty) VALUES (510, 'WILD_1', 'M', 'Acme', 0.02, 'u', '2024-01-01 00:00:00.000', 0), "
        "(511, 'WILDX1', 'M', 'Acme', 0.02, 'u', '2024-01-01 00:00:00.000', 0);"
        "INSERT INTO EvseSequenceResult (recordKey, sequenceResultId, evseChargerKey, evseChargerSerial, evsePortName, "
        "sequenceName, deviceSerial, deviceModel, deviceSoftwareRev, deviceCalDate, userName, startTime, endTime, "
        "insertedBy, insertedDateTime, dirty) VALUES (700, 'WILD-A', 510, 'WILD_1', 'P', 'Q', 'DR-1', 'Dromil', '1.0.0r', "
        "'2024-01-01', 'tech', '2024-05-01 10:00:00.000', '2024-05-01 11:00:00.000', 'u', '2024-05-01 11:00:00.000', 0), "
        "(701, 'WILD-B', 511, 'WILDX1', 'P', 'Q', 'DR-1', 'Dromil', '1.0.0r', '2024-01-01', 'tech', "
        "'2024-05-01 10:00:00.000', '2024-05-01 11:00:00.000', 'u', '2024-05-01 11:00:00.000', 0);"));
    // Two ports: the result is of the second.
    ResultTreeBuilder keys;
    // The keys written by hand above lie between 500 and 701. Drawing 70000 first moves the
    // builder on before it gives keys to the two-port charger and its result.
    for (int i = 0; i < 70000; ++i)
        keys.nextKey();
    EvseCharger two = EvseReportFixtures::charger(keys, 2);
    two.chargerSerial = QStringLiteral("EVSE-TWO");
    // The ports have to carry the key of the charger they are saved with.
    for (EvsePort& port : two.ports)
        port.evseChargerKey = two.recordKey;
    // A failed check in initTestCase() keeps Qt Test from running the tests, so none of them works
    // on a half-filled database.
    QCOMPARE(u_Page::myDB().saveEvseCharger(two).errorCode, 0);
    exported = EvseReportFixtures::run(keys, two);
    // The second port is named on purpose: a list that simply showed the charger's first port
    // would fail resultNamesItsOwnPort().
    exported.evsePortName = two.ports[1].portName;
    QCOMPARE(u_Page::myDB().saveEvseSequenceResult(exported).errorCode, 0);
    // Read back so that the tests compare and export the stored form and not the one built in
    // memory.
    exported = u_Page::myDB().getEvseSequenceResult(exported.recordKey);
    QVERIFY(exported.recordKey != 0);
}

void tst_DromilResultDb::init()
{
    sim = std::make_shared<SimPlatformFactory>();
    // Set before the window is started, so that what the window asks of the platform while
    // starting already meets the simulation.
    PlatformFactory::set(sim);
    window = ScriptedDromilCore::startWindow();
    core = new ScriptedDromilCore(window);
    seen.clear();
}

void tst_DromilResultDb::cleanup()
{
    delete core;
    delete window;
    QApplication::processEvents();
    // The simulation is withdrawn only after the window and core are gone, so that their teardown
    // still finds it.
    PlatformFactory::set(nullptr);
    // The root outlives the test, so a stick folder left here would look like a mounted drive to
    // the next one.
    QDir(RootPath::resolve(QStringLiteral("/media"))).removeRecursively();
}

void tst_DromilResultDb::pagesOfTwelve()
{
    u_SequenceResultDb* list = listFor(QStringLiteral("EVSE-MANY"));
    QCOMPARE(list->form()->lblHeader->text(), QStringLiteral("SEQUENCE RESULTS FOR CHARGER \"EVSE-MANY\""));
    // 25 results in pages of 12 give 12, 12 and 1, and the last page has a wording of its own.
    const struct
    {
        const char* entries;
        int rows;
        bool prev;
        bool next;
    } screens[] = {{"Showing 1 to 12 of 25 entries", 12, false, true},
                   {"Showing 13 to 24 of 25 entries", 12, true, true},
                   {"Showing last entry of 25 entries", 1, true, false}};
    for (const auto& screen : screens) {
        QCOMPARE(list->form()->lblEntries->text(), QLatin1String(screen.entries));
        QCOMPARE(list->table()->rowCount(), screen.rows);
        QCOMPARE(window->isButtonEnabled(Iu_Page::F4), screen.prev);
        QCOMPARE(window->isButtonEnabled(Iu_Page::F5), screen.next);
        QCOMPARE(window->getButtonText(Iu_Page::F1), QStringLiteral("VIEW"));
        // handleKey() takes Qt key codes, while the window's buttons are asked by Iu_Page index.
        // The press after the third screen has no page to go to, and the check below shows that it
        // changes nothing.
        list->handleKey(Qt::Key_F5);
    }
    QCOMPARE(list->form()->lblEntries->text(), QStringLiteral("Showing last entry of 25 entries"));
    list->handleKey(Qt::Key_F4);
    QCOMPARE(list->form()->lblEntries->text(), QStringLiteral("Showing 13 to 24 of 25 entries"));
}

void tst_DromilResultDb::noResults()
{
    u_SequenceResultDb* list = listFor(QStringLiteral("EVSE-NONE"));
    QCOMPARE(list->form()->lblEntries->text(), QStringLiteral("No entry found in the database"));
    const QStringList inked = TableFit::headersInkedToTheirEdge(list->table());
    QVERIFY2(inked.isEmpty(), qPrintable(inked.join(QStringLiteral(", "))));
    // With no row to act on, even the view key is off.
    for (const int key : {Iu_Page::F1, Iu_Page::F2, Iu_Page::F3, Iu_Page::F4, Iu_Page::F5})
        QVERIFY(!window->isButtonEnabled(key));
}

void tst_DromilResultDb::resultNamesItsOwnPort()
{
    u_SequenceResultDb* list = listFor(QStringLiteral("EVSE-TWO"));
    const QImage screen = DromilScreenshot::take(nullptr, QStringLiteral("resultDb"));
    QCOMPARE(list->table()->rowCount(), 1);
    // The row is shown selected, with its text; each header is whole.
    const QRect row = list->table()->visualItemRect(list->table()->item(0, 0))
                          .translated(DromilScreenshot::placeOf(list->table()->viewport()).topLeft());
    // visualItemRect() is relative to the table's viewport, so the rectangle was moved to its
    // place on the screen. More than 20 nearly white pixels in it mean that the text of the
    // selected row is really drawn.
    QVERIFY(DromilScreenshot::pixelsNear(screen, row, Qt::white) > 20);
    // The table scrolls sideways, but each column holds its header and values.
    const QStringList cut = TableFit::textsCut(list->table());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    const QStringList inked = TableFit::headersInkedToTheirEdge(list->table());
    QVERIFY2(inked.isEmpty(), qPrintable(inked.join(QStringLiteral(", "))));
    QCOMPARE(cell(0, 0), QStringLiteral(" EVSE-TWO "));
    QCOMPARE(cell(0, 1), QStringLiteral(" Bay 2 "));
    QCOMPARE(cell(0, 2), QStringLiteral(" CCS1_DC "));
    QCOMPARE(cell(0, 7), QStringLiteral(" DC "));
    QCOMPARE(cell(0, 9), QStringLiteral(" %1 ").arg(exported.recordKey));
    // The hidden column carries the record key; other tests read it through cell() to learn which
    // result a row stands for.
    QVERIFY(list->table()->isColumnHidden(9));
}

void tst_DromilResultDb::wildcardSerialListsOnlyItsOwn()
{
    // "_" is a LIKE wildcard: WILD_1 would also match WILDX1.
    u_SequenceResultDb* list = listFor(QStringLiteral("WILD_1"));
    QCOMPARE(list->form()->lblEntries->text(), QStringLiteral("Showing 1 entry"));
    // Key 700 belongs to WILD_1 and 701 to WILDX1; a pattern match would have listed both.
    QCOMPARE(cell(0, 9), QStringLiteral(" 700 "));
}

void tst_DromilResultDb::exportNeedsDriveReported()
{
    listFor(QStringLiteral("EVSE-TWO"), false);
    QCOMPARE(window->getButtonText(Iu_Page::F2), QStringLiteral("EXPORT TO USB"));
    QVERIFY(!window->isButtonEnabled(Iu_Page::F2));
    // handleKey() goes past the button, so the page itself has to refuse the key as well: not even
    // sync may run.
    page()->handleKey(Qt::Key_F2);
    QVERIFY(calls().isEmpty());
}

void tst_DromilResultDb::exportWritesReportAndUnmounts_data()
{
    QTest::addColumn<bool>("umountEmptiesFolder");
    // As a real unmount does: the mount point is left empty, and removed.
    QTest::newRow("mount point emptied") << true;
    // Files still there (nothing was mounted): the folder and the files stay.
    QTest::newRow("files still there") << false;
}

void tst_DromilResultDb::exportWritesReportAndUnmounts()
{
    QFETCH(bool, umountEmptiesFolder);
    const QString stick = RootPath::resolve(QStringLiteral("/media/sda1"));
    QVERIFY(QDir().mkpath(stick));
    if (umountEmptiesFolder) {
        // The script works on the resolved path it captured, because the command is given plain
        // "/media/sda1" without the test root.
        sim->simRunner().script(QStringLiteral("umount"), [stick](const QStringList&) {
            for (const QString& file : QDir(stick).entryList(QDir::Files))
                QFile::remove(stick + QLatin1Char('/') + file);
            return CommandResult();
        });
    }
    u_SequenceResultDb* list = listFor(QStringLiteral("EVSE-TWO"));
    QVERIFY(window->isButtonEnabled(Iu_Page::F2));
    QString copied;
    const QString report = root.filePath(QStringLiteral("kept.pdf"));
    // One answer for each popup: the export message, the question about unmounting and the final
    // message.
    answerInOrder({QStringLiteral("OK"), QStringLiteral("Yes"), QStringLiteral("OK")});
    // What is on the stick when the file systems are flushed, kept for reading.
    sim->simRunner().script(QStringLiteral("sync"), [&copied, &report, stick](const QStringList&) {
        const QStringList files = QDir(stick).entryList(QDir::Files);
        // Anything but exactly one file leaves copied empty, and the check of the file name below
        // then fails.
        if (files.size() == 1) {
            copied = stick + QLatin1Char('/') + files.first();
            // The copy goes outside /media, because the scripted umount deletes the original
            // before the test can read it.
            QFile::copy(copied, report);
        }
        return CommandResult();
    });
    list->handleKey(Qt::Key_F2);
    QTRY_COMPARE(seen.size(), 3);
    QCOMPARE(seen, QStringList({QStringLiteral("Result exported to pdf."), QStringLiteral("Unmount USB?"),
                                QStringLiteral("USB can now be safely removed.")}));
    // The order counts: the data has to be flushed before the stick is unmounted.
    QCOMPARE(calls(), QStringList({QStringLiteral("sync"), QStringLiteral("umount /media/sda1")}));
    QVERIFY(QRegularExpression(QStringLiteral("/EVSE-TWO-\\d{4}-\\d\\d-\\d\\d-\\d{13}\\.pdf$")).match(copied).hasMatch());
    QVERIFY(run(QStringLiteral("pdfinfo"), {report}).contains(QStringLiteral("Pages:")));
    // The final "-" makes pdftotext write to standard output, where run() reads it.
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), report, QStringLiteral("-")});
    QVERIFY2(text.contains(QStringLiteral("EVSE-TWO")), qPrintable(text.left(400)));
    // QFile::copy() does not overwrite, so a report left here would be read again in the next data
    // row in place of the new one.
    QFile::remove(report);
    // An emptied mount point is removed after the unmount. If files are still in it, the folder
    // has to stay, or they would be lost with it.
    QCOMPARE(QFileInfo::exists(stick), !umountEmptiesFolder);
    // The report was made in a private folder that is gone again.
    QCOMPARE(QDir(RootPath::resolve(QStringLiteral("/tmp"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
}

void tst_DromilResultDb::exportRefusals_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("blank");
    QTest::addColumn<QString>("message");
    // The drive named here exists, so the blank result is the sole reason to refuse.
    QTest::newRow("blank result") << "sda1" << true << "Export failed: Selected sequence result is blank.";
    QTest::newRow("no drive") << "" << false << "Export failed: USB device is not mounted.";
    // The name is well formed but has no folder under /media.
    QTest::newRow("drive gone") << "sdz9" << false << "Export failed: USB device is not mounted.";
    // The test creates this folder, so it is the character check that refuses and not a missing
    // mount. In the next row, ".." would lead out of /media.
    QTest::newRow("hyphen") << "sdb-1" << false << "Export failed: USB device name should not have invalid characters.";
    QTest::newRow("dot dot") << ".." << false << "Export failed: USB device name should not have invalid characters.";
}

void tst_DromilResultDb::exportRefusals()
{
    QFETCH(QString, folder);
    QFETCH(bool, blank);
    QDir().mkpath(RootPath::resolve(QStringLiteral("/media/sda1")));
    QDir().mkpath(RootPath::resolve(QStringLiteral("/media/sdb-1")));
    listFor(QStringLiteral("EVSE-TWO"));
    answerInOrder({QStringLiteral("OK")});
    // Called directly, since the folder names in the table could not be chosen through the export
    // key.
    page()->exportToUsb(blank ? EvseSequenceResult() : exported, folder);
    QTRY_COMPARE(seen.size(), 1);
    QTEST(seen.first(), "message");
    // A refusal comes before any command and leaves no file behind, not even in the folder that
    // exists.
    QVERIFY(calls().isEmpty());
    QCOMPARE(QDir(RootPath::resolve(QStringLiteral("/media/sdb-1"))).entryList(QDir::Files), QStringList());
}

void tst_DromilResultDb::failedUnmountShown()
{
    QDir().mkpath(RootPath::resolve(QStringLiteral("/media/sda1")));
    CommandResult busy;
    // A nonzero exit status makes the unmount fail, here for exactly this argument. The export
    // before it still succeeds, so three popups come and only the last one differs.
    busy.exitStatus = 32;
    sim->simRunner().script(QStringLiteral("umount"), {QStringLiteral("/media/sda1")}, busy);
    listFor(QStringLiteral("EVSE-TWO"));
    answerInOrder({QStringLiteral("OK"), QStringLiteral("Yes"), QStringLiteral("OK")});
    page()->exportToUsb(exported, QStringLiteral("sda1"));
    QTRY_COMPARE(seen.size(), 3);
    QCOMPARE(seen.last(), QStringLiteral("Failed to unmount USB."));
    // After a failed unmount the drive may still be in use, so its folder must not be removed.
    QVERIFY(QFileInfo::exists(RootPath::resolve(QStringLiteral("/media/sda1"))));
}

void tst_DromilResultDb::viewOpensStoredSummary()
{
    listFor(QStringLiteral("EVSE-TWO"))->handleKey(Qt::Key_Return);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SequenceResultSummary"));
    auto* summary = qobject_cast<u_SequenceResultSummary*>(window->getPageWidget(QStringLiteral("u_SequenceResultSummary")));
    QCOMPARE(summary->table()->rowCount(), 4);
    QCOMPARE(window->getButtonText(Iu_Page::F5), QStringLiteral("BACK"));
    summary->handleKey(Qt::Key_F5);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SequenceResultDb"));
    // Coming back, the list still has the viewed row selected, so the next key acts on the same
    // result.
    QCOMPARE(page()->table()->selectedItems().first()->row(), 0);
}

void tst_DromilResultDb::deleteHidesResult()
{
    u_SequenceResultDb* list = listFor(QStringLiteral("EVSE-MANY"));
    // Goes to the second page first, so that the test also shows where the list stands after a
    // deletion.
    list->handleKey(Qt::Key_F5);
    // Read before the deletion, because the row shows another result afterwards.
    const QString key = cell(0, 9).trimmed();
    list->table()->selectRow(0);
    answerInOrder({QStringLiteral("OK")});
    list->handleKey(Qt::Key_F3);
    QTRY_COMPARE(seen, QStringList({QStringLiteral("Sequence result successfully deleted")}));
    // The list is back on its first page, with one entry fewer in the total.
    QCOMPARE(list->form()->lblEntries->text(), QStringLiteral("Showing 1 to 12 of 24 entries"));
    // The result is hidden and not erased: the inner query finds its row by record key, and the
    // outer one counts rows of that result marked dirty. If the row were gone, the inner query
    // would give NULL, which equals nothing, and the count would be 0.
    QCOMPARE(shell(QStringLiteral("SELECT COUNT(*) FROM EvseSequenceResult WHERE sequenceResultId = "
                                  "(SELECT sequenceResultId FROM EvseSequenceResult WHERE recordKey = %1) AND dirty = 1;")
                       .arg(key)),
             QStringLiteral("1"));
}

ORVANE_TEST_MAIN(tst_DromilResultDb)
#include "tst_DromilResultDb.moc"
