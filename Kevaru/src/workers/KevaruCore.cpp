#include "workers/KevaruCore.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/drivers/RootPath.h"
#include "Common/drivers/SigActionListener.h"
#include "Common/drivers/WatchdogGrace.h"
#include "Linux/drivers/ClientConnections.h"
#include "Linux/drivers/SystemSettings.h"
#include "Linux/drivers/linuxDrivers/ComplexSystemCommand.h"
#include "Linux/workers/CoreStartSteps.h"
#include "drivers/KevaruSettingsFiles.h"
#include "Common/database/DatabaseStart.h"
#include "Linux/workers/FlashDriveUnmount.h"
#include "Linux/workers/FpgaStdPulseOutEngine.h"
#include "workers/JsonClient.h"
#include "workers/KevaruClientWiring.h"
#include "workers/KevaruCoreWiring.h"
#include "workers/KevaruProcedureTable.h"
#include "workers/MetrologyEngine.h"
#include "workers/ResultSaving.h"
#include "workers/SequenceRules.h"
#include "workers/StartNotice.h"
#include "workers/StationSelection.h"
#include "Common/structs/StatusAverages.h"
#include "Common/structs/staticStructs/MeterFormInfo.h"
#include "Common/structs/staticStructs/Service.h"
#include "workers/UnitEvents.h"
#include "workers/UnitSettings.h"
#include "workers/UnitMonitor.h"
#include "workers/WfgEngine.h"
#include "Common/drivers/WorkerLifetimes.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTcpSocket>
#include <QThread>

#include <cmath>

KevaruCore* KevaruCore::singleton = nullptr;
const QString KevaruCore::rebootMarker = QStringLiteral("/tmp/ORVANE_REBOOT");
const QString KevaruCore::databaseFile = QStringLiteral("/home/root/Kevaru/Kevaru.db");
const QString KevaruCore::archiveFolder = QStringLiteral("/home/root//Kevaru//logs/");

namespace {
using S = KevaruStatus;
constexpr quint32 sharedMemoryClearBytes = 257096;
const QString firstSerialPortLock = QStringLiteral("/var/lock/LCK..ttymxc0");
}

KevaruCore* KevaruCore::getInstance(quint16 jsonPort)
{
    if (!singleton) {
        Parts parts;
        parts.mon = UnitMonitor::getInstance();
        parts.met = MetrologyEngine::getInstance();
        parts.stp = FpgaStdPulseOutEngine<MBoardFpga>::getInstance();
        parts.wfg = WfgEngine::getInstance();
        Options options;
        options.jsonPort = jsonPort;
        new KevaruCore(parts, options);
        setupSigActionListener(singleton);
    }
    return singleton;
}

