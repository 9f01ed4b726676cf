/*
 * Drives the charger list, the charger editor and the port popup with keys and form values, then
 * compares what they show with what the sqlite3 shell reads from the database. The database is
 * filled once and lives for the whole run, while window and core are rebuilt for every test and
 * data row. Rows saved by one test therefore stay for the later ones, and the slots run in the
 * order they are declared. The searches that count chargers stand before the tests that save some,
 * and the saving tests use serials of their own. Popups are modal, so their answers are set up
 * before the key that opens them.
 */
#include "helpers/DbTestFiles.h"
#include "helpers/EvseReportFixtures.h"
#include "helpers/ModalAnswer.h"
#include "helpers/ScreenInk.h"
#include "helpers/ScriptedDromilCore.h"
#include "helpers/TableFit.h"
#include "helpers/TestRegistry.h"
#include "helpers/UiArtefacts.h"
#include "helpers/WindowedChargerSearch.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/drivers/RootPath.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "ui/equipment/Ui_u_ChargerDb.h"
#include "ui/equipment/Ui_u_ChargerInfo.h"
#include "ui/equipment/Ui_u_EvsePortPopup.h"
#include "ui/equipment/u_ChargerDb.h"
#include "ui/equipment/u_ChargerInfo.h"
#include "ui/equipment/u_EvsePortPopup.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// The charger list, the charger editor and its port popup on a database
// that the sqlite3 shell filled and reads back.
class tst_DromilChargerPages : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() once, and init() and cleanup() around every test function, for
    // data-driven tests around every row. A slot named like a test with _data appended supplies
    // that test's rows.
    void initTestCase();
    void init();
    void cleanup();

    void pagesOfNine();
    void lastEntryOfTen();
    void hiddenChargers_data();
    void hiddenChargers();
    void searchIsBound_data();
    void searchIsBound();
    void probedSearchAgreesWithWindowedSearch_data();
    void probedSearchAgreesWithWindowedSearch();
    void returnOpensNewestRevision();
    void columnsShowTheirTexts_data();
    void columnsShowTheirTexts();

    void portNames_data();
    void portNames();
    void portPopupKeys();

    void gfciLimits_data();
    void gfciLimits();
    void newChargerSavedWithoutQuestion();
    void savedSerialShownWhole_data();
    void savedSerialShownWhole();
    void renamedPortMajorChange();
    void majorChangeNoStoresNothing();
    void unchangedSaveWritesNothing();
    void twoEditsChainTheirRevisions();
    void gpsLocate_data();
    void gpsLocate();
    void temporaryChargerKeepsResults();

private:
    // Runs SQL through the sqlite3 shell on the unit's database; its output.
    static QString shell(const QString& sql)
    {
        return shell(sql, RootPath::resolve(QStringLiteral("/home/root/Dromil/Dromil.db")));
    }
    static QString shell(const QString& sql, const QString& database)
    {
        QProcess sqlite;
        // The SQL goes in through standard input rather than as an argument, so one call can hold
        // several statements as well as dot commands such as .mode.
        sqlite.start(QStringLiteral("sqlite3"), {database});
        sqlite.waitForStarted();
        sqlite.write(sql.toUtf8());
        // Closing the input marks the end of the script. Without it sqlite3 would wait for more
        // and the wait below would run its full ten seconds.
        sqlite.closeWriteChannel();
        sqlite.waitForFinished(10000);
        const QByteArray errors = sqlite.readAllStandardError();
        // An SQL error only prints a warning; the test goes on and fails later, where the data is
        // checked.
        if (!errors.isEmpty())
            qWarning() << "sqlite3:" << errors;
        // Trimming drops the newline after the last row, so a single value can be compared
        // directly. A query without rows gives an empty string.
        return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
    }
    // count chargers "<prefix>-NN", one CCS1_AC port each, from key base.
    static void addChargers(const QString& prefix, int count, qint64 base)
    {
        // Keys run from base + 1 to base + count, so the caller must keep the ranges apart. The
        // serial number is cut to its last two digits: 5 gives '05' and 20 gives '020', then '20';
        // beyond 99 the serials would repeat. The prefix is pasted into an SQL literal and must
        // hold no quote. The second statement finds the new chargers again by their key range to
        // give each its port.
        shell(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                             "INSERT INTO EvseCharger (recordKey, chargerSerial, chargerGfciRating, modificationNum, "
                             "previousKey, insertedBy, insertedDateTime) SELECT %2 + i, '%3-' || substr('0' || i, -2), 0.02, 0, "
                             "0, 'shell', '2024-01-02 03:04:05.000' FROM n;"
                             "INSERT INTO EvsePort (evseChargerKey, portIndex, portName, portType) "
                             "SELECT recordKey, 0, 'P1', 'CCS1_AC' FROM EvseCharger WHERE recordKey > %2 "
                             "AND recordKey <= %2 + %1;")
                  .arg(count)
                  .arg(base)
                  .arg(prefix));
    }
    u_ChargerDb* chargerList()
    {
        window->gotoPage(QStringLiteral("u_ChargerDb"), true);
        return qobject_cast<u_ChargerDb*>(window->getPageWidget(QStringLiteral("u_ChargerDb")));
    }
    u_ChargerInfo* editor() const
    {
        return qobject_cast<u_ChargerInfo*>(window->getPageWidget(QStringLiteral("u_ChargerInfo")));
    }
    // Opens the editor on the stored charger of that serial, as Return on its row does.
    u_ChargerInfo* edit(const QString& serial)
    {
        u_ChargerDb* list = chargerList();
        // The text is a search pattern, so it should fit one charger only: "TEN-05" leaves a
        // single row for Return, while "TEN-0" would leave nine.
        list->form()->txtSearch->setText(serial);
        list->handleKey(Qt::Key_Return);
        return editor();
    }
    u_ChargerInfo* newCharger(const QString& serial)
    {
        chargerList()->handleKey(Qt::Key_F1);
        u_ChargerInfo* page = editor();
        page->form()->txtChargerSerial->setText(serial);
        return page;
    }
    static void addPortRow(u_ChargerInfo* page, const QString& name, const QString& type)
    {
        // Writes straight into the table, past the port popup and its checks on the name.
        page->portTable()->appendRow({name, type});
    }
    // Answers the next popups in order: a button by its object name, text for
    // a prompt, or Return; keeps each popup's message.
    void answerPopups(const QStringList& answers)
    {
        // The list is shared because the handler is still used after this function has returned,
        // and each popup must find the answers that the ones before it left over.
        auto remaining = std::make_shared<QStringList>(answers);
        whenModal([this, remaining](QWidget* popup) {
            auto* label = popup->findChild<QLabel*>(QStringLiteral("lblMsg"));
            // A popup without that label adds an empty entry, so positions in seen still match the
            // order of the popups.
            seen << (label ? label->text() : QString());
            // There must be an answer left, so the list may not be empty at the start; save() sets
            // up no handler for an empty list.
            const QString answer = remaining->takeFirst();
            if (answer.startsWith(QLatin1String("text:"))) {
                if (auto* field = popup->findChild<QLineEdit*>())
                    field->setText(answer.mid(5));
                QTest::keyClick(popup, Qt::Key_Return);
            } else {
                // The answer is compared with the text on the button, such as YES. If no button
                // carries it, Return is pressed instead, which is why callers pass an empty string
                // for a message that only has to be dismissed.
                bool clicked = false;
                for (QPushButton* button : popup->findChildren<QPushButton*>()) {
                    if (button->text() == answer) {
                        button->click();
                        clicked = true;
                        break;
                    }
                }
                if (!clicked)
                    QTest::keyClick(popup, Qt::Key_Return);
            }
            // True once the last answer is used up; until then the handler is meant for further
            // popups.
            return remaining->isEmpty();
        });
    }
    void save(u_ChargerInfo* page, const QStringList& answers)
    {
        // F5 saves from the last of the three steps, numbered 0 to 2, so that step is shown first
        // whichever one the test was on.
        page->showStackPage(2);
        // The answers have to wait before the key is sent, because a modal box holds up the call
        // that opened it. Without answers no handler is set: the caller then expects no popup at
        // all.
        if (!answers.isEmpty())
            answerPopups(answers);
        page->handleKey(Qt::Key_F5);
        ScriptedDromilCore::settle();
    }

    // Holds the databases of the whole run and is removed together with the test object.
    QTemporaryDir root;
    u_MainWindow* window = nullptr;
    ScriptedDromilCore* core = nullptr;
    // Messages of the popups answered so far in the current test, in order; init() empties it.
    QStringList seen;
};

