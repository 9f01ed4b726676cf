/*
 * Feeds reports of temperature, battery, GPS, probes, network, flash drive and light to a
 * UnitEvents object and checks two outcomes: the fields it changes in the shared status, and the
 * requests it makes of the core. No core is running, so the rig turns each signal into a line of
 * text and the tests compare the whole list, order included. Because nobody acts on the requests,
 * the mode, the clock and the pending prompt stay as the test set them, and several expected lists
 * depend on that. The backlight is checked through its sysfs files under a scratch root.
 */
#include "workers/UnitEvents.h"
#include "helpers/ScratchRoot.h"
#include "helpers/TestRegistry.h"

#include <QTest>

#include <cmath>
#include <memory>

namespace {
using S = KevaruStatus;

// The events object on the test's thread with the status, configuration and
// preferences a core would hand it, the backlight's sysfs files under a
// scratch root, and every request to the core written down in order.
struct UnitEventsRig
{
    // The timeout is a parameter so that the GPS silence test need not wait for the real one.
    explicit UnitEventsRig(int gpsTimeoutMs = UnitEvents::gpsSilenceMs)
    {
        // The files have to be there before the events object is built, since the backlight test
        // expects the start duty in them straight after construction.
        for (const char* file : {"period", "duty_cycle", "enable"})
            root.writeFile(QStringLiteral("/sys/class/pwm/pwmchip0/pwm0/") + file, "0\n");
        // The GPS reports are compared with this time. Nothing in the rig moves it on, not even a
        // recorded clock request.
        status.currentDateTime = unitTime();
        events = std::make_unique<UnitEvents>(status, fixed, prefs, nullptr, gpsTimeoutMs);
        UnitEvents* e = events.get();
        // These lambdas have no receiver object and so run directly at the emit; the list keeps
        // the exact order of the requests, across different signals too.
        QObject::connect(e, &UnitEvents::promptRequested, [this](qint32 state, const QString& message) {
            const QString kind = state == S::ZV_WAIT_INFO_MSG ? "info" : state == S::ZV_WAIT_ERROR_MSG ? "error"
                                                                                                         : "state";
            requests << kind + ": " + message;
        });
        QObject::connect(e, &UnitEvents::idleRequested, [this] { requests << "idle"; });
        QObject::connect(e, &UnitEvents::sequenceCancelRequested, [this](const ErrorCodeString& error) {
            requests << QStringLiteral("cancel %1 %2").arg(error.errorCode).arg(error.errorString);
        });
        QObject::connect(e, &UnitEvents::activityReported, [this] { requests << "activity"; });
        QObject::connect(e, &UnitEvents::clockSetRequested,
                         [this](const QDateTime& utc) { requests << "clock " + utc.toString(Qt::ISODate); });
        // The signal carries a bare number, so it is wrapped as a non-DHCP Network just to get the
        // dotted text.
        QObject::connect(e, &UnitEvents::addressLeft,
                         [this](quint32 address) { requests << "address " + Network(address, false).toString(); });
        QObject::connect(e, &UnitEvents::probeRangeRequested,
                         [this](quint8 chan, qint32 range) { requests << QStringLiteral("range %1 %2").arg(chan).arg(range); });
    }

    static QDateTime unitTime() { return QDateTime(QDate(2026, 3, 2), QTime(10, 0), Qt::LocalTime); }

    // The backlight's duty cycle in percent as the kernel files hold it.
    double backlightPercent() const
    {
        const double period = root.readFile("/sys/class/pwm/pwmchip0/pwm0/period").trimmed().toDouble();
        const double duty = root.readFile("/sys/class/pwm/pwmchip0/pwm0/duty_cycle").trimmed().toDouble();
        // A period of 0, as the files start out, gives -1, which no expected level can match.
        return period > 0 ? duty * 100.0 / period : -1.0;
    }

