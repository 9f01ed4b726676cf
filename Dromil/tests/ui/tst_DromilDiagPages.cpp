/*
 * Drives the metrology, log, database and status pages through function keys and faked core
 * statuses, then checks what the pages show and what lands on disk. The folders, the seeded
 * database and the simulated platform are made once and last through the whole run, while the
 * window, the core and the list of popup messages are new for each test. Files written by one test
 * are therefore still there for the next. A test usually opens a page, pushes a status or presses
 * a key, and compares the result with a literal or with the output of an outside program.
 */
#include "helpers/DbTestFiles.h"
#include "helpers/ModalAnswer.h"
#include "helpers/ScriptedDromilCore.h"
#include "helpers/TestRegistry.h"

#include "Common/drivers/RootPath.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimPlatformFactory.h"
#include "ui/diagnostics/Ui_u_ViewLogsDiag.h"
#include "ui/diagnostics/u_ViewDbDiag.h"
#include "ui/diagnostics/u_ViewLiveLogs.h"
#include "ui/diagnostics/u_ViewLogsDiag.h"
#include "ui/live/u_ViewMetrology.h"
#include "ui/diagnostics/u_ViewStatusDiag.h"
#include "ui/live/u_WaveformDisplay.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

// The diagnostics pages against a scripted core, on the simulated platform;
// archives, database copies and JSON texts are judged by tar, the sqlite3
// shell and Python.
class tst_DromilDiagPages : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls these four by name: the TestCase pair once around the whole run, init and
    // cleanup around each test function, and around each data row where there are rows.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // QtTest runs the slots in declaration order and feeds a function from its namesake ending in
    // _data. The order matters for the log folder: logsSavedToStick leaves a freshly dated
    // Log_a.log there, which would displace Log_new.log as the newest entry if it ran before
    // logsNewestFirstAndSearchWraps.
    void metrologyTable_data();
    void metrologyTable();
    void shortResultsChangeNothing();
    void nineF1PressesReturnToTable();
    void waveformScaleLabels();
    void logsNewestFirstAndSearchWraps();
    void logsSavedToStick();
    void liveLogFollowsTheFile();
    void dbPaging_data();
    void dbPaging();
    void dbCopyPassesIntegrityCheck();
    void statusTabsParseAndHold();

