/*
 * Starts a real DromilCore for each test, pokes it through queued slots, calls run on its thread
 * or requests posed as a window's, and compares its answers, status broadcasts, files and recorded
 * commands with expected values. init() makes a new root, platform and clock; the test then writes
 * its input files and starts the core, an order that matters because the start already reads them.
 * Broadcasts are delivered to the test thread and collected in statuses, so they arrive only while
 * that thread runs its event loop. cleanup() deletes the core before the platform and the root it
 * works on.
 */
#include "helpers/CoreTeardown.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "helpers/AwaitedAnswer.h"
#include "Sim/SimClock.h"
#include "Sim/SimGpioLines.h"
#include "Sim/SimPlatformFactory.h"
#include "Sim/SimPwmChips.h"
#include "helpers/DebianPython.h"
#include "helpers/FileSizeLimit.h"
#include "helpers/JsonTestPeer.h"
#include "helpers/ScratchRoot.h"
#include "helpers/TestRegistry.h"
#include "Common/database/DatabaseHandle.h"
#include "helpers/WorkerRequester.h"
#include "workers/DromilCore.h"
#include "workers/DromilMetaTypes.h"
#include "workers/MetrologyEngine.h"
#include "sim/SimDromilHardware.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTcpSocket>
#include <QTest>
#include <QThread>

// The core on its own thread without workers or window, on a simulated
// platform under a scratch root. Its clock is the test's; a tick is asked for
// as the watchdog asks for one, and each status it broadcasts is kept.
class tst_DromilCore : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() once, then init() and cleanup() around each test, and around
    // each row of a test that has a _data slot. The rows of one test therefore share no core, file
    // or clock.
    void initTestCase();
    void init();
    void cleanup();
    void rebootMarkerStopsTheStart();
    void inactivityPowerSaveAndReboot();
    void powerSaveTurnsConvertersOff();
    void backlightFollowsTheLevelOrTheLight_data();
    void backlightFollowsTheLevelOrTheLight();
    void promptAnswers_data();
    void promptAnswers();
    void calibrationRequests_data();
    void calibrationRequests();
    void tooHotShownOnce();
    void batteryPromptsShownOnce();
    void failedConfigSaveKeepsFileAndRecord();
    void settingsRefusedOutsideIdle_data();
    void settingsRefusedOutsideIdle();
    void sameConfigurationRebroadcastsWithoutWriting();
    void deviceErrorPrompts_data();
    void deviceErrorPrompts();
    void gfciReportsFoldedIntoFixedConfig();
    void teslaAcModeFollowsThePort();
    void peripheralCalibrationBroadcastOnce();
    void chargerSelectionSetsAcquisition_data();
    void chargerSelectionSetsAcquisition();
    void chargerSelectionRefusals_data();
    void chargerSelectionRefusals();
    void databaseUpdateFallsBackToTemporaryCharger();
    void captureStoppedByItsOwnId();
    void externalCalibrationMode();
    void calibrationWithPortFallsBackToModelDefault_data();
    void calibrationWithPortFallsBackToModelDefault();
    void zoneChangeSetsTheInstantAsked();
    void unknownZoneRunsNothing();
    void networkSettingsAsArguments_data();
    void networkSettingsAsArguments();
    void addressChangeClosesOldConnections_data();
    void addressChangeClosesOldConnections();
    void unitRulesCancelASequence_data();
    void unitRulesCancelASequence();
    void preferencesRefusedInASequence();
    void jsonClientAnswersFromTheCoresRecords();

private:
    // An hour is far longer than a test runs, so the core's watchdog stays silent and the ticks
    // are the ones the test asks for. A test that wants the watchdog to fire by itself passes a
    // short time.
    void startCore(int metTimeoutMs = 3600000);
    DromilStatus tick();
    int reboots() const;
    // Must be called from the test thread: a blocking call posted to the thread it comes from
    // would wait for itself for ever.
    QVariant readOnCore(const std::function<QVariant()>& read);
    ErrorCodeString ask(const std::function<void(DromilCore*, const eLambda&)>& request);
    void onCore(const std::function<void()>& job);
    void writeConfig(const QString& types, const QString& extra = QString());
    QVector<SimCommandCall> callsOf(const QString& program) const;

    // Absolute paths such as /etc/timezone are handed to this object, which places them under its
    // own folder, so the host's files are not touched.
    std::unique_ptr<ScratchRoot> root;
    // Shared, because the platform must be able to outlive cleanup(): captureStoppedByItsOwnId()
    // holds a second reference to read the commands the core gives while it is being deleted.
    std::shared_ptr<SimPlatformFactory> platform;
    // Time in the core moves when a test calls advance(), which lets a limit be checked one
    // millisecond before it and exactly on it.
    std::shared_ptr<SimClock> clock;
    // Created by the test or by startCore() and deleted by cleanup(). Two tests call cleanup()
    // themselves and Qt Test calls it again afterwards, so the second call has to find nothing
    // left to delete.
    DromilCore* core = nullptr;
    // Broadcasts in the order of their delivery, written and read on the test thread alone, hence
    // without a lock.
    QVector<DromilStatus> statuses;
};

void tst_DromilCore::initTestCase()
{
    // Arguments of queued calls and signals are copied between threads by their registered meta
    // type, so this has to happen before the first core is connected.
    DromilMetaTypes::registerAll();
}

void tst_DromilCore::init()
{
    // A new folder for each row: a marker, configuration or calibration left by an earlier row
    // would change how the next core starts.
    root = std::make_unique<ScratchRoot>();
    platform = std::make_shared<SimPlatformFactory>();
    // Set before a core is built, so that the core finds the simulated platform from its first
    // step.
    PlatformFactory::set(platform);
    // These lines exist before a core starts; inactivityPowerSaveAndReboot() reads the levels of
    // 11, 108, 43, 44 and 53 back.
    SimGpioLines::create({11, 108, 43, 44, 53, 111});
    clock = std::make_shared<SimClock>();
    statuses.clear();
}

void tst_DromilCore::cleanup()
{
    // The core goes first, while its platform is still set, because its end still runs commands,
    // such as the kill that stops its capture.
    deleteCoreOnItsThread(core);
    PlatformFactory::set(nullptr);
    platform.reset();
    // Last, since the core may use files under the root until it is gone.
    root.reset();
}

// Builds a core with no workers and returns when its start has finished. A failed check in here
// ends this helper alone, so the calling test still runs on with whatever core there is.
void tst_DromilCore::startCore(int metTimeoutMs)
{
    DromilCore::Options options;
    options.jsonPort = 0; // any free port: the host's 1235 is not ours
    options.metTimeoutMs = metTimeoutMs;
    options.clock = clock;
    // The core is deleted after each row, while the test application has to live on for the rows
    // that follow.
    options.quitWhenDestroyed = false;
    options.ownsWorkers = false;
    core = new DromilCore(DromilCore::Parts(), options);
    // With this object as context the lambda runs on the test thread. It is connected before the
    // start so that broadcasts made during the start are kept too.
    connect(core, &DromilCore::systemStatusChanged, this, [this](const DromilStatus& s) { statuses << s; });
    QCOMPARE(int(core->startWorkerBlocking().errorCode), 0);
}

// One tick of the core, as the watchdog runs it; its broadcast.
DromilStatus tst_DromilCore::tick()
{
    // Counted before the request, so that the wait ends on a broadcast delivered after this point
    // and not on one already in the list.
    const int before = statuses.size();
    // Posted behind whatever the test has queued for the core before: a userInteracted or
    // newMonStatus sent just ahead of tick() is handled first and shows in the broadcast.
    QMetaObject::invokeMethod(core, "missingFdSignal", Qt::QueuedConnection);
    // After ten seconds without a broadcast the caller gets a default DromilStatus; the failure is
    // not reported here but left to the caller's comparison.
    if (!QTest::qWaitFor([&] { return statuses.size() > before; }, 10000))
        return DromilStatus();
    // If several broadcasts arrived during the wait, the newest one counts.
    return statuses.last();
}

// Counts the commands the simulated runner has recorded under the name "reboot", whatever their
// arguments; nothing is rebooted.
int tst_DromilCore::reboots() const
{
    int count = 0;
    for (const SimCommandCall& call : platform->simRunner().calls())
        count += call.program == QLatin1String("reboot") ? 1 : 0;
    return count;
}

QVariant tst_DromilCore::readOnCore(const std::function<QVariant()>& read)
{
    // The lambda may write to this local by reference because the blocking call returns only after
    // it has run.
    QVariant value;
    QMetaObject::invokeMethod(core, [&] { value = read(); }, Qt::BlockingQueuedConnection);
    return value;
}

