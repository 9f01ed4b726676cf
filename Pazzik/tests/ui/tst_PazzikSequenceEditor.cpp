/*
 * Drives the sequence library and editor as a user would, with keys, form widgets and queued popup
 * answers, and checks the outcome both on the page and by SQL. One window, one scripted core and
 * one database serve the whole run, so what a test stores is still there for the tests after it. A
 * test usually enters through the library, gets the editor with a scripted wizard in place of the
 * modal one, changes the form, saves with F4 or leaves with Page Up, and then compares the
 * collected messages and the stored rows. Answers and wizard outcomes have to be queued before the
 * key or click that uses them up.
 */
#include "helpers/DbTestFiles.h"
#include "helpers/ScriptedPazzikCore.h"
#include "helpers/SequencePagesFixture.h"
#include "helpers/TestRegistry.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/drivers/RootPath.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/sequences/Ui_u_SequenceEditor.h"
#include "ui/sequences/Ui_u_SequenceLibrary.h"
#include "ui/sequences/u_SequenceEditor.h"
#include "ui/sequences/u_SequenceLibrary.h"
#include "ui/sequences/u_TestSetup.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidgetItem>
#include <QTimer>
#include <QTemporaryDir>
#include <QtTest>

// The sequence editor on a database that the sqlite3 shell fills and reads
// back, the test setup wizard played by a script: the default sequence, the
// rows and their keys, the validity marks, and what each save writes.
class tst_PazzikSequenceEditor : public QObject, public SequencePagesFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    // QtTest calls this before each test function and again before each data row, while
    // initTestCase and cleanupTestCase run once. The tests run in the order of declaration, which
    // matters because they share the database.
    void init();
    void cleanupTestCase();

    void newSequenceShowsDefaults();
    void newSequenceSaved();
    void refusedSaves_data();
    void refusedSaves();
    void loadedRowsUnmarkedUntilServiceChanges();
    void renameRetiresOldNameWithNewRevision();
    void refusedRevisionKeepsOldName();
    void unchangedSaveWritesNothing();
    void storedToleranceKeptUnlessEdited_data();
    void storedToleranceKeptUnlessEdited();
    void softKeysFollowTheFocus();
    void insertAddAndDeleteRows();
    void wizardTagShownAndKept();
    void editOpensTheWizardOnTheRow();
    void trimmedNameStoredAndOpened();
    void seriesParallelUnitStoresItsServices();
    void pagesPictured();

private:
    // Goes by way of the main menu, so that the library is entered anew even when it is already in
    // front. The search text is set on each call, and the empty default drops a filter left by an
    // earlier test.
    u_SequenceLibrary* library(const QString& search = QString())
    {
        window->gotoPage(QStringLiteral("u_MainMenu"), false);
        window->gotoPage(QStringLiteral("u_SequenceLibrary"), true);
        auto* page = qobject_cast<u_SequenceLibrary*>(window->getPageWidget(QStringLiteral("u_SequenceLibrary")));
        page->form()->txtSearch->setText(search);
        return page;
    }
    // The cast gives null when the page under that name is of another type.
    u_SequenceEditor* editor() const
    {
        return qobject_cast<u_SequenceEditor*>(window->getPageWidget(QStringLiteral("u_SequenceEditor")));
    }
    // F1 in the library opens the editor on a new, unsaved sequence.
    u_SequenceEditor* newSequence()
    {
        library()->handleKey(Qt::Key_F1);
        return scripted(editor());
    }
    // Narrows the library to the name and opens a row with Return. When the editor does not come
    // to the front the result is null, so callers check it before they touch the form.
    u_SequenceEditor* stored(const QString& name)
    {
        library(name)->handleKey(Qt::Key_Return);
        if (window->getCurrentPage() != QLatin1String("u_SequenceEditor"))
            return nullptr;
        return scripted(editor());
    }
    // Replaces the page's wizard call with one that answers from the queue, first in, first out.
    // The service is noted before the queue is looked at, so a cancelled wizard still counts as
    // opened. An empty queue means cancel: the outcome is false and carries the setup back as it
    // came. Every opening of the editor through newSequence() or stored() sets this again.
    u_SequenceEditor* scripted(u_SequenceEditor* page)
    {
        page->runTestSetup = [this](const TestSetup& setup, const Service& service, QWidget*) {
            wizardServices << service.serviceName();
            if (wizard.isEmpty())
                return EditorTestPrompt::Outcome{false, setup};
            return wizard.takeFirst();
        };
        return page;
    }
    // Builds an accepted wizard result. The tag comes last because the default one is made from
    // the fields set above it: for the load RLL the row shows "RLL ACC".
    static TestSetup accuracy(const QString& load, const QString& tag = QString())
    {
        TestSetup setup;
        setup.testType = TestSetup::MeterAccuracy;
        setup.wfgSetupName = load;
        setup.mtTargetPulses = 2;
        setup.mtWeight = 1.0;
        setup.mtTolerance = 0.5;
        setup.mtMeasureType = TestSetup::Wh;
        setup.mtTag = tag.isEmpty() ? setup.getDefaultTag() : tag;
        return setup;
    }
    // Joins number and tag of each row, as in "1 FL ACC", so that one comparison covers order,
    // numbering and text.
    static QStringList tags(const u_SequenceEditor* page)
    {
        QStringList out;
        for (const u_SequenceEditor::TestRow* row : page->rows())
            out << row->lblTestIndex->text() + QLatin1Char(' ') + row->txtTag->text();
        return out;
    }
    // The theme role of the number label tells whether a row is marked: "testIndex" is plain,
    // "testIndexError" is marked as incompatible.
    static QStringList marks(const u_SequenceEditor* page)
    {
        QStringList out;
        for (const u_SequenceEditor::TestRow* row : page->rows())
            out << ThemeRole::role(row->lblTestIndex);
        return out;
    }
    // findText() matches the whole text by default, so "4-Wire, Wye" does not stop at "4-Wire, Wye
    // (2V2I)", which stands before it in the list. A text that is not in the list gives -1 and
    // leaves the box without a selection.
    void selectService(u_SequenceEditor* page, const QString& shown)
    {
        QComboBox* box = page->form()->cmbService;
        box->setCurrentIndex(box->findText(shown));
    }
    static QStringList serviceItems(const u_SequenceEditor* page)
    {
        QStringList items;
        for (int i = 0; i < page->form()->cmbService->count(); ++i)
            items << page->form()->cmbService->itemText(i);
        return items;
    }
    // Numbers count from 0, so key(0) is F1 and key(3) is F4. A disabled key gets "/off" added,
    // and a key that is blank as well as disabled reads just "/off".
    QString key(int number) const
    {
        return window->getButtonText(number) + (window->isButtonEnabled(number) ? "" : "/off");
    }
    // Saves with F4 and closes what it shows.
    void save(u_SequenceEditor* page)
    {
        // The answer is queued first because the message is shown and closed while handleKey() is
        // still running; callers read the collected text right after it.
        answerInOrder({pressReturn()});
        page->handleKey(Qt::Key_F4);
    }
    // Counts each stored revision of the name, the dirty copies included.
    static QString rowsOf(const QString& name)
    {
        return QStringLiteral("SELECT count(*) FROM Sequence WHERE sequenceName = '%1';").arg(name);
    }

    // Removed with its contents when the test object goes, which is after cleanupTestCase() has
    // deleted the window.
    QTemporaryDir root;
    // Owned by the test: made in initTestCase(), deleted in cleanupTestCase().
    u_MainWindow* window = nullptr;
    ScriptedPazzikCore* core = nullptr;
    // Outcomes still to be handed out, taken from the front. A test that expects an accepted
    // wizard adds one before each opening.
    QVector<EditorTestPrompt::Outcome> wizard;
    // One entry for each opening of the scripted wizard, holding the service it was given.
    QStringList wizardServices;
};