KevaruCore::KevaruCore(const Parts& parts, const Options& opts)
    : ProgramCore(QStringLiteral("Core"), OperatorPrompt::wireNameTable(KevaruStatus::waitStateLut.keys(),
                                                                             KevaruStatus::waitStateLut.values())),
      options(opts),
      MON(parts.mon),
      MET(parts.met),
      STP(parts.stp),
      WFG(parts.wfg),
      clientRecords(std::make_shared<KevaruClientRecords>()),
      clients(new ClientConnections(
          [this](QTcpSocket* socket, const JsonClientSettings& settings) {
              // The records hold what is current before the first broadcast.
              clientRecords->setStatus(status);
              clientRecords->setPrefs(unitSettings->prefs());
              clientRecords->setConfig(unitSettings->config(), unitSettings->fixed());
              auto* client = new JsonClient(socket, clientRecords, settings);
              KevaruClientWiring::wireJsonClient(client, this, MET, STP, WFG);
              emit jsonClientMade(client);
              return client;
          },
          {}, this)),
      mbFpga(options.clock),
      ctFpga(options.clock),
      relayController(options.clock),
      burdenController(new BurdenController(this)),
      beeper(new Beeper(mbFpga, this)),
      db(std::make_unique<DatabaseHandle>(RootPath::resolve(databaseFile))),
      seqDelayTimer(new QTimer(this)),
      metTimeoutTimer(new QTimer(this)),
      unitSettings(new UnitSettings(KevaruSettingsFiles::readConfigFile(), KevaruSettingsFiles::readPrefsFile(),
                                [this](const MetCalibration_3_0_0& cal) {
                                    return UnitSettings::fixedConfig(mbFpga.getFpgaVersion(), ctFpga.getFpgaVersion(),
                                                                     db->getSchemaRev(), cal);
                                },
                                this)),
      ctBoardControl(relayController, ctFpga, *burdenController),
      generator(new GeneratorControl(status, unitSettings->prefs(), unitSettings->config(),
                                     unitSettings->wfgCalibration(), WFG, this)),
      meterTests(*this), ctTests(*this), verifications(*this), siteScan(*this),
      calibrations(*this), pulseAlign(*this), sequences(*this), rules(*this),
      stations(*this, *db),
      idleModes(*this, options.clock,
                {[this](bool enabled) { gotoPowerSaveMode(enabled); },
                 [] { ComplexSystemCommand::execute(QStringLiteral("reboot"), {}); }}),
      deviceErrors(*this),
      resultStorage(*db)
{
    singleton = this;
    connect(&prompt, &OperatorPrompt::changed, this, &KevaruCore::mirrorPrompt, Qt::DirectConnection);
    unitEvents = new UnitEvents(status, unitSettings->fixed(), unitSettings->prefs(), this);
    gotoPowerSaveMode(false);
    status.avgChanResults.resize(10);
    for (QObject* worker : std::initializer_list<QObject*>{MON, MET, STP, WFG}) {
        if (worker && options.ownsWorkers)
            worker->setParent(this);
    }
    seqDelayTimer->setSingleShot(true);
    seqDelayTimer->setTimerType(Qt::PreciseTimer);
    metTimeoutTimer->setInterval(options.metTimeoutMs);
    subStateStartMs = nowMs();
    // On the instrument the clients share processor core 0 with the window.
    clients->setClientThreadCore(0);
    clients->wireSharedRows(this, MET);
    connect(clients, &ClientConnections::clientCountsChanged, this,
            [this](qint32 jsonClients, qint32) { status.numOfJClients = jsonClients; });
    connectWorkers();
    addProcedures();
}

