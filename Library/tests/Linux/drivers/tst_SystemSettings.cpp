#include "Linux/drivers/SystemSettings.h"
#include "helpers/TestRegistry.h"

#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimPlatformFactory.h"

#include "helpers/ScratchRoot.h"

#include <QFileInfo>
#include <QTest>

// Date, time zone and network: recorded as argument lists, never run; a
// command that fails is reported.
class tst_SystemSettings : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        sim = std::make_shared<SimPlatformFactory>();
        PlatformFactory::set(sim);
    }
    void cleanup() { PlatformFactory::set(nullptr); }
    void zoneIsWrittenLinkedThenClockSet();
    void clockGetsTheInstantInTheNewZone_data();
    void clockGetsTheInstantInTheNewZone();
    void failingCommandsAreReported();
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
    const QDateTime when = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::UTC);
    QCOMPARE(SystemSettings::setDateTime(when, "Europe/Paris"), ErrorCodeString());
    QCOMPARE(root.readFile("/etc/timezone"), QByteArray("Europe/Paris\n"));
    QCOMPARE(QFileInfo(root.path("/etc/localtime")).symLinkTarget(), QStringLiteral("/usr/share/zoneinfo/Europe/Paris"));
    const QVector<SimCommandCall> calls = sim->simRunner().calls();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].program, QStringLiteral("date"));
    QCOMPARE(calls[0].arguments, (QStringList{"-s", "2026-03-04 06:06:07"}));
    // A second zone replaces the link.
    QCOMPARE(SystemSettings::setDateTime(when, "America/Anchorage").errorCode, 0);
    QCOMPARE(QFileInfo(root.path("/etc/localtime")).symLinkTarget(), QStringLiteral("/usr/share/zoneinfo/America/Anchorage"));
}

void tst_SystemSettings::clockGetsTheInstantInTheNewZone_data()
{
    QTest::addColumn<QDateTime>("instant");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("text");
    const QDateTime summer(QDate(2026, 7, 1), QTime(12, 0), Qt::UTC);
    QTest::newRow("Paris in summer") << summer << "Europe/Paris" << "2026-07-01 14:00:00";
    QTest::newRow("Anchorage in summer") << summer << "America/Anchorage" << "2026-07-01 04:00:00";
    // Asked with an offset of its own: the same instant.
    QTest::newRow("given at +05:30") << QDateTime(QDate(2026, 7, 1), QTime(17, 30), Qt::OffsetFromUTC, 19800)
                                     << "Europe/Paris" << "2026-07-01 14:00:00";
    QTest::newRow("Paris in winter") << QDateTime(QDate(2026, 1, 15), QTime(23, 30), Qt::UTC) << "Europe/Paris"
                                     << "2026-01-16 00:30:00";
}

void tst_SystemSettings::clockGetsTheInstantInTheNewZone()
{
    QFETCH(QDateTime, instant);
    QFETCH(QString, zone);
    QFETCH(QString, text);
    ScratchRoot root;
    QCOMPARE(SystemSettings::setDateTime(instant, zone), ErrorCodeString());
    QCOMPARE(sim->simRunner().calls().value(0).arguments, (QStringList{"-s", text}));
}

void tst_SystemSettings::failingCommandsAreReported()
{
    ScratchRoot root;
    sim->simRunner().setDefaultReply(CommandResult{1, QByteArray()});
    QCOMPARE(SystemSettings::setDateTime(QDateTime::currentDateTime(), QString()),
             ErrorCodeString(ERR_INTERNAL, "Failed to set the date and time"));
    QCOMPARE(SystemSettings::setNetworkInfo(Network("10.1.2.3", false)),
             ErrorCodeString(ERR_INTERNAL, "Failed to set the network address"));
}

void tst_SystemSettings::unknownZoneChangesNothing_data()
{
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
    QVERIFY(sim->simRunner().calls().isEmpty());
    QVERIFY(root.snapshot().isEmpty());
}

void tst_SystemSettings::networkCommands_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<Network>("network");
    QTest::addColumn<QStringList>("arguments");
    const QStringList services{"wifi_0001_managed", "ethernet_00142d_cable", "ethernet_ffff_cable"};
    QTest::newRow("static") << services << Network("192.168.1.50", false)
                            << QStringList{"config", "ethernet_00142d_cable", "--ipv4", "manual", "192.168.1.50",
                                           "255.255.255.0"};
    QTest::newRow("dhcp") << services << Network("0.0.0.0", true)
                          << QStringList{"config", "ethernet_00142d_cable", "--ipv4", "dhcp"};
    QTest::newRow("no wired service") << QStringList{"settings"} << Network("0.0.0.0", true)
                                      << QStringList{"config", "--ipv4", "dhcp"};
}

void tst_SystemSettings::networkCommands()
{
    QFETCH(QStringList, entries);
    QFETCH(Network, network);
    QFETCH(QStringList, arguments);
    ScratchRoot root;
    for (const QString& entry : entries)
        root.makeDir("/var/lib/connman/" + entry);
    QCOMPARE(SystemSettings::setNetworkInfo(network), ErrorCodeString());
    const QVector<SimCommandCall> calls = sim->simRunner().calls();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].program, QStringLiteral("connmanctl"));
    QCOMPARE(calls[0].arguments, arguments);
}

ORVANE_TEST_MAIN(tst_SystemSettings)
#include "tst_SystemSettings.moc"