// The order counts: the root is set before any path is resolved, and the database is filled before
// the window starts on it.
void tst_PazzikSequenceEditor::initTestCase()
{
    RootPath::setRoot(root.path());
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Pazzik")));
    DbTestFiles::seedCopy(dbPath());
    const QString threePhase = QStringLiteral("PazzikThreePhase");
    // The keys are fixed so that tests can tell old rows from new ones. A test row's key is its
    // sequence's key with one more digit: 1001 belongs to 100, 1101 and 1102 belong to 110.
    addSequence(100, QStringLiteral("EXISTING"), threePhase, QStringLiteral("4-Wire, Wye"));
    addTest(1001, 100, 0, QStringLiteral("FL"));
    addSequence(110, QStringLiteral("MIXED"), threePhase, QStringLiteral("4-Wire, Wye"));
    addTest(1101, 110, 0, QStringLiteral("FL"));
    // BFL is the load that "3-Wire, Network" does not allow, while FL is allowed there;
    // loadedRowsUnmarkedUntilServiceChanges() relies on the pair.
    addTest(1102, 110, 1, QStringLiteral("BFL"));
    addSequence(120, QStringLiteral("OLDNAME"), threePhase, QStringLiteral("4-Wire, Wye"));
    addTest(1201, 120, 0, QStringLiteral("FL"));
    addTest(1202, 120, 1, QStringLiteral("LL"));
    addSequence(130, QStringLiteral("KEEPME"), threePhase, QStringLiteral("4-Wire, Wye"));
    addTest(1301, 130, 0, QStringLiteral("FL"));
    addSequence(140, QStringLiteral("STEADY"), threePhase, QStringLiteral("4-Wire, Delta"));
    addTest(1401, 140, 0, QStringLiteral("FL"));
    addTest(1402, 140, 1, QStringLiteral("PF"));
    // The last argument is the stored tolerance. Neither -1 here nor 0.125 below can be shown by
    // the editor's box, which displays two decimals.
    addSequence(150, QStringLiteral("NO TOLERANCE"), threePhase, QStringLiteral("4-Wire, Wye"), -1);
    addTest(1501, 150, 0, QStringLiteral("FL"));
    addSequence(160, QStringLiteral("FINE TOLERANCE"), threePhase, QStringLiteral("4-Wire, Wye"), 0.125);
    addTest(1601, 160, 0, QStringLiteral("FL"));
    addSequence(170, QStringLiteral("FIVE ROWS"), threePhase, QStringLiteral("4-Wire, Wye"));
    const QStringList loads{"FL", "LL", "PF", "PFL", "RFL"};
    // Gives the keys 1701 to 1705 the indices 0 to 4, in the order of the list.
    for (int i = 0; i < loads.size(); ++i)
        addTest(1701 + i, 170, i, loads[i]);
    // Makes the database itself refuse one name. The editor's own checks let BLOCKED through, so
    // the failure comes in the middle of the write, where refusedRevisionKeepsOldName() needs it.
    shell(QStringLiteral("CREATE TRIGGER refuseBlocked BEFORE INSERT ON Sequence WHEN NEW.sequenceName = 'BLOCKED' "
                         "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END;"));
    // This user name comes back in the insertedBy column of saved sequences.
    PazzikPreferences prefs;
    prefs.userName = QStringLiteral("editor-user");
    window = ScriptedPazzikCore::startWindow(PazzikConfig(), ScriptedPazzikCore::defaultFixed(), prefs);
    // Built on the window, and therefore deleted before it.
    core = new ScriptedPazzikCore(window);
    // The start's refresh of the page in front runs now, on the main menu,
    // not 300 ms later on whatever page a test has open.
    window->refreshNowIfDue();
    // The row keys follow the keyboard focus, which only an active window has.
    QApplication::setActiveWindow(window);
    // Stops the run here if the window never becomes active, instead of letting each focus check
    // fail later.
    QVERIFY(QTest::qWaitForWindowActive(window));
}

