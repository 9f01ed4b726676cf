/*
 * Runs the GPS driver against a simulated serial receiver and a scratch set of GPIO files,
 * checking what it reports and how it drives the receiver's enable pin. init() lays out the files,
 * installs the simulated platform and starts the feeder; each test then builds its own driver, and
 * those that look at reports attach a spy to newGpsData before switching it on. The table test
 * silences the feeder and sends hand-made sentences, while other tests let it talk, hang or be
 * absent. Files and platform must be in place before a driver is constructed, because construction
 * already writes the pin.
 */
#include "Linux/drivers/deviceDrivers/A2235H_GPS.h"
#include "helpers/TestRegistry.h"
#include "Linux/drivers/deviceDrivers/NmeaSentence.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimNmeaFeeder.h"
#include "Sim/SimPlatformFactory.h"

#include "helpers/ScratchRoot.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

namespace {
const QString kPort = QStringLiteral("/dev/ttymxc3");
constexpr qint32 kEnablePin = 139;
const QString kEnableValue = QStringLiteral("/sys/class/gpio/gpio139/value");

// Thirteen comma-separated fields counting the name, with status A and the date 15 March 2024. It
// carries a position too, but the rows below expect the driver to take positions from GGA and not
// from here.
const QByteArray kRmc = "GPRMC,101530.250,A,4530.5000,S,12230.0000,W,0.00,0.00,150324,,,A";
const QByteArray kGga = "GPGGA,101530.250,4530.5000,S,12230.0000,W,1,08,0.9,545.4,M,46.9,M,,";
// Changes nothing and is always reported: marks the end of what a row sent.
const QByteArray kEndMark = "GPGGA,101531.000,,,,,0,00,99.9,,M,,M,,";

const QDateTime kRmcTime(QDate(2024, 3, 15), QTime(10, 15, 30, 250), Qt::UTC);
// NMEA packs degrees and minutes together: 4530.5000 is 45 degrees and 30.5 minutes, about
// 45.508333, and S makes it negative. In the same way 12230.0000 with W gives -122.5.
const double kLatitude = -(45 + 30.5 / 60);
const double kLongitude = -(122 + 30.0 / 60);

// Returns as soon as the count is reached, where polling would wait its step.
bool waitForReports(QSignalSpy& spy, int count)
{
    // Each further report gets up to 2 seconds of its own, so the limit is on the gap between
    // reports and not on the total. Reports already recorded count.
    while (spy.size() < count) {
        if (!spy.wait(2000))
            return false;
    }
    return true;
}

QByteArray withBadChecksum(const QByteArray& body)
{
    QByteArray line = NmeaSentence::build(body);
    // A sentence ends in two checksum digits, CR and LF, so size - 3 is the last digit. A 0
    // becomes 1 and anything else becomes 0, so the digit differs whatever build() computed.
    line[line.size() - 3] = line[line.size() - 3] == '0' ? '1' : '0';
    return line;
}
}

class tst_A2235H_GPS : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sentences_data();
    void sentences();
    void reportsTheSimulatedFix();
    void noFixNeverSetsClockOrPosition();
    void silencePowerCyclesTheReceiver();
    void opensThePortOnALaterCycle();
    void turningOffCancelsAPendingPowerUp();
    void startsOff();

private:
    std::unique_ptr<ScratchRoot> root;
    std::shared_ptr<SimPlatformFactory> sim;
    std::unique_ptr<SimNmeaFeeder> feeder;
};

void tst_A2235H_GPS::init()
{
    root = std::make_unique<ScratchRoot>();
    root->writeFile("/sys/class/gpio/export", "");
    // Begins as an input so that startsOff() can see the driver turn the pin into an output.
    root->writeFile("/sys/class/gpio/gpio139/direction", "in");
    root->writeFile(kEnableValue, "0");
    sim = std::make_shared<SimPlatformFactory>();
    PlatformFactory::set(sim);
    feeder = std::make_unique<SimNmeaFeeder>(kPort, kEnablePin);
    feeder->setInterval(20);
    QCOMPARE(feeder->start(), ErrorCodeString());
}