// The marker stops the start after the window's wiring: the reboot prompt is
// broadcast by the watchdog, the port stays closed, and the unit reboots
// once the delay has passed on the core's clock.
void tst_DromilCore::rebootMarkerStopsTheStart()
{
    // The file is empty: its presence alone stops the start.
    root->writeFile("/tmp/ORVANE_REBOOT", QByteArray());
    // With 20 ms the watchdog ticks on its own, so this test calls no tick() and waits for
    // broadcasts instead.
    startCore(20);
    // Three broadcasts show that the prompt is repeated and not just sent once; each of them must
    // carry the same text.
    QVERIFY(QTest::qWaitFor([&] { return statuses.size() >= 3; }, 10000));
    for (const DromilStatus& s : statuses) {
        QCOMPARE(s.userInputState, DromilStatus::EV_WAIT_ERROR_MSG);
        QCOMPARE(s.userInputStateMsg, QStringLiteral("Reboot required. Shutting down..."));
    }
    QCOMPARE(int(core->initializationError().errorCode), 5001);
    QCOMPARE(readOnCore([this] { return core->jsonServerListening(); }).toBool(), false);
    // An ordinary start has its capture tool in this folder, so its absence shows that the start
    // ended before that step.
    QVERIFY(!root->exists("/tmp/plc"));
    QCOMPARE(reboots(), 0);

    // The delay is 15,000 ms: at 14,999 ms no reboot may have been asked for, and the one
    // millisecond added below makes it due.
    clock->advance(14999);
    const int seen = statuses.size();
    // Two more broadcasts are awaited because the first may already have been under way when the
    // clock moved; the second comes from a tick that saw the new time.
    QVERIFY(QTest::qWaitFor([&] { return statuses.size() > seen + 1; }, 10000));
    QCOMPARE(reboots(), 0);
    clock->advance(1);
    const int due = statuses.size();
    QVERIFY(QTest::qWaitFor([&] { return statuses.size() > due + 1; }, 10000));
    // Exactly one, although the watchdog has ticked at least twice since the delay ran out.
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

    // The limit includes its last millisecond: 899,999 ms leave the unit idle and 900,000 ms put
    // it to sleep.
    clock->advance(899999);
    QCOMPARE(tick().operatingMode, DromilStatus::EV_MODE_IDLE);
    clock->advance(1);
    QCOMPARE(tick().operatingMode, DromilStatus::EV_MODE_POWER_SAVE);
    QVERIFY(asleep());
    QVERIFY(SimGpioLines::isHigh(11)); // the main board stays powered

    // Queued like the tick after it, so the touch is handled first and that tick already reports
    // idle.
    QMetaObject::invokeMethod(core, "userInteracted", Qt::QueuedConnection);
    QCOMPARE(tick().operatingMode, DromilStatus::EV_MODE_IDLE);
    QVERIFY(awake());

    // The count starts anew at the touch, which came at 900,000 ms: power save returns at
    // 1,800,000 ms, 2,699,999 ms bring no reboot yet, and 2,700,000 ms do.
    clock->advance(900000);
    QCOMPARE(tick().operatingMode, DromilStatus::EV_MODE_POWER_SAVE);
    clock->advance(899999);
    tick();
    QCOMPARE(reboots(), 0);
    clock->advance(1);
    tick();
    QCOMPARE(reboots(), 1);
}

// Once the engine runs, power save also turns the converters off, and a
// touch turns them on again.
void tst_DromilCore::powerSaveTurnsConvertersOff()
{
    // Declared before the core is made, since the engine measures on this simulated hardware and
    // must be gone before it is destroyed.
    SimDromilHardware hardware(platform, clock);
    DromilCore::Parts parts;
    // No pointer to the engine is kept for deletion here, and ownsWorkers is left at its default
    // below, unlike in startCore().
    parts.met = new MetrologyEngine(clock);
    DromilCore::Options options;
    options.jsonPort = 0;
    options.metTimeoutMs = 3600000;
    options.clock = clock;
    options.quitWhenDestroyed = false;
    core = new DromilCore(parts, options);
    QMutex mutex;
    QVector<bool> asked;
    // A direct connection runs the lambda at once on the emitting thread, so the requests are kept
    // in the order they were made. The test thread reads the list meanwhile, hence the mutex.
    connect(core, &DromilCore::metSetAdcsEnabled, core, [&](bool enabled) {
        QMutexLocker locker(&mutex);
        asked << enabled;
    }, Qt::DirectConnection);
    // Hands out a copy taken under the lock, so the comparisons below work on a list that no
    // longer changes.
    const auto askedSoFar = [&] {
        QMutexLocker locker(&mutex);
        return asked;
    };
    connect(core, &DromilCore::systemStatusChanged, this, [this](const DromilStatus& s) { statuses << s; });
    QCOMPARE(int(core->startWorkerBlocking().errorCode), 0);
    // Ticks on results, as a running engine gives them: no missing-result
    // recovery switches the converters in between.
    const auto resultTick = [&] {
        // Works as tick() does, but an empty measurement result drives the core instead of the
        // watchdog's slot.
        const int seen = statuses.size();
        QMetaObject::invokeMethod(core, "newFdMeasurement", Qt::QueuedConnection, Q_ARG(MetFdResults, MetFdResults()));
        // On a timeout the mode is -1, which the comparison with a named mode then reports.
        if (!QTest::qWaitFor([&] { return statuses.size() > seen; }, 10000))
            return DromilStatus::EV_OPERATING_MODE(-1);
        return statuses.last().operatingMode;
    };
    // One round first, so that the requests made by the start are in the list before its length is
    // taken.
    resultTick();
    // Whether the start's own "on" came after the engine started is the
    // threads' race; what power save asks is not.
    const int before = askedSoFar().size();

    clock->advance(900000);
    QCOMPARE(resultTick(), DromilStatus::EV_MODE_POWER_SAVE);
    // From the old length on there must be a single "off"; a repeated request would make the slice
    // longer and fail the test.
    QCOMPARE(askedSoFar().mid(before), QVector<bool>(1, false));
    QMetaObject::invokeMethod(core, "userInteracted", Qt::QueuedConnection);
    QCOMPARE(resultTick(), DromilStatus::EV_MODE_IDLE);
    // If the start had left one "on", so that before is 1, the list now reads on, off, on, and its
    // part from index 2 is the single "on" asked for by the touch.
    QCOMPARE(askedSoFar().mid(before + 1), QVector<bool>(1, true));
    // Called here because the core and its engine use hardware, mutex and asked, which end with
    // this function. Qt Test's own cleanup() would come only after they are gone.
    cleanup();
}

// The light-sensor timer sets the backlight: the user's level by hand, or,
// automatically, a creep from the 50 % of the start towards the light's
// target (the sensor's input 0 of IIO device 0, 12 bits over 1.8 V).
void tst_DromilCore::backlightFollowsTheLevelOrTheLight_data()
{
    QTest::addColumn<QByteArray>("prefs");
    QTest::addColumn<double>("duty"); // after the first timeout
    QTest::newRow("by hand") << QByteArray(R"({"brightnessAutoAdjust": false, "brightnessLevel": 75})") << 75.0;
    // Dark: one target of 40 % and fourteen that start at 0 average far
    // below 50 %, so the duty starts down by 0.1.
    QTest::newRow("automatic, dark") << QByteArray(R"({"brightnessAutoAdjust": true})") << 49.9;
}

void tst_DromilCore::backlightFollowsTheLevelOrTheLight()
{
    QFETCH(QByteArray, prefs);
    QFETCH(double, duty);
    // Preferences, sensor and PWM chips are in place before the start, which already sets the
    // first duty.
    root->writeFile("/home/root//Dromil//userPref.json", prefs);
    root->writeFile("/sys/bus/iio/devices/iio:device0/in_voltage0_raw", "0\n");
    SimPwmChips::create({0, 1});
    // The settings of startCore(), but without collecting broadcasts: this test reads the duty
    // itself.
    DromilCore::Options options;
    options.jsonPort = 0;
    options.metTimeoutMs = 3600000;
    options.clock = clock;
    options.quitWhenDestroyed = false;
    options.ownsWorkers = false;
    core = new DromilCore(DromilCore::Parts(), options);
    QCOMPARE(int(core->startWorkerBlocking().errorCode), 0);
    // The start sets 50 % in both rows; the user's 75 % is applied only by the first timeout.
    QCOMPARE(SimPwmChips::dutyPercent(0), 50.0);
    // Stands in for the timer's timeout. The call blocks until the slot has returned, so the duty
    // read next is the new one.
    QMetaObject::invokeMethod(core, "newBackLight", Qt::BlockingQueuedConnection);
    QCOMPARE(SimPwmChips::dutyPercent(0), duty);
}