void tst_DromilChargerPages::initTestCase()
{
    // The root is redirected before any path is resolved, so that the pages and shell() both open
    // the database in the temporary folder.
    RootPath::setRoot(root.path());
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Dromil")));
    DbTestFiles::seedCopy(RootPath::resolve(QStringLiteral("/home/root/Dromil/Dromil.db")));
    // The bases fix the keys that later tests name: TEN-05 is 2005, and REN-01, from base 4000, is
    // 4001.
    addChargers(QStringLiteral("PG"), 20, 1000);
    addChargers(QStringLiteral("TEN"), 10, 2000);
    // A deleted charger (its newest row dirty over an older clean one) and
    // one updated after today: neither is listed.
    shell(QStringLiteral(
        "INSERT INTO EvseCharger (recordKey, chargerSerial, chargerGfciRating, insertedBy, insertedDateTime, dirty) "
        "VALUES (3001, 'GONE-1', 0.02, 'shell', '2024-01-02 03:04:05.000', 0),"
        "(3002, 'GONE-1', 0.02, 'shell', '2024-02-02 03:04:05.000', 1),"
        "(3003, 'LATER-1', 0.02, 'shell', '2999-01-01 00:00:00.000', 0),"
        "(3004, 'O''NEIL-1', 0.02, 'shell', '2024-01-02 03:04:05.000', 0),"
        "(3005, 'PCT%X', 0.02, 'shell', '2024-01-02 03:04:05.000', 0);"));
    addChargers(QStringLiteral("REN"), 1, 4000);
    addChargers(QStringLiteral("SAME"), 1, 4100);
    addChargers(QStringLiteral("KEEP"), 1, 4200);
}

void tst_DromilChargerPages::init()
{
    window = ScriptedDromilCore::startWindow();
    core = new ScriptedDromilCore(window);
    DromilPreferences prefs;
    // This name comes back as insertedBy in the rows the editor saves.
    prefs.userName = QStringLiteral("Tech One");
    core->prefs(prefs);
    seen.clear();
}

void tst_DromilChargerPages::cleanup()
{
    // The core was built on the window, so it goes first.
    delete core;
    delete window;
    QApplication::processEvents();
}

void tst_DromilChargerPages::pagesOfNine()
{
    u_ChargerDb* list = chargerList();
    list->form()->txtSearch->setText(QStringLiteral("PG-"));
    // Twenty chargers in pages of nine give 9, 9 and 2 rows, at offsets 0, 9 and 18.
    QCOMPARE(list->table()->getNumRows(), 9);
    QCOMPARE(list->form()->lblEntries->text(), QStringLiteral("Showing 1 to 9 of 20 entries"));
    // Serial descending, each cell padded by a space.
    QCOMPARE(list->table()->item(0, 0)->text(), QStringLiteral(" PG-20 "));
    QCOMPARE(window->getButtonText(4), QStringLiteral("NEXT"));
    // Buttons are numbered from 0 and belong to F1 to F5, so 3 is the way back on F4 and 4 is NEXT
    // on F5. The first page has no way back, the middle one allows both, and the last one loses
    // NEXT along with its text.
    QVERIFY(!window->isButtonEnabled(3));
    QTest::keyClick(window, Qt::Key_F5);
    QCOMPARE(list->form()->lblEntries->text(), QStringLiteral("Showing 10 to 18 of 20 entries"));
    QVERIFY(window->isButtonEnabled(3) && window->isButtonEnabled(4));
    QTest::keyClick(window, Qt::Key_F5);
    QCOMPARE(list->table()->getNumRows(), 2);
    QCOMPARE(list->form()->lblEntries->text(), QStringLiteral("Showing 19 to 20 of 20 entries"));
    QCOMPARE(window->getButtonText(4), QString());
    QVERIFY(!window->isButtonEnabled(4));
    QTest::keyClick(window, Qt::Key_F4);
    // Back from offset 18 to 9, the middle page.
    QCOMPARE(list->offset(), 9);
    list->highlightCharger(QStringLiteral("PG-05"));
    // The middle page holds PG-11 down to PG-03, so PG-05 is in row 11 - 5 = 6, counted from 0.
    QCOMPARE(list->table()->selectedItems().value(0)->row(), 6);
    // Not on the page shown: the selection stays.
    list->highlightCharger(QStringLiteral("PG-19"));
    QCOMPARE(list->table()->selectedItems().value(0)->row(), 6);
}

void tst_DromilChargerPages::lastEntryOfTen()
{
    u_ChargerDb* list = chargerList();
    list->form()->txtSearch->setText(QStringLiteral("TEN-"));
    QCOMPARE(list->form()->lblEntries->text(), QStringLiteral("Showing 1 to 9 of 10 entries"));
    QTest::keyClick(window, Qt::Key_F5);
    // Ten entries leave one for the second page, where the label changes its wording instead of
    // showing a range from 10 to 10.
    QCOMPARE(list->table()->getNumRows(), 1);
    QCOMPARE(list->form()->lblEntries->text(), QStringLiteral("Showing last entry of 10 entries"));
}

void tst_DromilChargerPages::hiddenChargers_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("entries");
    // The older clean row of GONE-1 must not step in for the dirty one: only the newest row of a
    // serial decides whether it is listed.
    QTest::newRow("newest row dirty") << "GONE-1" << "No entry found in the database";
    QTest::newRow("updated after today") << "LATER-1" << "No entry found in the database";
    QTest::newRow("one charger") << "TEN-07" << "Showing 1 entry";
}

