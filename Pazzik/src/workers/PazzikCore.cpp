#include "workers/PazzikCore.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/drivers/RootPath.h"
#include "Common/drivers/SigActionListener.h"
#include "Common/drivers/WatchdogGrace.h"
#include "Common/structs/StatusAverages.h"
#include "Common/structs/staticStructs/Service.h"
#include "Linux/drivers/ClientConnections.h"
#include "Linux/drivers/linuxDrivers/ComplexSystemCommand.h"
#include "Linux/structs/M4Shared.h"
#include "Linux/workers/CalibrationDateReset.h"
#include "Linux/workers/CoreStartSteps.h"
#include "Linux/workers/FlashDriveUnmount.h"
#include "drivers/JsonClient.h"
#include "drivers/PazzikSettingsFiles.h"
#include "workers/PazzikFirstNotice.h"
#include "workers/DatabaseBackup.h"
#include "workers/DriveModeEntry.h"
#include "workers/GeneratorPowerSequence.h"
#include "workers/GeneratorSetupRules.h"
#include "workers/InstallationChecks.h"
#include "workers/MeterInfoCheck.h"
#include "workers/MetrologyEngine.h"
#include "workers/ModuleSupplyModes.h"
#include "workers/PazzikCoreWiring.h"
#include "workers/PazzikDriveModes.h"
#include "workers/PazzikModeEntries.h"
#include "workers/PazzikSettingsRequests.h"
#include "workers/PazzikSocketMeters.h"
#include "workers/PazzikStartSteps.h"
#include "workers/PazzikWorkerRequests.h"
#include "workers/PazzikWorkerSet.h"
#include "workers/PazzikTestBench.h"
#include "workers/SequenceEntryRules.h"
#include "workers/SequenceResultSaving.h"
#include "workers/UnitCalibrationModes.h"
#include "workers/UnitChecks.h"
#include "workers/WfgEngine.h"

#include <QCoreApplication>
#include <QDebug>

using S = PazzikStatus;

PazzikCore* PazzikCore::singleton = nullptr;

const QString PazzikCore::databaseFile = QStringLiteral("/home/root/Pazzik/Pazzik.db");
const QString PazzikCore::logsFolder = QStringLiteral("/home/root//Pazzik//logs/");
const QString PazzikCore::oldConfigFolder = QStringLiteral("/home/root/config");
const QString PazzikCore::oldLogsFolder = QStringLiteral("/home/root/PZ_Logs");
const QString PazzikCore::serialPortLock = QStringLiteral("/var/lock/LCK..ttymxc0");

namespace {
QString coreText(const char* source)
{
    return QCoreApplication::translate("PazzikCore", source);
}

}

PazzikCore* PazzikCore::getInstance(quint16 jsonPort, std::shared_ptr<I_MetrologyAdcControl> adcs)
{
    if (!singleton) {
        Options options;
        options.jsonPort = jsonPort;
        new PazzikCore(PazzikWorkerSet::instrumentWorkers(jsonPort, std::move(adcs)), options);
        setupSigActionListener(singleton);
    }
    return singleton;
}

