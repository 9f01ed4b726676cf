/*
 * Drives the sequence pages and the setup wizard by key presses and clicks, then checks the
 * widgets, the requests that reached the scripted core and the rows the sqlite3 shell reads back.
 * One database is filled before the first test and shared by all of them, so rows that a test adds
 * or retires stay there for the tests after it; the tests that write therefore work on sequence
 * names of their own. A window and a core are made and deleted around each run. Popups are
 * answered by handlers that must be armed before the key or click that opens the popup, and the
 * message texts they meet gather in one list that starts each run empty.
 */
#include "helpers/DbTestFiles.h"
#include "helpers/DromilScreenshot.h"
#include "helpers/FieldFit.h"
#include "helpers/ModalAnswer.h"
#include "helpers/ScriptedDromilCore.h"
#include "helpers/TestRegistry.h"
#include "helpers/WindowedSequenceSearch.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/database/sequences/DefaultSequences.h"
#include "Common/drivers/RootPath.h"
#include "ui/sequences/Ui_u_EvseTestSetupPopup.h"
#include "ui/sequences/Ui_u_SequenceSelector.h"
#include "ui/sequences/u_EvseTestSetupPopup.h"
#include "ui/sequences/Ui_u_SequenceEditor.h"
#include "ui/sequences/Ui_u_SequenceLibrary.h"
#include "ui/sequences/u_SequenceEditor.h"
#include "ui/sequences/u_SequenceLibrary.h"
#include "ui/sequences/Ui_u_ManualTestSetup.h"
#include "ui/sequences/u_ManualTestSetup.h"
#include <QCheckBox>
#include <QPainter>
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "ui/sequences/u_SequenceSelector.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QtTest>


// The test setup wizard on its own, and the sequence selector on a database
// that the sqlite3 shell filled and reads back.
class tst_DromilSequencePages : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls initTestCase once, and init and cleanup around each test function and each row
    // of its data. A slot named like a test with _data added supplies that test's rows and is not
    // run as a test.
    void initTestCase();
    void init();
    void cleanup();

    void dcOffersFourCategories_data();
    void dcOffersFourCategories();
    void acOffersAllCategories();
    void timeShownAndReturned();
    void noLoadPageCategoriesFinishAtOnce_data();
    void noLoadPageCategoriesFinishAtOnce();
    void categoryChangeDiscardsEntries();
    void advancedInPercent();
    void cancelKeepsSetup_data();
    void cancelKeepsSetup();
    void readOnlyReturnsSetupUnchanged();
    void manInTheMiddleOpensOnLoadPage();
    void loadFieldInLineWithTheOthers();

    void portListsItsChargerType_data();
    void portListsItsChargerType();
    void rowsShowTheirTests();
    void defaultSequencePreselected();
    void startSendsOrShowsRefusal_data();
    void startSendsOrShowsRefusal();

    void libraryPages();
    void libraryLastEntryOfOf();
    void librarySearchIsBound_data();
    void librarySearchIsBound();
    void probedSearchAgreesWithWindowedSearch_data();
    void probedSearchAgreesWithWindowedSearch();
    void deleteAddsOneDirtyRow();
    void deletingOnlyRowOfLastPageShowsPageBefore();

    void newSequenceSaved();
    void refusedSaves_data();
    void refusedSaves();
    void renameRetiresOldNameWithNewRevision();
    void unchangedSaveWritesNothing();
    void leavingUnchangedAsksNothing();

    void manualDefaultsOnAcPort();
    void manualDcPortDropsAcOnlyTests();
    void manual800VoltRule();
    void manualToleranceQuestion_data();
    void manualToleranceQuestion();
    void manualSendsValuesAsShown();
    void manualRefusalShown_data();
    void manualRefusalShown();

    void shippedNamesShowWhole_data();
    void shippedNamesShowWhole();
    void longNameOpensAtItsStart();

    void pagesPictured();

