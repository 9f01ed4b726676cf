#include "helpers/PazzikBenchRig.h"
#include "helpers/TestRegistry.h"
#include "sim/SimPazzik.h"
#include "sim/SimPazzikScenario.h"
#include "sim/SimPazzikSystem.h"
#include "workers/PazzikCore.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <cmath>
#include <memory>

namespace benchMonitorTest {
SimPazzikScenario ludran1Site()
{
    SimPazzikScenario site;
    site.model = QStringLiteral("Ludran1");
    site.latitude = 51.5072;
    site.longitude = -0.1276;
    site.dhcp = false;
    site.ipAddress = QStringLiteral("10.20.30.40");
    site.usbDrive = QStringLiteral("sda1");
    return site;
}

bool sameNetwork(const PazzikStatus& s, const Network& wanted)
{
    return s.ethernet == wanted;
}
} // namespace benchMonitorTest
using namespace benchMonitorTest;

// What the unit monitor reads of the simulated bench's system reaches the
// core's status: a Ludran1's GPS fix, the unit's network as the scenario
// and then the core's own settings make it, and a USB drive plugged and
// pulled through the scenario. One bench for the whole class, in order.
class tst_PazzikBenchMonitor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void gpsFixOfALudran1();
    void networkOfTheScenarioThenOfTheCore();
    void usbDrivePluggedThenPulled();
    void gpsReceiverOnlyOnALudran1_data();
    void gpsReceiverOnlyOnALudran1();
    void addressKey_data();
    void addressKey();

private:
    std::unique_ptr<PazzikBenchRig> rig;
};

void tst_PazzikBenchMonitor::initTestCase()
{
    rig = std::make_unique<PazzikBenchRig>(ludran1Site());
    QVERIFY(rig->start());
}

void tst_PazzikBenchMonitor::cleanupTestCase()
{
    rig.reset();
}

// The receiver's NMEA text carries minutes to four decimals.
void tst_PazzikBenchMonitor::gpsFixOfALudran1()
{
    QVERIFY(QFileInfo(rig->root.path(SimPazzikSystem::gpsPort)).isSymLink());
    const PazzikStatus s = rig->waitFor([](const PazzikStatus& st) { return st.latitude != 0.0; }, 30000);
    QVERIFY2(std::abs(s.latitude - 51.5072) < 1e-5, qPrintable(QString::number(s.latitude, 'f', 6)));
    QVERIFY2(std::abs(s.longitude + 0.1276) < 1e-5, qPrintable(QString::number(s.longitude, 'f', 6)));
}

// The core sets its network through connmanctl; the simulated one changes
// the service's settings and the unit's address, which the monitor reads.
void tst_PazzikBenchMonitor::networkOfTheScenarioThenOfTheCore()
{
    const Network scenario(QStringLiteral("10.20.30.40"), false);
    QVERIFY(sameNetwork(rig->waitFor([&](const PazzikStatus& s) { return sameNetwork(s, scenario); }, 30000),
                        scenario));

    const Network manual(QStringLiteral("10.20.30.41"), false);
    QCOMPARE(int(rig->ask([manual](PazzikCore* c, const eLambda& done) { c->setNetworkInfo(manual, Network(), done); })
                     .errorCode),
             0);
    QVERIFY(sameNetwork(rig->waitFor([&](const PazzikStatus& s) { return sameNetwork(s, manual); }, 30000), manual));

    // The lease keeps the address the unit holds.
    const Network dhcp(QStringLiteral("10.20.30.41"), true);
    QCOMPARE(int(rig->ask([](PazzikCore* c, const eLambda& done) { c->setNetworkInfo(Network(0u, true), Network(), done); })
                     .errorCode),
             0);
    QVERIFY(sameNetwork(rig->waitFor([&](const PazzikStatus& s) { return sameNetwork(s, dhcp); }, 30000), dhcp));
}

// Pulled, the drive's node goes at once and its folder when the monitor
// next looks; the network the core set stays, the scenario naming the same.
void tst_PazzikBenchMonitor::usbDrivePluggedThenPulled()
{
    QVERIFY(QFileInfo::exists(rig->root.path("/dev/sda1")));
    QVERIFY(QFileInfo(rig->root.path("/media/sda1")).isDir());
    QVERIFY(rig->waitFor([](const PazzikStatus& s) { return s.flashDriveAvailable; }, 30000).flashDriveAvailable);

    // A scenario file's absent keys take their defaults, as the class's bench has them.
    const QJsonObject pulled{{QStringLiteral("model"), QStringLiteral("Ludran1")},
                             {QStringLiteral("latitude"), 51.5072},
                             {QStringLiteral("longitude"), -0.1276},
                             {QStringLiteral("dhcp"), false},
                             {QStringLiteral("ipAddress"), QStringLiteral("10.20.30.40")},
                             {QStringLiteral("usbDrive"), QString()}};
    rig->root.writeFile("/sim/pulled.json", QJsonDocument(pulled).toJson());
    bool changed = false;
    const ErrorCodeString reloaded = rig->unit->reloadScenario(rig->root.path("/sim/pulled.json"), &changed);
    QVERIFY2(reloaded.errorCode == ERR_NONE, qPrintable(reloaded.errorString));
    QVERIFY(changed);
    QVERIFY(!QFileInfo::exists(rig->root.path("/dev/sda1")));

    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(rig->root.path("/media/sda1")), 30000);
    QVERIFY(!rig->waitFor([](const PazzikStatus& s) { return !s.flashDriveAvailable; }, 30000).flashDriveAvailable);
    QCOMPARE(rig->last.ethernet.toString(), QStringLiteral("10.20.30.41"));
    QCOMPARE(rig->last.ethernet.DHCP, true);
}

void tst_PazzikBenchMonitor::gpsReceiverOnlyOnALudran1_data()
{
    QTest::addColumn<QString>("model");
    QTest::newRow("Ludran2") << "Ludran2";
    QTest::newRow("Ludran4") << "Ludran4";
}

// The bench of the class holds the path root: another one is made after.
void tst_PazzikBenchMonitor::gpsReceiverOnlyOnALudran1()
{
    QFETCH(QString, model);
    rig.reset();
    SimPazzikScenario site = ludran1Site();
    site.model = model;
    PazzikBenchRig other(site);
    QVERIFY(other.unitStarted);
    QVERIFY(QFileInfo(other.root.path("/media/sda1")).isDir());
    QVERIFY(!QFileInfo(other.root.path(SimPazzikSystem::gpsPort)).isSymLink());
}

void tst_PazzikBenchMonitor::addressKey_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("an IPv4 address") << "192.168.4.7" << true;
    QTest::newRow("none yet") << "" << true;
    QTest::newRow("a partial address") << "10.20.30" << false;
    QTest::newRow("an IPv6 address") << "fd00::2" << false;
}

void tst_PazzikBenchMonitor::addressKey()
{
    QFETCH(QString, address);
    QFETCH(bool, accepted);
    SimPazzikScenario site;
    const ErrorCodeString error = site.readJson(QJsonObject{{QStringLiteral("ipAddress"), address}});
    QCOMPARE(error.errorCode == ERR_NONE, accepted);
    QCOMPARE(site.ipAddress, accepted ? address : QString());
    if (!accepted)
        QVERIFY2(error.errorString.contains(QLatin1String("ipAddress")), qPrintable(error.errorString));
}

ORVANE_TEST_GUILESS_MAIN(tst_PazzikBenchMonitor)
#include "tst_PazzikBenchMonitor.moc"
