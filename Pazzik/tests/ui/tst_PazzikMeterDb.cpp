/*
 * Checks the meter list page against a real SQLite file that the sqlite3 shell fills, so the rows
 * do not pass through the program's own writing code. A page test stores its meters first, then
 * calls open(), which shows the page over them, and reads back the table, the entries label and
 * the key labels. The database file is shared by the whole run; init() empties the meter and
 * result tables before each test, and cleanup() frees the window and core. One test looks at the
 * query builder alone and checks that searched text stays out of the SQL.
 */
#include "helpers/MeterDbShell.h"
#include "helpers/ScriptedPazzikCore.h"
#include "helpers/TestRegistry.h"

#include "Common/drivers/RootPath.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "ui/equipment/Ui_u_MeterDb.h"
#include "ui/equipment/MeterSearchQuery.h"
#include "ui/equipment/u_MeterDb.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

class tst_PazzikMeterDb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void entriesAndPaging_data();
    void entriesAndPaging();
    void search_data();
    void search();
    void searchValuesNeverBecomeSql();
    void onlyCurrentRevisionsUpToToday();
    void pagingUsesTheTrimmedSearch();
    void lastTestDateInLocalTime();
    void keys_data();
    void keys();
    void highlightSelectsTheSavedMeter();

private:
    // Meters are stored before this call, because the tests read the table straight after it. The
    // window and core made here are freed in cleanup().
    u_MeterDb* open()
    {
        window = ScriptedPazzikCore::startWindow();
        core = new ScriptedPazzikCore(window);
        window->gotoPage(QStringLiteral("u_MeterDb"), true);
        return qobject_cast<u_MeterDb*>(window->getPageWidget(QStringLiteral("u_MeterDb")));
    }
    // Meters "M01", "M02"... stored by the shell; every third one demand capable.
    void storeMeters(int count)
    {
        QString sql;
        for (int i = 1; i <= count; ++i) {
            // Keys run from 1001, so M03 has key 1003. The two-digit padding keeps text order
            // equal to number order up to 99; without it M10 would sort before M2.
            MeterDbShell::Row row(1000 + i, QStringLiteral("M%1").arg(i, 2, 10, QLatin1Char('0')));
            // The remainders give the search tests known subsets: of six meters, 3 and 6 are
            // demand capable, and 2, 4 and 6 have a TA of 30.
            row.demand = i % 3 == 0;
            row.ta = i % 2 ? 2.5 : 30;
            row.model = QStringLiteral("Model %1").arg(i);
            sql += MeterDbShell::insert(row);
        }
        // An insert prints nothing, so any line of output means the rows are not as expected.
        QCOMPARE(shell(sql), QStringList());
    }
    // Reads column 0 of the page now shown, so at most six serials come back however many meters
    // match.
    QStringList serialsShown(const u_MeterDb* page) const
    {
        QStringList serials;
        for (int r = 0; r < page->table()->getNumRows(); ++r)
            serials << page->table()->item(r, 0)->text();
        return serials;
    }
    QStringList shell(const QString& sql) { return MeterDbShell::run(dbFile, sql); }

    QTemporaryDir root;
    QString dbFile;
    u_MainWindow* window = nullptr;
    ScriptedPazzikCore* core = nullptr;
};

void tst_PazzikMeterDb::initTestCase()
{
    RootPath::setRoot(root.path());
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Pazzik")));
    // Resolved only after the root is set, so the path points into the temporary directory where
    // the page will look for its database.
    dbFile = RootPath::resolve(QStringLiteral("/home/root/Pazzik/Pazzik.db"));
    MeterDbShell::freshDatabase(dbFile);
    // Skipping in initTestCase() skips all the tests of this class, which is right because init()
    // already needs the shell before each one.
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        QSKIP("needs the sqlite3 shell");
}

void tst_PazzikMeterDb::init()
{
    // Runs before each data row as well, so a row sees only the meters it stores. Results are
    // cleared too, as lastTestDateInLocalTime() leaves one behind.
    QCOMPARE(shell(QStringLiteral("DELETE FROM Meter; DELETE FROM MeterSequenceResult;")), QStringList());
}

void tst_PazzikMeterDb::cleanup()
{
    // The core is built on the window, so it is deleted before it.
    delete core;
    core = nullptr;
    delete window;
    window = nullptr;
    QApplication::processEvents();
}

