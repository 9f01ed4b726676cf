// GUI time of one status broadcast on the charger tester's diagnostics
// pages, on the real window: the status page (seven tabs of indented JSON)
// and the live metrology page (its table, then one channel's waveform), with
// values that change at every broadcast; p50, p99 and the worst against the
// 66 ms between broadcasts at the core's rate. Then the live log page on a
// 1 MiB "Log.log": its first read, and refreshes that find ten lines more,
// against its 500 ms period.
//
//   bench_DromilDiagPages [broadcasts]

#include "Common/drivers/RootPath.h"
#include "ui/diagnostics/u_ViewLiveLogs.h"
#include "ui/u_MainWindow.h"
#include "workers/DromilMetaTypes.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {
constexpr double broadcastMs = 1000.0 / 15;
constexpr double liveLogPeriodMs = 500.0;

DromilStatus broadcast(int n)
{
    DromilStatus s;
    s.currentDateTime = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC).addMSecs(66 * n);
    s.temperatures.som = 40 + (n % 10) * 0.1;
    s.portInfo.portType = PortType::CCS1_AC;
    s.metResultsFd.chanAvg.resize(8);
    s.metResultsTd.chanAvg.resize(8);
    s.metResultsFd.chanInst.resize(8);
    for (int c = 0; c < 8; ++c) {
        s.metResultsFd.chanAvg[c].acRms = 230 + 0.001 * n + c;
        s.metResultsFd.chanAvg[c].phase = -0.01 * n;
        s.metResultsTd.chanAvg[c].acRms = 230 + 0.001 * n + c - 1e-4;
        QVector<double>& points = s.metResultsFd.chanInst[c].dataPoints;
        points.reserve(1024);
        for (int j = 0; j < 1024; ++j)
            points << 325.0 * std::sin(2.0 * M_PI * (j + n) / 256.0);
    }
    return s;
}

double timed(u_MainWindow* window, const DromilStatus& status)
{
    QElapsedTimer timer;
    timer.start();
    window->systemStatusUpdated(status);
    QApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e6;
}

void report(const char* what, std::vector<double> ms, double budget)
{
    std::sort(ms.begin(), ms.end());
    const double p50 = ms[ms.size() / 2];
    const double p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    std::printf("%-40s n=%4zu  p50 %7.3f ms  p99 %7.3f ms  worst %7.3f ms  (budget %.1f ms: %s)\n", what, ms.size(),
                p50, p99, ms.back(), budget, p99 < budget ? "met" : "MISSED");
}

std::vector<double> broadcasts(u_MainWindow* window, int count)
{
    std::vector<double> ms;
    for (int n = 0; n < count; ++n)
        ms.push_back(timed(window, broadcast(n)));
    return ms;
}
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    QTemporaryDir root;
    RootPath::setRoot(root.path());
    const QString logs = RootPath::resolve(QStringLiteral("/home/root/Dromil/logs"));
    QDir().mkpath(logs);
    const int count = argc > 1 ? std::max(30, atoi(argv[1])) : 600;

    DromilMetaTypes::registerAll();
    u_MainWindow* window = u_MainWindow::getInstance();
    window->initialize();
    window->resize(1024, 600);
    window->show();
    window->configUpdated(DromilConfig(), DromilFixedConfig());
    window->userPrefUpdated(DromilPreferences());
    QApplication::processEvents();

    window->gotoPage(QStringLiteral("u_ViewStatusDiag"), true);
    broadcasts(window, 5);
    report("status page, seven tabs", broadcasts(window, count), broadcastMs);

    window->gotoPage(QStringLiteral("u_ViewMetrology"), true);
    broadcasts(window, 5);
    report("live metrology, table", broadcasts(window, count), broadcastMs);
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(window->currentPage(), &f1);
    broadcasts(window, 5);
    report("live metrology, waveform of VA", broadcasts(window, count), broadcastMs);

    // 1 MiB of log lines.
    QByteArray text;
    for (int n = 0; text.size() < 1024 * 1024; ++n)
        text += QByteArray("2026-01-01T00:00:00.000 INFO void DromilCore::tick() line ") + QByteArray::number(n) + '\n';
    QFile file(logs + QStringLiteral("/Log.log"));
    file.open(QIODevice::WriteOnly);
    file.write(text.left(1024 * 1024));
    file.close();
    window->gotoPage(QStringLiteral("u_ViewLiveLogs"), true);
    auto* live = qobject_cast<u_ViewLiveLogs*>(window->currentPage());
    // The first refresh lays out the whole file (the page opening); the
    // next ones find ten lines more each, as a running instrument logs.
    std::vector<double> first;
    std::vector<double> ms;
    for (int n = 0; n < 200; ++n) {
        if (n > 0 && file.open(QIODevice::Append)) {
            for (int line = 0; line < 10; ++line)
                file.write(QByteArray("2026-01-01T00:00:01.000 INFO void DromilCore::tick() more ") +
                           QByteArray::number(n * 10 + line) + '\n');
            file.close();
        }
        QElapsedTimer timer;
        timer.start();
        live->updateUI();
        QApplication::processEvents();
        (n == 0 ? first : ms).push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    report("live log, first read of 1 MiB", first, liveLogPeriodMs);
    report("live log refresh, 1 MiB and ten lines more", ms, liveLogPeriodMs);
    delete window;
    return 0;
}
