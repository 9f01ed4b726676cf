/*
 * Drives one UnitMonitor through its polls and checks the signals it emits, the requests it sends
 * out and what it does to files below the scratch root. Most tests prepare devices, files or
 * scripted answers on the rig, pass in a configuration, call a poll method directly and then read
 * a signal spy or the request list. The last test instead starts the monitor with initialize() and
 * lets the event loop run its timers. Rig and log capture are rebuilt for every data row, so
 * neither counters nor files carry over.
 */
#include "workers/PazzikTemperatureSensors.h"
#include "workers/UnitMonitor.h"

#include "Common/structs/ErrorCodes.h"
#include "Linux/drivers/linuxDrivers/M4MemoryMapper.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimClock.h"
#include "Sim/SimI2cBusModel.h"
#include "Sim/SimMcp3221.h"
#include "Sim/SimPct2075.h"
#include "Sim/SimPlatformFactory.h"
#include "helpers/LogLines.h"
#include "helpers/ScratchRoot.h"
#include "helpers/TestRegistry.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <deque>
#include <memory>

namespace {
// The monitor on a simulated platform below a scratch root, on a virtual
// clock, with the companion core's window mapped; its requests to the bus
// worker are answered from a script, at once.
struct MonitorRig
{
    MonitorRig()
    {
        // The monitor is passed nothing but the clock, so the platform is installed in the factory
        // before the monitor is built.
        PlatformFactory::set(platform);
        platform->physicalMemory()->addRegion(M4MemoryMapper::kSharedMemAddress, M4MemoryMapper::kSharedMemSize);
        monitor = std::make_unique<UnitMonitor>(clock);
        // Sender and context are both the monitor, so the connection is direct and ends with it:
        // the answer arrives inside the emit, and the request is already finished when the poll
        // call returns. That lets socketPoll call pingVrms in a tight loop and see one request per
        // poll.
        QObject::connect(monitor.get(), &UnitMonitor::getMcDeviceDataReq, monitor.get(),
                         [this](quint8 addr, const eSerialMcDeviceInfoLambda& done) {
                             requests << QStringLiteral("identity %1").arg(addr);
                             const bool ok = nextAnswer();
                             done(ok ? ErrorCodeString() : ErrorCodeString(ERR_BPP_ACK_STX_TIMEOUT, "silent"),
                                  ok ? identity(addr) : SerialMcDeviceInfo());
                         });
        QObject::connect(monitor.get(), &UnitMonitor::getVrmStatusReq, monitor.get(),
                         [this](quint8 addr, const eVrmStatusLambda& done) {
                             requests << QStringLiteral("status %1").arg(addr);
                             VrmStatus status(addr);
                             // Makes an answered status differ from a blank VrmStatus, which is
                             // what socketPoll counts as an absent socket. It is set on failed
                             // answers too, so a failed status passed straight on would not be
                             // counted as absent.
                             status.meterConnected = MTR_INSERTED;
                             done(nextAnswer() ? ErrorCodeString() : ErrorCodeString(ERR_BPP_ACK_STX_TIMEOUT, "silent"),
                                  status);
                         });
        // The transformer and unit requests below are noted but never answered: done is not
        // called, so they stay pending. unitPollOnlyOnStations relies on this to show that a
        // second ping adds no request.
        QObject::connect(monitor.get(), &UnitMonitor::getXfrmCtrlBrdStatusReq, monitor.get(),
                         [this](const eXfrmCtrlBrdStatusLambda&) { requests << QStringLiteral("xfrm status"); });
        QObject::connect(monitor.get(), &UnitMonitor::getLudran3FixedConfigReq, monitor.get(),
                         [this](const ePazzikFixedConfigLambda&) { requests << QStringLiteral("unit config"); });
        QObject::connect(monitor.get(), &UnitMonitor::getLudran3StatusReq, monitor.get(),
                         [this](const ePazzikStatusLambda&) { requests << QStringLiteral("unit status"); });
    }
    ~MonitorRig()
    {
        // The monitor goes first, while the factory still has its platform. Left to member
        // destruction it would also outlive requests and answers, which are declared after it and
        // which its handlers write to.
        monitor.reset();
        PlatformFactory::set(nullptr);
    }

