/*
 * Drives the database viewer and the log viewer through a real main window and checks what they
 * show against data prepared outside the pages. The database is built once by the sqlite3 shell
 * and stays the same source for the whole run, while each test gets a new window with the database
 * page already open. Log tests write their own files first, then open the log page and press keys
 * through its handler. Expected orders come from Python's sort and from ls, so the pages are
 * compared with independent results.
 */
#include "helpers/DebianPython.h"
#include "helpers/TestRegistry.h"
#include "helpers/PageRequests.h"
#include "helpers/ScratchRoot.h"
#include "helpers/ScriptedKevaruCore.h"

#include "Common/ui/utils/u_CustomTableWidget.h"
#include "ui/diagnostics/Ui_u_ViewDbDiag.h"
#include "ui/diagnostics/Ui_u_ViewLogsDiag.h"
#include "Linux/ui/diagnostics/DbViewerPage.h"
#include "ui/diagnostics/u_ViewLogsDiag.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStackedWidget>
#include <QTextBlock>
#include <QtTest>

// The library's viewer, as the page table makes it for this program.
using DbViewer = DbViewerPage<u_Page, Ui_u_ViewDbDiag>;

// The database and log viewers on a scratch root: a database made by the
// sqlite3 shell and a log folder of files with set modification times.
class tst_u_DiagViewers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tablesInSortedOrder();
    void pagesOfTwelve_data();
    void pagesOfTwelve();
    void passwordMaterialIsHidden();
    void noTableEmptiesAndKeepsTheKeys();

    void logsNewestFirst();
    void textEndsAtZeroByte_data();
    void textEndsAtZeroByte();
    void contentKeysAndBack();
    void search_data();
    void search();

private:
    // Runs a program to its end and returns its standard output as text. Closing the write channel
    // gives the child end of input, so one that reads its input can finish. Trimming drops the
    // last newline, so splitting the result into lines gives no empty last entry. A program that
    // cannot start gives an empty string.
    static QString run(const QString& program, const QStringList& arguments, const QByteArray& input = QByteArray())
    {
        QProcess process;
        process.start(program, arguments);
        process.write(input);
        process.closeWriteChannel();
        process.waitForFinished();
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }
    // Creates a log file that looks ageSeconds old. A failed open marks the test as failed but
    // returns only from this helper.
    void writeLog(const QString& name, const QByteArray& content, int ageSeconds)
    {
        const QString path = u_ViewLogsDiag::logFolder() + QLatin1Char('/') + name;
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Buffered bytes must reach the file before its time is set; written later, on close, they
        // would move the modification time back to now.
        file.flush();
        file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime);
    }
    // Shows the log page and returns its widget. Tests write their files before calling this, so
    // that the list can include them.
    u_ViewLogsDiag* openLogs()
    {
        window->gotoPage(QStringLiteral("u_ViewLogsDiag"), true);
        return qobject_cast<u_ViewLogsDiag*>(window->getPageWidget(QStringLiteral("u_ViewLogsDiag")));
    }

    // Made once and kept for all tests, so log files written by one test are still in the folder
    // for the next.
    std::unique_ptr<ScratchRoot> root;
    QString dbPath;
    // This and core are created in init() and deleted in cleanup() for each test; db is looked up
    // again each time.
    u_MainWindow* window = nullptr;
    ScriptedKevaruCore* core = nullptr;
    DbViewer* db = nullptr;
};

