/*
 * Drives the results page through a real window with key presses and compares what its table,
 * label and function keys show with rows written beforehand. The rows are inserted once, before
 * the first test, into a database file under a temporary root, and the tests share that file. Each
 * test then builds its own window through show(), which also loads a meter into the page, and
 * cleanup() tears it down again. Expected values are mostly record keys, read from the hidden last
 * column. A test that changes the database puts it back at its end, since the tests after it count
 * on the same rows.
 */
#include "helpers/DbTestFiles.h"
#include "helpers/ScriptedPazzikCore.h"
#include "helpers/TestRegistry.h"

#include "Common/drivers/RootPath.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "ui/results/Ui_u_MeterSeqResultDb.h"
#include "ui/results/u_MeterSeqResultDb.h"
#include "ui/results/u_MeterTestResult.h"
#include "ui/results/u_SequenceSummary.h"

#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// The results browser on a database written by the sqlite3 shell: one
// meter's results nine to a page, newest performed first, other meters'
// results never among them, and a chosen one opened in the summary.
class tst_PazzikMeterSeqResultDb : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs private slots as tests in the order declared, apart from these two:
    // initTestCase() runs once before them and cleanup() after each one, also after each data row.
    void initTestCase();
    void cleanup();

    void pagesNewestFirst();
    // Supplies the rows for the slot of the same name without the suffix, so the two names must
    // change together.
    void listsOnlyTheMeter_data();
    void listsOnlyTheMeter();
    void emptiedPageStepsBack();
    void newMeterStartsAtTheFirstPage();
    void viewOpensTheSummary();
    void viewOfAResultGoneDoesNothing();
    void everyKeyIsTaken();