void tst_PazzikMeterDb::entriesAndPaging_data()
{
    QTest::addColumn<int>("meters");
    QTest::addColumn<int>("nexts");
    QTest::addColumn<QString>("entries");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("prev");
    QTest::addColumn<QString>("next");
    // An empty list has its own sentence and offers no paging.
    QTest::newRow("empty database") << 0 << 0 << "No entry found in the database" << 0 << "" << "";
    QTest::newRow("one meter") << 1 << 0 << "Showing 1 entry" << 1 << "" << "";
    QTest::newRow("seven, first page") << 7 << 0 << "Showing 1 to 6 of 7 entries" << 6 << "" << "NEXT";
    QTest::newRow("seven, second page") << 7 << 1 << "Showing last entry of of 7 entries" << 1 << "PREV" << "";
    // A page holds six rows, so twelve meters fill exactly two pages. The second one ends at the
    // last entry and must not offer NEXT.
    QTest::newRow("twelve, second page") << 12 << 1 << "Showing 7 to 12 of 12 entries" << 6 << "PREV" << "";
    // The thirteenth meter makes a third page, so the middle one offers both directions.
    QTest::newRow("thirteen, middle page") << 13 << 1 << "Showing 7 to 12 of 13 entries" << 6 << "PREV" << "NEXT";
}

void tst_PazzikMeterDb::entriesAndPaging()
{
    QFETCH(int, meters);
    QFETCH(int, nexts);
    QFETCH(QString, entries);
    QFETCH(int, rows);
    QFETCH(QString, prev);
    QFETCH(QString, next);
    storeMeters(meters);
    u_MeterDb* page = open();
    for (int i = 0; i < nexts; ++i)
        QVERIFY(page->handleKey(Qt::Key_F4));
    QCOMPARE(page->form()->lblEntries->text(), entries);
    QCOMPARE(page->table()->getNumRows(), rows);
    QCOMPARE(window->getButtonText(0), QStringLiteral("NEW METER"));
    // Results belong to a meter, so the key is offered only when the page has a row.
    QCOMPARE(window->getButtonText(1), rows ? QStringLiteral("SEQ RESULTS") : QString());
    QCOMPARE(window->isButtonEnabled(1), rows != 0);
    QCOMPARE(window->getButtonText(2), prev);
    QCOMPARE(window->isButtonEnabled(2), !prev.isEmpty());
    QCOMPARE(window->getButtonText(3), next);
    QCOMPARE(window->isButtonEnabled(3), !next.isEmpty());
    // The first serial proves that the rows moved and not only the label: after one NEXT it is 1 *
    // 6 + 1, so M07.
    if (rows)
        QCOMPARE(page->table()->item(0, 0)->text(), QStringLiteral("M%1").arg(nexts * 6 + 1, 2, 10, QLatin1Char('0')));
    if (meters == 7 && nexts == 0) {
        // The first row is selected on opening, without any click.
        QCOMPARE(page->table()->selectedItems().value(0)->row(), 0);
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../artefacts/pazzik");
        QDir().mkpath(folder);
        window->grab().save(folder + QStringLiteral("/ui-800x480-u_MeterDb.png"));
    }
}

void tst_PazzikMeterDb::search_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("serial part") << "M0" << QStringList{"M01", "M02", "M03", "M04", "M05", "M06"};
    // The search covers the text of the shown columns, so Yes finds the demand capable meters: 3,
    // 6 and the extra one.
    QTest::newRow("demand column") << "Yes" << QStringList{"M03", "M06", "O'Brien"};
    QTest::newRow("ASCII case ignored") << "yES" << QStringList{"M03", "M06", "O'Brien"};
    QTest::newRow("TA column") << "30" << QStringList{"M02", "M04", "M06"};
    // Matches across both halves of the combined column, as the user sees it.
    QTest::newRow("Kh / Kt column") << "3.6 / 1.8" << QStringList{"O'Brien"};
    // All seven meters match here, but only the first six fit on the page; O'Brien comes after
    // them in order.
    QTest::newRow("form and base, first page") << "9s" << QStringList{"M01", "M02", "M03", "M04", "M05", "M06"};
    QTest::newRow("quote matched as itself") << "O'B" << QStringList{"O'Brien"};
    // Taken as plain text this occurs in no column, so the list is empty. Read as SQL, it would
    // list all the meters.
    QTest::newRow("quote that would end the string") << "' OR 1=1 --" << QStringList();
    QTest::newRow("nothing matches") << "zzz" << QStringList();
}

void tst_PazzikMeterDb::search()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, listed);
    storeMeters(6);
    MeterDbShell::Row quoted(2000, QStringLiteral("O'Brien"));
    quoted.demand = true;
    quoted.kh = 3.6;
    QCOMPARE(shell(MeterDbShell::insert(quoted)), QStringList());
    u_MeterDb* page = open();
    // Set whole: the keypad's digit keys type letters by repeated presses.
    page->form()->txtSearch->setText(typed);
    // setText() emits textChanged() just as typing does, so the table has already been listed anew
    // at this point.
    QCOMPARE(serialsShown(page), listed);
    // A new search starts again at the first page.
    QCOMPARE(page->offset(), 0);
}