void KevaruCore::connectWorkers()
{
    connect(unitSettings, &UnitSettings::configChanged, this,
            [this](const KevaruConfig_2_0_0& c, const KevaruFixedConfig& f) { clientRecords->setConfig(c, f); });
    connect(unitSettings, &UnitSettings::configChanged, this, &KevaruCore::configChanged);
    connect(unitSettings, &UnitSettings::prefsChanged, this,
            [this](const KevaruPreferences1_0_1& p) { clientRecords->setPrefs(p); });
    connect(unitSettings, &UnitSettings::prefsChanged, this, &KevaruCore::userPrefChanged);
    connect(unitSettings, &UnitSettings::lineFrequencyChanged, this, [this] { startAcquire(0, 0, false); });
    connect(generator, &GeneratorControl::probesAsCurrentsRequested, this, &KevaruCore::setSumProbeAProbeCRms);
    connect(generator, &GeneratorControl::powerOnRequested, this, &KevaruCore::wfgPowerOnReq);
    connect(generator, &GeneratorControl::powerOffRequested, this, &KevaruCore::wfgPowerOffReq);
    connect(generator, &GeneratorControl::acquireRequested, this, &KevaruCore::metSetAndStartAcquireReq);
    connect(generator, &GeneratorControl::adcsEnabledRequested, this, &KevaruCore::metSetAdcsEnabledReq);
    KevaruCoreWiring::wireEngines(this, MET, STP, WFG);
    if (MET)
        connect(MET, &ThreadedWorker::initialized, this, [this] { metTimeoutTimer->start(options.metTimeoutMs); });
    if (MON) {
        connect(MON, &UnitMonitor::monitorError, this, &KevaruCore::deviceError);
        connect(MON, &UnitMonitor::newTemperatures, this, &KevaruCore::newTemperatures);
        if (MET)
            connect(MON, &UnitMonitor::newTemperatures, MET, &MetrologyEngine::updateTemperatures);
        connect(MON, &UnitMonitor::newBatteryCharge, this, &KevaruCore::newBatterInfo);
        connect(MON, &UnitMonitor::newEthernetIP, this, &KevaruCore::newEthernetInfo);
        connect(MON, &UnitMonitor::newLightSensorValue, this, &KevaruCore::newLightSensorValue);
        connect(MON, &UnitMonitor::newGpsData, this, &KevaruCore::newGpsData);
        if (MET)
            connect(MON, &UnitMonitor::newProbeConnections, MET, &I_MetrologyEngine::probeConnected);
        connect(MON, &UnitMonitor::newProbeConnections, this, &KevaruCore::newProbeStatus);
        connect(MON, &UnitMonitor::newFlashDriveStatus, this, &KevaruCore::newFlashDriveAvailable);
    }
    // An order the CT board did not take is a device error: the running
    // test or calibration ends with it rather than measure a loop whose
    // relays or burden never moved.
    ctBoardControl.reportFailuresTo([this](const ErrorCodeString& error) {
        if (deviceErrors.boardOrderFailed(error))
            QMetaObject::invokeMethod(this, [this, error] { deviceError(error); }, Qt::QueuedConnection);
    });
    connect(burdenController, &BurdenController::rampFailed, this, &KevaruCore::deviceError);
    connect(seqDelayTimer, &QTimer::timeout, this, [this] { userInputContinue(eLambda()); });
    connect(metTimeoutTimer, &QTimer::timeout, this, &KevaruCore::missingFdSignal);
    connectUnitEvents();
}

void KevaruCore::connectUnitEvents()
{
    const auto direct = Qt::DirectConnection;
    connect(unitEvents, &UnitEvents::promptRequested, this,
            [this](qint32 state, const QString& message) { setPrompt(S::ZV_USER_WAIT_STATE(state), message); },
            direct);
    connect(unitEvents, &UnitEvents::idleRequested, this, &KevaruCore::goIdle, direct);
    connect(unitEvents, &UnitEvents::sequenceCancelRequested, this,
            [this](const ErrorCodeString& error) { cancelSequence(error, eLambda()); }, direct);
    connect(unitEvents, &UnitEvents::activityReported, this, &KevaruCore::restartActivity, direct);
    connect(unitEvents, &UnitEvents::clockSetRequested, this,
            [this](const QDateTime& timeUtc) { setDateTime(timeUtc, QString(), eLambda()); }, direct);
    connect(unitEvents, &UnitEvents::addressLeft, clients, &ClientConnections::disconnectClientsOn, direct);
    connect(unitEvents, &UnitEvents::probeRangeRequested, this, &KevaruCore::setProbeRange, direct);
}

KevaruCore::~KevaruCore()
{
    clients->closeAll(); // stops listening and asks every client to disconnect
    delete clients;
    clients = nullptr;
    emit wfgPowerOffReq(false, eLambda());
    if (options.sleepBeforeTearDown)
        QThread::msleep(200);
    disconnect(this, nullptr, nullptr, nullptr);
    if (options.ownsWorkers) {
        WorkerLifetimes::end(WFG, this);
        WorkerLifetimes::end(MON, this);
        WorkerLifetimes::end(MET, this);
    }
    ctFpga.setFpgaEnabled(false);
    mbFpga.setFpgaEnabled(false);
    gotoPowerSaveMode(true);
    if (options.quitWhenDestroyed)
        QTimer::singleShot(30, qApp, &QCoreApplication::quit);
    if (singleton == this)
        singleton = nullptr;
}