private:
    // Works on the database the pages use. The path is resolved on each call, so the root must
    // have been set before the first one.
    static QString shell(const QString& sql)
    {
        return shell(sql, RootPath::resolve(QStringLiteral("/home/root/Dromil/Dromil.db")));
    }
    // Pipes the SQL into a sqlite3 process of its own and returns what it printed, without the
    // blanks and newline around it: a count printed as "25\n" comes back as "25". As a separate
    // process it sees only what the pages have committed. Its errors go to the test log as a
    // warning and do not change the returned text.
    static QString shell(const QString& sql, const QString& database)
    {
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"), {database});
        sqlite.waitForStarted();
        sqlite.write(sql.toUtf8());
        // The shell reads statements until its input ends. Without closing the channel it would go
        // on waiting and waitForFinished would use up its ten seconds.
        sqlite.closeWriteChannel();
        sqlite.waitForFinished(10000);
        const QByteArray errors = sqlite.readAllStandardError();
        if (!errors.isEmpty())
            qWarning() << "sqlite3:" << errors;
        return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
    }
    // The rows' keys (and the add key) drawn past the frame of their row, at
    // the height their look gives them.
    static QStringList keysPastTheirRow(const QVector<EvseTestRow*>& rows, QPushButton* addKey)
    {
        // Lets pending layout work run first, so that the geometry read below is the one on screen
        // and not the one from before the rows were filled.
        QApplication::processEvents();
        QList<QPushButton*> keys;
        for (const EvseTestRow* row : rows)
            keys << row->button;
        // The selector has no add key and passes null; the editor passes its own.
        if (addKey)
            keys << addKey;
        QStringList past;
        for (const QPushButton* key : keys) {
            // A key's geometry is given in its parent's coordinates, so it can be compared with
            // the parent's rectangle directly. One pixel on each side belongs to the frame: in a
            // row 40 high a key may cover y 1 to 38.
            const QRect frame = key->parentWidget()->rect().adjusted(1, 1, -1, -1);
            if (!frame.contains(key->geometry()))
                past << QStringLiteral("%1 at y %2-%3 in a row of %4")
                            .arg(key->text())
                            .arg(key->y())
                            .arg(key->geometry().bottom())
                            .arg(key->parentWidget()->height());
        }
        // An empty list means that each key fits. Returning texts instead of a bool lets a failing
        // comparison print which key is out of place and by how much.
        return past;
    }
    // Adds one revision of a sequence. The newest time among the rows of a name decides which one
    // counts, and a newest row with dirty 1 makes the name deleted. The name goes into the SQL
    // text as it is, so the caller doubles any quote in it.
    static void addSequence(qint64 key, const QString& name, const QString& service, int dirty,
                            const QString& when = QStringLiteral("2024-01-02 03:04:05.000"))
    {
        // The three texts go in by one arg call, which fills %2 to %4 in a single pass, so a "%3"
        // inside a name is not taken for the service's place.
        shell(QStringLiteral("INSERT INTO Sequence (recordKey, sequenceName, deviceType, service, tolerance, iterations, "
                             "insertedBy, insertedDateTime, dirty) VALUES (%1, '%2', 'Fexo1', '%3', 1.0, 1, 'shell', "
                             "'%4', %5);")
                  .arg(key)
                  .arg(name, service, when)
                  .arg(dirty));
    }
    // Adds one test to the sequence with that key. The iterations are fixed at 2, which
    // rowsShowTheirTests expects on screen. The tolerance defaults to 2.0 while addSequence stores
    // 1.0, so a page that shows 2.0 must have read it from the tests.
    static void addTest(qint64 key, qint64 sequenceKey, int index, const QString& type, const QString& name,
                        double current, double seconds, double energy, double tolerance = 2.0)
    {
        shell(QStringLiteral("INSERT INTO TestSetup (recordKey, sequenceKey, testIndex, testIterations, testType, "
                             "evseTolerance, evseSimTestName, evseSimTargetCurrent, evseSimTargetSeconds, "
                             "evseSimTargetEnergy, insertedBy, insertedDateTime, dirty) VALUES (%1, %2, %3, 2, '%4', "
                             "%5, '%6', %7, %8, %9, 'shell', '2024-01-02 03:04:05.000', 0);")
                  .arg(key)
                  .arg(sequenceKey)
                  .arg(index)
                  .arg(type)
                  .arg(tolerance)
                  .arg(name)
                  .arg(current)
                  .arg(seconds)
                  .arg(energy));
    }
    // Builds a load test for the wizard. A negative current is a percentage and a positive one is
    // in amperes: -80 means 80 %, 1.5 means 1.5 A. Iterations 3 and tolerance 2.0 differ from the
    // 1 and 1.0 the wizard falls back to, so a test can tell a kept value from a rebuilt one.
    static TestSetup load(const QString& name, double current, double seconds = 600, double energy = 500)
    {
        TestSetup setup;
        setup.testType = TestSetup::EvseSimulation;
        setup.evseSimTestName = name;
        setup.evseSimTargetCurrent = current;
        setup.evseSimTargetSeconds = seconds;
        setup.evseSimTargetEnergy = energy;
        setup.testIterations = 3;
        setup.evseTolerance = 2.0;
        return setup;
    }
    // Sets just the type and the iterations; name, current, time, energy and tolerance stay as
    // TestSetup creates them.
    static TestSetup ofType(TestSetup::TestType type)
    {
        TestSetup setup;
        setup.testType = type;
        setup.testIterations = 4;
        return setup;
    }
    // Keeps the order of the combo box, so the comparisons check the order of the categories as
    // well as their presence.
    static QStringList categories(const u_EvseTestSetupPopup& popup)
    {
        QStringList items;
        for (int i = 0; i < popup.form()->cmbTestCategory->count(); ++i)
            items << popup.form()->cmbTestCategory->itemText(i);
        return items;
    }
    // Opens the selector for a port of the given type and returns the page. An empty
    // defaultSequence means that the charger names none.
    u_SequenceSelector* selectorFor(PortType::PORT_TYPE type, const QString& defaultSequence = QString())
    {
        DromilStatus status;
        status.portInfo.portType = type;
        status.chargerInfo.defaultSequence = defaultSequence;
        // The status goes out before the page opens, because the page picks its charger type and
        // its preselected sequence from it on entry.
        core->status(status);
        // Leaving for the main menu first makes the next line a real entry even when the selector
        // is already open, as on the second call in defaultSequencePreselected.
        window->gotoPage(QStringLiteral("u_MainMenu"), false);
        window->gotoPage(QStringLiteral("u_SequenceSelector"), true);
        return qobject_cast<u_SequenceSelector*>(window->getPageWidget(QStringLiteral("u_SequenceSelector")));
    }
    // Closes the next message box with Return and keeps its text.
    void readNextMessage()
    {
        // A box without the label still adds an empty text, so the length of the list tells that a
        // box was met.
        whenModal([this](QWidget* popup) {
            auto* label = popup->findChild<QLabel*>(QStringLiteral("lblMsg"));
            seen << (label ? label->text() : QString());
            QTest::keyClick(popup, Qt::Key_Return);
            return true;
        });
    }

    // Answers the next popups in order, each by its own step; keeps the
    // text of every message box met.
    void answerInOrder(const QVector<std::function<void(QWidget*)>>& steps)
    {
        // The list is held by a shared pointer because it must outlive this function and because a
        // std::function may be copied: the copies then share one list, and a step taken by one is
        // gone for all. There must be at least one step, since the first popup takes one without
        // asking.
        auto remaining = std::make_shared<QVector<std::function<void(QWidget*)>>>(steps);
        whenModal([this, remaining](QWidget* popup) {
            // Popups without a message label, such as the setup wizard, add nothing here, so tests
            // that pass through the wizard still find just the message texts in the list.
            if (auto* label = popup->findChild<QLabel*>(QStringLiteral("lblMsg")))
                seen << label->text();
            remaining->takeFirst()(popup);
            // True tells the helper that nothing is left to answer; until then the handler stays
            // for the next popup.
            return remaining->isEmpty();
        });
    }
    static std::function<void(QWidget*)> pressReturn()
    {
        return [](QWidget* popup) { QTest::keyClick(popup, Qt::Key_Return); };
    }
    // The text must match exactly, case included: the delete and cancel questions are answered
    // with "YES", the tolerance question with "Yes". When no button matches, the popup is left as
    // it is.
    static std::function<void(QWidget*)> pressButton(const QString& text)
    {
        return [text](QWidget* popup) {
            for (QPushButton* button : popup->findChildren<QPushButton*>())
                if (button->text() == text) {
                    button->click();
                    // Stops at the first match, since the click may close the popup whose buttons
                    // are being walked through.
                    return;
                }
        };
    }
    // A test of that category through the setup wizard, with its defaults.
    static std::function<void(QWidget*)> pickCategory(const QString& category)
    {
        // Fits only a step where the wizard is the next popup, as the cast gives null for any
        // other. The category must be one that the wizard offers for the sequence's service,
        // otherwise the combo box keeps its selection.
        return [category](QWidget* popup) {
            auto* wizard = qobject_cast<u_EvseTestSetupPopup*>(popup);
            wizard->form()->cmbTestCategory->setCurrentText(category);
            wizard->handleKey(Qt::Key_F4);
            // GFCI and DIODE have no load page, so the first F4 has already finished the wizard.
            // The others are now on their load page and need a second F4 to accept its defaults.
            if (wizard->isVisible())
                wizard->handleKey(Qt::Key_F4);
        };
    }
    // Adds count clean AC sequences named prefix-01, prefix-02 and so on, each with one FL test.
    // Their keys run from base + 1 to base + count, so two bases must lie further apart than the
    // count of the lower one.
    static void addNamedSequences(const QString& prefix, int count, qint64 base)
    {
        // The recursive query yields the numbers 1 to count. Taking the last two characters of '0'
        // joined with the number gives 03 for 3 and 25 for 25, so names sort as their numbers do,
        // up to 99. The second INSERT finds the new sequences by their key range and adds 50000
        // for the test's key: sequence 20001 gets test 70001.
        shell(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                             "INSERT INTO Sequence (recordKey, sequenceName, deviceType, service, tolerance, "
                             "iterations, insertedBy, insertedDateTime, dirty) SELECT %2 + i, '%3-' || substr('0' || i, -2), "
                             "'Fexo1', 'AC', 1.0, 1, 'shell', '2024-01-02 03:04:05.000', 0 FROM n;"
                             "INSERT INTO TestSetup (recordKey, sequenceKey, testIndex, testIterations, testType, "
                             "evseTolerance, evseSimTestName, evseSimTargetCurrent, evseSimTargetSeconds, "
                             "evseSimTargetEnergy, insertedBy, insertedDateTime, dirty) SELECT recordKey + 50000, "
                             "recordKey, 0, 1, 'EvseSimulation', 1.0, 'FL', -100, 120, 100, 'shell', "
                             "'2024-01-02 03:04:05.000', 0 FROM Sequence WHERE recordKey > %2 AND recordKey <= %2 + %1;")
                  .arg(count)
                  .arg(base)
                  .arg(prefix));
    }
    // Opens the library and filters it. The tests read the list straight after this call, so they
    // rely on the page refreshing as the text changes, with no key to confirm it.
    u_SequenceLibrary* library(const QString& search = QString())
    {
        window->gotoPage(QStringLiteral("u_SequenceLibrary"), true);
        auto* page = qobject_cast<u_SequenceLibrary*>(window->getPageWidget(QStringLiteral("u_SequenceLibrary")));
        // Set even when empty, so that a search typed earlier in the same test does not go on
        // narrowing the list.
        page->form()->txtSearch->setText(search);
        return page;
    }
    u_SequenceEditor* editor() const
    {
        return qobject_cast<u_SequenceEditor*>(window->getPageWidget(QStringLiteral("u_SequenceEditor")));
    }
    // F2 acts on the list as the search leaves it, so the name should narrow the list to the
    // sequence wanted.
    u_SequenceEditor* editStored(const QString& name)
    {
        library(name)->handleKey(Qt::Key_F2);
        return editor();
    }
    // Opens the manual test page for a port. A previousTolerance of -1 stands for no earlier
    // session; any other value is the tolerance the session in progress was started with.
    // Preferences and status are sent before the page opens, so it is set up from them on entry.
    u_ManualTestSetup* manual(PortType::PORT_TYPE type, double previousTolerance = -1, bool allow800V = false)
    {
        DromilPreferences prefs;
        // Sent on every call, also when false, so the 800 V choice is fixed for the test instead
        // of being left to a stored preference.
        prefs.allow800VTest = allow800V;
        core->prefs(prefs);
        DromilStatus status;
        status.portInfo.portType = type;
        status.sequence.tolerance = previousTolerance;
        core->status(status);
        window->gotoPage(QStringLiteral("u_ManualTestSetup"), true);
        return qobject_cast<u_ManualTestSetup*>(window->getPageWidget(QStringLiteral("u_ManualTestSetup")));
    }
    // The screen as its user sees it, popup and all, in build/artefacts/dromil/.
    static QImage screenshot(QWidget* popup, const QString& name) { return DromilScreenshot::take(popup, name); }
    // Distinct colours in a region: a blank or clipped-away region has one.
    static int colours(const QImage& image, const QRect& region)
    {
        QSet<QRgb> seen;
        // QRect's bottom and right are the last pixels inside it, hence the <=: a region 600 wide
        // that starts at x 10 ends at 609. The region must lie inside the image, because pixel()
        // accepts no other coordinates.
        for (int y = region.top(); y <= region.bottom(); ++y)
            for (int x = region.left(); x <= region.right(); ++x)
                seen.insert(image.pixel(x, y));
        return seen.size();
    }
    // For queries that yield a single whole number. An empty or unreadable answer also becomes 0.
    static int count(const QString& sql) { return shell(sql).toInt(); }

    // Holds the pages' database and the one for comparing the two searches. It lasts as long as
    // the test object and is removed from disk with it, so both databases survive from one test to
    // the next.
    QTemporaryDir root;
    // Set by init and deleted by cleanup, so no test may keep it, or a page taken from it, beyond
    // its own run.
    u_MainWindow* window = nullptr;
    // Stands in for the device: tests push status and preferences through it, set the answers to
    // requests in results and read the requests made.
    ScriptedDromilCore* core = nullptr;
    // Message texts in the order they were met. Tests compare the whole list, so an extra message
    // met by a handler fails them as a missing one does.
    QStringList seen;
};

void tst_DromilSequencePages::initTestCase()
{
    // Comes first, because every database path below is resolved against this root.
    RootPath::setRoot(root.path());
    // The folder must exist before a database file can be copied into it.
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Dromil")));
    DbTestFiles::seedCopy(RootPath::resolve(QStringLiteral("/home/root/Dromil/Dromil.db")));
    addSequence(9001, QStringLiteral("DC ONE"), QStringLiteral("DC"), 0);
    // The load is shown as 50.00 with a percent sign because it is negative. The time is one day
    // plus 1:01:01: 86400 + 3661 = 90061 seconds.
    addTest(9101, 9001, 0, QStringLiteral("EvseSimulation"), QStringLiteral("LL"), -50, 90061, 500);
    addTest(9102, 9001, 1, QStringLiteral("EvseGfci"), QStringLiteral("GFCI"), 0, 600, 500);
    // A positive load, shown in amperes. The 59.9 seconds show that the fraction is cut and not
    // rounded up to a minute, and 1234 appears as 1.234.
    addTest(9103, 9001, 2, QStringLiteral("EvseSimulation"), QStringLiteral("ADV"), 32, 59.9, 1234);
    addTest(9104, 9001, 3, QStringLiteral("EvsePub14"), QStringLiteral("gfci"), 0, 600, 500);
    // Kept without tests, to show what the selector does when a sequence has no row to display.
    addSequence(9002, QStringLiteral("DC TWO"), QStringLiteral("DC"), 0);
    // Deleted: its newest row is dirty.
    addSequence(9003, QStringLiteral("DC GONE"), QStringLiteral("DC"), 0);
    // Two months newer than the row before it, so this dirty row is the one that counts and the
    // name must not be listed.
    addSequence(9004, QStringLiteral("DC GONE"), QStringLiteral("DC"), 1, QStringLiteral("2024-03-02 03:04:05.000"));
    addSequence(9005, QStringLiteral("AC ONE"), QStringLiteral("AC"), 0);
    addTest(9105, 9005, 0, QStringLiteral("EvseSimulation"), QStringLiteral("FL"), -100, 120, 100);
    // The library shows ten rows a page, so 25 sequences make pages of 10, 10 and 5, while 11
    // leave a single row on the second page. ELEVEN and LASTPAGE are separate because one test
    // deletes a row of LASTPAGE.
    addNamedSequences(QStringLiteral("QUARTER"), 25, 20000);
    addNamedSequences(QStringLiteral("ELEVEN"), 11, 21000);
    addNamedSequences(QStringLiteral("LASTPAGE"), 11, 22000);
    // DROP, OLDNAME and STEADY hold one sequence each, for the tests that delete it, rename it and
    // save it unchanged.
    addNamedSequences(QStringLiteral("DROP"), 1, 23000);
    addNamedSequences(QStringLiteral("OLDNAME"), 1, 24000);
    addNamedSequences(QStringLiteral("STEADY"), 1, 25000);
    // The doubled quote is SQL's way of writing one, so the stored name is O'NEIL SEQ.
    addSequence(26001, QStringLiteral("O''NEIL SEQ"), QStringLiteral("AC"), 0);
    addTest(26101, 26001, 0, QStringLiteral("EvseSimulation"), QStringLiteral("FL"), -100, 120, 100, 1.0);
}

