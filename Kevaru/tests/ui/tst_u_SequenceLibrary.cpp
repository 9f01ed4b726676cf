/*
 * Works the sequence library and editor through their keys and widgets, then checks the stored
 * rows with a separate sqlite3 process, so that the program's database code does not judge itself.
 * initTestCase writes the fixture once below a temporary root, and init copies it over the live
 * path for each test. A test opens a page with openLibrary or edit, arms answerPopups before the
 * key that raises a popup, and then compares texts, page and rows. Saving and deleting add rows:
 * the newest row of a name and device decides, and a dirty one hides the name.
 */
#include "helpers/DbTestFiles.h"
#include "helpers/TestRegistry.h"
#include "helpers/TextShownWhole.h"
#include "helpers/PageRequests.h"
#include "helpers/ScriptedKevaruCore.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/drivers/RootPath.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/sequences/Ui_u_SequenceEditor.h"
#include "ui/sequences/Ui_u_SequenceLibrary.h"
#include "ui/sequences/u_SequenceEditor.h"
#include "ui/sequences/u_SequenceLibrary.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// The sequence library and editor on a fixture database that the sqlite3
// shell writes and then judges: twelve current sequences of the field
// tester, one whose newest row is a deletion and one of another device.
class tst_u_SequenceLibrary : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pagesOfTen();
    void searchIsAValue_data();
    void searchIsAValue();
    void editAndDeleteNeedTheTable();
    void deleteStoresADirtyCopy_data();
    void deleteStoresADirtyCopy();

    void newSequenceWritesOneSequenceAndSixSetups();
    void unchangedUpdateWritesNothing();
    void renameLeavesADeletionUnderTheOldName();
    void failedRenameKeepsTheOldName();
    void nameChecks_data();
    void nameChecks();
    void refusedServiceReddensItsRow();
    void wizardAddsAndEditsRows();
    void editedDescriptionReadsWhole();
    void leavingAsksOnlyAfterChanges();