void tst_DromilChargerPages::hiddenChargers()
{
    QFETCH(QString, search);
    QFETCH(QString, entries);
    u_ChargerDb* list = chargerList();
    list->form()->txtSearch->setText(search);
    QCOMPARE(list->form()->lblEntries->text(), entries);
    // SEQ RESULTS needs a charger to refer to, so without a match the button is disabled and
    // blank. The buttons for a new charger and for the sequences do not depend on the result.
    const bool one = entries == QLatin1String("Showing 1 entry");
    QCOMPARE(window->isButtonEnabled(1), one);
    QCOMPARE(window->getButtonText(1), one ? QStringLiteral("SEQ RESULTS") : QString());
    QCOMPARE(window->getButtonText(0), QStringLiteral("NEW CHARGER"));
    QCOMPARE(window->getButtonText(2), QStringLiteral("SEQUENCES"));
}

void tst_DromilChargerPages::searchIsBound_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("expected");
    // Current chargers of the fixture: 20 PG, 10 TEN, one each of O'NEIL,
    // PCT%X, REN, SAME and KEEP; the deleted and the future one never count.
    QTest::newRow("quote") << "O'NEIL" << 1;
    // The search accepts the wildcards of LIKE: 20 + 10 + 5 single chargers make 35.
    QTest::newRow("percent matches all") << "%" << 35;
    // The underscore stands for the hyphen, and a 0 must follow it: PG-01 to PG-09 fit, while
    // PG-10 and PG-20 have another digit there.
    QTest::newRow("underscore is one character") << "PG_0" << 9;
    // SQL in the search field is matched as plain text, and no charger contains it.
    QTest::newRow("injection attempt") << "' OR 1=1 --" << 0;
}

void tst_DromilChargerPages::searchIsBound()
{
    QFETCH(QString, search);
    QFETCH(int, expected);
    u_ChargerDb* list = chargerList();
    list->form()->txtSearch->setText(search);
    const QString entries = list->form()->lblEntries->text();
    // The label has a wording of its own for none and for one. For more, only the total is
    // compared, since the range before it depends on the page size.
    if (expected == 0)
        QCOMPARE(entries, QStringLiteral("No entry found in the database"));
    else if (expected == 1)
        QCOMPARE(entries, QStringLiteral("Showing 1 entry"));
    else
        QVERIFY2(entries.endsWith(QStringLiteral(" of %1 entries").arg(expected)), qPrintable(entries));
}

namespace {
// Revisions, deletions, ties and dates after today, for both searches.
const char* const revisionsFixture = R"(
INSERT INTO Site (recordKey, siteName, siteAddress, siteCity, siteLocationCode, insertedBy, insertedDateTime, dirty)
VALUES (1, 'North', '1 Old Rd', 'Boulder', 'LC-OLD', 'u', '2024-01-01 00:00:00.000', 0),
    (2, 'North', '2 New Rd', 'Denver', 'LC-NEW', 'u', '2024-03-01 00:00:00.000', NULL),
    (3, 'South', '3 Gone Rd', 'Aspen', 'LC-S', 'u', '2024-01-01 00:00:00.000', 0),
    (4, 'South', '3 Gone Rd', 'Aspen', 'LC-S', 'u', '2024-02-01 00:00:00.000', 1),
    (6, 'East', 'tie greater', NULL, 'LC-E6', 'u', '2024-01-01 00:00:00.000', 0),
    (5, 'East', 'tie lesser', NULL, 'LC-E5', 'u', '2024-01-01 00:00:00.000', 0),
    (7, 'West', 'back', NULL, 'LC-W', 'u', '2024-01-01 00:00:00.000', 1),
    (8, 'West', 'back again', 'Vail', 'LC-W', 'u', '2024-04-01 00:00:00.000', 0),
    (9, 'Later', 'future', NULL, 'LC-F', 'u', '2999-01-01 00:00:00.000', 0);
INSERT INTO EvseCharger (recordKey, chargerSerial, chargerModel, chargerManufacturer, chargerGfciRating, siteName,
    customerName, insertedBy, insertedDateTime, dirty)
VALUES (10, 'A-1', 'Old', 'Acme', 0.02, 'North', 'Cust', 'u', '2024-01-01 00:00:00.000', 0),
    (11, 'A-1', 'Mid', 'Acme', 0.02, 'South', 'Cust', 'u', '2024-02-01 00:00:00.000', 0),
    (12, 'A-1', 'New', 'Acme', 0.02, 'North', 'Cust', 'u', '2024-03-01 00:00:00.000', NULL),
    (20, 'A-2', 'Del', 'Acme', 0.02, 'North', NULL, 'u', '2024-01-01 00:00:00.000', 0),
    (21, 'A-2', 'Del', 'Acme', 0.02, 'North', NULL, 'u', '2024-02-01 00:00:00.000', 1),
    (30, 'A-3', 'Back', 'Zeta', 0.02, 'West', NULL, 'u', '2024-01-01 00:00:00.000', 1),
    (31, 'A-3', 'Back', 'Zeta', 0.02, 'West', NULL, 'u', '2024-02-01 00:00:00.000', 0),
    (40, 'A-4', 'Now', 'Zeta', 0.02, 'Later', NULL, 'u', '2024-01-01 00:00:00.000', 0),
    (41, 'A-4', 'Future', 'Zeta', 0.02, 'Later', NULL, 'u', '2999-01-01 00:00:00.000', 0),
    (51, 'A-5', 'TieGreater', 'Omni', 0.02, 'East', NULL, 'u', '2024-01-01 00:00:00.000', 0),
    (50, 'A-5', 'TieLesser', 'Omni', 0.02, 'East', NULL, 'u', '2024-01-01 00:00:00.000', 0),
    (60, 'A-6', NULL, NULL, 0.02, NULL, NULL, 'u', '2024-01-01 00:00:00.000', 0),
    (70, 'a-7', 'lower', 'omni', 0.02, 'Nowhere', 'O''Brien', 'u', '2024-01-01 00:00:00.000', 0),
    (80, 'B_8%', 'Wild', 'Acme', 0.02, 'East', 'Cust', 'u', '1999-12-31 23:59:59.000', 0),
    (81, 'B_8%', 'Wild', 'Acme', 0.02, 'East', 'Cust', 'u', '2000-01-01 00:00:00.000', 0),
    (90, 'Ä-9', 'Ümlaut', 'Çorp', 0.02, 'South', NULL, 'u', '2024-01-01 00:00:00.000', 0);
INSERT INTO EvsePort (evseChargerKey, portIndex, portName, portType)
VALUES (10, 0, 'L', 'CCS1_DC'), (12, 0, 'L', 'CCS1_DC'), (12, 1, 'R', 'CHAdeMO'), (12, 2, 'M', 'CCS1_AC'),
    (31, 0, 'L', 'CCS1_DC'), (50, 0, 'L', 'CCS1_DC'), (51, 0, 'L', 'CCS1_DC'), (51, 1, 'R', 'CCS1_DC');
INSERT INTO EvseSequenceResult (recordKey, sequenceResultId, evseChargerKey, evseChargerSerial, evsePortName,
    sequenceName, deviceSerial, deviceModel, deviceSoftwareRev, deviceCalDate, userName, startTime, endTime,
    insertedBy, insertedDateTime, dirty)
VALUES (100, 'R1', 12, 'A-1', 'L', 'Q', '1', 'D', '1', 'c', 't', '2024-05-01 10:00:00.000', '2024-05-01 11:00:00.000', 'u', '2024-05-01 11:00:00.000', 0),
    (101, 'R2', 12, 'A-1', 'L', 'Q', '1', 'D', '1', 'c', 't', '2024-06-01 10:00:00.000', '2024-06-01 11:00:00.000', 'u', '2024-06-01 11:00:00.000', NULL),
    (102, 'R3', 12, 'A-1', 'L', 'Q', '1', 'D', '1', 'c', 't', '2024-07-01 10:00:00.000', '2024-07-01 11:00:00.000', 'u', '2024-07-01 11:00:00.000', 1),
    (103, 'R4', 31, 'A-3', 'L', 'Q', '1', 'D', '1', 'c', 't', '2024-05-02 10:00:00.000', '2024-05-02 11:00:00.000', 'u', '2024-05-02 11:00:00.000', 1);
)";

