/*
 * Drives the sequence library page over one database that is seeded once, and checks it through
 * its table, its entry label and the captions of its function keys. Window, scripted core and
 * database are shared by the cases, so the ones that delete use names no other case searches for.
 * A case gets its page from library(), which enters it anew and types the search. It then presses
 * keys through handleKey and, for a question box, queues the answer beforehand. What the page
 * wrote is read back with SQL, not through the page.
 */
#include "helpers/DbTestFiles.h"
#include "helpers/ScriptedPazzikCore.h"
#include "helpers/SequencePagesFixture.h"
#include "helpers/TestRegistry.h"

#include "Common/drivers/RootPath.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "ui/sequences/Ui_u_SequenceEditor.h"
#include "ui/sequences/Ui_u_SequenceLibrary.h"
#include "ui/sequences/u_SequenceEditor.h"
#include "ui/sequences/u_SequenceLibrary.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidgetItem>
#include <QTemporaryDir>
#include <QtTest>

// The sequence library on a database that the sqlite3 shell fills and
// reads back: paging, the bound search, the unit's device type, deleting.
class tst_PazzikSequenceLibrary : public QObject, public SequencePagesFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    // Qt Test calls the private slots in this order. A slot ending in _data is no case: it fills
    // the table of rows for the slot of the same name.
    void entriesAndPaging_data();
    void entriesAndPaging();
    void typingReturnsToFirstPage();
    void searchIsBoundAndMatchesEveryColumn_data();
    void searchIsBoundAndMatchesEveryColumn();
    void listsTheUnitsSequences_data();
    void listsTheUnitsSequences();
    void deleteRetiresNameKeepsOlderRows();
    void deleteAnsweredNoWritesNothing();
    void deletingOnlyRowOfLastPage();
    void failedDeleteShown();
    void highlightFindsOnlyThePageShown();
    void returnOpensSelectedSequence();

private:
    // Goes by way of the main menu, so the library is entered anew even when the last case left it
    // in front. The text set in the search field has to make the page list again, since nothing
    // else here asks it to.
    u_SequenceLibrary* library(const QString& search = QString())
    {
        window->gotoPage(QStringLiteral("u_MainMenu"), false);
        window->gotoPage(QStringLiteral("u_SequenceLibrary"), true);
        auto* page = qobject_cast<u_SequenceLibrary*>(window->getPageWidget(QStringLiteral("u_SequenceLibrary")));
        page->form()->txtSearch->setText(search);
        return page;
    }
    // Gives the cells of one column for the rows now shown, not for the whole result. The text
    // comes with the blanks the page puts around each value, so expected names are written like "
    // SOLO-01 ".
    static QStringList column(const u_SequenceLibrary* page, int index)
    {
        QStringList cells;
        for (int row = 0; row < page->table()->getNumRows(); ++row)
            cells << page->table()->item(row, index)->text();
        return cells;
    }
    // Returns -1 when nothing is selected. The selection holds one item per cell, and the row of
    // the first item is enough because the cases expect a single row.
    static int selectedRow(const u_SequenceLibrary* page)
    {
        const QList<QTableWidgetItem*> selected = page->table()->selectedItems();
        return selected.isEmpty() ? -1 : selected.first()->row();
    }
    QString entries(const u_SequenceLibrary* page) const { return page->form()->lblEntries->text(); }
    // Numbers count from 0 for F1, so key(3) is F4. An enabled key gives its caption alone, such
    // as "NEXT"; a disabled one without a caption gives "/off", and a disabled one that kept its
    // caption would give "PREV/off" and fail.
    QString key(int number) const { return window->getButtonText(number) + (window->isButtonEnabled(number) ? "" : "/off"); }

    // The directory is removed when this object is destroyed, which is after cleanupTestCase has
    // deleted the window working in it.
    QTemporaryDir root;
    u_MainWindow* window = nullptr;
    ScriptedPazzikCore* core = nullptr;
};