void tst_DromilCore::promptAnswers_data()
{
    // The slot is given by its name and invoked through the meta object, which lets one test body
    // serve three different answers.
    QTest::addColumn<QString>("slot");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("stateAfter");
    // The start of an unconfigured unit leaves its error prompt open.
    QTest::newRow("error answered") << "errorPopupClosed" << 0 << "" << int(DromilStatus::EV_WAIT_NONE);
    // An answer meant for another kind of prompt is refused with code 5 and must leave the open
    // error prompt as it is.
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
    // No configuration was written for this test; that is what opens the error prompt the rows
    // then answer.
    startCore();
    const DromilStatus shown = tick();
    QCOMPARE(shown.userInputState, DromilStatus::EV_WAIT_ERROR_MSG);
    QCOMPARE(int(core->initializationError().errorCode), int(ERR_INTERNAL));
    QCOMPARE(shown.userInputStateMsg, QStringLiteral("Set the main board part number!"));
    // Without a configuration the temporary port has no type to take over. With CHAdeMO
    // configured, databaseUpdateFallsBackToTemporaryCharger() sees it with that type.
    QCOMPARE(shown.portInfo.portName, QStringLiteral("TMP-PORT"));
    QCOMPARE(shown.portInfo.portType, PortType::UNKNOWN);

    // Asked as the window asks: the answer comes back to the asker's thread.
    ErrorCodeString answer(-1, QString());
    WorkerRequester window;
    window.connectTo(core);
    const QByteArray method = slot.toLatin1();
    DromilCore* asked = core;
    // The pointer is captured by value, the rest by reference; the locals stay valid because the
    // function does not go on before the answer has changed.
    window.request([&, asked] {
        QMetaObject::invokeMethod(asked, method.constData(), Qt::DirectConnection,
                                  Q_ARG(eLambda, eLambda([&](const ErrorCodeString& e) { answer = e; })));
    });
    // The answer starts at -1, a code no row expects, so this keeps the event loop running until
    // the callback has stored the real one.
    QTRY_COMPARE(int(answer.errorCode), code);
    QCOMPARE(answer.errorString, text);
    // The state is taken from a fresh broadcast, so it shows what the core now holds and not
    // merely what it answered.
    QCOMPARE(int(tick().userInputState), stateAfter);
}

// Asked as the window asks, so that the answer comes back to this thread.
ErrorCodeString tst_DromilCore::ask(const std::function<void(DromilCore*, const eLambda&)>& request)
{
    // The value -2 with "no answer" stands until the callback replaces it. No test expects that
    // code, so an answer that never came fails the caller's comparison.
    const AwaitedAnswer<ErrorCodeString> answer(ErrorCodeString(-2, QStringLiteral("no answer")));
    WorkerRequester window;
    window.connectTo(core);
    // The request and the callback are copied into the closure, so it does not depend on this
    // function's parameters. What the request itself captured by reference belongs to the caller,
    // who is held in answer.wait().
    window.request([request, asked = core, callback = answer.callback()] { request(asked, callback); });
    answer.wait();
    return answer.value();
}

void tst_DromilCore::calibrationRequests_data()
{
    QTest::addColumn<QString>("portType");
    QTest::addColumn<QString>("request");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    // The code 3 rows and the code 4 rows differ in kind: the first is about what the unit is
    // equipped for, the others are about the input the user gave.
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
    // A start without an error is the precondition here: an open prompt would keep the
    // calibration's run from ending on the next tick.
    QCOMPARE(int(core->initializationError().errorCode), 0);
    // Taken once, so that "today" and "tomorrow" in the requests refer to the same day.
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
    // Refused requests and date changes end here; what remains is the accepted Dornel7
    // calibration, which changes the operating mode.
    if (request != QLatin1String("dornel7") || code != 0)
        return;
    // Without a prompt pending, the calibration's one run ends on the next
    // tick and the unit is idle again.
    const DromilStatus ended = tick();
    QCOMPARE(ended.operatingMode, DromilStatus::EV_MODE_IDLE);
    QCOMPARE(ended.sequence.sequenceName, QString());
}

// Three readings over the cut-off in idle: one notice, which stays answered
// while the unit stays hot. Copies of one reading count once.
void tst_DromilCore::tooHotShownOnce()
{
    // With one charger type configured, the calibration of its family is enough for a start
    // without a notice, so the first prompt seen below is the one about heat.
    root->writeFile("/home/root//Dromil//config.json",
                    R"({"mainBoardPN": "846-0540-0100-0C00", "availableChargerTypes": ["CCS1_AC"]})");
    root->writeFile("/home/root//Dromil/MET_Calibration_CCS1.json", "{}");
    startCore();
    UnitMonitorStatus hot;
    hot.temperatures.som = 101;
    // A battery at 80 % keeps the low-battery rule quiet, so heat is the one thing that can open a
    // prompt.
    hot.battery.percentCharge = 80;
    // The monitor reads its temperatures once a second and repeats the
    // reading in every report between.
    const auto report = [&](qint64 afterMs = 1000) {
        // The clock moves before the report is posted and tick() waits for its effect, so each
        // report is judged at its own time.
        clock->advance(afterMs);
        QMetaObject::invokeMethod(core, "newMonStatus", Qt::QueuedConnection, Q_ARG(UnitMonitorStatus, hot));
        return tick();
    };
    // Nine reports at 100 to 900 ms lie within one second and count as a single reading; counted
    // one by one, the third of them would already open the notice.
    for (int copy = 0; copy < 9; ++copy)
        QCOMPARE(report(100).userInputState, DromilStatus::EV_WAIT_NONE);
    QVERIFY(!statuses.last().unitTooHot);
    QCOMPARE(report().userInputState, DromilStatus::EV_WAIT_NONE); // the second reading
    // The third reading comes 2,000 ms after the last copy, and it sets both the notice and the
    // unitTooHot flag.
    const DromilStatus third = report();
    QCOMPARE(third.userInputState, DromilStatus::EV_WAIT_INFO_MSG);
    QCOMPARE(third.userInputStateMsg, QStringLiteral("Unit is too hot! Unit needs to cool down."));
    QVERIFY(third.unitTooHot);
    QCOMPARE(int(ask([](DromilCore* c, const eLambda& done) { c->infoPopupClosed(done); }).errorCode), 0);
    // A further hot reading after the answer: the unit is still too hot, but the notice must not
    // open again.
    QCOMPARE(report().userInputState, DromilStatus::EV_WAIT_NONE);
    // calibrationRequests() sees this port type accepted with code 0, so the refusal here goes
    // with the hot unit.
    QCOMPARE(int(ask([](DromilCore* c, const eLambda& done) { c->gotoDornel7CalMode(done); }).errorCode), 3);
}

// In idle the third reading under 5 % tells the user to connect the
// charger, and the ninth charging reading after that says the unit may be
// used again; neither comes before its count, nor twice, and copies of one
// reading count once.
void tst_DromilCore::batteryPromptsShownOnce()
{
    writeConfig(R"("CCS1_AC")");
    startCore();
    UnitMonitorStatus monitor;
    // One percent under the limit of 5; the charging flag is left at its default until the charger
    // is plugged in below.
    monitor.battery.percentCharge = 4;
    // The monitor reads the battery every three seconds and repeats the
    // reading in every report between.
    const auto report = [&](qint64 afterMs = 3000) {
        clock->advance(afterMs);
        QMetaObject::invokeMethod(core, "newMonStatus", Qt::QueuedConnection, Q_ARG(UnitMonitorStatus, monitor));
        return tick();
    };
    const QString low = QStringLiteral("Battery is low!\r\nConnect the charger!");
    const QString enough = QStringLiteral("Unit has enough power to use for testing!");
    // How often the broadcasts opened the prompt with that text.
    const auto openings = [this](const QString& text) {
        int count = 0;
        for (int i = 0; i < statuses.size(); ++i) {
            const bool shown = statuses[i].userInputState != DromilStatus::EV_WAIT_NONE
                               && statuses[i].userInputStateMsg == text;
            const bool before = i > 0 && statuses[i - 1].userInputState != DromilStatus::EV_WAIT_NONE
                                && statuses[i - 1].userInputStateMsg == text;
            count += shown && !before ? 1 : 0;
        }
        return count;
    };

    QCOMPARE(report().userInputState, DromilStatus::EV_WAIT_NONE); // the first reading
    // The first reading came at 3,000 ms and these copies run up to 5,900 ms, less than three
    // seconds later, so they add nothing to the count.
    for (int copy = 0; copy < 29; ++copy)
        QCOMPARE(report(100).userInputState, DromilStatus::EV_WAIT_NONE);
    // At 6,000 ms, three seconds after the first, the second reading is counted; two are not yet
    // enough for the prompt or the flag.
    const DromilStatus second = report(100);
    QCOMPARE(second.userInputState, DromilStatus::EV_WAIT_NONE);
    QVERIFY(!second.unitLowBat);
    // Third reading, at 9,000 ms: now the prompt opens and unitLowBat is set.
    const DromilStatus third = report();
    QCOMPARE(third.userInputState, DromilStatus::EV_WAIT_ERROR_MSG);
    QCOMPARE(third.userInputStateMsg, low);
    QVERIFY(third.unitLowBat);
    QCOMPARE(report().userInputStateMsg, low); // still open, not opened again
    QCOMPARE(int(ask([](DromilCore* c, const eLambda& done) { c->errorPopupClosed(done); }).errorCode), 0);

    // Plugged in at 6 %: still low for eight readings, yet no longer empty,
    // so the answered prompt stays closed.
    monitor.battery.charging = true;
    // Above the 5 % limit, so the reading no longer counts as empty, yet unitLowBat has to hold
    // until enough charging readings have come in.
    monitor.battery.percentCharge = 6;
    for (int reading = 1; reading <= 8; ++reading) {
        const DromilStatus s = report();
        QCOMPARE(s.userInputState, DromilStatus::EV_WAIT_NONE);
        QVERIFY(s.unitLowBat);
    }
    // The ninth charging reading clears unitLowBat and opens the notice in the same broadcast.
    const DromilStatus ninth = report();
    QCOMPARE(ninth.userInputState, DromilStatus::EV_WAIT_INFO_MSG);
    QCOMPARE(ninth.userInputStateMsg, enough);
    QVERIFY(!ninth.unitLowBat);
    QCOMPARE(int(ask([](DromilCore* c, const eLambda& done) { c->infoPopupClosed(done); }).errorCode), 0);
    QCOMPARE(report().userInputState, DromilStatus::EV_WAIT_NONE);
    // Checked over the whole history, so a prompt that opened briefly between two of the steps
    // above would be found as well.
    QCOMPARE(openings(low), 1);
    QCOMPARE(openings(enough), 1);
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
    // The record has to differ: an unchanged configuration is answered with success and writes no
    // file, and the full medium would go unnoticed.
    changed.hwRev = QStringLiteral("B");
    ErrorCodeString answer;
    {
        // A medium that takes no more than 16 bytes of a file.
        FileSizeLimit full(16);
        // The limit ends with this block, so it covers the save and not the checks after it.
        answer = ask([changed](DromilCore* c, const eLambda& done) { c->setConfiguration(changed, done); });
    }
    // The failure may show when the file is opened or when it is written; either code is accepted.
    QVERIFY(answer.errorCode == ERR_FILE_OPEN || answer.errorCode == ERR_FILE_IO);
    // The old file must be there byte for byte: a save that wrote over it in place would have left
    // at most its first 16 bytes.
    QCOMPARE(root->readFile("/home/root//Dromil//config.json"), stored);
    // The record in memory must agree with the file, so the refused revision "B" may not appear
    // there either.
    QCOMPARE(readOnCore([this] { return core->configuration().hwRev; }).toString(), before.hwRev);
}

