/*
 * Drives the database, log and status viewers, mostly by function keys, and compares what they
 * show with data prepared or read outside them. init() and cleanup() give each test, and each data
 * row, its own window and core, but the scratch root is made once, so database rows and log files
 * outlast the test that wrote them. Tests therefore write the rows or logs they depend on before
 * opening the page. The status viewer instead gets its records from the core, which pushes them
 * in.
 */
#include "helpers/ModalAnswer.h"
#include "helpers/ScriptedPazzikCore.h"
#include "helpers/TestRegistry.h"

#include "Common/drivers/RootPath.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "ui/diagnostics/Ui_u_ViewDbDiag.h"
#include "ui/diagnostics/Ui_u_ViewLogsDiag.h"
#include "ui/diagnostics/Ui_u_ViewStatusDiag.h"
#include "Linux/ui/diagnostics/DbViewerPage.h"
#include "ui/diagnostics/u_ViewLogsDiag.h"
#include "ui/diagnostics/u_ViewStatusDiag.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QtTest>

// The library's viewer, as the page table makes it for this program.
using DbViewer = DbViewerPage<u_Page, Ui_u_ViewDbDiag>;

// The database, log and status viewers on a scripted core, inside a scratch
// root: the database is made and read back with the sqlite3 shell, the
// status tabs are parsed by Python's json.
class tst_PazzikDiagViewers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void diagMenuLeadsToTheViewers_data();
    void diagMenuLeadsToTheViewers();

    void tablesListedInCodeUnitOrder();
    void twelveRowsAPage_data();
    void twelveRowsAPage();
    void returningStartsOverWithoutATable();
    void unlistedNameReadsNothing();
    void passwordSecretsMasked();

    void logsNewestFirstAndShownToTheZeroByte();
    void searchWrapsOnceRound_data();
    void searchWrapsOnceRound();
    void fileKeysAndBackToTheList();

    void tabsParseToTheRecords();
    void holdFreezesTheTabs();
    void scrollKeptAndNewTabFromTheTop();

private:
    // Goes to the page and returns it as its own type, or null when the page now shown is of
    // another type.
    template <typename Page>
    Page* open(const QString& name)
    {
        window->gotoPage(name, true);
        return dynamic_cast<Page*>(window->currentPage());
    }
    // Closes the write channel so that a program reading standard input sees its end, then waits
    // up to 30 seconds. Only standard output comes back: exit code and error text are dropped, so
    // callers judge by the output they expect.
    static QByteArray run(const QString& program, const QStringList& arguments, const QByteArray& input = {})
    {
        QProcess process;
        process.start(program, arguments);
        process.write(input);
        process.closeWriteChannel();
        process.waitForFinished(30000);
        return process.readAllStandardOutput();
    }
    QByteArray sqlite(const QString& sql) const { return run(QStringLiteral("sqlite3"), {dbPath(), sql}).trimmed(); }
    QString dbPath() const { return RootPath::resolve(QStringLiteral("/home/root/Pazzik/Pazzik.db")); }
    // Leaves exactly this many rows, as those of earlier tests are deleted first. Serials are
    // padded to two digits: row 7 is SN-07, row 13 is SN-13. Needs the Meter table from
    // initTestCase().
    void setMeterRows(int rows) const
    {
        QString sql = QStringLiteral("DELETE FROM Meter;");
        for (int i = 1; i <= rows; ++i)
            sql += QStringLiteral("INSERT INTO Meter VALUES (%1, 'SN-%2');").arg(i).arg(i, 2, 10, QLatin1Char('0'));
        sqlite(sql);
    }
    QStringList column(const u_CustomTableWidget* table, int col) const
    {
        QStringList texts;
        for (int row = 0; row < table->rowCount(); ++row)
            texts << table->getRow(row).value(col);
        return texts;
    }
    // Sets the modification time back by secondsAgo, which is what places the file in the
    // newest-first list. setFileTime() needs the file open, so it comes before the close at the
    // end of the scope.
    void writeLog(const QString& name, const QByteArray& bytes, int secondsAgo) const
    {
        QFile file(u_ViewLogsDiag::logFolder() + QLatin1Char('/') + name);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        // Flushed first: a write at close would stamp the file again.
        QVERIFY(file.flush());
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo), QFileDevice::FileModificationTime));
    }
    // Call before the action that opens the popup, since a modal popup holds up its caller until
    // it is closed. The message is stored before Return is sent, as that may close the popup. The
    // counter is shared, so copies of the lambda count down together; with count 1 the first popup
    // brings it to 0 and the lambda returns true.
    void answerPopups(int count)
    {
        auto left = std::make_shared<int>(count);
        whenModal([this, left](QWidget* popup) {
            auto* label = popup->findChild<QLabel*>(QStringLiteral("lblMsg"));
            seenMessages << (label ? label->text() : QString());
            QTest::keyClick(popup, Qt::Key_Return);
            return --*left == 0;
        });
    }

    QTemporaryDir root;
    u_MainWindow* window = nullptr;
    ScriptedPazzikCore* core = nullptr;
    QStringList seenMessages;
};