// The search with the page's sort, the dates and the pattern filled in as
// literals, so that the sqlite3 shell runs it as it stands.
QString filledSearch(QString sql, const QString& columns, int limit, int offset, const QString& pattern,
                     const QString& endDate)
{
    QString literal = pattern;
    // A quote inside an SQL literal is written twice: O'Brien becomes O''Brien.
    literal.replace(QLatin1Char('\''), QStringLiteral("''"));
    sql.replace(QStringLiteral("${COLUMNS_LIST}"), columns);
    sql.replace(QStringLiteral("${ORDER_BY_COLUMN}"), QStringLiteral("\"Charger Serial\""));
    sql.replace(QStringLiteral("${ASC_DESC}"), QStringLiteral("DESC"));
    // SQLite takes a negative limit as no limit, which the callers use to get all rows.
    sql.replace(QStringLiteral("${LIMIT_NUM}"), QString::number(limit));
    sql.replace(QStringLiteral("${OFFSET_NUM}"), QString::number(offset));
    sql.replace(QStringLiteral("${START_DATE}"), QStringLiteral("2000-01-01 00:00:00.000"));
    sql.replace(QStringLiteral("${END_DATE}"), endDate);
    // The pattern goes in last, so text in it that looks like a placeholder is not replaced.
    sql.replace(QStringLiteral("${SEARCH_STR}"), literal);
    return sql + QLatin1Char(';');
}
}

void tst_DromilChargerPages::probedSearchAgreesWithWindowedSearch_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("endDate");
    QTest::addColumn<QString>("serials");
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 23:59:59.000"));
    // Serials sort descending by their bytes: Ä lies beyond ASCII and comes first, then lower
    // case, then upper case. A-2 is missing because its newest row is dirty, and A-4 because its
    // newest row is dated 2999.
    QTest::newRow("everything") << "" << today << "Ä-9,a-7,B_8%,A-6,A-5,A-3,A-1";
    // A later end date brings in A-4. Before that its older row was not shown instead, although
    // its own date fits.
    QTest::newRow("future revisions shown") << "" << "3000-01-01 00:00:00.000" << "Ä-9,a-7,B_8%,A-6,A-5,A-4,A-3,A-1";
    // LIKE ignores case for ASCII letters, so "a-" also finds the serials that start with A-.
    QTest::newRow("case-insensitive serial") << "a-" << today << "a-7,A-6,A-5,A-3,A-1";
    // "Old" occurs only in replaced rows, the first model of A-1 and the first address of North,
    // and those are not searched.
    QTest::newRow("older revision's model") << "Old" << today << "";
    QTest::newRow("newest model") << "New" << today << "A-1";
    // Rows 50 and 51 carry the same date, and the greater key counts as the newer one. The fixture
    // inserts 51 first, so the order of insertion cannot give the same answer by chance.
    QTest::newRow("tie: greater key") << "TieGreater" << today << "A-5";
    QTest::newRow("tie: lesser key") << "TieLesser" << today << "";
    // A-1 matches by the three ports of its newest row, key 12, and A-3 by the digit in its
    // serial.
    QTest::newRow("port count or serial") << "3" << today << "A-3,A-1";
    // The June result has NULL in dirty, which counts as clean. The July result has 1 there and is
    // passed over, although it is later.
    QTest::newRow("clean result only") << "2024-06" << today << "A-1";
    QTest::newRow("dirty result") << "2024-07" << today << "";
    QTest::newRow("newest site address") << "New Rd" << today << "A-1";
    // The newest row of South is dirty, so Ä-9, which names that site, is not found by its
    // address.
    QTest::newRow("deleted site") << "Gone" << today << "";
    // Sites follow the same rule for equal dates: of the two East rows key 6 wins over 5, for both
    // chargers at that site.
    QTest::newRow("site of tie") << "LC-E6" << today << "B_8%,A-5";
    // West was dirty first and clean later, so its newer row counts again.
    QTest::newRow("site taken back") << "Vail" << today << "A-3";
    QTest::newRow("quote") << "O'Brien" << today << "a-7";
    // Besides B_8% this finds "Br" in the customer O'Brien and "Ba" in the model Back.
    QTest::newRow("underscore wildcard") << "B_" << today << "a-7,B_8%,A-3";
    QTest::newRow("percent") << "%" << today << "Ä-9,a-7,B_8%,A-6,A-5,A-3,A-1";
    QTest::newRow("non-ASCII as written") << "Ä" << today << "Ä-9";
    // SQLite folds the case of ASCII letters only, so ä does not find Ä.
    QTest::newRow("non-ASCII case kept") << "ä" << today << "";
    QTest::newRow("injection") << "' OR 1=1 --" << today << "";
}