// The order matters: the root is set before a path is resolved, the directory exists before the
// database is copied into it, and the rows are written before the window starts.
void tst_PazzikSequenceLibrary::initTestCase()
{
    RootPath::setRoot(root.path());
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Pazzik")));
    DbTestFiles::seedCopy(dbPath());
    const QString threePhase = QStringLiteral("PazzikThreePhase");
    const QString seriesParallel = QStringLiteral("PazzikSeriesParallel");
    // The counts pick the label to be tested: 12 entries make a page of ten and one of two, 11
    // leave one entry alone on the last page, and 1 needs no second page. Numbers have two digits,
    // so order by text is order by number: -09 comes before -10.
    addNamedSequences(QStringLiteral("TWELVE"), 12, 10000, threePhase);
    addNamedSequences(QStringLiteral("ELEVEN"), 11, 11000, threePhase);
    addNamedSequences(QStringLiteral("SOLO"), 1, 12000, threePhase);
    addNamedSequences(QStringLiteral("LASTPAGE"), 11, 13000, threePhase);
    // The quote, the service and the tolerance of this row are each searched for, and each search
    // must find this row alone. Another fixture with "Delta CG" or 0.75 would break those cases.
    addSequence(100, QStringLiteral("O'NEIL"), threePhase, QStringLiteral("3-Wire, Delta CG"), 0.75);
    addTest(1001, 100, 0, QStringLiteral("FL"));
    addTest(1002, 100, 1, QStringLiteral("LL"));
    // Three rows of one name: the newest is the current one.
    addSequence(201, QStringLiteral("REVISED"), threePhase, QStringLiteral("4-Wire, Wye"), 0.5, 0,
                QStringLiteral("2024-01-01 00:00:00.000"));
    addSequence(202, QStringLiteral("REVISED"), threePhase, QStringLiteral("4-Wire, Wye"), 0.5, 0,
                QStringLiteral("2024-02-01 00:00:00.000"));
    // Only the current row of REVISED gets a test. The delete case can then tell that the row it
    // adds has none while row 202 keeps its own.
    addTest(2021, 202, 0, QStringLiteral("FL"));
    addSequence(203, QStringLiteral("GONE"), threePhase, QStringLiteral("4-Wire, Wye"));
    // This row is dirty, and that hides the whole name: a search for GONE finds nothing although
    // row 203 is not dirty.
    addSequence(204, QStringLiteral("GONE"), threePhase, QStringLiteral("4-Wire, Wye"), 0.5, 1,
                QStringLiteral("2024-03-01 00:00:00.000"));
    // One search for "KIND-" fits all four names, so the device type of the unit alone decides
    // which of them are listed.
    addSequence(301, QStringLiteral("KIND-3P"), threePhase, QStringLiteral("4-Wire, Delta"));
    addSequence(302, QStringLiteral("KIND-SP"), seriesParallel, QStringLiteral("SP 3-Wire, Residential"));
    addSequence(303, QStringLiteral("KIND-SP2W"), seriesParallel, QStringLiteral("2-Wire, 1 Ph"));
    addSequence(304, QStringLiteral("KIND-SPU"), seriesParallel, QStringLiteral("Universal"));
    addSequence(400, QStringLiteral("STUCK"), threePhase, QStringLiteral("4-Wire, Wye"));
    // The trigger comes after the STUCK row, which it would otherwise refuse as well. Deleting
    // writes a new row instead of removing one, so refusing the insert is what makes the delete
    // fail.
    shell(QStringLiteral("CREATE TRIGGER refuseStuck BEFORE INSERT ON Sequence WHEN NEW.sequenceName = 'STUCK' "
                         "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END;"));
    window = ScriptedPazzikCore::startWindow();
    core = new ScriptedPazzikCore(window);
    // The start's refresh of the page in front runs now, on the main menu,
    // not 300 ms later on whatever page a test has open.
    window->refreshNowIfDue();
    // The row keys follow the keyboard focus, which only an active window has.
    QApplication::setActiveWindow(window);
    // When this check fails, Qt Test runs none of the cases, so they need not test for an active
    // window themselves.
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// Runs before each case and before each data row. The configuration is set again because
// listsTheUnitsSequences changes the synthesizer, and the other cases search for three-phase rows.
void tst_PazzikSequenceLibrary::init()
{
    seen.clear();
    // A closed popup leaves no window active on the offscreen screen.
    QApplication::setActiveWindow(window);
    core->config(PazzikConfig());
}

// The core was built on the window, so it is deleted first.
void tst_PazzikSequenceLibrary::cleanupTestCase()
{
    delete core;
    delete window;
    QApplication::processEvents();
}

// An empty secondPage stands for a result that fits on one page; the case then expects NEXT to be
// off and ends early.
void tst_PazzikSequenceLibrary::entriesAndPaging_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("firstPage");
    QTest::addColumn<int>("firstRows");
    QTest::addColumn<QString>("secondPage");
    QTest::addColumn<int>("secondRows");
    QTest::newRow("twelve") << "TWELVE" << "Showing 1 to 10 of 12 entries" << 10 << "Showing 11 to 12 of 12 entries"
                            << 2;
    QTest::newRow("eleven: the last entry alone")
        << "ELEVEN" << "Showing 1 to 10 of 11 entries" << 10 << "Showing last entry of of 11 entries" << 1;
    QTest::newRow("one") << "SOLO" << "Showing 1 entry" << 1 << QString() << 0;
    QTest::newRow("none") << "NO SUCH NAME" << "No entry found in the database" << 0 << QString() << 0;
}