private:
    // Yields null when the page now current is not of type Page, since qobject_cast checks the
    // real type.
    template <typename Page>
    Page* open(const QString& name)
    {
        window->gotoPage(name, true);
        return qobject_cast<Page*>(window->currentPage());
    }
    // Must be called before the action that raises the popup, because a modal popup holds up the
    // code that opened it. Count has to be at least 1: the handler reports that it is finished
    // when the count falls exactly to 0.
    void answerPopups(int count)
    {
        // The count is shared because the handler outlives this call and may be copied; a captured
        // reference to a local would dangle.
        auto left = std::make_shared<int>(count);
        whenModal([this, left](QWidget* popup) {
            auto* label = popup->findChild<QLabel*>(QStringLiteral("lblMsg"));
            // A popup without a lblMsg label still adds an entry, an empty one, so the number of
            // messages equals the number of popups answered.
            seenMessages << (label ? label->text() : QString());
            QTest::keyClick(popup, Qt::Key_Return);
            return --*left == 0;
        });
    }
    // Returns standard output alone. A program that fails or can't be started shows up as missing
    // or different text, which the callers' comparisons catch.
    static QByteArray run(const QString& program, const QStringList& arguments, const QByteArray& input = {})
    {
        QProcess process;
        process.start(program, arguments);
        process.write(input);
        // Signals end of input. Programs that read until the end, such as sqlite3 fed with SQL or
        // Python's json.load, would otherwise wait until the timeout.
        process.closeWriteChannel();
        process.waitForFinished(30000);
        return process.readAllStandardOutput();
    }
    // Fills AC and DC values alike, so one status serves both port types and the port alone
    // decides which ones the table shows. Each channel's level is its index above the base:
    // channel 7 has 237 AC and 407 DC.
    static DromilStatus metrologyStatus(PortType::PORT_TYPE port, int channels)
    {
        DromilStatus status;
        status.portInfo.portType = port;
        status.metResultsFd.chanAvg.resize(channels);
        status.metResultsTd.chanAvg.resize(channels);
        status.metResultsFd.chanInst.resize(channels);
        for (int i = 0; i < channels; ++i) {
            status.metResultsFd.chanAvg[i].acRms = 230.0 + i;
            status.metResultsFd.chanAvg[i].dc = 400.0 + i;
            // Channel 1 is set a full turn lower, -372.3456, so that wrapping the angle would
            // show.
            status.metResultsFd.chanAvg[i].phase = -12.3456 - 360.0 * (i == 1);
            status.metResultsFd.chanAvg[i].thd = 0.012345678;
            // The small offset gives a difference of one part in a million for channel 0: 0.00023
            // / 229.99977 is about 0.000001, which the table shows as 1.000.
            status.metResultsTd.chanAvg[i].acRms = 230.0 + i - 0.00023;
            status.metResultsTd.chanAvg[i].dc = 400.0 + i;
            status.metResultsTd.chanAvg[i].dcDistortion = 0.000123456;
            QVector<double>& points = status.metResultsFd.chanInst[i].dataPoints;
            // Four sine cycles of 256 points with a peak of 325; the first crest is at point 64.
            for (int j = 0; j < 1024; ++j)
                points << 325.0 * std::sin(2.0 * M_PI * j / 256.0);
        }
        return status;
    }
    QString logFolder() const { return RootPath::resolve(QStringLiteral("/home/root/Dromil/logs")); }

    // Scratch folder standing in for the file system root; QTemporaryDir deletes it, with all the
    // tests wrote, when this object is destroyed.
    QTemporaryDir root;
    std::shared_ptr<SimPlatformFactory> platform;
    // Window and core are valid only between init and cleanup.
    u_MainWindow* window = nullptr;
    ScriptedDromilCore* core = nullptr;
    // Popup texts in the order they were answered. Tests compare the whole list, so one that
    // raises a second popup clears it first.
    QStringList seenMessages;
};

void tst_DromilDiagPages::initTestCase()
{
    // Comes before any resolve call, so that the paths below fall inside the scratch folder.
    // Making the log folder also makes its parent, where the database copy goes.
    RootPath::setRoot(root.path());
    QDir().mkpath(logFolder());
    DbTestFiles::seedCopy(RootPath::resolve(QStringLiteral("/home/root/Dromil/Dromil.db")));
    platform = std::make_shared<SimPlatformFactory>();
    // The archiver runs for real, on paths inside the scratch root only.
    platform->simRunner().script(QStringLiteral("tar"), [this](const QStringList& arguments) {
        // The first argument holds the option letters and is skipped. Each later one must begin
        // with the scratch path, so a relative name or a further option also ends in exit code 2
        // without tar being started.
        for (const QString& argument : arguments.mid(1))
            if (!argument.startsWith(root.path()))
                return CommandResult{2, QByteArray()};
        QProcess tar;
        tar.start(QStringLiteral("tar"), arguments);
        tar.waitForFinished(30000);
        return CommandResult{tar.exitCode(), tar.readAllStandardOutput()};
    });
    PlatformFactory::set(platform);
}

void tst_DromilDiagPages::cleanupTestCase()
{
    // This object's own shared pointer keeps the simulated platform alive until the test object
    // itself goes.
    PlatformFactory::set(nullptr);
}

void tst_DromilDiagPages::init()
{
    window = ScriptedDromilCore::startWindow();
    // The core is built on the window, so the window comes first here and is deleted last in
    // cleanup.
    core = new ScriptedDromilCore(window);
    core->prefs(DromilPreferences());
    seenMessages.clear();
    // Leaves only the current test's commands in the record, which logsSavedToStick relies on when
    // it looks at the last call.
    platform->simRunner().clearCalls();
}