void tst_PazzikSequenceEditor::init()
{
    // The tests compare the whole list of messages, so one left from an earlier test would break
    // them.
    seen.clear();
    // A closed popup leaves no window active on the offscreen screen.
    QApplication::setActiveWindow(window);
    // An outcome nobody took would otherwise answer the next test's first wizard.
    wizard.clear();
    wizardServices.clear();
    // Undoes the series-parallel unit that one test sets. pagesPictured() runs after it and
    // selects "4-Wire, Delta (3V2I)", which that unit does not offer.
    core->config(PazzikConfig());
}

void tst_PazzikSequenceEditor::cleanupTestCase()
{
    delete core;
    delete window;
    QApplication::processEvents();
}

void tst_PazzikSequenceEditor::newSequenceShowsDefaults()
{
    u_SequenceEditor* page = newSequence();
    QCOMPARE(window->getPageTitle(), QStringLiteral("NEW SEQUENCE LIBRARY"));
    // No test row has the focus yet, so the keys that work on a row are blank and disabled.
    QCOMPARE(key(0), QStringLiteral("/off"));
    QCOMPARE(key(1), QStringLiteral("/off"));
    QCOMPARE(key(3), QStringLiteral("SAVE"));
    QLineEdit* name = page->form()->txtSequenceName;
    QCOMPARE(name->text(), QStringLiteral("SEQUENCE NAME"));
    // The whole placeholder is selected, so the first typed character replaces it.
    QCOMPARE(name->selectedText(), QStringLiteral("SEQUENCE NAME"));
    QCOMPARE(page->form()->cmbService->currentText(), QStringLiteral("Universal"));
    // Compares the order as well as the texts, since the list has to match entry by entry.
    QCOMPARE(serviceItems(page),
             (QStringList{"Universal", "2-Wire, 1 Ph", "3-Wire, 1 Ph", "3-Wire, Delta CG", "3-Wire, Network",
                          "4-Wire, Wye (2V2I)", "4-Wire, Wye (2V3I)", "4-Wire, Wye", "4-Wire, Delta (3V2I)",
                          "4-Wire, Delta"}));
    QCOMPARE(page->form()->spnTolerance->text(), QStringLiteral("0.50%"));
    QCOMPARE(tags(page), (QStringList{"1 FL ACC", "2 LL ACC", "3 PF ACC"}));
    QCOMPARE(marks(page), (QStringList{"testIndex", "testIndex", "testIndex"}));
    // Even untouched, the form differs from the default sequence (service, device type).
    answerInOrder({pressButton(QStringLiteral("NO"))});
    // Page Up leaves the editor. NO keeps the page open, and the same key then has to ask a second
    // time.
    page->handleKey(Qt::Key_PageUp);
    QCOMPARE(seen, QStringList{"Are you sure you want to cancel? any changes will be lost."});
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SequenceEditor"));
    answerInOrder({pressButton(QStringLiteral("YES"))});
    page->handleKey(Qt::Key_PageUp);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SequenceLibrary"));
}

// Saves a new sequence with its three default tests untouched and reads it back by SQL. Stored
// indices start at 0 while the labels start at 1, so the row shown as "1 FL ACC" is stored as
// index 0. ifnull() turns an unset dirty flag into 0, so both forms count as not dirty.
void tst_PazzikSequenceEditor::newSequenceSaved()
{
    u_SequenceEditor* page = newSequence();
    page->form()->txtSequenceName->setText(QStringLiteral("BRAND NEW"));
    selectService(page, QStringLiteral("4-Wire, Delta"));
    page->form()->txtSequenceNotes->setText(QStringLiteral("note"));
    save(page);
    QCOMPARE(seen, QStringList{"Sequence saved successfully!"});
    QCOMPARE(shell(QStringLiteral("SELECT deviceType, service, tolerance, sequenceReason, insertedBy, ifnull(dirty, 0) "
                                  "FROM Sequence WHERE sequenceName = 'BRAND NEW';")),
             QStringLiteral("PazzikThreePhase|4-Wire, Delta|0.5|note|editor-user|0"));
    // One test row per test, under the sequence's key, in order.
    QCOMPARE(shell(QStringLiteral("SELECT t.testIndex || ' ' || t.wfgSetupName || ' ' || t.mtTargetPulses || ' ' || "
                                  "t.mtWeight || ' ' || t.mtTag FROM TestSetup t JOIN Sequence s ON t.sequenceKey = "
                                  "s.recordKey WHERE s.sequenceName = 'BRAND NEW' ORDER BY t.testIndex;")),
             QStringLiteral("0 FL 5 3.0 FL ACC\n1 LL 1 1.0 LL ACC\n2 PF 1 1.0 PF ACC"));
    // A save that went through returns to the library, with the new sequence selected there.
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SequenceLibrary"));
    auto* shown = qobject_cast<u_SequenceLibrary*>(window->getPageWidget(QStringLiteral("u_SequenceLibrary")));
    const QList<QTableWidgetItem*> selected = shown->table()->selectedItems();
    // Guards first() below, which must not be called on an empty list.
    QVERIFY(!selected.isEmpty());
    // The library's cells carry a blank on each side of the text.
    QCOMPARE(shown->table()->item(selected.first()->row(), 0)->text(), QStringLiteral(" BRAND NEW "));
}

