// Key-to-repaint on the meter test board's busiest pages, on the real window
// at 800x480 while the core broadcasts: a remote key that arrives right
// behind a status broadcast (both queued to the GUI thread, as the JSON
// server's key and the core's status are), timed until the window has
// handled both and painted. DRIVE ACTIVE while the generator drives (every
// measurement moves at every broadcast) and SEQUENCE STATUS while a sequence
// of 100 results runs (Down and Up scroll its table). Prints p50, p99 and
// the worst against the 16 ms of a frame, and the widgets painted per key.
//
//   bench_PazzikKeyToRepaint [keys]

#include "Common/drivers/RootPath.h"
#include "Common/structs/staticStructs/Service.h"
#include "ui/u_MainWindow.h"
#include "workers/PazzikMetaTypes.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {
// Limit for the verdict that report() prints, which is judged on p99 and not on the worst key.
constexpr double frameMs = 16.0;

// Counts the paint events of one window's widgets.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget* window) : window(window) { qApp->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            auto* widget = qobject_cast<QWidget*>(watched);
            // Paint events of other top-level windows are left out, since window() gives the
            // top-level ancestor of a widget.
            if (widget && widget->window() == window)
                ++paints;
        }
        // False lets the event go on to its widget; true would swallow the paint that is being
        // timed.
        return false;
    }

private:
    QWidget* window;
};

PazzikStatus driving(int n)
{
    PazzikStatus s;
    s.operatingMode = PazzikStatus::PZ_MODE_DRIVE;
    s.meterForm = 9;
    s.activeService = QStringLiteral("4-Wire, Wye");
    s.meterInfos = {Meter(9), Meter(9)};
    const Meter meter(9);
    s.activeWfgSetup = WfgSetup(9, meter.meterVoltage, meter.meterTA, QStringLiteral("FL"), Service(s.activeService));
    // Repeats every 97 calls, from 0 to 0.096, which matches the 97 statuses main() prepares:
    // going round the list continues the same series.
    const double wobble = 0.001 * (n % 97);
    for (int ch = 0; ch < 6; ++ch) {
        MetFdChanStat stat;
        stat.acRms = (ch < 3 ? 120.0 : 2.5) + wobble;
        stat.phase = 120.0 * (ch % 3) + wobble;
        stat.dc = wobble;
        s.avgChanResults << stat;
        MetFdChan inst;
        // 256 points a cycle for 60 cycles, so 15,360 points in each of the six channels.
        inst.dataPoints.resize(256 * 60);
        for (int i = 0; i < inst.dataPoints.size(); ++i)
            inst.dataPoints[i] = stat.acRms * std::sqrt(2.0) * std::sin(i * 2 * M_PI / 256 + ch);
        s.metResultsFd.chanInst << inst;
    }
    for (int pair = 0; pair < 3; ++pair) {
        s.avgPowerResults[pair].vAcRms = 240 + wobble;
        s.avgPowerResults[pair].vPhase = 120.0 * pair + wobble;
    }
    s.temperatures.wfg[0] = 40 + (n % 20);
    return s;
}

MeterSequenceResult hundredResults()
{
    MeterSequenceResult run;
    run.service = QStringLiteral("4-Wire, Wye");
    for (int i = 0; i < 100; ++i) {
        MeterTestResult r;
        r.testIndex = i / 10;
        r.testIteration = i % 10;
        r.testType = TestSetup::MeterAccuracy;
        r.tag = QStringLiteral("FL ACC");
        r.wfgTargetName = QStringLiteral("FL");
        r.pulses = 10;
        r.seconds = 60;
        // Spreads the errors over -0.2 to 0.199 so that the table mixes passes and failures: i = 1
        // gives 37, or -0.163, which fails; i = 2 gives 74, or -0.126, which passes.
        r.percentError = 0.001 * ((i * 37) % 400) - 0.2;
        r.passed = r.percentError > -0.15;
        run.results << r;
    }
    return run;
}

PazzikStatus sequencing(int n)
{
    PazzikStatus s;
    s.operatingMode = PazzikStatus::PZ_MODE_SEQUENCE;
    s.activeService = QStringLiteral("4-Wire, Wye");
    s.meterForm = 9;
    // Built on the first call only; each status carries the same hundred rows, and what moves
    // between broadcasts is the active test and the channel averages.
    static const MeterSequenceResult results = hundredResults();
    s.meterSequenceResults = {results};
    MeterTestResult active;
    active.testIndex = 9;
    active.testType = TestSetup::MeterAccuracy;
    active.tag = QStringLiteral("FL ACC");
    active.pulses = n % 10;
    active.metrologyResult.totalWh = 0.01 * n;
    s.activeTestResults = {active};
    s.avgChanResults.resize(6);
    for (int c = 0; c < 6; ++c) {
        s.avgChanResults[c].acRms = (c < 3 ? 120.0 : 2.5) + 0.001 * (n % 50);
        s.avgChanResults[c].phase = (c % 3) * 120.0 + 0.01 * (n % 7);
    }
    return s;
}

