// GUI time of one status broadcast on the meter test board's status viewer
// and live metrology page, on the real window at 800x480: the viewer shows
// the whole status (three meters in the sockets, the averaged channels) and
// the configuration, fixed configuration and preferences as indented JSON,
// with values that change at every broadcast; the metrology page redraws one
// channel's two cycles, a voltage and then a current. Prints p50, p99 and the
// worst broadcast of each against the 66 ms between broadcasts at the core's
// rate.
//
//   bench_PazzikDiagPages [broadcasts]

#include "PazzikGuiTiming.h"

#include "Common/drivers/RootPath.h"
#include "ui/u_MainWindow.h"
#include "ui/u_Page.h"
#include "workers/PazzikMetaTypes.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {
PazzikStatus broadcast(int n, PazzikStatus::PZ_OPERATING_MODE mode)
{
    PazzikStatus s;
    s.operatingMode = mode;
    s.numJClients = n % 3;
    s.currentDateTime = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC).addMSecs(66 * n);
    for (int i = 0; i < 6; ++i)
        s.temperatures.wfg[i] = 40 + (n + 7 * i) % 40 + 0.001 * n;
    for (int m = 0; m < 3; ++m) {
        Meter meter;
        meter.meterSerial = QStringLiteral("MTR-%1").arg(1000 + m);
        s.meterInfos << meter;
        s.socketMeterStatus << MeterConnStatus(m % 2);
    }
    s.avgChanResults.resize(6);
    s.metResultsFd.chanAvg.resize(6);
    s.metResultsTd.chanAvg.resize(6);
    s.metResultsFd.chanInst.resize(6);
    for (int c = 0; c < 6; ++c) {
        s.avgChanResults[c].acRms = (c < 3 ? 240 : 2.5) + 0.001 * n;
        s.avgChanResults[c].phase = 120.0 * (c % 3) - 0.01 * n;
        s.avgChanResults[c].numSamples = 1024 + n;
        const double peak = (c < 3 ? 339.4 : 3.5) * (1 + 0.0001 * (n % 50));
        QVector<double>& points = s.metResultsFd.chanInst[c].dataPoints;
        points.reserve(1024);
        for (int j = 0; j < 1024; ++j)
            points << peak * std::sin(2.0 * M_PI * (j + n) / 256.0 - c * 2.0 * M_PI / 3);
    }
    return s;
}

std::vector<double> broadcasts(u_MainWindow* window, int count, PazzikStatus::PZ_OPERATING_MODE mode)
{
    std::vector<double> ms;
    for (int n = 0; n < count; ++n)
        ms.push_back(PazzikGuiTiming::timedBroadcast(window, broadcast(n, mode)));
    return ms;
}

void pressF1(u_MainWindow* window)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(window->currentPage(), &press);
}
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    QTemporaryDir root;
    RootPath::setRoot(root.path());
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Pazzik/logs")));
    const int count = argc > 1 ? std::max(30, atoi(argv[1])) : 600;

    PazzikMetaTypes::registerAll();
    u_MainWindow* window = u_MainWindow::getInstance();
    PazzikFixedConfig fixed;
    fixed.mainBoardFpgaName = QStringLiteral("Ludran4");
    fixed.numExpectedSockets = 3;
    PazzikConfig config;
    config.socketSerials = QStringList{QStringLiteral("S-0001"), QStringLiteral("S-0002"), QStringLiteral("S-0003")};
    window->configUpdated(config, fixed);
    window->userPrefUpdated(PazzikPreferences());
    window->initialize();
    window->show();
    QApplication::processEvents();

    // The page dispatch keeps the status viewer only while the unit is idle.
    window->gotoPage(QStringLiteral("u_ViewStatusDiag"), true);
    broadcasts(window, 5, PazzikStatus::PZ_MODE_IDLE);
    std::printf("status tab: %d characters of JSON\n",
                int(QJsonDocument(broadcast(0, PazzikStatus::PZ_MODE_IDLE).toJsonObj())
                        .toJson(QJsonDocument::Indented)
                        .size()));
    PazzikGuiTiming::report("status viewer, whole status as indented JSON", broadcasts(window, count, PazzikStatus::PZ_MODE_IDLE));

    // Drive mode: the metrology page stays where it is.
    window->gotoPage(QStringLiteral("u_ViewMetrology"), true);
    pressF1(window);
    broadcasts(window, 5, PazzikStatus::PZ_MODE_DRIVE);
    PazzikGuiTiming::report("live metrology, Va over two cycles", broadcasts(window, count, PazzikStatus::PZ_MODE_DRIVE));
    for (int press = 0; press < 3; ++press)
        pressF1(window);
    broadcasts(window, 5, PazzikStatus::PZ_MODE_DRIVE);
    PazzikGuiTiming::report("live metrology, Ia over two cycles", broadcasts(window, count, PazzikStatus::PZ_MODE_DRIVE));
    delete window;
    return 0;
}