void tst_A2235H_GPS::cleanup()
{
    feeder.reset();
    // Whatever the receiver reported, nothing ran on the platform (no date -s).
    QVERIFY(sim->simRunner().calls().isEmpty());
    PlatformFactory::set(nullptr);
    sim.reset();
    root.reset();
}

// Each row gives the raw lines to send, the number of reports they cause and the state they leave.
// An invalid QDateTime means no known time, and 0.0 is a coordinate that was never set.
void tst_A2235H_GPS::sentences_data()
{
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<int>("reports");
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");

    const auto build = &NmeaSentence::build;
    QTest::newRow("RMC sets the time") << QList<QByteArray>{build(kRmc)} << 1 << kRmcTime << 0.0 << 0.0;
    QTest::newRow("GGA sets the position") << QList<QByteArray>{build(kGga)} << 1 << QDateTime() << kLatitude << kLongitude;
    // 0130.0000 is 1 + 30/60 = 1.5 and 00245.0000 is 2 + 45/60 = 2.75. The empty field after the
    // longitude must not make it negative, and fix quality 2 is accepted like 1.
    QTest::newRow("north and east, empty hemisphere counts as such")
        << QList<QByteArray>{build("GPGGA,101530.250,0130.0000,N,00245.0000,,2,08,0.9,545.4,M,46.9,M,,")} << 1
        << QDateTime() << 1.5 << 2.75;
    // The second sentence has fix quality 0 but carries 10 N, 10 E, so a driver that ignored the
    // quality would end up there.
    QTest::newRow("GGA without fix keeps the position, still reported")
        << QList<QByteArray>{build(kGga), build("GPGGA,101531.000,1000.0000,N,01000.0000,E,0,00,99.9,,M,,M,,")} << 2
        << QDateTime() << kLatitude << kLongitude;
    // Here the quality is 1 and the coordinate fields are empty; reading them as numbers would
    // move the position to 0, 0.
    QTest::newRow("GGA with fix but no coordinates keeps the position")
        << QList<QByteArray>{build(kGga), build("GPGGA,101531.000,,,,,1,08,0.9,545.4,M,46.9,M,,")} << 2
        << QDateTime() << kLatitude << kLongitude;
    // One field shorter than kRmc. Its different time and date would show if it were used, yet it
    // still counts as a report.
    QTest::newRow("RMC of 12 fields changes nothing")
        << QList<QByteArray>{build(kRmc), build("GPRMC,111111.000,A,4530.5000,S,12230.0000,W,0.00,0.00,160324,,")} << 2
        << kRmcTime << 0.0 << 0.0;
    QTest::newRow("RMC without date forgets the time")
        << QList<QByteArray>{build(kRmc), build("GPRMC,101531.000,A,4530.5000,S,12230.0000,W,0.00,0.00,,,,A")} << 2
        << QDateTime() << 0.0 << 0.0;
    // Status V outweighs a complete time and date: the earlier valid time is dropped, not kept and
    // not replaced by 1999.
    QTest::newRow("void RMC forgets the time")
        << QList<QByteArray>{build(kRmc), build("GPRMC,235959.000,V,,,,,0.00,0.00,311299,,,N")} << 2
        << QDateTime() << 0.0 << 0.0;
    QTest::newRow("bad checksum is dropped")
        << QList<QByteArray>{withBadChecksum(kRmc), withBadChecksum(kGga)} << 0 << QDateTime() << 0.0 << 0.0;
    // The two damaged sentences differ from the good ones in time and position, and they cause no
    // report, so the count stays at 2.
    QTest::newRow("bad checksum leaves what a good one set")
        << QList<QByteArray>{build(kRmc), build(kGga),
                             withBadChecksum("GPRMC,000000.000,A,1000.0000,N,01000.0000,E,0.00,0.00,010199,,,A"),
                             withBadChecksum("GPGGA,000000.000,1000.0000,N,01000.0000,E,1,08,0.9,545.4,M,46.9,M,,")}
        << 2 << kRmcTime << kLatitude << kLongitude;
    QTest::newRow("no checksum is dropped") << QList<QByteArray>{"$" + kGga + "\r\n"} << 0 << QDateTime() << 0.0 << 0.0;
    // The two stray bytes stand before the dollar sign. The sentence behind them is intact, but
    // the line as a whole is refused.
    QTest::newRow("line cut by noise is dropped")
        << QList<QByteArray>{"\x13\x7F" + build(kGga)} << 0 << QDateTime() << 0.0 << 0.0;
    QTest::newRow("other sentences are ignored")
        << QList<QByteArray>{build("GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00")} << 0 << QDateTime()
        << 0.0 << 0.0;
    // The first 20 bytes must be held until the rest arrives, giving one report and not two or
    // none.
    QTest::newRow("sentence in pieces")
        << QList<QByteArray>{build(kRmc).left(20), build(kRmc).mid(20)} << 1 << kRmcTime << 0.0 << 0.0;
}