// The text of both queries is the same whatever is searched: the search and
// the dates travel as bound values.
void tst_PazzikMeterDb::searchValuesNeverBecomeSql()
{
    const QStringList columns = {QStringLiteral("Meter Serial"), QStringLiteral("Kh / Kt")};
    const MeterSearchQuery plain = MeterSearchQuery::toEndOfToday(QStringLiteral("%%abc%%"));
    // A quote, bare percent signs and a closing quote with a second statement: each would alter
    // the statement if it were pasted into it.
    for (const QString& text : {QStringLiteral("%%'%%"), QStringLiteral("%%%%%%"), QStringLiteral("%%\"; DROP TABLE Meter; --%%")}) {
        const MeterSearchQuery hostile = MeterSearchQuery::toEndOfToday(text);
        QCOMPARE(hostile.count().text, plain.count().text);
        QCOMPARE(hostile.page(columns, 6, 12).text, plain.page(columns, 6, 12).text);
        QVERIFY(hostile.count().isRunnable());
        // The searched text is found unchanged among the bound values.
        QCOMPARE(hostile.page(columns, 6, 12).namedValues.value(QStringLiteral("SEARCH_STR")).toString(), text);
        QVERIFY(!hostile.count().text.contains(text));
    }
    // No placeholder of the template may be left unfilled in the finished text.
    QVERIFY(!plain.page(columns, 6, 12).text.contains(QLatin1String("${")));
    // A column outside the template's own refuses the query.
    QVERIFY(!plain.page({QStringLiteral("meterImage")}, 6, 0).isRunnable());
}

void tst_PazzikMeterDb::onlyCurrentRevisionsUpToToday()
{
    QString sql;
    // Five revisions of one meter list once, as the newest.
    for (int rev = 0; rev < 5; ++rev) {
        MeterDbShell::Row row(3000 + rev, QStringLiteral("REV"));
        row.model = QStringLiteral("rev %1").arg(rev);
        // Revision 4 gets the latest date, 5 January, so it is the one expected in the list.
        row.when = QStringLiteral("2024-01-0%1 00:00:00.000").arg(rev + 1);
        sql += MeterDbShell::insert(row);
    }
    MeterDbShell::Row alive(3100, QStringLiteral("GONE"));
    MeterDbShell::Row deleted(3101, QStringLiteral("GONE"));
    deleted.when = QStringLiteral("2024-06-01 00:00:00.000");
    // The deleting row hides the serial altogether; the list must not fall back to row 3100, which
    // is not marked.
    deleted.dirty = 1;
    // Two rows of one time: the greater key is the newer.
    MeterDbShell::Row low(3300, QStringLiteral("TIED"));
    low.model = QStringLiteral("low key");
    MeterDbShell::Row high(3301, QStringLiteral("TIED"));
    high.model = QStringLiteral("high key");
    // The greater key is inserted first, so neither the order of insertion nor the last row
    // written can pass for the rule.
    sql += MeterDbShell::insert(high) + MeterDbShell::insert(low);
    MeterDbShell::Row future(3200, QStringLiteral("LATER"));
    // Two days ahead is beyond the end of today in any time zone, so the outcome does not depend
    // on where the test runs.
    future.when = QDateTime::currentDateTimeUtc().addDays(2).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    sql += MeterDbShell::insert(alive) + MeterDbShell::insert(deleted) + MeterDbShell::insert(future);
    QCOMPARE(shell(sql), QStringList());
    u_MeterDb* page = open();
    // GONE is deleted and LATER lies in the future, so two of the four serials remain.
    QCOMPARE(serialsShown(page), (QStringList{QStringLiteral("REV"), QStringLiteral("TIED")}));
    // Column 4 is the model, which tells the revisions of one serial apart.
    QCOMPARE(page->table()->item(0, 4)->text(), QStringLiteral("rev 4"));
    QCOMPARE(page->table()->item(1, 4)->text(), QStringLiteral("high key"));
    QCOMPARE(page->form()->lblEntries->text(), QStringLiteral("Showing 1 to 2 of 2 entries"));
}

// Typing lists with the text as typed; paging with the text trimmed.
void tst_PazzikMeterDb::pagingUsesTheTrimmedSearch()
{
    storeMeters(13);
    u_MeterDb* page = open();
    page->form()->txtSearch->setText(QStringLiteral("Model 1 "));
    // Model 1 exists, but nothing follows the 1 in the stored name, so the trailing space finds
    // nothing.
    QCOMPARE(serialsShown(page), QStringList());
    page->form()->txtSearch->setText(QStringLiteral("M"));
    // Thirteen meters match M, so F4 moves to the second page and leaves F3 something to go back
    // to.
    QVERIFY(page->handleKey(Qt::Key_F4));
    // With signals blocked the text changes without a new listing, so the next query is the one
    // that paging makes.
    page->form()->txtSearch->blockSignals(true);
    page->form()->txtSearch->setText(QStringLiteral("M1 "));
    page->form()->txtSearch->blockSignals(false);
    QVERIFY(page->handleKey(Qt::Key_F3));
    // Going back lists with M1, which finds 10 to 13. With the space kept, "M1 " would find none.
    QCOMPARE(serialsShown(page), (QStringList{"M10", "M11", "M12", "M13"}));
}