    ScratchRoot root;
    KevaruStatus status;
    KevaruFixedConfig fixed;
    KevaruPreferences1_0_1 prefs;
    // It works on the rig's own status and preferences, which tests change after construction.
    // They are declared before it and so are destroyed after it.
    std::unique_ptr<UnitEvents> events;
    QStringList requests;
};

QVector<int> repeated(int count, int value)
{
    // Parentheses matter here: with braces, 29 and 10 would become a list of two numbers instead
    // of 29 tens.
    return QVector<int>(count, value);
}

ProbeCalStruct_1_1_1 probeRecord(bool calibrated)
{
    ProbeCalStruct_1_1_1 probe;
    // The model name marks a probe as present; an unplugged one is reported as a record with an
    // empty model.
    probe.setModel("R57-1946");
    probe.calibrated = calibrated;
    return probe;
}
}

// The unit's own reports with no core thread: what each does to the status,
// and what it asks of the core, by operating mode.
class tst_UnitEvents : public QObject
{
    Q_OBJECT

private slots:
    void temperatures_data();
    void temperatures();
    void battery_data();
    void battery();
    void gpsClock_data();
    void gpsClock();
    void gpsSilenceEndsTheGpsClock();
    void probeRange_data();
    void probeRange();
    void newProbeResetsItsRange();
    void ethernet_data();
    void ethernet();
    void flashDriveComesAndGoes();
    void backlightFollowsTheLevelOrTheLight();
    void manualSamplesCountTowardsTheAutomaticTarget();
};

void tst_UnitEvents::temperatures_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QVector<double>>("reports"); // degrees of the board computer
    QTest::addColumn<bool>("tooHot");
    QTest::addColumn<QStringList>("requests");
    const QString hotNotice = "info: Unit is too hot! Unit needs to cool down.";
    // Three reports over the cut-off in a row are needed. The 25 sets the count back to zero, so
    // four hot reports out of five still confirm nothing.
    QTest::newRow("two hot, a normal one, two hot: not confirmed")
        << int(S::ZV_MODE_IDLE) << QVector<double>{101, 101, 25, 101, 101} << false << QStringList();
    QTest::newRow("100.0 is not over the cut-off")
        << int(S::ZV_MODE_IDLE) << QVector<double>{100, 100, 100} << false << QStringList();
    // The fourth and fifth hot reports add no further notice: it goes out on the change to too
    // hot, not with each report.
    QTest::newRow("third hot report confirms, one notice")
        << int(S::ZV_MODE_IDLE) << QVector<double>{101, 101, 101, 101, 101} << true << QStringList{hotNotice};
    // The restore limit is 80 and 80.0 itself is not below it, so the unit stays too hot there.
    QTest::newRow("stays hot between restore and cut-off")
        << int(S::ZV_MODE_IDLE) << QVector<double>{101, 101, 101, 90, 80} << true << QStringList{hotNotice};
    // One report below 80 is enough to clear the state. The two hot ones after it count from zero
    // and fall one short of three.
    QTest::newRow("cool again under the restore limit, counting anew")
        << int(S::ZV_MODE_IDLE) << QVector<double>{101, 101, 101, 79.9, 101, 101} << false
        << QStringList{hotNotice, "info: Unit is cool enough to use."};
    QTest::newRow("external calibration notices like idle")
        << int(S::ZV_MODE_EXT_CALIBRATION) << QVector<double>{101, 101, 101} << true << QStringList{hotNotice};
    // The cancel request comes before the prompt, and the prompt's text differs from the idle one
    // as there is a running test to mention.
    QTest::newRow("sequence is cancelled")
        << int(S::ZV_MODE_SEQUENCE) << QVector<double>{101, 101, 101} << true
        << QStringList{"cancel 3018 Thermal cutout", "error: Unit is too hot!\r\nCancelling sequence test."};
    // Here the unit is asked to go idle first and the error prompt follows, the same order as in
    // pulse align.
    QTest::newRow("power save wakes to idle")
        << int(S::ZV_MODE_POWER_SAVE) << QVector<double>{101, 101, 101} << true
        << QStringList{"idle", "error: Unit is too hot!"};
    QTest::newRow("pulse align goes idle")
        << int(S::ZV_MODE_PULSE_ALIGN) << QVector<double>{101, 101, 101} << true
        << QStringList{"idle", "error: Unit is too hot!"};
}