// Returns after the job has run on the core's thread. Jobs may thus capture locals by reference,
// and what directly connected lambdas noted meanwhile can be compared at once. Calling it from the
// core's thread would block for ever.
void tst_DromilCore::onCore(const std::function<void()>& job)
{
    QMetaObject::invokeMethod(core, job, Qt::BlockingQueuedConnection);
}

// Both arguments are raw JSON text: types holds quoted names separated by commas, and extra has to
// begin with its own comma. With "CCS1_AC" in quotes and , "hwRev": "B" the file ends in
// ["CCS1_AC"], "hwRev": "B"}. Call it before the start.
void tst_DromilCore::writeConfig(const QString& types, const QString& extra)
{
    root->writeFile("/home/root//Dromil//config.json",
                    QStringLiteral(R"({"mainBoardPN": "846-0540-0100-0C00", "availableChargerTypes": [%1]%2})")
                        .arg(types, extra)
                        .toUtf8());
    // An empty object for each of the three families is enough to keep the start from opening a
    // calibration notice that would disturb the prompts under test.
    for (const char* family : {"CCS1", "NACS", "CHAdeMO"})
        root->writeFile(QStringLiteral("/home/root//Dromil/MET_Calibration_%1.json").arg(QLatin1String(family)), "{}");
}

// Returns copies in the order the commands were recorded, so later commands leave an earlier
// result unchanged.
QVector<SimCommandCall> tst_DromilCore::callsOf(const QString& program) const
{
    QVector<SimCommandCall> found;
    for (const SimCommandCall& call : platform->simRunner().calls()) {
        if (call.program == program)
            found << call;
    }
    return found;
}

void tst_DromilCore::settingsRefusedOutsideIdle_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("text");
    QTest::newRow("configuration")
        << "config" << "Device is busy! Cannot set config information while the test is in progress!";
    QTest::newRow("preferences")
        << "prefs" << "Device is busy! Cannot set user preferences while the test is in progress!";
}

// Both rows make the same preparations and differ in the record they try to store; both files are
// compared in each row.
void tst_DromilCore::settingsRefusedOutsideIdle()
{
    QFETCH(QString, record);
    QFETCH(QString, text);
    writeConfig(R"("CCS1_AC")");
    root->writeFile("/home/root//Dromil//userPref.json", R"({"userName": "ann"})");
    startCore();
    // Read after the start and not taken from the text written above, so a file the start itself
    // may rewrite does not count as a change.
    const QByteArray configBefore = root->readFile("/home/root//Dromil//config.json");
    const QByteArray prefsBefore = root->readFile("/home/root//Dromil//userPref.json");
    // External calibration serves as the busy state: it is entered with one request and lasts
    // until idle is asked for.
    QCOMPARE(int(ask([](DromilCore* c, const eLambda& done) { c->gotoExternalCalMode(PortType::CCS1_AC, done); })
                     .errorCode),
             0);
    DromilConfig config = core->configuration();
    // The new values differ from the stored ones, so a save that slipped through would show in the
    // files.
    config.hwRev = QStringLiteral("Z");
    DromilPreferences prefs = core->preferences();
    prefs.userName = QStringLiteral("bob");
    const ErrorCodeString answer = ask([&](DromilCore* c, const eLambda& done) {
        if (record == QLatin1String("config"))
            c->setConfiguration(config, done);
        else
            c->setUserPreferences(prefs, done);
    });
    QCOMPARE(answer, ErrorCodeString(ERR_BUSY, text));
    QCOMPARE(root->readFile("/home/root//Dromil//config.json"), configBefore);
    QCOMPARE(root->readFile("/home/root//Dromil//userPref.json"), prefsBefore);
}

// The same configuration again: no file written, but a fresh fixed
// configuration broadcast (the kernel's release without "-dirty", the build's
// date and time) and success.
void tst_DromilCore::sameConfigurationRebroadcastsWithoutWriting()
{
    writeConfig(R"("CCS1_AC")");
    // The runner returns this text for "uname -r", with the suffix and the newline that the core
    // has to strip.
    platform->simRunner().script("uname", {"-r"}, {0, QByteArray("5.15.71-imx-dirty\n")});
    startCore();
    const QString file = root->path("/home/root//Dromil//config.json");
    const QDateTime written = QFileInfo(file).lastModified();
    const QByteArray before = root->readFile("/home/root//Dromil//config.json");
    QVector<DromilFixedConfig> broadcast;
    // Connected directly, so the list is filled on the core's thread before ask() has returned its
    // answer.
    connect(core, &DromilCore::configChanged, core,
            [&](const DromilConfig&, const DromilFixedConfig& fixed) { broadcast << fixed; }, Qt::DirectConnection);
    const DromilConfig same = core->configuration();
    QCOMPARE(int(ask([&](DromilCore* c, const eLambda& done) { c->setConfiguration(same, done); }).errorCode), 0);
    QCOMPARE(root->readFile("/home/root//Dromil//config.json"), before);
    // The unchanged time stamp is checked beside the content, because writing the same bytes again
    // would leave the content equal.
    QCOMPARE(QFileInfo(file).lastModified(), written);
    QCOMPARE(broadcast.size(), 1);
    QCOMPARE(broadcast[0].linuxRev, QStringLiteral("5.15.71-imx"));
    // Has to follow the program's own version; jsonClientAnswersFromTheCoresRecords() compares the
    // same version as the text "1.4.10r".
    QCOMPARE(broadcast[0].softwareRev, Version(1, 4, 10, 'r'));
    QVERIFY(QDate::fromString(broadcast[0].buildDate, QStringLiteral("yyyy-MM-dd")).isValid());
    QVERIFY(QTime::fromString(broadcast[0].buildTime, QStringLiteral("HH:mm:ss")).isValid());
}

// Worker errors reach the user only here: success is only logged, an
// internal error leaves the mode, any other returns to idle first.
void tst_DromilCore::deviceErrorPrompts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("shown");
    // The message "ignored" must not appear: code 0 opens no prompt, so the shown text stays
    // empty.
    QTest::newRow("success only logged") << 0 << "ignored" << int(DromilStatus::EV_MODE_EXT_CALIBRATION)
                                         << int(DromilStatus::EV_WAIT_NONE) << "";
    QTest::newRow("internal keeps the mode")
        << 3 << "Set the main board part number!" << int(DromilStatus::EV_MODE_EXT_CALIBRATION)
        << int(DromilStatus::EV_WAIT_ERROR_MSG) << "Set the main board part number!";
    // An error without a message gets a text made from its code, here 603 becomes "Error: 603.".
    QTest::newRow("other goes idle, code shown") << 603 << "" << int(DromilStatus::EV_MODE_IDLE)
                                                 << int(DromilStatus::EV_WAIT_ERROR_MSG) << "Error: 603.";
}

