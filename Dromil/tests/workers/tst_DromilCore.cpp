#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimClock.h"
#include "Sim/SimGpioLines.h"
#include "Sim/SimPlatformFactory.h"
#include "helpers/FileSizeLimit.h"
#include "helpers/ScratchRoot.h"
#include "helpers/TestRegistry.h"
#include "helpers/WorkerRequester.h"
#include "workers/DromilCore.h"
#include "workers/DromilMetaTypes.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <QThread>

// The core on its own thread without workers or window, on a simulated
// platform under a scratch root. Its clock is the test's; a tick is asked for
// as the watchdog asks for one, and each status it broadcasts is kept.
class tst_DromilCore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void rebootMarkerStopsTheStart();
    void inactivityPowerSaveAndReboot();
    void promptAnswers_data();
    void promptAnswers();
    void calibrationRequests_data();
    void calibrationRequests();
    void tooHotShownOnce();
    void failedConfigSaveKeepsFileAndRecord();

private:
    void startCore(int metTimeoutMs = 3600000);
    DromilStatus tick();
    int reboots() const;
    QVariant readOnCore(const std::function<QVariant()>& read);
    ErrorCodeString ask(const std::function<void(DromilCore*, const eLambda&)>& request);

    std::unique_ptr<ScratchRoot> root;
    std::shared_ptr<SimPlatformFactory> platform;
    std::shared_ptr<SimClock> clock;
    DromilCore* core = nullptr;
    QVector<DromilStatus> statuses;
};

void tst_DromilCore::initTestCase()
{
    DromilMetaTypes::registerAll();
}

void tst_DromilCore::init()
{
    root = std::make_unique<ScratchRoot>();
    platform = std::make_shared<SimPlatformFactory>();
    PlatformFactory::set(platform);
    SimGpioLines::create({11, 108, 43, 44, 53, 111});
    clock = std::make_shared<SimClock>();
    statuses.clear();
}

void tst_DromilCore::cleanup()
{
    if (core) {
        QThread* thread = core->thread();
        QMetaObject::invokeMethod(core, [c = core] { delete c; }, Qt::BlockingQueuedConnection);
        core = nullptr;
        thread->quit();
        thread->wait(5000);
        QCoreApplication::processEvents();
    }
    PlatformFactory::set(nullptr);
    platform.reset();
    root.reset();
}

void tst_DromilCore::startCore(int metTimeoutMs)
{
    DromilCore::Options options;
    options.jsonPort = 0; // any free port: the host's 1235 is not ours
    options.metTimeoutMs = metTimeoutMs;
    options.clock = clock;
    options.quitWhenDestroyed = false;
    options.ownsWorkers = false;
    core = new DromilCore(DromilCore::Parts(), options);
    connect(core, &DromilCore::systemStatusChanged, this, [this](const DromilStatus& s) { statuses << s; });
    QCOMPARE(int(core->startWorkerBlocking().errorCode), 0);
}

// One tick of the core, as the watchdog runs it; its broadcast.
DromilStatus tst_DromilCore::tick()
{
    const int before = statuses.size();
    QMetaObject::invokeMethod(core, "missingFdSignal", Qt::QueuedConnection);
    if (!QTest::qWaitFor([&] { return statuses.size() > before; }, 10000))
        return DromilStatus();
    return statuses.last();
}

int tst_DromilCore::reboots() const
{
    int count = 0;
    for (const SimCommandCall& call : platform->simRunner().calls())
        count += call.program == QLatin1String("reboot") ? 1 : 0;
    return count;
}

QVariant tst_DromilCore::readOnCore(const std::function<QVariant()>& read)
{
    QVariant value;
    QMetaObject::invokeMethod(core, [&] { value = read(); }, Qt::BlockingQueuedConnection);
    return value;
}

// The marker stops the start after the window's wiring: the reboot prompt is
// broadcast by the watchdog, the port stays closed, and the unit reboots
// once the delay has passed on the core's clock.
void tst_DromilCore::rebootMarkerStopsTheStart()
{
    root->writeFile("/tmp/ORVANE_REBOOT", QByteArray());
    startCore(20);
    QVERIFY(QTest::qWaitFor([&] { return statuses.size() >= 3; }, 10000));
    for (const DromilStatus& s : statuses) {
        QCOMPARE(s.userInputState, DromilStatus::EV_WAIT_ERROR_MSG);
        QCOMPARE(s.userInputStateMsg, QStringLiteral("Reboot required. Shutting down..."));
    }
    QCOMPARE(int(core->initializationError().errorCode), 5001);
    QCOMPARE(readOnCore([this] { return core->jsonServerListening(); }).toBool(), false);
    QVERIFY(!root->exists("/tmp/plc"));
    QCOMPARE(reboots(), 0);

    clock->advance(14999);
    const int seen = statuses.size();
    QVERIFY(QTest::qWaitFor([&] { return statuses.size() > seen + 1; }, 10000));
    QCOMPARE(reboots(), 0);
    clock->advance(1);
    const int due = statuses.size();
    QVERIFY(QTest::qWaitFor([&] { return statuses.size() > due + 1; }, 10000));
    QCOMPARE(reboots(), 1);
}