// Each row breaks one rule and leaves the others intact. An empty addedLoad adds no test, and
// noTests removes the default ones. FRESH can serve twice because a refused save never stores it.
void tst_PazzikSequenceEditor::refusedSaves_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("addedLoad");
    QTest::addColumn<bool>("noTests");
    QTest::addColumn<QString>("message");
    QTest::newRow("name in use") << "EXISTING" << QString() << false << "Sequence name is not unique!";
    QTest::newRow("name in use but for blanks") << "  EXISTING " << QString() << false
                                                << "Sequence name is not unique!";
    // Universal offers no element loads: the added row is marked at once.
    QTest::newRow("incompatible test") << "FRESH" << "BFL" << false
                                       << "One or more tests are incompatible with selected service!";
    QTest::newRow("no tests") << "FRESH" << QString() << true
                              << "Invalid Sequence entry - There should be at least 1 test setup!";
    QTest::newRow("empty name") << "   " << QString() << false << "Invalid Sequence entry - sequenceName should not be empty!";
}

void tst_PazzikSequenceEditor::refusedSaves()
{
    QFETCH(QString, name);
    QFETCH(QString, addedLoad);
    QFETCH(bool, noTests);
    QFETCH(QString, message);
    const QString all = QStringLiteral("SELECT count(*) FROM Sequence;");
    const int before = count(all);
    u_SequenceEditor* page = newSequence();
    page->form()->txtSequenceName->setText(name);
    if (!addedLoad.isEmpty()) {
        // The outcome has to be waiting before the click, or the wizard counts as cancelled and no
        // row is added.
        wizard << EditorTestPrompt::Outcome{true, accuracy(addedLoad)};
        page->form()->btnAddBtn->click();
        // The mark is there as soon as the row is added, before any attempt to save.
        QCOMPARE(marks(page).last(), QStringLiteral("testIndexError"));
    }
    // Takes the first row away until none is left, three times for the default sequence. Deleting
    // from the front works because the remaining rows move up.
    while (noTests && !page->rows().isEmpty())
        page->deleteTestRow(0);
    answerInOrder({pressReturn()});
    page->handleKey(Qt::Key_F4);
    QCOMPARE(seen, QStringList{message});
    // Counting the whole table also catches a row written under another name.
    QCOMPARE(count(all), before);
    // The page stays as it was, to be corrected.
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SequenceEditor"));
    // The text is compared untrimmed: "  EXISTING " keeps its blanks after the refusal, although
    // the check for uniqueness ignored them.
    QCOMPARE(page->form()->txtSequenceName->text(), name);
    // The form holds changes, so leaving asks first. YES drops them, and the next data row starts
    // from the library.
    answerInOrder({pressButton(QStringLiteral("YES"))});
    page->handleKey(Qt::Key_PageUp);
}

// Compatibility is checked when the service changes, not when a sequence is loaded. The same pair
// of BFL and "3-Wire, Network" is therefore marked when it is selected in the first half, and
// unmarked when it is loaded in the second.
void tst_PazzikSequenceEditor::loadedRowsUnmarkedUntilServiceChanges()
{
    u_SequenceEditor* page = stored(QStringLiteral("MIXED"));
    QVERIFY(page);
    QCOMPARE(tags(page), (QStringList{"1 FL ACC", "2 BFL ACC"}));
    selectService(page, QStringLiteral("3-Wire, Network"));
    QCOMPARE(marks(page), (QStringList{"testIndex", "testIndexError"}));
    // The description box of a marked row changes its role together with the number.
    QCOMPARE(ThemeRole::role(page->rows().last()->txtDesc), QStringLiteral("testTxtBoxError"));
    answerInOrder({pressReturn()});
    page->handleKey(Qt::Key_F4);
    QCOMPARE(seen, QStringList{"One or more tests are incompatible with selected service!"});
    // Back on a service that has element B: the mark goes, the save goes through.
    selectService(page, QStringLiteral("4-Wire, Wye"));
    QCOMPARE(marks(page), (QStringList{"testIndex", "testIndex"}));
    // As stored again: leaving asks nothing.
    page->handleKey(Qt::Key_PageUp);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SequenceLibrary"));
    // A stored row the stored service does not allow shows unmarked until checked.
    shell(QStringLiteral("UPDATE Sequence SET service = '3-Wire, Network' WHERE recordKey = 110;"));
    // Opened again from the library, so that the editor reads the service just written to the
    // database.
    page = stored(QStringLiteral("MIXED"));
    QCOMPARE(page->form()->cmbService->currentText(), QStringLiteral("3-Wire, Network"));
    QCOMPARE(marks(page), (QStringList{"testIndex", "testIndex"}));
    page->handleKey(Qt::Key_PageUp);
}