bool KevaruCore::jsonServerListening() const
{
    return clients && clients->isJsonListening();
}

quint16 KevaruCore::jsonServerPort() const
{
    return clients ? clients->jsonServerPort() : 0;
}

// ---------------------------------------------------------------- start-up

QVector<ProgramCore::StartStep> KevaruCore::startSteps()
{
    return {
        processorStep(),
        rebootMarkerStep(),
        companionCoreStep(CoreStartSteps::companionCoreImage, sharedMemoryClearBytes, options.clock),
        fpgaCheckStep(mbFpga, [this] { announceFpgaWrite(); }),
        fpgaCheckStep(ctFpga, [this] { announceFpgaWrite(); }),
        databaseStep(*db, archiveFolder),
        step(QStringLiteral("stored settings"), [this] {
            applyConfiguration(unitSettings->config());
            unitSettings->applyPreferences(unitSettings->prefs(), options.now());
        }),
        keyMapStep(),
        // A lock left by a process that died would keep the first serial port closed.
        staleLockStep(firstSerialPortLock),
        step(QStringLiteral("workers"), [this] {
            qInfo() << Q_FUNC_INFO << "Starting workers";
            startWorkers();
        }),
        step(QStringLiteral("JSON server"), [this] { clients->listenJson(options.jsonPort); }),
        step(QStringLiteral("part numbers"), [this] { checkPartNumbers(); }),
        step(QStringLiteral("idle"), [this] {
            resetConverters();
            gotoPowerSaveMode(false);
            goIdle();
            showFirstNotice();
            setStdPulseParams(unitSettings->prefs().stdPulseParams, eLambda());
            beep();
        }),
    };
}

void KevaruCore::announceFpgaWrite()
{
    setPrompt(S::ZV_WAIT_INFO_MSG, QStringLiteral("Initializing FPGA...\r\nDO NOT TURN OF THE DEVICE"));
    emitStatus();
}

void KevaruCore::startWorkers()
{
    WorkerLifetimes::startInOrder({MON, WFG, STP, MET});
}

void KevaruCore::checkPartNumbers()
{
    const ErrorCodeString missing = StartNotice::missingPartNumber(unitSettings->config());
    keepInitError(missing);
}

void KevaruCore::showFirstNotice()
{
    const StartNotice notice(initErrors, unitSettings->metVerdict(), unitSettings->wfgVerdict(), unitSettings->metCalibration(),
                             unitSettings->prefs().calDueNotifyDays, options.now());
    if (notice.error.errorCode != ERR_NONE)
        deviceError(notice.error);
    else if (!notice.info.isEmpty())
        setPrompt(S::ZV_WAIT_INFO_MSG, notice.info);
}

void KevaruCore::startLinuxRebootProcess()
{
    const ErrorCodeString reboot(ERR_CORE_REBOOT_NEEDED, QStringLiteral("Reboot required. Shutting down..."));
    initErrors << reboot;
    deviceError(reboot);
    metTimeoutTimer->start(options.metTimeoutMs);
    // Checked on every tick against the core's clock.
    rebootDueMs = nowMs() + options.rebootDelayMs;
}


// ---------------------------------------------------------------- main loop

void KevaruCore::newFdMeasurement(const MetFdResults& results)
{
    status.metResultsFd = results;
    StatusAverages::takeFd(status, results);
    processStateMachine(true);
    missingFdErrorCounter = 0;
    metTimeoutTimer->start(options.metTimeoutMs);
}

void KevaruCore::takeWaitingResults()
{
    if (const std::optional<MetTdResults> results = waitingTd->take())
        newTdMeasurement(*results);
}

void KevaruCore::newTdMeasurement(const MetTdResults& results)
{
    status.metResultsTd = results;
    StatusAverages::takeTd(status, results);
}