void tst_DromilDiagPages::cleanup()
{
    delete core;
    delete window;
    // Lets events still queued run now, before the next init builds another window.
    QApplication::processEvents();
}

void tst_DromilDiagPages::metrologyTable_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<QStringList>("row0");
    QTest::addColumn<QString>("phase1");
    // Cells run in the order frequency-domain level, phase, time-domain level, difference,
    // distortion. The AC row takes its distortion from thd, rounded to eight places: 0.012345678
    // becomes 0.01234568.
    QTest::newRow("AC port") << int(PortType::CCS1_AC)
                             << QStringList{"230.00000", "-12.3456", "229.99977", "1.000", "0.01234568"} << "-372.3456";
    // A DC port has no phase, its two levels are equal, so the difference is 0.000, and its
    // distortion comes from the time-domain dcDistortion.
    QTest::newRow("DC port") << int(PortType::CCS1_DC)
                             << QStringList{"400.00000", "NA", "400.00000", "0.000", "0.00012346"} << "NA";
}

void tst_DromilDiagPages::metrologyTable()
{
    QFETCH(int, port);
    QFETCH(QStringList, row0);
    QFETCH(QString, phase1);
    auto* page = open<u_ViewMetrology>(QStringLiteral("u_ViewMetrology"));
    core->status(metrologyStatus(PortType::PORT_TYPE(port), 8));
    QStringList shown;
    for (int c = 0; c < u_ViewMetrology::numColumns; ++c)
        shown << page->cellText(0, c);
    QCOMPARE(shown, row0);
    // The raw phase, never wrapped.
    QCOMPARE(page->cellText(1, u_ViewMetrology::Phase), phase1);
}

void tst_DromilDiagPages::shortResultsChangeNothing()
{
    auto* page = open<u_ViewMetrology>(QStringLiteral("u_ViewMetrology"));
    core->status(metrologyStatus(PortType::CCS1_AC, 8));
    const QString before = page->cellText(7, u_ViewMetrology::FdRms);
    // One channel short of the eight shown. Row 7 has no new value and must keep its 237.00000
    // instead of being blanked or read past the end of the results.
    DromilStatus shorter = metrologyStatus(PortType::CCS1_AC, 7);
    core->status(shorter);
    QCOMPARE(page->cellText(7, u_ViewMetrology::FdRms), before);
    // A time-domain 0 gives what fixed-point formatting makes of inf.
    DromilStatus zero = metrologyStatus(PortType::CCS1_AC, 8);
    // The time-domain level is the divisor of the difference, so channel 2 works out as 232 / 0.
    zero.metResultsTd.chanAvg[2].acRms = 0;
    core->status(zero);
    QCOMPARE(page->cellText(2, u_ViewMetrology::Diff), QString::number(qInf(), 'f', 3));
}

void tst_DromilDiagPages::nineF1PressesReturnToTable()
{
    auto* page = open<u_ViewMetrology>(QStringLiteral("u_ViewMetrology"));
    QCOMPARE(window->getButtonText(0), QStringLiteral("WAVEFORM 0"));
    // Presses 0 to 7 step through channels 0 to 7. On the last one the button already names the
    // table, and the ninth press goes back to it, where shownChannel is -1.
    for (int press = 0; press < 8; ++press) {
        QTest::keyClick(window, Qt::Key_F1);
        QCOMPARE(page->shownChannel(), press);
        QCOMPARE(page->waveTitle(), QStringLiteral("WAVEFORM: CHANNEL %1").arg(press));
    }
    QCOMPARE(window->getButtonText(0), QStringLiteral("METROLOGY"));
    QTest::keyClick(window, Qt::Key_F1);
    QCOMPARE(page->shownChannel(), -1);
    QCOMPARE(window->getButtonText(0), QStringLiteral("WAVEFORM 0"));
}