void tst_DromilSequencePages::init()
{
    window = ScriptedDromilCore::startWindow();
    core = new ScriptedDromilCore(window);
    seen.clear();
}

void tst_DromilSequencePages::cleanup()
{
    // Undone in the reverse order of init, so the core goes while the window it was given still
    // exists.
    delete core;
    delete window;
    // Runs the events still queued now, before the next test builds its window.
    QApplication::processEvents();
}

// These four categories are not offered for DC. Each is handed to a DC wizard to show that it
// falls back to LL whatever it was given.
void tst_DromilSequencePages::dcOffersFourCategories_data()
{
    QTest::addColumn<TestSetup>("given");
    QTest::newRow("NL") << load(QStringLiteral("NL"), 0);
    QTest::newRow("SL") << load(QStringLiteral("SL"), 1.5);
    QTest::newRow("GFCI") << ofType(TestSetup::EvseGfci);
    QTest::newRow("DIODE") << ofType(TestSetup::EvseDiode);
}

void tst_DromilSequencePages::dcOffersFourCategories()
{
    QFETCH(TestSetup, given);
    // The arguments after the setup are the service, whether the wizard is read-only, and the
    // parent. With no parent it stands alone, and it is driven by handleKey without being shown.
    u_EvseTestSetupPopup popup(given, QStringLiteral("DC"), false, nullptr);
    QCOMPARE(categories(popup), QStringList({"LL", "FL", "ADV", "MITM"}));
    QCOMPARE(popup.form()->cmbTestCategory->currentText(), QStringLiteral("LL"));
    // These are the defaults of LL. Nothing of the setup passed in is carried over, not even SL's
    // 1.5 A.
    QCOMPARE(popup.form()->dblSpbxLoad->value(), 10.0);
    QCOMPARE(popup.form()->timeEditTime->time(), QTime(0, 15, 0));
    QCOMPARE(popup.form()->loadUnit->text(), QStringLiteral("%"));
    // The first F4 moves from the categories to the load page, the second accepts the load page.
    popup.handleKey(Qt::Key_F4);
    popup.handleKey(Qt::Key_F4);
    QCOMPARE(popup.result(), int(QDialog::Accepted));
    const TestSetup result = popup.getTest();
    QCOMPARE(result.testType, TestSetup::EvseSimulation);
    QCOMPARE(result.evseSimTestName, QStringLiteral("LL"));
    // The field shows 10 with a percent sign and the result holds -10, the sign marking a
    // percentage. Likewise the 15 minutes shown come back as 900 seconds.
    QCOMPARE(result.evseSimTargetCurrent, -10.0);
    QCOMPARE(result.evseSimTargetSeconds, 900.0);
    QCOMPARE(result.evseSimTargetEnergy, 100.0);
}

void tst_DromilSequencePages::acOffersAllCategories()
{
    // The same SL setup that a DC wizard replaces with LL is kept here, and its load stays
    // positive because SL is set in amperes.
    u_EvseTestSetupPopup popup(load(QStringLiteral("SL"), 1.5), QStringLiteral("AC"), false, nullptr);
    QCOMPARE(categories(popup), QStringList({"NL", "SL", "LL", "FL", "ADV", "GFCI", "DIODE", "MITM"}));
    QCOMPARE(popup.form()->cmbTestCategory->currentText(), QStringLiteral("SL"));
    QCOMPARE(popup.form()->lblTestCategNote->text(), QStringLiteral("Startup Load Test"));
    QCOMPARE(popup.form()->dblSpbxLoad->value(), 1.5);
    // SL has a load page to go on to; a category without one shows DONE on this button.
    QCOMPARE(popup.form()->btnNext->text(), QStringLiteral("NEXT"));
}

void tst_DromilSequencePages::timeShownAndReturned()
{
    u_EvseTestSetupPopup popup(load(QStringLiteral("FL"), -80, 3661.7, 2500), QStringLiteral("AC"), false, nullptr);
    // Formatted with the field's own display format, so the check covers what the user reads and
    // not just the time held. 3661.7 seconds are 1 hour, 1 minute and 1.7 seconds.
    QCOMPARE(popup.form()->timeEditTime->time().toString(popup.form()->timeEditTime->displayFormat()),
             QStringLiteral("1:01:01"));
    QCOMPARE(popup.form()->dblSpbxEnergy->value(), 2.5);
    // Return does the same as F4: the first press opens the load page, the second finishes.
    popup.handleKey(Qt::Key_Return);
    QCOMPARE(popup.form()->lblTitle->text(), QStringLiteral("Test Setup - FL"));
    popup.handleKey(Qt::Key_Return);
    const TestSetup result = popup.getTest();
    // The time field holds whole seconds, so 3661.7 comes back as 3661. The energy goes from 2500
    // to 2.5 in the field and back to 2500 without loss.
    QCOMPARE(result.evseSimTargetSeconds, 3661.0);
    QCOMPARE(result.evseSimTargetCurrent, -80.0);
    QCOMPARE(result.evseSimTargetEnergy, 2500.0);
    QCOMPARE(result.testIterations, 3);
    // Rebuilt from the screen: the tolerance is the sequence's to set.
    QCOMPARE(result.evseTolerance, 1.0);
}

void tst_DromilSequencePages::noLoadPageCategoriesFinishAtOnce_data()
{
    QTest::addColumn<QString>("category");
    // The enum travels as an int, a type QtTest can store in a column as it is, and is compared as
    // an int below.
    QTest::addColumn<int>("type");
    QTest::newRow("GFCI") << "GFCI" << int(TestSetup::EvseGfci);
    QTest::newRow("DIODE") << "DIODE" << int(TestSetup::EvseDiode);
}

void tst_DromilSequencePages::noLoadPageCategoriesFinishAtOnce()
{
    QFETCH(QString, category);
    QFETCH(int, type);
    u_EvseTestSetupPopup popup(load(QStringLiteral("LL"), -20, 100, 50), QStringLiteral("AC"), false, nullptr);
    // The wizard opened on LL, which has a load page. Changing the category must turn the button
    // and the hint from next to done at once.
    popup.form()->cmbTestCategory->setCurrentText(category);
    QCOMPARE(popup.form()->btnNext->text(), QStringLiteral("DONE"));
    QCOMPARE(popup.form()->lblPressButtons->text(), QStringLiteral("Press F1 (Back), F4 (Done) or F5 (Cancel)"));
    popup.handleKey(Qt::Key_F4);
    QCOMPARE(popup.result(), int(QDialog::Accepted));
    const TestSetup result = popup.getTest();
    QCOMPARE(int(result.testType), type);
    // Time, energy, current and name are the category's own, not the 100, 50, -20 and LL passed
    // in. The iterations of 3 do stay, unlike on a change to a category with a load page, as
    // categoryChangeDiscardsEntries shows.
    QCOMPARE(result.evseSimTargetSeconds, 600.0);
    QCOMPARE(result.evseSimTargetEnergy, 500.0);
    QCOMPARE(result.evseSimTargetCurrent, 0.0);
    QCOMPARE(result.evseSimTestName, QString());
    QCOMPARE(result.testIterations, 3);
}

void tst_DromilSequencePages::categoryChangeDiscardsEntries()
{
    u_EvseTestSetupPopup popup(load(QStringLiteral("LL"), -20), QStringLiteral("AC"), false, nullptr);
    popup.handleKey(Qt::Key_F4);
    // 7 and 40 differ both from the setup given (3 and 20 %) and from the defaults of SL, so the
    // checks below can tell all three apart.
    popup.form()->spbxIterations->setValue(7);
    popup.form()->dblSpbxLoad->setValue(40);
    popup.handleKey(Qt::Key_F1);
    QCOMPARE(popup.form()->stackedWidget->currentIndex(), 0);
    // Going back alone keeps the category; it is this change that replaces the entries with the
    // defaults of SL, 1 iteration and 0.5 A.
    popup.form()->cmbTestCategory->setCurrentText(QStringLiteral("SL"));
    QCOMPARE(popup.form()->spbxIterations->value(), 1);
    QCOMPARE(popup.form()->dblSpbxLoad->value(), 0.5);
    QCOMPARE(popup.form()->loadUnit->text(), QStringLiteral("A"));
    // isHidden asks whether the widget itself was hidden. isVisible would be false for every
    // widget here, since the popup is never shown.
    QVERIFY(popup.form()->rdoAbsolute->isHidden());
}

void tst_DromilSequencePages::advancedInPercent()
{
    u_EvseTestSetupPopup popup(load(QStringLiteral("ADV"), 12.5), QStringLiteral("AC"), false, nullptr);
    QVERIFY(popup.form()->rdoAbsolute->isChecked());
    QCOMPARE(popup.form()->dblSpbxLoad->maximum(), 1000.0);
    // click() also emits clicked, as a press by the user does, which setChecked() would not.
    popup.form()->rdoPercent->click();
    QVERIFY(!popup.form()->rdoAbsolute->isChecked());
    QCOMPARE(popup.form()->loadUnit->text(), QStringLiteral("%"));
    // Only the unit changes: range and decimals stay those of amperes.
    QCOMPARE(popup.form()->dblSpbxLoad->maximum(), 1000.0);
    QCOMPARE(popup.form()->dblSpbxLoad->decimals(), 1);
    popup.handleKey(Qt::Key_F4);
    popup.handleKey(Qt::Key_F4);
    // Opened as 12.5 A and switched to percent, the same number comes back with the sign of a
    // percentage.
    QCOMPARE(popup.getTest().evseSimTargetCurrent, -12.5);

    u_EvseTestSetupPopup percent(load(QStringLiteral("ADV"), -45), QStringLiteral("AC"), false, nullptr);
    QVERIFY(percent.form()->rdoPercent->isChecked());
    QCOMPARE(percent.form()->dblSpbxLoad->value(), 45.0);
    // A setup that is a percentage from the start gets the range of percentages. The wider limit
    // of 1000 above was set on opening in amperes.
    QCOMPARE(percent.form()->dblSpbxLoad->maximum(), 100.0);
}