void tst_PazzikDiagViewers::initTestCase()
{
    RootPath::setRoot(root.path());
    QVERIFY(QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Pazzik/logs"))));
    // The tables are not made in code unit order, so the list test cannot pass on creation order
    // alone. The User row carries a salt and a hash for the masking test to look for.
    sqlite(QStringLiteral("CREATE TABLE Meter (recordKey INTEGER PRIMARY KEY, serialNumber TEXT);"
                          "CREATE TABLE alpha (x INTEGER);"
                          "CREATE TABLE Zone (x INTEGER);"
                          "CREATE TABLE User (recordKey INTEGER PRIMARY KEY, userName TEXT, salt TEXT,"
                          " hashedPassword TEXT);"
                          "INSERT INTO User VALUES (1, 'tech', 'c2FsdHNhbHRzYWx0', 'aGFzaGhhc2g=');"));
    // sqlite() drops the exit code, so counting the tables is what shows that the script ran.
    QCOMPARE(sqlite(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table';")), QByteArray("4"));
}

void tst_PazzikDiagViewers::init()
{
    // Runs before each test and each data row, so no chosen table, offset or hold carries over.
    window = ScriptedPazzikCore::startWindow();
    core = new ScriptedPazzikCore(window);
    seenMessages.clear();
}

void tst_PazzikDiagViewers::cleanup()
{
    // The core was built on the window, so it goes first, the reverse of init().
    delete core;
    core = nullptr;
    delete window;
    window = nullptr;
    QApplication::processEvents();
}

void tst_PazzikDiagViewers::diagMenuLeadsToTheViewers_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("title");
    QTest::newRow("F1 LOGS") << int(Qt::Key_F1) << "u_ViewLogsDiag" << "LOGS VIEWER";
    QTest::newRow("F2 DB VIEWER") << int(Qt::Key_F2) << "u_ViewDbDiag" << "DB VIEWER";
    QTest::newRow("F3 STATUS") << int(Qt::Key_F3) << "u_ViewStatusDiag" << "STATUS VIEWER";
}

void tst_PazzikDiagViewers::diagMenuLeadsToTheViewers()
{
    QFETCH(int, key);
    QFETCH(QString, page);
    QFETCH(QString, title);
    window->gotoPage(QStringLiteral("u_DiagMenu"), true);
    QTest::keyClick(window, Qt::Key(key));
    // Retried while events run, so a page that opens a little after the key press passes too.
    QTRY_COMPARE(window->getCurrentPage(), page);
    QCOMPARE(window->getPageTitle(), title);
    QTest::keyClick(window, Qt::Key_PageUp);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_DiagMenu"));
}

void tst_PazzikDiagViewers::tablesListedInCodeUnitOrder()
{
    auto* page = open<DbViewer>(QStringLiteral("u_ViewDbDiag"));
    QStringList listed;
    for (int i = 0; i < page->form()->cmbDbTables->count(); ++i)
        listed << page->form()->cmbDbTables->itemText(i);
    // By code unit, capitals come before small letters: M is 0x4D, U 0x55, Z 0x5A and a 0x61, so
    // alpha ends the list; an order that ignored case would put it first. The dashes stand for no
    // table, so no rows are shown yet.
    QCOMPARE(listed, (QStringList{"---", "Meter", "User", "Zone", "alpha"}));
    QCOMPARE(page->form()->cmbDbTables->currentIndex(), 0);
    QCOMPARE(page->table()->rowCount(), 0);
}

void tst_PazzikDiagViewers::twelveRowsAPage_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("second");
    // The two sides of the page limit: 12 rows must not offer a second page, 13 must, with SN-13
    // alone on it.
    QTest::newRow("12 rows: one page") << 12 << false;
    QTest::newRow("13 rows: a second page of one") << 13 << true;
}

void tst_PazzikDiagViewers::twelveRowsAPage()
{
    QFETCH(int, rows);
    QFETCH(bool, second);
    setMeterRows(rows);
    auto* page = open<DbViewer>(QStringLiteral("u_ViewDbDiag"));
    page->form()->cmbDbTables->setCurrentText(QStringLiteral("Meter"));
    const u_CustomTableWidget* table = page->table();
    QCOMPARE(table->columnCount(), 2);
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("serialNumber"));
    QCOMPARE(table->rowCount(), 12);
    QCOMPARE(column(table, 1).first(), QStringLiteral("SN-01"));
    QCOMPARE(window->getButtonText(0), QString());
    QVERIFY(!window->isButtonEnabled(0));
    QCOMPARE(window->getButtonText(3), second ? QStringLiteral("NEXT") : QString());
    QCOMPARE(window->isButtonEnabled(3), second);

    QTest::keyClick(window, Qt::Key_F4);
    if (!second) {
        QCOMPARE(page->offset(), 0);
        QCOMPARE(table->rowCount(), 12);
        return;
    }
    QCOMPARE(column(table, 1), QStringList{"SN-13"});
    QCOMPARE(window->getButtonText(0), QStringLiteral("PREV"));
    QVERIFY(window->isButtonEnabled(0));
    QCOMPARE(window->getButtonText(3), QString());
    QVERIFY(!window->isButtonEnabled(3));
    // Already on the last page, so F4 must not go on to offset 24. F1 then takes 12 back to 0,
    // where PREV is off again.
    QTest::keyClick(window, Qt::Key_F4);
    QCOMPARE(page->offset(), 12);
    QTest::keyClick(window, Qt::Key_F1);
    QCOMPARE(page->offset(), 0);
    QCOMPARE(table->rowCount(), 12);
    QVERIFY(!window->isButtonEnabled(0));
}