void tst_PazzikSequenceLibrary::entriesAndPaging()
{
    QFETCH(QString, search);
    QFETCH(QString, firstPage);
    QFETCH(int, firstRows);
    QFETCH(QString, secondPage);
    QFETCH(int, secondRows);
    u_SequenceLibrary* page = library(search);
    QCOMPARE(window->getPageTitle(), QStringLiteral("SEQUENCE LIBRARY"));
    QCOMPARE(entries(page), firstPage);
    QCOMPARE(page->table()->getNumRows(), firstRows);
    QCOMPARE(key(0), QStringLiteral("NEW"));
    // DELETE is offered only when there is a row to delete, so the search without a match expects
    // the key to be off.
    QCOMPARE(key(1), firstRows ? QStringLiteral("DELETE") : QStringLiteral("/off"));
    QCOMPARE(key(2), QStringLiteral("/off"));
    QCOMPARE(key(3), secondPage.isEmpty() ? QStringLiteral("/off") : QStringLiteral("NEXT"));
    if (firstRows > 0) {
        // Ascending by name, each value between two blanks, the first row chosen.
        QCOMPARE(page->table()->item(0, 0)->text(), QStringLiteral(" %1-01 ").arg(search));
        QCOMPARE(page->table()->item(0, 1)->text(), QStringLiteral(" 1 "));
        QCOMPARE(selectedRow(page), 0);
    }
    if (secondPage.isEmpty())
        return;
    page->handleKey(Qt::Key_F4);
    QCOMPARE(entries(page), secondPage);
    QCOMPARE(page->table()->getNumRows(), secondRows);
    QCOMPARE(page->table()->item(0, 0)->text(), QStringLiteral(" %1-11 ").arg(search));
    QCOMPARE(key(2), QStringLiteral("PREV"));
    QCOMPARE(key(3), QStringLiteral("/off"));
    // F4 is pressed again on the last page, where NEXT is off. The offset has to stay at 10; a
    // step to 20 would lie behind the last of 12 entries.
    page->handleKey(Qt::Key_F4);
    QCOMPARE(page->offset(), 10);
    page->handleKey(Qt::Key_F3);
    QCOMPARE(entries(page), firstPage);
    QCOMPARE(key(2), QStringLiteral("/off"));
}