void KevaruCore::processStateMachine(bool newResult)
{
    takeWaitingResults();
    const bool driving = relayController.getState() == CtBoardRelayController::CT_BOARD_DRIVE_STATE;
    idleModes.takeSite(status.metResultsFd.chanInst, driving);
    generator->followProbes();

    switch (status.operatingMode) {
    case S::ZV_MODE_IDLE:
        idleModes.stepIdle();
        break;
    case S::ZV_MODE_POWER_SAVE:
        idleModes.stepPowerSave();
        break;
    case S::ZV_MODE_PULSE_ALIGN:
        pulseAlign.step();
        break;
    case S::ZV_MODE_SEQUENCE:
        sequences.tick(newResult);
        break;
    case S::ZV_MODE_EXT_CALIBRATION:
    case S::ZV_MODE_WFG_CALIBRATION:
    case S::ZV_MODE_ADM_CALIBRATION:
    case S::ZV_MODE_BURDEN_CALIBRATION:
        calibrations.tick(newResult);
        break;
    default:
        qWarning() << Q_FUNC_INFO << "Invalid core state";
        goIdle();
        setPrompt(S::ZV_WAIT_ERROR_MSG, QStringLiteral("Internal error! Unknown core state!"));
        break;
    }
    if (rebootDueMs >= 0 && nowMs() >= rebootDueMs) {
        rebootDueMs = -1;
        ComplexSystemCommand::execute(QStringLiteral("reboot"), {});
    }
    emitStatus();
}

void KevaruCore::emitStatus()
{
    status.currentDateTime = options.now();
    clientRecords->setStatus(status);
    emit systemStatusChanged(status);
}

void KevaruCore::missingFdSignal()
{
    if (status.operatingMode != S::ZV_MODE_IDLE && status.operatingMode != S::ZV_MODE_POWER_SAVE) {
        qCritical() << Q_FUNC_INFO;
        // The third miss on the instrument; a simulated core paced by a busy
        // host is given the grace.
        if (++missingFdErrorCounter >= WatchdogGrace::checksForOutage(3, options.metTimeoutMs)) {
            resetConverters();
            deviceError(ErrorCodeString(ERR_INTERNAL, QStringLiteral("ADCs are not responding!")));
        }
    }
    processStateMachine(false);
}

void KevaruCore::gotoPowerSaveMode(bool enabled)
{
    powerPins.setPowerSave(enabled);
    unitEvents->setBacklightEnabled(!enabled);
    if (MET && MET->hasStarted())
        emit metSetAdcsEnabledReq(!enabled);
}

void KevaruCore::goIdle()
{
    restartActivity();
    if (status.operatingMode == S::ZV_MODE_POWER_SAVE)
        gotoPowerSaveMode(false);
    else if (status.operatingMode == S::ZV_MODE_SEQUENCE)
        cancelSequence(ErrorCodeString(ERR_TEST_SKIPPED, QStringLiteral("Skipped")), eLambda());
    status.operatingMode = S::ZV_MODE_IDLE;
    setPrompt(S::ZV_WAIT_NONE, QString());
    status.activeTestSetup = TestSetup();
    status.activeTestResult = GenTestResult();
    status.pulseAlignModePulses = 0;
    startAcquire(0, 0, false);
    setSubState(0);
}

void KevaruCore::gotoIdleMode(const eLambda& retLambda)
{
    goIdle();
    answer(ErrorCodeString(), retLambda);
}

void KevaruCore::userInteracted()
{
    restartActivity();
    if (status.operatingMode == S::ZV_MODE_POWER_SAVE)
        goIdle();
}

void KevaruCore::newTestSession(const eLambda& retLambda)
{
    status.stationSequenceResults = MeterStationSequenceResult();
    answer(ErrorCodeString(), retLambda);
}

void KevaruCore::setSubState(qint32 state)
{
    activeSubState = state;
    subStateCounter = 0;
    subStateStartMs = nowMs();
}