// The load page's fields stand in one column, their labels' texts ending at
// one line, the load's (in its group) as the others.
void tst_DromilSequencePages::loadFieldInLineWithTheOthers()
{
    u_EvseTestSetupPopup popup(load(QStringLiteral("ADV"), 12.5), QStringLiteral("AC"), false, nullptr);
    popup.handleKey(Qt::Key_F4);
    const Ui_u_EvseTestSetupPopup* form = popup.form();
    QCOMPARE(form->stackedWidget->currentWidget(), form->loadTestPage);
    // The layout places the fields for good once the popup is exposed, so positions are read only
    // after that.
    popup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    QVERIFY(form->grpBxLoadInfo->isVisible());
    // The load's field lies in a group box and the others lie on the page, so their geometry()
    // values have different origins. Mapping to the popup puts them all in one system.
    const auto placed = [&popup](const QWidget* widget) {
        return QRect(widget->mapTo(&popup, QPoint()), widget->size());
    };
    const QRect load = placed(form->dblSpbxLoad);
    const QRect loadLabel = placed(form->label_2);
    // A braced list needs one element type, hence the casts to the common base.
    for (const QWidget* field : {static_cast<QWidget*>(form->spbxIterations), static_cast<QWidget*>(form->timeEditTime),
                                 static_cast<QWidget*>(form->dblSpbxEnergy)}) {
        QCOMPARE(placed(field).left(), load.left());
        QCOMPARE(placed(field).width(), load.width());
    }
    for (const QLabel* label : {form->label, form->label_3, form->label_4}) {
        QCOMPARE(placed(label).right(), loadLabel.right());
        // Equal right edges line up the texts only if the labels are aligned alike within their
        // own rectangles, so both are checked.
        QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, form->label_2->alignment() & Qt::AlignHorizontal_Mask);
        // Text wider than its label would be cut, and the line at which the label ends would then
        // say nothing about where the text ends.
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width(),
                 qPrintable(label->text()));
    }
    // The load's label stands left of its field, clear of it.
    QVERIFY(loadLabel.right() < load.left());
}

void tst_DromilSequencePages::cancelKeepsSetup_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("onLoadPage");
    QTest::newRow("F5 on categories") << int(Qt::Key_F5) << false;
    QTest::newRow("PageUp on categories") << int(Qt::Key_PageUp) << false;
    QTest::newRow("F5 on load page") << int(Qt::Key_F5) << true;
    QTest::newRow("PageUp on load page") << int(Qt::Key_PageUp) << true;
}

void tst_DromilSequencePages::cancelKeepsSetup()
{
    QFETCH(int, key);
    QFETCH(bool, onLoadPage);
    const TestSetup given = load(QStringLiteral("FL"), -90, 300, 700);
    u_EvseTestSetupPopup popup(given, QStringLiteral("AC"), false, nullptr);
    // Moves on and changes the load first, so that there is an entry for the cancel to throw away.
    if (onLoadPage) {
        popup.handleKey(Qt::Key_F4);
        popup.form()->dblSpbxLoad->setValue(75);
    }
    popup.handleKey(key);
    QCOMPARE(popup.result(), int(QDialog::Rejected));
    // Tolerance 2.0 shows that the setup given is returned. One rebuilt from the screen would have
    // the changed load of -75 and tolerance 1.0.
    QCOMPARE(popup.getTest().evseSimTargetCurrent, -90.0);
    QCOMPARE(popup.getTest().evseTolerance, 2.0);
}

void tst_DromilSequencePages::readOnlyReturnsSetupUnchanged()
{
    TestSetup given = ofType(TestSetup::EvseGfci);
    // 45 seconds, tolerance 2.5 and the 800 V mark are values that an editable GFCI wizard would
    // not return: it sets 600 seconds and rebuilds the rest. Finding them afterwards proves that
    // nothing was rebuilt.
    given.evseSimTargetSeconds = 45;
    given.evseTolerance = 2.5;
    given.evseSimIs800Vdc = true;
    u_EvseTestSetupPopup popup(given, QStringLiteral("AC"), true, nullptr);
    QVERIFY(!popup.form()->cmbTestCategory->isEnabled());
    QVERIFY(!popup.form()->spbxIterations->isEnabled());
    // One key is enough, as GFCI has no load page, and a read-only wizard still ends as accepted.
    popup.handleKey(Qt::Key_F4);
    QCOMPARE(popup.result(), int(QDialog::Accepted));
    const TestSetup result = popup.getTest();
    QCOMPARE(result.evseSimTargetSeconds, 45.0);
    QCOMPARE(result.evseTolerance, 2.5);
    QVERIFY(result.evseSimIs800Vdc);

    // Paging through a load test still works, and hands back what was given.
    u_EvseTestSetupPopup loadTest(load(QStringLiteral("LL"), -30, 61.5), QStringLiteral("AC"), true, nullptr);
    loadTest.handleKey(Qt::Key_F4);
    QCOMPARE(loadTest.form()->stackedWidget->currentIndex(), 1);
    loadTest.handleKey(Qt::Key_F1);
    QCOMPARE(loadTest.form()->stackedWidget->currentIndex(), 0);
    loadTest.handleKey(Qt::Key_F4);
    loadTest.handleKey(Qt::Key_F4);
    // The half second survives, while an editable wizard returns the whole seconds its field can
    // hold.
    QCOMPARE(loadTest.getTest().evseSimTargetSeconds, 61.5);
    QCOMPARE(loadTest.getTest().evseTolerance, 2.0);
}

void tst_DromilSequencePages::manInTheMiddleOpensOnLoadPage()
{
    // With "MITM" in place of a service the wizard has no category page to offer: it opens on the
    // load page, without a back button.
    u_EvseTestSetupPopup popup(u_EvseTestSetupPopup::categoryDefault(QStringLiteral("MITM")), QStringLiteral("MITM"),
                               false, nullptr);
    QCOMPARE(popup.form()->stackedWidget->currentIndex(), 1);
    QCOMPARE(popup.form()->lblTitle->text(), QStringLiteral("Test Setup - MITM"));
    QCOMPARE(popup.form()->lblPressButtons->text(), QStringLiteral("Press F4 (Done) or F5 (Cancel)"));
    QVERIFY(popup.form()->btnBack->isHidden());
    QCOMPARE(popup.form()->timeEditTime->time(), QTime(0, 30, 0));
    // F1 would go back to the categories in another wizard; here it must leave the page as it is.
    popup.handleKey(Qt::Key_F1);
    QCOMPARE(popup.form()->stackedWidget->currentIndex(), 1);
    popup.form()->spbxIterations->setValue(2);
    popup.handleKey(Qt::Key_F4);
    const TestSetup result = popup.getTest();
    QCOMPARE(result.testType, TestSetup::EvseManInTheMiddle);
    QCOMPARE(result.evseSimTestName, QString());
    QCOMPARE(result.evseSimTargetCurrent, 0.0);
    QCOMPARE(result.testIterations, 2);
    // The 30 minutes shown at the start, in seconds. The changed iterations come through, while
    // time and energy stay at the defaults of the category.
    QCOMPARE(result.evseSimTargetSeconds, 1800.0);
    QCOMPARE(result.evseSimTargetEnergy, 5000.0);
}

void tst_DromilSequencePages::portListsItsChargerType_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("service");
    QTest::newRow("CHADEMO") << int(PortType::CHADEMO) << "DC";
    QTest::newRow("TESLA_DC") << int(PortType::TESLA_DC) << "DC";
    // A port of unknown type is treated as AC.
    QTest::newRow("UNKNOWN") << int(PortType::UNKNOWN) << "AC";
    QTest::newRow("CCS1_AC") << int(PortType::CCS1_AC) << "AC";
}

void tst_DromilSequencePages::portListsItsChargerType()
{
    QFETCH(int, port);
    QFETCH(QString, service);
    u_SequenceSelector* page = selectorFor(PortType::PORT_TYPE(port));
    QStringList listed;
    for (int i = 0; i < page->form()->cmbSeqNameList->count(); ++i)
        listed << page->form()->cmbSeqNameList->itemText(i);
    // The shell's own reading: the newest row of each name, kept when clean.
    const QStringList expected = shell(QStringLiteral(
        "SELECT s.sequenceName FROM Sequence s WHERE s.deviceType = 'Fexo1' AND s.service = '%1' "
        "AND s.insertedDateTime = (SELECT max(insertedDateTime) FROM Sequence t WHERE t.deviceType = s.deviceType "
        "AND t.sequenceName = s.sequenceName) AND ifnull(s.dirty, 0) = 0;").arg(service))
                                     .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Compared as sets, because the shell's query asks for no particular order.
    QCOMPARE(QSet<QString>(listed.begin(), listed.end()), QSet<QString>(expected.begin(), expected.end()));
    // Sets hide repeated names, so the sizes are compared as well: a name listed once for each
    // revision would pass the line above and fail here.
    QCOMPARE(listed.size(), expected.size());
    QVERIFY(!listed.contains(QStringLiteral("DC GONE")));
    QCOMPARE(page->form()->cmbService->currentText(), page->loadedSequence().service);
    // Buttons are counted from 0, so index 4 is F5 and index 0 is F1.
    QCOMPARE(window->getButtonText(4), QStringLiteral("START"));
    QVERIFY(!window->isButtonEnabled(0));
}