private:
    // Resolved below the root that initTestCase sets, so it must not be used before setRoot has
    // run.
    static QString dbPath() { return RootPath::resolve(QStringLiteral("/home/root/Kevaru/Kevaru.db")); }
    // Path and SQL are passed as separate arguments, so no command shell gets to interpret quotes
    // in them. Several result rows come back separated by line breaks. Error text goes to the
    // other stream and is not returned, so a failed statement reads as an empty string.
    static QString shell(const QString& sql, const QString& path = dbPath())
    {
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"), {path, sql});
        sqlite.waitForFinished(10000);
        return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
    }
    // Empty or non-numeric output becomes 0.
    static int shellInt(const QString& sql) { return shell(sql).toInt(); }
    // Wraps a text as an SQL string and doubles the quotes inside it: O'Brien becomes 'O''Brien'.
    // It works on a copy, the argument stays as it was.
    static QString quoted(const QString& text)
    {
        return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    }
    // The shell's own count of the current sequences that a LIKE literal matches.
    static int shellMatches(const QString& likeLiteral)
    {
        // A row is current when it is not dirty and no row of the same name and device is newer,
        // dirty or not. The newer row is what hides GONE, whose first row is clean. The literal
        // brings its own quotes and percent signs and fills all four %1 places, the last of which
        // compares the number of tests as text.
        return shellInt(QStringLiteral(
                            "SELECT COUNT(*) FROM Sequence s WHERE s.deviceType = 'FEXO. 19' AND IFNULL(s.dirty, 0) = 0 "
                            "AND NOT EXISTS (SELECT 1 FROM Sequence n WHERE n.deviceType = s.deviceType "
                            "AND n.sequenceName = s.sequenceName AND n.insertedDateTime > s.insertedDateTime) "
                            "AND (s.sequenceName LIKE %1 OR s.service LIKE %1 OR s.tolerance LIKE %1 "
                            "OR (SELECT COUNT(*) FROM TestSetup t WHERE t.sequenceKey = s.recordKey) LIKE %1);")
                            .arg(likeLiteral));
    }
    // Only builds the SQL; the caller runs it. The tests get the keys after the sequence's own, so
    // key 1000 with three loads uses 1001 to 1003 and callers have to leave room between
    // sequences. The load CT stands for a CtRatioAndBurden test; other loads become MeterAccuracy
    // tests on that waveform, tagged for example FL ACC.
    static QString insertSequence(qint64 key, const QString& name, const QString& service, const QString& when,
                                  const QStringList& loads, bool dirty = false,
                                  const QString& device = QStringLiteral("FEXO. 19"))
    {
        // The four texts go in with one arg() call, which fills its places in a single pass and
        // does not search one text for the places of the next. Just the name is quoted here; the
        // other texts must come without quotes.
        QString sql = QStringLiteral("INSERT INTO Sequence (recordKey, sequenceName, deviceType, service, tolerance, "
                                     "iterations, sequenceReason, testReason, preTestNotes, insertedBy, "
                                     "insertedDateTime, dirty) VALUES (%1, %2, '%3', '%4', 0.5, 1, '', '', '', "
                                     "'SHELL', '%5', %6);")
                          .arg(key)
                          .arg(quoted(name), device, service, when)
                          .arg(dirty ? 1 : 0);
        for (int i = 0; i < loads.size(); ++i) {
            const bool ct = loads[i] == QLatin1String("CT");
            // %8 fills the last two columns at once, with an empty text and -1 for a CT test and
            // with two NULLs otherwise.
            sql += QStringLiteral("INSERT INTO TestSetup (recordKey, sequenceKey, testIndex, testIterations, testType, "
                                  "mtTag, mtWeight, mtTolerance, mtMeasureType, mtTargetPulses, mtTargetSeconds, "
                                  "mtTargetEnergyDeliver, mtTargetIntervalSeconds, mtTargetSubIntervalSeconds, "
                                  "mtSyncToClock, wfgSetupName, insertedBy, insertedDateTime, dirty, xfrmTargetBurden, "
                                  "xfrmTargetSec) VALUES (%1, %2, %3, 1, '%4', '%5', 1.0, 0.5, 'Wh', 2, 5, 10, 900, "
                                  "180, 0, '%6', 'SHELL', '%7', 0, %8);")
                       .arg(key + 1 + i)
                       .arg(key)
                       .arg(i)
                       .arg(ct ? QStringLiteral("CtRatioAndBurden") : QStringLiteral("MeterAccuracy"),
                            ct ? QString() : loads[i] + QStringLiteral(" ACC"), ct ? QString() : loads[i], when,
                            ct ? QStringLiteral("'', -1") : QStringLiteral("NULL, NULL"));
        }
        return sql;
    }

    u_SequenceLibrary* openLibrary()
    {
        window->gotoPage(QStringLiteral("u_SequenceLibrary"), true);
        return qobject_cast<u_SequenceLibrary*>(window->getPageWidget(QStringLiteral("u_SequenceLibrary")));
    }
    // The page can be fetched while another one is showing, so a pointer from here does not prove
    // that the editor is open.
    u_SequenceEditor* editor() const
    {
        return qobject_cast<u_SequenceEditor*>(window->getPageWidget(QStringLiteral("u_SequenceEditor")));
    }
    // The editor on the stored sequence of that name, opened with EDIT.
    u_SequenceEditor* edit(const QString& name)
    {
        // The list shows ten rows, so the search brings the name into view: A_B is eleventh in
        // descending order and would be on the second page. The search may match more than that
        // name, as A_B also finds AxB, hence the exact lookup by rowOf.
        u_SequenceLibrary* library = openLibrary();
        library->form()->txtSearch->setText(name);
        // EDIT works only while the table has the focus, so this has to come before the key.
        focusTable(library);
        const int row = rowOf(library, name);
        library->table()->setCurrentCell(row, 0);
        // A name that is not listed gives row -1 and a null result, which the callers check with
        // QVERIFY.
        if (row < 0 || !library->handleKey(Qt::Key_F2))
            return nullptr;
        // handleKey returns true even when F2 did nothing, so the page now showing is what tells
        // whether the editor opened.
        return window->getCurrentPage() == QLatin1String("u_SequenceEditor") ? editor() : nullptr;
    }
    // The window must be active for the focus to take effect, and the events must run for the page
    // to notice it and put EDIT and DELETE on its keys.
    void focusTable(u_SequenceLibrary* library)
    {
        QApplication::setActiveWindow(window);
        library->table()->setFocus();
        QApplication::processEvents();
    }
    // Looks through the rows shown, not the database: a sequence on another page of the list gives
    // -1 as well.
    static int rowOf(u_SequenceLibrary* library, const QString& name)
    {
        for (int i = 0; i < library->table()->getNumRows(); ++i)
            if (library->table()->getRow(i).value(0) == name)
                return i;
        return -1;
    }
    // Answers the next popups with Return (yes, close), recording their texts.
    static void answerPopups(QStringList* texts, int count, Qt::Key key = Qt::Key_Return)
    {
        // Shared because the callback may be copied, and the copies must count down together. The
        // texts are appended, never cleared, and the list has to outlive the last popup.
        auto left = std::make_shared<int>(count);
        PageRequests::whenModal([texts, left, key](QWidget* popup, const QString&) {
            const QLabel* message = popup->findChild<QLabel*>(QStringLiteral("lblMsg"));
            *texts << (message ? message->text() : QString());
            // Return takes the focused button, which an offscreen popup may not have.
            QPushButton* yes = popup->findChild<QPushButton*>(QStringLiteral("btnYes"));
            if (yes && key == Qt::Key_Return)
                yes->click();
            else
                QTest::keyClick(popup, key);
            // True ends the watching, so count has to be the number of popups that the next key
            // raises.
            return --*left == 0;
        });
    }
    // The window as its user sees it, 1024 x 600, beside the program's screenshots.
    void screenshot(const QString& name)
    {
        // The greeting toast of the start covers what is pictured.
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->text().contains(QStringLiteral("You are logged in")))
                label->hide();
        QApplication::processEvents();
        // Relative to the test program's folder, not to the working directory, so the pictures
        // land in the same place from wherever the test is started.
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../artefacts/kevaru");
        QDir().mkpath(folder);
        // The picture has the full screen size whatever the window's own size; parts the window
        // does not cover stay black.
        QImage screen(u_MainWindow::screenWidth, u_MainWindow::screenHeight, QImage::Format_RGB32);
        screen.fill(Qt::black);
        QPainter painter(&screen);
        painter.drawImage(0, 0, window->grab().toImage());
        painter.end();
        // QVERIFY returns from this helper only: a picture that cannot be written marks the test
        // as failed, but the calling test runs on.
        QVERIFY(screen.save(folder + QStringLiteral("/ui-") + name + QStringLiteral(".png"), "PNG"));
    }
    // Buttons count from 0: n = 0 is the text on F1 and n = 4 the text on F5.
    QString key(int n) const { return window->getButtonText(quint32(n)); }
    // Counts all rows, dirty and outdated ones included, so a difference before and after a save
    // is the number of rows it wrote.
    int rows(const QString& table) const { return shellInt(QStringLiteral("SELECT COUNT(*) FROM %1;").arg(table)); }

    // Holds the fixture and the live database; the folder is removed together with the test
    // object.
    QTemporaryDir root;
    QString pristine;
    u_MainWindow* window = nullptr;
    ScriptedKevaruCore* core = nullptr;
};