// Starts on the second page and narrows the search. Three names contain "TWELVE-1" (TWELVE-01 does
// not, as a 0 follows the dash), so an offset left at 10 would show an empty table for three
// entries.
void tst_PazzikSequenceLibrary::typingReturnsToFirstPage()
{
    u_SequenceLibrary* page = library(QStringLiteral("TWELVE"));
    page->handleKey(Qt::Key_F4);
    QCOMPARE(page->offset(), 10);
    page->form()->txtSearch->setText(QStringLiteral("TWELVE-1"));
    QCOMPARE(page->offset(), 0);
    QCOMPARE(column(page, 0), (QStringList{" TWELVE-10 ", " TWELVE-11 ", " TWELVE-12 "}));
    QCOMPARE(entries(page), QStringLiteral("Showing 1 to 3 of 3 entries"));
}

void tst_PazzikSequenceLibrary::searchIsBoundAndMatchesEveryColumn_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("a quote is text") << "O'NEIL" << QStringList{" O'NEIL "};
    // Pasted into the SQL text, this search and the next would close the literal and add a
    // condition that is true for every row. An empty list shows that they were compared as plain
    // text.
    QTest::newRow("an injection matches nothing") << "' OR 1=1 --" << QStringList();
    QTest::newRow("a closing quote and paren") << "%') OR ('1'='1" << QStringList();
    QTest::newRow("service") << "Delta CG" << QStringList{" O'NEIL "};
    QTest::newRow("tolerance") << "0.75" << QStringList{" O'NEIL "};
    QTest::newRow("deleted name") << "GONE" << QStringList();
    // Three names contain "KIND-SP", but they are series-parallel sequences and init() has left
    // the unit listing three-phase ones.
    QTest::newRow("another device type") << "KIND-SP" << QStringList();
}

void tst_PazzikSequenceLibrary::searchIsBoundAndMatchesEveryColumn()
{
    QFETCH(QString, search);
    QFETCH(QStringList, names);
    u_SequenceLibrary* page = library(search);
    QCOMPARE(column(page, 0), names);
    // The searches that find something all find O'NEIL, so one set of values serves them: two
    // tests, its service and its tolerance.
    if (!names.isEmpty()) {
        QCOMPARE(column(page, 1), QStringList{" 2 "});
        QCOMPARE(column(page, 2), QStringList{" 3-Wire, Delta CG "});
        QCOMPARE(column(page, 3), QStringList{" 0.75 "});
    }
    // The table still holds every one of its rows: nothing was dropped or added.
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Sequence WHERE sequenceName = 'O''NEIL';")), 1);
}

void tst_PazzikSequenceLibrary::listsTheUnitsSequences_data()
{
    // The synthesizer type travels as an int, which needs no metatype of its own, and is cast back
    // in the case.
    QTest::addColumn<int>("synth");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("services");
    const QStringList threePhase{" KIND-3P "};
    // A series-parallel service loses its "SP " only; other names show whole.
    const QStringList sp{" KIND-SP ", " KIND-SP2W ", " KIND-SPU "};
    const QStringList spServices{" 3-Wire, Residential ", " 2-Wire, 1 Ph ", " Universal "};
    // A unit without a synthesizer lists three-phase sequences here. The selector page differs:
    // its test expects series-parallel ones for the same unit.
    QTest::newRow("no synthesizer") << int(PazzikConfig::NoSynthesizer) << threePhase << QStringList{" 4-Wire, Delta "};
    QTest::newRow("three-phase") << int(PazzikConfig::ThreePhaseUnit) << threePhase << QStringList{" 4-Wire, Delta "};
    QTest::newRow("single-phase") << int(PazzikConfig::SinglePhaseUnit) << sp << spServices;
    QTest::newRow("series-parallel") << int(PazzikConfig::SeriesParallelUnit) << sp << spServices;
}