// A skip here skips every test of the class, since they all need the database that the shell
// builds.
void tst_u_DiagViewers::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        QSKIP("the sqlite3 shell is not installed");
    // One root for the run: the pages' database handle lives as long as the process.
    root = std::make_unique<ScratchRoot>();
    // The folders have to exist before the shell runs: SQLite creates a missing database file but
    // not its directory.
    root->makeDir(QStringLiteral("/home/root/Kevaru/logs"));
    dbPath = root->path(QStringLiteral("/home/root/Kevaru/Kevaru.db"));
    // The tables are created out of alphabetical order, zeta first and Alpha last, so a list in
    // creation order differs from a sorted one.
    QString sql = QStringLiteral(
        "CREATE TABLE zeta (a TEXT);\n"
        "CREATE TABLE User (recordKey INTEGER, userName TEXT, firstName TEXT, lastName TEXT, salt TEXT,"
        " hashedPassword TEXT, isAdmin INTEGER, insertedBy TEXT, insertedDateTime TEXT, dirty INTEGER);\n"
        "INSERT INTO User VALUES (1, 'TECH 1', 'A', 'B', 'c2FsdA==', 'aGFzaA==', 0, 'ORVANE', '', 0);\n"
        "CREATE TABLE LocationCodeLibrary (recordKey INTEGER, locationCode TEXT, insertedBy TEXT,"
        " insertedDateTime TEXT, dirty INTEGER);\n"
        "CREATE TABLE Tag (recordKey INTEGER, tagName TEXT, insertedDateTime TEXT, insertedBy TEXT, dirty INTEGER);\n"
        "CREATE TABLE Alpha (a TEXT);\n");
    // Twelve rows fill one page exactly; the thirteen rows of Tag below leave one for a second
    // page. Both places of %1 take the same number, as in (3, 'LC3', ...).
    for (int i = 1; i <= 12; ++i)
        sql += QStringLiteral("INSERT INTO LocationCodeLibrary VALUES (%1, 'LC%1', NULL, '', 0);\n").arg(i);
    for (int i = 1; i <= 13; ++i)
        sql += QStringLiteral("INSERT INTO Tag VALUES (%1, 'T%1', '', 'X', 0);\n").arg(i);
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {dbPath});
    shell.write(sql.toUtf8());
    shell.closeWriteChannel();
    QVERIFY(shell.waitForFinished());
    QCOMPARE(shell.exitCode(), 0);
}

void tst_u_DiagViewers::init()
{
    window = ScriptedKevaruCore::startWindow();
    core = new ScriptedKevaruCore(window);
    window->gotoPage(QStringLiteral("u_ViewDbDiag"), true);
    // A class template cannot carry Q_OBJECT, so qobject_cast has no meta-object for this type and
    // dynamic_cast is used.
    db = dynamic_cast<DbViewer*>(window->getPageWidget(QStringLiteral("u_ViewDbDiag")));
    QVERIFY(db);
}

void tst_u_DiagViewers::cleanup()
{
    // The core was built on the window, so it goes first.
    delete core;
    delete window;
    QApplication::processEvents();
}

// Compares the combo box with the names Python reads from the same file. Of the tables made here
// the order is Alpha, LocationCodeLibrary, Tag, User, zeta.
void tst_u_DiagViewers::tablesInSortedOrder()
{
    const QString sorted = run(debianPython(), {QStringLiteral("-c"), QStringLiteral(
        "import sqlite3,sys\nc=sqlite3.connect(sys.argv[1])\n"
        "print('\\n'.join(sorted(r[0] for r in c.execute(\"SELECT name FROM sqlite_master WHERE type='table'\"))))"),
        dbPath});
    QStringList shown;
    QComboBox* box = db->form()->cmbDbTables;
    for (int i = 0; i < box->count(); ++i)
        shown << box->itemText(i);
    // Entry 0 is the "---" line that stands for no table, ahead of the sorted names.
    QCOMPARE(shown, QStringList{QStringLiteral("---")} + sorted.split(QLatin1Char('\n')));
    QVERIFY(shown.indexOf(QStringLiteral("zeta")) > shown.indexOf(QStringLiteral("User")));
}

void tst_u_DiagViewers::pagesOfTwelve_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("next");
    QTest::newRow("12 rows") << "LocationCodeLibrary" << 12 << false;
    QTest::newRow("13 rows") << "Tag" << 12 << true;
}

