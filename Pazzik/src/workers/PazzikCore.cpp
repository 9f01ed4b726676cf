#include "workers/PazzikCore.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/drivers/RootPath.h"
#include "Common/drivers/SigActionListener.h"
#include "Common/drivers/WatchdogGrace.h"
#include "Common/drivers/WorkerLifetimes.h"
#include "Common/structs/StatusAverages.h"
#include "Common/structs/staticStructs/Service.h"
#include "Linux/drivers/ClientConnections.h"
#include "Linux/drivers/SystemSettings.h"
#include "Linux/drivers/linuxDrivers/ComplexSystemCommand.h"
#include "Linux/structs/M4Shared.h"
#include "Linux/workers/CalibrationDateReset.h"
#include "Linux/workers/StoredSettings.h"
#include "Linux/workers/FlashDriveUnmount.h"
#include "drivers/JsonClient.h"
#include "drivers/PazzikSettingsFiles.h"
#include "workers/PazzikFirstNotice.h"
#include "workers/DatabaseBackup.h"
#include "workers/DeviceTreeUpdate.h"
#include "workers/DriveModeEntry.h"
#include "workers/GeneratorPowerSequence.h"
#include "workers/GeneratorSetupRules.h"
#include "workers/InstallationChecks.h"
#include "workers/Ludran3SerialServer.h"
#include "workers/MeterInfoCheck.h"
#include "workers/MetrologyEngine.h"
#include "workers/ModuleSupplyModes.h"
#include "workers/OldInstallImport.h"
#include "workers/PazzikCoreWiring.h"
#include "workers/PazzikDriveModes.h"
#include "workers/PazzikSocketMeters.h"
#include "workers/PazzikWorkerRequests.h"
#include "workers/PazzikTestBench.h"
#include "workers/SequenceEntryRules.h"
#include "workers/SequenceResultSaving.h"
#include "workers/SerialComm.h"
#include "workers/UnitCalibrationModes.h"
#include "workers/UnitChecks.h"
#include "workers/UnitMonitor.h"
#include "workers/WfgEngine.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>

using S = PazzikStatus;

PazzikCore* PazzikCore::singleton = nullptr;

const QString PazzikCore::databaseFile = QStringLiteral("/home/root/Pazzik/Pazzik.db");
const QString PazzikCore::logsFolder = QStringLiteral("/home/root//Pazzik//logs/");
const QString PazzikCore::m4Image = QStringLiteral(":/M4Core/release/M4.bin");
const QString PazzikCore::oldConfigFolder = QStringLiteral("/home/root/config");
const QString PazzikCore::oldLogsFolder = QStringLiteral("/home/root/PZ_Logs");
const QString PazzikCore::serialPortLock = QStringLiteral("/var/lock/LCK..ttymxc0");

namespace {
const QString ludran3 = QStringLiteral("Ludran3");

QString coreText(const char* source)
{
    return QCoreApplication::translate("PazzikCore", source);
}

QMap<qint32, QString> pazzikWaitStateNames()
{
    QMap<qint32, QString> names;
    const auto& table = S::userInputStateValMap();
    for (auto it = table.begin(); it != table.end(); ++it)
        names.insert(qint32(it.key()), it.value());
    return names;
}

// A worker the model does not use: a child never started goes with a
// deleteLater, a started one is waited for on its own thread.
template <typename Worker>
void letGo(Worker*& worker, QObject* owner)
{
    if (!worker)
        return;
    if (worker->parent() == owner)
        worker->deleteLater();
    else
        WorkerLifetimes::end(worker, owner);
    worker = nullptr;
}

}

PazzikCore* PazzikCore::getInstance(quint16 jsonPort, std::shared_ptr<I_MetrologyAdcControl> adcs)
{
    if (!singleton) {
        Parts parts;
        parts.mon = UnitMonitor::getInstance();
        parts.met = MetrologyEngine::getInstance(std::move(adcs));
        parts.wfg = WfgEngine::getInstance();
        parts.scm = SerialComm::getInstance();
        parts.l3s = Ludran3SerialServer::getInstance(jsonPort);
        Options options;
        options.jsonPort = jsonPort;
        new PazzikCore(parts, options);
        setupSigActionListener(singleton);
    }
    return singleton;
}