// A rename keeps the old rows and adds to them. The first query reads "0|0|2" for the original
// under key 120, not dirty and with its two tests, then "1|1|0" for a copy with a new key, dirty
// and without tests. That newer copy is what frees the name: the lookup at the end returns key 0,
// which stands for not found.
void tst_PazzikSequenceEditor::renameRetiresOldNameWithNewRevision()
{
    u_SequenceEditor* page = stored(QStringLiteral("OLDNAME"));
    QVERIFY(page);
    QCOMPARE(window->getPageTitle(), QStringLiteral("EDIT SEQUENCE LIBRARY"));
    // The same F4 key reads SAVE for a new sequence and UPDATE for a stored one.
    QCOMPARE(key(3), QStringLiteral("UPDATE"));
    page->form()->txtSequenceName->setText(QStringLiteral("NEWNAME"));
    save(page);
    QCOMPARE(seen, QStringList{"Sequence saved successfully!"});
    // The old name: its row and a dirty copy without tests under a key of its own.
    QCOMPARE(shell(QStringLiteral("SELECT recordKey <> 120, ifnull(dirty, 0), (SELECT count(*) FROM TestSetup WHERE "
                                  "sequenceKey = s.recordKey) FROM Sequence s WHERE sequenceName = 'OLDNAME' "
                                  "ORDER BY insertedDateTime;")),
             QStringLiteral("0|0|2\n1|1|0"));
    // In SQLite a condition counts as 1 or 0, so the sum is the number of tests whose keys are
    // neither 1201 nor 1202. "2|2" means that both tests were written as new rows and not moved
    // over from the old sequence.
    QCOMPARE(shell(QStringLiteral("SELECT count(*), sum(t.recordKey NOT IN (1201, 1202)) FROM TestSetup t JOIN Sequence s "
                                  "ON t.sequenceKey = s.recordKey WHERE s.sequenceName = 'NEWNAME' AND s.recordKey <> 120;")),
             QStringLiteral("2|2"));
    // The old name is free again.
    QCOMPARE(u_Page::myDB().getSequence(QStringLiteral("OLDNAME"), Sequence::PAZZIK_THREE_PHASE).recordKey, qint64(0));
}

// Renaming takes two writes, the retirement of the old name and the insert of the new revision.
// The trigger refuses the second, and the checks show that the first has not stayed behind.
void tst_PazzikSequenceEditor::refusedRevisionKeepsOldName()
{
    u_SequenceEditor* page = stored(QStringLiteral("KEEPME"));
    QVERIFY(page);
    page->form()->txtSequenceName->setText(QStringLiteral("BLOCKED"));
    answerInOrder({pressReturn()});
    page->handleKey(Qt::Key_F4);
    // Checked before first() is used below, and it also shows that no success message followed the
    // failure.
    QCOMPARE(seen.size(), 1);
    QVERIFY2(seen.first().startsWith(QStringLiteral("Failed to update sequence: ")), qPrintable(seen.first()));
    QVERIFY2(seen.first().contains(QStringLiteral("refused by the test")), qPrintable(seen.first()));
    // The retirement went with the refused revision: KEEPME is as it was.
    QCOMPARE(count(rowsOf(QStringLiteral("KEEPME"))), 1);
    // Key 130 is the original record. If the retirement had stayed, there would be a second row
    // for the name, and the lookup would return 0 as it does after a rename.
    QCOMPARE(u_Page::myDB().getSequence(QStringLiteral("KEEPME"), Sequence::PAZZIK_THREE_PHASE).recordKey, qint64(130));
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SequenceEditor"));
    answerInOrder({pressButton(QStringLiteral("YES"))});
    page->handleKey(Qt::Key_PageUp);
}

void tst_PazzikSequenceEditor::unchangedSaveWritesNothing()
{
    // Lists the sequence's keys by name and its tests' keys by parent. A new revision gets a key
    // of its own, so even a save with equal contents would lengthen "140,1401,1402".
    const QString keys = QStringLiteral("SELECT group_concat(recordKey) FROM (SELECT recordKey FROM Sequence "
                                        "WHERE sequenceName = 'STEADY' UNION ALL SELECT recordKey FROM TestSetup "
                                        "WHERE sequenceKey = 140);");
    QCOMPARE(shell(keys), QStringLiteral("140,1401,1402"));
    u_SequenceEditor* page = stored(QStringLiteral("STEADY"));
    QVERIFY(page);
    // Unchanged: leaving asks nothing.
    page->handleKey(Qt::Key_PageUp);
    QVERIFY(seen.isEmpty());
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SequenceLibrary"));
    page = stored(QStringLiteral("STEADY"));
    // The user still gets the success message and the way back to the library, though nothing is
    // written.
    save(page);
    QCOMPARE(seen, QStringList{"Sequence saved successfully!"});
    QCOMPARE(shell(keys), QStringLiteral("140,1401,1402"));
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SequenceLibrary"));
}

// A typed value of 0.0 means that the tolerance box is left alone. The third row opens NO
// TOLERANCE after the first has saved it, which works because that save has to keep the -1.
void tst_PazzikSequenceEditor::storedToleranceKeptUnlessEdited_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("-1, notes edited") << "NO TOLERANCE" << 0.0 << "-1.0";
    QTest::newRow("0.125, notes edited") << "FINE TOLERANCE" << 0.0 << "0.125";
    QTest::newRow("-1, tolerance typed") << "NO TOLERANCE" << 1.25 << "1.25";
}