void tst_PazzikSequenceLibrary::listsTheUnitsSequences()
{
    QFETCH(int, synth);
    QFETCH(QStringList, names);
    QFETCH(QStringList, services);
    PazzikConfig config;
    config.synthType = PazzikConfig::PZ_SYNTHESIZER_TYPES(synth);
    // The configuration has to be in place before library() enters the page, since the list is
    // read for the device type of that moment.
    core->config(config);
    u_SequenceLibrary* page = library(QStringLiteral("KIND-"));
    QCOMPARE(column(page, 0), names);
    QCOMPARE(column(page, 2), services);
    // What is listed opens: the editor reads it under the same device type.
    page->handleKey(Qt::Key_Return);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SequenceEditor"));
    auto* editor = qobject_cast<u_SequenceEditor*>(window->getPageWidget(QStringLiteral("u_SequenceEditor")));
    QCOMPARE(editor->form()->txtSequenceName->text(), names.first().trimmed());
    editor->handleKey(Qt::Key_PageUp);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SequenceLibrary"));
}

// Deleting adds a row and removes none: the new row is dirty and, being the newest, hides the
// name, while the older rows and their tests stay in the table.
void tst_PazzikSequenceLibrary::deleteRetiresNameKeepsOlderRows()
{
    u_SequenceLibrary* page = library(QStringLiteral("REVISED"));
    QCOMPARE(column(page, 0), QStringList{" REVISED "});
    // The answer is queued before the key is pressed, because the question is asked and answered
    // within handleKey; the checks right after it already find the text in seen.
    answerInOrder({pressButton(QStringLiteral("YES"))});
    page->handleKey(Qt::Key_F2);
    QCOMPARE(seen, QStringList{"Are you sure you want to delete this sequence?"});
    QCOMPARE(page->table()->getNumRows(), 0);
    QCOMPARE(entries(page), QStringLiteral("No entry found in the database"));
    // Both older rows stay; the newest row is a dirty copy without tests.
    QCOMPARE(shell(QStringLiteral("SELECT recordKey FROM Sequence WHERE sequenceName = 'REVISED' AND recordKey IN (201, 202) "
                                  "ORDER BY recordKey;")),
             QStringLiteral("201\n202"));
    // The shell parts the columns with a bar, so the expected text reads: one new row, dirty,
    // device type kept, no tests. The new row is found by leaving out the two seeded keys, as its
    // own key is not known beforehand.
    QCOMPARE(shell(QStringLiteral("SELECT count(*), ifnull(dirty, 0), deviceType, (SELECT count(*) FROM TestSetup "
                                  "WHERE sequenceKey = s.recordKey) FROM Sequence s WHERE sequenceName = 'REVISED' "
                                  "AND recordKey NOT IN (201, 202);")),
             QStringLiteral("1|1|PazzikThreePhase|0"));
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM TestSetup WHERE sequenceKey = 202;")), 1);
}

// Counts the rows of the whole table, because a delete would show as one row more, not one less.
void tst_PazzikSequenceLibrary::deleteAnsweredNoWritesNothing()
{
    const QString rows = QStringLiteral("SELECT count(*) FROM Sequence;");
    const int before = count(rows);
    u_SequenceLibrary* page = library(QStringLiteral("SOLO"));
    answerInOrder({pressButton(QStringLiteral("NO"))});
    page->handleKey(Qt::Key_F2);
    QCOMPARE(seen, QStringList{"Are you sure you want to delete this sequence?"});
    QCOMPARE(count(rows), before);
    QCOMPARE(column(page, 0), QStringList{" SOLO-01 "});
}

