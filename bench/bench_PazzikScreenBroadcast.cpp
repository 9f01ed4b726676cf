// GUI time of one status broadcast on the meter test board's screen, on the
// real window at 800x480: the temperatures page with readings that move at
// every broadcast and cross the colour bands, the header flashing while
// voltage is on and the client count changing; the configuration page (five
// tabs, a generator unit fitted), whose own fields follow the configuration
// only, so a broadcast costs it the header; and the main menu with the flash
// drive coming and going. Prints p50, p99 and the worst broadcast of
// each against the 66 ms between broadcasts at the core's rate.
//
//   bench_PazzikScreenBroadcast [broadcasts]

#include "PazzikGuiTiming.h"

#include "Common/drivers/RootPath.h"
#include "ui/u_MainWindow.h"
#include "workers/PazzikMetaTypes.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
PazzikStatus broadcast(int n)
{
    PazzikStatus s;
    s.operatingMode = PazzikStatus::PZ_MODE_DRIVE;
    s.numJClients = n % 3;
    s.flashDriveAvailable = (n / 30) % 2;
    for (int i = 0; i < 6; ++i) {
        s.temperatures.wfg[i] = 40 + (n + 7 * i) % 40 + 0.001 * n;
        s.temperatures.adc[i] = 30 + (n + 3 * i) % 30;
    }
    for (int i = 0; i < 3; ++i) {
        s.temperatures.wfgCt[i] = 45 + (n % 35);
        s.temperatures.adcCt[i] = n % 50 == 0 ? -273.15 : 35.5;
    }
    s.temperatures.wfgIsoXmfr = 60 + (n % 15);
    s.temperatures.mbSom = 48 + 0.01 * n;
    s.temperatures.wfgSom = 52 - 0.01 * n;
    return s;
}
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    QTemporaryDir root;
    RootPath::setRoot(root.path());
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Pazzik")));
    const int count = argc > 1 ? std::max(30, atoi(argv[1])) : 900;

    PazzikMetaTypes::registerAll();
    u_MainWindow* window = u_MainWindow::getInstance();
    PazzikFixedConfig fixed;
    fixed.mainBoardFpgaName = QStringLiteral("Ludran4");
    fixed.numExpectedSockets = 2;
    fixed.applicableMeterForms = {2, 9, 12, 16};
    fixed.hasLudran3Board = true;
    window->configUpdated(PazzikConfig(), fixed);
    window->userPrefUpdated(PazzikPreferences());
    window->initialize();
    window->show();
    QApplication::processEvents();

    for (const char* page : {"u_TemperatureInfo", "u_Configuration", "u_MainMenu"}) {
        const bool temperatures = QLatin1String(page) == QLatin1String("u_TemperatureInfo");
        window->gotoPage(QLatin1String(page), true);
        // In drive the temperatures page stays; other pages are watched idle.
        const auto statusFor = [temperatures](int n) {
            PazzikStatus s = broadcast(n);
            if (!temperatures)
                s.operatingMode = PazzikStatus::PZ_MODE_IDLE;
            return s;
        };
        for (int n = 0; n < 5; ++n)
            PazzikGuiTiming::timedBroadcast(window, statusFor(n));
        std::vector<double> ms;
        for (int n = 0; n < count; ++n)
            ms.push_back(PazzikGuiTiming::timedBroadcast(window, statusFor(n)));
        if (window->getCurrentPage() != QLatin1String(page)) {
            std::printf("%s gave way to %s: not measured\n", page, qPrintable(window->getCurrentPage()));
            return 1;
        }
        PazzikGuiTiming::report(page, ms);
    }
    delete window;
    return 0;
}