void tst_A2235H_GPS::sentences()
{
    QFETCH(QList<QByteArray>, lines);
    QFETCH(int, reports);
    QFETCH(QDateTime, time);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    // Stops the feeder's own periodic sentences, which would otherwise add reports and spoil the
    // exact count.
    feeder->setFault(SimNmeaFault::Silent);
    A2235H_GPS gps(kPort, kEnablePin);
    QSignalSpy spy(&gps, &A2235H_GPS::newGpsData);
    gps.setEnabled(true);

    for (const QByteArray& line : lines)
        feeder->sendRaw(line);
    // Lines are handled in order, so once this one is reported the row's lines have been dealt
    // with. Rows that expect no report can therefore finish without waiting for a time-out.
    feeder->sendSentence(kEndMark);
    QVERIFY(waitForReports(spy, reports + 1));
    QCOMPARE(spy.size(), reports + 1);

    QCOMPARE(gps.getTimeUTC(), time);
    // An absolute tolerance also works for the rows that expect 0.0, where a relative comparison
    // would not.
    QVERIFY2(std::fabs(gps.getLatitude() - latitude) < 1e-9, qPrintable(QString::number(gps.getLatitude(), 'g', 12)));
    QVERIFY2(std::fabs(gps.getLongitude() - longitude) < 1e-9, qPrintable(QString::number(gps.getLongitude(), 'g', 12)));
    const QList<QVariant> last = spy.last();
    QCOMPARE(last[0].toDateTime(), time);
    QCOMPARE(last[1].toDouble(), gps.getLatitude());
    QCOMPARE(last[2].toDouble(), gps.getLongitude());
}

void tst_A2235H_GPS::reportsTheSimulatedFix()
{
    const QDateTime fixTime(QDate(2025, 7, 1), QTime(8, 0, 0), Qt::UTC);
    feeder->setFix(fixTime, 51.4778, -0.0014);
    A2235H_GPS gps(kPort, kEnablePin);
    QSignalSpy spy(&gps, &A2235H_GPS::newGpsData);
    gps.setEnabled(true);
    QVERIFY(waitForReports(spy, 2));
    // RMC comes first: the time of the first report is the fix time.
    QCOMPARE(spy[0][0].toDateTime(), fixTime);
    // The second report follows the GGA and so has the position. The tolerance is wider than in
    // the table because the feeder's fix travels as rounded text; adding 0.0014 compares with the
    // negative longitude.
    QVERIFY(std::fabs(spy[1][1].toDouble() - 51.4778) < 1e-5);
    QVERIFY(std::fabs(spy[1][2].toDouble() + 0.0014) < 1e-5);
}

// A receiver without a fix reports its own clock as void: neither the time
// nor the position may be taken from it.
void tst_A2235H_GPS::noFixNeverSetsClockOrPosition()
{
    feeder->setFault(SimNmeaFault::NoFix);
    // A plausible time and a non-zero position, so that anything taken over by mistake differs
    // from the invalid time and the 0.0 expected below.
    feeder->setFix(QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC), 10, 10);
    A2235H_GPS gps(kPort, kEnablePin);
    QSignalSpy spy(&gps, &A2235H_GPS::newGpsData);
    gps.setEnabled(true);
    QVERIFY(waitForReports(spy, 4));
    for (const QList<QVariant>& report : qAsConst(spy)) {
        QVERIFY(!report[0].toDateTime().isValid());
        QCOMPARE(report[1].toDouble(), 0.0);
        QCOMPARE(report[2].toDouble(), 0.0);
    }
}