struct Figures
{
    // One entry per key, while paints is the sum over all the keys; report() divides it by the
    // number of entries.
    std::vector<double> ms;
    long paints = 0;
};

// The broadcast, then the key, queued; timed from the key until both are
// handled and the window is painted.
Figures keysBehindBroadcasts(u_MainWindow* window, const std::vector<PazzikStatus>& statuses, int count)
{
    PaintCounter counter(window);
    Figures figures;
    for (int n = 0; n < count; ++n) {
        const PazzikStatus& status = statuses[size_t(n) % statuses.size()];
        // Four keys down, then four up: keys 0 to 3 are Down, 4 to 7 Up, so the selection moves
        // back and forth instead of running to the end of a table.
        const int key = (n / 4) % 2 == 0 ? Qt::Key_Down : Qt::Key_Up;
        // The status is captured by reference, which holds because the queue is drained before the
        // iteration ends. Both calls go to the same receiver, so Qt delivers them in the order
        // they were posted.
        QMetaObject::invokeMethod(window, [window, &status] { window->systemStatusUpdated(status); },
                                  Qt::QueuedConnection);
        QElapsedTimer timer;
        // Nothing queued has run yet, so the time includes the handling of the broadcast ahead of
        // the key.
        timer.start();
        QMetaObject::invokeMethod(window, [window, key] { window->executeRemoteKeyPress(key, 0, QString()); },
                                  Qt::QueuedConnection);
        const int before = counter.paints;
        QApplication::processEvents();
        // A second pass for repaint requests that the handling posted and the first pass may have
        // left.
        QApplication::processEvents();
        figures.ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        figures.paints += counter.paints - before;
    }
    return figures;
}

// Takes its own copy, as it sorts the times. There must be at least one; main() asks for 30 or
// more.
void report(const char* what, Figures figures)
{
    std::vector<double>& ms = figures.ms;
    std::sort(ms.begin(), ms.end());
    const double p50 = ms[ms.size() / 2];
    // With 600 keys this is index 594, leaving five slower ones; with 30 it is index 29, the worst
    // itself.
    const double p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    std::printf("%-40s n=%4zu  p50 %7.3f ms  p99 %7.3f ms  worst %7.3f ms  paints/key %6.1f  (%.0f ms: %s)\n", what,
                ms.size(), p50, p99, ms.back(), double(figures.paints) / double(ms.size()), frameMs,
                p99 < frameMs ? "met" : "MISSED");
}
}

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this has to come first.
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    QTemporaryDir root;
    RootPath::setRoot(root.path());
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Pazzik")));
    // Text that is not a number reads as 0 and so gives 30 keys.
    const int count = argc > 1 ? std::max(30, atoi(argv[1])) : 600;

    PazzikMetaTypes::registerAll();
    u_MainWindow* window = u_MainWindow::getInstance();
    PazzikConfig config;
    config.synthType = PazzikConfig::ThreePhaseUnit;
    config.accuracyCapable = true;
    PazzikFixedConfig fixed;
    fixed.mainBoardFpgaName = QStringLiteral("Ludran4");
    fixed.numExpectedSockets = 2;
    fixed.applicableMeterForms = {2, 9, 12, 16};
    fixed.isWfgCalibrated = true;
    window->configUpdated(config, fixed);
    PazzikPreferences prefs;
    prefs.useRegistration = false;
    window->userPrefUpdated(prefs);
    window->initialize();
    window->show();
    QApplication::processEvents();

    struct Case
    {
        const char* what;
        const char* page;
        PazzikStatus (*status)(int);
    };
    const Case cases[] = {
        {"u_DriveActive, load on", "u_DriveActive", driving},
        {"u_SequenceStatus, 100 results", "u_SequenceStatus", sequencing},
    };
    for (const Case& c : cases) {
        // Prepared ahead so that computing the sample points stays out of the timed part.
        std::vector<PazzikStatus> statuses;
        for (int n = 0; n < 97; ++n)
            statuses.push_back(c.status(n));
        window->gotoPage(QStringLiteral("u_MainMenu"), false);
        // Delivered directly, before the page is opened, so the window already has the operating
        // mode that goes with the page.
        window->systemStatusUpdated(statuses.front());
        window->gotoPage(QLatin1String(c.page), true);
        // Warm-up keys, whose figures are dropped, keep first-time work on the page out of the
        // result.
        keysBehindBroadcasts(window, statuses, 20);
        const Figures figures = keysBehindBroadcasts(window, statuses, count);
        // A status can make the window change page; the times would then belong to another page,
        // so the run ends with an error instead of printing them.
        if (window->getCurrentPage() != QLatin1String(c.page)) {
            std::printf("%s gave way to %s: not measured\n", c.page, qPrintable(window->getCurrentPage()));
            return 1;
        }
        report(c.what, figures);
    }
    // Widgets have to be gone before the QApplication, which is destroyed when main() returns.
    delete window;
    return 0;
}