private:
    // Runs the statements on the page's database file.
    static void sqlite(const QString& statements)
    {
        // The statements travel as one argument with no command shell between, so only SQL quoting
        // matters. Waiting for the exit means the rows are written before the page next reads
        // them.
        QProcess shell;
        shell.start(QStringLiteral("sqlite3"), {dbFile(), statements});
        QVERIFY(shell.waitForFinished(30000));
        QVERIFY2(shell.exitCode() == 0, shell.readAllStandardError().constData());
    }
    // Resolved on each call rather than stored, because the root is only set in initTestCase().
    static QString dbFile() { return RootPath::resolve(QStringLiteral("/home/root/Pazzik/Pazzik.db")); }
    // One row is one revision of a meter; a serial may have several, told apart by inserted, and
    // dirty = 1 marks a revision as deleted.
    static QString meter(qint64 key, const QString& serial, int form, const QString& inserted, int dirty = 0)
    {
        // The arg() calls fill the lowest marker left in the whole text, including text already
        // filled in. A serial may therefore end in "%", as "O'Neil%" does, but must not hold "%"
        // followed by a digit, or a later value would land inside it. Quotes are doubled for SQL:
        // O'Neil% is written as O''Neil%.
        return QStringLiteral("INSERT INTO Meter (recordKey, meterSerial, meterForm, meterBase, meterKh, meterKt, "
                              "meterClass, meterTA, meterAccuracyClass, insertedBy, insertedDateTime, dirty) "
                              "VALUES (%1, '%2', %3, 'S', 1.8, 1.8, 200, 30, 0.5, 'u', '%4', %5);")
            .arg(key)
            .arg(QString(serial).replace(QLatin1Char('\''), QStringLiteral("''")))
            .arg(form)
            .arg(inserted)
            .arg(dirty);
    }
    // The time given as end serves as start, end and insertion time alike. Rows with the same id
    // are revisions of one result, which emptiedPageStepsBack() uses to delete one. The limit on
    // "%" in a serial is the same as in meter().
    static QString result(qint64 key, const QString& id, qint64 meterKey, const QString& serial, const QString& end,
                          double averageError, int dirty = 0)
    {
        return QStringLiteral(
                   "INSERT INTO MeterSequenceResult (recordKey, sequenceResultId, meterKey, meterSerial, service, "
                   "sequenceName, socketSerial, deviceSerial, deviceModel, deviceSoftwareRev, deviceCalDate, userName, "
                   "startTime, endTime, tolerance, averageError, passed, insertedBy, insertedDateTime, dirty) VALUES "
                   "(%1, '%2', %3, '%4', '4-Wire, Wye', 'Q', 'S-1', 'SN7', 'PZ-3', '3.1.8r', '2024-01-01 00:00:00.000', "
                   "'tech', '%5', '%5', 0.5, %6, 1, 'u', '%5', %7);")
            .arg(key)
            .arg(id)
            .arg(meterKey)
            .arg(QString(serial).replace(QLatin1Char('\''), QStringLiteral("''")))
            .arg(end)
            .arg(averageError)
            .arg(dirty);
    }
    // Pads the day to two digits, so day(3) gives 2024-03-03 10:00:00.000 and the texts sort in
    // time order. d has to be a day of March, 1 to 31.
    static QString day(int d) { return QStringLiteral("2024-03-%1 10:00:00.000").arg(d, 2, 10, QLatin1Char('0')); }
    // Call it once per test and before entries(): it sets window and core, and a second call would
    // overwrite the pointers that cleanup() deletes. The page is opened first and given its meter
    // afterwards.
    u_MeterSeqResultDb* show(const QString& serial)
    {
        window = ScriptedPazzikCore::startWindow(PazzikConfig(), ScriptedPazzikCore::defaultFixed(), percentError());
        core = new ScriptedPazzikCore(window);
        window->gotoPage(QStringLiteral("u_MeterSeqResultDb"), true);
        auto* page = qobject_cast<u_MeterSeqResultDb*>(window->getPageWidget(QStringLiteral("u_MeterSeqResultDb")));
        Meter m;
        m.meterSerial = serial;
        page->loadSeqResultsByMeter(m);
        return page;
    }
    // The expected texts are percentages, such as "1.0 %" in the list and "0.125%" in the summary,
    // so registration is switched off.
    static PazzikPreferences percentError()
    {
        PazzikPreferences prefs;
        prefs.useRegistration = false;
        return prefs;
    }
    // Reads the cells from top to bottom, so comparing the list checks order as well as content.
    // Every row needs an item in column c; column 7 holds the record key.
    static QStringList column(const u_CustomTableWidget* table, int c)
    {
        QStringList values;
        for (int r = 0; r < table->rowCount(); ++r)
            values << table->item(r, c)->text();
        return values;
    }
    QString entries() const
    {
        auto* page = qobject_cast<u_MeterSeqResultDb*>(window->getPageWidget(QStringLiteral("u_MeterSeqResultDb")));
        return page->form()->lblEntries->text();
    }

    // Holds the database for the whole run and is removed with the test object.
    QTemporaryDir root;
    // Both are null between tests; show() creates them and cleanup() deletes them.
    u_MainWindow* window = nullptr;
    ScriptedPazzikCore* core = nullptr;
};