void tst_DromilSequencePages::rowsShowTheirTests()
{
    u_SequenceSelector* page = selectorFor(PortType::CHADEMO, QStringLiteral("DC ONE"));
    QCOMPARE(page->form()->cmbSeqNameList->currentText(), QStringLiteral("DC ONE"));
    // Read from the tests: the sequence's own row holds 1.0.
    QCOMPARE(page->form()->spnTolerance->value(), 2.0);
    const auto& rows = page->rows();
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows[0]->lblTestIndex->text(), QStringLiteral("1"));
    QCOMPARE(rows[0]->txtDesc->text(), QStringLiteral("LL"));
    QCOMPARE(rows[0]->txtIter->text(), QStringLiteral("2"));
    QCOMPARE(rows[0]->txtLoad->text(), QStringLiteral("50.00"));
    QCOMPARE(rows[0]->lblLoadSign->text(), QStringLiteral("%"));
    // The stored 90061 seconds are 25:01:01. The field holds a time of day, so the full day drops
    // out and 01:01:01 remains.
    QCOMPARE(rows[0]->txtTime->text(), QStringLiteral("01:01:01"));
    QCOMPARE(rows[0]->txtEnergy->text(), QStringLiteral("0.500"));
    // A GFCI test shows only its position, name, iterations and button.
    QCOMPARE(rows[1]->txtDesc->text(), QStringLiteral("GFCI"));
    QVERIFY(rows[1]->txtLoad->isHidden() && rows[1]->txtTime->isHidden() && rows[1]->txtEnergy->isHidden());
    QVERIFY(!rows[1]->button->isHidden());
    QCOMPARE(rows[2]->txtLoad->text(), QStringLiteral("32.00"));
    QCOMPARE(rows[2]->lblLoadSign->text(), QStringLiteral("A"));
    QCOMPARE(rows[2]->txtTime->text(), QStringLiteral("00:00:59"));
    QCOMPARE(rows[2]->txtEnergy->text(), QStringLiteral("1.234"));
    // Another type of test named in lower case: no name, every field shown.
    QCOMPARE(rows[3]->txtDesc->text(), QString());
    QVERIFY(!rows[3]->txtLoad->isHidden());
    // Positions are stored from 0 and shown from 1.
    QCOMPARE(rows[3]->lblTestIndex->text(), QStringLiteral("4"));
    QCOMPARE(keysPastTheirRow(rows, nullptr), QStringList());

    // A sequence without tests keeps the tolerance shown.
    page->form()->cmbSeqNameList->setCurrentText(QStringLiteral("DC TWO"));
    // The four rows of DC ONE are gone, while the 2.0 it brought stays, as there is no test to
    // read another tolerance from.
    QCOMPARE(page->rows().size(), 0);
    QCOMPARE(page->form()->spnTolerance->value(), 2.0);
}

void tst_DromilSequencePages::defaultSequencePreselected()
{
    u_SequenceSelector* page = selectorFor(PortType::CHADEMO, QStringLiteral("DC TWO"));
    QCOMPARE(page->form()->cmbSeqNameList->currentText(), QStringLiteral("DC TWO"));
    QCOMPARE(page->loadedSequence().sequenceName, QStringLiteral("DC TWO"));
    window->gotoPage(QStringLiteral("u_MainMenu"), false);
    page = selectorFor(PortType::CHADEMO, QStringLiteral("dc two"));
    // The default is matched with its case, so "dc two" finds nothing and the first entry of the
    // list is loaded instead.
    QCOMPARE(page->form()->cmbSeqNameList->currentIndex(), 0);
    QCOMPARE(page->loadedSequence().sequenceName, page->form()->cmbSeqNameList->itemText(0));
}

void tst_DromilSequencePages::startSendsOrShowsRefusal_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("accepted") << 0 << QString() << QString();
    QTest::newRow("too hot") << 5 << "Unit temperature is too high!" << "Unit temperature is too high!";
    // A refusal that comes without a text is shown by its number.
    QTest::newRow("no text") << 3 << QString() << "Error: 3.";
}

void tst_DromilSequencePages::startSendsOrShowsRefusal()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    u_SequenceSelector* page = selectorFor(PortType::CHADEMO, QStringLiteral("DC ONE"));
    // Set before F5, since the core gives this answer when the request arrives.
    core->results[QStringLiteral("gotoSequenceMode")] = ErrorCodeString(code, text);
    if (code != 0)
        readNextMessage();
    page->handleKey(Qt::Key_F5);
    ScriptedDromilCore::settle();
    // The message may appear a little after the request has been answered, so the comparison is
    // retried until it holds or times out.
    if (code != 0)
        QTRY_COMPARE(seen, QStringList{shown});
    // Refused or accepted, the request goes out exactly once: the whole filtered list is compared,
    // so a repeat would fail.
    QCOMPARE(core->requests.filter(QStringLiteral("gotoSequenceMode")), QStringList{"gotoSequenceMode DC ONE"});
}

void tst_DromilSequencePages::libraryPages()
{
    u_SequenceLibrary* page = library(QStringLiteral("QUARTER-"));
    QCOMPARE(page->form()->lblEntries->text(), QStringLiteral("Showing 1 to 10 of 25 entries"));
    // Names descending, each cell padded by a space.
    QCOMPARE(page->table()->item(0, 0)->text(), QStringLiteral(" QUARTER-25 "));
    QCOMPARE(page->table()->item(0, 1)->text(), QStringLiteral(" 1 "));
    QCOMPARE(page->table()->item(0, 2)->text(), QStringLiteral(" AC "));
    // On the first page F5 (index 4) leads on and F4 (index 3) has nothing to go back to. Two
    // pages further the two are the other way round.
    QVERIFY(window->isButtonEnabled(4) && !window->isButtonEnabled(3));
    QCOMPARE(window->getButtonText(0), QStringLiteral("NEW"));
    page->handleKey(Qt::Key_F5);
    page->handleKey(Qt::Key_F5);
    QCOMPARE(page->form()->lblEntries->text(), QStringLiteral("Showing 21 to 25 of 25 entries"));
    QVERIFY(!window->isButtonEnabled(4) && window->isButtonEnabled(3));
    page->highlightSequence(QStringLiteral("QUARTER-03"));
    // The third page holds 05, 04, 03, 02 and 01 in descending order, so QUARTER-03 is in row 2,
    // counted from 0.
    QCOMPARE(page->table()->selectedItems().value(0)->row(), 2);
}

void tst_DromilSequencePages::libraryLastEntryOfOf()
{
    u_SequenceLibrary* page = library(QStringLiteral("ELEVEN-"));
    // Ten of the eleven rows fill the first page. The one left gets a wording of its own instead
    // of a range.
    page->handleKey(Qt::Key_F5);
    QCOMPARE(page->table()->getNumRows(), 1);
    QCOMPARE(page->form()->lblEntries->text(), QStringLiteral("Showing last entry of of 11 entries"));
}

void tst_DromilSequencePages::librarySearchIsBound_data()
{
    QTest::addColumn<QString>("search");
    // The same search as a LIKE pattern inside an SQL literal: percent signs around it and each
    // quote doubled. The shell needs this spelling, while the page is given the plain text.
    QTest::addColumn<QString>("shellPattern");
    QTest::newRow("quote") << "O'NEIL" << "%O''NEIL%";
    QTest::newRow("injection") << "x' OR '1'='1" << "%x'' OR ''1''=''1%";
    // Percent and underscore keep their meaning as wildcards in both columns. With the signs
    // around them they match any text, and any text of at least one character.
    QTest::newRow("percent") << "%" << "%%%";
    QTest::newRow("underscore") << "_" << "%_%";
}

void tst_DromilSequencePages::librarySearchIsBound()
{
    QFETCH(QString, search);
    QFETCH(QString, shellPattern);
    // The page must take a quote as part of the search text. If the quote ended the literal
    // instead, the list would no longer agree with the shell's count.
    u_SequenceLibrary* page = library(search);
    // The shell's count with the same pattern over the current names.
    const int expected = count(QStringLiteral(
        "SELECT count(*) FROM Sequence s WHERE s.deviceType = 'Fexo1' AND ifnull(s.dirty, 0) = 0 "
        "AND s.insertedDateTime = (SELECT max(insertedDateTime) FROM Sequence t WHERE t.deviceType = 'Fexo1' "
        "AND t.sequenceName = s.sequenceName) AND (s.sequenceName LIKE '%1' OR s.service LIKE '%1' "
        "OR (SELECT count(*) FROM TestSetup x WHERE x.sequenceKey = s.recordKey) LIKE '%1' "
        "OR (SELECT x.evseTolerance FROM TestSetup x WHERE x.sequenceKey = s.recordKey ORDER BY x.testIndex LIMIT 1) "
        "LIKE '%1');").arg(shellPattern));
    const QString entries = page->form()->lblEntries->text();
    // The list words none, one and several entries differently. For several, just the end is
    // compared, because the range in front of it depends on how many rows the page holds.
    if (expected == 0)
        QCOMPARE(entries, QStringLiteral("No entry found in the database"));
    else if (expected == 1)
        QCOMPARE(entries, QStringLiteral("Showing 1 entry"));
    else
        QVERIFY2(entries.endsWith(QStringLiteral(" of %1 entries").arg(expected)), qPrintable(entries));
}