void tst_PazzikDiagViewers::returningStartsOverWithoutATable()
{
    setMeterRows(13);
    auto* page = open<DbViewer>(QStringLiteral("u_ViewDbDiag"));
    page->form()->cmbDbTables->setCurrentText(QStringLiteral("Meter"));
    // NEXT has to be on before leaving, or the F4 press after the return would prove little.
    QVERIFY(window->isButtonEnabled(3));
    window->gotoPage(QStringLiteral("u_DiagMenu"), true);
    window->gotoPage(QStringLiteral("u_ViewDbDiag"), false);
    QCOMPARE(page->form()->cmbDbTables->currentText(), QStringLiteral("---"));
    QCOMPARE(page->table()->rowCount(), 0);
    QCOMPARE(page->table()->columnCount(), 0);
    // The NEXT left from before shows nothing; a table chosen starts at 0.
    QTest::keyClick(window, Qt::Key_F4);
    QCOMPARE(page->table()->rowCount(), 0);
    page->form()->cmbDbTables->setCurrentText(QStringLiteral("Meter"));
    QCOMPARE(page->offset(), 0);
    QCOMPARE(column(page->table(), 1).first(), QStringLiteral("SN-01"));
}

// Only a name the database lists reaches a query, whatever a caller passes.
void tst_PazzikDiagViewers::unlistedNameReadsNothing()
{
    setMeterRows(13);
    auto* page = open<DbViewer>(QStringLiteral("u_ViewDbDiag"));
    // SQLite ignores case in table names, so meter would find Meter in a query, and sqlite_master
    // can be read like a table. Their empty results therefore come from an exact comparison with
    // the listed names, not from a failed query.
    for (const QString& name : {QStringLiteral("Meter\"; DROP TABLE Meter; --"), QStringLiteral("meter"),
                                QStringLiteral("Meter LIMIT 1"), QStringLiteral("sqlite_master")}) {
        page->showDbContent(name, 0);
        QCOMPARE(page->table()->rowCount(), 0);
        QVERIFY(!window->isButtonEnabled(3));
    }
    // Counted through the shell, outside the viewer: the DROP TABLE in the first name took nothing
    // away.
    QCOMPARE(sqlite(QStringLiteral("SELECT count(*) FROM Meter;")), QByteArray("13"));
}

// The viewer needs no login: a user's salt and hash are not shown.
void tst_PazzikDiagViewers::passwordSecretsMasked()
{
    auto* page = open<DbViewer>(QStringLiteral("u_ViewDbDiag"));
    page->form()->cmbDbTables->setCurrentText(QStringLiteral("User"));
    // The two stored values differ in length, yet both show as eight asterisks, so the mask does
    // not give the length away.
    QCOMPARE(page->table()->getRow(0), (QStringList{"1", "tech", "********", "********"}));
}