void tst_u_SequenceLibrary::initTestCase()
{
    // Comes first, because the folder below and dbPath both resolve against this root.
    RootPath::setRoot(root.path());
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Kevaru")));
    pristine = root.path() + QStringLiteral("/fixture.db");
    // The seed has to bring the tables, as just INSERT statements follow. The count of 15 at the
    // end also shows that Sequence was empty before them.
    DbTestFiles::seedCopy(pristine);
    QString sql = QStringLiteral("BEGIN;");
    // One digit for the day keeps the stamps at one length, so comparing them as text gives their
    // order in time.
    const QString day = QStringLiteral("2026-11-0%1 10:00:00.000");
    QStringList names;
    // Padding to two digits makes the order by name the order by number.
    for (int i = 1; i <= 8; ++i)
        names << QStringLiteral("SEQ-%1").arg(i, 2, 10, QLatin1Char('0'));
    // Keys go up by 100, leaving room for the test rows: SEQ-01 is 1000 and SEQ-05 is 1400, a key
    // that deleteStoresADirtyCopy looks for.
    for (int i = 0; i < names.size(); ++i)
        sql += insertSequence(1000 + 100 * i, names[i], QStringLiteral("Universal"), day.arg(1),
                              {QStringLiteral("FL"), QStringLiteral("LL"), QStringLiteral("CT")});
    // The next names carry characters with a meaning in SQL: a quote, a percent sign and an
    // underscore. AxB differs from A_B just where the LIKE underscore matches any character.
    sql += insertSequence(2000, QStringLiteral("O'Brien"), QStringLiteral("Universal"), day.arg(1), {QStringLiteral("FL")});
    sql += insertSequence(2100, QStringLiteral("50% LOAD"), QStringLiteral("4-Wire, Wye"), day.arg(1), {QStringLiteral("FL")});
    // The waveform of phase B beside a CT test: changing the service turns the first one
    // incompatible and leaves the second alone, as refusedServiceReddensItsRow needs.
    sql += insertSequence(2200, QStringLiteral("A_B"), QStringLiteral("4-Wire, Wye"), day.arg(1),
                          {QStringLiteral("BFL"), QStringLiteral("CT")});
    sql += insertSequence(2300, QStringLiteral("AxB"), QStringLiteral("2-Wire, 1 Ph"), day.arg(1), {QStringLiteral("FL")});
    // Deleted: its newest row is dirty; and one of another instrument.
    sql += insertSequence(3000, QStringLiteral("GONE"), QStringLiteral("Universal"), day.arg(1), {QStringLiteral("FL")});
    // One day later, dirty and without tests, so it hides the clean row before it.
    sql += insertSequence(3100, QStringLiteral("GONE"), QStringLiteral("Universal"), day.arg(2), {}, true);
    sql += insertSequence(3200, QStringLiteral("BENCH ONLY"), QStringLiteral("4-Wire, Wye"), day.arg(1),
                          {QStringLiteral("FL")}, false, Sequence::toDeviceTypeString(Sequence::PAZZIK_THREE_PHASE));
    sql += QStringLiteral("COMMIT;");
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {pristine, sql});
    QVERIFY(sqlite.waitForFinished(10000));
    // The sqlite3 shell reports SQL errors here. An empty text means that no statement of the
    // fixture was refused.
    QCOMPARE(QString::fromUtf8(sqlite.readAllStandardError()), QString());
    // Eight SEQ names, four special names, two rows of GONE and one of the other device make 15.
    // Twelve of them are current for this device.
    QCOMPARE(shell(QStringLiteral("SELECT COUNT(*) FROM Sequence;"), pristine), QStringLiteral("15"));
}

void tst_u_SequenceLibrary::init()
{
    // Every test starts on the fixture as written.
    u_Page::myDB().closeDB();
    // QFile::copy does not overwrite, so the old file has to go. The database is closed before
    // that, since an open connection would stay on the removed file and miss the new one.
    QFile::remove(dbPath());
    QVERIFY(QFile::copy(pristine, dbPath()));
    // A copied file takes over the permissions of its source; the pages and the shell both write
    // to this one.
    QFile::setPermissions(dbPath(), QFile::ReadOwner | QFile::WriteOwner);
    window = ScriptedKevaruCore::startWindow();
    core = new ScriptedKevaruCore(window);
    // Default preferences, sent before a test opens its first page.
    core->prefs(KevaruPreferences1_0_1());
}

void tst_u_SequenceLibrary::cleanup()
{
    // The core was built on the window and is deleted before it; the queued events then run before
    // the next start.
    delete core;
    delete window;
    QApplication::processEvents();
}

