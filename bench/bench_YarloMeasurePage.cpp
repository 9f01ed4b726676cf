// GUI time of one status broadcast on the console's measure page, on the
// real window at 800x480: live values of a 200:5 CT that move in their last
// digits from one status to the next, as the simulated bench shows them, and
// a held result, whose values stay put while the statuses keep coming.
// Each broadcast is handled as the window receives it (the queued copy, the
// window's and the page's handling, the copy into the stored status, the
// painting it causes); prints p50, p99 and the worst in wall time, the GUI
// thread's CPU time per broadcast, and that as a share of one core at 15
// broadcasts a second.
//
//   bench_YarloMeasurePage [broadcasts]
//
// Offscreen unless QT_QPA_PLATFORM says otherwise (QT_QPA_PLATFORM=xcb with
// DISPLAY on an 800x480 Xvfb server counts the flush to the X server too).

#include "Common/drivers/RootPath.h"
#include "ui/u_MainWindow.h"
#include "workers/YarloMetaTypes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <vector>

namespace {
constexpr double broadcastsPerSecond = 15;

double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// What the core's comparison gives for a 200:5 CT at 5 A with RCF 1.001 and
// +3 minutes, with the spread of a live reading in the last digits; the
// engine's channels come along as they do in every status.
YarloStatus liveStatus(std::mt19937& random)
{
    std::normal_distribution<double> spread(0, 1);
    YarloStatus s;
    const double ref = 5 + 2e-6 * spread(random);
    const double error = ref * 1.15e-3 * (1 + 1e-4 * spread(random));
    const double alpha = -150 + 1e-3 * spread(random);
    const double phase = 0.05 + 2e-6 * spread(random);
    s.boraltLive = YarloBoralt(ref, error, ref / 1.001, alpha, phase, false);
    s.boraltAvg = s.boraltLive;
    s.burdenLive.voltage = 2.5 + 1e-5 * spread(random);
    s.burdenAvg = s.burdenLive;
    s.currentDateTime = QDateTime::currentDateTime();
    s.metResults.chanInst.resize(6);
    for (int c = 0; c < 6; ++c) {
        s.metResults.chanInst[c].rmsFund = c == 4 ? ref * 1e-3 : ref;
        s.metResults.chanInst[c].phase = c == 5 ? phase : 0;
    }
    return s;
}

struct Figures
{
    std::vector<double> wallMs;
    double cpuSeconds = 0;
};

Figures broadcast(u_MainWindow* window, const std::vector<YarloStatus>& statuses)
{
    Figures figures;
    const double cpuStart = threadSeconds();
    for (const YarloStatus& status : statuses) {
        QElapsedTimer timer;
        timer.start();
        {
            // The queued signal's copy, made and dropped around the slot.
            const YarloStatus delivered = status;
            window->systemStatusUpdated(delivered);
        }
        QApplication::processEvents();
        figures.wallMs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    figures.cpuSeconds = threadSeconds() - cpuStart;
    return figures;
}

void report(const char* what, Figures figures)
{
    std::vector<double>& ms = figures.wallMs;
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    const double p50 = ms[ms.size() / 2];
    const double p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    const double cpuMs = 1000 * figures.cpuSeconds / double(ms.size());
    std::printf("%-34s n=%5zu  p50 %6.3f ms  p99 %6.3f ms  worst %6.3f ms  CPU %6.3f ms = %5.2f %% of a core at 15/s\n",
                what, ms.size(), p50, p99, ms.back(), cpuMs, cpuMs * broadcastsPerSecond / 10);
}
}

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    // Every system path under a scratch root: nothing of the host is read.
    QTemporaryDir root;
    RootPath::setRoot(root.path());
    const int count = argc > 1 ? std::max(10, std::atoi(argv[1])) : 3000;

    YarloMetaTypes::registerAll();
    u_MainWindow::setMainPageSettleMs(0);
    u_MainWindow* window = u_MainWindow::getInstance();
    window->resize(u_MainWindow::screenWidth, u_MainWindow::screenHeight);
    window->initialize();
    window->show();
    YarloFixedConfig fixed;
    fixed.model = YarloModel::model_Boralt_A1();
    window->configUpdated(YarloConfig(), fixed);
    window->userPrefUpdated(YarloPreferences());
    QApplication::processEvents();

    std::mt19937 random(1);
    std::vector<YarloStatus> live;
    for (int i = 0; i < count; ++i)
        live.push_back(liveStatus(random));
    // Warm-up: the first statuses lay out and cache what later ones reuse.
    broadcast(window, std::vector<YarloStatus>(live.begin(), live.begin() + 50));
    report("live values", broadcast(window, live));

    std::vector<YarloStatus> held;
    for (int i = 0; i < count; ++i) {
        YarloStatus s = liveStatus(random);
        s.holdAndMeasureMode = YarloStatus::YRL_HAM_HOLDING;
        s.boraltSummaryAvg = YarloBoralt(5, 5e-3, 5 / 1.001, -180, 0.05, false);
        held.push_back(s);
    }
    broadcast(window, std::vector<YarloStatus>(held.begin(), held.begin() + 50));
    report("held result", broadcast(window, held));
    delete window;
    return 0;
}