void tst_DromilDiagPages::waveformScaleLabels()
{
    auto* page = open<u_ViewMetrology>(QStringLiteral("u_ViewMetrology"));
    QTest::keyClick(window, Qt::Key_F1);
    core->status(metrologyStatus(PortType::CCS1_AC, 8));
    const u_WaveformDisplay* plot = page->waveform();
    QTRY_VERIFY(plot->isVisible());
    // The peak of 325 is drawn on a scale of 400, so the trace stays clear of the top edge.
    QCOMPARE(plot->waveInfo().maxVolAmplitude, 400.0);
    QCOMPARE(plot->maxVolPos()->text(), QStringLiteral(" 400.0V"));
    QCOMPARE(plot->maxVolNeg()->text(), QStringLiteral("-400.0V"));
    QCOMPARE(plot->maxCurPos()->text(), QStringLiteral("0A"));

    // The grab: the positive label shows its text, and the trace reaches
    // about 325/400 of the half height above the axis at a quarter cycle.
    const QImage grab = const_cast<u_WaveformDisplay*>(plot)->grab().toImage();
    QVERIFY(!grab.isNull());
    const QWidget* area = plot->drawingArea();
    // The grabbed image has the plot's own coordinates, so the drawing area's corner is mapped
    // into them before pixels are picked.
    const QPoint origin = area->mapTo(plot, QPoint(0, 0));
    const int w = area->width();
    const int h = area->height();
    const int x = origin.x() + 64 * w / 512; // 64 samples of 512 drawn: a quarter cycle
    // With a height of 400 this is 200 - 162 = 38 pixels below the top of the area. The loop
    // accepts three pixels either way, to allow for rounding and line width.
    const int expectY = origin.y() + h / 2 - int(h / 2 * 325.0 / 400.0);
    bool dark = false;
    for (int y = expectY - 3; y <= expectY + 3; ++y)
        dark = dark || qGray(grab.pixel(x, y)) < 100;
    QVERIFY2(dark, "no trace at the sine's crest");
    QVERIFY(plot->maxVolPos()->geometry().left() < origin.x());
}

void tst_DromilDiagPages::logsNewestFirstAndSearchWraps()
{
    const QStringList names{"Log_old.log", "Log_mid.log", "Log_new.log"};
    QDateTime when = QDateTime::currentDateTime().addSecs(-300);
    for (const QString& name : names) {
        // The length is given because the text holds a zero byte, at which the constructor without
        // a length would stop. The page is expected to show only the 32 characters before it.
        DbTestFiles::writeBytes(logFolder() + QLatin1Char('/') + name,
                                QByteArray("alpha <b>one</b>\nbeta\nalpha two\n\0hidden", 37));
        QFile file(logFolder() + QLatin1Char('/') + name);
        file.open(QIODevice::ReadWrite);
        // Set after the content is written, as writing would renew the time. Steps of 60 seconds
        // keep the order clear, and all three times stay in the past.
        file.setFileTime(when, QFileDevice::FileModificationTime);
        when = when.addSecs(60);
    }
    auto* page = open<u_ViewLogsDiag>(QStringLiteral("u_ViewLogsDiag"));
    // As "ls -t" lists them.
    const QStringList byLs = QString::fromUtf8(run(QStringLiteral("ls"), {QStringLiteral("-t"), logFolder()}))
                                 .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList listed;
    for (int r = 0; r < page->list()->rowCount(); ++r)
        listed << page->list()->getRow(r).value(0);
    QCOMPARE(listed, byLs);
    QCOMPARE(listed.first(), QStringLiteral("Log_new.log"));

    QTest::keyClick(window, Qt::Key_F1);
    QPlainTextEdit* text = page->findChild<QPlainTextEdit*>(QStringLiteral("textEdit"));
    QCOMPARE(text->toPlainText(), QStringLiteral("alpha <b>one</b>\nbeta\nalpha two\n"));
    // Cursor at the end: forward search wraps to the first "alpha".
    QVERIFY(page->findStringInPlainTextEdit(QStringLiteral("alpha"), false));
    QCOMPARE(text->textCursor().selectionStart(), 0);
    QVERIFY(page->findStringInPlainTextEdit(QStringLiteral("alpha"), false));
    QCOMPARE(text->textCursor().selectionStart(), 22);
    QVERIFY(page->findStringInPlainTextEdit(QStringLiteral("alpha"), false));
    QCOMPARE(text->textCursor().selectionStart(), 0);
    // Backwards before the first wraps to the last.
    QVERIFY(page->findStringInPlainTextEdit(QStringLiteral("alpha"), true));
    QCOMPARE(text->textCursor().selectionStart(), 22);

    // A failed search must tell the user and leave the cursor and selection end where they were.
    const int before = text->textCursor().position();
    answerPopups(1);
    QVERIFY(!page->findStringInPlainTextEdit(QStringLiteral("hidden"), false));
    QCOMPARE(seenMessages, QStringList{"String not found."});
    QCOMPARE(text->textCursor().position(), before);

    QTest::keyClick(window, Qt::Key_PageUp);
    QCOMPARE(window->getButtonText(0), QStringLiteral("VIEW"));
    QCOMPARE(page->list()->currentRow(), 0);
}