void tst_u_SequenceLibrary::pagesOfTen()
{
    u_SequenceLibrary* page = openLibrary();
    // Checks the fixture through the shell first, so a wrong label below is the page's doing and
    // not the data's.
    QCOMPARE(shellMatches(QStringLiteral("'%'")), 12);
    QCOMPARE(page->form()->lblEntries->text(), QStringLiteral("Showing 1 to 10 of 12 entries"));
    QCOMPARE(page->table()->getNumRows(), 10);
    QCOMPARE(page->sequences().size(), 10);
    // Descending names: the last of them first.
    QCOMPARE(page->table()->getRow(0), (QStringList{QStringLiteral("SEQ-08"), QStringLiteral("3"),
                                                    QStringLiteral("Universal"), QStringLiteral("0.50")}));
    // Button 0 is F1 and button 4 is F5. The first page has nothing before it, so button 3 is
    // disabled, as button 4 is on the last page.
    QCOMPARE(key(0), QStringLiteral("NEW"));
    QCOMPARE(key(4), QStringLiteral("NEXT"));
    QVERIFY(!window->isButtonEnabled(3));
    screenshot(QStringLiteral("sequence-library"));
    QVERIFY(page->handleKey(Qt::Key_F5));
    QCOMPARE(page->form()->lblEntries->text(), QStringLiteral("Showing 11 to 12 of 12 entries"));
    QCOMPARE(page->table()->getNumRows(), 2);
    // A digit sorts before the letters, so in descending order 50% LOAD ends the list: twelfth in
    // all, second on this page.
    QCOMPARE(page->table()->getRow(1).value(0), QStringLiteral("50% LOAD"));
    QCOMPARE(key(3), QStringLiteral("PREV"));
    QVERIFY(!window->isButtonEnabled(4));
    QVERIFY(page->handleKey(Qt::Key_F4));
    // Back at the first page the offset is 0 again.
    QCOMPARE(page->offset(), 0);
    // Eleven matches: the second page holds the last alone.
    page->form()->txtSearch->setText(QStringLiteral("-"));
    // The hyphen matches the eight SEQ names and, through services such as 4-Wire, Wye, also 50%
    // LOAD, A_B and AxB. O'Brien has none in its name or in Universal, which leaves 11: ten on the
    // first page and one on the second, with a label of its own.
    QCOMPARE(shellMatches(QStringLiteral("'%-%'")), 11);
    QVERIFY(page->handleKey(Qt::Key_F5));
    QCOMPARE(page->form()->lblEntries->text(), QStringLiteral("Showing last entry of 11 entries"));
}

// Each search is paired with the LIKE literal the page should end up using, written out by hand
// with doubled quotes. LIKE's own wildcards keep their meaning, so A_B finds AxB too.
void tst_u_SequenceLibrary::searchIsAValue_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("shellLike");
    QTest::addColumn<QString>("label");
    QTest::newRow("quote is a character") << "O'Brien" << "'%O''Brien%'" << "Showing 1 entry";
    QTest::newRow("percent is a wildcard") << "%" << "'%%%'" << "Showing 1 to 10 of 12 entries";
    QTest::newRow("underscore is a wildcard") << "A_B" << "'%A_B%'" << "Showing 1 to 2 of 2 entries";
    // The whole text is looked for as one name. It matches nothing, and the row count at the end
    // of the test shows that the table is still there.
    QTest::newRow("statement stays one") << "x'; DROP TABLE Sequence; --" << "'%x''; DROP TABLE Sequence; --%'"
                                         << "No entry found in database";
    QTest::newRow("blanks around are dropped") << "  AxB  " << "'%AxB%'" << "Showing 1 entry";
}

void tst_u_SequenceLibrary::searchIsAValue()
{
    QFETCH(QString, search);
    QFETCH(QString, shellLike);
    QFETCH(QString, label);
    u_SequenceLibrary* page = openLibrary();
    // Goes to the second page first, so that the offset of 0 below proves that a new search starts
    // again at the first page.
    QVERIFY(page->handleKey(Qt::Key_F5));
    page->form()->txtSearch->setText(search);
    QCOMPARE(page->offset(), 0);
    // The shell counts all matches while the table holds at most ten of them, hence the smaller of
    // the two.
    QCOMPARE(page->table()->getNumRows(), qMin(shellMatches(shellLike), 10));
    QCOMPARE(page->form()->lblEntries->text(), label);
    // All 15 rows are still stored, whatever was typed.
    QCOMPARE(shellInt(QStringLiteral("SELECT COUNT(*) FROM Sequence;")), 15);
}

void tst_u_SequenceLibrary::editAndDeleteNeedTheTable()
{
    u_SequenceLibrary* page = openLibrary();
    QApplication::setActiveWindow(window);
    page->form()->txtSearch->setFocus();
    QApplication::processEvents();
    // With the focus in the search field, keys 1 and 2 carry no text, and F2 is taken without
    // leaving the library.
    QCOMPARE(key(1), QString());
    QCOMPARE(key(2), QString());
    QVERIFY(page->handleKey(Qt::Key_F2));
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SequenceLibrary"));
    focusTable(page);
    QCOMPARE(key(1), QStringLiteral("EDIT"));
    QCOMPARE(key(2), QStringLiteral("DELETE"));
    // Row 0 is selected as soon as the table gets the focus, so EDIT and DELETE have a row to work
    // on without a further key.
    QCOMPARE(page->table()->selectedItems().first()->row(), 0);
    // Nothing matches: the table has the focus but no row.
    page->form()->txtSearch->setText(QStringLiteral("no such sequence"));
    // With no row there is nothing to edit or delete and no page to turn to, so the keys 1 to 4
    // are disabled.
    QVERIFY(!window->isButtonEnabled(1));
    QVERIFY(!window->isButtonEnabled(2));
    QVERIFY(!window->isButtonEnabled(3));
    QVERIFY(!window->isButtonEnabled(4));
}