    static SerialMcDeviceInfo identity(quint8 addr)
    {
        SerialMcDeviceInfo info(addr);
        info.runningAppSwName = QStringLiteral("VRM-MA");
        return info;
    }
    // Takes one entry per identity or status request. An empty script means success, so tests that
    // set no answers get a bus where those requests succeed.
    bool nextAnswer()
    {
        if (answers.empty())
            return true;
        const bool ok = answers.front();
        answers.pop_front();
        return ok;
    }
    // The heartbeat is the first word of the shared window, hence the write at its base address.
    void writeHeartbeat(quint32 value)
    {
        platform->physicalMemory()->writeWord(M4MemoryMapper::kSharedMemAddress, value);
    }
    // The clock moves before the tick, so the monitor sees the full interval as elapsed. The tick
    // is called directly, with no real waiting.
    void heartbeatAfter(qint64 ms)
    {
        clock->advance(ms);
        monitor->m4Heartbeat();
    }
    // Sends a configuration with just the model and synthesizer type set; the other fields keep
    // their defaults, so no sockets or unit are named here.
    void setModel(const QString& model, quint32 synthType = PazzikConfig::NoSynthesizer)
    {
        PazzikConfig config;
        config.synthType = PazzikConfig::PZ_SYNTHESIZER_TYPES(synthType);
        PazzikFixedConfig fixed;
        fixed.mainBoardFpgaName = model;
        monitor->configUpdated(config, fixed);
    }

    // Declared first, so the scratch root exists before the clock, platform and monitor and is
    // removed after them.
    ScratchRoot root;
    std::shared_ptr<SimClock> clock = std::make_shared<SimClock>();
    std::shared_ptr<SimPlatformFactory> platform = std::make_shared<SimPlatformFactory>();
    std::unique_ptr<UnitMonitor> monitor;
    QStringList requests;
    std::deque<bool> answers; // false: the next request fails
};

// Puts a sensor with a fixed temperature at a bus address. Addresses without one stay silent,
// which is how the tests produce missing readings.
std::shared_ptr<SimPct2075> pctAt(SimPlatformFactory& platform, quint8 bus, quint8 address, double degC)
{
    auto sensor = std::make_shared<SimPct2075>();
    sensor->setTemperature(degC);
    platform.i2cBus(bus)->addDevice(address, sensor);
    return sensor;
}
}

class tst_UnitMonitor : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each data row, not just each test function, so a row
    // such as "frozen twice" starts with a fresh monitor and an empty log.
    void init();
    void cleanup();
    void heartbeat_data();
    void heartbeat();
    void thermistor_data();
    void thermistor();
    void generatorSensorsOfLudran1_data();
    void generatorSensorsOfLudran1();
    void ludran2WithoutSensors();
    void vanishedDriveFolder_data();
    void vanishedDriveFolder();
    void socketPoll_data();
    void socketPoll();
    void unitPollOnlyOnStations_data();
    void unitPollOnlyOnStations();
    void unitPollWakesForAStationNamedLater();

private:
    std::unique_ptr<MonitorRig> rig;
    std::unique_ptr<LogLines> logs;
};

void tst_UnitMonitor::init()
{
    // Log capture starts before the monitor is built and, in cleanup, ends after it is gone.
    logs = std::make_unique<LogLines>();
    rig = std::make_unique<MonitorRig>();
}

void tst_UnitMonitor::cleanup()
{
    rig.reset();
    logs.reset();
}

// The words the companion core leaves, one per 20 ms tick: an unchanged word
// on three ticks is one error however long it lasts, and the first change
// after it is logged once.
void tst_UnitMonitor::heartbeat_data()
{
    QTest::addColumn<QVector<quint32>>("words");
    QTest::addColumn<int>("errors");
    QTest::addColumn<int>("recoveries");
    QTest::newRow("counting") << QVector<quint32>{1, 2, 3, 4, 5} << 0 << 0;
    // The first 1 counts as a change, so three equal words are two unchanged ticks, one short of
    // an error.
    QTest::newRow("two unchanged, then a change") << QVector<quint32>{1, 1, 1, 2, 3} << 0 << 0;
    QTest::newRow("frozen") << QVector<quint32>{1, 1, 1, 1, 1, 1, 1} << 1 << 0;
    QTest::newRow("frozen, then running") << QVector<quint32>{1, 1, 1, 1, 1, 2, 3, 4} << 1 << 1;
    // The fourth 1 is the third unchanged tick and gives the first error; the first 2 is logged as
    // a recovery and restarts the count. The fourth 2 gives the second error and the 3 the second
    // recovery.
    QTest::newRow("frozen twice") << QVector<quint32>{1, 1, 1, 1, 2, 2, 2, 2, 3} << 2 << 2;
}