void tst_PazzikDiagViewers::logsNewestFirstAndShownToTheZeroByte()
{
    // The ages decide the order: 10, 100 and 300 seconds give new, mid, old, which neither the
    // names nor the order of writing would. The list is compared whole, so this test must run
    // before those that add Log_search.log and Log_long.log; Qt Test runs the slots in the order
    // they are declared.
    writeLog(QStringLiteral("Log_old.log"), "old\n", 300);
    // The length is passed because a QByteArray made from a plain C string would end at the zero
    // byte.
    writeLog(QStringLiteral("Log_new.log"), QByteArray("first line\nsecond\0hidden after zero", 34), 10);
    writeLog(QStringLiteral("Log_mid.log"), "mid\n", 100);
    // A folder beside the logs must not appear in the list.
    QDir().mkpath(u_ViewLogsDiag::logFolder() + QStringLiteral("/archive"));
    auto* page = open<u_ViewLogsDiag>(QStringLiteral("u_ViewLogsDiag"));
    QCOMPARE(window->getPageTitle(), QStringLiteral("LOGS VIEWER"));
    QCOMPARE(column(page->list(), 0), (QStringList{"Log_new.log", "Log_mid.log", "Log_old.log"}));
    QCOMPARE(page->list()->currentRow(), 0);
    QCOMPARE(window->getButtonText(0), QStringLiteral("VIEW"));
    QTest::keyClick(window, Qt::Key_F1);
    const Ui_u_ViewLogsDiag* ui = page->form();
    QCOMPARE(ui->stackedWidget->currentIndex(), 1);
    QCOMPARE(ui->textEdit->toPlainText(), QStringLiteral("first line\nsecond"));
    // A file opens with the cursor at its end, so a first forward search has to wrap to find
    // anything.
    QVERIFY(ui->textEdit->textCursor().atEnd());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ui->txtSearch));
    // A file gone since the listing shows empty.
    QTest::keyClick(window, Qt::Key_PageUp);
    QFile::remove(u_ViewLogsDiag::logFolder() + QStringLiteral("/Log_new.log"));
    QTest::keyClick(window, Qt::Key_Return);
    QCOMPARE(ui->stackedWidget->currentIndex(), 1);
    QCOMPARE(ui->textEdit->toPlainText(), QString());
}

void tst_PazzikDiagViewers::searchWrapsOnceRound_data()
{
    // Positions in the text: alpha 0, the first line break 9, beta 10, ALPHA 15, the end 25.
    // Position 3 is inside the first alpha, so the next start going forward is 15; backward from
    // 20 the search passes over ALPHA and reaches beta at 10.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("backward");
    QTest::addColumn<int>("cursorAt");
    QTest::addColumn<int>("foundAt"); // -1: not found
    // "alpha one\nbeta\nALPHA two\n"
    QTest::newRow("forward from the end wraps to the first") << "alpha" << false << 25 << 0;
    QTest::newRow("forward finds the next, any case") << "alpha" << false << 3 << 15;
    QTest::newRow("backward from the start wraps to the last") << "alpha" << true << 0 << 15;
    QTest::newRow("backward finds the one before") << "beta" << true << 20 << 10;
    QTest::newRow("absent") << "gamma" << false << 12 << -1;
}

void tst_PazzikDiagViewers::searchWrapsOnceRound()
{
    QFETCH(QString, text);
    QFETCH(bool, backward);
    QFETCH(int, cursorAt);
    QFETCH(int, foundAt);
    // Age 0 makes this the newest log, so it is the first row, the one updateUI() opens.
    writeLog(QStringLiteral("Log_search.log"), "alpha one\nbeta\nALPHA two\n", 0);
    auto* page = open<u_ViewLogsDiag>(QStringLiteral("u_ViewLogsDiag"));
    page->updateUI(u_ViewLogsDiag::FileView);
    QPlainTextEdit* view = page->form()->textEdit;
    QTextCursor cursor = view->textCursor();
    cursor.setPosition(cursorAt);
    view->setTextCursor(cursor);
    page->form()->txtSearch->setText(text);
    page->form()->chkBxDirection->setChecked(backward);
    // Set up before the click, which does not return until the popup is answered.
    if (foundAt < 0)
        answerPopups(1);
    QTest::mouseClick(page->form()->btnSearch, Qt::LeftButton);
    if (foundAt < 0) {
        QCOMPARE(seenMessages, QStringList{"String not found."});
        QCOMPARE(view->textCursor().position(), cursorAt);
        QVERIFY(!view->textCursor().hasSelection());
        return;
    }
    QCOMPARE(view->textCursor().selectionStart(), foundAt);
    // selectionStart() is the lower end in both directions. The text is lowered because the match
    // at 15 is written ALPHA.
    QCOMPARE(view->textCursor().selectedText().toLower(), text);
}