void tst_UnitEvents::temperatures()
{
    QFETCH(int, mode);
    QFETCH(QVector<double>, reports);
    QFETCH(bool, tooHot);
    QFETCH(QStringList, requests);
    UnitEventsRig rig;
    rig.status.operatingMode = S::ZV_OPERATING_MODE(mode);
    KevaruTemperatures temps;
    for (double som : reports) {
        temps.som = som;
        rig.events->newTemperatures(temps);
    }
    QCOMPARE(rig.status.unitTooHot, tooHot);
    // The last report is stored whatever its value and whatever the mode.
    QCOMPARE(rig.status.temperatures, temps);
    QCOMPARE(rig.requests, requests);
}

void tst_UnitEvents::battery_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("pendingPrompt");
    QTest::addColumn<QStringList>("reports"); // percent, "+" when charging
    QTest::addColumn<bool>("low");
    QTest::addColumn<QStringList>("requests");
    // An int, not the enum, because QTest requires the type put into a row to be exactly the
    // column's type.
    const int none = S::ZV_WAIT_NONE;
    const QString lowPrompt = "error: Battery is low!\r\nConnect the charger!";
    QTest::newRow("4.9 % twice is not low") << int(S::ZV_MODE_IDLE) << none << QStringList{"4.9", "4.9"} << false
                                            << QStringList();
    // The limit is below 5, so a report of exactly 5 breaks the run and the two after it are not
    // enough.
    QTest::newRow("a report at 5 % restarts the count")
        << int(S::ZV_MODE_IDLE) << none << QStringList{"4.9", "4.9", "5", "4.9", "4.9"} << false << QStringList();
    QTest::newRow("4.9 % three times is low") << int(S::ZV_MODE_IDLE) << none << QStringList{"4.9", "4.9", "4.9"}
                                              << true << QStringList{lowPrompt};
    // In idle, each charging report counts as activity, which gives one line per report.
    QTest::newRow("charging at 1 % is never low")
        << int(S::ZV_MODE_IDLE) << none << QStringList{"1+", "1+", "1+"} << false
        << QStringList{"activity", "activity", "activity"};
    // Low starts below 5 but ends only at 10, so 9.9 is still low. Unlike the heat notice, the low
    // prompt is asked for again with each low report while none is pending; the rig records
    // prompts without setting userInputState, hence the second one at 9.9.
    QTest::newRow("9.9 % keeps it low, 10.0 % clears it")
        << int(S::ZV_MODE_IDLE) << none << QStringList{"4.9", "4.9", "4.9", "9.9", "10"} << false
        << QStringList{lowPrompt, lowPrompt, "info: Unit has enough power to use for testing!"};
    // Charging ends the low state whatever the percentage, and the notice comes before the
    // activity of the same report.
    QTest::newRow("charging clears it at once")
        << int(S::ZV_MODE_IDLE) << none << QStringList{"4.9", "4.9", "4.9", "4.9+"} << false
        << QStringList{lowPrompt, "info: Unit has enough power to use for testing!", "activity"};
    // The low flag is still set; only the prompt is held back.
    QTest::newRow("no low prompt over a pending one")
        << int(S::ZV_MODE_IDLE) << int(S::ZV_WAIT_INFO_MSG) << QStringList{"4.9", "4.9", "4.9", "4.9"} << true
        << QStringList();
    QTest::newRow("sequence is cancelled")
        << int(S::ZV_MODE_SEQUENCE) << none << QStringList{"4.9", "4.9", "4.9"} << true
        << QStringList{"cancel 3019 Low battery", "error: Battery is low!\r\nCancelling sequence test!"};
    QTest::newRow("power save: low changes nothing")
        << int(S::ZV_MODE_POWER_SAVE) << none << QStringList{"4.9", "4.9", "4.9", "4.9"} << true << QStringList();
    // The first report without a charger sets the scene; the charging one then asks for idle and
    // reports no activity.
    QTest::newRow("power save: the charger wakes the unit")
        << int(S::ZV_MODE_POWER_SAVE) << none << QStringList{"50", "50+"} << false << QStringList{"idle"};
    QTest::newRow("pulse align goes idle") << int(S::ZV_MODE_PULSE_ALIGN) << none
                                           << QStringList{"4.9", "4.9", "4.9"} << true
                                           << QStringList{"idle", lowPrompt};
    QTest::newRow("pulse align: charging is no activity")
        << int(S::ZV_MODE_PULSE_ALIGN) << none << QStringList{"50+"} << false << QStringList();
}