void tst_A2235H_GPS::silencePowerCyclesTheReceiver()
{
    A2235H_GPS gps(kPort, kEnablePin);
    // 150 ms of silence starts a power cycle and the power then stays off for 50 ms. The silence
    // limit is well above the feeder's interval of 20, so normal traffic must not trigger a cycle.
    gps.setPowerCycleTimes(150, 50);
    QSignalSpy spy(&gps, &A2235H_GPS::newGpsData);
    gps.setEnabled(true);
    QVERIFY(spy.wait(2000));
    QCOMPARE(feeder->powerCycles(), 0);

    // A hung module recovers only when its power is cut; the driver keeps
    // cycling it until it speaks again.
    feeder->setFault(SimNmeaFault::Hang);
    QTRY_VERIFY_WITH_TIMEOUT(feeder->powerCycles() >= 1, 5000);
    // Forgets the reports from before the hang; the next one can come only after the receiver has
    // been cycled.
    spy.clear();
    QVERIFY(spy.wait(5000));
    QVERIFY(gps.isEnabled());
    QCOMPARE(root->readFile(kEnableValue), QByteArray("1"));
}

void tst_A2235H_GPS::opensThePortOnALaterCycle()
{
    // With no feeder there is no port to open. The driver must still count as enabled and retry,
    // which the feeder created further down gives it the chance to do.
    feeder.reset();
    A2235H_GPS gps(kPort, kEnablePin);
    gps.setPowerCycleTimes(50, 10);
    QSignalSpy spy(&gps, &A2235H_GPS::newGpsData);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unable to open"));
    gps.setEnabled(true);
    QVERIFY(gps.isEnabled());

    feeder = std::make_unique<SimNmeaFeeder>(kPort, kEnablePin);
    feeder->setInterval(20);
    QCOMPARE(feeder->start(), ErrorCodeString());
    QVERIFY(spy.wait(5000));
}

void tst_A2235H_GPS::turningOffCancelsAPendingPowerUp()
{
    A2235H_GPS gps(kPort, kEnablePin);
    // The long silence limit keeps the timer from firing by itself, so the cycles here are those
    // started by calling handleTimeout() directly. The off time is 20 ms.
    gps.setPowerCycleTimes(5000, 20);
    gps.setEnabled(true);
    gps.handleTimeout();
    QVERIFY(!gps.isEnabled());
    QCOMPARE(root->readFile(kEnableValue), QByteArray("0"));
    // The driver already reports itself as off, but a power-up is still pending. This call must
    // cancel it and not return early because nothing seems to be on.
    gps.setEnabled(false);
    // Absence can only be shown by letting the off time pass.
    QTest::qWait(100);
    QVERIFY(!gps.isEnabled());
    QCOMPARE(root->readFile(kEnableValue), QByteArray("0"));

    // Without the explicit turn-off the cycle completes.
    gps.setEnabled(true);
    gps.handleTimeout();
    QTRY_VERIFY(gps.isEnabled());
    QCOMPARE(root->readFile(kEnableValue), QByteArray("1"));
}

void tst_A2235H_GPS::startsOff()
{
    // init() leaves the pin at 0, which would let the check below pass without the constructor
    // doing anything.
    root->writeFile(kEnableValue, "1");
    A2235H_GPS gps(kPort, kEnablePin);
    QVERIFY(!gps.isEnabled());
    QCOMPARE(root->readFile("/sys/class/gpio/gpio139/direction"), QByteArray("out"));
    QCOMPARE(root->readFile(kEnableValue), QByteArray("0"));
    QVERIFY(!gps.getTimeUTC().isValid());
    QCOMPARE(gps.getLatitude(), 0.0);
}

ORVANE_TEST_GUILESS_MAIN(tst_A2235H_GPS)
#include "tst_A2235H_GPS.moc"