void tst_DromilCore::deviceErrorPrompts()
{
    QFETCH(int, code);
    QFETCH(QString, message);
    QFETCH(int, mode);
    QFETCH(int, state);
    QFETCH(QString, shown);
    writeConfig(R"("CCS1_AC")");
    startCore();
    // The unit is first taken out of idle; starting from idle, a return to idle could not be told
    // from a mode left alone.
    QCOMPARE(int(ask([](DromilCore* c, const eLambda& done) { c->gotoExternalCalMode(PortType::CCS1_AC, done); })
                     .errorCode),
             0);
    onCore([&] { core->deviceError(ErrorCodeString(code, message)); });
    const DromilStatus after = tick();
    QCOMPARE(int(after.operatingMode), mode);
    QCOMPARE(int(after.userInputState), state);
    QCOMPARE(after.userInputStateMsg, shown);
}

namespace {
// Describes a board by its main application. The boot loader is the same in each report, so two
// reports differ only where a test wants them to.
McDeviceData boardData(const char* name, const Version& mainApp)
{
    McDeviceData data;
    data.mainAppInfo.appRevName = McSwRevName(name, mainApp);
    data.bootLoaderInfo.appRevName = McSwRevName("BL", Version(1, 1, 0, 'r'));
    return data;
}
}

// Only a change of what a board says of itself is broadcast; the pilot and
// proximity states are decoded into the status.
void tst_DromilCore::gfciReportsFoldedIntoFixedConfig()
{
    writeConfig(R"("CCS1_AC")");
    startCore();
    int configChanges = 0;
    SerialMcDeviceInfo lastGfci;
    // Connected directly: the counter and the copy are written while onCore() blocks the test
    // thread, so they can be read right after it without a lock.
    connect(core, &DromilCore::configChanged, core, [&](const DromilConfig&, const DromilFixedConfig& fixed) {
        ++configChanges;
        lastGfci = fixed.gfciDevInfo;
    }, Qt::DirectConnection);
    SerialComGfciStatus report;
    report.gfciDevData = boardData("GFCI-MA", Version(1, 1, 13, 'r'));
    report.runningAppInfo = McSwRevName("GFCI-MA", Version(1, 1, 13, 'r'));
    report.gfciStatus.cpHighVoltage = 9;
    report.gfciStatus.cpLowVoltage = -12;
    // The first report brings a board the core did not know, which counts as a change.
    onCore([&] { core->newScmGfciStatus(report); });
    QCOMPARE(configChanges, 1);
    QCOMPARE(int(lastGfci.addr), 16);
    QCOMPARE(lastGfci.runningAppSwName, QStringLiteral("GFCI-MA"));
    // The same report again has to leave the count at 1, otherwise each periodic report would
    // cause a broadcast of the configuration.
    onCore([&] { core->newScmGfciStatus(report); });
    QCOMPARE(configChanges, 1);
    // Only the running application moves from 1.1.13 to 1.1.14, while the stored main application
    // keeps its version; this alone must be noticed.
    report.runningAppInfo = McSwRevName("GFCI-MA", Version(1, 1, 14, 'r'));
    onCore([&] { core->newScmGfciStatus(report); });
    QCOMPARE(configChanges, 2);
    QCOMPARE(lastGfci.runningAppVersion, Version(1, 1, 14, 'r'));
    const DromilStatus s = tick();
    QCOMPARE(s.gfciStatus.cpHighVoltage, 9.0f);
    // The expected state comes from the report's own decoder, so the test checks that it is passed
    // on and not which state 9 V and -12 V mean.
    QCOMPARE(s.evseState, report.getCpState());
}

// With the Tesla AC port selected the board is asked on every report until
// it shows the mode on; a CCS1 port asks it off. No board, no request.
void tst_DromilCore::teslaAcModeFollowsThePort()
{
    // Tesla_AC is listed first and the unit starts on that type, so the mode is wanted although no
    // charger has been selected.
    writeConfig(R"("Tesla_AC", "CCS1_AC")");
    startCore();
    QVector<bool> asked;
    connect(core, &DromilCore::gfciSetTeslaAcEnableReq, core, [&](bool enable, const eLambda&) { asked << enable; },
            Qt::DirectConnection);
    SerialComGfciStatus report;
    // This report describes no board yet, so the core must not ask for anything.
    onCore([&] { core->newScmGfciStatus(report); });
    QCOMPARE(asked, QVector<bool>());
    report.gfciDevData = boardData("GFCI-MA", Version(1, 1, 13, 'r'));
    onCore([&] { core->newScmGfciStatus(report); });
    // The board has not confirmed the mode, so the second report leads to a second request: the
    // list is then on, on.
    onCore([&] { core->newScmGfciStatus(report); });
    QCOMPARE(asked, (QVector<bool>{true, true}));
    report.gfciStatus.teslaAcEnabled = true;
    onCore([&] { core->newScmGfciStatus(report); });
    QCOMPARE(asked.size(), 2);

    // A charger without a record key needs no entry in the database, which keeps this selection
    // simple.
    EvseCharger ccs1;
    ccs1.ports << EvsePort(0, QStringLiteral("Left"), PortType::CCS1_AC);
    QCOMPARE(int(ask([&](DromilCore* c, const eLambda& done) { c->setEvseCharger(ccs1, "Left", done); }).errorCode), 0);
    // The report still says that the mode is on while the port is now CCS1, and this mismatch
    // brings the request to turn it off.
    onCore([&] { core->newScmGfciStatus(report); });
    QCOMPARE(asked, (QVector<bool>{true, true, false}));
}

void tst_DromilCore::peripheralCalibrationBroadcastOnce()
{
    writeConfig(R"("CCS1_AC")");
    startCore();
    int configChanges = 0;
    Dornel7CalibrationData lastCal;
    connect(core, &DromilCore::configChanged, core, [&](const DromilConfig&, const DromilFixedConfig& fixed) {
        ++configChanges;
        lastCal = fixed.dornel7CalData;
    }, Qt::DirectConnection);
    SerialComPerifStatus report;
    report.connectedDevice = SerialComPerifStatus::PERIF_DORNEL7_CONNECTED;
    report.dornel7DevData = boardData("Dornel7-MA", Version(1, 2, 1, 'r'));
    onCore([&] { core->newScmPerifStatus(report); });
    // The first report may cause more than one broadcast, so the later counts are measured from
    // here and not from 1.
    const int first = configChanges;
    QVERIFY(first >= 1);
    onCore([&] { core->newScmPerifStatus(report); });
    QCOMPARE(configChanges, first);

    // Starts from the calibration the report already carries and changes one value, so the voltage
    // alone makes the difference.
    Dornel7CalibrationData cal = report.getDornel7CalibrationData();
    cal.calVoltage = 241.5f;
    const QByteArray wire = cal.toWire();
    // The calibration travels in the padding bytes of the device data, so its wire form must not
    // be longer than that field.
    memcpy(report.dornel7DevData.padding, wire.constData(), size_t(wire.size()));
    onCore([&] { core->newScmPerifStatus(report); });
    // One changed value gives exactly one more broadcast, which then carries the new voltage.
    QCOMPARE(configChanges, first + 1);
    QCOMPARE(lastCal.calVoltage, 241.5f);
}

// Selecting a port sends its family's calibration (unsaved) and sets the
// acquisition by its type alone.
void tst_DromilCore::chargerSelectionSetsAcquisition_data()
{
    QTest::addColumn<int>("portType");
    QTest::addColumn<QVector<int>>("pairs"); // voltage, current of each enabled pair
    // The list {6, 7} means one enabled pair with its voltage on channel 6 and its current on
    // channel 7; two enabled pairs would give four numbers.
    QTest::newRow("CHAdeMO: DC channels") << int(PortType::CHADEMO) << QVector<int>{6, 7};
    QTest::newRow("CCS1 DC: DC channels") << int(PortType::CCS1_DC) << QVector<int>{6, 7};
    QTest::newRow("Tesla AC: phase A") << int(PortType::TESLA_AC) << QVector<int>{0, 3};
}