PazzikCore::PazzikCore(const Parts& parts, const Options& opts)
    : ProgramCore(QStringLiteral("Core"), pazzikWaitStateNames()),
      options(opts),
      MON(parts.mon),
      MET(parts.met),
      WFG(parts.wfg),
      SCM(parts.scm),
      L3S(parts.l3s),
      clientEngine(parts.met),
      clientBus(parts.scm),
      clientRecords(std::make_shared<PazzikClientRecords>()),
      clients(new ClientConnections(
          [this](QTcpSocket* socket, const JsonClientSettings& settings) {
              // The records hold what is current before the first broadcast.
              clientRecords->setStatus(status);
              clientRecords->setPrefs(prefs);
              clientRecords->setConfig(config, fixedConfig);
              auto* client = new JsonClient(socket, clientRecords, settings);
              PazzikCoreWiring::Workers workers;
              workers.met = clientEngine.load();
              workers.wfg = WFG;
              workers.scm = clientBus.load();
              PazzikCoreWiring::wireJsonClient(client, this, workers);
              emit jsonClientMade(client);
              return client;
          },
          {}, this)),
      fpga(options.clock),
      db(std::make_unique<DatabaseHandle>(RootPath::resolve(databaseFile))),
      metTimeoutTimer(new QTimer(this)),
      buzzer([this](bool on) { fpga.setBuzzerEnabled(on); }, options.buzzerStepMs, this),
      config(PazzikSettingsFiles::readConfigFile()),
      prefs(PazzikSettingsFiles::readPrefsFile()),
      socketMeters(std::make_unique<PazzikSocketMeters>(status, config, fixedConfig, *db))
{
    singleton = this;
    connect(&prompt, &OperatorPrompt::changed, this, &PazzikCore::mirrorPrompt, Qt::DirectConnection);
    status.avgChanResults.resize(6);
    socketMeters->resize(config.socketSerials.size());
    if (options.ownsWorkers) {
        for (QObject* worker : std::initializer_list<QObject*>{MON, MET, WFG, SCM, L3S}) {
            if (worker)
                worker->setParent(this);
        }
    }
    makeModes();
    metTimeoutTimer->setInterval(options.metTimeoutMs);
    clients->setClientThreadCore(0);
    connect(clients, &ClientConnections::clientCountsChanged, this,
            [this](qint32 jsonClients, qint32) { status.numJClients = jsonClients; });
    PazzikCoreWiring::wireWorkers(this, {MON, MET, WFG, SCM, L3S});
    if (MET)
        connect(MET, &ThreadedWorker::initialized, this, [this] { metTimeoutTimer->start(options.metTimeoutMs); });
    connect(metTimeoutTimer, &QTimer::timeout, this, &PazzikCore::missingFdSignal);
    if (options.quitWhenDestroyed)
        connect(this, &QObject::destroyed, qApp, &QCoreApplication::quit);
}

PazzikCore::~PazzikCore()
{
    clients->closeAll(); // stops listening and asks every client to disconnect
    delete clients;
    clients = nullptr;
    emit wfgPowerOffReq(false, eLambda());
    disconnect(this, nullptr, nullptr, nullptr);
    if (options.ownsWorkers) {
        // The bus first: nothing forwards to the generator unit once its engine goes.
        WorkerLifetimes::end(SCM, this);
        WorkerLifetimes::end(WFG, this);
        WorkerLifetimes::end(L3S, this);
        WorkerLifetimes::end(MON, this);
        WorkerLifetimes::end(MET, this);
    }
    fpga.setFpgaEnabled(false);
    if (options.quitWhenDestroyed)
        QTimer::singleShot(30, qApp, &QCoreApplication::quit);
    if (singleton == this)
        singleton = nullptr;
}

// The modes' and sequences' requests go out as the core's signals.
void PazzikCore::makeModes()
{
    PazzikWorkerRequests::Context context;
    context.hasWfg = WFG;
    context.hasScm = SCM;
    context.hasMet = MET;
    context.wfg = WFG;
    context.status = &status;
    context.config = &config;
    context.fixedConfig = &fixedConfig;
    context.power = [this] { return power.get(); };
    context.setPrompt = [this](S::PZ_USER_INPUT_STATE state, const QString& message) { setPrompt(state, message); };
    context.pendingErrors = [this] { return pendingErrors(); };
    context.storeTestResults = [this] { return storeTestResults(); };
    context.now = options.now;
    requests = std::make_unique<PazzikWorkerRequests>(*this, context);
    setupRules = std::make_unique<GeneratorSetupRules>(status, config, wfgCal, WFG);
    power = std::make_unique<GeneratorPowerSequence>(status, config, fixedConfig, *setupRules, requests->powerRequests(),
                                                     options.clock);
    power->setRequestBoundMs(options.wfgRequestBoundMs);
    supplyModes = std::make_unique<ModuleSupplyModes>(status, config, fixedConfig, *setupRules, requests->supplyRequests());
    calibrationModes =
        std::make_unique<UnitCalibrationModes>(status, config, fixedConfig, wfgCal, requests->calibrationRequests());
    PazzikDriveModes::Hooks drive;
    drive.power = context.power;
    drive.startAcquire = [this](const WfgSetup& setup, qint32 pulses, bool start) {
        requests->startAcquire(setup, pulses, start);
    };
    drive.internalError = [this](const QString& message) {
        gotoIdleMode(eLambda());
        setPrompt(S::PZ_WAIT_ERROR_MSG, message);
    };
    driveModes = std::make_unique<PazzikDriveModes>(status, drive);
    sequenceRules = std::make_unique<SequenceEntryRules>(status, config, fixedConfig, *setupRules);
    sequenceBench = std::make_unique<PazzikTestBench>(status, config, fixedConfig, prefs, *setupRules, *sequenceRules,
                                                      prompt, requests->sequenceHooks(*setupRules));
    addMode(S::PZ_MODE_IDLE, [this] { processIdleMode(); });
    addMode(S::PZ_MODE_LISTENING, [this] {
        if (!isGeneratorUnit())
            gotoIdleMode(eLambda());
    });
    addMode(S::PZ_MODE_DRIVE, [this] { driveModes->processDrive(subState); });
    addMode(S::PZ_MODE_PULSE_ALIGN, [this] { driveModes->processPulseAlign(subState); });
    // A watchdog tick steps no procedure: an old result would count again.
    addMode(S::PZ_MODE_SEQUENCE, [this] { sequenceBench->sequenceEngine().tick(!watchdogTick); });
    addMode(S::PZ_MODE_DISCONNECT, [this] { supplyModes->processDisconnectMode(subState); });
    addMode(S::PZ_MODE_PLC, [this] { supplyModes->processPlcMode(subState); });
    addMode(S::PZ_MODE_EXT_CALIBRATION, [this] { calibrationModes->processExternalCalibrationMode(subState); });
    addMode(S::PZ_MODE_WFG_CALIBRATION, [this] { calibrationModes->processWfgCalibrationMode(subState); });
}