// The stored search and the former windowed one, run by the sqlite3 shell
// on one database: the same count, rows, columns and page.
void tst_DromilChargerPages::probedSearchAgreesWithWindowedSearch()
{
    QFETCH(QString, search);
    QFETCH(QString, endDate);
    QFETCH(QString, serials);
    const QString database = root.filePath(QStringLiteral("revisions.db"));
    // The first data row creates this database and the others reuse it; they only read. It is
    // separate from the one the pages work on, so chargers saved elsewhere do not turn up here.
    if (!QFile::exists(database)) {
        DbTestFiles::seedCopy(database);
        shell(QString::fromUtf8(revisionsFixture), database);
    }
    // Confirms that the fixture's 16 charger rows went in, since shell() only warns about an error
    // and two searches on an empty table would agree with each other.
    QCOMPARE(shell(QStringLiteral("SELECT count(*) FROM EvseCharger;"), database), QStringLiteral("16"));
    const QString probed = DatabaseHandle::openAndReadSqlFile(
        QStringLiteral(":/Library/DB/helper/dbTable/searchEvseCharger.sql"));
    const QString windowed = windowedChargerSearchSql();
    const QString pattern = QStringLiteral("%") + search + QStringLiteral("%");
    const QString all = QStringLiteral("[Charger Serial], Model, Manufacturer, Customer, [Number of Ports], "
                                       "[Latest Test Date], [Site Name], [Site Address], [Location Code], "
                                       "[Last Updated], recordKey");
    const auto both = [&](const QString& columns, int limit, int offset) {
        // Quote mode writes NULL and the empty string differently, and text differently from
        // numbers, so differences in type show up too.
        const QString mode = QStringLiteral(".mode quote\n");
        const QString before = shell(mode + filledSearch(windowed, columns, limit, offset, pattern, endDate), database);
        const QString after = shell(mode + filledSearch(probed, columns, limit, offset, pattern, endDate), database);
        QCOMPARE(after, before);
    };
    both(QStringLiteral("COUNT(1) AS numRecords"), -1, 0);
    both(all, -1, 0);
    // A page of two rows from the second on: for an empty search these are a-7 and B_8%.
    both(all, 2, 1);
    // A failed QCOMPARE inside the lambda leaves only the lambda, so the failure has to be looked
    // up here to end the test.
    if (QTest::currentTestFailed())
        return;
    // Agreement alone would also hold if both searches were wrong in the same way, so the serials
    // are checked against the list written out by hand.
    const QString listed = shell(filledSearch(probed, QStringLiteral("[Charger Serial]"), -1, 0, pattern, endDate),
                                 database);
    QCOMPARE(listed.split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QLatin1Char(',')), serials);
}

void tst_DromilChargerPages::returnOpensNewestRevision()
{
    u_ChargerInfo* page = edit(QStringLiteral("TEN-03"));
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_ChargerInfo"));
    QCOMPARE(window->getPageTitle(), QStringLiteral("EDIT CHARGER INFO"));
    // The serial of a stored charger is locked; temporaryChargerKeepsResults() shows the
    // exception.
    QVERIFY(!page->form()->txtChargerSerial->isEnabled());
    QCOMPARE(page->form()->txtChargerSerial->text(), QStringLiteral("TEN-03"));
    QCOMPARE(page->portTable()->getRow(0), QStringList({QStringLiteral("P1"), QStringLiteral("CCS1_AC")}));
    // The database holds amperes and the form shows milliamperes: 0.02 becomes 20.
    QCOMPARE(page->form()->spnGfciRating->value(), 20.0);
    QCOMPARE(window->getButtonText(4), QStringLiteral("NEXT"));
    QVERIFY(!window->isButtonEnabled(0));
}

void tst_DromilChargerPages::columnsShowTheirTexts_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("rows");
    // Without rows the widths can come only from the headers, so this row checks the headers on
    // their own.
    QTest::newRow("no charger: the headers alone") << "NO SUCH CHARGER" << 0;
    QTest::newRow("a tested charger with its site") << "FIT-" << 1;
}

void tst_DromilChargerPages::columnsShowTheirTexts()
{
    QFETCH(QString, search);
    QFETCH(int, rows);
    // Every column filled, the test date to the millisecond; gone again
    // after, so that the other searches count what they counted.
    shell(QStringLiteral(
        "INSERT INTO Site (recordKey, siteName, siteAddress, siteCity, siteState, siteZipCode, insertedBy, "
        "insertedDateTime) VALUES (5000, 'FIT DEPOT', '12 Main Street', 'Springfield', 'IL', '62701', 'shell', "
        "'2024-01-02 03:04:05.000');"
        "INSERT INTO EvseCharger (recordKey, chargerSerial, chargerModel, chargerManufacturer, customerName, "
        "chargerGfciRating, siteName, insertedBy, insertedDateTime) VALUES (5001, 'FIT-1', 'Bench charger', "
        "'Simulated', 'A Customer', 0.02, 'FIT DEPOT', 'shell', '2024-01-02 03:04:05.000');"
        "INSERT INTO EvsePort (evseChargerKey, portIndex, portName, portType) VALUES (5001, 0, 'P1', 'CCS1_AC');"
        "INSERT INTO EvseSequenceResult (recordKey, sequenceResultId, evseChargerKey, evseChargerSerial, "
        "evsePortName, sequenceName, deviceSerial, deviceModel, deviceSoftwareRev, deviceCalDate, userName, "
        "startTime, endTime, insertedBy, insertedDateTime) VALUES (5002, 'FIT', 5001, 'FIT-1', 'P1', 'Q', '1', "
        "'D', '1', 'c', 't', '2024-05-01 10:00:00.000', '2024-05-01 11:00:47.694', 'u', "
        "'2024-05-01 11:00:00.000');"));
    // A failing check returns from the test early, and the guard deletes the rows even then. Both
    // data rows insert the same keys, so they must be gone before the second one starts.
    const auto removed = qScopeGuard([] {
        shell(QStringLiteral("DELETE FROM EvseSequenceResult WHERE recordKey = 5002;"
                             "DELETE FROM EvsePort WHERE evseChargerKey = 5001;"
                             "DELETE FROM EvseCharger WHERE recordKey = 5001; DELETE FROM Site WHERE recordKey = 5000;"));
    });
    u_ChargerDb* list = chargerList();
    list->form()->txtSearch->setText(search);
    // Lets pending layout and paint events run before the columns are measured.
    QApplication::processEvents();
    QCOMPARE(list->table()->getNumRows(), rows);
    // The table scrolls sideways, but each column holds its header and values.
    const QStringList cut = TableFit::textsCut(list->table());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    // A header may fit by its measured width and still touch the edge when drawn, so the painted
    // header is looked at as well.
    const QStringList inked = TableFit::headersInkedToTheirEdge(list->table());
    QVERIFY2(inked.isEmpty(), qPrintable(inked.join(QStringLiteral(", "))));
}

void tst_DromilChargerPages::portNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");
    QTest::newRow("blank") << "" << "Port ID cannot be blank!";
    // Blanks alone count as an empty name.
    QTest::newRow("spaces only") << "   " << "Port ID cannot be blank!";
    QTest::newRow("taken") << "LEFT" << "Port Name should be unique within the charger!";
    // Names are compared with their case: "left" is allowed next to "LEFT".
    QTest::newRow("other case") << "left" << "";
    QTest::newRow("new") << "MIDDLE" << "";
}

void tst_DromilChargerPages::portNames()
{
    QFETCH(QString, name);
    QFETCH(QString, error);
    u_EvsePortPopup popup(EvsePort(), {QStringLiteral("LEFT"), QStringLiteral("RIGHT")}, window);
    QCOMPARE(popup.form()->cmbPortType->count(), 5);
    QCOMPARE(popup.form()->cmbPortType->currentText(), QStringLiteral("CCS1_AC"));
    popup.form()->txtPortName->setText(name);
    popup.form()->cmbPortType->setCurrentIndex(4);
    // An error opens a message on top of the popup, so its answer is prepared before the save. For
    // a valid name none is set up.
    if (!error.isEmpty())
        answerPopups({QString()});
    popup.on_btnSave_clicked();
    ScriptedDromilCore::settle();
    if (error.isEmpty()) {
        QCOMPARE(popup.result(), int(QDialog::Accepted));
        QCOMPARE(popup.getPort().portName, name);
        QCOMPARE(popup.getPort().portType, PortType::CHADEMO);
    } else {
        QCOMPARE(seen, QStringList({error}));
        // Rejected is also the result of a dialog that has not finished, so this shows that the
        // popup did not accept the entry.
        QCOMPARE(popup.result(), int(QDialog::Rejected));
    }
}

