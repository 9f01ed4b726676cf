// GUI time of one status broadcast on the meter test board's drive pages, on
// the real window at 800x480, while the generator drives: DRIVE ACTIVE with
// measurements that move at every broadcast (the service view of a
// three-phase form, and the meter view of form 2, whose element voltage is
// rebuilt from the measured phasors or taken from the power results), and
// DRIVE SETUP loading the running setup into its boxes. Each broadcast
// carries a second of instantaneous samples, as the core's does. Prints p50,
// p99 and the worst broadcast of each against the 66 ms between broadcasts
// at the core's rate; then a remote key behind each broadcast on DRIVE
// ACTIVE, timed until the window has painted (KeyToRepaint.h).
//
//   bench_PazzikDriveActive [broadcasts]

#include "KeyToRepaint.h"
#include "PazzikGuiTiming.h"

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
struct Case
{
    const char* what;
    const char* page;
    quint8 form;
    const char* service;
    bool load;
};

PazzikStatus broadcast(const Case& c, int n)
{
    PazzikStatus s;
    s.operatingMode = PazzikStatus::PZ_MODE_DRIVE;
    s.meterForm = c.form;
    s.activeService = QLatin1String(c.service);
    s.meterInfos = {Meter(c.form), Meter(c.form)};
    const Meter meter(c.form);
    s.activeWfgSetup = WfgSetup(c.form, meter.meterVoltage, meter.meterTA, QStringLiteral("FL"),
                                Service(QLatin1String(c.service)));
    if (!c.load)
        s.activeWfgSetup.clearCurrents();
    const double wobble = 0.001 * (n % 97);
    for (int ch = 0; ch < 6; ++ch) {
        MetFdChanStat stat;
        stat.acRms = (ch < 3 ? 120.0 : 2.5) + wobble;
        stat.phase = 120.0 * (ch % 3) + wobble;
        stat.dc = wobble;
        s.avgChanResults << stat;
        MetFdChan inst;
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
    PazzikConfig config;
    config.synthType = PazzikConfig::ThreePhaseUnit;
    config.accuracyCapable = true;
    PazzikFixedConfig fixed;
    fixed.mainBoardFpgaName = QStringLiteral("Ludran4");
    fixed.numExpectedSockets = 2;
    fixed.applicableMeterForms = {2, 9, 12, 16};
    fixed.isWfgCalibrated = true;
    window->configUpdated(config, fixed);
    window->userPrefUpdated(PazzikPreferences());
    window->initialize();
    window->show();
    QApplication::processEvents();

    const Case cases[] = {
        {"u_DriveActive service view, load on", "u_DriveActive", 9, "4-Wire, Wye", true},
        {"u_DriveActive meter view, load on", "u_DriveActive", 2, "3-Wire, 1 Ph", true},
        {"u_DriveActive meter view, voltage only", "u_DriveActive", 2, "3-Wire, 1 Ph", false},
        {"u_DriveSetup service view, load on", "u_DriveSetup", 9, "4-Wire, Wye", true},
    };
    for (const Case& c : cases) {
        window->gotoPage(QStringLiteral("u_MainMenu"), false);
        window->gotoPage(QLatin1String(c.page), true);
        for (int n = 0; n < 5; ++n)
            PazzikGuiTiming::timedBroadcast(window, broadcast(c, n));
        std::vector<PazzikStatus> statuses;
        for (int n = 0; n < 97; ++n)
            statuses.push_back(broadcast(c, n));
        std::vector<double> ms;
        for (int n = 0; n < count; ++n)
            ms.push_back(PazzikGuiTiming::timedBroadcast(window, statuses[size_t(n) % statuses.size()]));
        if (window->getCurrentPage() != QLatin1String(c.page)) {
            std::printf("%s gave way to %s: not measured\n", c.page, qPrintable(window->getCurrentPage()));
            return 1;
        }
        PazzikGuiTiming::report(c.what, ms);
        if (QLatin1String(c.page) == QLatin1String("u_DriveActive") && c.load && c.form == 9)
            KeyToRepaint::report(c.what, KeyToRepaint::behindBroadcasts(window, statuses, count,
                                                                         {Qt::Key_Down, Qt::Key_Up}));
    }
    delete window;
    return 0;
}