void tst_UnitMonitor::heartbeat()
{
    QFETCH(QVector<quint32>, words);
    QFETCH(int, errors);
    QFETCH(int, recoveries);
    QSignalSpy spy(rig->monitor.get(), &UnitMonitor::monitorError);
    for (quint32 word : words) {
        rig->writeHeartbeat(word);
        rig->heartbeatAfter(UnitMonitor::heartbeatPeriodMs);
    }
    QCOMPARE(spy.count(), errors);
    for (const QList<QVariant>& error : spy) {
        QCOMPARE(error.at(0).value<ErrorCodeString>().errorCode, int(ERR_INTERNAL));
        QCOMPARE(error.at(0).value<ErrorCodeString>().errorString, QStringLiteral("Critical internal M4 error!"));
    }
    // A recovery emits no monitorError, so it is counted from the log lines.
    QCOMPARE(logs->all().filter(QStringLiteral("M4 is responding!!!")).size(), recoveries);
}

void tst_UnitMonitor::thermistor_data()
{
    QTest::addColumn<int>("raw");
    QTest::addColumn<double>("degC");
    // The raw value falls as the temperature rises: 3900 is 26.3 degC, 2048 is 103.1 degC.
    QTest::newRow("3900") << 3900 << 26.3;
    QTest::newRow("3000") << 3000 << 73.2;
    QTest::newRow("2048") << 2048 << 103.1;
    QTest::newRow("0: no reading") << 0 << PazzikTemperatures::noReading;
    QTest::newRow("4095: no reading") << 4095 << PazzikTemperatures::noReading;
    // 4090 is not the end of the converter's range, yet it must give no reading: the temperature
    // limit rejects it, not the check for 0 or 4095.
    QTest::newRow("open thermistor, below -25 degC") << 4090 << PazzikTemperatures::noReading;
}

// Through the isolation transformer's converter of a Ludran1, as read each second.
void tst_UnitMonitor::thermistor()
{
    QFETCH(int, raw);
    QFETCH(double, degC);
    auto adc = std::make_shared<SimMcp3221>();
    adc->setRaw(raw);
    rig->platform->i2cBus(1)->addDevice(0x4D, adc);
    rig->setModel(QStringLiteral("Ludran1"));
    QSignalSpy spy(rig->monitor.get(), &UnitMonitor::newTemperatures);
    rig->monitor->updateTemperatures();
    QCOMPARE(spy.count(), 1);
    const double read = spy.first().at(0).value<PazzikTemperatures>().wfgIsoXmfr;
    // The expected values have one decimal, so 0.05 is the rounding margin. The noReading rows
    // pass through the same subtraction, so that constant has to be an ordinary number; NaN would
    // fail the comparison.
    QVERIFY2(qAbs(read - degC) < 0.05, qPrintable(QString::number(read)));
}

// Master and slave amplifiers: the hotter one is the channel's reading.
void tst_UnitMonitor::generatorSensorsOfLudran1_data()
{
    QTest::addColumn<bool>("masterAnswers");
    QTest::addColumn<double>("wfgVa");
    QTest::newRow("both answer") << true << 41.5;
    // A silent master must not win or blank the channel: the slave's 39.0 stands alone.
    QTest::newRow("master silent") << false << 39.0;
}

void tst_UnitMonitor::generatorSensorsOfLudran1()
{
    QFETCH(bool, masterAnswers);
    QFETCH(double, wfgVa);
    if (masterAnswers)
        pctAt(*rig->platform, 1, 0x4C, 41.5);
    pctAt(*rig->platform, 1, 0x4E, 39.0);
    pctAt(*rig->platform, 2, 0x48, 30.0);
    rig->setModel(QStringLiteral("Ludran1"));
    QSignalSpy spy(rig->monitor.get(), &UnitMonitor::newTemperatures);
    rig->monitor->updateTemperatures();
    const auto temps = spy.first().at(0).value<PazzikTemperatures>();
    QCOMPARE(temps.wfg[0], wfgVa);
    // No sensor was added for this channel or for adcCt[1] below, so a silent address must leave
    // noReading and not a neighbour's value or zero.
    QCOMPARE(temps.wfg[3], PazzikTemperatures::noReading);
    QCOMPARE(temps.wfgCt[0], 30.0);
    QCOMPARE(temps.adcCt[1], PazzikTemperatures::noReading);
}