void tst_DromilChargerPages::portPopupKeys()
{
    u_EvsePortPopup popup(EvsePort(0, QStringLiteral("DC-1"), PortType::TESLA_DC), {}, window);
    QCOMPARE(popup.form()->txtPortName->text(), QStringLiteral("DC-1"));
    QCOMPARE(popup.form()->cmbPortType->currentText(), QStringLiteral("Tesla_DC"));
    popup.show();
    // F5 saves in the editor, but in this popup it must not accept anything: the result stays away
    // from Accepted and the port keeps its name.
    QTest::keyClick(popup.form()->txtPortName, Qt::Key_F5);
    QCOMPARE(popup.result(), int(QDialog::Rejected));
    QCOMPARE(popup.getPort().portName, QStringLiteral("DC-1"));
}

void tst_DromilChargerPages::gfciLimits_data()
{
    QTest::addColumn<double>("milliamperes");
    QTest::addColumn<QString>("error");
    // The lower limit is excluded and the upper one included: 1.00 is refused and 30.00 accepted.
    // The rows lie a hundredth apart on either side of both limits.
    QTest::newRow("1.00 refused") << 1.00 << "Invalid EvseCharger entry - GFCI rated limit must be greater 1mA!";
    QTest::newRow("1.01 accepted") << 1.01 << "";
    QTest::newRow("30.00 accepted") << 30.00 << "";
    QTest::newRow("30.01 refused") << 30.01
                                   << "Invalid EvseCharger entry - GFCI rated limit must not be greater than 30mA!";
}

void tst_DromilChargerPages::gfciLimits()
{
    QFETCH(double, milliamperes);
    QFETCH(QString, error);
    // Each row gets its own serial, such as GFCI-30.01, so that the query below finds only what
    // this row stored.
    const QString serial = QStringLiteral("GFCI-%1").arg(milliamperes, 0, 'f', 2);
    u_ChargerInfo* page = newCharger(serial);
    addPortRow(page, QStringLiteral("A"), QStringLiteral("CCS1_AC"));
    page->form()->spnGfciRating->setValue(milliamperes);
    // One message appears in either case, a success or an error, and Return dismisses it.
    save(page, {QString()});
    const QString stored = shell(QStringLiteral("SELECT chargerGfciRating FROM EvseCharger WHERE chargerSerial = '%1';")
                                     .arg(serial));
    if (error.isEmpty()) {
        QCOMPARE(seen, QStringList({QStringLiteral("Successfully saved charger: ") + serial}));
        // The form's milliamperes are stored as amperes: 1.01 becomes 0.00101.
        QCOMPARE(stored.toDouble(), milliamperes / 1000);
        QCOMPARE(window->getCurrentPage(), QStringLiteral("u_ChargerDb"));
    } else {
        // A refused value leaves no row behind, not even a partial one, and the editor stays open
        // for a correction.
        QCOMPARE(seen, QStringList({error}));
        QCOMPARE(stored, QString());
        QCOMPARE(window->getCurrentPage(), QStringLiteral("u_ChargerInfo"));
    }
}

void tst_DromilChargerPages::newChargerSavedWithoutQuestion()
{
    u_ChargerInfo* page = newCharger(QStringLiteral("NEW-1"));
    QCOMPARE(window->getPageTitle(), QStringLiteral("NEW CHARGER INFO"));
    QCOMPARE(page->form()->spnGfciRating->value(), 20.0);
    page->showStackPage(1);
    // The port popup is filled in from this handler, which must be in place before F2 opens it.
    // Index 1 of the type list is CCS1_DC.
    whenModal([](QWidget* popup) {
        popup->findChild<QLineEdit*>(QStringLiteral("txtPortName"))->setText(QStringLiteral("BAY"));
        popup->findChild<QComboBox*>(QStringLiteral("cmbPortType"))->setCurrentIndex(1);
        popup->findChild<QPushButton*>(QStringLiteral("btnSave"))->click();
        return true;
    });
    seen.clear();
    QTest::keyClick(window, Qt::Key_F2);
    ScriptedDromilCore::settle();
    QCOMPARE(page->portTable()->getRow(0), QStringList({QStringLiteral("BAY"), QStringLiteral("CCS1_DC")}));
    // With a port in the table, EDIT and DELETE have something to act on.
    QCOMPARE(window->getButtonText(2), QStringLiteral("EDIT"));
    QCOMPARE(window->getButtonText(3), QStringLiteral("DELETE"));
    save(page, {QString()});
    QCOMPARE(seen.last(), QStringLiteral("Successfully saved charger: NEW-1"));
    // A first revision has count 0 and replaces no key. In SQL, joining with NULL gives NULL, so a
    // missing value in one of these fields would empty the whole line and fail the check.
    QCOMPARE(shell(QStringLiteral("SELECT modificationNum || '|' || previousKey || '|' || insertedBy FROM EvseCharger "
                                  "WHERE chargerSerial = 'NEW-1';")),
             QStringLiteral("0|0|Tech One"));
    QCOMPARE(shell(QStringLiteral("SELECT portIndex || '|' || portName || '|' || portType FROM EvsePort p JOIN "
                                  "EvseCharger c ON p.evseChargerKey = c.recordKey WHERE c.chargerSerial = 'NEW-1';")),
             QStringLiteral("0|BAY|CCS1_DC"));
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_ChargerDb"));
}

void tst_DromilChargerPages::savedSerialShownWhole_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<int>("lines");
    // Two lines mean the message on the first and the serial on the second. Only a serial as short
    // as A-1 still fits behind the message on one line.
    QTest::newRow("the bench's serial") << "EVSE-SIM-1" << 2;
    QTest::newRow("hyphens in every part") << "CCS-AC-0042-W" << 2;
    QTest::newRow("short enough for one line") << "A-1" << 1;
    QTest::newRow("no hyphen") << "EVSESIM0001" << 2;
}