// Twice a second the page shows the file as it is (as the whole file set
// into a view shows it): lines added, and the file begun anew, with the view
// at its end.
void tst_DromilDiagPages::liveLogFollowsTheFile()
{
    const QString path = logFolder() + QStringLiteral("/Log.log");
    DbTestFiles::writeBytes(path, "one\n");
    auto* page = open<u_ViewLiveLogs>(QStringLiteral("u_ViewLiveLogs"));
    QCOMPARE(page->refreshTimer()->interval(), 500);
    QVERIFY(page->refreshTimer()->isActive());
    // Calls updateUI directly instead of waiting for the timer. The expected text goes through a
    // second QPlainTextEdit so that line ends are normalised the same way on both sides.
    const auto showsTheFile = [page, &path] {
        page->updateUI();
        QPlainTextEdit whole;
        whole.setPlainText(QString::fromUtf8(DbTestFiles::readBytes(path)));
        return page->view()->toPlainText() == whole.toPlainText() && page->view()->textCursor().atEnd();
    };
    QVERIFY(showsTheFile());
    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    // A two-byte UTF-8 character and a CR LF line end: the view must decode the first and show the
    // second as a single line break.
    file.write("two \xc3\xa9\r\nthree\n");
    file.close();
    QVERIFY(showsTheFile());
    QCOMPARE(page->view()->toPlainText(), QString::fromUtf8("one\ntwo \xc3\xa9\nthree\n"));
    // Nothing was added since the last refresh, so a repeat must not append the same lines again.
    QVERIFY(showsTheFile());
    // The file shrinks from 18 bytes to 5, so reading on from the old end would miss the new text.
    DbTestFiles::writeBytes(path, "anew\n");
    QVERIFY(showsTheFile());
    // A missing file empties the view instead of leaving the old lines.
    QFile::remove(path);
    page->updateUI();
    QCOMPARE(page->view()->toPlainText(), QString());
}