void tst_u_SequenceLibrary::deleteStoresADirtyCopy_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void tst_u_SequenceLibrary::deleteStoresADirtyCopy()
{
    QFETCH(bool, confirm);
    u_SequenceLibrary* page = openLibrary();
    focusTable(page);
    page->table()->setCurrentCell(rowOf(page, QStringLiteral("SEQ-05")), 0);
    QStringList texts;
    // Return presses the yes button; PageUp is the key that says no.
    answerPopups(&texts, 1, confirm ? Qt::Key_Return : Qt::Key_PageUp);
    QVERIFY(page->handleKey(Qt::Key_F3));
    QCOMPARE(texts, QStringList{QStringLiteral("Are you sure you want to delete this sequence?")});
    // The newest row as dirty flag, writer and number of tests. After a yes it is 1 ORVANE 3, a
    // new row written by the program with copies of the three tests; after a no it is still the
    // fixture's 0 SHELL 3.
    const QString newest = shell(QStringLiteral(
        "SELECT dirty || ' ' || insertedBy || ' ' || (SELECT COUNT(*) FROM TestSetup t WHERE t.sequenceKey = s.recordKey) "
        "FROM Sequence s WHERE sequenceName = 'SEQ-05' ORDER BY insertedDateTime DESC LIMIT 1;"));
    QCOMPARE(newest, confirm ? QStringLiteral("1 ORVANE 3") : QStringLiteral("0 SHELL 3"));
    QCOMPARE(rowOf(page, QStringLiteral("SEQ-05")) < 0, confirm);
    // The deleted name leaves the count of 12 at 11, and the first page is filled up to ten from
    // the second.
    QCOMPARE(page->form()->lblEntries->text(),
             confirm ? QStringLiteral("Showing 1 to 10 of 11 entries") : QStringLiteral("Showing 1 to 10 of 12 entries"));
    // The old rows stay.
    QCOMPARE(shellInt(QStringLiteral("SELECT COUNT(*) FROM Sequence WHERE recordKey = 1400 AND dirty = 0;")), 1);
}

void tst_u_SequenceLibrary::newSequenceWritesOneSequenceAndSixSetups()
{
    u_SequenceLibrary* library = openLibrary();
    // F1 is NEW and needs no focus in the table.
    QVERIFY(library->handleKey(Qt::Key_F1));
    u_SequenceEditor* page = editor();
    QVERIFY(page);
    QCOMPARE(window->getPageTitle(), QStringLiteral("NEW SEQUENCE LIBRARY"));
    QCOMPARE(key(4), QStringLiteral("SAVE"));
    QCOMPARE(page->form()->txtSequenceName->text(), QStringLiteral("SEQUENCE NAME"));
    // The proposed name is selected as a whole, so the first letter typed replaces it.
    QCOMPARE(page->form()->txtSequenceName->selectedText(), QStringLiteral("SEQUENCE NAME"));
    QCOMPARE(page->form()->cmbService->currentText(), QStringLiteral("Universal"));
    // A new sequence starts with six tests; the tags are read in the order of the rows.
    QStringList tags;
    for (const SequenceTestRow* row : page->rows().all())
        tags << row->txtTag->text();
    QCOMPARE(tags, (QStringList{"SSCANSIMP", "RwB", "CL ACC", "FL ACC", "LL ACC", "PF ACC"}));
    screenshot(QStringLiteral("sequence-editor-new"));

    page->form()->txtSequenceName->setText(QStringLiteral("FRESH"));
    QStringList texts;
    answerPopups(&texts, 1);
    QVERIFY(page->handleKey(Qt::Key_F5));
    QCOMPARE(texts, QStringList{QStringLiteral("Sequence saved successfully!")});
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SequenceLibrary"));
    // One line of output also means one row: a second one named FRESH would add a line. An unsaved
    // or failed query would read as empty.
    QCOMPARE(shell(QStringLiteral("SELECT deviceType || '|' || service || '|' || tolerance || '|' || insertedBy || '|' "
                                  "|| IFNULL(dirty, 0) FROM Sequence WHERE sequenceName = 'FRESH';")),
             QStringLiteral("FEXO. 19|Universal|0.5|ORVANE|0"));
    // The inner ORDER BY sets the order in which group_concat receives the rows. The test index
    // starts at 0 and follows the six rows shown in the editor.
    QCOMPARE(shell(QStringLiteral("SELECT group_concat(testIndex || ':' || testType, ',') FROM (SELECT t.* FROM "
                                  "TestSetup t JOIN Sequence s ON t.sequenceKey = s.recordKey WHERE s.sequenceName = "
                                  "'FRESH' ORDER BY t.testIndex);")),
             QStringLiteral("0:SiteScanSimple,1:CtRatioAndBurden,2:MeterAccuracy,3:MeterAccuracy,4:MeterAccuracy,"
                            "5:MeterAccuracy"));
    // Back in the library with the new sequence chosen.
    QCOMPARE(library->form()->txtSearch->text(), QString());
    // The saved name becomes the current row without a search. FRESH comes tenth in descending
    // order, after the eight SEQ names and O'Brien, so it is on the first page.
    QCOMPARE(library->table()->getRow(library->table()->currentRow()).value(0), QStringLiteral("FRESH"));
    // The window active again once the popup has gone: the list has the focus.
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
    QCOMPARE(key(1), QStringLiteral("EDIT"));
    // The editor starts the next new sequence clean.
    QCOMPARE(page->mSeqData.recordKey, 0);
}

void tst_u_SequenceLibrary::unchangedUpdateWritesNothing()
{
    u_SequenceEditor* page = edit(QStringLiteral("SEQ-03"));
    QVERIFY(page);
    QCOMPARE(window->getPageTitle(), QStringLiteral("EDIT SEQUENCE LIBRARY"));
    QCOMPARE(key(4), QStringLiteral("UPDATE"));
    QCOMPARE(page->rows().size(), 3);
    screenshot(QStringLiteral("sequence-editor-edit"));
    // Counted before the save; outdated rows count too, so any row written would show.
    const int sequences = rows(QStringLiteral("Sequence"));
    const int setups = rows(QStringLiteral("TestSetup"));
    QStringList texts;
    answerPopups(&texts, 1);
    QVERIFY(page->handleKey(Qt::Key_F5));
    // The user gets the same message as for a real save, although no row was written.
    QCOMPARE(texts, QStringList{QStringLiteral("Sequence saved successfully!")});
    QCOMPARE(rows(QStringLiteral("Sequence")), sequences);
    QCOMPARE(rows(QStringLiteral("TestSetup")), setups);

    // A change: new rows for the sequence and each of its tests, the old ones stay.
    page = edit(QStringLiteral("SEQ-03"));
    QVERIFY(page);
    page->form()->txtSequenceNotes->setText(QStringLiteral("changed"));
    // The text is appended to the list used above, so this second popup is not compared again.
    answerPopups(&texts, 1);
    QVERIFY(page->handleKey(Qt::Key_F5));
    // A changed sequence is stored as a whole: one new Sequence row and three TestSetup rows,
    // since SEQ-03 has three tests and none is reused from the old row.
    QCOMPARE(rows(QStringLiteral("Sequence")), sequences + 1);
    QCOMPARE(rows(QStringLiteral("TestSetup")), setups + 3);
    // Several rows now share the name, so the newest has to be picked to see the change.
    QCOMPARE(shell(QStringLiteral("SELECT sequenceReason FROM Sequence WHERE sequenceName = 'SEQ-03' ORDER BY "
                                  "insertedDateTime DESC LIMIT 1;")),
             QStringLiteral("changed"));
}