bool PazzikCore::jsonServerListening() const
{
    return clients && clients->isJsonListening();
}

quint16 PazzikCore::jsonServerPort() const
{
    return clients ? clients->jsonServerPort() : 0;
}

bool PazzikCore::isGeneratorUnit() const
{
    return fixedConfig.mainBoardFpgaName == ludran3;
}

// ---------------------------------------------------------------- start-up

QVector<ProgramCore::StartStep> PazzikCore::startSteps()
{
    return {
        step(QStringLiteral("processor"), [] { setAffinity(1); }),
        rebootMarkerStep(),
        companionCoreStep(m4Image, sizeof(M4Shared), options.clock),
        fpgaCheckStep(fpga,
                      [this] {
                          setPrompt(S::PZ_WAIT_INFO_MSG, coreText("Initializing FPGA...\r\nDO NOT TURN OFF THE DEVICE"));
                          emitStatus();
                      }),
        step(QStringLiteral("fixed configuration"),
             [this] {
                 buildFixedConfig();
                 qInfo().noquote() << "FPGA:"
                                   << fixedConfig.mainBoardFpgaRev.toString() + ", " + fixedConfig.mainBoardFpgaName
                                          + ", " + fixedConfig.mainBoardFpgaNameRev;
             }),
        step(QStringLiteral("old installation"), [this] { importOldInstallation(); }),
        // A generator unit keeps no records.
        databaseStep(*db, logsFolder, [this] { return !isGeneratorUnit(); }),
        step(QStringLiteral("stored settings"), [this] { applyStoredSettings(); }),
        {QStringLiteral("device tree"),
         [this] {
             updateDeviceTree();
             if (!hasInitError(ERR_CORE_REBOOT_NEEDED))
                 return NextStep;
             qInfo() << "DTB updated";
             return StopStart;
         }},
        keyMapStep(),
        staleLockStep(serialPortLock),
        step(QStringLiteral("old logs"), [] { QDir(RootPath::resolve(oldLogsFolder)).removeRecursively(); }),
        step(QStringLiteral("workers"),
             [this] {
                 qInfo() << "Starting workers";
                 startWorkers();
                 clients->listenJson(options.jsonPort);
                 if (isGeneratorUnit())
                     metTimeoutTimer->start(options.listeningTickMs);
             }),
        step(QStringLiteral("installation"), [this] { checkInstallation(); }),
        step(QStringLiteral("first notice"), [this] { finishStart(); }),
    };
}

void PazzikCore::buildFixedConfig()
{
    fixedConfig = identity.build(config, fpga, metCal, wfgCal, db->getSchemaRev());
}

void PazzikCore::importOldInstallation()
{
    OldInstallImport::takeOver(
        oldConfigFolder, oldLogsFolder, databaseFile, !isGeneratorUnit(), [this] { return fpga.getFpgaName(); },
        options.now(), [this](const PazzikConfig& imported) {
            setConfiguration(imported, [](const ErrorCodeString& result) {
                if (result.errorCode != ERR_NONE)
                    qCritical().noquote() << Q_FUNC_INFO << result.toString();
            });
        });
}

void PazzikCore::applyStoredSettings()
{
    setConfiguration(config, eLambda());
    setUserPreferences(prefs, eLambda());
}

void PazzikCore::updateDeviceTree()
{
    const ErrorCodeString updated = DeviceTreeUpdate::run(fixedConfig.mainBoardFpgaName, fixedConfig.mainBoardFpgaNameRev);
    if (updated.errorCode == ERR_CORE_REBOOT_NEEDED)
        startLinuxRebootProcess();
    else if (updated.errorCode != ERR_NONE)
        keepInitError(updated);
}

void PazzikCore::startWorkers()
{
    // Each worker's start-up reports (bus discovery, calibrations) reach the
    // core before the next starts.
    if (isGeneratorUnit())
        WorkerLifetimes::startInOrder({MON, WFG, L3S});
    else
        WorkerLifetimes::startInOrder({SCM, MON, WFG, MET});
    QCoreApplication::processEvents();
}

void PazzikCore::checkInstallation()
{
    if (isGeneratorUnit() || config.updatedFromOldPazzik)
        return;
    initErrors << InstallationChecks::run(fixedConfig.mainBoardFpgaName, config, metCal);
}

