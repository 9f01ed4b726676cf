// GUI-thread time from a list key to the page showing its new rows, with
// painting, against the 66.7 ms of one frame: on the station list (NEXT and
// PREV across every page, the arrows, which also look up the selected
// station's results, and keypad keystrokes in the search) and on one
// station's results (NEXT, PREV, the arrows). The database holds 1,000
// stations of 10 full runs each, saved through DatabaseHandle into a
// temporary root; the window and its pages run offscreen. Each key is a key
// press sent to the widget that has it on the unit, timed until the events
// it posted have run.
//
//   bench_KevaruStationLists [presses]     prints p50, p99 and the worst per page and key

#include "KevaruGuiTiming.h"
#include "helpers/DbTestFiles.h"
#include "helpers/ReportFixtures.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/drivers/RootPath.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "ui/stations/Ui_u_SiteDatabase.h"
#include "ui/results/Ui_u_SiteTestResults.h"
#include "ui/stations/u_SiteDatabase.h"
#include "ui/results/u_SiteTestResults.h"
#include "ui/u_MainWindow.h"
#include "workers/KevaruMetaTypes.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
constexpr int stations = 1000;
constexpr int runsPerStation = 10;

QString stationId(int n)
{
    return QStringLiteral("ST-%1").arg(n, 4, 10, QLatin1Char('0'));
}

// Each station with its own site, meter and transformers, as on a real unit:
// no item is shared, so no list query finds 1,000 revisions of one item.
MeterStation station(ResultTreeBuilder& keys, int n)
{
    const QString id = stationId(n);
    MeterStation s = ReportFixtures::station(keys, id);
    s.site.siteName = QStringLiteral("Substation %1").arg(n);
    s.site.siteAddress = QStringLiteral("%1 Main St").arg(n);
    s.meter.meterSerial = QStringLiteral("MTR-%1").arg(n);
    for (int phase = 0; phase < 3; ++phase)
        s.ct[phase].ctSerial = QStringLiteral("CT-%1-%2").arg(n).arg(QChar('A' + phase));
    s.vt[0].vtSerial = QStringLiteral("VT-%1").arg(n);
    return s;
}