void tst_PazzikSequenceEditor::storedToleranceKeptUnlessEdited()
{
    QFETCH(QString, name);
    QFETCH(double, typed);
    QFETCH(QString, stored);
    // this-> is needed: the fetched string named stored hides the method of that name.
    u_SequenceEditor* page = this->stored(name);
    QVERIFY(page);
    // The box cannot show it; leaving the untouched sequence still asks nothing.
    page->handleKey(Qt::Key_PageUp);
    QVERIFY(seen.isEmpty());
    page = this->stored(name);
    // A real change in each row, "changed 0" or "changed 1.25", so that the save has something to
    // write.
    page->form()->txtSequenceNotes->setText(QStringLiteral("changed %1").arg(typed));
    if (typed > 0)
        page->form()->spnTolerance->setValue(typed);
    save(page);
    QCOMPARE(seen, QStringList{"Sequence saved successfully!"});
    // A changed save adds a revision, so the name can have several rows. The newest comes first,
    // and the higher key decides between equal times.
    QCOMPARE(shell(QStringLiteral("SELECT tolerance FROM Sequence WHERE sequenceName = '%1' ORDER BY insertedDateTime "
                                  "DESC, recordKey DESC LIMIT 1;")
                       .arg(name)),
             stored);
}

// The keys F1 and F2 follow the buttons that take the focus, while the row they act on is looked
// up when they are pressed. The two can disagree when a text field has the focus, and the middle
// part of the test covers that case.
void tst_PazzikSequenceEditor::softKeysFollowTheFocus()
{
    u_SequenceEditor* page = stored(QStringLiteral("FIVE ROWS"));
    QVERIFY(page);
    QCOMPARE(key(0), QStringLiteral("/off"));
    page->rows().at(1)->btnEdit->setFocus();
    QCOMPARE(key(0), QStringLiteral("INSERT TEST"));
    QCOMPARE(key(1), QStringLiteral("DELETE"));
    page->form()->btnAddBtn->setFocus();
    QCOMPARE(key(0), QStringLiteral("/off"));
    QCOMPARE(key(1), QStringLiteral("/off"));
    // A field taking the focus leaves the keys as they were: F2 then finds no row.
    page->rows().at(0)->btnEdit->setFocus();
    page->form()->txtSequenceNotes->setFocus();
    QCOMPARE(key(1), QStringLiteral("DELETE"));
    // Has to be registered before the key is pressed. QtTest also fails the test if the announced
    // warning does not come, so this checks the lookup as well as keeping the log quiet.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Internal Error: +Index: +-1 +is not valid!"));
    // The key counts as handled although it deletes nothing, and the five rows stay.
    QVERIFY(page->handleKey(Qt::Key_F2));
    QCOMPARE(page->rows().size(), 5);
    QVERIFY(page->handleKey(Qt::Key_F1));
    // F1 without a focused row has not opened the wizard either.
    QVERIFY(wizardServices.isEmpty());
    // A row made after the page still takes the keypad's Return as a press.
    page->rows().at(3)->btnEdit->setFocus();
    // Sent to the button as a real key event, unlike handleKey() on the page, because it is the
    // button's own reaction that is tested.
    QTest::keyClick(page->rows().at(3)->btnEdit, Qt::Key_Return);
    QCOMPARE(wizardServices, QStringList{"4-Wire, Wye"});
    QVERIFY(page->rows().at(3)->btnEdit->hasFocus());
    page->handleKey(Qt::Key_PageUp);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SequenceLibrary"));
}

void tst_PazzikSequenceEditor::insertAddAndDeleteRows()
{
    u_SequenceEditor* page = stored(QStringLiteral("FIVE ROWS"));
    QVERIFY(page);
    // Gives the index of the row whose EDIT button has the focus, -2 for the ADD button and -1 for
    // anything else.
    const auto focusedRow = [page]() {
        for (int i = 0; i < page->rows().size(); ++i) {
            if (page->rows().at(i)->btnEdit->hasFocus())
                return i;
        }
        return page->form()->btnAddBtn->hasFocus() ? -2 : -1;
    };
    // F1 on the row numbered 3: a cancelled wizard adds nothing.
    page->rows().at(2)->btnEdit->setFocus();
    page->handleKey(Qt::Key_F1);
    // The wizard did open, with the sequence's service, and cancelled because the queue was empty.
    QCOMPARE(wizardServices, QStringList{"4-Wire, Wye"});
    QCOMPARE(page->rows().size(), 5);
    QCOMPARE(focusedRow(), 2);
    // Accepted: the new test is number 3, the old third one 4.
    wizard << EditorTestPrompt::Outcome{true, accuracy(QStringLiteral("RLL"))};
    page->handleKey(Qt::Key_F1);
    QCOMPARE(tags(page), (QStringList{"1 FL ACC", "2 LL ACC", "3 RLL ACC", "4 PF ACC", "5 PFL ACC", "6 RFL ACC"}));
    // The focus is again at index 2, which now holds the inserted test.
    QCOMPARE(focusedRow(), 2);
    // ADD appends and keeps the focus.
    wizard << EditorTestPrompt::Outcome{true, accuracy(QStringLiteral("CR"))};
    page->form()->btnAddBtn->setFocus();
    page->form()->btnAddBtn->click();
    QCOMPARE(tags(page).last(), QStringLiteral("7 CR ACC"));
    QCOMPARE(focusedRow(), -2);
    // F2 on the last row: the focus goes to ADD; on another row, to the row taking its place.
    page->rows().last()->btnEdit->setFocus();
    page->handleKey(Qt::Key_F2);
    QCOMPARE(page->rows().size(), 6);
    QCOMPARE(focusedRow(), -2);
    page->rows().at(1)->btnEdit->setFocus();
    page->handleKey(Qt::Key_F2);
    // Before this there were FL, LL, RLL, PF, PFL and RFL. Removing index 1 takes out LL, and the
    // rows behind it are numbered anew.
    QCOMPARE(tags(page), (QStringList{"1 FL ACC", "2 RLL ACC", "3 PF ACC", "4 PFL ACC", "5 RFL ACC"}));
    QCOMPARE(focusedRow(), 1);
    // What is shown is what is saved, indices by position.
    const Sequence sequence = page->getSequenceFromUI();
    QCOMPARE(sequence.setups.size(), 5);
    for (int i = 0; i < sequence.setups.size(); ++i)
        QCOMPARE(sequence.setups[i].testIndex, i);
    QCOMPARE(sequence.setups[1].wfgSetupName, QStringLiteral("RLL"));
    // Left without saving, so FIVE ROWS still has its five stored tests when pagesPictured() opens
    // it.
    answerInOrder({pressButton(QStringLiteral("YES"))});
    page->handleKey(Qt::Key_PageUp);
}