void tst_DromilCore::chargerSelectionSetsAcquisition()
{
    QFETCH(int, portType);
    QFETCH(QVector<int>, pairs);
    writeConfig(R"("CCS1_AC")");
    // The preference for 50 Hz has to reach the acquisition as its fundamental frequency, checked
    // below.
    root->writeFile("/home/root//Dromil//userPref.json", R"({"use50HzFreq": true})");
    startCore();
    QVector<MetAcquire> acquisitions;
    QVector<bool> saved;
    connect(core, &DromilCore::metSetAndStartAcquireReq, core,
            [&](const MetAcquire& a, bool start, const eLambda&) {
                // Selecting a port only prepares the acquisition; it must not start one.
                QVERIFY(!start);
                acquisitions << a;
            },
            Qt::DirectConnection);
    connect(core, &DromilCore::metSetCalibrationReq, core,
            [&](const MetCalibration&, bool save, const eLambda&) { saved << save; }, Qt::DirectConnection);
    // Port "A" is there as a decoy: "B" is selected, so settings taken from the first port instead
    // of the named one would give the wrong channels in the DC rows.
    EvseCharger charger;
    charger.ports << EvsePort(0, QStringLiteral("A"), PortType::CCS1_AC)
                  << EvsePort(1, QStringLiteral("B"), PortType::PORT_TYPE(portType));
    QCOMPARE(int(ask([&](DromilCore* c, const eLambda& done) { c->setEvseCharger(charger, "B", done); }).errorCode), 0);
    // A single request with save off: the calibration is sent for use and is not to be stored.
    QCOMPARE(saved, QVector<bool>{false});
    QCOMPARE(acquisitions.size(), 1);
    const MetAcquire& a = acquisitions.first();
    QCOMPARE(a.fundamentalFrequency, 50.0);
    QVector<int> enabled;
    // Disabled pairs are checked too: the second voltage and current stay NA in each pair, enabled
    // or not.
    for (const MetPowerPair& pair : a.powerPair) {
        if (pair.ena)
            enabled << pair.v1 << pair.i1;
        QCOMPARE(pair.v2, int(NA));
        QCOMPARE(pair.i2, int(NA));
    }
    QCOMPARE(enabled, pairs);
    // The reference channel is the voltage channel of the enabled pair, 6 in the DC rows and 0 for
    // Tesla AC.
    QCOMPARE(a.referenceChannel, pairs.first());

    // The same charger and port again: nothing new is asked, nothing cleared.
    QCOMPARE(int(ask([&](DromilCore* c, const eLambda& done) { c->setEvseCharger(charger, "B", done); }).errorCode), 0);
    QCOMPARE(acquisitions.size(), 1);
    QCOMPARE(tick().portInfo.portName, QStringLiteral("B"));
}

void tst_DromilCore::chargerSelectionRefusals_data()
{
    QTest::addColumn<QString>("portName");
    QTest::addColumn<bool>("stored"); // the charger has a key but the database another copy
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("blank port") << "" << false << 4 << "Port name cannot be blank";
    QTest::newRow("unknown port") << "Z" << false << 4
                                  << "Target port name is not found within the charger information!";
    // In this row the charger has a key that the test never saves, while the last row saves
    // another copy under the same key.
    QTest::newRow("key never stored") << "A" << false << 4
                                      << "A charger record with this key does not exist in the database!";
    QTest::newRow("stored copy differs") << "A" << true << 4
                                         << "This charger does not match the one in the database with the same key!";
}

void tst_DromilCore::chargerSelectionRefusals()
{
    QFETCH(QString, portName);
    QFETCH(bool, stored);
    QFETCH(int, code);
    QFETCH(QString, text);
    writeConfig(R"("CCS1_AC")");
    startCore();
    EvseCharger charger;
    charger.chargerSerial = QStringLiteral("EVSE-1");
    charger.ports << EvsePort(0, QStringLiteral("A"), PortType::CCS1_AC);
    // The blank and unknown port rows go without a key, so the port name alone is what can be
    // refused there.
    if (portName != QLatin1String("") && portName != QLatin1String("Z")) {
        charger.recordKey = DatabaseHandle::generateUniqueKey();
        charger.ports[0].evseChargerKey = charger.recordKey;
        if (stored) {
            // Same key, but another GFCI rating: the lookup succeeds and the comparison of the two
            // copies has to fail.
            EvseCharger other = charger;
            other.chargerGfciRating = 0.006;
            DatabaseHandle db(DromilCore::databaseFile);
            QCOMPARE(int(db.saveEvseCharger(other).errorCode), 0);
        }
    }
    const ErrorCodeString answer =
        ask([&](DromilCore* c, const eLambda& done) { c->setEvseCharger(charger, portName, done); });
    QCOMPARE(int(answer.errorCode), code);
    QCOMPARE(answer.errorString, text);
    // A refused selection must leave the port the unit had since its start.
    QCOMPARE(tick().portInfo.portName, QStringLiteral("TMP-PORT"));
}

// A page deleted the selected charger: the temporary one takes its place.
void tst_DromilCore::databaseUpdateFallsBackToTemporaryCharger()
{
    writeConfig(R"("CHAdeMO")");
    startCore();
    EvseCharger charger;
    charger.chargerSerial = QStringLiteral("EVSE-2");
    charger.recordKey = DatabaseHandle::generateUniqueKey();
    charger.ports << EvsePort(0, QStringLiteral("A"), PortType::CCS1_AC);
    charger.ports[0].evseChargerKey = charger.recordKey;
    {
        // This handle is closed at the end of the block, before the next one opens the same file.
        DatabaseHandle db(DromilCore::databaseFile);
        QCOMPARE(int(db.saveEvseCharger(charger).errorCode), 0);
    }
    DatabaseHandle db(DromilCore::databaseFile);
    // Read back from the database, so that the charger given to the core equals the stored one; a
    // copy that differs would be refused.
    const EvseCharger fromDb = db.getEvseCharger(QStringLiteral("EVSE-2"));
    QCOMPARE(int(ask([&](DromilCore* c, const eLambda& done) { c->setEvseCharger(fromDb, "A", done); }).errorCode), 0);
    // An update that leaves the selected charger in place must not deselect it.
    onCore([&] { core->databaseUpdated(); });
    QCOMPARE(tick().chargerInfo.chargerSerial, QStringLiteral("EVSE-2"));

    // Marking the record as dirty is how a deletion looks to the core, which learns of it through
    // databaseUpdated().
    QCOMPARE(int(db.markRecordAsDirty(fromDb).errorCode), 0);
    onCore([&] { core->databaseUpdated(); });
    const DromilStatus after = tick();
    QCOMPARE(after.portInfo.portName, QStringLiteral("TMP-PORT"));
    // The type is the configured CHAdeMO and not CCS1_AC, so nothing of the deleted charger's port
    // is carried over.
    QCOMPARE(after.portInfo.portType, PortType::CHADEMO);
}

// The capture is started as an argument list on eth1 into the log folder,
// and only the one this core started is ever stopped, by its id: a restart
// stops the previous one, the core's end the last.
void tst_DromilCore::captureStoppedByItsOwnId()
{
    writeConfig(R"("CCS1_AC")");
    startCore();
    const QString tool = root->path("/tmp/plc/tcpdump");
    const QVector<SimCommandCall> started = callsOf(tool);
    // The start itself launches the first capture; the test has not asked for one yet.
    QCOMPARE(started.size(), 1);
    // Detached, because a capture goes on until it is stopped and must not hold up the core.
    QVERIFY(started[0].detached);
    const QStringList args = started[0].arguments;
    // The first five arguments are fixed; the sixth is the file, whose name varies, so only its
    // folder, prefix and ending are checked.
    QCOMPARE(args.mid(0, 5), (QStringList{"-i", "eth1", "-s", "65535", "-w"}));
    QVERIFY2(args.value(5).startsWith(root->path("/home/root/Dromil/logs") + "/Pcap_"), qPrintable(args.value(5)));
    QVERIFY(args.value(5).endsWith(".pcap"));
    QVERIFY(callsOf("kill").isEmpty());

    onCore([&] { core->createTcpDump(DromilCore::logsFolder); });
    QCOMPARE(callsOf(tool).size(), 2);
    QCOMPARE(callsOf("kill").size(), 1);
    // The simulated runner gave the first capture the id 10000 and the second 10001; the restart
    // has to end the first and leave the second running.
    QCOMPARE(callsOf("kill")[0].arguments, (QStringList{"-TERM", "10000"}));

    // cleanup() drops the member, so this second reference keeps the recorded commands. The member
    // is then set again because callsOf() reads through it.
    const std::shared_ptr<SimPlatformFactory> kept = platform;
    cleanup();
    platform = kept;
    QCOMPARE(callsOf("kill").size(), 2);
    QCOMPARE(callsOf("kill")[1].arguments, (QStringList{"-TERM", "10001"}));
    // Stopping by program name would also end captures that this core did not start.
    QVERIFY(callsOf("killall").isEmpty());
    platform.reset();
}