void PazzikCore::finishStart()
{
    if (!isGeneratorUnit()) {
        emit metSetAdcsEnabledReq(false);
        emit metSetAdcsEnabledReq(true);
    }
    InstallationChecks::setUpModelPins(fixedConfig.mainBoardFpgaName, metCal.model);
    if (InstallationChecks::isSingleSocketModel(metCal.model))
        socketMeters->resize(fixedConfig.numExpectedSockets);
    gotoIdleMode(eLambda());
    setDefaultMeterInfo(fixedConfig.numExpectedSockets == 0 ? 16 : 2);
    temperatures.startFans(fixedConfig.mainBoardFpgaName);
    showFirstNotice();
    // A generator unit measures nothing and masters no bus; only a generator
    // unit serves a station.
    if (isGeneratorUnit()) {
        clientEngine.store(nullptr);
        clientBus.store(nullptr);
        letGo(MET, this);
        letGo(SCM, this);
    } else {
        letGo(L3S, this);
    }
    beep();
}

void PazzikCore::showFirstNotice()
{
    for (const ErrorCodeString& error : initErrors)
        qCritical().noquote() << Q_FUNC_INFO << error.toString();
    const PazzikFirstNotice::Notice notice =
        PazzikFirstNotice::choose({initErrors, serialBusError, metCalError, wfgCalError}, fixedConfig,
                                  isGeneratorUnit(), metCal, prefs, options.now());
    if (notice.error.errorCode != ERR_NONE)
        deviceError(notice.error);
    else if (!notice.information.isEmpty())
        setPrompt(S::PZ_WAIT_INFO_MSG, notice.information);
}

// ---------------------------------------------------------------- tick

void PazzikCore::newFdMeasurement(const MetFdResults& results)
{
    status.metResultsFd = results;
    StatusAverages::takeFd(status, results);
    processStateMachine();
    missingFdErrorCounter = 0;
    metTimeoutTimer->start();
}

void PazzikCore::newTdMeasurement(const MetTdResults& results)
{
    status.metResultsTd = results;
    StatusAverages::takeTd(status, results);
}

void PazzikCore::missingFdSignal()
{
    if (fpga.isEnabled() && !isGeneratorUnit() && status.operatingMode != S::PZ_MODE_IDLE) {
        qCritical() << Q_FUNC_INFO;
        // The third miss on the unit; a simulated core paced by a busy host
        // is given the engine's grace.
        if (++missingFdErrorCounter >= WatchdogGrace::checksForOutage(3, options.metTimeoutMs)) {
            emit metSetAdcsEnabledReq(false);
            emit metSetAdcsEnabledReq(true);
            deviceError(ErrorCodeString(ERR_INTERNAL, coreText("ADCs are not responding!")));
        }
    }
    watchdogTick = true;
    processStateMachine();
    watchdogTick = false;
}

void PazzikCore::processStateMachine()
{
    if (rebootDueMs >= 0 && options.clock->nowMs() >= rebootDueMs) {
        rebootDueMs = -1;
        ComplexSystemCommand::execute(QStringLiteral("reboot"), {});
    }
    if (!runMode(status.operatingMode)) {
        qWarning() << "Invalid core state";
        gotoIdleMode(eLambda());
        setPrompt(S::PZ_WAIT_ERROR_MSG, coreText("Internal error! Unknown core state!"));
    }
    power->process();
    emitStatus();
}

void PazzikCore::processIdleMode()
{
    switch (subState) {
    case 0:
        power->startWfgPowerOffProcess();
        subState = 1;
        break;
    case 1:
        break;
    default:
        qWarning() << "Invalid IDLE mode subState";
        gotoIdleMode(eLambda());
        setPrompt(S::PZ_WAIT_ERROR_MSG, coreText("Internal error! Unknown IdleMode substate!"));
        break;
    }
}

void PazzikCore::emitStatus()
{
    status.currentDateTime = options.now();
    clientRecords->setStatus(status);
    emit systemStatusChanged(status);
}

void PazzikCore::enterMode(S::PZ_OPERATING_MODE mode)
{
    status.operatingMode = mode;
    subState = 0;
}

void PazzikCore::gotoIdleMode(const eLambda& retLambda)
{
    prompt.close();
    if (isGeneratorUnit()) {
        emit wfgPowerOffReq(false, eLambda());
        status.operatingMode = S::PZ_MODE_LISTENING;
        answer(ErrorCodeString(), retLambda);
        return;
    }
    if (status.operatingMode == S::PZ_MODE_SEQUENCE)
        cancelSequence(ErrorCodeString(ERR_TEST_SKIPPED, QStringLiteral("Skipped")), eLambda());
    status.operatingMode = S::PZ_MODE_IDLE;
    status.activeTestSetup = TestSetup();
    for (MeterTestResult& result : status.activeTestResults)
        result = MeterTestResult();
    status.pulseAlignModePulses = 0;
    subState = 0;
    answer(ErrorCodeString(), retLambda);
}

void PazzikCore::beep()
{
    if (prefs.beeperSound)
        buzzer.beep();
}

void PazzikCore::startLinuxRebootProcess()
{
    const ErrorCodeString reboot(ERR_CORE_REBOOT_NEEDED, coreText("Reboot required. Shutting down..."));
    initErrors << reboot;
    deviceError(reboot);
    metTimeoutTimer->start(options.metTimeoutMs);
    // Checked on every tick against the core's clock.
    rebootDueMs = options.clock->nowMs() + options.rebootDelayMs;
}

void PazzikCore::newFlashDriveAvailable(bool available)
{
    status.flashDriveAvailable = available;
}

// ---------------------------------------------------------------- drive and pulse align