void tst_PazzikMeterSeqResultDb::initTestCase()
{
    // A skip here skips every test of the class, as none can run without its rows.
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        QSKIP("needs the sqlite3 shell");
    // The root has to be set before dbFile() is first used, and the folder has to exist before the
    // seed is copied into it. The copy must bring the tables along, since the statements below
    // only insert.
    RootPath::setRoot(root.path());
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Pazzik")));
    DbTestFiles::seedCopy(dbFile());
    QString sql = meter(1, "M-100", 16, "2024-01-01 00:00:00.000") + meter(2, "M_1", 9, "2024-01-01 00:00:00.000")
                  + meter(3, "MX1", 9, "2024-01-01 00:00:00.000") + meter(4, "O'Neil%", 2, "2024-01-01 00:00:00.000")
                  + meter(5, "GONE", 2, "2024-01-01 00:00:00.000")
                  // Its newest revision marks it deleted.
                  + meter(6, "GONE", 2, "2024-02-01 00:00:00.000", 1);
    // Ten results of M-100, saved in an order other than performed.
    static const int days[] = {5, 1, 9, 3, 7, 2, 10, 4, 8, 6};
    // Key, id, end time and average all follow from the day: day 10 becomes key 110, id R10 and
    // average 1.0. The expected lists can so be read as days, 110 down to 101.
    for (int i = 0; i < 10; ++i)
        sql += result(100 + days[i], QStringLiteral("R%1").arg(days[i]), 1, "M-100", day(days[i]), days[i] / 10.0);
    // Result 203 is itself not deleted and points at the older revision of GONE, so it stays
    // hidden only if the meter's newest revision decides.
    sql += result(200, "X1", 3, "MX1", day(1), 1) + result(201, "U1", 2, "M_1", day(2), 2)
           + result(202, "Q1", 4, "O'Neil%", day(3), 3) + result(203, "G1", 5, "GONE", day(4), 4)
           // After today: not performed yet as far as the listing goes.
           + result(204, "F1", 1, "M-100", QStringLiteral("2999-01-01 10:00:00.000"), 9);
    // The newest result has one test, with its target and snapshot.
    sql += QStringLiteral(
        "INSERT INTO WfgTarget (recordKey, insertedBy, insertedDateTime) VALUES (300, 'u', '2024-03-10 10:00:00.000');"
        "INSERT INTO MetrologyResult (recordKey, insertedBy, insertedDateTime) VALUES (301, 'u', "
        "'2024-03-10 10:00:00.000');"
        "INSERT INTO MeterTestResult (recordKey, meterSequenceResultKey, testIndex, testIteration, testType, tag, "
        "tolerance, wfgTargetName, wfgTargetKey, measureType, metrologyResultKey, pulses, percentError, passed, "
        "testError, insertedBy, insertedDateTime) VALUES (302, 110, 0, 0, 'MeterAccuracy', 'FL ACC', 0.5, 'FL', 300, "
        "'Wh', 301, 5, 0.125, 1, '', 'u', '2024-03-10 10:00:00.000');");
    sqlite(sql);
}

void tst_PazzikMeterSeqResultDb::cleanup()
{
    // The core was built on the window, so it goes first. Nulling the pointers lets a test that
    // never called show() pass through here harmlessly.
    delete core;
    core = nullptr;
    delete window;
    window = nullptr;
    QApplication::processEvents();
}

void tst_PazzikMeterSeqResultDb::pagesNewestFirst()
{
    u_MeterSeqResultDb* page = show(QStringLiteral("M-100"));
    QCOMPARE(window->getPageTitle(), QStringLiteral("METER SEQUENCE RESULTS"));
    const u_CustomTableWidget* table = page->table();
    QCOMPARE(table->rowCount(), 9);
    QCOMPARE(column(table, 7), (QStringList{"110", "109", "108", "107", "106", "105", "104", "103", "102"}));
    // Tolerance 0.5 and average 10 / 10.0 appear as "0.5 %" and "1.0 %", and model and serial
    // number are joined into one cell.
    QCOMPARE(table->getRow(0), (QStringList{"M-100", "tech", "4-Wire, Wye", "PZ-3 - SN7", "0.5 %", "1.0 %", "Passed",
                                            "110"}));
    QVERIFY(table->isColumnHidden(7));
    // Ten, not eleven: result 204, dated 2999, is left out of the count as well as the rows.
    QCOMPARE(entries(), QStringLiteral("Showing 1 to 9 of 10 entries"));
    QCOMPARE(window->getButtonText(Iu_Page::F1), QStringLiteral("VIEW"));
    QCOMPARE(window->getButtonText(Iu_Page::F4), QStringLiteral("NEXT"));
    QVERIFY(!window->isButtonEnabled(Iu_Page::F3));
    QCOMPARE(window->getButtonText(Iu_Page::F3), QString());
    QTest::keyClick(page, Qt::Key_F4);
    QCOMPARE(column(table, 7), QStringList{"101"});
    QCOMPARE(entries(), QStringLiteral("Showing last entry of 10 entries"));
    QCOMPARE(window->getButtonText(Iu_Page::F3), QStringLiteral("PREV"));
    QVERIFY(window->isButtonEnabled(Iu_Page::F3));
    QVERIFY(!window->isButtonEnabled(Iu_Page::F4));
    QTest::keyClick(page, Qt::Key_F3);
    QCOMPARE(table->rowCount(), 9);
    QCOMPARE(page->offset(), 0);
    // Lets pending layout and painting finish before the window is grabbed for the picture.
    QApplication::processEvents();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../artefacts/pazzik");
    QDir().mkpath(folder);
    window->grab().save(folder + QStringLiteral("/ui-800x480-u_MeterSeqResultDb.png"));
}