// External calibration: from idle or from itself, for a type the unit has;
// it selects an "External Cal" port of that type and only idle ends it.
void tst_DromilCore::externalCalibrationMode()
{
    writeConfig(R"("CCS1_AC", "CHAdeMO")");
    startCore();
    // Takes the type by value into the request and returns the core's answer, so that each step
    // below is one line.
    const auto enter = [&](PortType::PORT_TYPE type) {
        return ask([type](DromilCore* c, const eLambda& done) { c->gotoExternalCalMode(type, done); });
    };
    // Tesla AC is not among the configured types, so the request fails and the unit stays in idle,
    // from where the next one is accepted.
    QCOMPARE(enter(PortType::TESLA_AC), ErrorCodeString(ERR_BAD_DATA, "Device does not support this port type"));
    QCOMPARE(int(enter(PortType::CCS1_AC).errorCode), 0);
    DromilStatus s = tick();
    QCOMPARE(s.operatingMode, DromilStatus::EV_MODE_EXT_CALIBRATION);
    QCOMPARE(s.portInfo.portName, QStringLiteral("External Cal"));
    QCOMPARE(s.portInfo.portType, PortType::CCS1_AC);
    // A second request without going through idle: the mode stays the same and only the type of
    // the port changes.
    QCOMPARE(int(enter(PortType::CHADEMO).errorCode), 0);
    s = tick();
    QCOMPARE(s.operatingMode, DromilStatus::EV_MODE_EXT_CALIBRATION);
    QCOMPARE(s.portInfo.portType, PortType::CHADEMO);
    // Settings and the Dornel7 mode wait for idle.
    QCOMPARE(int(ask([](DromilCore* c, const eLambda& done) { c->gotoDornel7CalMode(done); }).errorCode), 7);
    QCOMPARE(int(ask([](DromilCore* c, const eLambda& done) { c->gotoIdleMode(done); }).errorCode), 0);
    QCOMPARE(tick().operatingMode, DromilStatus::EV_MODE_IDLE);
}

// A family without its file gives the model's default with the unit's
// serial number; a family file present is read as it is.
void tst_DromilCore::calibrationWithPortFallsBackToModelDefault_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("portType");
    QTest::addColumn<QString>("expectedModel");
    QTest::addColumn<QString>("expectedSerial");
    QTest::newRow("Fexo2 without NACS file") << "Fexo2" << int(PortType::TESLA_AC) << "Fexo2" << "UNIT-7";
    QTest::newRow("Fexo1 without NACS file") << "Fexo1" << int(PortType::TESLA_AC) << "Fexo1" << "UNIT-7";
    // The unit's configured model is Fexo2 but the file says Fexo1: a present file is passed on
    // with its own model and serial number.
    QTest::newRow("CCS1 file present") << "Fexo2" << int(PortType::CCS1_DC) << "Fexo1" << "CCS1-CAL";
    // CCS2 has no family file of its own, so the serial number "ENGINE" shows that the general
    // calibration file was used.
    QTest::newRow("no family: the engine's file") << "Fexo1" << int(PortType::CCS2_AC) << "Fexo1" << "ENGINE";
}

void tst_DromilCore::calibrationWithPortFallsBackToModelDefault()
{
    QFETCH(QString, model);
    QFETCH(int, portType);
    QFETCH(QString, expectedModel);
    QFETCH(QString, expectedSerial);
    root->writeFile("/home/root//Dromil//config.json",
                    QStringLiteral(R"({"mainBoardPN": "846-0540-0100-0C00", "availableChargerTypes": ["CCS1_AC"], "model": "%1"})")
                        .arg(model)
                        .toUtf8());
    // The same calibration is written to two files under different serial numbers, so the number
    // in the answer tells which file was read.
    MetCalibration family;
    family.model = QStringLiteral("Fexo1");
    family.serialNo = QStringLiteral("CCS1-CAL");
    family.chan.resize(8);
    root->writeFile("/home/root//Dromil/MET_Calibration_CCS1.json", QJsonDocument(family.toJsonObj()).toJson());
    family.serialNo = QStringLiteral("ENGINE");
    root->writeFile("/home/root//Dromil//MET_Calibration.json", QJsonDocument(family.toJsonObj()).toJson());
    startCore();
    MetCalibration unit = family;
    unit.serialNo = QStringLiteral("UNIT-7");
    // The engine's report gives the core the unit's serial number, which a default calibration
    // then has to carry.
    onCore([&] { core->newMetCal(unit); });

    MetCalibration answer;
    bool answered = false;
    WorkerRequester window;
    window.connectTo(core);
    DromilCore* asked = core;
    window.request([&, asked] {
        asked->getCalibrationWithPort(PortType::PORT_TYPE(portType), [&](const MetCalibration& cal) {
            answer = cal;
            answered = true;
        });
    });
    // The callback stores the calibration before it sets the flag, so the checks below see a
    // complete answer.
    QTRY_VERIFY(answered);
    QCOMPARE(answer.model, expectedModel);
    QCOMPARE(answer.serialNo, expectedSerial);
    QCOMPARE(answer.chan.size(), 8);
    if (expectedSerial == QLatin1String("UNIT-7")) {
        // The default's converter scaling, read from the older layout.
        QCOMPARE(int(answer.isValid().errorCode), 0);
        QCOMPARE(answer.calibratedFrequency, 60.0);
        QCOMPARE(answer.chan[0].engCoef[1], 1.25e-4);
        QCOMPARE(answer.chan[7].engCoef[1], 4e-5);
        QCOMPARE(answer.chan[1].engCoef[1], 1.0);
    }
}

// The zone is written as a file and a link under the root, and "date" gets
// the wall time of the instant asked in the new zone, as an argument.
void tst_DromilCore::zoneChangeSetsTheInstantAsked()
{
    const QString python = debianPython();
    // Tries out the module and its zone data first; a host without them skips the test and does
    // not fail it.
    if (QProcess::execute(python, {"-c", "import zoneinfo; zoneinfo.ZoneInfo('Europe/Paris')"}) != 0)
        QSKIP("Debian's python3 with tzdata is needed");
    startCore();
    // The start runs commands of its own, which must not be counted with those of the time change.
    platform->simRunner().clearCalls();
    // Paris is two hours ahead of UTC in July, so the wall time handed to "date" should be
    // 23:45:30 on the same day. Using the old zone or the UTC text would set another instant.
    const QDateTime instant(QDate(2026, 7, 14), QTime(21, 45, 30), Qt::UTC);
    QCOMPARE(int(ask([&](DromilCore* c, const eLambda& done) { c->setDateTime(instant, "Europe/Paris", done); })
                     .errorCode),
             0);
    QCOMPARE(root->readFile("/etc/timezone"), QByteArray("Europe/Paris\n"));
    // The link names the path as it is on the unit, without the scratch root in front; only the
    // link itself lies under the root.
    QCOMPARE(QFileInfo(root->path("/etc/localtime")).symLinkTarget(), QStringLiteral("/usr/share/zoneinfo/Europe/Paris"));
    const QVector<SimCommandCall> calls = platform->simRunner().calls();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].program, QStringLiteral("date"));
    QCOMPARE(calls[0].arguments.size(), 2);
    QCOMPARE(calls[0].arguments.value(0), QStringLiteral("-s"));
    QProcess check;
    // Python turns the wall time back into seconds with its own zone data, so an error in the
    // core's conversion cannot cancel itself out in the check.
    check.start(python, {"-c",
                         "import sys, datetime, zoneinfo\n"
                         "t = datetime.datetime.strptime(sys.argv[1], '%Y-%m-%d %H:%M:%S')\n"
                         "print(int(t.replace(tzinfo=zoneinfo.ZoneInfo('Europe/Paris')).timestamp()))",
                         calls[0].arguments.value(1)});
    QVERIFY(check.waitForFinished(10000));
    QCOMPARE(check.readAllStandardOutput().trimmed().toLongLong(), instant.toSecsSinceEpoch());
}

void tst_DromilCore::unknownZoneRunsNothing()
{
    startCore();
    platform->simRunner().clearCalls();
    QCOMPARE(ask([](DromilCore* c, const eLambda& done) {
                 c->setDateTime(QDateTime::currentDateTime(), "Europe/Atlantis; reboot", done);
             }),
             ErrorCodeString(ERR_BAD_DATA, "Unknown timezone!"));
    // The name goes on with a shell separator and a command. The zone is refused before a file is
    // written or a program is started, so neither "date" nor "reboot" may appear.
    QVERIFY(platform->simRunner().calls().isEmpty());
    QVERIFY(!root->exists("/etc/timezone"));
}

void tst_DromilCore::networkSettingsAsArguments_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("dhcp");
    QTest::addColumn<QStringList>("arguments"); // empty: nothing run
    // The service name equals the name of the folder under /var/lib/connman, where the core has to
    // find it.
    const QString service = QStringLiteral("ethernet_0a1b2c3d4e5f_cable");
    QTest::newRow("manual") << "192.168.1.20" << false
                            << QStringList{"config", service, "--ipv4", "manual", "192.168.1.20", "255.255.255.0"};
    // With DHCP on, the address is left out of the arguments, even if one is given.
    QTest::newRow("dhcp") << "0.0.0.0" << true << QStringList{"config", service, "--ipv4", "dhcp"};
    QTest::newRow("all-zero default changes nothing") << "0.0.0.0" << false << QStringList();
}