void PazzikCore::gotoDriveMode(const QString& nWfgSetupName, const WfgSetup& nCdefs, const QString& nService,
                               const eLambda& retLambda)
{
    enterDriveOrPulseAlign(false, nWfgSetupName, nCdefs, nService, retLambda);
}

void PazzikCore::gotoPulseAlignMode(const QString& nWfgSetupName, const WfgSetup& nCdefs, const QString& nService,
                                    const eLambda& retLambda)
{
    enterDriveOrPulseAlign(true, nWfgSetupName, nCdefs, nService, retLambda);
}

void PazzikCore::enterDriveOrPulseAlign(bool pulseAlign, const QString& nWfgSetupName, const WfgSetup& nCdefs,
                                        const QString& nService, const eLambda& retLambda)
{
    const DriveModeEntry entry(status, config, fixedConfig, *setupRules);
    const Service service = entry.serviceOf(nService);
    QString name = nWfgSetupName;
    WfgSetup setup = nCdefs;
    if (refused(entry.check(pulseAlign ? DriveModeEntry::PulseAlign : DriveModeEntry::Drive, pendingErrors(), name,
                            setup, service),
                retLambda))
        return;
    if (setup.isEmpty()) {
        // Asking for nothing switches the sockets off.
        gotoIdleMode(retLambda);
        return;
    }
    prompt.close();
    driveModes->enter(pulseAlign, name, setup, service.serviceName());
    subState = 0;
    answer(ErrorCodeString(), retLambda);
}

void PazzikCore::newWfgEngineSetup(const WfgSetup& setup)
{
    power->newWfgEngineSetup(setup);
    supplyModes->newWfgEngineSetup();
}

// ---------------------------------------------------------------- disconnect, PLC and calibration

DriveModeEntry::PendingErrors PazzikCore::pendingErrors() const
{
    return DriveModeEntry::PendingErrors{initErrors, metCalError, wfgCalError, serialBusError};
}

void PazzikCore::enterServiceMode(S::PZ_OPERATING_MODE mode)
{
    prompt.close();
    status.userInputState = S::PZ_WAIT_NONE;
    status.userInputStateMsg.clear();
    status.operatingMode = mode;
    subState = 0;
}

void PazzikCore::gotoDisconnectMode(double current, bool enaBV, const eLambda& retLambda)
{
    if (refused(supplyModes->checkDisconnect(pendingErrors(), current, enaBV), retLambda))
        return;
    enterServiceMode(S::PZ_MODE_DISCONNECT);
    status.disconnectModeCurrent = current;
    status.disconnectModeBackVoltageEnabled = enaBV;
    answer(ErrorCodeString(), retLambda);
}

void PazzikCore::gotoPlcMode(double voltage, double current, const eLambda& retLambda)
{
    if (refused(supplyModes->checkPlc(pendingErrors(), voltage), retLambda))
        return;
    enterServiceMode(S::PZ_MODE_PLC);
    status.plcModeVoltage = voltage;
    status.plcModeCurrent = current;
    answer(ErrorCodeString(), retLambda);
}

void PazzikCore::gotoExternalCalMode(const eLambda& retLambda)
{
    if (refused(calibrationModes->checkExternal(pendingErrors()), retLambda))
        return;
    setDefaultMeterInfo(9);
    enterServiceMode(S::PZ_MODE_EXT_CALIBRATION);
    answer(ErrorCodeString(), retLambda);
}

void PazzikCore::gotoWfgCalMode(const eLambda& retLambda)
{
    if (refused(calibrationModes->checkWfg(pendingErrors()), retLambda))
        return;
    setDefaultMeterInfo(9);
    enterServiceMode(S::PZ_MODE_WFG_CALIBRATION);
    answer(ErrorCodeString(), retLambda);
}

// ---------------------------------------------------------------- prompts

void PazzikCore::setPrompt(S::PZ_USER_INPUT_STATE state, const QString& message)
{
    prompt.open(qint32(state), message);
}

void PazzikCore::mirrorPrompt(qint32 state, const QString& message)
{
    status.userInputStateMsg = message;
    status.userInputState = S::PZ_USER_INPUT_STATE(state);
}

// A no-pulse prompt's CANCEL ends the sequence; the post-test notes go into
// the results of the sockets that hold a meter, which are saved again.
void PazzikCore::promptAnswered(OperatorPrompt::Answer answer, const QString& message)
{
    const auto type = status.activeTestSetup.testType;
    if (answer == OperatorPrompt::BoolAnswer && !prompt.boolReply() && status.operatingMode == S::PZ_MODE_SEQUENCE
        && (type == TestSetup::MeterAccuracy || type == TestSetup::MeterTimeRun) && sequenceBench->subState() == 0) {
        cancelSequence(ErrorCodeString(ERR_TIMEOUT, coreText("Failed to detect a pulse.")), eLambda());
        return;
    }
    if (answer == OperatorPrompt::StringAnswer && prefs.captureTestNotes
        && message == QLatin1String("Enter the Post test notes.") && !prompt.stringReply().isEmpty()) {
        for (int i = 0; i < status.meterSequenceResults.size() && i < status.socketMeterStatus.size(); ++i) {
            if (status.socketMeterStatus.at(i) == MTR_INSERTED)
                status.meterSequenceResults[i].postTestNotes = prompt.stringReply();
        }
        saveTestResults();
    }
}