void tst_u_SequenceLibrary::renameLeavesADeletionUnderTheOldName()
{
    u_SequenceEditor* page = edit(QStringLiteral("SEQ-02"));
    QVERIFY(page);
    page->form()->txtSequenceName->setText(QStringLiteral("SEQ-TWO"));
    QStringList texts;
    answerPopups(&texts, 1);
    QVERIFY(page->handleKey(Qt::Key_F5));
    QCOMPARE(texts, QStringList{QStringLiteral("Sequence saved successfully!")});
    // The old name has two rows now, newest first: the deletion, dirty and without tests, then the
    // untouched original with its three. The record key settles the order should both carry the
    // same time.
    QCOMPARE(shell(QStringLiteral("SELECT dirty || ' ' || (SELECT COUNT(*) FROM TestSetup t WHERE t.sequenceKey = "
                                  "s.recordKey) FROM Sequence s WHERE sequenceName = 'SEQ-02' ORDER BY "
                                  "insertedDateTime DESC, recordKey DESC;")),
             QStringLiteral("1 0\n0 3"));
    // The new name has one clean row with its own three tests.
    QCOMPARE(shell(QStringLiteral("SELECT IFNULL(dirty, 0) || ' ' || (SELECT COUNT(*) FROM TestSetup t WHERE "
                                  "t.sequenceKey = s.recordKey) FROM Sequence s WHERE sequenceName = 'SEQ-TWO';")),
             QStringLiteral("0 3"));
    // Opened again to see the list after the rename: the new name is in it, and the deletion hides
    // the old one.
    u_SequenceLibrary* library = openLibrary();
    QVERIFY(rowOf(library, QStringLiteral("SEQ-TWO")) >= 0);
    QCOMPARE(rowOf(library, QStringLiteral("SEQ-02")), -1);
}

// The old name's deletion and the new rows are one save: a refused test row
// leaves the old name listed and no marker behind.
void tst_u_SequenceLibrary::failedRenameKeepsTheOldName()
{
    u_SequenceEditor* page = edit(QStringLiteral("SEQ-06"));
    QVERIFY(page);
    page->form()->txtSequenceName->setText(QStringLiteral("SEQ-SIX"));
    // Makes the database refuse each new test row. It is set up after the editor has loaded the
    // sequence, so that just the save runs into it. The Sequence rows of the save are accepted
    // until then and have to be taken back.
    shell(QStringLiteral("CREATE TRIGGER refuseSetups BEFORE INSERT ON TestSetup BEGIN "
                         "SELECT RAISE(ABORT, 'setup rows refused'); END;"));
    const int sequences = rows(QStringLiteral("Sequence"));
    QStringList texts;
    answerPopups(&texts, 1);
    QVERIFY(page->handleKey(Qt::Key_F5));
    QCOMPARE(texts.size(), 1);
    // Only the beginning is fixed; the rest carries the reason for the failure.
    QVERIFY2(texts.first().startsWith(QStringLiteral("Failed to update sequence: ")), qPrintable(texts.first()));
    // No row more than before: neither the deletion of SEQ-06 nor the row for SEQ-SIX was kept.
    QCOMPARE(rows(QStringLiteral("Sequence")), sequences);
    // The editor stays open with the typed name, so the user's changes are not lost with the
    // failed save.
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SequenceEditor"));
    QCOMPARE(page->form()->txtSequenceName->text(), QStringLiteral("SEQ-SIX"));
    shell(QStringLiteral("DROP TRIGGER refuseSetups;"));
    u_SequenceLibrary* library = openLibrary();
    QVERIFY(rowOf(library, QStringLiteral("SEQ-06")) >= 0);
}

void tst_u_SequenceLibrary::nameChecks_data()
{
    QTest::addColumn<QString>("edited");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("storedNames");
    // An empty first column means a new sequence, otherwise the stored one to edit. An empty last
    // column means that the save must write nothing.
    QTest::newRow("new, taken") << "" << "SEQ-05" << "Sequence name is not unique!" << "";
    QTest::newRow("new, taken, with blanks") << "" << "  SEQ-05 " << "Sequence name is not unique!" << "";
    // AxB is stored with another service than the new sequence has, so a name is unique for the
    // device and not per service.
    QTest::newRow("new, taken by another service") << "" << "AxB" << "Sequence name is not unique!" << "";
    QTest::newRow("rename onto a stored name") << "SEQ-01" << "O'Brien" << "Sequence name is not unique!" << "";
    // A deleted name is free again: its newest row is dirty, so it does not count as taken.
    QTest::newRow("new, name of a deleted sequence") << "" << "GONE" << "Sequence saved successfully!" << "GONE";
    QTest::newRow("new, blanks are not stored") << "" << " PADDED  " << "Sequence saved successfully!" << "PADDED";
    // A trailing blank is no new name: no deletion of the old one.
    QTest::newRow("same name with blanks") << "SEQ-04" << "SEQ-04 " << "Sequence saved successfully!" << "SEQ-04";
    QTest::newRow("empty name") << "" << "   " << "sequenceName should not be empty!" << "";
}