// Once its only row is gone, the page stays at the same offset and shows an empty table. DELETE
// must then be off but PREV on, as it is the way back to the ten entries left.
void tst_PazzikSequenceLibrary::deletingOnlyRowOfLastPage()
{
    u_SequenceLibrary* page = library(QStringLiteral("LASTPAGE"));
    page->handleKey(Qt::Key_F4);
    QCOMPARE(column(page, 0), QStringList{" LASTPAGE-11 "});
    answerInOrder({pressButton(QStringLiteral("YES"))});
    page->handleKey(Qt::Key_F2);
    QCOMPARE(page->table()->getNumRows(), 0);
    QCOMPARE(key(1), QStringLiteral("/off"));
    QCOMPARE(key(2), QStringLiteral("PREV"));
    page->handleKey(Qt::Key_F3);
    QCOMPARE(page->table()->getNumRows(), 10);
    QCOMPARE(entries(page), QStringLiteral("Showing 1 to 10 of 10 entries"));
}

void tst_PazzikSequenceLibrary::failedDeleteShown()
{
    u_SequenceLibrary* page = library(QStringLiteral("STUCK"));

    // Two boxes come one after the other: the question, answered with YES, and the error message,
    // closed with Return. A queue with only the first answer would leave the message open.
    answerInOrder({pressButton(QStringLiteral("YES")), pressReturn()});
    page->handleKey(Qt::Key_F2);
    QCOMPARE(seen, (QStringList{"Are you sure you want to delete this sequence?", "Failed to delete save sequence!"}));
    QCOMPARE(column(page, 0), QStringList{" STUCK "});
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Sequence WHERE sequenceName = 'STUCK';")), 1);
}

// Highlighting looks through the rows on show and turns no page: TWELVE-11 is on the second page,
// so the selection stays on row 0. TWELVE-03 is the third row, index 2.
void tst_PazzikSequenceLibrary::highlightFindsOnlyThePageShown()
{
    u_SequenceLibrary* page = library(QStringLiteral("TWELVE"));
    page->highlightSequence(QStringLiteral("TWELVE-11"));
    QCOMPARE(selectedRow(page), 0);
    page->highlightSequence(QStringLiteral("TWELVE-03"));
    QCOMPARE(selectedRow(page), 2);
    // A part of a name is no name.
    page->highlightSequence(QStringLiteral("TWELVE-0"));
    QCOMPARE(selectedRow(page), 2);
}

void tst_PazzikSequenceLibrary::returnOpensSelectedSequence()
{
    u_SequenceLibrary* page = library(QStringLiteral("O'NEIL"));
    // Without a selection Return must do nothing; the page chose the first row by itself, so the
    // selection is cleared first.
    page->table()->clearSelection();
    page->handleKey(Qt::Key_Return);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SequenceLibrary"));
    page->table()->selectRow(0);
    page->handleKey(Qt::Key_Return);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SequenceEditor"));
    QCOMPARE(window->getPageTitle(), QStringLiteral("EDIT SEQUENCE LIBRARY"));
    auto* editor = qobject_cast<u_SequenceEditor*>(window->getPageWidget(QStringLiteral("u_SequenceEditor")));
    // Key 100 and two rows show that the editor loaded the stored O'NEIL with both of its tests,
    // not just a sequence of that name.
    QCOMPARE(editor->sequenceData().recordKey, qint64(100));
    QCOMPARE(editor->rows().size(), 2);
    editor->handleKey(Qt::Key_PageUp);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SequenceLibrary"));
    // Nothing was edited, so leaving the editor must not ask a question.
    QVERIFY(seen.isEmpty());
    // Back on the first page of everything, where O'NEIL is not: the first row stays chosen.
    QCOMPARE(page->form()->txtSearch->text(), QString());
    // The eleven ELEVEN names sort before O'NEIL and are more than the ten rows of a page.
    QVERIFY(!column(page, 0).contains(QStringLiteral(" O'NEIL ")));
    QCOMPARE(selectedRow(page), 0);
    // PageUp leads to the meter database page, not back to the main menu from which library()
    // came.
    page->handleKey(Qt::Key_PageUp);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_MeterDb"));
}

ORVANE_TEST_MAIN(tst_PazzikSequenceLibrary)
#include "tst_PazzikSequenceLibrary.moc"