// ---------------------------------------------------------------- settings

void PazzikCore::setConfiguration(const PazzikConfig& nConfig, const eLambda& retLambda)
{
    if (isGeneratorUnit()) {
        buildFixedConfig();
        clientRecords->setConfig(config, fixedConfig);
        emit configChanged(config, fixedConfig);
        answer(ErrorCodeString(), retLambda);
        return;
    }
    if (refused(busyRefusal(coreText("Device is busy! Can only set config in idle mode")), retLambda))
        return;
    if (refused(StoredSettings::apply<PazzikConfig>(config, nConfig, prefs.userName, options.now(),
                                                    [](const PazzikConfig& stamped) {
                                                        qInfo() << "Saving config";
                                                        return PazzikSettingsFiles::saveConfig(stamped);
                                                    }),
                retLambda))
        return;
    buildFixedConfig();
    checkWfgCalErrors();
    checkScmErrors();
    if (fixedConfig.numExpectedSockets != status.meterInfos.size()) {
        socketMeters->resize(fixedConfig.numExpectedSockets);
        setDefaultMeterInfo(fixedConfig.numExpectedSockets != 0 ? 2 : 16);
    }
    clientRecords->setConfig(config, fixedConfig);
    emit configChanged(config, fixedConfig);
    answer(ErrorCodeString(), retLambda);
}

void PazzikCore::setUserPreferences(const PazzikPreferences& nPrefs, const eLambda& retLambda)
{
    if (isGeneratorUnit()) {
        answer(ErrorCodeString(ERR_INTERNAL, coreText("Ludran3 cannot set preferences")), retLambda);
        return;
    }
    if (refused(StoredSettings::apply<PazzikPreferences>(prefs, nPrefs, nPrefs.userName, options.now(),
                                                         [](const PazzikPreferences& stamped) {
                                                             qInfo() << "Saving prefs";
                                                             return PazzikSettingsFiles::savePrefs(stamped);
                                                         }),
                retLambda))
        return;
    DatabaseHandle::setInsertedByUsername(prefs.userName);
    clientRecords->setPrefs(prefs);
    emit userPrefChanged(prefs);
    answer(ErrorCodeString(), retLambda);
}

void PazzikCore::setDateTime(const QDateTime& dateTime, const QString& timezone, const eLambda& retLambda)
{
    const ErrorCodeString result = SystemSettings::setDateTime(dateTime, timezone);
    if (result.errorCode == ERR_NONE && fixedConfig.hasLudran3Board)
        emit ludran3SetDateTimeReq(dateTime, timezone, eLambda());
    answer(result, retLambda);
}

void PazzikCore::setNetworkInfo(const Network& mNet, const Network& sNet, const eLambda& retLambda)
{
    ErrorCodeString result;
    if (mNet != Network())
        result = SystemSettings::setNetworkInfo(mNet);
    if (result.errorCode == ERR_NONE && sNet != Network() && fixedConfig.hasLudran3Board) {
        emit ludran3SetNetworkInfoReq(sNet, forwardLambda(retLambda));
        return;
    }
    answer(result, retLambda);
}

void PazzikCore::newEthernetInfo(const Network& mEth)
{
    if (mEth == status.ethernet)
        return;
    if (status.ethernet.toInt() != 0)
        clients->disconnectClientsOn(status.ethernet.toInt());
    status.ethernet = mEth;
}

void PazzikCore::newGpsData(const QDateTime& timeUTC, double latitude, double longitude)
{
    status.latitude = latitude;
    status.longitude = longitude;
    if (!gpsClockRule.report(timeUTC, status.currentDateTime))
        return;
    qInfo() << "Updating time base on GPS";
    setDateTime(timeUTC, QString(), eLambda());
}

// ---------------------------------------------------------------- stored data

void PazzikCore::reqBackupDb(const QString& filePath, const eLambda& retLambda)
{
    answer(DatabaseBackup::write(db->readDatabaseBinary(), filePath), retLambda);
}

void PazzikCore::reqUnmountFlashDrive(const QString& deviceName, const eLambda& retLambda)
{
    answer(FlashDriveUnmount::unmount(deviceName, {"PazzikCore", "Device name should only have alphanumeric characters."}), retLambda);
}

void PazzikCore::databaseUpdated()
{
    QVector<Meter> meters = status.meterInfos;
    for (Meter& meter : meters) {
        if (meter.recordKey != 0)
            meter = db->getMeter(meter.meterSerial);
    }
    setMeterInfo(meters, status.activeService, [this](const ErrorCodeString& result) {
        if (result.errorCode != ERR_NONE)
            setDefaultMeterInfo(status.meterForm);
    });
}

void PazzikCore::resetCalDate(const QDate& date, const QString& user, const eLambda& retLambda)
{
    ErrorCodeString refusal;
    if (status.operatingMode != S::PZ_MODE_IDLE)
        refusal = ErrorCodeString(ERR_BUSY, coreText("Device is busy! Cannot set calibration information while not in Idle Mode"));
    else if (!initErrors.isEmpty())
        refusal = initErrorRefusal(coreText("Please fix initialization error and reboot.\r\n\r\n"));
    else if (metCalError.errorCode != ERR_NONE)
        refusal = ErrorCodeString(ERR_INTERNAL, coreText("Please fix: MET error and try again.\r\n\r\n") + metCalError.toString());
    else
        refusal = CalibrationDateReset::refusal(date, user, options.now().date());
    if (refused(refusal, retLambda))
        return;
    emit metSetCalibration(CalibrationDateReset::reset(metCal, date, user), true, forwardLambda(retLambda));
}