void tst_PazzikMeterDb::lastTestDateInLocalTime()
{
    // Gives the meter M01 with key 1001, the pair that the result row below refers to.
    storeMeters(1);
    // Foreign keys are not enforced by the shell's connection: the result
    // only needs its serial and end time here.
    QCOMPARE(shell(QStringLiteral(
                 "INSERT INTO MeterSequenceResult (recordKey, sequenceResultId, meterKey, meterSerial, service, "
                 "sequenceName, socketSerial, deviceSerial, deviceModel, deviceSoftwareRev, deviceCalDate, userName, "
                 "startTime, endTime, tolerance, insertedBy, insertedDateTime, dirty) VALUES (77, 'r1', 1001, 'M01', "
                 "'s', 'q', 'k', 'd', 'm', 'v', '2024-01-01 00:00:00.000', 'u', '2024-03-04 05:00:00.000', "
                 "'2024-03-04 05:06:07.008', 0.5, 'shell', '2024-03-04 05:06:07.008', 0);")),
             QStringList());
    u_MeterDb* page = open();
    // The stored text is UTC. Converting the expected time here too makes the test hold in
    // whatever zone it runs.
    const QDateTime utc(QDate(2024, 3, 4), QTime(5, 6, 7, 8), Qt::UTC);
    QCOMPARE(page->table()->item(0, 11)->text(), utc.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
    QCOMPARE(page->table()->item(0, 1)->text(), QStringLiteral("9S"));
    QCOMPARE(page->table()->item(0, 6)->text(), QStringLiteral("No"));
    // The date column is searched as its stored text.
    page->form()->txtSearch->setText(QStringLiteral("2024-03-04 05:06"));
    // The cell shows local time but the search looks at the stored UTC text, so the UTC hour finds
    // the meter even where the cell shows another.
    QCOMPARE(serialsShown(page), QStringList{QStringLiteral("M01")});
}

void tst_PazzikMeterDb::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("title");
    QTest::newRow("Return opens the selected meter") << int(Qt::Key_Return) << true << "u_MeterInfoEditor"
                                                     << "EDIT METER INFO";
    // With nothing selected the key still counts as handled, but the page stays.
    QTest::newRow("Return without a selection") << int(Qt::Key_Return) << false << "u_MeterDb" << "METER DATABASE";
    QTest::newRow("F1 opens a new meter") << int(Qt::Key_F1) << false << "u_MeterInfoEditor" << "NEW METER INFO";
    // An empty title means that the title is not checked.
    QTest::newRow("F2 opens the results") << int(Qt::Key_F2) << true << "u_MeterSeqResultDb" << "";
    QTest::newRow("PageUp") << int(Qt::Key_PageUp) << true << "u_MainMenu" << "MAIN MENU";
}

void tst_PazzikMeterDb::keys()
{
    QFETCH(int, key);
    QFETCH(bool, selected);
    QFETCH(QString, page);
    QFETCH(QString, title);
    storeMeters(2);
    u_MeterDb* list = open();
    // Opening the page selects the first row, so a case without a selection has to clear it.
    if (!selected)
        list->table()->clearSelection();
    else
        list->table()->selectRow(1);
    QVERIFY(list->handleKey(key));
    QCOMPARE(window->getCurrentPage(), page);
    if (!title.isEmpty())
        QCOMPARE(window->getPageTitle(), title);
    if (page == QLatin1String("u_MeterInfoEditor") && selected) {
        auto* serial = window->getPageWidget(page)->findChild<QLineEdit*>(QStringLiteral("txtSerialNo"));
        // The editor has to hold the second meter, M02, and not the first in the list.
        QCOMPARE(serial->text(), QStringLiteral("M02"));
    }
}

void tst_PazzikMeterDb::highlightSelectsTheSavedMeter()
{
    storeMeters(4);
    u_MeterDb* page = open();
    page->highlightMeter(QStringLiteral("M03"));
    QCOMPARE(page->table()->selectedItems().value(0)->row(), 2);
    // M3 is no stored serial; it only resembles M03. Without an exact match the selection stays on
    // row 2.
    page->highlightMeter(QStringLiteral("M3"));
    QCOMPARE(page->table()->selectedItems().value(0)->row(), 2);
}

ORVANE_TEST_MAIN(tst_PazzikMeterDb)
#include "tst_PazzikMeterDb.moc"
