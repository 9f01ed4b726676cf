#include "Common/structs/staticStructs/TimeZone.h"
#include "helpers/TestRegistry.h"

#include <QTest>

class tst_TimeZone : public QObject
{
    Q_OBJECT

private slots:
    void table();
    void linuxFromWindows_data();
    void linuxFromWindows();
    void windowsFromLinux_data();
    void windowsFromLinux();
    void validity_data();
    void validity();
    void byOffset_data();
    void byOffset();
};

void tst_TimeZone::table()
{
    const QStringList names = TimeZone::getAllWindowsTimeZone();
    QCOMPARE(names.size(), 37);
    QCOMPARE(TimeZone::timeZonesList.size(), 37);
    QCOMPARE(names.first(), QString("(UTC-12:00) International Date Line West"));
    QCOMPARE(names.last(), QString("(UTC+14:00) Kiritimati Island"));
    QCOMPARE(names.at(TimeZone::UTC_INDEX), TimeZone::DEFAULT_WINDOWS_TIMEZONE);
    QCOMPARE(TimeZone::timeZonesList.at(TimeZone::UTC_INDEX).linuxTz(), TimeZone::DEFAULT_LINUX_TIMEZONE);

    // Each name once, in both columns.
    QSet<QString> windows;
    QSet<QString> linux;
    for (const TimeZone& zone : TimeZone::timeZonesList) {
        windows.insert(zone.windowsTz());
        linux.insert(zone.linuxTz());
    }
    QCOMPARE(windows.size(), 37);
    QCOMPARE(linux.size(), 37);
}

void tst_TimeZone::linuxFromWindows_data()
{
    QTest::addColumn<QString>("windowsTz");
    QTest::addColumn<QString>("linuxTz");

    QTest::newRow("eastern")             << "(UTC-05:00) Eastern Time (US & Canada)"  << "EST5EDT";
    QTest::newRow("eastern blank added") << "(UTC-05:00) Eastern Time (US & Canada) " << "UTC";
    QTest::newRow("athens with blank")   << "(UTC+02:00) Athens, Bucharest "          << "EET";
    QTest::newRow("athens no blank")     << "(UTC+02:00) Athens, Bucharest"           << "UTC";
    QTest::newRow("auckland")            << "(UTC+12:00) Auckland, Wellington"        << "NZ";
    QTest::newRow("empty")               << ""                                        << "UTC";
}

void tst_TimeZone::linuxFromWindows()
{
    QFETCH(QString, windowsTz);
    QFETCH(QString, linuxTz);
    QCOMPARE(TimeZone::getLinuxTimeZone(windowsTz), linuxTz);
}

void tst_TimeZone::windowsFromLinux_data()
{
    QTest::addColumn<QString>("linuxTz");
    QTest::addColumn<QString>("windowsTz");

    QTest::newRow("UTC")        << "UTC"               << "(UTC) Coordinated Universal Time";
    QTest::newRow("utc")        << "utc"               << "(UTC) Coordinated Universal Time";
    QTest::newRow("no row")     << "Europe/Berlin"     << "(UTC) Coordinated Universal Time";
    QTest::newRow("anchorage")  << "America/Anchorage" << "(UTC-09:00) Alaska";
    QTest::newRow("GMT+9")      << "Etc/GMT+9"         << "(UTC-09:00) Coordinated Universal Time-09";
}

void tst_TimeZone::windowsFromLinux()
{
    QFETCH(QString, linuxTz);
    QFETCH(QString, windowsTz);
    QCOMPARE(TimeZone::getWindowsTimeZone(linuxTz), windowsTz);
}

void tst_TimeZone::validity_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("linuxValid");
    QTest::addColumn<bool>("windowsValid");

    QTest::newRow("Etc/GMT+5")      << "Etc/GMT+5"  << true  << false;
    QTest::newRow("Etc/GMT+13")     << "Etc/GMT+13" << false << false;
    QTest::newRow("empty")          << ""           << false << false;
    QTest::newRow("display name")   << "(UTC-10:00) Hawaii" << false << true;
    QTest::newRow("shell text")     << "UTC; reboot" << false << false;
}

void tst_TimeZone::validity()
{
    QFETCH(QString, name);
    QFETCH(bool, linuxValid);
    QFETCH(bool, windowsValid);
    QCOMPARE(TimeZone::isLinuxTimeZoneValid(name), linuxValid);
    QCOMPARE(TimeZone::isWindowsTimeZoneValid(name), windowsValid);
}

void tst_TimeZone::byOffset_data()
{
    QTest::addColumn<QString>("offset");
    QTest::addColumn<bool>("dst");
    QTest::addColumn<QString>("linuxTz");

    QTest::newRow("-05 no DST")     << "UTC-05:00" << false << "Etc/GMT+5";
    QTest::newRow("-05 DST")        << "UTC-05:00" << true  << "EST5EDT";
    QTest::newRow("+03 DST none")   << "UTC+03:00" << true  << "UTC";
    QTest::newRow("UTC first row")  << "UTC"       << false << "Etc/GMT+12";
    QTest::newRow("+10 DST")        << "UTC+10:00" << true  << "Australia/Sydney";
    QTest::newRow("lower case")     << "utc-05:00" << false << "UTC";
}

void tst_TimeZone::byOffset()
{
    QFETCH(QString, offset);
    QFETCH(bool, dst);
    QFETCH(QString, linuxTz);

    const TimeZone zone = TimeZone::getTimeZoneByOffsetName(offset, dst);
    QCOMPARE(zone.linuxTz(), linuxTz);
    QCOMPARE(TimeZone::getWindowsTimeZone(zone.linuxTz()), zone.windowsTz());
}

ORVANE_TEST_GUILESS_MAIN(tst_TimeZone)
#include "tst_TimeZone.moc"