// ---------------------------------------------------------------- device reports

void PazzikCore::refresh()
{
    buildFixedConfig();
    checkWfgCalErrors();
    checkScmErrors();
    clientRecords->setConfig(config, fixedConfig);
    emit configChanged(config, fixedConfig);
    if (pendingDefaultForm != 0 && fixedConfig.applicableMeterForms.contains(pendingDefaultForm))
        setDefaultMeterInfo(pendingDefaultForm);
}

void PazzikCore::checkScmErrors()
{
    serialBusError = identity.serialBusError(config, fixedConfig);
}

void PazzikCore::checkWfgCalErrors()
{
    if (isGeneratorUnit())
        return;
    wfgCalError = UnitChecks::wfgCalibrationError(wfgCal, config, fixedConfig);
    if (wfgCalError.errorCode != ERR_NONE && wfgCal.isValid().errorCode != ERR_NONE)
        qWarning().noquote() << Q_FUNC_INFO << wfgCalError.toString();
}

void PazzikCore::newVrmStatus(const VrmStatus& nStatus)
{
    const bool socketsChanged = socketMeters->takeModuleStatus(nStatus);
    if (status.operatingMode != S::PZ_MODE_IDLE && status.operatingMode != S::PZ_MODE_EXT_CALIBRATION
        && nStatus.releasePressed) {
        gotoIdleMode(eLambda());
        setPrompt(S::PZ_WAIT_INFO_MSG, coreText("Socket release pressed"));
    }
    if (fixedConfig.numExpectedSockets == 0)
        return;
    const QVector<Meter> meters = socketMeters->withoutRemovedMeters();
    if (socketsChanged || meters != status.meterInfos)
        setMeterInfo(meters, status.activeService, [](const ErrorCodeString& result) {
            if (result.errorCode != ERR_NONE)
                qWarning() << "Failed to clear meter serial";
        });
}

void PazzikCore::newLudran3Status(const PazzikStatus& unitStatus)
{
    ludran3Status = unitStatus;
    status.temperatures.wfg = unitStatus.temperatures.wfg;
    status.temperatures.wfgSom = unitStatus.temperatures.wfgSom;
    status.ethernet2 = unitStatus.ethernet;
    // A station's generator is its unit's: the power sequences wait for the
    // unit to report the setup they asked for.
    if (power->awaitsWfgSetup() && unitStatus.activeWfgSetup == power->targetSetup())
        newWfgEngineSetup(unitStatus.activeWfgSetup);
    if (unitStatus.ludran3Err.errorCode != ERR_NONE) {
        deviceError(unitStatus.ludran3Err);
        emit ludran3ClearStatusErrorsReq(eLambda());
    }
}

void PazzikCore::newLudran3FixedConfig(const PazzikFixedConfig& unitFixedConfig)
{
    identity.takeUnitFixedConfig(unitFixedConfig);
    identityChanged();
}

void PazzikCore::newSerialMcDeviceInfo(const SerialMcDeviceInfo& info)
{
    identity.takeModule(info);
    identityChanged();
}

void PazzikCore::newBusDiscovery(const QVector<SerialMcDeviceInfo>& vrmInfos, const SerialMcDeviceInfo& xfrmInfo,
                                 const PazzikFixedConfig& unitFixedConfig)
{
    identity.takeDiscovery(vrmInfos, xfrmInfo, unitFixedConfig);
    identityChanged();
}

void PazzikCore::identityChanged()
{
    refresh();
    if (serialBusError.errorCode != ERR_NONE)
        deviceError(serialBusError);
}

void PazzikCore::newTemperatures(const PazzikTemperatures& nTemps)
{
    const bool working = status.operatingMode != S::PZ_MODE_IDLE && status.operatingMode != S::PZ_MODE_EXT_CALIBRATION;
    switch (temperatures.take(nTemps, status, fixedConfig, metCal.model, working)) {
    case PazzikUnitTemperatures::TooHotWhileWorking:
        gotoIdleMode(eLambda());
        setPrompt(S::PZ_WAIT_ERROR_MSG, coreText("Unit is too hot! Cooling down..."));
        break;
    case PazzikUnitTemperatures::TurnedHot:
        setPrompt(S::PZ_WAIT_INFO_MSG, coreText("Unit is too hot! Unit needs to cool down."));
        break;
    case PazzikUnitTemperatures::TurnedCool:
        setPrompt(S::PZ_WAIT_INFO_MSG, coreText("Unit is cool enough to use."));
        break;
    case PazzikUnitTemperatures::Unchanged:
        break;
    }
}

void PazzikCore::metSamplesLost()
{
    if (status.operatingMode == S::PZ_MODE_WFG_CALIBRATION)
        calibrationModes->samplesLost(subState);
}

void PazzikCore::metSamplesLostWhileAcquiring()
{
    if (status.operatingMode == S::PZ_MODE_SEQUENCE)
        deviceError(ErrorCodeString(ERR_INTERNAL, coreText("Metrology samples were lost during the test")));
}