void tst_DromilDiagPages::logsSavedToStick()
{
    DbTestFiles::writeBytes(logFolder() + QStringLiteral("/Log_a.log"), "line\n");
    const QString stick = RootPath::resolve(QStringLiteral("/media/sda1"));
    QDir().mkpath(stick);
    auto* page = open<u_ViewLogsDiag>(QStringLiteral("u_ViewLogsDiag"));
    // Without a drive in the status: asked to insert one, nothing written.
    answerPopups(1);
    QTest::keyClick(window, Qt::Key_F2);
    QTRY_COMPARE(seenMessages, QStringList{"Please insert USB flash drive!"});
    // Checked before the drive is reported, while any file here could only come from the refused
    // request.
    QVERIFY(QDir(stick).isEmpty());

    DromilStatus status;
    status.flashDriveAvailable = true;
    core->status(status);
    seenMessages.clear();
    answerPopups(1);
    page->saveLogsFolderToUsb(QStringLiteral("sda1"));
    QCOMPARE(seenMessages, QStringList{"Log folder saved in USB flash drive!"});
    const QStringList saved = QDir(stick).entryList(QDir::Files);
    QCOMPARE(saved.size(), 1);
    QVERIFY2(QRegularExpression(QStringLiteral("^LogsFolder_\\d{8}-\\d{6}\\.tar\\.gz$")).match(saved.first()).hasMatch(),
             qPrintable(saved.first()));
    // Lists the members with the real tar through QProcess, so this call is not in the simulated
    // runner's record checked below.
    const QString members = QString::fromUtf8(run(QStringLiteral("tar"), {QStringLiteral("-tzf"), stick + '/' + saved.first()}));
    QVERIFY2(members.contains(QStringLiteral("logs/Log_a.log")), qPrintable(members));
    // The archive in the program folder is gone; "sync" ran after the copy.
    QVERIFY(QDir(RootPath::resolve(QStringLiteral("/home/root/Dromil"))).entryList({"*.tar.gz"}).isEmpty());
    QCOMPARE(platform->simRunner().calls().last().program, QStringLiteral("sync"));
}

void tst_DromilDiagPages::dbPaging_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("next");
    // A page holds 12 rows. Exactly 12 must not offer a next page, while 13 leaves one row for the
    // second.
    QTest::newRow("twelve rows") << 12 << false;
    QTest::newRow("thirteen rows") << 13 << true;
}

void tst_DromilDiagPages::dbPaging()
{
    QFETCH(int, rows);
    QFETCH(bool, next);
    const QString db = RootPath::resolve(QStringLiteral("/home/root/Dromil/Dromil.db"));
    // The database outlives each data row, so the table is emptied first and then numbered from 1.
    // This happens before the page opens and reads it.
    QByteArray sql = "DELETE FROM Tag;";
    for (int i = 0; i < rows; ++i)
        sql += QStringLiteral("INSERT INTO Tag VALUES(%1,'tag%1','2024-01-01 00:00:00','me',0);").arg(i + 1).toUtf8();
    run(QStringLiteral("sqlite3"), {db}, sql);

    auto* page = open<u_ViewDbDiag>(QStringLiteral("u_ViewDbDiag"));
    QCOMPARE(page->tables()->itemText(0), QStringLiteral("---"));
    page->tables()->setCurrentText(QStringLiteral("Tag"));
    QCOMPARE(page->table()->rowCount(), 12);
    QCOMPARE(window->isButtonEnabled(4), next);
    QCOMPARE(window->getButtonText(4), next ? QStringLiteral("NEXT") : QString());
    QVERIFY(!window->isButtonEnabled(0));
    if (!next)
        return;
    // Function keys match button indexes less one: F5 presses button 4, F1 button 0.
    QTest::keyClick(window, Qt::Key_F5);
    QCOMPARE(page->table()->rowCount(), 1);
    QCOMPARE(page->table()->getRow(0).value(1), QStringLiteral("tag13"));
    QCOMPARE(window->getButtonText(0), QStringLiteral("PREV"));
    QVERIFY(!window->isButtonEnabled(4));
    // Entry 0 is the "---" placeholder; choosing it clears the table.
    page->tables()->setCurrentIndex(0);
    QCOMPARE(page->table()->rowCount(), 0);
}

