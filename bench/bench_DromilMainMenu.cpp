// GUI time of one status broadcast on the charger tester's main menu with its
// charger panel, on the real window and a database of 200 chargers: the
// header following a status whose clock, battery and client count change at
// every broadcast, and the panel following the core's charger when a remote
// client picks another one every 15th broadcast (a read of the charger list).
// Prints p50, p99 and the worst broadcast of each against the 66 ms between
// broadcasts at the core's rate.
//
//   bench_DromilMainMenu [broadcasts]

#include "Common/database/DatabaseHandle.h"
#include "Common/drivers/RootPath.h"
#include "ui/menus/u_Menu.h"
#include "ui/u_MainWindow.h"
#include "workers/DromilMetaTypes.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr double budgetMs = 1000.0 / 15;

EvseCharger charger(int n)
{
    EvseCharger c;
    c.recordKey = 1000 + n;
    c.chargerSerial = QStringLiteral("CH-%1").arg(n, 4, 10, QLatin1Char('0'));
    c.chargerGfciRating = 0.02;
    c.insertedBy = QStringLiteral("bench");
    c.insertedDateTime = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    for (int p = 0; p < 2; ++p) {
        EvsePort port;
        port.portIndex = p;
        port.evseChargerKey = c.recordKey;
        port.portName = p ? QStringLiteral("RIGHT") : QStringLiteral("LEFT");
        port.portType = p ? PortType::CHADEMO : PortType::CCS1_DC;
        c.ports << port;
    }
    return c;
}

DromilStatus broadcast(int n, const QVector<EvseCharger>& chargers, bool changing)
{
    DromilStatus s;
    s.currentDateTime = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC).addMSecs(66 * n);
    s.battery.connected = true;
    s.battery.percentCharge = 80 - (n % 60);
    s.unitLowBat = s.battery.percentCharge < 25;
    s.numOfJClients = n % 3;
    s.flashDriveAvailable = n % 2;
    const EvseCharger& c = chargers.at(changing ? (n / 15) % chargers.size() : 0);
    s.chargerInfo = c;
    s.portInfo = c.ports.first();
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

void report(const char* what, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    const double p50 = ms[ms.size() / 2];
    const double p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    std::printf("%-40s n=%4zu  p50 %7.3f ms  p99 %7.3f ms  worst %7.3f ms  (budget %.1f ms: %s)\n", what, ms.size(),
                p50, p99, ms.back(), budgetMs, p99 < budgetMs ? "met" : "MISSED");
}
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    QTemporaryDir root;
    RootPath::setRoot(root.path());
    const QString db = RootPath::resolve(QStringLiteral("/home/root/Dromil/Dromil.db"));
    QDir().mkpath(QFileInfo(db).absolutePath());
    QFile::copy(DatabaseHandle::buildSqlScriptsPath + QStringLiteral("Common.db"), db);
    QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
    QVector<EvseCharger> chargers;
    for (int n = 0; n < 200; ++n)
        chargers << charger(n);
    DatabaseHandle handle(db, false);
    if (handle.saveEvseCharger(chargers).errorCode != 0) {
        std::printf("the chargers could not be stored: %s\n", qPrintable(handle.saveEvseCharger(chargers).toString()));
        return 1;
    }
    const int count = argc > 1 ? std::max(30, atoi(argv[1])) : 900;

    DromilMetaTypes::registerAll();
    u_MainWindow* window = u_MainWindow::getInstance();
    window->initialize();
    window->resize(1024, 600);
    window->show();
    DromilConfig config;
    config.availableChargerTypes = {PortType::CCS1_AC, PortType::CCS1_DC, PortType::CHADEMO};
    window->configUpdated(config, DromilFixedConfig());
    window->userPrefUpdated(DromilPreferences());
    QApplication::processEvents();
    for (int n = 0; n < 5; ++n)
        timed(window, broadcast(n, chargers, false));

    for (bool changing : {false, true}) {
        std::vector<double> ms;
        for (int n = 0; n < count; ++n)
            ms.push_back(timed(window, broadcast(n, chargers, changing)));
        report(changing ? "main menu, charger picked every 15th" : "main menu, same charger", ms);
    }
    delete window;
    return 0;
}
