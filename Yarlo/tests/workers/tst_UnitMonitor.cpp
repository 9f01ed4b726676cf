#include "workers/UnitMonitor.h"
#include "helpers/TestRegistry.h"

#include "helpers/ConsoleHardware.h"
#include "helpers/LogCapture.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

class tst_UnitMonitor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void heartbeat_data();
    void heartbeat();
    void withoutSharedMemoryTheCoreIsNotResponding();
    void temperatures();
    void failingSensorReadsAbsoluteZero();
    void firstAddressThatIsNotLoopback();
    void dhcpFromTheConnectionManager_data();
    void dhcpFromTheConnectionManager();
    void switchingToDhcpIsReportedOnce();
    void memoryUse();
    void startedMonitorReports();

private:
    std::unique_ptr<UnitMonitor> makeMonitor();

    std::unique_ptr<ConsoleHardware> hw;
    std::shared_ptr<SimClock> clock;
    QList<QHostAddress> addresses;
};

void tst_UnitMonitor::init()
{
    hw = std::make_unique<ConsoleHardware>();
    clock = std::make_shared<SimClock>();
    addresses = {QHostAddress("127.0.0.1"), QHostAddress("10.0.0.5")};
}

void tst_UnitMonitor::cleanup()
{
    hw.reset();
}

std::unique_ptr<UnitMonitor> tst_UnitMonitor::makeMonitor()
{
    return std::make_unique<UnitMonitor>(clock, [this] { return addresses; });
}

void tst_UnitMonitor::heartbeat_data()
{
    // One check per value, each `gap` ms after the one before.
    QTest::addColumn<QVector<quint64>>("values");
    QTest::addColumn<QVector<int>>("gaps");
    QTest::addColumn<int>("errors");
    QTest::addColumn<int>("recoveries");

    const QVector<int> every20(9, 20);
    QTest::newRow("stops, then runs again")
        << QVector<quint64>{1, 2, 3, 3, 3, 3, 3, 3, 4} << every20 << 1 << 1;
    QTest::newRow("stalls for two checks only") << QVector<quint64>{1, 2, 2, 2, 3, 4, 5, 6, 7} << every20 << 0 << 0;
    QTest::newRow("stops twice") << QVector<quint64>{1, 1, 1, 1, 2, 2, 2, 2, 3} << every20 << 2 << 2;
    // Checks closer than 1 ms compare nothing, but keep the value seen.
    QTest::newRow("checks too close together")
        << QVector<quint64>{1, 1, 1, 1, 1, 9, 9, 9, 9} << QVector<int>{20, 0, 0, 0, 0, 0, 20, 20, 0} << 0 << 0;
    QTest::newRow("the value kept from a close check counts")
        << QVector<quint64>{1, 1, 9, 9, 9, 9, 9, 9, 9} << QVector<int>{20, 20, 0, 20, 20, 20, 20, 20, 20} << 1 << 0;
    // Only the low 32 bits are compared.
    QTest::newRow("high word alone moves")
        << QVector<quint64>{5, 5ull + (1ull << 32), 5ull + (2ull << 32), 5ull + (3ull << 32)}
        << QVector<int>{20, 20, 20, 20} << 1 << 0;
}

void tst_UnitMonitor::heartbeat()
{
    QFETCH(QVector<quint64>, values);
    QFETCH(QVector<int>, gaps);
    QFETCH(int, errors);
    QFETCH(int, recoveries);

    auto monitor = makeMonitor();
    QSignalSpy spy(monitor.get(), &UnitMonitor::monitorError);
    LogCapture log;
    for (int i = 0; i < values.size(); ++i) {
        clock->advance(gaps.at(i));
        hw->shared().heartbeat_M4.store(values.at(i));
        monitor->m4Heartbeat();
    }
    QCOMPARE(spy.size(), errors);
    for (const QList<QVariant>& error : spy)
        QCOMPARE(error.at(0).value<ErrorCodeString>(), ErrorCodeString(ERR_INTERNAL, "Critical internal M4 error!"));
    QCOMPARE(log.count("M4 is not responding. Prev:", QtCriticalMsg), errors);
    QCOMPARE(log.count("M4 is responding!!!", QtInfoMsg), recoveries);
}