// A synthesizer type the Ludran2 has no sensors for: nothing is read.
void tst_UnitMonitor::ludran2WithoutSensors()
{
    // Both sensors would answer if asked, so an all-default result shows that the synthesizer type
    // stopped the reading and not an empty bus.
    pctAt(*rig->platform, 1, 0x28, 30.0);
    pctAt(*rig->platform, 1, 0x48, 31.0);
    rig->setModel(QStringLiteral("Ludran2"), PazzikConfig::ThreePhaseUnit);
    QSignalSpy spy(rig->monitor.get(), &UnitMonitor::newTemperatures);
    rig->monitor->updateTemperatures();
    QCOMPARE(spy.first().at(0).value<PazzikTemperatures>(), PazzikTemperatures());

    // Type 2 reads them, and a silent phase sensor takes its neighbour's.
    rig->setModel(QStringLiteral("Ludran2"), PazzikConfig::SeriesParallelUnit);
    rig->monitor->updateTemperatures();
    // The spy still holds the emission from the first half, so the new reading is the last one.
    // With only 30.0 and 31.0 on the bus, each 31.0 below comes from the sensor at 0x48.
    const auto temps = spy.last().at(0).value<PazzikTemperatures>();
    QCOMPARE(temps.adc[0], 30.0);
    QCOMPARE(temps.adc[3], 31.0);
    QCOMPARE(temps.adc[5], 31.0);
    QCOMPARE(temps.wfgCt[0], 31.0);
}

// A folder whose drive has gone is removed, and counted on that check
// only; one still mounted, or a link out of /media, is never followed.
void tst_UnitMonitor::vanishedDriveFolder_data()
{
    QTest::addColumn<QByteArray>("mounts");
    QTest::addColumn<bool>("link");
    QTest::addColumn<bool>("kept");
    QTest::newRow("device gone") << QByteArray() << false << false;
    QTest::newRow("still mounted") << QByteArray("/dev/sdb1 /media/sdb1 vfat rw 0 0\n") << false << true;
    // The link points at the program's own folder. The link itself has to go, while config.json
    // behind it must survive.
    QTest::newRow("a link out of /media") << QByteArray() << true << false;
}

void tst_UnitMonitor::vanishedDriveFolder()
{
    QFETCH(QByteArray, mounts);
    QFETCH(bool, link);
    QFETCH(bool, kept);
    rig->root.writeFile("/proc/mounts", mounts);
    rig->root.writeFile("/home/root/Pazzik/config.json", "{}");
    // The link row writes no file below /media, so the folder must exist before a link can be made
    // in it.
    rig->root.makeDir("/media");
    if (link)
        QVERIFY(QFile::link(rig->root.path("/home/root/Pazzik"), rig->root.path("/media/sdb1")));
    else
        rig->root.writeFile("/media/sdb1/report.pdf", "%PDF");
    QSignalSpy spy(rig->monitor.get(), &UnitMonitor::newFlashDriveStatus);
    rig->monitor->updateFlashDriveStatus();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    // Built after the check because QFileInfo caches what it finds. exists() follows a link to its
    // target, so isSymLink() is needed to notice a link left behind with its target gone.
    const QFileInfo folder(rig->root.path("/media/sdb1"));
    QCOMPARE(folder.exists() || folder.isSymLink(), kept);
    QVERIFY(rig->root.exists("/home/root/Pazzik/config.json"));
    if (!kept) {
        // The folder is gone by now, so a second check has nothing to count and reports false.
        rig->monitor->updateFlashDriveStatus();
        QCOMPARE(spy.at(1).at(0).toBool(), false);
    }
}

// One socket's answers to its polls, in order (1 answers, 0 fails), and how
// often it is reported absent.
void tst_UnitMonitor::socketPoll_data()
{
    QTest::addColumn<bool>("identified");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<int>("absent");
    QTest::addColumn<int>("reports");
    // Absence takes three failures in a row; the answer on the third poll comes in time, and the
    // single failure after it reports nothing.
    QTest::newRow("identity: two failures, then an answer") << false << "0010" << 0 << 1;
    QTest::newRow("identity: three failures") << false << "000" << 1 << 0;
    // A socket without identity is reported absent once, on the third failure, and polls four and
    // five stay quiet.
    QTest::newRow("identity: five failures") << false << "00000" << 1 << 0;
    QTest::newRow("status: two failures, then an answer") << true << "001" << 0 << 1;
    // A socket with a known identity is reported on the third failure and again on each one after
    // it: polls three, four and five make 3.
    QTest::newRow("status: five failures") << true << "00000" << 3 << 0;
    // The third failure reports absence, the answer clears the count, and the two failures after
    // it stay below the limit.
    QTest::newRow("status: failures around an answer") << true << "000100" << 1 << 1;
}