// 900,000 ms without a user's touch: power save (the GFCI board, the
// display's supply and link off, the backlight's active-low line high); a
// touch wakes the unit; 900,000 ms more in power save reboot it.
void tst_DromilCore::inactivityPowerSaveAndReboot()
{
    startCore();
    QCOMPARE(tick().operatingMode, DromilStatus::EV_MODE_IDLE);
    const auto asleep = [] {
        return !SimGpioLines::isHigh(108) && !SimGpioLines::isHigh(43) && !SimGpioLines::isHigh(44)
               && SimGpioLines::isHigh(53);
    };
    const auto awake = [] {
        return SimGpioLines::isHigh(108) && SimGpioLines::isHigh(43) && SimGpioLines::isHigh(44)
               && !SimGpioLines::isHigh(53) && SimGpioLines::isHigh(11);
    };
    QVERIFY(awake());

    clock->advance(899999);
    QCOMPARE(tick().operatingMode, DromilStatus::EV_MODE_IDLE);
    clock->advance(1);
    QCOMPARE(tick().operatingMode, DromilStatus::EV_MODE_POWER_SAVE);
    QVERIFY(asleep());
    QVERIFY(SimGpioLines::isHigh(11)); // the main board stays powered

    QMetaObject::invokeMethod(core, "userInteracted", Qt::QueuedConnection);
    QCOMPARE(tick().operatingMode, DromilStatus::EV_MODE_IDLE);
    QVERIFY(awake());

    clock->advance(900000);
    QCOMPARE(tick().operatingMode, DromilStatus::EV_MODE_POWER_SAVE);
    clock->advance(899999);
    tick();
    QCOMPARE(reboots(), 0);
    clock->advance(1);
    tick();
    QCOMPARE(reboots(), 1);
}

void tst_DromilCore::promptAnswers_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("stateAfter");
    // The start of an unconfigured unit leaves its error prompt open.
    QTest::newRow("error answered") << "errorPopupClosed" << 0 << "" << int(DromilStatus::EV_WAIT_NONE);
    QTest::newRow("info refused") << "infoPopupClosed" << 5 << "No info popup to close"
                                  << int(DromilStatus::EV_WAIT_ERROR_MSG);
    QTest::newRow("continue refused") << "userInputContinue" << 5 << "Not expecting continue signal"
                                      << int(DromilStatus::EV_WAIT_ERROR_MSG);
}

void tst_DromilCore::promptAnswers()
{
    QFETCH(QString, slot);
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(int, stateAfter);
    startCore();
    const DromilStatus shown = tick();
    QCOMPARE(shown.userInputState, DromilStatus::EV_WAIT_ERROR_MSG);
    QCOMPARE(int(core->initializationError().errorCode), int(ERR_INTERNAL));
    QCOMPARE(shown.userInputStateMsg, QStringLiteral("Set the main board part number!"));
    QCOMPARE(shown.portInfo.portName, QStringLiteral("TMP-PORT"));
    QCOMPARE(shown.portInfo.portType, PortType::UNKNOWN);

    // Asked as the window asks: the answer comes back to the asker's thread.
    ErrorCodeString answer(-1, QString());
    WorkerRequester window;
    window.connectTo(core);
    const QByteArray method = slot.toLatin1();
    DromilCore* asked = core;
    window.request([&, asked] {
        QMetaObject::invokeMethod(asked, method.constData(), Qt::DirectConnection,
                                  Q_ARG(eLambda, eLambda([&](const ErrorCodeString& e) { answer = e; })));
    });
    QTRY_COMPARE(int(answer.errorCode), code);
    QCOMPARE(answer.errorString, text);
    QCOMPARE(int(tick().userInputState), stateAfter);
}

// Asked as the window asks, so that the answer comes back to this thread.
ErrorCodeString tst_DromilCore::ask(const std::function<void(DromilCore*, const eLambda&)>& request)
{
    ErrorCodeString answer(-1, QString());
    bool answered = false;
    WorkerRequester window;
    window.connectTo(core);
    DromilCore* asked = core;
    window.request([&, asked] {
        request(asked, [&](const ErrorCodeString& e) {
            answer = e;
            answered = true;
        });
    });
    if (!QTest::qWaitFor([&] { return answered; }, 10000))
        return ErrorCodeString(-2, QStringLiteral("no answer"));
    return answer;
}

void tst_DromilCore::calibrationRequests_data()
{
    QTest::addColumn<QString>("portType");
    QTest::addColumn<QString>("request");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("Dornel7 calibration on CHAdeMO")
        << "CHAdeMO" << "dornel7" << 3 << "CCS1 or Tesla AC charger is needed for Dornel7X calibration";
    QTest::newRow("Dornel7 calibration on CCS1 AC") << "CCS1_AC" << "dornel7" << 0 << "";
    QTest::newRow("calibration dated tomorrow")
        << "CCS1_AC" << "tomorrow" << 4 << "Please fix: Calibration date can't be set to a future date";
    QTest::newRow("calibration of 1999") << "CCS1_AC" << "1999" << 4 << "Please fix: input year too old!";
    QTest::newRow("calibration without a technician")
        << "CCS1_AC" << "no technician" << 4 << "Please fix: input User can't be blank";
}

