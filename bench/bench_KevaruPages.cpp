// The field tester's information and diagnostics pages on the GUI thread:
// one status broadcast with the live status page (a 200-result session) or
// the calibration page in front, opening and searching a 1 MiB log file,
// and NEXT through a 100,000-row table. Files live in a temporary root.

#include "helpers/DbTestFiles.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "Common/drivers/RootPath.h"
#include "ui/u_Page.h"
#include "Linux/ui/diagnostics/DbViewerPage.h"
#include "ui/diagnostics/Ui_u_ViewDbDiag.h"
#include "ui/diagnostics/u_ViewLogsDiag.h"
#include "ui/u_MainWindow.h"
#include "workers/KevaruMetaTypes.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextCursor>

#include <benchmark/benchmark.h>

namespace {
// Builds the window on the first call and hands back the same one afterwards, so every benchmark
// shares it and none times its construction. The QApplication must exist by then, and events run
// once so that the first show is settled before a page is opened.
u_MainWindow* window()
{
    static u_MainWindow* instance = [] {
        KevaruMetaTypes::registerAll();
        u_MainWindow* w = u_MainWindow::getInstance();
        w->initialize();
        w->show();
        QApplication::processEvents();
        return w;
    }();
    return instance;
}

// Events are processed after the page change, so work it posted is done before a caller starts
// timing. The cast gives null when the page is not of the requested type.
template <typename Page = u_Page>
Page* open(const QString& name)
{
    window()->gotoPage(name, true);
    QApplication::processEvents();
    return dynamic_cast<Page*>(window()->getPageWidget(name));
}

KevaruStatus sessionOf(int results)
{
    KevaruStatus status;
    status.currentDateTime = QDateTime::currentDateTime();
    for (int i = 0; i < results; ++i) {
        MeterTestResult result;
        result.testIndex = i;
        status.stationSequenceResults.meterSequenceResult.results << result;
    }
    for (int phase = 0; phase < 3; ++phase) {
        status.probes[phase].setModel(QStringLiteral("R57-1946"));
        status.probes[phase].calibrated = true;
        status.probes[phase].ranges[0].conversionFactor = 1000;
    }
    return status;
}

// The page is opened and the status built ahead of the loop, so only its delivery is timed. Each
// pass sends the same status, and events are not processed in between, so a repaint that is merely
// posted stays out of the figure.
void broadcast(benchmark::State& state, const QString& page)
{
    open(page);
    const KevaruStatus status = sessionOf(int(state.range(0)));
    for (auto _ : state)
        window()->systemStatusUpdated(status);
    state.SetLabel(page.toStdString());
}

void statusPageBroadcast(benchmark::State& state)
{
    broadcast(state, QStringLiteral("u_ViewStatusDiag"));
}

void calibrationPageBroadcast(benchmark::State& state)
{
    broadcast(state, QStringLiteral("u_Calibration"));
}

// WriteOnly truncates, so repeated runs rewrite the file instead of growing it.
void writeLog(const QString& name)
{
    QDir().mkpath(u_ViewLogsDiag::logFolder());
    QFile file(u_ViewLogsDiag::logFolder() + QLatin1Char('/') + name);
    file.open(QIODevice::WriteOnly);
    const QByteArray line = "2026-12-17 07:30:00.000 Info void KevaruCore::tick() measured 120.01 V 2.500 A\n";
    // The size is tested before each write, so the last line may pass the limit: at 79 bytes a
    // line, 13,274 lines make 1,048,646 bytes.
    while (file.size() < 1024 * 1024)
        file.write(line);
    file.write("needle at the very end\n");
}

void openLog(benchmark::State& state)
{
    writeLog(QStringLiteral("Log_bench.log"));
    auto* page = open<u_ViewLogsDiag>(QStringLiteral("u_ViewLogsDiag"));
    for (auto _ : state) {
        page->handleKey(Qt::Key_Return);
        page->handleKey(Qt::Key_PageUp);
    }
}

// Forwards from the start: the match is the file's last line.
void searchLog(benchmark::State& state)
{
    writeLog(QStringLiteral("Log_bench.log"));
    auto* page = open<u_ViewLogsDiag>(QStringLiteral("u_ViewLogsDiag"));
    page->handleKey(Qt::Key_Return);
    page->findChild<QLineEdit*>(QStringLiteral("txtSearch"))->setText(QStringLiteral("needle"));
    auto* text = page->findChild<QPlainTextEdit*>(QStringLiteral("textEdit"));
    for (auto _ : state) {
        // Without this the second pass would start at the match the first one left. The move is
        // part of the timed work.
        text->moveCursor(QTextCursor::Start);
        page->on_btnSearch_clicked();
    }
}

void nextOnLargeTable(benchmark::State& state)
{
    DatabaseHandle& db = u_Page::myDB();
    // Emptied first because the library may call this function several times, and the rows left by
    // an earlier call would spoil the exact count checked below.
    db.querySqlite3(QStringLiteral("DELETE FROM Tag"));
    // The recursion stops by its WHERE: 99,999 still yields 100,000, which yields nothing more.
    // The first column therefore numbers the rows from 1.
    db.querySqlite3(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 100000) "
                                   "INSERT INTO Tag SELECT x, 'T' || x, '2026-12-17 07:30:00.000', 'X', 0 FROM c"));
    if (db.getNumTableRecords(QStringLiteral("Tag")) != 100000) {
        state.SkipWithError("the Tag table was not filled");
        return;
    }
    auto* page = open<DbViewerPage<u_Page, Ui_u_ViewDbDiag>>(QStringLiteral("u_ViewDbDiag"));
    auto* tables = page->findChild<QComboBox*>(QStringLiteral("cmbDbTables"));
    // From its first row on each run: the page keeps its offset while the table stays chosen.
    tables->setCurrentIndex(0);
    tables->setCurrentText(QStringLiteral("Tag"));
    auto* table = page->findChild<u_CustomTableWidget*>();
    // Far into the table, where an offset costs the most.
    for (int i = 0; i < 8000; ++i)
        page->handleKey(Qt::Key_F5);
    // Twelve rows a page put 8,000 presses at 96,000 rows passed, so the first row shown should be
    // 96001.
    const QString before = table ? table->getRow(0).value(0) : QString();
    for (auto _ : state) {
        page->handleKey(Qt::Key_F5);
        state.PauseTiming();
        // Steps back untimed, so each pass times the same page change. Going only forwards, the
        // 4,000 rows left would run out after some 333 presses.
        page->handleKey(Qt::Key_F4);
        state.ResumeTiming();
    }
    if (!table || before != QStringLiteral("96001"))
        state.SkipWithError(("NEXT did not page through the table: row " + before).toStdString().c_str());
}
}

BENCHMARK(statusPageBroadcast)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(calibrationPageBroadcast)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(openLog)->Unit(benchmark::kMillisecond);
BENCHMARK(searchLog)->Unit(benchmark::kMillisecond);
BENCHMARK(nextOnLargeTable)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Qt reads the platform when the application object is constructed, so this has to come before
    // it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir root;
    RootPath::setRoot(root.path());
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Kevaru")));
    DbTestFiles::seedCopy(RootPath::resolve(QStringLiteral("/home/root/Kevaru/Kevaru.db")));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Widgets must go before the QApplication does. If no benchmark ran, this call first creates
    // the window it deletes.
    delete window();
    return 0;
}
