// The field tester's window handling one status broadcast on the GUI thread,
// as it does for every status the core sends (15 a second, 66.7 ms apart):
// header icons, page routing, popups, the page in front and the kept copy,
// then the repaint that follows. The status carries a test session of 200
// finished results (120 meter tests, 80 CT tests), the load a long day at
// one station builds. Two cases: idle on the main menu (the station group
// follows the station), and a running sequence with the result page in
// front. The window runs offscreen under a temporary root.
//
//   bench_KevaruScreenBroadcast [broadcasts]     prints p50, p99 and the worst broadcast per case

#include "Common/drivers/RootPath.h"
#include "ui/u_MainWindow.h"
#include "workers/KevaruMetaTypes.h"

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {
constexpr double broadcastPeriodMs = 1000.0 / 15;
constexpr int meterResults = 120;
constexpr int ctResults = 80;

MeterStationSequenceResult daySession()
{
    MeterStationSequenceResult session;
    session.meterStationKey = 42;
    session.meterStationId = QStringLiteral("STATION-42");
    for (int i = 0; i < meterResults; ++i) {
        MeterTestResult r;
        r.testIndex = i;
        r.meterMeasured = 18.0;
        r.percentError = 0.2 + i * 1e-3;
        r.passed = true;
        session.meterSequenceResult.results.append(r);
    }
    for (int i = 0; i < ctResults; ++i) {
        CtTestResult r;
        r.testIndex = i / 3;
        session.ctSequenceResult[i % 3].results.append(r);
    }
    return session;
}

KevaruStatus statusOf(const MeterStationSequenceResult& session, bool sequence, int tick)
{
    KevaruStatus s;
    s.stationSequenceResults = session;
    s.stationInfo.recordKey = 42;
    s.stationInfo.meterStationId = QStringLiteral("STATION-42");
    s.stationInfo.meter.meterForm = 9;
    s.stationInfo.stationService = QStringLiteral("4-Wire, Wye");
    s.battery.percentCharge = 64 + tick % 2;
    s.numOfJClients = 1 + tick % 3;
    s.flashDriveAvailable = true;
    if (sequence) {
        s.operatingMode = KevaruStatus::ZV_MODE_SEQUENCE;
        MeterTestResult active;
        active.testIndex = meterResults;
        s.activeTestResult = GenTestResult(active);
    }
    return s;
}

void run(u_MainWindow* window, bool sequence, int broadcasts, const char* name)
{
    const MeterStationSequenceResult session = daySession();
    std::vector<double> ms;
    ms.reserve(size_t(broadcasts));
    for (int i = 0; i < broadcasts; ++i) {
        // Made on the core's thread; only its arrival is the window's work.
        const KevaruStatus status = statusOf(session, sequence, i);
        const auto start = std::chrono::steady_clock::now();
        window->systemStatusUpdated(status);
        QApplication::processEvents();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    const auto at = [&ms](double q) { return ms[std::min(ms.size() - 1, size_t(q * double(ms.size())))]; };
    std::printf("%-28s p50 %.3f ms   p99 %.3f ms   worst %.3f ms   (broadcasts every %.1f ms) %s\n", name, at(0.5),
                at(0.99), ms.back(), broadcastPeriodMs, at(0.99) < broadcastPeriodMs ? "ok" : "TOO SLOW");
}
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int broadcasts = argc > 1 ? std::max(10, std::atoi(argv[1])) : 600;
    QTemporaryDir root;
    RootPath::setRoot(root.path());
    KevaruMetaTypes::registerAll();
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});

    u_MainWindow* window = u_MainWindow::getInstance();
    window->initialize();
    window->show();
    QApplication::processEvents();
    std::printf("status broadcast with a session of %d results, %d broadcasts a case\n", meterResults + ctResults,
                broadcasts);
    run(window, false, broadcasts, "idle, main menu:");
    run(window, true, broadcasts, "sequence, result page:");
    delete window;
    return 0;
}