void tst_PazzikSequenceEditor::wizardTagShownAndKept()
{
    u_SequenceEditor* page = newSequence();
    page->form()->txtSequenceName->setText(QStringLiteral("OWN TAG"));
    // Load and tag both differ from the row's own FL test, and the tag differs from the default
    // "LL ACC", so a tag worked out anew would be noticed.
    wizard << EditorTestPrompt::Outcome{true, accuracy(QStringLiteral("LL"), QStringLiteral("MY TAG"))};
    page->rows().at(0)->btnEdit->click();
    QCOMPARE(tags(page).first(), QStringLiteral("1 MY TAG"));
    QVERIFY(page->rows().at(0)->btnEdit->hasFocus());
    save(page);
    QCOMPARE(seen, QStringList{"Sequence saved successfully!"});
    page = stored(QStringLiteral("OWN TAG"));
    QVERIFY(page);
    // Read back from the database: the edited test keeps its place and its own tag, and the other
    // two are unchanged.
    QCOMPARE(tags(page), (QStringList{"1 MY TAG", "2 LL ACC", "3 PF ACC"}));
    page->handleKey(Qt::Key_PageUp);
}

// The program's runner: EDIT opens the wizard modally over the page on the
// row's own test; a cancelled wizard leaves the row as it was.
void tst_PazzikSequenceEditor::editOpensTheWizardOnTheRow()
{
    u_SequenceEditor* page = newSequence();
    // Takes the place of the scripted wizard that newSequence() has just set.
    page->runTestSetup = EditorTestPrompt::runModal;
    const QString before = tags(page).first();
    QString shownLoad;
    QWidget* shownOver = nullptr;
    // The modal wizard holds up click() until it is closed, so the test can only act from a timer
    // that fires while it is open.
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, this, [&] {
        // Null as long as no modal widget of this type is up; the timer then tries again 10 ms
        // later.
        auto* wizardPopup = qobject_cast<u_TestSetup*>(QApplication::activeModalWidget());
        if (!wizardPopup)
            return;
        // Stopped before the dialog is closed, so that the code below runs once.
        poll.stop();
        shownLoad = wizardPopup->getTest().wfgSetupName;
        shownOver = wizardPopup->parentWidget();
        wizardPopup->done(QDialog::Rejected);
    });
    poll.start();
    page->rows().at(0)->btnEdit->click();
    // QCOMPARE wants both sides to be of one type, hence the cast to the base class.
    QCOMPARE(shownOver, static_cast<QWidget*>(page));
    QCOMPARE(shownLoad, page->rows().at(0)->setup.wfgSetupName);
    QCOMPARE(tags(page).first(), before);
}

void tst_PazzikSequenceEditor::trimmedNameStoredAndOpened()
{
    u_SequenceEditor* page = newSequence();
    page->form()->txtSequenceName->setText(QStringLiteral("  PADDED  "));
    save(page);
    QCOMPARE(seen, QStringList{"Sequence saved successfully!"});
    // The brackets make blanks at the ends visible, and LIKE with % on both sides would find the
    // name with or without them.
    QCOMPARE(shell(QStringLiteral("SELECT '[' || sequenceName || ']' FROM Sequence WHERE sequenceName LIKE '%PADDED%';")),
             QStringLiteral("[PADDED]"));
    // Found again from the library, as every name there is.
    page = stored(QStringLiteral("PADDED"));
    QVERIFY(page);
    QCOMPARE(page->form()->txtSequenceName->text(), QStringLiteral("PADDED"));
    page->handleKey(Qt::Key_PageUp);
}

void tst_PazzikSequenceEditor::seriesParallelUnitStoresItsServices()
{
    PazzikConfig config;
    config.synthType = PazzikConfig::SeriesParallelUnit;
    // Set before the editor opens, which then offers the shorter list of services for this unit.
    core->config(config);
    u_SequenceEditor* page = newSequence();
    QCOMPARE(serviceItems(page), (QStringList{"Universal", "2-Wire, 1 Ph", "3-Wire, Residential", "3-Wire, Network",
                                              "4-Wire, Wye (2V3I)", "4-Wire, Wye", "4-Wire, Delta"}));
    page->form()->txtSequenceName->setText(QStringLiteral("SP WYE"));
    selectService(page, QStringLiteral("4-Wire, Wye"));
    save(page);
    QCOMPARE(seen, QStringList{"Sequence saved successfully!"});
    // The unit has a device type of its own, and the service is stored with the prefix "SP ",
    // although the box shows "4-Wire, Wye".
    QCOMPARE(shell(QStringLiteral("SELECT deviceType, service FROM Sequence WHERE sequenceName = 'SP WYE';")),
             QStringLiteral("PazzikSeriesParallel|SP 4-Wire, Wye"));
    // The series-parallel selector's own read offers it under its service.
    QVERIFY(u_Page::myDB()
                .getAllSequenceNames(QStringLiteral("SP 4-Wire, Wye"), Sequence::PAZZIK_SERIES_PARALLEL)
                .contains(QStringLiteral("SP WYE")));
    // Shown without its prefix in the library, and opened on its own service.
    u_SequenceLibrary* list = library(QStringLiteral("SP WYE"));
    QCOMPARE(list->table()->item(0, 2)->text(), QStringLiteral(" 4-Wire, Wye "));
    list->handleKey(Qt::Key_Return);
    // The prefix is taken off again on loading, so the stored "SP 4-Wire, Wye" finds its entry in
    // the box.
    QCOMPARE(editor()->form()->cmbService->currentText(), QStringLiteral("4-Wire, Wye"));
    editor()->handleKey(Qt::Key_PageUp);
    // The one message is that of the save: leaving the sequence as it was loaded asked nothing.
    QVERIFY(seen.size() == 1);
}