void tst_UnitMonitor::withoutSharedMemoryTheCoreIsNotResponding()
{
    hw->sim->physicalMemory()->setUnavailable(true);
    auto monitor = makeMonitor();
    QSignalSpy spy(monitor.get(), &UnitMonitor::monitorError);
    for (int i = 0; i < 10; ++i) {
        clock->advance(20);
        monitor->m4Heartbeat();
    }
    QCOMPARE(spy.size(), 1);
}

void tst_UnitMonitor::temperatures()
{
    for (int i = 0; i < SimConsoleHardware::numSensors; ++i)
        hw->devices.sensor(i)->setTemperature(20 + i);
    hw->devices.setCoreTemperature(51.5);
    auto monitor = makeMonitor();
    QSignalSpy spy(monitor.get(), &UnitMonitor::newTemperatures);
    monitor->updateTemperatures();
    QCOMPARE(spy.size(), 1);
    const auto t = spy.at(0).at(0).value<YarloTemperatures>();
    for (int i = 0; i < 6; ++i)
        QCOMPARE(t.adc[i], 20.0 + i);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(t.ct[i], 26.0 + i);
    QCOMPARE(t.som, 51.5);
}

void tst_UnitMonitor::failingSensorReadsAbsoluteZero()
{
    const auto bus = hw->sim->i2cBus(SimConsoleHardware::sensorBus);
    bus->setFault(SimConsoleHardware::sensorAddresses[2], SimI2cFault::NoAck);
    bus->removeDevice(SimConsoleHardware::sensorAddresses[7]);
    QFile::remove(hw->root.path("/sys/devices/virtual/thermal/thermal_zone0/temp"));
    auto monitor = makeMonitor();
    QSignalSpy spy(monitor.get(), &UnitMonitor::newTemperatures);
    LogCapture log;
    monitor->updateTemperatures();
    const auto t = spy.at(0).at(0).value<YarloTemperatures>();
    QCOMPARE(t.adc[2], -273.15);
    QCOMPARE(t.adc[1], 25.0);
    QCOMPARE(t.ct[1], -273.15);
    QCOMPARE(t.ct[0], 25.0);
    QCOMPARE(t.som, 0.0);
    QCOMPARE(log.count("Warning"), 0);
}

void tst_UnitMonitor::firstAddressThatIsNotLoopback()
{
    addresses = {QHostAddress("127.0.0.1"), QHostAddress("fe80::1"), QHostAddress("10.0.0.5"),
                 QHostAddress("192.168.1.2")};
    auto monitor = makeMonitor();
    QSignalSpy spy(monitor.get(), &UnitMonitor::newEthernetIP);
    monitor->updateNetworkInfo();
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).value<Network>().toString(), QString("10.0.0.5"));

    addresses = {QHostAddress("127.0.0.1")};
    monitor->updateNetworkInfo();
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.at(1).at(0).value<Network>().toString(), QString("0.0.0.0"));
}

void tst_UnitMonitor::dhcpFromTheConnectionManager_data()
{
    QTest::addColumn<QStringList>("entries"); // folders under /var/lib/connman, "name=settings text"
    QTest::addColumn<bool>("dhcp");
    QTest::newRow("manual") << QStringList{"ethernet_0014_cable=[x]\nIPv4.method=manual\n"} << false;
    QTest::newRow("dhcp") << QStringList{"ethernet_0014_cable=[x]\nIPv4.method=dhcp\n"} << true;
    QTest::newRow("no connection manager folder") << QStringList{} << true;
    QTest::newRow("settings missing") << QStringList{"ethernet_0014_cable"} << true;
    QTest::newRow("wifi is not the wired setting")
        << QStringList{"wifi_0017_x=IPv4.method=manual", "zz_ethernet_0014=IPv4.method=dhcp"} << true;
    QTest::newRow("first wired entry by name")
        << QStringList{"ethernet_b=IPv4.method=dhcp", "ethernet_a=IPv4.method=manual"} << false;
    QTest::newRow("Ethernet is not ethernet") << QStringList{"Ethernet_x=IPv4.method=manual"} << true;
}