// Checks the page limit on both sides: a full single page offers no next page, while 13 rows give
// pages of 12 and 1.
void tst_u_DiagViewers::pagesOfTwelve()
{
    QFETCH(QString, table);
    QFETCH(int, rows);
    QFETCH(bool, next);
    db->form()->cmbDbTables->setCurrentText(table);
    QCOMPARE(db->table()->rowCount(), rows);
    QCOMPARE(window->isButtonEnabled(Iu_Page::F5), next);
    QVERIFY(!window->isButtonEnabled(Iu_Page::F4));
    QCOMPARE(db->table()->horizontalHeaderItem(1)->text(), table == QLatin1String("Tag") ? "tagName" : "locationCode");
    if (!next)
        return;
    db->handleKey(Qt::Key_F5);
    QCOMPARE(db->table()->rowCount(), 1);
    QCOMPARE(db->table()->getRow(0).value(1), QStringLiteral("T13"));
    QCOMPARE(window->getButtonText(Iu_Page::F4), QStringLiteral("PREV"));
    QVERIFY(!window->isButtonEnabled(Iu_Page::F5));
    // The key goes straight to the page, past the disabled button, so the page itself has to stay
    // on its last page.
    db->handleKey(Qt::Key_F5);
    QCOMPARE(db->table()->rowCount(), 1);
    db->handleKey(Qt::Key_F4);
    QCOMPARE(db->table()->rowCount(), 12);
    QCOMPARE(db->table()->getRow(0).value(1), QStringLiteral("T1"));
}

void tst_u_DiagViewers::passwordMaterialIsHidden()
{
    db->form()->cmbDbTables->setCurrentText(QStringLiteral("User"));
    const QStringList row = db->table()->getRow(0);
    QCOMPARE(row.value(1), QStringLiteral("TECH 1"));
    QVERIFY(!row.contains(QStringLiteral("c2FsdA==")));
    QVERIFY(!row.contains(QStringLiteral("aGFzaA==")));
    // Column 4 is salt, counting from recordKey as 0; the mask takes its place, so the column is
    // still there.
    QCOMPARE(row.value(4), QStringLiteral("********"));
}

void tst_u_DiagViewers::noTableEmptiesAndKeepsTheKeys()
{
    db->form()->cmbDbTables->setCurrentText(QStringLiteral("Tag"));
    QVERIFY(window->isButtonEnabled(Iu_Page::F5));
    // Going back to "---" clears the rows but leaves F5 enabled, as it was for Tag.
    db->form()->cmbDbTables->setCurrentIndex(0);
    QCOMPARE(db->table()->rowCount(), 0);
    QVERIFY(window->isButtonEnabled(Iu_Page::F5));
}

void tst_u_DiagViewers::logsNewestFirst()
{
    writeLog(QStringLiteral("Log_old.log"), "old\n", 300);
    writeLog(QStringLiteral("Log_new.log"), "new\n", 10);
    // The length is given because the content holds zero bytes, at which a plain C string would
    // end. Its age of 100 seconds puts this file between the other two.
    writeLog(QStringLiteral("archiveDb-1.db"), QByteArray("SQLite format 3\0\x10\x00", 18), 100);
    u_ViewLogsDiag* page = openLogs();
    // ls -t lists newest first. Taking the whole folder as the expected list also covers files
    // other than the three written here.
    const QStringList byTime = run(QStringLiteral("ls"), {QStringLiteral("-t"), u_ViewLogsDiag::logFolder()})
                                   .split(QLatin1Char('\n'));
    QStringList shown;
    for (int row = 0; row < page->list()->rowCount(); ++row)
        shown << page->list()->getRow(row).value(0);
    QCOMPARE(shown, byTime);
    QCOMPARE(page->list()->currentRow(), 0);
    QCOMPARE(window->getButtonText(Iu_Page::F1), QStringLiteral("VIEW"));
}

void tst_u_DiagViewers::textEndsAtZeroByte_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("shown");
    QTest::newRow("zero inside") << QByteArray("first\nsecond\0hidden\n", 20) << "first\nsecond";
    QTest::newRow("archived database") << QByteArray("SQLite format 3\0\x10\x00\x01", 19) << "SQLite format 3";
    QTest::newRow("plain") << QByteArray("line\n") << "line\n";
    // With no zero byte to stop at, the text is cut at the read limit, so the ten extra characters
    // are missing.
    QTest::newRow("no zero, beyond the bound") << QByteArray(int(u_ViewLogsDiag::readLimitBytes) + 10, 'a')
                                                << QString(int(u_ViewLogsDiag::readLimitBytes), QLatin1Char('a'));
}