namespace {
// Revisions the list must tell apart, written by the sqlite3 shell: an
// older revision's tests, a tie of times broken by the greater key, a name
// deleted by its newest row, a name whose newest row is another program's,
// names with a quote and with wildcards.
const char* const sequenceRevisions = R"(
INSERT INTO Sequence (recordKey, sequenceName, deviceType, service, tolerance, iterations, insertedBy,
    insertedDateTime, dirty) VALUES
    (10, 'ALPHA', 'Fexo1', 'AC', -1, 1, 'shell', '2024-01-01 00:00:00.000', 0),
    (11, 'ALPHA', 'Fexo1', 'AC', -1, 1, 'shell', '2024-02-01 00:00:00.000', 0),
    (20, 'TIE', 'Fexo1', 'AC', -1, 1, 'shell', '2024-03-01 00:00:00.000', 0),
    (21, 'TIE', 'Fexo1', 'DC', -1, 1, 'shell', '2024-03-01 00:00:00.000', 0),
    (30, 'GONE', 'Fexo1', 'AC', -1, 1, 'shell', '2024-01-01 00:00:00.000', 0),
    (31, 'GONE', 'Fexo1', 'AC', -1, 1, 'shell', '2024-04-01 00:00:00.000', 1),
    (40, 'SHARED', 'Fexo1', 'DC', -1, 1, 'shell', '2024-01-01 00:00:00.000', 0),
    (41, 'SHARED', 'Kevaru', '3-Wire, 1 Ph', 0.5, 1, 'shell', '2024-05-01 00:00:00.000', 1),
    (50, 'O''HARA', 'Fexo1', 'AC', -1, 1, 'shell', '2024-01-01 00:00:00.000', 0),
    (60, 'B_2%', 'Fexo1', 'DC', -1, 1, 'shell', '2024-01-01 00:00:00.000', 0);
INSERT INTO TestSetup (recordKey, sequenceKey, testIndex, testIterations, testType, evseTolerance,
    evseSimTestName, insertedBy, insertedDateTime) VALUES
    (100, 10, 0, 1, 'EvseSimulation', 7.0, 'LL', 'shell', '2024-01-01 00:00:00.000'),
    (110, 11, 1, 1, 'EvseSimulation', 4.0, 'FL', 'shell', '2024-02-01 00:00:00.000'),
    (111, 11, 0, 1, 'EvseSimulation', 3.0, 'LL', 'shell', '2024-02-01 00:00:00.000'),
    (112, 11, 2, 1, 'EvseGfci', 5.0, NULL, 'shell', '2024-02-01 00:00:00.000'),
    (210, 21, 0, 1, 'EvseSimulation', 2.0, 'FL', 'shell', '2024-03-01 00:00:00.000'),
    (400, 40, 0, 1, 'EvseSimulation', 1.5, 'FL', 'shell', '2024-01-01 00:00:00.000');
)";

// Turns the text of a stored search into a statement the shell can run, always ordered by name
// descending. A limit of -1 is SQLite's way to ask for all rows. The SQL is taken by value, so the
// caller's template stays unfilled for the next use.
QString filledSequenceSearch(QString sql, const QString& columns, int limit, int offset, const QString& pattern)
{
    QString literal = pattern;
    // The template is filled as plain text, so a quote in the pattern must be doubled to stay
    // inside its literal.
    literal.replace(QLatin1Char('\''), QStringLiteral("''"));
    sql.replace(QStringLiteral("${COLUMNS_LIST}"), columns);
    sql.replace(QStringLiteral("${ORDER_BY_COLUMN}"), QStringLiteral("\"Sequence Name\""));
    sql.replace(QStringLiteral("${ASC_DESC}"), QStringLiteral("DESC"));
    sql.replace(QStringLiteral("${LIMIT_NUM}"), QString::number(limit));
    sql.replace(QStringLiteral("${OFFSET_NUM}"), QString::number(offset));
    // Filled in last, so that a search text which happens to look like one of the other
    // placeholders is not replaced.
    sql.replace(QStringLiteral("${SEARCH_STR}"), literal);
    return sql + QLatin1Char(';');
}
}

void tst_DromilSequencePages::probedSearchAgreesWithWindowedSearch_data()
{
    // The expected names are joined by commas in the order of the list, which is descending. An
    // empty text means that no row may be found.
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("names");
    QTest::newRow("everything") << "" << "TIE,SHARED,O'HARA,B_2%,ALPHA";
    // ALPHA's newest revision is row 11, which has three tests and whose first test has tolerance
    // 3, so the search meets both. The 7 in the next row belongs to a test of the older revision
    // 10 and must not be found.
    QTest::newRow("newest revision's tests") << "3" << "ALPHA";
    QTest::newRow("older revision's tolerance") << "7" << "";
    // Rows 20 and 21 of TIE have the same time. The greater key wins, and it says DC; had 20 won,
    // TIE would be missing here.
    QTest::newRow("tie: greater key's service") << "DC" << "TIE,SHARED,B_2%";
    QTest::newRow("deleted name") << "GONE" << "";
    // Row 41 is newer and dirty, but it belongs to another device type, so row 40 still stands for
    // the name.
    QTest::newRow("other program's newer row") << "SHARED" << "SHARED";
    QTest::newRow("quote") << "O'H" << "O'HARA";
    QTest::newRow("underscore wildcard") << "B_" << "B_2%";
    QTest::newRow("percent") << "%" << "TIE,SHARED,O'HARA,B_2%,ALPHA";
    QTest::newRow("injection") << "' OR 1=1 --" << "";
}

// The stored search and the former windowed one, run by the sqlite3 shell on
// one database: the same count, rows, columns and page.
void tst_DromilSequencePages::probedSearchAgreesWithWindowedSearch()
{
    QFETCH(QString, search);
    QFETCH(QString, names);
    const QString database = root.filePath(QStringLiteral("sequenceRevisions.db"));
    // The first data row builds this database and the others reuse it, as nothing here changes it.
    // It is kept apart from the pages' database, so the names it lists are exactly those written
    // above.
    if (!QFile::exists(database)) {
        DbTestFiles::seedCopy(database);
        // The copy is made for its tables; its own rows are removed before the revisions go in.
        shell(QStringLiteral("DELETE FROM TestSetup; DELETE FROM Sequence;") + QString::fromUtf8(sequenceRevisions),
              database);
    }
    // The shell only logs its errors, so this makes sure that all ten revisions arrived before
    // anything is compared.
    QCOMPARE(shell(QStringLiteral("SELECT count(*) FROM Sequence;"), database), QStringLiteral("10"));
    // Read from the application's resources, so the statement under test is the stored text
    // itself.
    const QString probed = DatabaseHandle::openAndReadSqlFile(
        QStringLiteral(":/Library/DB/helper/dbTable/searchDromilSequence.sql"));
    const QString windowed = windowedSequenceSearchSql();
    const QString pattern = QStringLiteral("%") + search + QStringLiteral("%");
    const QString all = QStringLiteral("[Sequence Name], [# Of Tests], [AC / DC], Tolerance, recordKey");
    const auto both = [&](const QString& columns, int limit, int offset) {
        // In quote mode the shell prints values as SQL literals, so the number 3, the text '3' and
        // NULL look different. In the plain mode a change of type between the two searches could
        // pass unseen.
        const QString mode = QStringLiteral(".mode quote\n");
        const QString before = shell(mode + filledSequenceSearch(windowed, columns, limit, offset, pattern), database);
        const QString after = shell(mode + filledSequenceSearch(probed, columns, limit, offset, pattern), database);
        QCOMPARE(after, before);
    };
    both(QStringLiteral("COUNT(1) AS numRecords"), -1, 0);
    both(all, -1, 0);
    // A page from the middle: for the empty search it holds SHARED and O'HARA, the second and
    // third names.
    both(all, 2, 1);
    // A failed QCOMPARE returns just from the lambda it stands in, so the test function has to
    // look for the failure itself.
    if (QTest::currentTestFailed())
        return;
    const QString listed =
        shell(filledSequenceSearch(probed, QStringLiteral("[Sequence Name]"), -1, 0, pattern), database);
    QCOMPARE(listed.split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QLatin1Char(',')), names);
    // Offset 4 skips TIE, SHARED, O'HARA and B_2% to reach ALPHA, which holds only when the search
    // leaves all five names.
    if (search.isEmpty()) {
        // The newest ALPHA: three tests, the first by index has tolerance 3.
        QCOMPARE(shell(filledSequenceSearch(probed, QStringLiteral("[# Of Tests], Tolerance, recordKey"), 1, 4, pattern),
                       database),
                 QStringLiteral("3|3.0|11"));
    }
}

void tst_DromilSequencePages::deleteAddsOneDirtyRow()
{
    const QString rows = QStringLiteral("SELECT count(*) FROM Sequence WHERE sequenceName = 'DROP-01';");
    QCOMPARE(count(rows), 1);
    u_SequenceLibrary* page = library(QStringLiteral("DROP-01"));
    answerInOrder({pressButton(QStringLiteral("YES"))});
    page->handleKey(Qt::Key_F3);
    QCOMPARE(seen, QStringList{"Are you sure you want to delete this sequence?"});
    // The old row is kept: deleting a sequence adds a newer row for the name instead of removing
    // anything.
    QCOMPARE(count(rows), 2);
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Sequence WHERE sequenceName = 'DROP-01' AND dirty = 1 "
                                  "AND NOT EXISTS (SELECT 1 FROM TestSetup WHERE sequenceKey = Sequence.recordKey);")),
             1);
    QCOMPARE(page->form()->lblEntries->text(), QStringLiteral("No entry found in the database"));
    // Index 2 is F3, the delete key, which has nothing to act on once the list is empty.
    QVERIFY(!window->isButtonEnabled(2));
}

void tst_DromilSequencePages::deletingOnlyRowOfLastPageShowsPageBefore()
{
    u_SequenceLibrary* page = library(QStringLiteral("LASTPAGE-"));
    page->handleKey(Qt::Key_F5);
    QCOMPARE(page->table()->getNumRows(), 1);
    answerInOrder({pressButton(QStringLiteral("YES"))});
    page->handleKey(Qt::Key_F3);
    // Ten rows are left, so an offset of 10 would show an empty page. The list steps back to the
    // first one and selects its last row, the nearest to the one deleted.
    QCOMPARE(page->offset(), 0);
    QCOMPARE(page->form()->lblEntries->text(), QStringLiteral("Showing 1 to 10 of 10 entries"));
    QCOMPARE(page->table()->selectedItems().value(0)->row(), 9);
}