void tst_DromilDiagPages::dbCopyPassesIntegrityCheck()
{
    const QString stick = RootPath::resolve(QStringLiteral("/media/sda1"));
    // Clears what logsSavedToStick left on the stick. The second mount folder is there to show
    // that just one drive receives the copy.
    QDir(stick).removeRecursively();
    QDir().mkpath(stick);
    QDir().mkpath(RootPath::resolve(QStringLiteral("/media/sdb1")));
    DromilStatus status;
    status.flashDriveAvailable = true;
    core->status(status);
    open<u_ViewDbDiag>(QStringLiteral("u_ViewDbDiag"));
    answerPopups(1);
    QTest::keyClick(window, Qt::Key_F2);
    QTRY_COMPARE(seenMessages.size(), 1);
    const QStringList copies = QDir(stick).entryList({QStringLiteral("Dromil_*.db")}, QDir::Files);
    QCOMPARE(copies.size(), 1);
    QVERIFY(QDir(RootPath::resolve(QStringLiteral("/media/sdb1"))).isEmpty());
    QCOMPARE(run(QStringLiteral("sqlite3"), {stick + '/' + copies.first(), QStringLiteral("PRAGMA integrity_check;")}),
             QByteArray("ok\n"));
    // An empty database passes the integrity check too, so a row count above 0 shows that the
    // content was copied. Failed output converts to 0 and fails here.
    QCOMPARE(run(QStringLiteral("sqlite3"), {stick + '/' + copies.first(), QStringLiteral("SELECT count(*) FROM Version;")})
                 .trimmed()
                 .toInt() > 0,
             true);
}

void tst_DromilDiagPages::statusTabsParseAndHold()
{
    DromilStatus status;
    status.temperatures.som = 41.5;
    core->status(status);
    auto* page = open<u_ViewStatusDiag>(QStringLiteral("u_ViewStatusDiag"));
    QCOMPARE(page->views().size(), 7);
    for (QPlainTextEdit* view : page->views()) {
        // Python prints "dict" only if the text parses as a JSON object. On a parse error the
        // message goes to standard error and the output stays empty.
        const QByteArray out = run(QStringLiteral("python3"),
                                   {QStringLiteral("-c"),
                                    QStringLiteral("import json,sys; d=json.load(sys.stdin); print(type(d).__name__)")},
                                   view->toPlainText().toUtf8());
        QCOMPARE(out, QByteArray("dict\n"));
    }
    QVERIFY(page->views().at(6)->toPlainText().contains(QStringLiteral("\"fixedConfig\"")));

    // The button names what the next press does: LIVE while the page is held, HOLD while it
    // follows the core.
    QTest::keyClick(window, Qt::Key_F4);
    QCOMPARE(window->getButtonText(3), QStringLiteral("LIVE"));
    const QString frozen = page->views().at(0)->toPlainText();
    status.temperatures.som = 55.25;
    core->status(status);
    QCOMPARE(page->views().at(0)->toPlainText(), frozen);
    QTest::keyClick(window, Qt::Key_F5);
    QCOMPARE(page->tabs()->currentIndex(), 1);
    // Two steps back from tab 1 pass tab 0 and wrap to the last, 6. Switching tabs works while the
    // page is held.
    QTest::keyClick(window, Qt::Key_F1);
    QTest::keyClick(window, Qt::Key_F1);
    QCOMPARE(page->tabs()->currentIndex(), 6);

    QTest::keyClick(window, Qt::Key_F4);
    QCOMPARE(window->getButtonText(3), QStringLiteral("HOLD"));
    // Sent again after release, so the check rests on a status that arrives while the page is
    // live.
    core->status(status);
    QVERIFY(page->views().at(0)->toPlainText().contains(QStringLiteral("55.25")));
}

// The moc include after this is needed because the Q_OBJECT class is declared in a source file,
// and its generated code must see the full class.
ORVANE_TEST_MAIN(tst_DromilDiagPages)
#include "tst_DromilDiagPages.moc"