// ---------------------------------------------------------------- settings

ErrorCodeString KevaruCore::applyConfiguration(const KevaruConfig_2_0_0& nConfig)
{
    if (status.operatingMode != S::ZV_MODE_IDLE)
        return ErrorCodeString(ERR_BUSY, QStringLiteral("Device is busy! Can only set config in idle mode"));
    return unitSettings->applyConfiguration(nConfig, options.now());
}

void KevaruCore::setConfiguration(const KevaruConfig_2_0_0& nConfig, const eLambda& retLambda)
{
    answer(applyConfiguration(nConfig), retLambda);
}

void KevaruCore::setUserPreferences(const KevaruPreferences1_0_1& nPrefs, const eLambda& retLambda)
{
    answer(unitSettings->applyPreferences(nPrefs, options.now()), retLambda);
}

void KevaruCore::newMetEngineCal(const MetCalibration_3_0_0& cal)
{
    unitSettings->takeMetCalibration(cal);
}

void KevaruCore::newWfgEngineCal(const WfgCalibration_1_0_0& cal)
{
    unitSettings->takeWfgCalibration(cal);
}

void KevaruCore::gotoExternalCalMode(const eLambda& retLambda)
{
    answer(calibrations.enter(CalibrationModes::Mode::External), retLambda);
}

void KevaruCore::gotoWfgCalMode(const eLambda& retLambda)
{
    answer(calibrations.enter(CalibrationModes::Mode::Wfg), retLambda);
}

void KevaruCore::gotoAdmCalMode(const eLambda& retLambda)
{
    answer(calibrations.enter(CalibrationModes::Mode::Admittance), retLambda);
}

void KevaruCore::gotoBurdenCalMode(const eLambda& retLambda)
{
    answer(calibrations.enter(CalibrationModes::Mode::Burden), retLambda);
}

void KevaruCore::resetCalDate(const QDate& date, const QString& technician, const eLambda& retLambda)
{
    const ErrorCodeString refused = calibrations.resetCalDate(date, technician, forwardLambda(retLambda));
    if (refused.errorCode != ERR_NONE)
        answer(refused, retLambda);
}

void KevaruCore::setDateTime(const QDateTime& dateTime, const QString& timezone, const eLambda& retLambda)
{
    answer(SystemSettings::setDateTime(dateTime, timezone), retLambda);
}

void KevaruCore::setNetworkInfo(const Network& network, const eLambda& retLambda)
{
    if (network == Network())
        return answer(ErrorCodeString(), retLambda);
    answer(SystemSettings::setNetworkInfo(network), retLambda);
}

void KevaruCore::newEthernetInfo(const Network& network)
{
    unitEvents->newEthernetInfo(network);
}

void KevaruCore::reqUnmountFlashDrive(const QString& name, const eLambda& retLambda)
{
    answer(FlashDriveUnmount::unmount(name, {"KevaruCore", "Device name should no have invalid characters"}), retLambda);
}

void KevaruCore::setPhaseProbeRange(quint8 chan, quint8 range)
{
    unitEvents->setPhaseProbeRange(chan, range);
}

void KevaruCore::newProbeStatus(quint8 chan, const ProbeCalStruct_1_1_1& probe)
{
    const int port = chan % 3;
    const bool lost = status.probes[port].calibrated && !probe.calibrated;
    unitEvents->newProbeStatus(chan, probe);
    if (lost)
        deviceErrors.probeLost(port);
}

void KevaruCore::newFlashDriveAvailable(bool available)
{
    unitEvents->newFlashDriveAvailable(available);
}

void KevaruCore::newLightSensorValue(double voltage)
{
    unitEvents->newLightSensorValue(voltage);
}

void KevaruCore::newGpsData(const QDateTime& timeUtc, double latitude, double longitude)
{
    unitEvents->newGpsData(timeUtc, latitude, longitude);
}