void tst_UnitEvents::battery()
{
    QFETCH(int, mode);
    QFETCH(int, pendingPrompt);
    QFETCH(QStringList, reports);
    QFETCH(bool, low);
    QFETCH(QStringList, requests);
    UnitEventsRig rig;
    rig.status.operatingMode = S::ZV_OPERATING_MODE(mode);
    rig.status.userInputState = S::ZV_USER_WAIT_STATE(pendingPrompt);
    BatteryInfo info;
    info.connected = true;
    // Taken by value because the plus sign is cut off below.
    for (QString report : reports) {
        info.charging = report.endsWith('+');
        report.remove('+');
        info.percentCharge = report.toDouble();
        rig.events->newBatteryInfo(info);
    }
    QCOMPARE(rig.status.unitLowBat, low);
    QCOMPARE(rig.status.battery.percentCharge, info.percentCharge);
    QCOMPARE(rig.requests, requests);
}

void tst_UnitEvents::gpsClock_data()
{
    // The number of entries is the number of reports, as each one is a single GPS report.
    QTest::addColumn<QVector<int>>("offsets"); // seconds from the unit's clock
    QTest::addColumn<bool>("beforeBuildDay");
    QTest::addColumn<int>("clockSets");
    QTest::addColumn<bool>("usingGpsClock");
    QTest::newRow("29 reports 10 s off") << repeated(29, 10) << false << 0 << false;
    // The flag stays false after a set, because the request is only recorded and the unit's clock
    // is still 10 s off.
    QTest::newRow("the 30th sets the clock") << repeated(30, 10) << false << 1 << false;
    QTest::newRow("behind counts as well") << repeated(30, -10) << false << 1 << false;
    // The first set uses up 30 reports and leaves 29, one short of the second.
    QTest::newRow("the count starts again after a set") << repeated(59, 10) << false << 1 << false;
    QTest::newRow("and sets again on the 60th") << repeated(60, 10) << false << 2 << false;
    // 58 reports are off, but neither run of 29 reaches 30 on its own.
    QTest::newRow("one agreeing report restarts the count")
        << repeated(29, 10) + QVector<int>{0} + repeated(29, 10) << false << 0 << false;
    // Ten seconds is the smallest difference that counts; at 9 the clocks agree and the unit is
    // marked as using the GPS clock.
    QTest::newRow("9 s off agrees") << repeated(30, 9) << false << 0 << true;
    // One agreeing report at the end is enough for the flag to be set, with no run needed as for
    // setting the clock.
    QTest::newRow("fix lost then regained") << QVector<int>{0, 10, 0} << false << 0 << true;
    QTest::newRow("before the build day never sets") << repeated(60, 0) << true << 0 << false;
}

void tst_UnitEvents::gpsClock()
{
    QFETCH(QVector<int>, offsets);
    QFETCH(bool, beforeBuildDay);
    QFETCH(int, clockSets);
    QFETCH(bool, usingGpsClock);
    UnitEventsRig rig;
    QDateTime gps;
    for (int seconds : offsets) {
        // For these rows only the number of offsets matters: the reported time is a fixed noon on
        // 26 June 2025, months behind the unit's clock.
        gps = beforeBuildDay ? QDateTime(QDate(2025, 6, 26), QTime(12, 0), Qt::UTC)
                             : UnitEventsRig::unitTime().addSecs(seconds).toUTC();
        rig.events->newGpsData(gps, 45.5, -73.5);
    }
    QCOMPARE(rig.requests.size(), clockSets);
    // Comparing with the last time reported works because the rows that set the clock repeat a
    // single offset.
    for (const QString& request : rig.requests)
        QCOMPARE(request, "clock " + gps.toString(Qt::ISODate));
    QCOMPARE(rig.status.unitIsUsingGpsClock, usingGpsClock);
    QCOMPARE(rig.status.latitude, 45.5);
    QCOMPARE(rig.status.longitude, -73.5);
}