void tst_PazzikMeterSeqResultDb::listsOnlyTheMeter_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("entries");
    // "_" and "%" would match MX1's and every serial's results as a pattern.
    QTest::newRow("underscore") << "M_1" << QStringList{"201"} << "Showing 1 entry";
    QTest::newRow("quote and percent") << "O'Neil%" << QStringList{"202"} << "Showing 1 entry";
    QTest::newRow("a meter whose newest revision is deleted") << "GONE" << QStringList() << "No entry found in the database";
    // Spliced into the statement as text, this serial would close the literal and 1=1 would match
    // every meter. An empty list shows it is compared as a plain value.
    QTest::newRow("no such meter") << "' OR 1=1 --" << QStringList() << "No entry found in the database";
    // SQLite's LIKE ignores ASCII case by default and would find M-100 here.
    QTest::newRow("case matters") << "m-100" << QStringList() << "No entry found in the database";
}

void tst_PazzikMeterSeqResultDb::listsOnlyTheMeter()
{
    QFETCH(QString, serial);
    QFETCH(QStringList, keys);
    QFETCH(QString, entries);
    u_MeterSeqResultDb* page = show(serial);
    QCOMPARE(column(page->table(), 7), keys);
    // The fetched variable hides the method of the same name, hence this->.
    QCOMPARE(this->entries(), entries);
    QCOMPARE(window->isButtonEnabled(Iu_Page::F1), !keys.isEmpty());
    // None of these meters fills more than one page, so there is nothing to step to in either
    // direction.
    QVERIFY(!window->isButtonEnabled(Iu_Page::F3));
    QVERIFY(!window->isButtonEnabled(Iu_Page::F4));
    if (keys.isEmpty())
        QCOMPARE(window->getButtonText(Iu_Page::F1), QString());
}

void tst_PazzikMeterSeqResultDb::emptiedPageStepsBack()
{
    u_MeterSeqResultDb* page = show(QStringLiteral("M-100"));
    QVERIFY(window->isButtonEnabled(Iu_Page::F4));
    // Deleted elsewhere meanwhile: the one result of the second page.
    sqlite(result(400, "R1", 1, "M-100", day(1), 0.1, 1).replace(day(1) + QStringLiteral("', 1);"),
                                                                   QStringLiteral("2024-03-30 00:00:00.000', 1);")));
    // The page still believes in ten results and steps to offset 9, finds nothing there and falls
    // back to offset 0.
    QTest::keyClick(page, Qt::Key_F4);
    QCOMPARE(page->offset(), 0);
    QCOMPARE(page->table()->rowCount(), 9);
    QCOMPARE(entries(), QStringLiteral("Showing 1 to 9 of 9 entries"));
    QVERIFY(!window->isButtonEnabled(Iu_Page::F4));
    // Without the newer revision, result 101 counts again, which the next test needs for its
    // second page.
    sqlite(QStringLiteral("DELETE FROM MeterSequenceResult WHERE recordKey = 400;"));
}

void tst_PazzikMeterSeqResultDb::newMeterStartsAtTheFirstPage()
{
    u_MeterSeqResultDb* page = show(QStringLiteral("M-100"));
    QTest::keyClick(page, Qt::Key_F4);
    // The offset counts rows from zero, so the second page of nine starts at 9.
    QCOMPARE(page->offset(), 9);
    window->gotoPage(QStringLiteral("u_MeterDb"), false);
    // As the meter database opens it: with refresh, then the meter.
    window->gotoPage(QStringLiteral("u_MeterSeqResultDb"), true);
    Meter other;
    other.meterSerial = QStringLiteral("M_1");
    page->loadSeqResultsByMeter(other);
    QCOMPARE(page->offset(), 0);
    QCOMPARE(column(page->table(), 7), QStringList{"201"});
    // Back without refresh: the list as it was left.
    window->gotoPage(QStringLiteral("u_MeterDb"), false);
    window->gotoPage(QStringLiteral("u_MeterSeqResultDb"), false);
    QCOMPARE(column(page->table(), 7), QStringList{"201"});
    Meter first;
    first.meterSerial = QStringLiteral("M-100");
    // Returning to the longer list must bring its second page back too, with result 101 alone on
    // it.
    page->loadSeqResultsByMeter(first);
    QTest::keyClick(page, Qt::Key_F4);
    QCOMPARE(column(page->table(), 7), QStringList{"101"});
}