// The save's message box, read from its picture: the serial on one line,
// never broken at one of its hyphens.
void tst_DromilChargerPages::savedSerialShownWhole()
{
    QFETCH(QString, serial);
    QFETCH(int, lines);
    u_ChargerInfo* page = newCharger(serial);
    addPortRow(page, QStringLiteral("A"), QStringLiteral("CCS1_AC"));
    QImage picture;
    QRect message;
    QFont font;
    page->showStackPage(2);
    whenModal([&](QWidget* popup) {
        auto* label = popup->findChild<QLabel*>(QStringLiteral("lblMsg"));
        // Another message would leave the picture empty, and the check after the save reports that
        // instead of measuring the wrong box.
        if (label && label->text().endsWith(serial)) {
            picture = popup->grab().toImage();
            UiArtefacts::save(picture, QStringLiteral("dromil-saved-") + serial);
            // The label's place is converted to the popup's coordinates, which are those of the
            // grabbed picture. All of this is copied here, while the popup is still open.
            message = QRect(label->mapTo(popup, QPoint()), label->size());
            font = label->font();
        }
        QTest::keyClick(popup, Qt::Key_Return);
        return true;
    });
    page->handleKey(Qt::Key_F5);
    ScriptedDromilCore::settle();
    QVERIFY(!picture.isNull());
    const QVector<QRect> shown = ScreenInk::textLines(picture, message);
    QCOMPARE(shown.size(), lines);
    // A serial broken at a hyphen would leave only its tail on the last line, for EVSE-SIM-1
    // perhaps just the 1, far narrower than the whole. The tenth of slack allows for small
    // differences between measured and painted width: 100 pixels must show at least 90.
    const int serialWidth = QFontMetrics(font).tightBoundingRect(serial).width();
    QVERIFY2(shown.last().width() >= serialWidth * 9 / 10,
             qPrintable(QStringLiteral("%1 < %2").arg(shown.last().width()).arg(serialWidth)));
}

void tst_DromilChargerPages::renamedPortMajorChange()
{
    u_ChargerInfo* page = edit(QStringLiteral("REN-01"));
    page->portTable()->replaceRow(0, {QStringLiteral("P9"), QStringLiteral("CCS1_AC")});
    // A major change opens three popups: the question, the prompt for a reason and the message
    // that it was saved.
    save(page, {QStringLiteral("YES"), QStringLiteral("text:new cable"), QString()});
    QCOMPARE(seen.value(0), QStringLiteral("The changes made may result in existing test results with incompatible "
                                           "Charger information. Proceed?"));
    QCOMPARE(seen.last(), QStringLiteral("Successfully saved charger: REN-01"));
    // IFNULL keeps a line readable where reason or previous key is NULL. The fixture's row dates
    // from 2024, so sorting by date puts the new revision second.
    const QStringList rows =
        shell(QStringLiteral("SELECT recordKey || '|' || modificationNum || '|' || IFNULL(revReason, '') || '|' || "
                             "IFNULL(previousKey, '') FROM EvseCharger WHERE chargerSerial = 'REN-01' "
                             "ORDER BY insertedDateTime;"))
            .split(QLatin1Char('\n'));
    QCOMPARE(rows.size(), 2);
    // The old row stays as it was and the change becomes a new row with its own key: count 1, the
    // reason typed in, and 4001 as the key it replaces.
    const QStringList newest = rows[1].split(QLatin1Char('|'));
    QVERIFY(newest[0] != QLatin1String("4001"));
    QCOMPARE(newest.mid(1), QStringList({QStringLiteral("1"), QStringLiteral("new cable"), QStringLiteral("4001")}));
    // Ports belong to one revision, so the renamed port is stored under the new key.
    QCOMPARE(shell(QStringLiteral("SELECT portName FROM EvsePort WHERE evseChargerKey = %1;").arg(newest[0])),
             QStringLiteral("P9"));
}

void tst_DromilChargerPages::majorChangeNoStoresNothing()
{
    u_ChargerInfo* page = edit(QStringLiteral("TEN-09"));
    // An added port is a major change as well, not only a renamed one.
    addPortRow(page, QStringLiteral("P2"), QStringLiteral("CHAdeMO"));
    save(page, {QStringLiteral("NO")});
    // After NO there is neither a prompt for a reason nor a message, and the editor stays on the
    // step it was saved from.
    QCOMPARE(seen.size(), 1);
    QCOMPARE(shell(QStringLiteral("SELECT COUNT(*) FROM EvseCharger WHERE chargerSerial = 'TEN-09';")),
             QStringLiteral("1"));
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_ChargerInfo"));
    QCOMPARE(page->currentStep(), 2);
}

// A major change and then a minor one: each new row names the one it
// replaces, the major change counts one revision more with its reason and
// the minor one keeps count and reason.
void tst_DromilChargerPages::twoEditsChainTheirRevisions()
{
    u_ChargerInfo* page = edit(QStringLiteral("TEN-05"));
    page->portTable()->replaceRow(0, {QStringLiteral("P7"), QStringLiteral("CCS1_AC")});
    save(page, {QStringLiteral("YES"), QStringLiteral("text:new cable"), QString()});
    // The editor is opened afresh to load the row just saved; the second change has to build on
    // that one and not on the original.
    page = edit(QStringLiteral("TEN-05"));
    page->form()->txtChargerDescription->setText(QStringLiteral("south wall"));
    save(page, {QString()});
    // The row that replaces a key: key, revision count, reason, who saved it.
    const auto replacing = [](const QString& key) {
        return shell(QStringLiteral("SELECT recordKey || '|' || modificationNum || '|' || IFNULL(revReason, '') || '|' || "
                                    "insertedBy FROM EvseCharger WHERE chargerSerial = 'TEN-05' AND previousKey = %1;")
                         .arg(key))
            .split(QLatin1Char('|'));
    };
    // TEN-05 was inserted with key 2005. The key of its replacement is then used to look up the
    // next one, so a break in the chain gives an empty second entry.
    const QStringList first = replacing(QStringLiteral("2005"));
    const QStringList second = replacing(first.value(0));
    QCOMPARE(first.mid(1), QStringList({QStringLiteral("1"), QStringLiteral("new cable"), QStringLiteral("Tech One")}));
    QCOMPARE(second.mid(1), QStringList({QStringLiteral("1"), QStringLiteral("new cable"), QStringLiteral("Tech One")}));
    QCOMPARE(shell(QStringLiteral("SELECT COUNT(*) FROM EvseCharger WHERE chargerSerial = 'TEN-05';")),
             QStringLiteral("3"));
    // A change to the description alone still carries the ports over to the new key.
    QCOMPARE(shell(QStringLiteral("SELECT portName FROM EvsePort WHERE evseChargerKey = %1;").arg(second[0])),
             QStringLiteral("P7"));
}

void tst_DromilChargerPages::unchangedSaveWritesNothing()
{
    u_ChargerInfo* page = edit(QStringLiteral("SAME-01"));
    // No answers are passed because no popup may appear: without a change the save just returns to
    // the list.
    save(page, {});
    QCOMPARE(seen, QStringList());
    QCOMPARE(shell(QStringLiteral("SELECT COUNT(*) FROM EvseCharger WHERE chargerSerial = 'SAME-01';")),
             QStringLiteral("1"));
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_ChargerDb"));
    // A description alone is no major change: a new revision without a question.
    page = edit(QStringLiteral("SAME-01"));
    page->form()->txtChargerDescription->setText(QStringLiteral("north wall"));
    save(page, {QString()});
    QCOMPARE(seen, QStringList({QStringLiteral("Successfully saved charger: SAME-01")}));
    // The newest row has the new text but still count 0, since only a major change raises it.
    QCOMPARE(shell(QStringLiteral("SELECT modificationNum || '|' || chargerDescription FROM EvseCharger WHERE "
                                  "chargerSerial = 'SAME-01' ORDER BY insertedDateTime DESC LIMIT 1;")),
             QStringLiteral("0|north wall"));
}