void tst_PazzikDiagViewers::fileKeysAndBackToTheList()
{
    // 400 lines are meant to outgrow the view, so that the scroll bar has room to move by a whole
    // page.
    QByteArray lines;
    for (int i = 0; i < 400; ++i)
        lines += "line " + QByteArray::number(i) + '\n';
    writeLog(QStringLiteral("Log_long.log"), lines, 0);
    auto* page = open<u_ViewLogsDiag>(QStringLiteral("u_ViewLogsDiag"));
    QTest::keyClick(window, Qt::Key_F1);
    QCOMPARE((QStringList{window->getButtonText(0), window->getButtonText(1), window->getButtonText(2),
                          window->getButtonText(3)}),
             (QStringList{"MOVE TO START", "MOVE TO END", "MOVE UP", "MOVE DOWN"}));
    QPlainTextEdit* view = page->form()->textEdit;
    QScrollBar* bar = view->verticalScrollBar();
    QTest::keyClick(window, Qt::Key_F1);
    QCOMPARE(view->textCursor().position(), 0);
    // Moves must stop at either end: up from 0 stays at 0 and, further down, a press at the
    // maximum stays there. In between, one press moves by exactly one pageStep().
    bar->setValue(0);
    QTest::keyClick(window, Qt::Key_F3);
    QCOMPARE(bar->value(), 0);
    QTest::keyClick(window, Qt::Key_F4);
    QCOMPARE(bar->value(), bar->pageStep());
    QTest::keyClick(window, Qt::Key_F2);
    QVERIFY(view->textCursor().atEnd());
    bar->setValue(bar->maximum());
    QTest::keyClick(window, Qt::Key_F4);
    QCOMPARE(bar->value(), bar->maximum());

    // PageUp has two levels: from an open file it goes back to the list without leaving the page,
    // and the focus returns to the list with it.
    QTest::keyClick(window, Qt::Key_PageUp);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_ViewLogsDiag"));
    QCOMPARE(page->form()->stackedWidget->currentIndex(), 0);
    QCOMPARE(window->getButtonText(0), QStringLiteral("VIEW"));
    QVERIFY(!window->isButtonEnabled(1));
    QCOMPARE(QApplication::focusWidget(), static_cast<const QWidget*>(page->list()));
}

void tst_PazzikDiagViewers::tabsParseToTheRecords()
{
    PazzikConfig config;
    config.socketSerials = QStringList{QStringLiteral("S-0001"), QStringLiteral("S-µ2")};
    PazzikFixedConfig fixed = ScriptedPazzikCore::defaultFixed();
    fixed.deviceSerial = QStringLiteral("SN0042");
    PazzikPreferences prefs;
    prefs.useFahrenheit = false;
    // The records are pushed before the page opens, so it has to show what the core has already
    // sent.
    core->config(config, fixed);
    core->prefs(prefs);
    PazzikStatus status;
    status.numJClients = 3;
    // 47.125 is a sum of powers of two, so a double holds it exactly.
    status.temperatures.wfg[2] = 47.125;
    core->status(status);
    auto* page = open<u_ViewStatusDiag>(QStringLiteral("u_ViewStatusDiag"));
    QCOMPARE(window->getPageTitle(), QStringLiteral("STATUS VIEWER"));
    // Must stay in the order of the tabs, as one index serves the records, the captions and
    // views().
    const QJsonObject records[] = {status.toJsonObj(), config.toJsonObj(), fixed.toJsonObj(), prefs.toJsonObj()};
    const QStringList tabs{"STATUS", "CONFIG", "FIXED CONFIG", "PREFS"};
    for (int tab = 0; tab < 4; ++tab) {
        QCOMPARE(page->form()->tabWidget->tabText(tab), tabs.at(tab));
        QTemporaryDir folder;
        const QString shown = folder.filePath(QStringLiteral("shown.json"));
        const QString record = folder.filePath(QStringLiteral("record.json"));
        QFile a(shown);
        QVERIFY(a.open(QIODevice::WriteOnly));
        a.write(page->views().at(tab)->toPlainText().toUtf8());
        a.close();
        QFile b(record);
        QVERIFY(b.open(QIODevice::WriteOnly));
        b.write(QJsonDocument(records[tab]).toJson(QJsonDocument::Compact));
        b.close();
        // Python compares parsed values, so key order and spacing do not matter; the indent is
        // asserted separately. A failed assert or text that does not parse prints nothing to
        // standard output, so the verdict is empty instead of True.
        const QByteArray verdict =
            run(QStringLiteral("python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import json,sys\n"
                                "shown = open(sys.argv[1], encoding='utf-8').read()\n"
                                "assert shown.startswith('{\\n    \"'), 'not indented'\n"
                                "print(json.loads(shown) == json.load(open(sys.argv[2], encoding='utf-8')))"),
                 shown, record});
        QCOMPARE(verdict.trimmed(), QByteArray("True"));
    }
    // Python would read an escaped character the same way, so the letter itself is looked for in
    // the shown text.
    QVERIFY(page->views().at(1)->toPlainText().contains(QStringLiteral("S-µ2")));
}