void tst_PazzikMeterSeqResultDb::viewOpensTheSummary()
{
    u_MeterSeqResultDb* page = show(QStringLiteral("M-100"));
    // The live status differs from the stored result in service and form, so the values checked
    // further down can only come from the database.
    PazzikStatus s;
    s.activeService = QStringLiteral("2-Wire, 1 Ph");
    s.meterForm = 2;
    core->status(s);
    page->table()->selectRow(0);
    QTest::keyClick(page, Qt::Key_F1);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SequenceSummary"));
    auto* summary = qobject_cast<u_SequenceSummary*>(window->getPageWidget(QStringLiteral("u_SequenceSummary")));
    QVERIFY(summary->isFromDatabase());
    QCOMPARE(summary->shownResult().recordKey, qint64(110));
    // Index and iteration are stored as 0 and 0 but shown counted from one, as "1-1".
    QCOMPARE(summary->table()->getRow(0), (QStringList{"1-1", "FL", "ACC", "PASS", "0.125%", "5 pulses"}));
    // Reviewed, it shows under the result's service and its meter's form.
    QApplication::setActiveWindow(window);
    // A widget can hold focus only in the active window, and focus may arrive after some events,
    // so the check retries. The current cell then picks the test that F3 opens.
    summary->table()->setFocus();
    QTRY_VERIFY(summary->table()->hasFocus());
    summary->table()->setCurrentCell(0, 0);
    QTest::keyClick(summary, Qt::Key_F3);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_MeterTestResult"));
    auto* reviewed = qobject_cast<u_MeterTestResult*>(window->getPageWidget(QStringLiteral("u_MeterTestResult")));
    QCOMPARE(reviewed->shownService(s), QStringLiteral("4-Wire, Wye"));
    QCOMPARE(int(reviewed->shownMeterForm(s)), 16);
    // And back: the summary, then the list as it was.
    QTest::keyClick(reviewed, Qt::Key_F4);
    QTest::keyClick(summary, Qt::Key_F4);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_MeterSeqResultDb"));
    QCOMPARE(page->table()->rowCount(), 9);
}

void tst_PazzikMeterSeqResultDb::viewOfAResultGoneDoesNothing()
{
    u_MeterSeqResultDb* page = show(QStringLiteral("M_1"));
    QCOMPARE(column(page->table(), 7), QStringList{"201"});
    // Changing the key under the open list leaves a row whose key 201 no longer finds a record, as
    // if the result had been removed.
    sqlite(QStringLiteral("UPDATE MeterSequenceResult SET recordKey = 901 WHERE recordKey = 201;"));
    page->table()->selectRow(0);
    QTest::keyClick(page, Qt::Key_F1);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_MeterSeqResultDb"));
    // The listing tests expect key 201 for M_1, so it is restored.
    sqlite(QStringLiteral("UPDATE MeterSequenceResult SET recordKey = 201 WHERE recordKey = 901;"));
}

void tst_PazzikMeterSeqResultDb::everyKeyIsTaken()
{
    u_MeterSeqResultDb* page = show(QStringLiteral("M-100"));
    // Keys without a use on this page still report as handled and leave the page where it is.
    for (int key : {int(Qt::Key_F2), int(Qt::Key_F5), int(Qt::Key_A), int(Qt::Key_Return)})
        QVERIFY(page->handleKey(key));
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_MeterSeqResultDb"));
    // Page Up is the way back to the meter list.
    QVERIFY(page->handleKey(Qt::Key_PageUp));
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_MeterDb"));
}

// The class is declared in a .cpp file, so its moc output has to be included here, after the
// declaration.
ORVANE_TEST_MAIN(tst_PazzikMeterSeqResultDb)
#include "tst_PazzikMeterSeqResultDb.moc"