// GPS LOCATE puts the position the status holds into the site, taken as it
// is: without a fix that is 0, 0, which replaces the stored position.
void tst_DromilChargerPages::gpsLocate_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<qint64>("key");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<QString>("shown");
    // The field rounds to five decimals, 45.4215296 to 45.42153, while the stored position is
    // checked in full below. The keys lie ten apart because the site takes the charger's key plus
    // one.
    QTest::newRow("fix") << "GPS-FIX" << qint64(4300) << 45.4215296 << -75.6971931 << "45.42153, -75.69719";
    QTest::newRow("no fix") << "GPS-NOFIX" << qint64(4310) << 0.0 << 0.0 << "0, 0";
}

void tst_DromilChargerPages::gpsLocate()
{
    QFETCH(QString, serial);
    QFETCH(qint64, key);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(QString, shown);
    // A date in the past keeps this row older than the one the editor saves, which the search for
    // the newest site below relies on.
    const QDateTime inserted(QDate(2024, 1, 2), QTime(3, 4, 5));
    EvseCharger stored;
    stored.recordKey = key;
    stored.chargerSerial = serial;
    stored.chargerGfciRating = 0.02;
    stored.insertedBy = QStringLiteral("fixture");
    stored.insertedDateTime = inserted;
    stored.site.recordKey = key + 1;
    stored.site.siteName = QStringLiteral("Depot ") + serial;
    stored.site.siteLatitude = 10.5;
    stored.site.siteLongitude = 20.25;
    stored.site.insertedBy = stored.insertedBy;
    stored.site.insertedDateTime = inserted;
    EvsePort port(0, QStringLiteral("P1"), PortType::CCS1_AC);
    port.evseChargerKey = key;
    stored.ports << port;
    // This fixture goes in through the application's own database class, which stores charger,
    // site and port together.
    QCOMPARE(u_Page::myDB().saveEvseCharger(stored).errorCode, 0);

    u_ChargerInfo* page = edit(serial);
    page->showStackPage(2);
    QCOMPARE(page->form()->txtSiteGps->text(), QStringLiteral("10.5, 20.25"));
    QCOMPARE(window->getButtonText(3), QStringLiteral("GPS LOCATE"));
    DromilStatus status;
    status.latitude = latitude;
    status.longitude = longitude;
    // The status has to arrive before F4, because GPS LOCATE takes the position held at that
    // moment.
    core->status(status);
    QVERIFY(page->handleKey(Qt::Key_F4));
    QCOMPARE(page->form()->txtSiteGps->text(), shown);
    save(page, {QString()});
    // A single message: a moved site is no major change, so neither a question nor a prompt for a
    // reason comes up.
    QCOMPARE(seen, QStringList({QStringLiteral("Successfully saved charger: ") + serial}));
    const QStringList position =
        shell(QStringLiteral("SELECT siteLatitude || '|' || siteLongitude FROM Site WHERE siteName = 'Depot %1' "
                             "ORDER BY insertedDateTime DESC LIMIT 1;")
                  .arg(serial))
            .split(QLatin1Char('|'));
    QCOMPARE(position.size(), 2);
    QCOMPARE(position[0].toDouble(), latitude);
    QCOMPARE(position[1].toDouble(), longitude);
}

void tst_DromilChargerPages::temporaryChargerKeepsResults()
{
    ResultTreeBuilder keys;
    // A block of keys is drawn and dropped before the charger and its run take theirs from the
    // same builder.
    for (int i = 0; i < 50000; ++i)
        keys.nextKey();
    EvseCharger tmp = EvseReportFixtures::charger(keys, 1);
    tmp.chargerSerial = QStringLiteral("TMPCHARGER-7");
    tmp.ports[0].portName = QStringLiteral("TMP-PORT-1");
    // No site key and no name: this charger is stored without a site.
    tmp.site.recordKey = 0;
    tmp.site.siteName.clear();
    QCOMPARE(u_Page::myDB().saveEvseCharger(tmp).errorCode, 0);
    // Built after the serial and the port were renamed, so that the run refers to the temporary
    // names.
    const EvseSequenceResult run = EvseReportFixtures::run(keys, tmp);
    QCOMPARE(u_Page::myDB().saveEvseSequenceResult(run).errorCode, 0);

    u_ChargerInfo* page = edit(QStringLiteral("TMPCHARGER-7"));
    // Unlike other stored chargers, one with a temporary serial can still be renamed.
    QVERIFY(page->form()->txtChargerSerial->isEnabled());
    page->form()->txtChargerDescription->setText(QStringLiteral("renamed on site"));
    save(page, {QString()});
    // The checks stop at the first problem: the serial is refused first, and the port name comes
    // up only on the next save, once the serial is a proper one. Each attempt gives one message.
    QCOMPARE(seen, QStringList({QStringLiteral("Failed to save charger: Please set a proper Charger Serial")}));
    seen.clear();
    page->form()->txtChargerSerial->setText(QStringLiteral("PROPER-7"));
    save(page, {QString()});
    QCOMPARE(seen,
             QStringList({QStringLiteral("Failed to save charger: Please set a proper Port Name for TMP-PORT-1")}));
    seen.clear();
    // Renaming a port would otherwise be a major change with a question, as for REN-01; replacing
    // a temporary name is not.
    page->portTable()->replaceRow(0, {QStringLiteral("LEFT"), QStringLiteral("CCS1_AC")});
    save(page, {QString()});
    QCOMPARE(seen, QStringList({QStringLiteral("Successfully saved charger: PROPER-7")}));
    // A record key of 0 means that no charger was found: the temporary serial is gone, not kept as
    // an older revision.
    QCOMPARE(u_Page::myDB().getEvseCharger(QStringLiteral("TMPCHARGER-7")).recordKey, 0);
    // The earlier result must have moved along to the new serial and the new port name, or it
    // could no longer be found from the charger.
    const QVector<EvseSequenceResult> moved = u_Page::myDB().getEvseSequenceResultByChargerSerial(QStringLiteral("PROPER-7"));
    QCOMPARE(moved.size(), 1);
    QCOMPARE(moved[0].evsePortName, QStringLiteral("LEFT"));
    // The result is loaded again by its key to check that the move kept the same number of entries
    // in it.
    QCOMPARE(u_Page::myDB().getEvseSequenceResult(moved[0].recordKey).results.size(), run.results.size());
    u_ChargerDb* list = chargerList();
    list->form()->txtSearch->setText(QStringLiteral("TMPCHARGER"));
    QCOMPARE(list->form()->lblEntries->text(), QStringLiteral("No entry found in the database"));
}

// The moc output is included below for the Q_OBJECT class declared in this .cpp file.
ORVANE_TEST_MAIN(tst_DromilChargerPages)
#include "tst_DromilChargerPages.moc"