void tst_UnitEvents::gpsSilenceEndsTheGpsClock()
{
    // 20 ms of silence instead of the real timeout.
    UnitEventsRig rig(20);
    rig.events->newGpsData(UnitEventsRig::unitTime().toUTC(), 45.5, -73.5);
    QVERIFY(rig.status.unitIsUsingGpsClock);
    // No further report is sent, so the flag has to fall by itself; QTRY_VERIFY keeps the event
    // loop turning while it waits.
    QTRY_VERIFY(!rig.status.unitIsUsingGpsClock);
    // The position stays as last reported.
    QCOMPARE(rig.status.latitude, 45.5);
}

void tst_UnitEvents::probeRange_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("chan");
    QTest::addColumn<int>("range");
    QTest::addColumn<bool>("calibrated");
    QTest::addColumn<bool>("set");
    // Voltage probes A, B and C are channels 6, 7 and 8, stored at indexes 0 to 2, so channel 7 is
    // index 1.
    const int idle = S::ZV_MODE_IDLE;
    QTest::newRow("probe B, range 2") << idle << 7 << 2 << true << true;
    QTest::newRow("range 3 is past the record's three") << idle << 7 << 3 << true << false;
    QTest::newRow("channel 11") << idle << 11 << 1 << true << false;
    QTest::newRow("a current channel") << idle << 4 << 1 << true << false;
    QTest::newRow("uncalibrated probe in idle") << idle << 7 << 1 << false << false;
    // External calibration is the one mode here that accepts a range for an uncalibrated probe.
    QTest::newRow("uncalibrated probe in external calibration")
        << int(S::ZV_MODE_EXT_CALIBRATION) << 7 << 1 << false << true;
    QTest::newRow("not during a sequence") << int(S::ZV_MODE_SEQUENCE) << 7 << 1 << true << false;
}

void tst_UnitEvents::probeRange()
{
    QFETCH(int, mode);
    QFETCH(int, chan);
    QFETCH(int, range);
    QFETCH(bool, calibrated);
    QFETCH(bool, set);
    UnitEventsRig rig;
    // The probe is reported before the mode is set, so each row starts with the same record in
    // place.
    rig.events->newProbeStatus(7, probeRecord(calibrated));
    rig.status.operatingMode = S::ZV_OPERATING_MODE(mode);
    rig.events->setPhaseProbeRange(quint8(chan), quint8(range));
    // The rows ask for a range other than 0, so a 0 here means the request was refused.
    QCOMPARE(rig.status.probeRanges[1], set ? range : 0);
    QCOMPARE(rig.requests, set ? QStringList{QStringLiteral("range %1 %2").arg(chan).arg(range)} : QStringList());
}

void tst_UnitEvents::newProbeResetsItsRange()
{
    UnitEventsRig rig;
    for (quint8 chan : {6, 7, 8})
        rig.events->newProbeStatus(chan, probeRecord(true));
    // Both ranges are set while the unit is idle, since a sequence would refuse them.
    rig.events->setPhaseProbeRange(7, 2);
    rig.events->setPhaseProbeRange(8, 1);
    // A probe swapped during a sequence: its range goes back to 0, the others stay.
    rig.status.operatingMode = S::ZV_MODE_SEQUENCE;
    // A different model makes this a swap rather than a repeat of the same probe.
    ProbeCalStruct_1_1_1 other = probeRecord(true);
    other.setModel("R57-2200");
    rig.events->newProbeStatus(7, other);
    QCOMPARE(rig.status.probes[1], other);
    QCOMPARE(rig.status.probeRanges[1], 0);
    QCOMPARE(rig.status.probeRanges[2], 1);
    // Unplugged: an empty record.
    rig.events->newProbeStatus(8, ProbeCalStruct_1_1_1());
    QVERIFY(rig.status.probes[2].getModel().isEmpty());
    QCOMPARE(rig.status.probeRanges[2], 0);
}