void tst_DromilCore::networkSettingsAsArguments()
{
    QFETCH(QString, address);
    QFETCH(bool, dhcp);
    QFETCH(QStringList, arguments);
    // The wireless folder is a decoy: the settings have to go to the cable's service.
    root->writeFile("/var/lib/connman/wifi_0a1b_managed/settings", "x");
    root->writeFile("/var/lib/connman/ethernet_0a1b2c3d4e5f_cable/settings", "x");
    startCore();
    platform->simRunner().clearCalls();
    QCOMPARE(int(ask([&](DromilCore* c, const eLambda& done) { c->setNetworkInfo(Network(address, dhcp), done); })
                     .errorCode),
             0);
    const QVector<SimCommandCall> calls = callsOf("connmanctl");
    // The all-zero row is answered with success like the others, yet no command may be run for it.
    QCOMPARE(calls.size(), arguments.isEmpty() ? 0 : 1);
    if (!arguments.isEmpty())
        QCOMPARE(calls[0].arguments, arguments);
}

// A connection made through the unit's old address ends when the address
// changes, whether the old one came by DHCP or was set by hand.
void tst_DromilCore::addressChangeClosesOldConnections_data()
{
    QTest::addColumn<bool>("dhcp");
    QTest::newRow("manual address") << false;
    QTest::newRow("address by DHCP") << true;
}

void tst_DromilCore::addressChangeClosesOldConnections()
{
    QFETCH(bool, dhcp);
    startCore();
    // The core listens on whatever port was free, so the number is asked for on its own thread
    // after the start.
    const quint16 port = quint16(readOnCore([this] { return int(core->jsonServerPort()); }).toInt());
    QTcpSocket peer;
    peer.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(peer.waitForConnected(5000));
    // Ticks again until a broadcast counts the connection, since the server accepts it on the
    // core's thread at some later moment.
    QTRY_COMPARE(tick().numOfJClients, 1);
    UnitMonitorStatus report;
    report.battery.percentCharge = 80;
    // The peer is connected through this address, so the first report makes it the unit's current
    // one without closing anything.
    report.ethernet = Network(QStringLiteral("127.0.0.1"), dhcp);
    QMetaObject::invokeMethod(core, "newMonStatus", Qt::QueuedConnection, Q_ARG(UnitMonitorStatus, report));
    tick();
    QCOMPARE(peer.state(), QAbstractSocket::ConnectedState);
    report.ethernet = Network(QStringLiteral("10.20.30.40"), dhcp);
    QMetaObject::invokeMethod(core, "newMonStatus", Qt::QueuedConnection, Q_ARG(UnitMonitorStatus, report));
    tick();
    // The closing reaches the peer through the event loop, which this check keeps running while it
    // waits.
    QTRY_COMPARE(peer.state(), QAbstractSocket::UnconnectedState);
}

namespace {
// One setup with two iterations, so the sequence has two runs and its result list must end with
// two entries.
Sequence fullLoadTwice()
{
    TestSetup setup;
    setup.testType = TestSetup::EvseSimulation;
    setup.evseSimTestName = QStringLiteral("FL");
    setup.evseSimTargetCurrent = -100;
    setup.testIterations = 2;
    Sequence sequence;
    sequence.sequenceName = QStringLiteral("Full load twice");
    sequence.deviceType = Sequence::FEXO1;
    sequence.service = QStringLiteral("AC");
    sequence.setups << setup;
    return sequence;
}
}

// Too hot or an empty battery during a sequence: every run carries the
// reason (3018 or 3019) and the user is told why it stopped.
void tst_DromilCore::unitRulesCancelASequence_data()
{
    QTest::addColumn<double>("somDegC");
    QTest::addColumn<double>("percent");
    QTest::addColumn<qint64>("readingMs");
    QTest::addColumn<QString>("runError");
    QTest::addColumn<QString>("prompt");
    // Each row breaks one limit and keeps the other value harmless: 101 degrees with 80 %, then 4
    // % with 40 degrees. The reading interval is the one the monitor has for that sensor.
    QTest::newRow("too hot") << 101.0 << 80.0 << qint64(1000) << "Thermal cutout"
                             << "Unit is too hot!\r\nCanceling sequence test.";
    QTest::newRow("battery empty") << 40.0 << 4.0 << qint64(3000) << "Low battery"
                                   << "Battery is low!\r\nCanceling sequence test!";
}

void tst_DromilCore::unitRulesCancelASequence()
{
    QFETCH(double, somDegC);
    QFETCH(double, percent);
    QFETCH(qint64, readingMs);
    QFETCH(QString, runError);
    QFETCH(QString, prompt);
    writeConfig(R"("CCS1_AC")");
    startCore();
    QCOMPARE(int(ask([](DromilCore* c, const eLambda& done) { c->gotoSequenceMode(fullLoadTwice(), done); }).errorCode),
             0);
    UnitMonitorStatus report;
    report.temperatures.som = somDegC;
    report.battery.percentCharge = percent;
    // Three readings are needed before either rule acts. Each report is handled to its end before
    // the clock moves again, so they count as three separate readings.
    for (int reading = 0; reading < 3; ++reading) {
        clock->advance(readingMs);
        onCore([&] { core->newMonStatus(report); });
    }
    DromilStatus s = tick();
    QCOMPARE(s.userInputState, DromilStatus::EV_WAIT_ERROR_MSG);
    QCOMPARE(s.userInputStateMsg, prompt);
    // Once the user has read why, the sequence winds down with the reason
    // in every run.
    QCOMPARE(int(ask([](DromilCore* c, const eLambda& done) { c->errorPopupClosed(done); }).errorCode), 0);
    // How many ticks the winding down takes is not fixed here; fifty is the upper bound, and a
    // sequence still running after that fails the next check.
    for (int i = 0; i < 50 && s.operatingMode != DromilStatus::EV_MODE_IDLE; ++i)
        s = tick();
    QCOMPARE(s.operatingMode, DromilStatus::EV_MODE_IDLE);
    // Both iterations must have an entry, including one that never got to run, and each entry
    // names the reason.
    QCOMPARE(s.evseSequenceResult.results.size(), 2);
    for (const EvseTestResult& run : s.evseSequenceResult.results)
        QCOMPARE(run.testError, runError);
}

void tst_DromilCore::preferencesRefusedInASequence()
{
    writeConfig(R"("CCS1_AC")");
    startCore();
    QCOMPARE(int(ask([](DromilCore* c, const eLambda& done) { c->gotoSequenceMode(fullLoadTwice(), done); }).errorCode),
             0);
    DromilPreferences prefs = core->preferences();
    prefs.userName = QStringLiteral("bob");
    QCOMPARE(ask([&](DromilCore* c, const eLambda& done) { c->setUserPreferences(prefs, done); }),
             ErrorCodeString(ERR_BUSY, "Device is busy! Cannot set user preferences while the test is in progress!"));
    // This test wrote no preference file, so it may be missing altogether; if the core has made
    // one, the refused name must not be in it.
    QVERIFY(!root->exists("/home/root//Dromil//userPref.json")
            || !root->readFile("/home/root//Dromil//userPref.json").contains("bob"));
}

// A JSON connection answers from the core's records as they are when it is
// accepted, before any broadcast; each later broadcast reaches it.
void tst_DromilCore::jsonClientAnswersFromTheCoresRecords()
{
    // The extra text begins with a comma because writeConfig() puts it directly behind the list of
    // types.
    writeConfig(QStringLiteral("\"CCS1_AC\""), QStringLiteral(R"(, "model": "Fexo1", "hwRev": "B")"));
    startCore();
    // Noted so that the check below can show that no broadcast was delivered while the client got
    // its first answers.
    const int broadcasts = statuses.size();
    const quint16 port = quint16(readOnCore([this] { return int(core->jsonServerPort()); }).toInt());
    JsonTestPeer peer(port);
    QVERIFY(peer.isConnected());
    const QJsonObject config = peer.request({{"command", "get"}, {"type", "configuration"}}).value("configuration").toObject();
    QCOMPARE(config.value("hwRev").toString(), QStringLiteral("B"));
    const QJsonObject fixed = peer.request({{"command", "get"}, {"type", "fixedConfig"}}).value("fixedConfig").toObject();
    QCOMPARE(fixed.value("softwareRev").toString(), QStringLiteral("1.4.10r"));
    const auto status = [&peer] {
        return peer.request({{"command", "get"}, {"type", "systemStatus"}}).value("systemStatus").toObject();
    };
    // The core's status, not a default one: it keeps the eight channels' averages.
    QCOMPARE(status().value("avgChanResults").toArray().size(), 8);
    // No new broadcast so far, so the answers above came from the records the connection was given
    // when it was accepted.
    QCOMPARE(statuses.size(), broadcasts);
    QCOMPARE(status().value("numOfJClients").toInt(), 0); // counted after its copy was taken
    // This broadcast carries the updated count to the connection, and the same question is then
    // answered with 1 instead of 0.
    tick();
    QCOMPARE(status().value("numOfJClients").toInt(), 1);
}

// The class uses Q_OBJECT inside a .cpp file, so the moc output has to be included after it, as
// the last line does.
ORVANE_TEST_MAIN(tst_DromilCore)
#include "tst_DromilCore.moc"