void PazzikCore::newMetEngineCal(const MetCalibration& nCal)
{
    if (isGeneratorUnit())
        return;
    metCal = nCal;
    metCalError = nCal.isValid();
    if (metCalError.errorCode != ERR_NONE)
        return;
    metCalError = UnitChecks::metrologyCalibrationError(metCal, fixedConfig.mainBoardFpgaName);
    refresh();
}

void PazzikCore::newWfgEngineCal(const WfgCalibration_1_0_0& nCal)
{
    if (isGeneratorUnit())
        return;
    wfgCal = nCal;
    wfgCalError = nCal.isValid();
    if (wfgCalError.errorCode != ERR_NONE)
        return;
    refresh();
}

void PazzikCore::deviceError(const ErrorCodeString& err)
{
    qWarning().noquote() << Q_FUNC_INFO << (sender() ? sender()->objectName() : QString()) << err.toString();
    if (isGeneratorUnit())
        status.ludran3Err = err;
    if (err.errorCode == ERR_NONE)
        return;
    if (err.errorCode == ERR_SERIAL_PORT_OPEN_FAILED) {
        if (initErrors.isEmpty())
            initErrors << err;
        return;
    }
    sequenceBench->sequenceEngine().abort(err);
    // An open current loop leaves a driven meter its voltage; the answers of
    // the other generating modes come with those modes.
    const bool driving = status.operatingMode == S::PZ_MODE_DRIVE || status.operatingMode == S::PZ_MODE_PULSE_ALIGN;
    if (err.errorCode == ERR_WFG_OPEN_CIRCUIT && driving)
        gotoDriveMode(QStringLiteral("ADV"), driveModes->load().clearedCurrents(), status.activeService, eLambda());
    else if (err.errorCode == ERR_WFG_OPEN_CIRCUIT && status.operatingMode == S::PZ_MODE_DISCONNECT)
        gotoDisconnectMode(0, false, eLambda());
    else if (err.errorCode == ERR_WFG_OPEN_CIRCUIT && status.operatingMode == S::PZ_MODE_PLC)
        gotoPlcMode(status.plcModeVoltage, 0, eLambda());
    else
        gotoIdleMode(eLambda());
    setPrompt(S::PZ_WAIT_ERROR_MSG, err.errorString);
}

// ---------------------------------------------------------------- meters

void PazzikCore::setDefaultMeterInfo(quint8 form)
{
    setMeterInfo(MeterInfoCheck::defaultMeters(form, metCal.model, fixedConfig.numExpectedSockets),
                 QStringLiteral("Universal"), [this, form](const ErrorCodeString& result) {
                     pendingDefaultForm = result.errorCode == ERR_NONE ? 0 : form;
                 });
}

void PazzikCore::setMeterInfo(const QVector<Meter>& meters, const QString& service, const eLambda& retLambda)
{
    bool taken = false;
    const ErrorCodeString result = socketMeters->set(meters, service, &taken);
    if (taken)
        pendingDefaultForm = 0;
    answer(result, retLambda);
}

// ---------------------------------------------------------------- sequences

void PazzikCore::gotoSequenceMode(const Sequence& sequence, const eLambda& retLambda)
{
    answer(sequenceBench->sequenceEngine().start(sequence), retLambda);
}

ErrorCodeString PazzikCore::isSequenceApplicable(const Sequence& sequence) const
{
    return sequenceRules->isSequenceApplicable(sequence, sequenceRules->serviceOf(sequence));
}

void PazzikCore::redoTest(qint32 index, qint32 iteration, qint32 redoMode, quint8 phase, const eLambda& retLambda)
{
    answer(sequenceBench->sequenceEngine().redo(index, iteration, redoMode, phase), retLambda);
}

void PazzikCore::skipCurrentTest(const eLambda& retLambda)
{
    answer(sequenceBench->sequenceEngine().skip(), retLambda);
}

void PazzikCore::cancelSequence(const ErrorCodeString& reason, const eLambda& retLambda)
{
    answer(sequenceBench->sequenceEngine().cancel(reason), retLambda);
}

void PazzikCore::meterReadingsConfirmed(double kWhrF, double kWhrR, double kW, double kVarHrF, double kVarHrR,
                                        double cKVar, const eLambda& retLambda)
{
    answer(sequenceBench->meterReadingsConfirmed({kWhrF, kWhrR, kW, kVarHrF, kVarHrR, cKVar}), retLambda);
}

void PazzikCore::saveTestResults()
{
    storeTestResults();
}

ErrorCodeString PazzikCore::storeTestResults()
{
    SequenceResultSaving::Store store;
    store.newKey = [] { return DatabaseHandle::generateUniqueKey(); };
    store.saveMeter = [this](const Meter& meter) { return db->saveMeter(meter); };
    store.saveSequenceResult = [this](const MeterSequenceResult& result) { return db->saveMeterSequenceResult(result); };
    const ErrorCodeString failed =
        SequenceResultSaving::save(status, fixedConfig.numExpectedSockets, prefs.userName, options.now(), store);
    // A result that did not reach the database is not kept quiet.
    if (failed.errorCode != ERR_NONE)
        setPrompt(S::PZ_WAIT_ERROR_MSG, coreText("Failed to save test results.\r\n\r\n") + failed.toString());
    return failed;
}