void tst_DromilCore::calibrationRequests()
{
    QFETCH(QString, portType);
    QFETCH(QString, request);
    QFETCH(int, code);
    QFETCH(QString, text);
    root->writeFile("/home/root//Dromil//config.json",
                    QStringLiteral(R"({"mainBoardPN": "846-0540-0100-0C00", "availableChargerTypes": ["%1"]})")
                        .arg(portType)
                        .toUtf8());
    // Each family calibrated: the start ends without a notice.
    for (const char* family : {"CCS1", "NACS", "CHAdeMO"})
        root->writeFile(QStringLiteral("/home/root//Dromil/MET_Calibration_%1.json").arg(QLatin1String(family)), "{}");
    startCore();
    QCOMPARE(int(core->initializationError().errorCode), 0);
    const QDate today = QDate::currentDate();
    const ErrorCodeString answer = ask([&](DromilCore* c, const eLambda& done) {
        if (request == QLatin1String("dornel7"))
            c->gotoDornel7CalMode(done);
        else if (request == QLatin1String("tomorrow"))
            c->resetCalDate(today.addDays(1), QStringLiteral("tech"), done);
        else if (request == QLatin1String("1999"))
            c->resetCalDate(QDate(1999, 12, 31), QStringLiteral("tech"), done);
        else
            c->resetCalDate(today, QString(), done);
    });
    QCOMPARE(int(answer.errorCode), code);
    QCOMPARE(answer.errorString, text);
    if (request != QLatin1String("dornel7") || code != 0)
        return;
    // Without a prompt pending, the calibration's one run ends on the next
    // tick and the unit is idle again.
    const DromilStatus ended = tick();
    QCOMPARE(ended.operatingMode, DromilStatus::EV_MODE_IDLE);
    QCOMPARE(ended.sequence.sequenceName, QString());
}

// Three reports over the cut-off in idle: one notice, which stays answered
// while the unit stays hot.
void tst_DromilCore::tooHotShownOnce()
{
    root->writeFile("/home/root//Dromil//config.json",
                    R"({"mainBoardPN": "846-0540-0100-0C00", "availableChargerTypes": ["CCS1_AC"]})");
    root->writeFile("/home/root//Dromil/MET_Calibration_CCS1.json", "{}");
    startCore();
    UnitMonitorStatus hot;
    hot.temperatures.som = 101;
    hot.battery.percentCharge = 80;
    const auto report = [&] {
        QMetaObject::invokeMethod(core, "newMonStatus", Qt::QueuedConnection, Q_ARG(UnitMonitorStatus, hot));
        return tick();
    };
    QCOMPARE(report().userInputState, DromilStatus::EV_WAIT_NONE);
    QCOMPARE(report().userInputState, DromilStatus::EV_WAIT_NONE);
    const DromilStatus third = report();
    QCOMPARE(third.userInputState, DromilStatus::EV_WAIT_INFO_MSG);
    QCOMPARE(third.userInputStateMsg, QStringLiteral("Unit is too hot! Unit needs to cool down."));
    QVERIFY(third.unitTooHot);
    QCOMPARE(int(ask([](DromilCore* c, const eLambda& done) { c->infoPopupClosed(done); }).errorCode), 0);
    QCOMPARE(report().userInputState, DromilStatus::EV_WAIT_NONE);
    QCOMPARE(int(ask([](DromilCore* c, const eLambda& done) { c->gotoDornel7CalMode(done); }).errorCode), 3);
}

// A configuration that cannot be stored is answered with the error, and the
// unit keeps the file and the record it had.
void tst_DromilCore::failedConfigSaveKeepsFileAndRecord()
{
    const QByteArray stored = R"({"mainBoardPN": "846-0540-0100-0C00", "availableChargerTypes": ["CCS1_AC"]})";
    root->writeFile("/home/root//Dromil//config.json", stored);
    startCore();
    const DromilConfig before = core->configuration();
    QCOMPARE(before.mainBoardPN.toString(), QStringLiteral("846-0540-0100-0C00"));
    DromilConfig changed = before;
    changed.hwRev = QStringLiteral("B");
    ErrorCodeString answer;
    {
        // A medium that takes no more than 16 bytes of a file.
        FileSizeLimit full(16);
        answer = ask([changed](DromilCore* c, const eLambda& done) { c->setConfiguration(changed, done); });
    }
    QVERIFY(answer.errorCode == ERR_FILE_OPEN || answer.errorCode == ERR_FILE_IO);
    QCOMPARE(root->readFile("/home/root//Dromil//config.json"), stored);
    QCOMPARE(readOnCore([this] { return core->configuration().hwRev; }).toString(), before.hwRev);
}

ORVANE_TEST_MAIN(tst_DromilCore)
#include "tst_DromilCore.moc"