void tst_PazzikDiagViewers::holdFreezesTheTabs()
{
    auto* page = open<u_ViewStatusDiag>(QStringLiteral("u_ViewStatusDiag"));
    QCOMPARE((QStringList{window->getButtonText(0), window->getButtonText(2), window->getButtonText(3)}),
             (QStringList{"PREV", "HOLD", "NEXT"}));
    PazzikStatus status;
    status.numJClients = 7;
    core->status(status);
    const QString seven = page->views().at(0)->toPlainText();
    QVERIFY(seven.contains(QStringLiteral("\"numJClients\": 7")));
    // The caption names what the key will do next: HOLD while live, LIVE while held.
    QTest::keyClick(window, Qt::Key_F3);
    QCOMPARE(window->getButtonText(2), QStringLiteral("LIVE"));
    QVERIFY(!page->isLive());
    status.numJClients = 8;
    core->status(status);
    QCOMPARE(page->views().at(0)->toPlainText(), seven);
    // Tabs still switch while held; held survives leaving the page.
    QTest::keyClick(window, Qt::Key_F1);
    QCOMPARE(page->form()->tabWidget->currentIndex(), 3);
    QTest::keyClick(window, Qt::Key_F4);
    QCOMPARE(page->form()->tabWidget->currentIndex(), 0);
    window->gotoPage(QStringLiteral("u_DiagMenu"), true);
    window->gotoPage(QStringLiteral("u_ViewStatusDiag"), false);
    QVERIFY(!page->isLive());
    QCOMPARE(window->getButtonText(2), QStringLiteral("LIVE"));
    QTest::keyClick(window, Qt::Key_F3);
    QCOMPARE(window->getButtonText(2), QStringLiteral("HOLD"));
    // A new value shows that updates pass again after the release; the 8 sent while held is not
    // looked for.
    status.numJClients = 9;
    core->status(status);
    QVERIFY(page->views().at(0)->toPlainText().contains(QStringLiteral("\"numJClients\": 9")));
}

void tst_PazzikDiagViewers::scrollKeptAndNewTabFromTheTop()
{
    auto* page = open<u_ViewStatusDiag>(QStringLiteral("u_ViewStatusDiag"));
    PazzikStatus status;
    core->status(status);
    QScrollBar* statusBar = page->views().at(0)->verticalScrollBar();
    // With a maximum under 40 the bar would cut the value down, and the check that 40 is kept
    // would fail for the wrong reason.
    QVERIFY(statusBar->maximum() > 40);
    statusBar->setValue(40);
    status.numJClients = 2;
    core->status(status);
    QCOMPARE(statusBar->value(), 40);
    QTest::keyClick(window, Qt::Key_F4);
    QScrollBar* configBar = page->views().at(1)->verticalScrollBar();
    // Only a config text longer than its view can scroll. The bar is put at its end so that 0
    // afterwards is a real move: the first update after a tab switch starts from the top.
    if (configBar->maximum() > 0) {
        configBar->setValue(configBar->maximum());
        core->status(status);
        QCOMPARE(configBar->value(), 0);
    }
    // Back on the first tab at the next update: from its top too.
    QTest::keyClick(window, Qt::Key_F1);
    // The status tab was left at 40, so reading 0 after this update shows that the old place was
    // dropped.
    core->status(status);
    QCOMPARE(statusBar->value(), 0);
}

ORVANE_TEST_MAIN(tst_PazzikDiagViewers)
#include "tst_PazzikDiagViewers.moc"