void tst_UnitEvents::ethernet_data()
{
    QTest::addColumn<Network>("previous");
    QTest::addColumn<Network>("reported");
    QTest::addColumn<QStringList>("requests");
    const Network fixed(192, 168, 1, 20, false);
    const Network other(192, 168, 1, 21, false);
    // It is the address being left that is named, not the new one, and only when it was a fixed
    // address.
    QTest::newRow("fixed address changed: its connections go")
        << fixed << other << QStringList{"address 192.168.1.20"};
    // The address is the same, yet the change to DHCP alone counts as leaving the fixed one.
    QTest::newRow("to DHCP on the same address") << fixed << Network(192, 168, 1, 20, true)
                                                 << QStringList{"address 192.168.1.20"};
    QTest::newRow("from DHCP: no connection matches") << Network(192, 168, 1, 20, true) << other << QStringList();
    QTest::newRow("unchanged") << fixed << fixed << QStringList();
}

void tst_UnitEvents::ethernet()
{
    QFETCH(Network, previous);
    QFETCH(Network, reported);
    QFETCH(QStringList, requests);
    UnitEventsRig rig;
    // Set directly, so that making the previous address known cannot itself add a request.
    rig.status.ethernet = previous;
    rig.events->newEthernetInfo(reported);
    QCOMPARE(rig.status.ethernet, reported);
    QCOMPARE(rig.requests, requests);
}

void tst_UnitEvents::flashDriveComesAndGoes()
{
    UnitEventsRig rig;
    rig.events->newFlashDriveAvailable(true);
    QVERIFY(rig.status.flashDriveAvailable);
    rig.events->newFlashDriveAvailable(false);
    QVERIFY(!rig.status.flashDriveAvailable);
    // The drive changes the status alone; the core is asked for nothing.
    QVERIFY(rig.requests.isEmpty());
}

void tst_UnitEvents::backlightFollowsTheLevelOrTheLight()
{
    UnitEventsRig rig;
    // The start level is in the files before any light sample has come in.
    QCOMPARE(rig.backlightPercent(), UnitEvents::backlightStartDuty);
    // Manual: the preference's level at the next sample, whatever the light.
    rig.prefs.brightnessLevel = 80;
    rig.events->newLightSensorValue(0.0);
    QCOMPARE(rig.backlightPercent(), 80.0);
    // Automatic: 1.4 V is 70 %, approached by 0.2 a sample.
    rig.prefs.brightnessAutoAdjust = true;
    // The manual sample at 0 V (40 %) is part of the mean, so the target is (40 + 70) / 2 = 55 and
    // then 60 on the next sample. Both lie well below 80, so each step goes down by 0.2.
    rig.events->newLightSensorValue(1.4);
    QVERIFY(std::fabs(rig.backlightPercent() - 79.8) < 1e-6);
    rig.events->newLightSensorValue(1.4);
    QVERIFY(std::fabs(rig.backlightPercent() - 79.6) < 1e-6);
    // Power save switches it off and leaves the level.
    rig.events->setBacklightEnabled(false);
    QCOMPARE(rig.root.readFile("/sys/class/pwm/pwmchip0/pwm0/enable").trimmed(), QByteArray("0"));
    rig.events->setBacklightEnabled(true);
    QCOMPARE(rig.root.readFile("/sys/class/pwm/pwmchip0/pwm0/enable").trimmed(), QByteArray("1"));
    QVERIFY(std::fabs(rig.backlightPercent() - 79.6) < 1e-6);
}

void tst_UnitEvents::manualSamplesCountTowardsTheAutomaticTarget()
{
    UnitEventsRig rig;
    rig.prefs.brightnessLevel = 80;
    // 14 bright samples and the dark one below make 15, exactly the length of the mean: (14 * 100
    // + 40) / 15 = 96.
    for (int i = 0; i < 14; ++i)
        rig.events->newLightSensorValue(2.8); // 100 %
    QCOMPARE(rig.backlightPercent(), 80.0);
    // Switched to automatic in the dark: the mean of the last 15 samples is
    // 96 %, above the level, so the backlight starts up, not down towards 40 %.
    rig.prefs.brightnessAutoAdjust = true;
    rig.events->newLightSensorValue(0.0);
    // Without the manual samples the mean would be the single dark 40 % and the step would go to
    // 79.8.
    QVERIFY2(std::fabs(rig.backlightPercent() - 80.2) < 1e-6, qPrintable(QString::number(rig.backlightPercent())));
}

ORVANE_TEST_GUILESS_MAIN(tst_UnitEvents)
#include "tst_UnitEvents.moc"