void tst_UnitMonitor::dhcpFromTheConnectionManager()
{
    QFETCH(QStringList, entries);
    QFETCH(bool, dhcp);
    for (const QString& entry : entries) {
        const QString name = entry.section('=', 0, 0);
        if (entry.contains('='))
            hw->root.writeFile("/var/lib/connman/" + name + "/settings", entry.section('=', 1).toUtf8());
        else
            hw->root.makeDir("/var/lib/connman/" + name);
    }
    auto monitor = makeMonitor();
    QSignalSpy spy(monitor.get(), &UnitMonitor::newEthernetIP);
    monitor->updateNetworkInfo();
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).value<Network>().DHCP, dhcp);
}

void tst_UnitMonitor::switchingToDhcpIsReportedOnce()
{
    const QString settings("/var/lib/connman/ethernet_0014_cable/settings");
    hw->root.writeFile(settings, "IPv4.method=manual\n");
    auto monitor = makeMonitor();
    QSignalSpy spy(monitor.get(), &UnitMonitor::newEthernetIP);
    monitor->updateNetworkInfo();
    monitor->updateNetworkInfo();
    QCOMPARE(spy.size(), 1);
    hw->root.writeFile(settings, "IPv4.method=dhcp\n");
    monitor->updateNetworkInfo();
    monitor->updateNetworkInfo();
    QCOMPARE(spy.size(), 2);
    QVERIFY(spy.at(1).at(0).value<Network>().DHCP);
    QCOMPARE(spy.at(1).at(0).value<Network>().toString(), QString("10.0.0.5"));
}

void tst_UnitMonitor::memoryUse()
{
    auto monitor = makeMonitor();
    hw->sim->simRunner().script("awk", [](const QStringList& arguments) {
        CommandResult reply;
        reply.output = arguments.at(0).contains("after running for 5 minutes") ? "The app is using 42 MB\n" : "?";
        return reply;
    });
    LogCapture log;
    clock->advance(5 * 60000 - 20000); // 4 min 40 s: rounds to 5
    monitor->getAppStats();
    const QVector<SimCommandCall> calls = hw->sim->simRunner().calls();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.at(0).program, QString("awk"));
    QCOMPARE(calls.at(0).arguments.at(1),
             hw->root.path(QString("/proc/%1/smaps").arg(QCoreApplication::applicationPid())));
    QCOMPARE(log.count("The app is using 42 MB", QtInfoMsg), 1);
    QCOMPARE(log.count("\"The app"), 0);
}

void tst_UnitMonitor::startedMonitorReports()
{
    // The real timers: a heartbeat that never moves is reported once, and
    // temperatures arrive every second.
    auto* monitor = new UnitMonitor(SteadyClock::shared(), [this] { return addresses; });
    QSignalSpy errors(monitor, &UnitMonitor::monitorError);
    QSignalSpy temperatures(monitor, &UnitMonitor::newTemperatures);
    QSignalSpy network(monitor, &UnitMonitor::newEthernetIP);
    monitor->startWorker(true);
    QVERIFY(temperatures.wait(5000));
    QCOMPARE(errors.size(), 1);
    QTRY_COMPARE(network.size(), 1);

    QPointer<QThread> thread = monitor->thread();
    monitor->deleteLater();
    QTRY_VERIFY(thread.isNull());
}

ORVANE_TEST_GUILESS_MAIN(tst_UnitMonitor)
#include "tst_UnitMonitor.moc"