void tst_DromilSequencePages::newSequenceSaved()
{
    library()->handleKey(Qt::Key_F1);
    u_SequenceEditor* page = editor();
    QCOMPARE(window->getPageTitle(), QStringLiteral("NEW SEQUENCE LIBRARY"));
    QCOMPARE(page->form()->txtSequenceName->text(), QStringLiteral("SEQUENCE NAME"));
    QCOMPARE(page->rows().size(), 1);
    // The editor starts with one LL test at the defaults of the wizard: 900 seconds are 00:15:00
    // and an energy of 100 is shown as 0.100.
    QCOMPARE(page->rows()[0]->txtTime->text(), QStringLiteral("00:15:00"));
    QCOMPARE(page->rows()[0]->txtEnergy->text(), QStringLiteral("0.100"));
    QCOMPARE(keysPastTheirRow(page->rows(), page->form()->btnAddBtn), QStringList());
    // The blanks around the name must not be stored; the queries below look for the name without
    // them.
    page->form()->txtSequenceName->setText(QStringLiteral("  FRESH AC  "));
    page->form()->spnTolerance->setValue(2.5);
    answerInOrder({pickCategory(QStringLiteral("MITM"))});
    page->form()->btnAddBtn->click();
    QCOMPARE(page->rows().size(), 2);
    // A MITM test has a time but no load, so its load field is hidden while its time field is not.
    QVERIFY(page->rows()[1]->txtLoad->isHidden() && !page->rows()[1]->txtTime->isHidden());
    answerInOrder({pressReturn()});
    page->handleKey(Qt::Key_F5);
    QCOMPARE(seen, QStringList{"Have successfully saved the sequence!"});
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SequenceLibrary"));
    // Count one shows that a single revision was written, and the three columns beside it come
    // from that row.
    QCOMPARE(shell(QStringLiteral("SELECT count(*), deviceType, service, tolerance FROM Sequence "
                                  "WHERE sequenceName = 'FRESH AC';")),
             QStringLiteral("1|Fexo1|AC|2.5"));
    // The tolerance set on the sequence is written to each of its tests, and the positions run
    // from 0 in the order of the rows on screen.
    QCOMPARE(shell(QStringLiteral("SELECT group_concat(testIndex || ':' || testType || ':' || evseTolerance, ',') "
                                  "FROM (SELECT t.* FROM TestSetup t JOIN Sequence s ON t.sequenceKey = s.recordKey "
                                  "WHERE s.sequenceName = 'FRESH AC' ORDER BY t.testIndex);")),
             QStringLiteral("0:EvseSimulation:2.5,1:EvseManInTheMiddle:2.5"));
}

void tst_DromilSequencePages::refusedSaves_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("message");
    QTest::newRow("diode in DC") << "DC DIODE" << "DC" << "DIODE" << "NL, SL & Diode are not allowed in DC mode";
    QTest::newRow("used name") << "AC ONE" << "AC" << "FL"
                               << "Sequence name has been used for another sequence. Please provide a unique one.";
    // The blanks are cut before the name is looked up, so they do not make a used name a new one.
    QTest::newRow("used name, blanks around") << " AC ONE " << "AC" << "FL"
                                              << "Sequence name has been used for another sequence. Please provide a "
                                                 "unique one.";
}

void tst_DromilSequencePages::refusedSaves()
{
    QFETCH(QString, name);
    QFETCH(QString, service);
    QFETCH(QString, category);
    QFETCH(QString, message);
    library()->handleKey(Qt::Key_F1);
    u_SequenceEditor* page = editor();
    page->form()->txtSequenceName->setText(name);
    // The test is added on AC, where the wizard offers every category.
    answerInOrder({pickCategory(category)});
    page->form()->btnAddBtn->click();
    // The service is switched after the test was added, which is how a DIODE test can end up in a
    // DC sequence at all.
    page->form()->cmbService->setCurrentText(service);
    // Counted over all names, so a refused save that wrote a row under some other name would show
    // too.
    const int before = count(QStringLiteral("SELECT count(*) FROM Sequence;"));
    answerInOrder({pressReturn()});
    page->handleKey(Qt::Key_F5);
    QCOMPARE(seen, QStringList{message});
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Sequence;")), before);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SequenceEditor"));
    // The editor still holds the unsaved sequence, so leaving it raises the cancel question, which
    // has to be answered before the test ends.
    answerInOrder({pressButton(QStringLiteral("YES"))});
    page->handleKey(Qt::Key_PageUp);
}

void tst_DromilSequencePages::renameRetiresOldNameWithNewRevision()
{
    u_SequenceEditor* page = editStored(QStringLiteral("OLDNAME-01"));
    QCOMPARE(window->getPageTitle(), QStringLiteral("EDIT SEQUENCE LIBRARY"));
    // The blank at the end must be cut on saving; the count of names starting with "NEWNAME-01 "
    // further down proves that none was stored with it.
    page->form()->txtSequenceName->setText(QStringLiteral("NEWNAME-01 "));
    answerInOrder({pressReturn()});
    page->handleKey(Qt::Key_F5);
    QCOMPARE(seen, QStringList{"Have successfully saved the sequence!"});
    // One dirty row without tests retires the old name; the new name gets a
    // whole revision, both inserted at once.
    QCOMPARE(shell(QStringLiteral("SELECT count(*), sum(dirty) FROM Sequence WHERE sequenceName = 'OLDNAME-01';")),
             QStringLiteral("2|1"));
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Sequence s JOIN TestSetup t ON t.sequenceKey = s.recordKey "
                                  "WHERE s.sequenceName = 'NEWNAME-01' AND ifnull(s.dirty, 0) = 0;")),
             1);
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Sequence WHERE sequenceName LIKE 'NEWNAME-01 %';")), 0);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SequenceLibrary"));
}

void tst_DromilSequencePages::unchangedSaveWritesNothing()
{
    const QString rows = QStringLiteral("SELECT count(*) FROM Sequence WHERE sequenceName = 'STEADY-01';");
    QCOMPARE(count(rows), 1);
    u_SequenceEditor* page = editStored(QStringLiteral("STEADY-01"));
    answerInOrder({pressReturn()});
    page->handleKey(Qt::Key_F5);
    QCOMPARE(seen, QStringList{"Have successfully saved the sequence!"});
    // Still one row: the save reports success and returns to the library, but an unchanged
    // sequence gets no new revision.
    QCOMPARE(count(rows), 1);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SequenceLibrary"));
}

void tst_DromilSequencePages::leavingUnchangedAsksNothing()
{
    // No handler is armed, because no question may come up on this way out.
    editStored(QStringLiteral("STEADY-01"))->handleKey(Qt::Key_PageUp);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SequenceLibrary"));
    QVERIFY(seen.isEmpty());
    // A new sequence differs from its default at once (tolerance -1 stored).
    library()->handleKey(Qt::Key_F1);
    // NO keeps the editor open, so the page reached afterwards is still the editor.
    answerInOrder({pressButton(QStringLiteral("NO"))});
    editor()->handleKey(Qt::Key_PageUp);
    QCOMPARE(seen, QStringList{"Are you sure you want to cancel? any changes will be lost."});
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SequenceEditor"));
}

void tst_DromilSequencePages::manualDefaultsOnAcPort()
{
    u_ManualTestSetup* page = manual(PortType::CCS1_AC);
    QCOMPARE(window->getPageTitle(), QStringLiteral("SIMULATION TEST"));
    QCOMPARE(window->getButtonText(4), QStringLiteral("START"));
    page->handleKey(Qt::Key_F5);
    ScriptedDromilCore::settle();
    QCOMPARE(core->requests.filter(QStringLiteral("gotoSequenceMode")),
             QStringList{"gotoSequenceMode MANUAL SEQ - SIMULATION"});
    // Built again from the boxes, which sending has left unchanged, so its content can be checked
    // here in full.
    const Sequence sent = page->buildSequence();
    QCOMPARE(sent.service, QStringLiteral("AC"));
    QCOMPARE(sent.setups.size(), 4);
    const QStringList names = {"NL", "SL", "LL", "FL"};
    // NL and SL are in amperes, LL and FL in percent, by the sign: 0.5 is 0.5 A and -100 is full
    // load.
    const double currents[] = {0, 0.5, -10, -100};
    const double seconds[] = {60, 60, 900, 120};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(sent.setups[i].testIndex, i);
        QCOMPARE(sent.setups[i].evseSimTestName, names[i]);
        QCOMPARE(sent.setups[i].evseSimTargetCurrent, currents[i]);
        QCOMPARE(sent.setups[i].evseSimTargetSeconds, seconds[i]);
        QCOMPARE(sent.setups[i].evseTolerance, 1.0);
    }
}

void tst_DromilSequencePages::manualDcPortDropsAcOnlyTests()
{
    u_ManualTestSetup* page = manual(PortType::CCS1_DC);
    for (const QCheckBox* box : {page->form()->chkNL, page->form()->chkSL, page->form()->chkGfciTest,
                                 page->form()->chkDiodeTest})
        QVERIFY2(!box->isEnabled() && !box->isChecked(), qPrintable(box->objectName()));
    QCOMPARE(page->buildSequence().service, QStringLiteral("DC"));
    // Of the four tests checked by default, NL and SL are dropped on DC, which leaves LL and FL.
    QCOMPARE(page->buildSequence().setups.size(), 2);
    DromilStatus status;
    status.portInfo.portType = PortType::CCS1_AC;
    core->status(status);
    // When the port turns to AC with the page open, the boxes can be used again but do not get
    // their checks back.
    QVERIFY(page->form()->chkNL->isEnabled() && !page->form()->chkNL->isChecked());
    // Unchecking every graded test leaves the tolerance nothing to grade.
    page->form()->chkLL->click();
    page->form()->chkFL->click();
    QVERIFY(!page->form()->dblSpnBxTolerance->isEnabled());
    // ADV is graded too: checking it alone brings the tolerance box back.
    page->form()->chkADV->click();
    QVERIFY(page->form()->dblSpnBxTolerance->isEnabled());
    // Restore the defaults for the tests after this one: the page lives on.
    page->form()->chkADV->click();
    page->form()->chkLL->click();
    page->form()->chkFL->click();
    page->form()->chkNL->click();
    page->form()->chkSL->click();
}

void tst_DromilSequencePages::manual800VoltRule()
{
    u_ManualTestSetup* page = manual(PortType::CHADEMO, -1, true);
    // The 800 V box needs the allowing preference, a DC port and its own test checked. LL is
    // checked by default and ADV is not, hence the difference between these two lines.
    QVERIFY(page->form()->chkLL800Vdc->isEnabled());
    QVERIFY(!page->form()->chkADV800Vdc->isEnabled());
    page->form()->chkLL800Vdc->setChecked(true);
    // Index 0 is LL here, because a DC port has neither NL nor SL in front of it.
    QVERIFY(page->buildSequence().setups[0].evseSimIs800Vdc);
    page->form()->chkLL->click();
    QVERIFY(!page->form()->chkLL800Vdc->isEnabled());
    page->form()->chkLL->click();
    DromilStatus status;
    status.portInfo.portType = PortType::CCS1_AC;
    core->status(status);
    // An AC port clears the mark as well as disabling the box, so it cannot be sent from a box
    // nobody can reach.
    QVERIFY(!page->form()->chkLL800Vdc->isEnabled() && !page->form()->chkLL800Vdc->isChecked());
    // Opening on a DC port took the checks from NL and SL. They are put back now that the port is
    // AC and the boxes can be clicked.
    page->form()->chkNL->click();
    page->form()->chkSL->click();
}