void tst_UnitMonitor::socketPoll()
{
    QFETCH(bool, identified);
    QFETCH(QString, answers);
    QFETCH(int, absent);
    QFETCH(int, reports);
    PazzikFixedConfig fixed;
    fixed.mainBoardFpgaName = QStringLiteral("Ludran2");
    fixed.numExpectedSockets = 1;
    // A known identity in the configuration makes the monitor ask for status; without one it asks
    // for the identity first.
    if (identified)
        fixed.vrmMcDeviceInfos = {MonitorRig::identity(0)};
    rig->monitor->configUpdated(PazzikConfig(), fixed);
    for (const QChar answer : answers)
        rig->answers.push_back(answer == QLatin1Char('1'));
    QSignalSpy identities(rig->monitor.get(), &UnitMonitor::newMcDeviceData);
    QSignalSpy statuses(rig->monitor.get(), &UnitMonitor::newVrmStatus);
    for (int poll = 0; poll < answers.size(); ++poll)
        rig->monitor->pingVrms();

    QCOMPARE(rig->requests.size(), answers.size());
    QVERIFY(rig->requests.first().startsWith(identified ? "status 0" : "identity 0"));
    int absentReports = 0;
    // An absent socket is reported as a status equal to a blank one for address 0.
    for (const QList<QVariant>& status : statuses)
        absentReports += status.at(0).value<VrmStatus>() == VrmStatus(0) ? 1 : 0;
    QCOMPARE(absentReports, absent);
    // An absence is emitted on the same signal as the answers, so it is subtracted first. In the
    // row "identity: three failures" newMcDeviceData fires once, for the absence, which leaves 0
    // real reports.
    QCOMPARE((identified ? statuses.count() : identities.count()) - absent, reports);
    // For a socket without identity, absence sends a blank status as well, and no other status may
    // appear.
    if (!identified)
        QCOMPARE(statuses.count(), absent);
}

// Only a Ludran4 with a Ludran3 board asks for the unit: its fixed
// configuration until its name is known, then its status.
void tst_UnitMonitor::unitPollOnlyOnStations_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("hasUnit");
    QTest::addColumn<QString>("unitName");
    QTest::addColumn<QString>("requests");
    QTest::newRow("station") << "Ludran4" << true << "" << "unit config";
    QTest::newRow("station, unit known") << "Ludran4" << true << "Ludran3" << "unit status";
    QTest::newRow("station without unit") << "Ludran4" << false << "" << "";
    // The board flag alone is not enough: the model must be Ludran4. The next row shows that a
    // known unit name does not change that.
    QTest::newRow("bench with unit flag") << "Ludran2" << true << "" << "";
    QTest::newRow("unit itself") << "Ludran3" << true << "Ludran3" << "";
}

void tst_UnitMonitor::unitPollOnlyOnStations()
{
    QFETCH(QString, model);
    QFETCH(bool, hasUnit);
    QFETCH(QString, unitName);
    QFETCH(QString, requests);
    PazzikFixedConfig fixed;
    fixed.mainBoardFpgaName = model;
    fixed.hasLudran3Board = hasUnit;
    fixed.ludran3BoardFpgaName = unitName;
    rig->monitor->configUpdated(PazzikConfig(), fixed);
    rig->monitor->pingLudran3();
    rig->monitor->pingLudran3(); // the first is still pending
    // A repeated request would show up here as "unit config, unit config".
    QCOMPARE(rig->requests.join(QStringLiteral(", ")), requests);
}

// A bench's unit timer sleeps once it has found nothing to poll; a
// configuration that names a station with its unit wakes it again.
void tst_UnitMonitor::unitPollWakesForAStationNamedLater()
{
    PazzikFixedConfig fixed;
    fixed.mainBoardFpgaName = QStringLiteral("Ludran2");
    fixed.numExpectedSockets = 1;
    // With the identity known and no script set, the socket polls are status requests that
    // succeed, which makes "status 0" a usable count of elapsed timer periods.
    fixed.vrmMcDeviceInfos = {MonitorRig::identity(0)};
    rig->monitor->configUpdated(PazzikConfig(), fixed);
    rig->monitor->initialize();
    // Three socket polls: the unit's timer, twice their period, has come by.
    QTRY_VERIFY(rig->requests.count(QStringLiteral("status 0")) >= 3);
    QVERIFY(!rig->requests.contains(QStringLiteral("unit config")));

    fixed.mainBoardFpgaName = QStringLiteral("Ludran4");
    fixed.hasLudran3Board = true;
    // The unit's name is still empty, so the first request after waking is for its fixed
    // configuration, not its status. initialize() is not called again: the update alone must
    // restart the timer.
    rig->monitor->configUpdated(PazzikConfig(), fixed);
    QTRY_VERIFY(rig->requests.contains(QStringLiteral("unit config")));
}

// The test class is declared in this source file, so its generated moc code has to be included
// below it; without that the Q_OBJECT members would have no definition at link time.
ORVANE_TEST_GUILESS_MAIN(tst_UnitMonitor)
#include "tst_UnitMonitor.moc"