PazzikCore::PazzikCore(const Parts& parts, const Options& opts)
    : ProgramCore(QStringLiteral("Core"),
                  OperatorPrompt::wireNameTable(S::userInputStateValMap().keys(), S::userInputStateValMap().values())),
      options(opts),
      workers(parts, this, opts.ownsWorkers),
      clientRecords(std::make_shared<PazzikClientRecords>()),
      clients(new ClientConnections(
          [this](QTcpSocket* socket, const JsonClientSettings& settings) {
              // The records hold what is current before the first broadcast.
              clientRecords->setStatus(status);
              clientRecords->setPrefs(prefs);
              clientRecords->setConfig(config, fixedConfig);
              return PazzikCoreWiring::makeJsonClient(socket, settings, clientRecords, this, workers.forClients());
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
    makeModes();
    makeStartSteps();
    makeSettingsRequests();
    metTimeoutTimer->setInterval(options.metTimeoutMs);
    clients->setClientThreadCore(0);
    connect(clients, &ClientConnections::clientCountsChanged, this,
            [this](qint32 jsonClients, qint32) { status.numJClients = jsonClients; });
    PazzikCoreWiring::wireWorkers(this, workers.all());
    if (workers.all().met)
        connect(workers.all().met, &ThreadedWorker::initialized, this, [this] { metTimeoutTimer->start(options.metTimeoutMs); });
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
    workers.endAll();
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
    context.hasWfg = workers.all().wfg;
    context.hasScm = workers.all().scm;
    context.hasMet = workers.all().met;
    context.wfg = workers.all().wfg;
    context.status = &status;
    context.config = &config;
    context.fixedConfig = &fixedConfig;
    context.power = [this] { return power.get(); };
    context.setPrompt = [this](S::PZ_USER_INPUT_STATE state, const QString& message) { setPrompt(state, message); };
    context.pendingErrors = [this] { return pendingErrors(); };
    context.storeTestResults = [this] { return storeTestResults(); };
    context.now = options.now;
    requests = std::make_unique<PazzikWorkerRequests>(*this, context);
    setupRules = std::make_unique<GeneratorSetupRules>(status, config, wfgCal, workers.all().wfg);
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
    PazzikModeEntries::Hooks entryHooks;
    entryHooks.pendingErrors = [this] { return pendingErrors(); };
    entryHooks.setDefaultMeters = [this](quint8 form) { setDefaultMeterInfo(form); };
    modeEntries = std::make_unique<PazzikModeEntries>(status, config, fixedConfig, *setupRules, prompt, subState,
                                                      PazzikModeEntries::Modes{*supplyModes, *calibrationModes, *driveModes},
                                                      entryHooks);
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
    return fixedConfig.mainBoardFpgaName == QLatin1String("Ludran3");
}

// ---------------------------------------------------------------- start-up

QVector<ProgramCore::StartStep> PazzikCore::startSteps()
{
    return {
        processorStep(),
        rebootMarkerStep(),
        companionCoreStep(CoreStartSteps::companionCoreImage, sizeof(M4Shared), options.clock),
        fpgaCheckStep(fpga,
                      [this] {
                          setPrompt(S::PZ_WAIT_INFO_MSG, coreText("Initializing FPGA...\r\nDO NOT TURN OFF THE DEVICE"));
                          emitStatus();
                      }),
        start->fixedConfiguration(),
        start->oldInstallation(oldConfigFolder, oldLogsFolder, databaseFile),
        // A generator unit keeps no records.
        databaseStep(*db, logsFolder, [this] { return !isGeneratorUnit(); }),
        step(QStringLiteral("stored settings"), [this] { applyStoredSettings(); }),
        start->deviceTree(),
        keyMapStep(),
        staleLockStep(serialPortLock),
        PazzikStartSteps::oldLogs(oldLogsFolder),
        start->workers(),
        start->installation(),
        step(QStringLiteral("first notice"), [this] { finishStart(); }),
    };
}

void PazzikCore::makeStartSteps()
{
    PazzikStartSteps::Hooks hooks;
    hooks.generatorUnit = [this] { return isGeneratorUnit(); };
    hooks.buildFixedConfig = [this] { buildFixedConfig(); };
    hooks.takeImportedConfig = [this](const PazzikConfig& imported) {
        setConfiguration(imported, [](const ErrorCodeString& result) {
            if (result.errorCode != ERR_NONE)
                qCritical().noquote() << Q_FUNC_INFO << result.toString();
        });
    };
    hooks.reboot = [this] { startLinuxRebootProcess(); };
    hooks.startWorkers = [this] {
        workers.start(isGeneratorUnit());
        clients->listenJson(options.jsonPort);
        if (isGeneratorUnit())
            metTimeoutTimer->start(options.listeningTickMs);
    };
    hooks.now = options.now;
    start = std::make_unique<PazzikStartSteps>(fpga, config, fixedConfig, metCal, initErrors, hooks);
}

void PazzikCore::buildFixedConfig()
{
    fixedConfig = identity.build(config, fpga, metCal, wfgCal, db->getSchemaRev());
}

void PazzikCore::applyStoredSettings()
{
    setConfiguration(config, eLambda());
    setUserPreferences(prefs, eLambda());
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
    workers.letGoUnused(isGeneratorUnit());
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
        // The third miss; a simulated core on a busy host has the engine's grace.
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
    takeWaiting();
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
    // A connection takes the status when it is made: none, no copy.
    if (clients && clients->jsonClientCount() > 0)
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
    if (isGeneratorUnit())
        emit wfgPowerOffReq(false, eLambda());
    else if (status.operatingMode == S::PZ_MODE_SEQUENCE)
        cancelSequence(ErrorCodeString(ERR_TEST_SKIPPED, QStringLiteral("Skipped")), eLambda());
    modeEntries->idle(isGeneratorUnit());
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
    bool switchOff = false;
    const ErrorCodeString result = modeEntries->driveOrPulseAlign(pulseAlign, nWfgSetupName, nCdefs, nService, switchOff);
    if (switchOff)
        gotoIdleMode(retLambda);
    else
        answer(result, retLambda);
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

void PazzikCore::gotoDisconnectMode(double current, bool enaBV, const eLambda& retLambda)
{
    answer(modeEntries->disconnect(current, enaBV), retLambda);
}

void PazzikCore::gotoPlcMode(double voltage, double current, const eLambda& retLambda)
{
    answer(modeEntries->plc(voltage, current), retLambda);
}

void PazzikCore::gotoExternalCalMode(const eLambda& retLambda)
{
    answer(modeEntries->externalCalibration(), retLambda);
}

void PazzikCore::gotoWfgCalMode(const eLambda& retLambda)
{
    answer(modeEntries->wfgCalibration(), retLambda);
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

void PazzikCore::promptAnswered(OperatorPrompt::Answer answer, const QString& message)
{
    sequenceBench->promptAnswered(answer, message);
}

// ---------------------------------------------------------------- settings

void PazzikCore::makeSettingsRequests()
{
    PazzikSettingsRequests::Hooks hooks;
    hooks.generatorUnit = [this] { return isGeneratorUnit(); };
    hooks.busyRefusal = [this] { return busyRefusal(coreText("Device is busy! Can only set config in idle mode")); };
    hooks.rebuild = [this](bool checks) { rebuildFixedConfig(checks); };
    hooks.socketsChanged = [this] {
        socketMeters->resize(fixedConfig.numExpectedSockets);
        setDefaultMeterInfo(fixedConfig.numExpectedSockets != 0 ? 2 : 16);
    };
    hooks.configChanged = [this] { announceConfig(); };
    hooks.prefsChanged = [this] {
        clientRecords->setPrefs(prefs);
        emit userPrefChanged(prefs);
    };
    hooks.forwardDateTime = [this](const QDateTime& dateTime, const QString& timezone) {
        emit ludran3SetDateTimeReq(dateTime, timezone, eLambda());
    };
    hooks.now = options.now;
    settings = std::make_unique<PazzikSettingsRequests>(status, config, prefs, fixedConfig, *clients, hooks);
}

void PazzikCore::setConfiguration(const PazzikConfig& nConfig, const eLambda& retLambda)
{
    answer(settings->setConfiguration(nConfig), retLambda);
}

void PazzikCore::setUserPreferences(const PazzikPreferences& nPrefs, const eLambda& retLambda)
{
    answer(settings->setPreferences(nPrefs), retLambda);
}

void PazzikCore::setDateTime(const QDateTime& dateTime, const QString& timezone, const eLambda& retLambda)
{
    answer(settings->setDateTime(dateTime, timezone), retLambda);
}

void PazzikCore::setNetworkInfo(const Network& mNet, const Network& sNet, const eLambda& retLambda)
{
    bool forwardToUnit = false;
    const ErrorCodeString result = settings->setNetwork(mNet, sNet, forwardToUnit);
    if (forwardToUnit)
        emit ludran3SetNetworkInfoReq(sNet, forwardLambda(retLambda));
    else
        answer(result, retLambda);
}

void PazzikCore::newEthernetInfo(const Network& mEth)
{
    settings->newEthernet(mEth);
}

void PazzikCore::newGpsData(const QDateTime& timeUTC, double latitude, double longitude)
{
    if (settings->newGpsFix(timeUTC, latitude, longitude))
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
    setMeterInfo(socketMeters->asStored(), status.activeService, [this](const ErrorCodeString& result) {
        if (result.errorCode != ERR_NONE)
            setDefaultMeterInfo(status.meterForm);
    });
}

void PazzikCore::resetCalDate(const QDate& date, const QString& user, const eLambda& retLambda)
{
    if (refused(CalibrationDateReset::requestRefusal({isIdle(), initErrors, metCalError}, date, user, options.now().date()),
                retLambda))
        return;
    emit metSetCalibration(CalibrationDateReset::reset(metCal, date, user), true, forwardLambda(retLambda));
}

// ---------------------------------------------------------------- device reports

void PazzikCore::refresh()
{
    rebuildFixedConfig(true);
    const bool takesDefaultMeters =
        pendingDefaultForm != 0 && fixedConfig.applicableMeterForms.contains(pendingDefaultForm);
    if (takesDefaultMeters) {
        setDefaultMeterInfo(pendingDefaultForm);
        // The main menu takes its form and service from the status when the
        // configuration comes (not on later ones): these meters go first.
        emitStatus();
    }
    announceConfig();
}

void PazzikCore::rebuildFixedConfig(bool checks)
{
    buildFixedConfig();
    if (!checks)
        return;
    serialBusError = identity.serialBusError(config, fixedConfig);
    if (isGeneratorUnit())
        return;
    wfgCalError = UnitChecks::wfgCalibrationError(wfgCal, config, fixedConfig);
    if (wfgCalError.errorCode != ERR_NONE && wfgCal.isValid().errorCode != ERR_NONE)
        qWarning().noquote() << Q_FUNC_INFO << wfgCalError.toString();
}

void PazzikCore::announceConfig()
{
    clientRecords->setConfig(config, fixedConfig);
    emit configChanged(config, fixedConfig);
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
    const auto change = temperatures.take(nTemps, status, fixedConfig, metCal.model, working);
    if (change == PazzikUnitTemperatures::TooHotWhileWorking)
        gotoIdleMode(eLambda());
    if (change != PazzikUnitTemperatures::Unchanged)
        setPrompt(change == PazzikUnitTemperatures::TooHotWhileWorking ? S::PZ_WAIT_ERROR_MSG : S::PZ_WAIT_INFO_MSG,
                  PazzikUnitTemperatures::notice(change));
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

ErrorCodeString PazzikCore::storeTestResults()
{
    const SequenceResultSaving::Store store = SequenceResultSaving::storeIn(*db);
    const ErrorCodeString failed =
        SequenceResultSaving::save(status, fixedConfig.numExpectedSockets, prefs.userName, options.now(), store);
    // A result that did not reach the database is not kept quiet.
    if (failed.errorCode != ERR_NONE)
        setPrompt(S::PZ_WAIT_ERROR_MSG, coreText("Failed to save test results.\r\n\r\n") + failed.toString());
    return failed;
}