void KevaruCore::newTemperatures(const KevaruTemperatures& temps)
{
    unitEvents->newTemperatures(temps);
}

void KevaruCore::newBatterInfo(const BatteryInfo& info)
{
    unitEvents->newBatteryInfo(info);
}

void KevaruCore::beep()
{
    if (unitSettings->prefs().beeperSound)
        beeper->beep();
}

void KevaruCore::samplesLost()
{
    deviceErrors.samplesLost();
    calibrations.samplesLost();
}

void KevaruCore::deviceError(const ErrorCodeString& err)
{
    qWarning().noquote() << Q_FUNC_INFO << sender() << err.toString();
    deviceErrors.react(err, WFG && sender() == WFG);
}

// ---------------------------------------------------------------- prompts

void KevaruCore::setPrompt(qint32 state, const QString& message)
{
    prompt.open(state, message);
}

void KevaruCore::mirrorPrompt(qint32 state, const QString& message)
{
    status.userInputStateMsg = message;
    status.userInputState = KevaruStatus::ZV_USER_WAIT_STATE(state);
}

void KevaruCore::failurePrompt(qint32 code, const QString& message, const QString& declineButton,
                               const QString& acceptButton)
{
    seqErr = ErrorCodeString(code, message);
    status.boolReplyButtons[0] = declineButton;
    status.boolReplyButtons[1] = acceptButton;
    setPrompt(S::ZV_WAIT_FOR_BOOL_REPLY, message);
}

// A continue goes on with the sequence; the post-test notes are kept.
void KevaruCore::promptAnswered(OperatorPrompt::Answer answer, const QString& message)
{
    if (answer == OperatorPrompt::ContinueAnswer) {
        seqDelayTimer->stop();
        if (message != QLatin1String("Verify probe setup") && status.operatingMode == S::ZV_MODE_SEQUENCE)
            sequences.nextTest();
    } else if (answer == OperatorPrompt::StringAnswer) {
        const QString& notes = prompt.stringReply();
        if (unitSettings->prefs().captureTestNotes && message == QLatin1String("Enter the Post test notes.") && !notes.isEmpty())
            status.stationSequenceResults.postTestNotes = notes;
    }
}

// ---------------------------------------------------------------- sequence engine

ErrorCodeString KevaruCore::readyToRun(bool redo) const
{
    return rules.readyToRun(redo);
}

ErrorCodeString KevaruCore::checkSequence(const Sequence& sequence) const
{
    return rules.checkSequence(sequence);
}

void KevaruCore::addProcedures()
{
    KevaruProcedureTable::addTo(sequences, meterTests, ctTests, verifications, siteScan);
}

void KevaruCore::setSequenceMode(bool on)
{
    status.operatingMode = on ? S::ZV_MODE_SEQUENCE : S::ZV_MODE_IDLE;
}

void KevaruCore::prepareSetup(TestSetup& setup, const QString& service) const
{
    prepareWfgSetup(setup.wfgSetupName, setup.wfgSetup, Service(service));
}

void KevaruCore::testStarting(const TestSetup&)
{
    if (status.activeTestResult.isCtAdmittanceTestResult())
        ctTests.resetAdmittance();
}

MeterStation KevaruCore::storedStation(qint64 recordKey) const
{
    return db->getMeterStation(recordKey, false);
}

void KevaruCore::gotoSequenceMode(const Sequence& sequence, const eLambda& retLambda)
{
    answer(sequences.start(sequence), retLambda);
}

void KevaruCore::skipCurrentTest(const eLambda& retLambda)
{
    answer(sequences.skip(), retLambda);
}

void KevaruCore::cancelSequence(const ErrorCodeString& testError, const eLambda& retLambda)
{
    const ErrorCodeString cancelled = sequences.cancel(testError);
    answer(cancelled, retLambda);
}