void tst_u_SequenceLibrary::nameChecks()
{
    QFETCH(QString, edited);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, storedNames);
    // Taken before the editor opens, to compare with after a refused save.
    const int sequences = rows(QStringLiteral("Sequence"));
    u_SequenceEditor* page = nullptr;
    if (edited.isEmpty()) {
        QVERIFY(openLibrary()->handleKey(Qt::Key_F1));
        page = editor();
    } else {
        page = edit(edited);
    }
    QVERIFY(page);
    page->form()->txtSequenceName->setText(typed);
    QStringList texts;
    answerPopups(&texts, 1);
    QVERIFY(page->handleKey(Qt::Key_F5));
    QCOMPARE(texts.size(), 1);
    // Looks for the message within the popup's text, so wording around it does not matter.
    QVERIFY2(texts.first().contains(message), qPrintable(texts.first()));
    if (storedNames.isEmpty()) {
        QCOMPARE(rows(QStringLiteral("Sequence")), sequences);
        return;
    }
    // ORVANE marks the rows the program wrote, as the fixture's are by SHELL. A new sequence gives
    // one clean row under the name without blanks. For SEQ-04 with a trailing blank the result is
    // empty: the name is unchanged after trimming, so neither a new row nor a deletion is written.
    QCOMPARE(shell(QStringLiteral("SELECT sequenceName || '|' || IFNULL(dirty, 0) FROM Sequence WHERE insertedBy = "
                                  "'ORVANE';")),
             edited.isEmpty() ? storedNames + QStringLiteral("|0") : QString());
}

void tst_u_SequenceLibrary::refusedServiceReddensItsRow()
{
    u_SequenceEditor* page = edit(QStringLiteral("A_B"));
    QVERIFY(page);
    // Reads the theme roles of each row's number and tag as one text, so one comparison covers all
    // rows and both widgets.
    const auto tokens = [page] {
        QStringList out;
        for (const SequenceTestRow* row : page->rows().all())
            out << ThemeRole::role(row->lblTestIndex) + QLatin1Char('/')
                    + ThemeRole::role(row->txtTag);
        return out;
    };
    QCOMPARE(tokens(), (QStringList{"testIndex/testTxtBox", "testIndex/testTxtBox"}));
    // Phase B's full load on a service without phase B; the CT row is judged without the service.
    page->form()->cmbService->setCurrentText(QStringLiteral("2-Wire, 1 Ph"));
    // The marks follow the choice of the service at once, without a save.
    QCOMPARE(tokens(), (QStringList{"testIndexError/testTxtBoxError", "testIndex/testTxtBox"}));
    screenshot(QStringLiteral("sequence-editor-incompatible"));
    const int sequences = rows(QStringLiteral("Sequence"));
    QStringList texts;
    answerPopups(&texts, 1);
    QVERIFY(page->handleKey(Qt::Key_F5));
    QCOMPARE(texts, QStringList{QStringLiteral("One or more tests are incompatible with selected service!")});
    // The save is refused as a whole, although one of the two tests fits the service.
    QCOMPARE(rows(QStringLiteral("Sequence")), sequences);
    // A service with phase B again takes the marks away; the rows themselves did not have to be
    // touched.
    page->form()->cmbService->setCurrentText(QStringLiteral("4-Wire, Delta"));
    QCOMPARE(tokens(), (QStringList{"testIndex/testTxtBox", "testIndex/testTxtBox"}));
}

// The wizard's seam: what the page hands it and what it does with the answer.
// The row the wizard changed shows its new description whole in its box,
// however long.
void tst_u_SequenceLibrary::editedDescriptionReadsWhole()
{
    u_SequenceEditor* page = edit(QStringLiteral("SEQ-07"));
    QVERIFY(page);
    TestSetup built;
    built.testType = TestSetup::MeterAccuracy;
    built.wfgSetupName = QStringLiteral("PF");
    // Replaces the wizard dialog by a function that accepts at once and returns built. It refers
    // to locals of this test, so the button must not be clicked once the test has ended.
    page->runTestSetup = [&](const TestSetup&, const Service&, const KevaruConfig_2_0_0&, bool, QWidget*) {
        return TestSetupWizard::Outcome{true, built};
    };
    // The replaced wizard returns immediately, so the row is updated when click() comes back.
    page->rows().at(0)->button->click();
    QLineEdit* desc = page->rows().at(0)->txtDesc;
    QCOMPARE(desc->text(), QStringLiteral("0.5 POWER FACTOR FULL LOAD (WH) METER ACCURACY TEST"));
    QString why;
    // The right text alone is not enough, as a long one may be cut off in its box; why then holds
    // the reason for the failure message.
    QVERIFY2(TextShownWhole::field(desc, &why), qPrintable(why));
}