void tst_u_DiagViewers::textEndsAtZeroByte()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, shown);
    const QString path = root->path(QStringLiteral("/zero.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Closing writes out the buffered content before readLogText opens the same path.
    file.close();
    QCOMPARE(u_ViewLogsDiag::readLogText(path), shown);
}

void tst_u_DiagViewers::contentKeysAndBack()
{
    // Age 0 makes this the newest file, so it is in row 0, the row that Return opens.
    writeLog(QStringLiteral("Log_keys.log"), QByteArray("line\n").repeated(500), 0);
    u_ViewLogsDiag* page = openLogs();
    QCOMPARE(page->list()->getRow(0).value(0), QStringLiteral("Log_keys.log"));
    page->handleKey(Qt::Key_Return);
    const Ui_u_ViewLogsDiag* f = page->form();
    QCOMPARE(f->stackedWidget->currentIndex(), 1);
    // The document's character count includes a closing paragraph separator, so the last cursor
    // position is one less: 2500 characters count as 2501.
    QCOMPARE(f->textEdit->textCursor().position(), f->textEdit->document()->characterCount() - 1);
    QCOMPARE(window->getButtonText(Iu_Page::F2), QStringLiteral("MOVE TO END"));
    page->handleKey(Qt::Key_F1);
    QCOMPARE(f->textEdit->textCursor().position(), 0);
    // Page Up leaves the text for the list but stays on the same page, and F1 is labelled VIEW
    // again.
    page->handleKey(Qt::Key_PageUp);
    QCOMPARE(f->stackedWidget->currentIndex(), 0);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_ViewLogsDiag"));
    QCOMPARE(window->getButtonText(Iu_Page::F1), QStringLiteral("VIEW"));
}

void tst_u_DiagViewers::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<int>("startAt");
    QTest::addColumn<int>("foundAt");
    // "alpha\nBETA\ngamma\nbeta\n": BETA at 6, beta at 17.
    QTest::newRow("forwards wraps to the start") << "beta" << false << 20 << 6;
    QTest::newRow("forwards from the start") << "beta" << false << 0 << 6;
    QTest::newRow("backwards wraps to the end") << "alpha" << true << 0 << 0;
    QTest::newRow("backwards") << "beta" << true << 20 << 17;
    QTest::newRow("absent") << "delta" << false << 8 << -1;
}

void tst_u_DiagViewers::search()
{
    QFETCH(QString, text);
    QFETCH(bool, backwards);
    QFETCH(int, startAt);
    QFETCH(int, foundAt);
    writeLog(QStringLiteral("Log_search.log"), "alpha\nBETA\ngamma\nbeta\n", 0);
    u_ViewLogsDiag* page = openLogs();
    page->handleKey(Qt::Key_Return);
    const Ui_u_ViewLogsDiag* f = page->form();
    QTextCursor cursor = f->textEdit->textCursor();
    cursor.setPosition(startAt);
    // Selecting one character gives the cursor two distinct ends, so a failed search can be
    // checked for leaving both unchanged.
    cursor.setPosition(startAt + 1, QTextCursor::KeepAnchor);
    // textCursor() returns a copy, so the change takes effect only when it is set back.
    f->textEdit->setTextCursor(cursor);
    f->txtSearch->setText(text);
    f->chkBxDirection->setChecked(backwards);
    QString shown;
    if (foundAt < 0) {
        // Has to be in place before the click: shown is checked straight after it, so the message
        // must be caught and the popup closed while the click is still being handled.
        PageRequests::whenModal([&](QWidget* popup, const QString& message) {
            shown = message;
            popup->close();
            return true;
        });
    }
    page->on_btnSearch_clicked();
    if (foundAt < 0) {
        QVERIFY(shown.contains(QStringLiteral("String not found.")));
        QCOMPARE(f->textEdit->textCursor().anchor(), startAt);
        QCOMPARE(f->textEdit->textCursor().position(), startAt + 1);
        return;
    }
    QCOMPARE(f->textEdit->textCursor().selectionStart(), foundAt);
    // The search ignores case: "beta" selects BETA at 6, hence the lowering before the comparison.
    QCOMPARE(f->textEdit->textCursor().selectedText().toLower(), text);
}

ORVANE_TEST_MAIN(tst_u_DiagViewers)
#include "tst_u_DiagViewers.moc"
