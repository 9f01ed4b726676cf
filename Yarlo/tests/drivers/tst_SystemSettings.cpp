/*
 * Checks what setting the clock, the time zone and the network leaves behind: files under a
 * scratch root and commands noted by a simulated runner. Each case installs its own simulated
 * platform factory, calls SystemSettings and then compares the files and the recorded calls. A
 * default ErrorCodeString is the expected result of a call that succeeds.
 */
#include "drivers/SystemSettings.h"

#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimPlatformFactory.h"

#include "helpers/ScratchRoot.h"

#include <QFileInfo>
#include <QTest>

// Date, time zone and network: recorded as argument lists, never run.
class tst_SystemSettings : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // QTest runs init before each data row as well, so the list of calls starts empty and a
        // count of 1 refers to that row alone.
        sim = std::make_shared<SimPlatformFactory>();
        PlatformFactory::set(sim);
    }
    void cleanup() { PlatformFactory::set(nullptr); }
    void zoneIsWrittenLinkedThenClockSet();
    void unknownZoneChangesNothing_data();
    void unknownZoneChangesNothing();
    void networkCommands_data();
    void networkCommands();

private:
    std::shared_ptr<SimPlatformFactory> sim;
};

void tst_SystemSettings::zoneIsWrittenLinkedThenClockSet()
{
    ScratchRoot root;
    // Local time is used so that the wall-clock fields reach the date command unshifted by any
    // zone conversion.
    const QDateTime when = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::LocalTime);
    QCOMPARE(SystemSettings::setDateTime(when, "Europe/Paris"), ErrorCodeString());
    QCOMPARE(root.readFile("/etc/timezone"), QByteArray("Europe/Paris\n"));
    QCOMPARE(QFileInfo(root.path("/etc/localtime")).symLinkTarget(), QStringLiteral("/usr/share/zoneinfo/Europe/Paris"));
    const QVector<SimCommandCall> calls = sim->simRunner().calls();
    // One command is enough because the zone is set through the two files above, which leave no
    // trace in the call list.
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].program, QStringLiteral("date"));
    // The date and time form a single argument although they contain a space; splitting them would
    // give a list of three.
    QCOMPARE(calls[0].arguments, (QStringList{"-s", "2026-03-04 05:06:07"}));
    // A second zone replaces the link.
    QCOMPARE(SystemSettings::setDateTime(when, "America/Anchorage").errorCode, 0);
    QCOMPARE(QFileInfo(root.path("/etc/localtime")).symLinkTarget(), QStringLiteral("/usr/share/zoneinfo/America/Anchorage"));
}

void tst_SystemSettings::unknownZoneChangesNothing_data()
{
    // Each text has to be refused as a whole: the path would step out of the zoneinfo directory,
    // and the last row has extra text after a zone name.
    QTest::addColumn<QString>("zone");
    QTest::newRow("not in the table") << "Europe/Atlantis";
    QTest::newRow("a path") << "../../etc/passwd";
    QTest::newRow("shell text") << "UTC; reboot";
}

void tst_SystemSettings::unknownZoneChangesNothing()
{
    QFETCH(QString, zone);
    ScratchRoot root;
    QCOMPARE(SystemSettings::setDateTime(QDateTime::currentDateTime(), zone),
             ErrorCodeString(ERR_BAD_DATA, "Unknown timezone!"));
    // No command and an empty root together show that the zone is checked before either effect
    // starts.
    QVERIFY(sim->simRunner().calls().isEmpty());
    QVERIFY(root.snapshot().isEmpty());
}

void tst_SystemSettings::networkCommands_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<Network>("network");
    QTest::addColumn<QStringList>("arguments");
    // The wireless name and the second Ethernet name are there to be passed over; the static and
    // dhcp rows both expect the first Ethernet entry.
    const QStringList services{"wifi_0001_managed", "ethernet_00142d_cable", "ethernet_ffff_cable"};
    // The row supplies no netmask, yet the command must carry one after the address.
    QTest::newRow("static") << services << Network("192.168.1.50", false)
                            << QStringList{"config", "ethernet_00142d_cable", "--ipv4", "manual", "192.168.1.50",
                                           "255.255.255.0"};
    QTest::newRow("dhcp") << services << Network("0.0.0.0", true)
                          << QStringList{"config", "ethernet_00142d_cable", "--ipv4", "dhcp"};
    // With no Ethernet entry the service name drops out of the command, leaving three arguments
    // instead of four.
    QTest::newRow("no wired service") << QStringList{"settings"} << Network("0.0.0.0", true)
                                      << QStringList{"config", "--ipv4", "dhcp"};
}

void tst_SystemSettings::networkCommands()
{
    QFETCH(QStringList, entries);
    QFETCH(Network, network);
    QFETCH(QStringList, arguments);
    ScratchRoot root;
    // The directories must exist before the call, because the expected service name occurs nowhere
    // else in the input.
    for (const QString& entry : entries)
        root.makeDir("/var/lib/connman/" + entry);
    QCOMPARE(SystemSettings::setNetworkInfo(network), ErrorCodeString());
    const QVector<SimCommandCall> calls = sim->simRunner().calls();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].program, QStringLiteral("connmanctl"));
    QCOMPARE(calls[0].arguments, arguments);
}

QTEST_MAIN(tst_SystemSettings)
#include "tst_SystemSettings.moc"