void tst_u_SequenceLibrary::wizardAddsAndEditsRows()
{
    u_SequenceEditor* page = edit(QStringLiteral("SEQ-07"));
    QVERIFY(page);
    QVector<bool> readOnly;
    QStringList services;
    // Read by reference below, as built is: changing them between clicks changes what the next
    // wizard returns.
    bool accept = true;
    TestSetup built;
    built.testType = TestSetup::MeterAccuracy;
    built.wfgSetupName = QStringLiteral("BLL");
    built.mtTag = QStringLiteral("MINE");
    page->runTestSetup = [&](const TestSetup& setup, const Service& service, const KevaruConfig_2_0_0&, bool ro,
                             QWidget*) {
        // Records what the page handed over, the read-only flag and the service with the setup's
        // default tag, before giving the prepared answer.
        readOnly << ro;
        services << service.serviceName() + QLatin1Char(' ') + setup.getDefaultTag();
        return TestSetupWizard::Outcome{accept, built};
    };
    // INSERT TEST on the second row puts the new test before it; the service has no phase B.
    page->form()->cmbService->setCurrentText(QStringLiteral("3-Wire, Network"));
    QApplication::setActiveWindow(window);
    // The function keys act on the row whose button has the focus, so the focus has to arrive
    // before they are read or pressed.
    page->rows().at(1)->button->setFocus();
    QApplication::processEvents();
    QCOMPARE(key(0), QStringLiteral("INSERT TEST"));
    QCOMPARE(key(2), QStringLiteral("MOVE UP"));
    QVERIFY(page->handleKey(Qt::Key_F1));
    // The wizard was given the service just chosen and a setup with the tag CL ACC, so an insert
    // starts from a new test and not from the focused LL row.
    QCOMPARE(services, QStringList{QStringLiteral("3-Wire, Network CL ACC")});
    QCOMPARE(readOnly, QVector<bool>{false});
    QCOMPARE(page->rows().size(), 4);
    QCOMPARE(page->rows().at(1)->txtTag->text(), QStringLiteral("MINE"));
    // BLL needs phase B, which this service lacks, so the row is added but marked. The number
    // shown counts from 1, while the index in rows() counts from 0.
    QCOMPARE(ThemeRole::role(page->rows().at(1)->lblTestIndex), QStringLiteral("testIndexError"));
    QCOMPARE(page->rows().at(1)->lblTestIndex->text(), QStringLiteral("2"));
    // Editing it into a test the service has clears the mark; the tag shown is the test's own.
    built.wfgSetupName = QStringLiteral("FL");
    // The click opens the wizard on the existing row, and the answer replaces that row instead of
    // adding one.
    page->rows().at(1)->button->click();
    // built still carries the tag MINE, yet an edited row takes the tag that belongs to its new
    // waveform.
    QCOMPARE(page->rows().at(1)->txtTag->text(), QStringLiteral("FL ACC"));
    QCOMPARE(ThemeRole::role(page->rows().at(1)->lblTestIndex), QStringLiteral("testIndex"));
    // A cancelled wizard changes nothing.
    accept = false;
    page->form()->btnAddBtn->click();
    QCOMPARE(page->rows().size(), 4);
    // Moves and deletes; the last row's deletion sends the focus to the add button.
    page->rows().at(0)->button->setFocus();
    QApplication::processEvents();
    // The first row cannot move up, so that key is disabled; for the last row the same holds for
    // moving down.
    QVERIFY(!window->isButtonEnabled(2));
    QVERIFY(page->handleKey(Qt::Key_F4));
    QCOMPARE(page->rows().at(1)->txtTag->text(), QStringLiteral("FL ACC"));
    page->rows().at(3)->button->setFocus();
    QApplication::processEvents();
    QVERIFY(!window->isButtonEnabled(3));
    // F2 removes the focused last row, the CT test. No row is left to take its place, hence the
    // focus on the add button.
    QVERIFY(page->handleKey(Qt::Key_F2));
    QCOMPARE(page->rows().size(), 3);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(page->form()->btnAddBtn));
    // Indexes are given anew by position and from 0, so the third and last test has 2.
    QCOMPARE(page->getSequenceFromUI().setups.at(2).testIndex, 2);
    QStringList texts;
    answerPopups(&texts, 1);
    QVERIFY(page->handleKey(Qt::Key_F5));
    QCOMPARE(texts, QStringList{QStringLiteral("Sequence saved successfully!")});
    // Two FL tests, the inserted one and the original, then LL; the CT test is gone. The 1 at the
    // end of each item is the key comparison and shows that the test belongs to the new sequence
    // row.
    QCOMPARE(shell(QStringLiteral("SELECT group_concat(testIndex || ':' || IFNULL(wfgSetupName, '') || ':' || "
                                  "(t.sequenceKey = s.recordKey), ',') FROM TestSetup t JOIN Sequence s ON "
                                  "t.sequenceKey = s.recordKey WHERE s.insertedBy = 'ORVANE';")),
             QStringLiteral("0:FL:1,1:FL:1,2:LL:1"));
}

void tst_u_SequenceLibrary::leavingAsksOnlyAfterChanges()
{
    u_SequenceEditor* page = edit(QStringLiteral("SEQ-01"));
    QVERIFY(page);
    // No popup answer is armed here: an untouched sequence has to close without a question.
    QVERIFY(page->handleKey(Qt::Key_PageUp));
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SequenceLibrary"));
    page = edit(QStringLiteral("SEQ-01"));
    page->form()->spnTolerance->setValue(1.25);
    QStringList texts;
    // PageUp also says no inside the popup, so the first attempt leaves the editor open with the
    // change still in it.
    answerPopups(&texts, 1, Qt::Key_PageUp);
    QVERIFY(page->handleKey(Qt::Key_PageUp));
    QCOMPARE(texts, QStringList{QStringLiteral("Are you sure you want to cancel? any changes will be lost.")});
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SequenceEditor"));
    // Return says yes this time, and the change is dropped.
    answerPopups(&texts, 1);
    QVERIFY(page->handleKey(Qt::Key_PageUp));
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SequenceLibrary"));
    // Leaving also clears the editor's data. A key of 0 means no stored sequence, so the next NEW
    // does not carry on with SEQ-01.
    QCOMPARE(page->mSeqData.recordKey, 0);
}

// The .moc below belongs to the Q_OBJECT class defined in this .cpp and has to be included after
// it.
ORVANE_TEST_MAIN(tst_u_SequenceLibrary)
#include "tst_u_SequenceLibrary.moc"