// Stations and runs in a few large transactions, as an import would.
double seed(DatabaseHandle& db)
{
    const auto start = std::chrono::steady_clock::now();
    ResultTreeBuilder keys;
    QVector<MeterStation> all;
    for (int n = 1; n <= stations; ++n)
        all << station(keys, n);
    ErrorCodeString saved = db.saveMeterStation(all);
    QVector<MeterStationSequenceResult> runs;
    for (int n = 0; n < stations && saved.errorCode == 0; ++n) {
        for (int r = 0; r < runsPerStation; ++r) {
            MeterStationSequenceResult run =
                ReportFixtures::fullRun(keys, all[n], all[n].meterStationId + QStringLiteral("-run-%1").arg(r));
            // Every sub-run its own item, as a unit writes them.
            run.meterSequenceResult.sequenceResultId = run.sequenceResultId + QStringLiteral("-meter");
            run.startTime = run.startTime.addDays(-r);
            run.endTime = run.startTime.addSecs(3600);
            runs << run;
        }
        if (runs.size() >= 1000 || n == stations - 1) {
            saved = db.saveMeterStationSequenceResult(runs);
            runs.clear();
        }
    }
    if (saved.errorCode != 0) {
        std::fprintf(stderr, "seeding failed: %s\n", qPrintable(saved.errorString));
        std::exit(1);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double press(QWidget* target, int key)
{
    const auto start = std::chrono::steady_clock::now();
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
    QApplication::processEvents();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A key that did nothing would time nothing: the run stops instead.
void expect(bool held, const char* what)
{
    if (held)
        return;
    std::fprintf(stderr, "key had no effect: %s\n", what);
    std::exit(1);
}

// NEXT up to `presses` pages on (or to the last), PREV as many back, until
// each key has its count.
void pageThrough(u_MainWindow* window, QWidget* table, int presses, std::vector<double>& next,
                 std::vector<double>& prev)
{
    while (int(next.size()) < presses) {
        int walked = 0;
        for (; window->isButtonEnabled(4) && int(next.size()) < presses; ++walked)
            next.push_back(press(table, Qt::Key_F5));
        expect(walked > 0, "NEXT");
        for (; walked > 0; --walked) {
            expect(window->isButtonEnabled(3), "PREV");
            prev.push_back(press(table, Qt::Key_F4));
        }
    }
}

// Untimed: the arrows run on a full first page.
void toFirstPage(u_MainWindow* window, QWidget* table)
{
    while (window->isButtonEnabled(3))
        press(table, Qt::Key_F4);
}

// Down to the last row and up to the first, again and again.
std::vector<double> arrows(u_CustomTableWidget* table, int presses)
{
    expect(table->getNumRows() > 1, "a page of one row");
    std::vector<double> ms;
    bool down = true;
    while (int(ms.size()) < presses) {
        const int row = table->currentRow();
        if (down && row == table->getNumRows() - 1)
            down = false;
        else if (!down && row == 0)
            down = true;
        ms.push_back(press(table, down ? Qt::Key_Down : Qt::Key_Up));
        expect(table->currentRow() != row, "arrow");
    }
    return ms;
}
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir root;
    RootPath::setRoot(root.path());
    QApplication app(argc, argv);
    // Each figure as soon as it is known: a slow key takes minutes.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int presses = argc > 1 ? std::max(10, std::atoi(argv[1])) : 200;

    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Kevaru")));
    DbTestFiles::seedCopy(RootPath::resolve(QStringLiteral("/home/root/Kevaru/Kevaru.db")));
    const double seeding = seed(u_Page::myDB());
    std::printf("seeded %d stations of %d runs in %.1f s\n", stations, runsPerStation, seeding);

    u_MainWindow* window = KevaruGuiTiming::openMainWindow();
    window->userPrefUpdated(KevaruPreferences1_0_1());

    window->gotoPage(QStringLiteral("u_SiteDatabase"), true);
    QApplication::processEvents();
    auto* list = qobject_cast<u_SiteDatabase*>(window->getPageWidget(QStringLiteral("u_SiteDatabase")));
    expect(list && list->table()->getNumRows() == u_SiteDatabase::rowsPerPage, "the station list");
    {
        std::vector<double> next, prev;
        pageThrough(window, list->table(), presses, next, prev);
        KevaruGuiTiming::report("u_SiteDatabase NEXT", next);
        KevaruGuiTiming::report("u_SiteDatabase PREV", prev);
        toFirstPage(window, list->table());
        KevaruGuiTiming::report("u_SiteDatabase arrow", arrows(list->table(), presses));
    }
    {
        // "050", then rubbed out: a wide list, narrower ones, and back.
        QLineEdit* search = list->form()->txtSearch;
        const int keys[] = {Qt::Key_0, Qt::Key_5, Qt::Key_0, Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace};
        std::vector<double> ms;
        for (int i = 0; i < presses || !search->text().isEmpty(); ++i) {
            const QString before = search->text();
            ms.push_back(press(search, keys[i % 6]));
            expect(search->text() != before, "search keystroke");
        }
        KevaruGuiTiming::report("u_SiteDatabase search", ms);
    }

    // The results of a station halfway down the list, opened with SEQ RESULTS.
    list->highlightStation(stationId(stations / 2));
    QApplication::processEvents();
    list->handleKey(Qt::Key_F2);
    QApplication::processEvents();
    auto* results = qobject_cast<u_SiteTestResults*>(window->getPageWidget(QStringLiteral("u_SiteTestResults")));
    expect(window->getCurrentPage() == QLatin1String("u_SiteTestResults")
               && results->form()->txtSelectedStationName->text() == stationId(stations / 2)
               && results->table()->getNumRows() == u_SiteTestResults::rowsPerPage,
           "SEQ RESULTS");
    {
        std::vector<double> next, prev;
        pageThrough(window, results->table(), presses, next, prev);
        KevaruGuiTiming::report("u_SiteTestResults NEXT", next);
        KevaruGuiTiming::report("u_SiteTestResults PREV", prev);
        toFirstPage(window, results->table());
        KevaruGuiTiming::report("u_SiteTestResults arrow", arrows(results->table(), presses));
    }
    delete window;
    return 0;
}