void tst_DromilSequencePages::manualToleranceQuestion_data()
{
    QTest::addColumn<double>("previous");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("sent");
    // The last column counts the requests that go out: only No holds the start back. An empty
    // answer means that no question is expected.
    QTest::newRow("differs, No") << 1.0 << "No" << 0;
    QTest::newRow("differs, Yes") << 1.0 << "Yes" << 1;
    QTest::newRow("no session") << -1.0 << QString() << 1;
    QTest::newRow("same tolerance") << 2.0 << QString() << 1;
}

void tst_DromilSequencePages::manualToleranceQuestion()
{
    QFETCH(double, previous);
    QFETCH(QString, answer);
    QFETCH(int, sent);
    u_ManualTestSetup* page = manual(PortType::CCS1_AC, previous);
    page->form()->dblSpnBxTolerance->setValue(2.0);
    // Armed only when the question is due. The page must then start without asking, and the empty
    // list below confirms it.
    if (!answer.isEmpty())
        answerInOrder({pressButton(answer)});
    page->handleKey(Qt::Key_F5);
    ScriptedDromilCore::settle();
    QCOMPARE(seen, answer.isEmpty() ? QStringList()
                                    : QStringList{"The previous and current test session's tolerance values differ. "
                                                  "Previous test session will be cleared. Proceed?"});
    QCOMPARE(core->count(QStringLiteral("gotoSequenceMode")), sent);
    // Puts the default tolerance back, as other tests read it from this page.
    page->form()->dblSpnBxTolerance->setValue(1.0);
}

// Up steps a box by adding tenths, which binary doubles do not hold exactly:
// the sequence carries what the boxes show, so 1.0 stepped ten times is the
// session's 2.0 and asks no question.
void tst_DromilSequencePages::manualSendsValuesAsShown()
{
    u_ManualTestSetup* page = manual(PortType::CCS1_AC, 2.0);
    page->form()->dblSpnBxTolerance->setValue(1.0);
    for (int press = 0; press < 10; ++press)
        page->form()->dblSpnBxTolerance->stepBy(1);
    const Sequence sent = page->buildSequence();
    // Compared with ==, because QCOMPARE lets doubles pass that are merely close and would accept
    // the very drift this looks for. Seventeen digits are enough to print any two different
    // doubles differently.
    QVERIFY2(sent.tolerance == 2.0, qPrintable(QString::number(sent.tolerance, 'g', 17)));
    QVERIFY2(sent.setups.last().evseTolerance == 2.0,
             qPrintable(QString::number(sent.setups.last().evseTolerance, 'g', 17)));
    page->handleKey(Qt::Key_F5);
    ScriptedDromilCore::settle();
    // The session's tolerance is also 2.0, so the slightest difference in the value sent would
    // have brought up the question.
    QCOMPARE(seen, QStringList());
    QCOMPARE(core->count(QStringLiteral("gotoSequenceMode")), 1);
    page->form()->dblSpnBxTolerance->setValue(1.0);
}

void tst_DromilSequencePages::manualRefusalShown_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("too hot") << 7 << "Unit is not cool enough to use!" << "Unit is not cool enough to use!";
    QTest::newRow("busy") << 2 << "Device is busy" << "Device is busy";
    QTest::newRow("no text") << 9 << QString() << "Error: 9.";
}

void tst_DromilSequencePages::manualRefusalShown()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    u_ManualTestSetup* page = manual(PortType::CCS1_AC);
    core->results[QStringLiteral("gotoSequenceMode")] = ErrorCodeString(code, text);
    answerInOrder({pressReturn()});
    page->handleKey(Qt::Key_F5);
    ScriptedDromilCore::settle();
    QTRY_COMPARE(seen, QStringList{shown});
    // A refused start leaves the page's choices as they were, ready for another try.
    QVERIFY(page->form()->chkNL->isChecked());
}

// The names of the sequences every unit ships with show whole, with the
// charger type, on the selector and in the editor.
void tst_DromilSequencePages::shippedNamesShowWhole_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("service");
    for (const DefaultSequences::Entry& entry : DefaultSequences::entries()) {
        const Sequence& sequence = entry.sequence;
        // The other entries belong to another device type, which the selector and the library do
        // not list.
        if (sequence.deviceType == Sequence::FEXO1)
            QTest::newRow(qPrintable(sequence.sequenceName)) << sequence.sequenceName << sequence.service;
    }
}

void tst_DromilSequencePages::shippedNamesShowWhole()
{
    QFETCH(QString, name);
    QFETCH(QString, service);
    // Static, because the function runs anew for each name: the first gets sequence 9401 with test
    // 9501, the next 9402 with 9502, and no key repeats.
    static qint64 key = 9400;
    ++key;
    addSequence(key, name, service, 0);
    addTest(key + 100, key, 0, QStringLiteral("EvseSimulation"), QStringLiteral("FL"), -100, 120, 100);

    const u_SequenceSelector* selector =
        selectorFor(service == QLatin1String("DC") ? PortType::CCS1_DC : PortType::CCS1_AC, name);
    QCOMPARE(selector->form()->cmbSeqNameList->currentText(), name);
    // The fit helpers return a text rather than a bool, so a failed comparison prints what they
    // found.
    QCOMPARE(FieldFit::comboCut(selector->form()->cmbSeqNameList), QString());
    QCOMPARE(selector->form()->cmbService->currentText(), service);
    QCOMPARE(FieldFit::comboCut(selector->form()->cmbService), QString());

    const u_SequenceEditor* page = editStored(name);
    QCOMPARE(window->getPageTitle(), QStringLiteral("EDIT SEQUENCE LIBRARY"));
    QCOMPARE(page->form()->txtSequenceName->text(), name);
    QCOMPARE(FieldFit::lineEditCut(page->form()->txtSequenceName), QString());
    QCOMPARE(page->form()->cmbService->currentText(), service);
    QCOMPARE(FieldFit::comboCut(page->form()->cmbService), QString());
}

// A name longer than its field opens selected whole with its start in view.
void tst_DromilSequencePages::longNameOpensAtItsStart()
{
    const QString name = QStringLiteral("SITE 42 - NORTH GARAGE LEVEL 3 - DC FAST CHARGERS - YEARLY ACCEPTANCE");
    addSequence(9501, name, QStringLiteral("DC"), 0);
    const u_SequenceEditor* page = editStored(name);
    QLineEdit* field = page->form()->txtSequenceName;
    QCOMPARE(field->text(), name);
    // Makes sure that the name really is too long for the field; if it fitted, the checks below
    // would hold whatever the editor did.
    QVERIFY(!FieldFit::lineEditCut(field).isEmpty());
    QCOMPARE(field->selectedText(), name);
    QCOMPARE(FieldFit::startHidden(field), QString());
    screenshot(nullptr, QStringLiteral("sequence-editor-long-name"));
}

void tst_DromilSequencePages::pagesPictured()
{
    u_SequenceSelector* selector = selectorFor(PortType::CHADEMO, QStringLiteral("DC ONE"));
    QCOMPARE(window->getPageTitle(), QStringLiteral("SEQUENCE SELECTOR"));
    // Mapped to the window, since the picture shows the whole window and the row lies deep inside
    // it.
    const QPoint rowsAt = selector->rows()[0]->grpTestRow->mapTo(window, QPoint());
    QImage shot = screenshot(nullptr, QStringLiteral("sequence-selector"));
    // A blank strip would have one colour. More than five in the 600 by 40 pixels at the first row
    // mean that its texts and fields were painted.
    QVERIFY(colours(shot, QRect(rowsAt, QSize(600, 40))) > 5);

    // Armed before the click that opens the wizard; F5 then closes it without accepting.
    whenModal([](QWidget* popup) {
        screenshot(popup, QStringLiteral("test-setup-popup-readonly"));
        QTest::keyClick(popup, Qt::Key_F5);
        return true;
    });
    selector->rows()[0]->button->click();

    library(QStringLiteral("QUARTER-"));
    QCOMPARE(window->getPageTitle(), QStringLiteral("SEQUENCE LIBRARY"));
    screenshot(nullptr, QStringLiteral("sequence-library"));
    library()->handleKey(Qt::Key_F1);
    QCOMPARE(window->getPageTitle(), QStringLiteral("NEW SEQUENCE LIBRARY"));
    screenshot(nullptr, QStringLiteral("sequence-editor-new"));
    whenModal([](QWidget* popup) {
        auto* wizard = qobject_cast<u_EvseTestSetupPopup*>(popup);
        wizard->form()->cmbTestCategory->setCurrentText(QStringLiteral("ADV"));
        screenshot(popup, QStringLiteral("test-setup-popup-categories"));
        wizard->handleKey(Qt::Key_F4);
        screenshot(popup, QStringLiteral("test-setup-popup-load"));
        // Cancelled, so the picture taken adds no test to the sequence.
        wizard->handleKey(Qt::Key_F5);
        return true;
    });
    editor()->form()->btnAddBtn->click();
    answerInOrder({[](QWidget* popup) {
        screenshot(popup, QStringLiteral("sequence-editor-cancel-question"));
        // pressButton gives back a function, which is called here at once so that the picture is
        // taken before the question closes.
        pressButton(QStringLiteral("YES"))(popup);
    }});
    editor()->handleKey(Qt::Key_PageUp);
    QCOMPARE(seen, QStringList{"Are you sure you want to cancel? any changes will be lost."});

    manual(PortType::CCS1_AC);
    QCOMPARE(window->getPageTitle(), QStringLiteral("SIMULATION TEST"));
    screenshot(nullptr, QStringLiteral("manual-test-setup"));
}

// The class is defined in this .cpp file, so the code that moc generates for its Q_OBJECT is
// included below it, where the class is already known.
ORVANE_TEST_MAIN(tst_DromilSequencePages)
#include "tst_DromilSequencePages.moc"