void tst_PazzikSequenceEditor::pagesPictured()
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../artefacts/pazzik");
    QDir().mkpath(folder);
    // Collects the texts that do not fit, so that a failure can name them all. Hidden widgets,
    // rich text and wrapped labels are passed over, since one line's width says nothing about
    // them. Buttons need 8 pixels more than their text.
    const auto wholeTexts = [](QWidget* shown) {
        QStringList cut;
        for (QLabel* label : shown->findChildren<QLabel*>()) {
            if (label->isVisible() && label->textFormat() != Qt::RichText && !label->wordWrap()
                && label->width() < label->fontMetrics().horizontalAdvance(label->text()))
                cut << label->text();
        }
        for (QPushButton* button : shown->findChildren<QPushButton*>()) {
            if (button->isVisible() && button->width() - 8 < button->fontMetrics().horizontalAdvance(button->text()))
                cut << button->text();
        }
        return cut;
    };
    u_SequenceLibrary* list = library(QStringLiteral("E"));
    QApplication::processEvents();
    // The picture names below state this size as fixed text.
    QCOMPARE(window->size(), QSize(800, 480));
    QCOMPARE(list->table()->getNumRows(), 10);
    // All ten rows in view, none under the frame.
    const int lastRow = list->table()->rowViewportPosition(9) + list->table()->rowHeight(9);
    // The last row's lower edge, measured in the viewport, may lie on the viewport's own edge but
    // not below it.
    QVERIFY2(lastRow <= list->table()->viewport()->height(), qPrintable(QString::number(lastRow)));
    QVERIFY2(wholeTexts(list).isEmpty(), qPrintable(wholeTexts(list).join(QStringLiteral(" | "))));
    // Every column's title shown whole in the part of it that is in view.
    const u_CustomTableWidget* table = list->table();
    for (int c = 0; c < table->columnCount(); ++c) {
        const int left = table->columnViewportPosition(c);
        // Only the part inside the viewport counts: a column that starts at 700 and is 150 wide
        // has 80 pixels in view when the viewport is 780 wide.
        const int shown = qMin(left + table->columnWidth(c), table->viewport()->width()) - left;
        const QString title = table->horizontalHeaderItem(c)->text();
        QVERIFY2(table->horizontalHeader()->fontMetrics().horizontalAdvance(title) + 8 <= shown, qPrintable(title));
    }
    QVERIFY(list->geometry().bottom() < window->height());
    QImage picture = window->grab().toImage();
    QVERIFY(picture.save(folder + QStringLiteral("/screen-800x480-u_SequenceLibrary.png")));

    u_SequenceEditor* page = stored(QStringLiteral("FIVE ROWS"));
    QVERIFY(page);
    // The longest service name offered, so the width check on the box below is made with the
    // hardest case.
    selectService(page, QStringLiteral("4-Wire, Delta (3V2I)"));
    QApplication::processEvents();
    picture = window->grab().toImage();
    QVERIFY(picture.save(folder + QStringLiteral("/screen-800x480-u_SequenceEditor.png")));
    QVERIFY2(wholeTexts(page).isEmpty(), qPrintable(wholeTexts(page).join(QStringLiteral(" | "))));
    QCOMPARE(page->form()->cmbService->currentText(), QStringLiteral("4-Wire, Delta (3V2I)"));
    QVERIFY(page->form()->cmbService->width() - 30
            >= page->form()->cmbService->fontMetrics().horizontalAdvance(page->form()->cmbService->currentText()));
    // A button's geometry is relative to its parent, so it is compared with the group box's own
    // rect() and not with its place on the page.
    for (const u_SequenceEditor::TestRow* row : page->rows())
        QVERIFY(row->grpTestRow->rect().contains(row->btnEdit->geometry()));
    // The badge of a valid row is drawn dark: its middle is not the list's grey.
    const QPoint badge = page->rows().first()->lblTestIndex->mapTo(window, QPoint(4, 13));
    // The picture is a grab of the whole window, which is why the point was mapped to window
    // coordinates. qGray() runs from 0 for black to 255 for white.
    QVERIFY(qGray(picture.pixel(badge)) < 100);
    // The selected service differs from the stored one, so leaving asks, and YES keeps the change
    // out of the database.
    answerInOrder({pressButton(QStringLiteral("YES"))});
    page->handleKey(Qt::Key_PageUp);
}

ORVANE_TEST_MAIN(tst_PazzikSequenceEditor)
#include "tst_PazzikSequenceEditor.moc"