void KevaruCore::redoTest(qint32 index, qint32 iteration, qint32 redoMode, quint8 phase, const eLambda& retLambda)
{
    answer(sequences.redo(index, iteration, redoMode, phase), retLambda);
}



// ---------------------------------------------------------------- saving

void KevaruCore::setStationInfo(const MeterStation& station, const eLambda& retLambda)
{
    answer(stations.select(station), retLambda);
}

void KevaruCore::databaseUpdated()
{
    stations.refresh();
}

void KevaruCore::saveTestResults(const eLambda& retLambda)
{
    answer(sequences.save(), retLambda);
}

bool KevaruCore::noResults() const
{
    return ResultSaving::isEmpty(status.stationSequenceResults);
}

ErrorCodeString KevaruCore::storeResults()
{
    return resultStorage.store(status, unitSettings->prefs(), options.now());
}

void KevaruCore::removeTestResultFromSequenceResult(qint32 index, qint32 iteration, const eLambda& retLambda)
{
    if (!ResultSaving::removeRun(status.stationSequenceResults, index, iteration))
        return answer(ErrorCodeString(ERR_INTERNAL, QStringLiteral("Failed to find result in status")), retLambda);
    answer(ErrorCodeString(), retLambda);
}

// ---------------------------------------------------------------- test waveforms, generator, acquisition

void KevaruCore::newWfgEngineSetup(const WfgSetup& setup)
{
    if (!generator->takeReport(setup))
        return;
    relayController.enterCustomerState();
    ctFpga.setAdmittanceEnabled(false);
    burdenController->setBurdenEnabled(false);
    burdenController->setBurden(0);
    beep();
}

void KevaruCore::setStdPulseParams(const StdPulseParams& params, const eLambda& retLambda)
{
    const ErrorCodeString invalid = params.isValid();
    if (invalid.errorCode != ERR_NONE)
        return answer(invalid, retLambda);
    const eLambda requester = forwardLambda(retLambda);
    emit setStdOutPulseReq(params, [this, params, requester](const ErrorCodeString& result) {
        if (result.errorCode == ERR_NONE)
            status.stdPulseParams = params;
        requester(result);
    });
}

// ---------------------------------------------------------------- pulse align

void KevaruCore::gotoPulseAlignMode(const QString& setupName, const WfgSetup& setup, const eLambda& retLambda)
{
    answer(pulseAlign.enter(setupName, setup), retLambda);
}

// ---------------------------------------------------------------- CT and VT results

void KevaruCore::storeMetCalibration(const MetCalibration_3_0_0& cal, const Answer& answer)
{
    emit metSetCalibrationReq(cal, true, answer);
}

void KevaruCore::storeWfgCalibration(const WfgCalibration_1_0_0& cal, const Answer& answer)
{
    emit wfgSetCalibrationReq(cal, true, answer);
}

void KevaruCore::passFailAdmittanceTestResult(qint32 index, qint32 iteration, quint8 phase, bool passed,
                                              const eLambda& retLambda)
{
    answer(ctTests.passFailAdmittance(index, iteration, phase, passed), retLambda);
}

void KevaruCore::passFailBurdenRatioTestResult(qint32 index, qint32 iteration, quint8 phase,
                                               double accClassMultiplier, const eLambda& retLambda)
{
    answer(ctTests.passFailBurdenRatio(index, iteration, phase, accClassMultiplier), retLambda);
}

void KevaruCore::passFailCtVerificationTestResult(qint32 index, qint32 iteration, quint8 phase, const CtRatio& ratio,
                                                  const eLambda& retLambda)
{
    answer(verifications.passFailCt(index, iteration, phase, ratio), retLambda);
}

void KevaruCore::passFailVtVerificationTestResult(qint32 index, qint32 iteration, quint8 phase, const VtRatio& ratio,
                                                  const eLambda& retLambda)
{
    answer(verifications.passFailVt(index, iteration, phase, ratio), retLambda);
}
