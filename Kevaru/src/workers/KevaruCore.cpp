#include "workers/KevaruCore.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/drivers/RootPath.h"
#include "Common/drivers/SigActionListener.h"
#include "Linux/drivers/ClientConnections.h"
#include "Linux/drivers/SystemSettings.h"
#include "Linux/drivers/linuxDrivers/ComplexSystemCommand.h"
#include "Linux/workers/CoreStartSteps.h"
#include "drivers/KevaruSettingsFiles.h"
#include "ui/u_MainWindow.h"
#include "workers/JsonClient.h"
#include "workers/KevaruClientWiring.h"
#include "workers/KevaruVersion.h"
#include "workers/MetrologyEngine.h"
#include "workers/ResultSaving.h"
#include "workers/SequencePlan.h"
#include "workers/TestWaveforms.h"
#include "Common/structs/staticStructs/MeterFormInfo.h"
#include "Common/structs/staticStructs/Service.h"
#include "workers/StdPulseOutEngine.h"
#include "workers/UnitEvents.h"
#include "workers/UnitMonitor.h"
#include "workers/WfgEngine.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QThread>

#include <cmath>

KevaruCore* KevaruCore::singleton = nullptr;
const QString KevaruCore::rebootMarker = QStringLiteral("/tmp/ORVANE_REBOOT");
const QString KevaruCore::m4Image = QStringLiteral(":/M4Core/release/M4.bin");
const QString KevaruCore::databaseFile = QStringLiteral("/home/root/Kevaru/Kevaru.db");
const QString KevaruCore::archiveFolder = QStringLiteral("/home/root//Kevaru//logs/");

namespace {
using S = KevaruStatus;
constexpr quint32 sharedMemoryClearBytes = 257096;
constexpr int beepTickMs = 30;
constexpr int maxBeepHalfPeriods = 6;
const QString firstSerialPortLock = QStringLiteral("/var/lock/LCK..ttymxc0");
}

KevaruCore* KevaruCore::getInstance(quint16 jsonPort)
{
    if (!singleton) {
        Parts parts;
        parts.ui = u_MainWindow::getInstance();
        parts.mon = UnitMonitor::getInstance();
        parts.met = MetrologyEngine::getInstance();
        parts.stp = StdPulseOutEngine::getInstance();
        parts.wfg = WfgEngine::getInstance();
        Options options;
        options.jsonPort = jsonPort;
        new KevaruCore(parts, options);
        setupSigActionListener(singleton);
    }
    return singleton;
}

KevaruCore::KevaruCore(const Parts& parts, const Options& opts)
    : PromptingWorker(QStringLiteral("Core"), OperatorPrompt::wireNameTable(KevaruStatus::waitStateLut.keys(),
                                                                             KevaruStatus::waitStateLut.values())),
      options(opts),
      UI(parts.ui),
      MON(parts.mon),
      MET(parts.met),
      STP(parts.stp),
      WFG(parts.wfg),
      clientRecords(std::make_shared<KevaruClientRecords>()),
      clients(new ClientConnections(
          [this](QTcpSocket* socket, const JsonClientSettings& settings) {
              // The records hold what is current before the first broadcast.
              clientRecords->setStatus(status);
              clientRecords->setPrefs(prefs);
              clientRecords->setConfig(config, fixedConfig);
              auto* client = new JsonClient(socket, clientRecords, settings);
              KevaruClientWiring::wireJsonClient(client, this, MET, UI, STP, WFG);
              return client;
          },
          {}, this)),
      mbFpga(options.clock),
      ctFpga(options.clock),
      relayController(options.clock),
      burdenController(new BurdenController(this)),
      db(std::make_unique<DatabaseHandle>(RootPath::resolve(databaseFile))),
      seqDelayTimer(new QTimer(this)),
      metTimeoutTimer(new QTimer(this)),
      mBoardPowerPin(11),
      ctBoardPowerPin(56),
      lcdPowerSupplyPin(43),
      lvdsEnaPin(44),
      backLighPowerPin(53),
      uartTxEnaPin(91),
      config(KevaruSettingsFiles::readConfigFile()),
      prefs(KevaruSettingsFiles::readPrefsFile()),
      meterTests(*this), ctTests(*this), verifications(*this), siteScan(*this),
      calibrations(*this)
{
    singleton = this;
    connect(&prompt, &OperatorPrompt::changed, this, &KevaruCore::mirrorPrompt, Qt::DirectConnection);
    mBoardPowerPin.setDirection(GPIO_OUT);
    mBoardPowerPin.setValue(GPIO_HIGH);
    for (GPIO* pin : {&ctBoardPowerPin, &lcdPowerSupplyPin, &lvdsEnaPin, &backLighPowerPin})
        pin->setDirection(GPIO_OUT);
    unitEvents = new UnitEvents(status, fixedConfig, prefs, this);
    gotoPowerSaveMode(false);
    status.avgChanResults.resize(10);
    for (QObject* worker : std::initializer_list<QObject*>{MON, MET, STP, WFG}) {
        if (worker && options.ownsWorkers)
            worker->setParent(this);
    }
    seqDelayTimer->setSingleShot(true);
    seqDelayTimer->setTimerType(Qt::PreciseTimer);
    metTimeoutTimer->setInterval(options.metTimeoutMs);
    restartActivity();
    subStateStartMs = nowMs();
    clients->wireSharedRows(this, MET, UI);
    connect(clients, &ClientConnections::clientCountsChanged, this,
            [this](qint32 jsonClients, qint32) { status.numOfJClients = jsonClients; });
    connectWorkers();
}

void KevaruCore::connectWorkers()
{
    if (WFG) {
        connect(WFG, &I_WfgEngine::wfgError, this, &KevaruCore::deviceError);
        connect(WFG, &I_WfgEngine::newWfgCal, this, &KevaruCore::newWfgEngineCal);
        connect(WFG, &I_WfgEngine::newWfgSetup, this, &KevaruCore::newWfgEngineSetup);
        connect(this, &KevaruCore::wfgPowerOnReq, WFG, &I_WfgEngine::powerOn);
        connect(this, &KevaruCore::wfgPowerOffReq, WFG, &I_WfgEngine::powerOff);
        connect(this, &KevaruCore::wfgSetCalibrationReq, WFG, &I_WfgEngine::setCalibration);
    }
    if (MET) {
        connect(MET, &I_MetrologyEngine::metrologyError, this, &KevaruCore::deviceError);
        connect(MET, &I_MetrologyEngine::newMetCal, this, &KevaruCore::newMetEngineCal);
        connect(MET, &I_MetrologyEngine::tdMeasured, this, &KevaruCore::newTdMeasurement);
        connect(MET, &I_MetrologyEngine::fdMeasured, this, &KevaruCore::newFdMeasurement);
        if (WFG) {
            connect(MET, &I_MetrologyEngine::tdMeasured, WFG, &I_WfgEngine::newMetTdData);
            connect(MET, &I_MetrologyEngine::fdMeasured, WFG, &I_WfgEngine::newMetFdData);
        }
        connect(MET, &I_MetrologyEngine::gotPulseSig, this, &KevaruCore::beep);
        connect(MET, &ThreadedWorker::initialized, this, [this] { metTimeoutTimer->start(options.metTimeoutMs); });
        if (STP) {
            connect(MET, &I_MetrologyEngine::newMetCal, STP, &I_StdPulseOutEngine::newMetCal);
            connect(MET, &I_MetrologyEngine::newAcquire, STP, &I_StdPulseOutEngine::newAcquire);
            connect(MET, &I_MetrologyEngine::fdMeasured, STP, &I_StdPulseOutEngine::newFdMeasurement);
        }
        connect(this, &KevaruCore::metSetAdcsEnabledReq, MET, &I_MetrologyEngine::setAdcEnabled);
        connect(this, &KevaruCore::configChanged, MET,
                [met = MET](const KevaruConfig_2_0_0& c, const KevaruFixedConfig&) { met->configChanged(c); });
        connect(this, &KevaruCore::metSetAndStartAcquireReq, MET, &I_MetrologyEngine::setAndStartAcquire);
        connect(this, &KevaruCore::metStopAcquireReq, MET, &I_MetrologyEngine::stopAcquire);
        connect(this, &KevaruCore::setProbeRange, MET, &I_MetrologyEngine::setProbeRange);
        connect(this, &KevaruCore::metSetCalibrationReq, MET, &I_MetrologyEngine::setCalibration);
        connect(this, &KevaruCore::setSumProbeAProbeCRms, MET, &MetrologyEngine::setProbesAsCurrentChansReq);
    }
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
    if (STP)
        connect(this, &KevaruCore::setStdOutPulseReq, STP, &I_StdPulseOutEngine::setStdOutPulse);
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
    // A worker ended here is forgotten, so nothing below reaches it.
    const auto endWorker = [this](auto*& worker) {
        QObject* object = worker;
        if (!options.ownsWorkers || !object || object->parent() == this || object->thread() == thread())
            return;
        QEventLoop waiting;
        connect(object, &QObject::destroyed, &waiting, &QEventLoop::quit);
        QMetaObject::invokeMethod(object, "deleteLater", Qt::QueuedConnection);
        waiting.exec();
        worker = nullptr;
    };
    endWorker(WFG);
    endWorker(MON);
    endWorker(MET);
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

void KevaruCore::answer(const ErrorCodeString& result, const eLambda& retLambda)
{
    callReturnLambda(result, retLambda);
}

// ---------------------------------------------------------------- start-up

void KevaruCore::_initialize()
{
    connectUI();
    setAffinity(1);
    if (rebootMarkerPresent()) {
        startLinuxRebootProcess();
        return;
    }
    loadCompanionCore();
    checkFpga(mbFpga);
    checkFpga(ctFpga);
    prepareDatabase();
    applyConfiguration(config);
    applyPreferences(prefs);
    ComplexSystemCommand::execute(QStringLiteral("xmodmap"), {QStringLiteral("-e"), QStringLiteral("keycode 95 = BackTab")});
    // A lock left by a process that died would keep the first serial port closed.
    CoreStartSteps::removeStaleLock(firstSerialPortLock);
    qInfo() << Q_FUNC_INFO << "Starting workers";
    startWorkers();
    clients->listenJson(options.jsonPort);
    checkPartNumbers();
    emit metSetAdcsEnabledReq(false);
    emit metSetAdcsEnabledReq(true);
    gotoPowerSaveMode(false);
    goIdle();
    showFirstNotice();
    setStdPulseParams(prefs.stdPulseParams, eLambda());
    beep();
    qInfo() << Q_FUNC_INFO << "Core initialized";
}

void KevaruCore::connectUI()
{
    if (!UI)
        return;
    connect(UI, &Iu_MainWindow::gotoIdleModeReq, this, &KevaruCore::gotoIdleMode);
    connect(UI, &u_MainWindow::gotoPulseAlignModeReq, this, &KevaruCore::gotoPulseAlignMode);
    connect(UI, &u_MainWindow::gotoSequenceModeReq, this, &KevaruCore::gotoSequenceMode);
    connect(UI, &Iu_MainWindow::cancelSequenceReq, this, &KevaruCore::cancelSequence);
    connect(UI, &Iu_MainWindow::redoTestReq, this, &KevaruCore::redoTest);
    connect(UI, &Iu_MainWindow::skipCurrentTestReq, this, &KevaruCore::skipCurrentTest);
    connect(UI, &u_MainWindow::setUserPreferencesReq, this, &KevaruCore::setUserPreferences);
    connect(UI, &u_MainWindow::setPulseParamsReq, this, &KevaruCore::setStdPulseParams);
    connect(UI, &Iu_MainWindow::setDateTimeReq, this, &KevaruCore::setDateTime);
    connect(UI, &Iu_MainWindow::setNetworkInfoReq, this, &KevaruCore::setNetworkInfo);
    connect(UI, &u_MainWindow::setStationReq, this, &KevaruCore::setStationInfo);
    connect(UI, &Iu_MainWindow::saveTestResultsReq, this, &KevaruCore::saveTestResults);
    connect(UI, &Iu_MainWindow::removeTestResultFromSequenceResultReq, this,
            &KevaruCore::removeTestResultFromSequenceResult);
    connect(UI, &Iu_MainWindow::beepReq, this, &KevaruCore::beep);
    connect(UI, &u_MainWindow::setProbeRange, this, &KevaruCore::setPhaseProbeRange);
    connect(UI, &u_MainWindow::newTestSessionReq, this, &KevaruCore::newTestSession);
    UI->connectPromptAnswers(this);
    connect(UI, &u_MainWindow::ratioVerificationPopupClosed, this, &KevaruCore::ratioVerificationPopupClosed);
    connect(UI, &Iu_MainWindow::userInteracted, this, &KevaruCore::userInteracted);
    connect(UI, &Iu_MainWindow::resetCalDateReq, this, &KevaruCore::resetCalDate);
    connect(UI, &u_MainWindow::unmountFlashDriveReq, this, &KevaruCore::reqUnmountFlashDrive);
    connect(UI, &u_MainWindow::gotoWfgCalibrationReq, this, &KevaruCore::gotoWfgCalMode);
    connect(UI, &u_MainWindow::gotoAdmCalibrationReq, this, &KevaruCore::gotoAdmCalMode);
    connect(UI, &u_MainWindow::gotoBurdenCalibrationReq, this, &KevaruCore::gotoBurdenCalMode);
    connect(UI, &u_MainWindow::passFailAdmittanceTestResultReq, this, &KevaruCore::passFailAdmittanceTestResult);
    connect(UI, &u_MainWindow::passFailBurdenRatioTestResultReq, this, &KevaruCore::passFailBurdenRatioTestResult);
    connect(UI, &u_MainWindow::passFailCtVerificationTestResultReq, this,
            &KevaruCore::passFailCtVerificationTestResult);
    connect(UI, &u_MainWindow::passFailVtVerificationTestResultReq, this,
            &KevaruCore::passFailVtVerificationTestResult);
    connect(this, &KevaruCore::systemStatusChanged, UI, &u_MainWindow::systemStatusUpdated);
    connect(this, &KevaruCore::userPrefChanged, UI, &u_MainWindow::userPrefUpdated);
    connect(this, &KevaruCore::configChanged, UI, &u_MainWindow::configUpdated);
}

bool KevaruCore::rebootMarkerPresent() const
{
    return CoreStartSteps::rebootMarkerPresent();
}

void KevaruCore::loadCompanionCore()
{
    const ErrorCodeString loaded = CoreStartSteps::loadCompanionCore(m4Image, sharedMemoryClearBytes, options.clock);
    if (loaded.errorCode != ERR_NONE)
        initErrors << loaded;
}

void KevaruCore::checkFpga(I_FpgaController& fpga)
{
    const ErrorCodeString flashed = CoreStartSteps::reprogramIfOutdated(fpga, [this] {
        setPrompt(S::ZV_WAIT_INFO_MSG, QStringLiteral("Initializing FPGA...\r\nDO NOT TURN OF THE DEVICE"));
        emitStatus();
    });
    if (flashed.errorCode != ERR_NONE)
        initErrors << flashed;
}

void KevaruCore::prepareDatabase()
{
    const QString path = db->getDbPath();
    bool archived = false;
    const auto archive = [&] {
        const QString folder = RootPath::resolve(archiveFolder);
        QDir().mkpath(folder);
        const QString copy =
            folder + QStringLiteral("archiveDb-") + QString::number(QDateTime::currentMSecsSinceEpoch()) + QStringLiteral(".db");
        archived = QFile::copy(path, copy);
        if (!archived)
            qWarning() << Q_FUNC_INFO << "Failed to archive" << path << "as" << copy;
    };
    if (QFileInfo::exists(path)) {
        if (db->getSchemaRev() != DatabaseHandle::latestSchemaVersion) {
            qInfo() << "Found old DB, creating archive";
            archive();
        } else if (db->verifySchema().errorCode != ERR_NONE) {
            qInfo() << "Found DB with bad schema, creating archive";
            archive();
        }
    }
    ErrorCodeString result = db->updateToLatestSchema();
    if (result.errorCode == ERR_DB_INTEGRITY || result.errorCode == ERR_DB_UNKNOWN_SCHEMA) {
        db->closeDB();
        qWarning().noquote() << "Failed to update old DB with err:" << result.toString();
        // What the migration found damaged is kept before the file goes.
        if (!archived && QFileInfo::exists(path))
            archive();
        if (QFile::remove(path) || !QFileInfo::exists(path))
            result = db->updateToLatestSchema();
        if (result.errorCode != ERR_NONE) {
            qWarning().noquote() << "Failed to update old DB again with err:" << result.toString();
            initErrors << result;
        }
    } else if (result.errorCode != ERR_NONE) {
        qWarning().noquote() << "Failed to update old DB with err:" << result.toString();
        initErrors << result;
    }
    qInfo().noquote() << "DB:" << db->getSchemaName() << db->getSchemaRev().toString();
}

void KevaruCore::startWorkers()
{
    for (ThreadedWorker* worker : std::initializer_list<ThreadedWorker*>{MON, WFG, STP, MET}) {
        if (!worker)
            continue;
        worker->startWorkerBlocking();
        QCoreApplication::processEvents();
    }
}

void KevaruCore::checkPartNumbers()
{
    if (config.mainBoardPN.toString().isEmpty())
        initErrors << ErrorCodeString(ERR_INTERNAL, QStringLiteral("Set the main board part number!"));
    else if (config.ctBoardPN.toString().isEmpty())
        initErrors << ErrorCodeString(ERR_INTERNAL, QStringLiteral("Set the CT board part number!"));
}

void KevaruCore::showFirstNotice()
{
    constexpr qint64 msPerDay = 86400000;
    if (!initErrors.isEmpty()) {
        QStringList all;
        for (const ErrorCodeString& error : qAsConst(initErrors))
            all << error.toString();
        qCritical().noquote() << Q_FUNC_INFO << all.join(QStringLiteral(", "));
        deviceError(initErrors.first());
    } else if (metCalError.errorCode != ERR_NONE) {
        deviceError(metCalError);
    } else if (wfgCalError.errorCode != ERR_NONE) {
        deviceError(wfgCalError);
    } else if (metCal.serialNo.isEmpty()) {
        setPrompt(S::ZV_WAIT_INFO_MSG, QStringLiteral("This unit needs to be calibrated!\r\nUsing default calibration"));
    } else if (prefs.calDueNotifyDays != -1) {
        const qint64 diff = options.now().msecsTo(metCal.calDate.addYears(1));
        if (diff < qint64(prefs.calDueNotifyDays) * msPerDay) {
            if (diff < 0)
                setPrompt(S::ZV_WAIT_INFO_MSG, QStringLiteral("Calibration due notification:\r\nMetrology calibration was due ")
                                                   + QString::number(diff / -msPerDay) + QStringLiteral(" day(s) ago"));
            else
                setPrompt(S::ZV_WAIT_INFO_MSG, QStringLiteral("Calibration due notification:\r\nMetrology calibration is due in ")
                                                   + QString::number(diff / msPerDay) + QStringLiteral(" day(s)"));
        }
    }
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
    const int channels = std::min(status.avgChanResults.size(), results.chanAvg.size());
    for (int c = 0; c < channels; ++c) {
        MetFdChanStat& to = status.avgChanResults[c];
        const MetFdChanStat& from = results.chanAvg[c];
        to.phase = from.phase;
        to.rmsFund = from.rmsFund;
        to.thd = from.thd;
    }
    for (int p = 0; p < 3; ++p) {
        MetFdPowerStat& to = status.avgPowerResults[p];
        const MetFdPowerStat& from = results.powerAvg[p];
        to.vPhase = from.vPhase;
        to.iPhase = from.iPhase;
        to.phaseDiff = from.phaseDiff;
        to.vThd = from.vThd;
        to.iThd = from.iThd;
        to.vRmsFund = from.vRmsFund;
        to.iRmsFund = from.iRmsFund;
        to.realPowerFund = from.realPowerFund;
        to.reactivePowerFund = from.reactivePowerFund;
        to.apparentPowerFund = from.apparentPowerFund;
        to.realEnergyFund = from.realEnergyFund;
        to.reactiveEnergyFund = from.reactiveEnergyFund;
        to.apparentEnergyFund = from.apparentEnergyFund;
        to.pfFund = from.pfFund;
    }
    processStateMachine();
    missingFdErrorCounter = 0;
    metTimeoutTimer->start(options.metTimeoutMs);
}

void KevaruCore::newTdMeasurement(const MetTdResults& results)
{
    status.metResultsTd = results;
    const int channels = std::min(status.avgChanResults.size(), results.chanAvg.size());
    for (int c = 0; c < channels; ++c) {
        MetFdChanStat& to = status.avgChanResults[c];
        const MetTdChanStat& from = results.chanAvg[c];
        to.acRms = from.acRms;
        to.dc = from.dc;
        to.seconds = from.seconds;
        to.numSamples = from.numSamples;
    }
    for (int p = 0; p < 3; ++p) {
        MetFdPowerStat& to = status.avgPowerResults[p];
        const MetTdPowerStat& from = results.powerAvg[p];
        to.vAcRms = from.vAcRms;
        to.iAcRms = from.iAcRms;
        to.realPower = from.realPower;
        to.reactivePower = from.reactivePower;
        to.apparentPower = from.apparentPower;
        to.realEnergy = from.realEnergy;
        to.reactiveEnergy = from.reactiveEnergy;
        to.apparentEnergy = from.apparentEnergy;
        to.pf = from.pf;
        to.vDc = from.vDc;
        to.iDc = from.iDc;
        to.seconds = from.seconds;
        to.numSamples = from.numSamples;
    }
}

void KevaruCore::processStateMachine()
{
    const QVector<MetFdChan>& inst = status.metResultsFd.chanInst;
    const auto rms = [&](int c) { return c < inst.size() ? inst[c].acRms : 0.0; };
    const bool voltage = rms(0) >= customerVoltageLevel || rms(1) >= customerVoltageLevel
                         || rms(2) >= customerVoltageLevel;
    customerVoltageCounter = voltage ? customerVoltageCounter + 1 : 0;
    const bool driving = relayController.getState() == CtBoardRelayController::CT_BOARD_DRIVE_STATE;
    const bool noCurrent = rms(3) < customerCurrentLevel && rms(4) < customerCurrentLevel
                           && rms(5) < customerCurrentLevel;
    customerCurrentCounter = driving || noCurrent ? 0 : customerCurrentCounter + 1;
    if (customerVoltageCounter != 0 || customerCurrentCounter != 0)
        restartActivity();
    updateProbesAsCurrentChans();

    switch (status.operatingMode) {
    case S::ZV_MODE_IDLE:
        processIdleMode();
        break;
    case S::ZV_MODE_POWER_SAVE:
        processPowerSaveMode();
        break;
    case S::ZV_MODE_PULSE_ALIGN:
        processPulseAlignMode();
        break;
    case S::ZV_MODE_SEQUENCE:
        processSequenceMode();
        break;
    case S::ZV_MODE_EXT_CALIBRATION:
        calibrations.processExternalCalibrationMode();
        break;
    case S::ZV_MODE_WFG_CALIBRATION:
        calibrations.processWfgCalibrationMode();
        break;
    case S::ZV_MODE_ADM_CALIBRATION:
        calibrations.processAdmCalibration();
        break;
    case S::ZV_MODE_BURDEN_CALIBRATION:
        calibrations.processBurdenCalibration();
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

void KevaruCore::updateProbesAsCurrentChans()
{
    // Switching the current channels restarts the acquisition: it waits for
    // idle rather than cut a running count short.
    if (status.operatingMode != S::ZV_MODE_IDLE)
        return;
    bool allProbes = true;
    for (const ProbeCalStruct_1_1_1& probe : status.probes)
        allProbes = allProbes && !probe.getModel().isEmpty();
    const bool probes = allProbes && prefs.probesAsCurrentChans && status.stationInfo.meter.meterForm == 3;
    if (probes == status.probesAsCurrentChans)
        return;
    emit setSumProbeAProbeCRms(probes);
    status.probesAsCurrentChans = probes;
    setAndStartAcquire(0, 0, false);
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
        if (++missingFdErrorCounter > 2) {
            emit metSetAdcsEnabledReq(false);
            emit metSetAdcsEnabledReq(true);
            deviceError(ErrorCodeString(ERR_INTERNAL, QStringLiteral("ADCs are not responding!")));
        }
    }
    processStateMachine();
}

void KevaruCore::processIdleMode()
{
    switch (subState) {
    case 0:
        wfgPowerOffSequence(true);
        restartActivity();
        setSubState(1);
        break;
    case 1:
        if (inactiveMs() > inactivityLimitMs) {
            restartActivity();
            status.operatingMode = S::ZV_MODE_POWER_SAVE;
            gotoPowerSaveMode(true);
        }
        break;
    default:
        qWarning() << Q_FUNC_INFO << "Invalid IDLE mode subState";
        goIdle();
        setPrompt(S::ZV_WAIT_ERROR_MSG, QStringLiteral("Internal error! Unknown IdleMode substate!"));
        break;
    }
}

void KevaruCore::processPowerSaveMode()
{
    if (customerVoltageCounter != 0 || customerCurrentCounter != 0) {
        goIdle();
        return;
    }
    if (inactiveMs() > inactivityLimitMs) {
        restartActivity();
        ComplexSystemCommand::execute(QStringLiteral("reboot"), {});
    }
}

void KevaruCore::gotoPowerSaveMode(bool enabled)
{
    const GPIO_VALUE awake = enabled ? GPIO_LOW : GPIO_HIGH;
    ctBoardPowerPin.setValue(awake);
    lcdPowerSupplyPin.setValue(awake);
    lvdsEnaPin.setValue(awake);
    backLighPowerPin.setValue(enabled ? GPIO_HIGH : GPIO_LOW);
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
    setAndStartAcquire(0, 0, false);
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
    subState = state;
    subStateCounter = 0;
    subStateStartMs = nowMs();
}

// ---------------------------------------------------------------- settings

ErrorCodeString KevaruCore::applyConfiguration(const KevaruConfig_2_0_0& nConfig)
{
    if (status.operatingMode != S::ZV_MODE_IDLE)
        return ErrorCodeString(ERR_BUSY, QStringLiteral("Device is busy! Can only set config in idle mode"));
    KevaruConfig_2_0_0 stamped = nConfig;
    const ErrorCodeString invalid = stamped.isValid();
    if (invalid.errorCode != ERR_NONE)
        return invalid;
    // The converters are clocked for 50 or 60 Hz only: any other default
    // would time every test by a rate the unit does not measure at.
    if (stamped.defaultFrequency != 50.0 && stamped.defaultFrequency != 60.0)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Default frequency must be 50 or 60 Hz"));
    stamped.insertedBy = prefs.userName;
    stamped.insertedDateTime = options.now();
    if (stamped != config) {
        const ErrorCodeString saved = KevaruSettingsFiles::saveConfig(stamped);
        if (saved.errorCode != ERR_NONE)
            return saved;
        qInfo() << Q_FUNC_INFO << "Saving config";
    }
    const bool newFrequency = stamped.defaultFrequency != config.defaultFrequency;
    config = stamped;
    generateFixedConfig();
    newWfgEngineCal(wfgCal);
    clientRecords->setConfig(config, fixedConfig);
    emit configChanged(config, fixedConfig);
    // The idle acquisition keeps the rate it was started with: restarted,
    // the live values follow the new line frequency at once.
    if (newFrequency)
        setAndStartAcquire(0, 0, false);
    return ErrorCodeString();
}

void KevaruCore::setConfiguration(const KevaruConfig_2_0_0& nConfig, const eLambda& retLambda)
{
    answer(applyConfiguration(nConfig), retLambda);
}

ErrorCodeString KevaruCore::applyPreferences(const KevaruPreferences1_0_1& nPrefs)
{
    KevaruPreferences1_0_1 stamped = nPrefs;
    const ErrorCodeString invalid = stamped.isValid();
    if (invalid.errorCode != ERR_NONE)
        return invalid;
    stamped.insertedBy = stamped.userName;
    stamped.insertedDateTime = options.now();
    if (stamped != prefs) {
        const ErrorCodeString saved = KevaruSettingsFiles::savePrefs(stamped);
        if (saved.errorCode != ERR_NONE)
            return saved;
        qInfo() << Q_FUNC_INFO << "Saving prefs";
    }
    prefs = stamped;
    DatabaseHandle::setInsertedByUsername(prefs.userName);
    clientRecords->setPrefs(prefs);
    emit userPrefChanged(prefs);
    return ErrorCodeString();
}

void KevaruCore::setUserPreferences(const KevaruPreferences1_0_1& nPrefs, const eLambda& retLambda)
{
    answer(applyPreferences(nPrefs), retLambda);
}

void KevaruCore::generateFixedConfig()
{
    fixedConfig.softwareRev = KevaruVersion::software();
    QByteArray uname = ComplexSystemCommand::execute(QStringLiteral("uname"), {QStringLiteral("-r")});
    const int nul = uname.indexOf('\0');
    if (nul >= 0)
        uname.truncate(nul);
    fixedConfig.linuxRev = QString::fromUtf8(uname);
    fixedConfig.mbFpgaRev = mbFpga.getFpgaVersion();
    fixedConfig.ctFpgaRev = ctFpga.getFpgaVersion();
    fixedConfig.dbSchemaRev = db->getSchemaRev();
    fixedConfig.deviceModel = QStringLiteral("FEXO. 19");
    fixedConfig.deviceSerial = metCal.serialNo;
    fixedConfig.deviceCalDate = metCal.calDate;
    fixedConfig.technician = metCal.technician;
    fixedConfig.thermalCutoff = 100.0;
    fixedConfig.thermalRestore = 80.0;
    fixedConfig.buildDate = KevaruVersion::buildDate();
    fixedConfig.buildTime = KevaruVersion::buildTime();
}

void KevaruCore::newMetEngineCal(const MetCalibration_3_0_0& cal)
{
    metCal = cal;
    metCalError = CalibrationModes::metVerdict(metCal);
    if (metCalError.errorCode != ERR_NONE)
        return;
    generateFixedConfig();
    newWfgEngineCal(wfgCal);
    clientRecords->setConfig(config, fixedConfig);
    emit configChanged(config, fixedConfig);
}

void KevaruCore::newWfgEngineCal(const WfgCalibration_1_0_0& cal)
{
    wfgCal = cal;
    wfgCalError = CalibrationModes::wfgVerdict(cal, config.ctBoardSN.toString());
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
    if (status.operatingMode != S::ZV_MODE_IDLE)
        return answer(ErrorCodeString(ERR_BUSY, QStringLiteral(
                                                    "Device is busy! Cannot set calibration information while not in Idle Mode")),
                      retLambda);
    if (!initErrors.isEmpty())
        return answer(ErrorCodeString(ERR_INTERNAL, QStringLiteral("Please fix initialization error and reboot.\r\n\r\n")
                                                        + initErrors.first().toString()),
                      retLambda);
    if (metCalError.errorCode != ERR_NONE)
        return answer(ErrorCodeString(ERR_INTERNAL, QStringLiteral("Please fix: MET error and try again.\r\n\r\n")
                                                        + metCalError.toString()),
                      retLambda);
    if (date > options.now().date())
        return answer(ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Please fix: Calibration date can't be set to a future date")),
                      retLambda);
    if (date.year() < 2000)
        return answer(ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Please fix: input year too old!")), retLambda);
    if (technician.isEmpty())
        return answer(ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Please fix: input User can't be blank")), retLambda);
    MetCalibration_3_0_0 cal = metCal;
    cal.calDate = QDateTime(date, QTime(0, 0), Qt::LocalTime);
    cal.technician = technician;
    emit metSetCalibrationReq(cal, true, forwardLambda(retLambda));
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
    const auto refuse = [&](const QString& message) { answer(ErrorCodeString(ERR_INTERNAL, message), retLambda); };
    if (name.isEmpty())
        return refuse(tr("Device name cannot be blank"));
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]+$"));
    if (!plain.match(name).hasMatch())
        return refuse(tr("Device name should no have invalid characters"));
    const QString folder = QStringLiteral("/media/") + name;
    if (!QFileInfo(RootPath::resolve(folder)).isDir())
        return refuse(tr("Device is not mounted"));
    int exitStatus = 0;
    ComplexSystemCommand::execute(QStringLiteral("umount"), {folder}, &exitStatus);
    if (exitStatus != 0) {
        qWarning() << Q_FUNC_INFO << "Failed to unmount USB";
        return refuse(tr("Failed to unmount USB"));
    }
    // The folder is the automounter's, under the root: removed with QDir,
    // never with a shell.
    if (!QDir(RootPath::resolve(folder)).removeRecursively())
        qWarning().noquote() << Q_FUNC_INFO << "Failed to remove " + folder;
    else
        qInfo().noquote() << Q_FUNC_INFO << "Folder " + folder + " has been removed";
    answer(ErrorCodeString(), retLambda);
}

void KevaruCore::setPhaseProbeRange(quint8 chan, quint8 range)
{
    unitEvents->setPhaseProbeRange(chan, range);
}

void KevaruCore::newProbeStatus(quint8 chan, const ProbeCalStruct_1_1_1& probe)
{
    unitEvents->newProbeStatus(chan, probe);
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
    if (!prefs.beeperSound)
        return;
    if (mbFpga.getFpgaVersion() > Version(1, 1, 0, 'r')) {
        mbFpga.beep();
        return;
    }
    if (!beepTimer) {
        beepTimer = new QTimer(this);
        beepTimer->setTimerType(Qt::PreciseTimer);
        connect(beepTimer, &QTimer::timeout, this, &KevaruCore::beepTick);
    }
    if (beepHalfPeriods > maxBeepHalfPeriods)
        return;
    beepHalfPeriods += 2;
    if (!beepTimer->isActive())
        beepTimer->start(beepTickMs);
}

void KevaruCore::beepTick()
{
    if (beepHalfPeriods <= 0) {
        beepTimer->stop();
        return;
    }
    mbFpga.setBuzzerEnabled(beepHalfPeriods % 2 == 0);
    --beepHalfPeriods;
}

void KevaruCore::deviceError(const ErrorCodeString& err)
{
    qWarning().noquote() << Q_FUNC_INFO << sender() << err.toString();
    const bool sequence = status.operatingMode == S::ZV_MODE_SEQUENCE;
    const bool fromWfg = WFG && sender() == WFG;
    const bool admittance = status.activeTestResult.testType() == TestSetup::CtAdmittance;
    const auto restartQuestion = [&](const QString& message, const QString& accept) {
        wfgPowerOffSequence(true);
        status.activeTestResult = GenTestResult(status.activeTestSetup);
        seqErr = err;
        failurePrompt(err.errorCode, message, QStringLiteral("CANCEL"), accept);
        seqErr = err;
    };
    if (err.errorCode == ERR_WFG_FEEDBACK && fromWfg && sequence && admittance)
        return restartQuestion(QStringLiteral("Circuit may be open. Check the test switch, then hit Enter to restart."),
                               QStringLiteral("TRY AGAIN"));
    if (err.errorCode == ERR_WFG_OPEN_CIRCUIT && sequence)
        return restartQuestion(QStringLiteral("Detected an open circuit. Please fix the current cables.\r\nContinue?"),
                               QStringLiteral("CONTINUE"));
    if (err.errorCode == ERR_NONE)
        return;
    if (sequence)
        cancelSequence(err, eLambda());
    else
        goIdle();
    setPrompt(S::ZV_WAIT_ERROR_MSG, err.errorString);
}

// ---------------------------------------------------------------- prompts

void KevaruCore::setPrompt(KevaruStatus::ZV_USER_WAIT_STATE state, const QString& message)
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
            gotoNextTest();
    } else if (answer == OperatorPrompt::StringAnswer) {
        const QString& notes = prompt.stringReply();
        if (prefs.captureTestNotes && message == QLatin1String("Enter the Post test notes.") && !notes.isEmpty())
            status.stationSequenceResults.postTestNotes = notes;
    }
}

// ---------------------------------------------------------------- sequence engine

Service KevaruCore::stationService() const
{
    return Service(status.stationInfo.stationService);
}

ErrorCodeString KevaruCore::runGuards(bool redo) const
{
    if (!initErrors.isEmpty())
        return ErrorCodeString(ERR_INTERNAL, QStringLiteral("Please fix initialization error and reboot.\r\n\r\n")
                                                 + initErrors.first().toString());
    if (metCalError.errorCode != ERR_NONE)
        return ErrorCodeString(ERR_INTERNAL,
                               QStringLiteral("Please fix MET error and try again.\r\n\r\n") + metCalError.toString());
    if (wfgCalError.errorCode != ERR_NONE)
        return ErrorCodeString(ERR_INTERNAL,
                               QStringLiteral("Please fix WFG error and try again.\r\n\r\n") + wfgCalError.toString());
    if (status.unitTooHot)
        return ErrorCodeString(ERR_INTERNAL, QStringLiteral("Unit is too hot right now. Please let it cool off!"));
    const S::ZV_OPERATING_MODE mode = status.operatingMode;
    const bool allowed = mode == S::ZV_MODE_IDLE || mode == S::ZV_MODE_PULSE_ALIGN
                         || (redo && mode == S::ZV_MODE_SEQUENCE);
    if (!allowed)
        return ErrorCodeString(ERR_BUSY, QStringLiteral("Device is busy"));
    return ErrorCodeString();
}

ErrorCodeString KevaruCore::isSequenceApplicable(const Sequence& sequence) const
{
    if (sequence.deviceType != Sequence::FEXO19)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("The selected sequence is not compatible with this device!"));
    const ErrorCodeString invalid = sequence.isValid(false);
    if (invalid.errorCode != ERR_NONE)
        return invalid;
    for (const TestSetup& setup : sequence.setups) {
        // Meter readings and VT ratio and burden have no procedure on this
        // unit: refused here rather than met half-way through a sequence.
        if (setup.testType == TestSetup::MeterReadings || setup.testType == TestSetup::VtRatioAndBurden) {
            const QString name = setup.mtTag.isEmpty() ? TestSetup::toTestTypeString(setup.testType) : setup.mtTag;
            return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Test setup '%1' is a test this unit cannot run").arg(name));
        }
    }
    for (const TestSetup& setup : sequence.setups) {
        if (!setup.isMeterTest())
            continue;
        const ErrorCodeString wrong = verifyWfgSetup(setup.wfgSetupName, setup.wfgSetup);
        if (wrong.errorCode != ERR_NONE)
            return wrong;
    }
    for (const TestSetup& setup : sequence.setups) {
        const bool counted = setup.testType == TestSetup::MeterAccuracy || setup.testType == TestSetup::MeterTimeRun
                             || setup.testType == TestSetup::MeterEnergyDelivery;
        if (!counted || setup.wfgSetupName != QLatin1String("ADV"))
            continue;
        const double seconds = calculateSecondsPerPulse(WfgTarget(setup.wfgSetup), setup.mtMeasureType);
        if (std::fabs(seconds) <= 1000.0 && std::isfinite(seconds))
            continue;
        const QString text = QStringLiteral("Test setup '%1' is invalid because advanced setup will deliver little to no ");
        switch (setup.mtMeasureType) {
        case TestSetup::Wh:
            return ErrorCodeString(ERR_BAD_DATA, text.arg(setup.mtTag) + QStringLiteral("Wh"));
        case TestSetup::VARh:
            return ErrorCodeString(ERR_BAD_DATA, text.arg(setup.mtTag) + QStringLiteral("VARh"));
        case TestSetup::VAh:
            return ErrorCodeString(ERR_BAD_DATA, text.arg(setup.mtTag) + QStringLiteral("VAh"));
        default:
            qWarning() << Q_FUNC_INFO << "This should never happen";
            return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Invalid mType!"));
        }
    }
    return ErrorCodeString();
}

void KevaruCore::gotoSequenceMode(const Sequence& requested, const eLambda& retLambda)
{
    Sequence sequence = requested;
    const Service service = stationService();
    const MeterStation& station = status.stationInfo;
    if (sequence.service == QLatin1String("Universal") || sequence.service.isEmpty())
        sequence.service = station.stationService;
    const ErrorCodeString guard = runGuards(false);
    if (guard.errorCode != ERR_NONE)
        return answer(guard, retLambda);
    if (sequence.service != station.stationService)
        return answer(ErrorCodeString(ERR_BAD_DATA, QStringLiteral("The meter ") + prefs.nomSite
                                                        + QStringLiteral(" has a difference service than the sequence setup")),
                      retLambda);
    const bool noVts = station.vt[0].recordKey == 0 && station.vt[1].recordKey == 0 && station.vt[2].recordKey == 0;
    const bool onlyVtTests = !sequence.setups.isEmpty()
                             && std::all_of(sequence.setups.begin(), sequence.setups.end(),
                                            [](const TestSetup& s) { return s.isVtTest(); });
    if (noVts && onlyVtTests)
        return answer(ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Cannot run a sequence with only VT tests on a ")
                                                        + prefs.nomSite + QStringLiteral(" with no VTs")),
                      retLambda);
    for (int i = 0; i < sequence.setups.size(); ++i) {
        TestSetup& setup = sequence.setups[i];
        setup.testIndex = i;
        if (!setup.isMeterTest())
            continue;
        updateWfgSetup(setup.wfgSetupName, setup.wfgSetup, Service(sequence.service));
        if (setup.mtTolerance == -1)
            setup.mtTolerance = station.meter.meterAccuracyClass;
    }
    if (sequence.tolerance == -1)
        sequence.tolerance = station.meter.meterAccuracyClass;
    const ErrorCodeString applicable = isSequenceApplicable(sequence);
    if (applicable.errorCode != ERR_NONE)
        return answer(applicable, retLambda);

    const bool sameStation = station.recordKey != 0
                             && station.recordKey == status.stationSequenceResults.meterStationKey;
    // A station that was never stored has no key to tell results apart: its
    // results stay until another station is set, so an earlier sequence on
    // it is not lost to a second one.
    const bool keepOpen = sameStation || (station.recordKey == 0 && !ResultSaving::isEmpty(status.stationSequenceResults));
    if (keepOpen && !status.sequence.setups.isEmpty()) {
        const qint32 last = status.sequence.setups.last().testIndex;
        for (int i = 0; i < sequence.setups.size(); ++i) {
            sequence.setups[i].testIndex = last + 1 + i;
            status.sequence.setups.append(sequence.setups[i]);
        }
    } else {
        status.stationSequenceResults =
            SequencePlan::openResult(station, sequence, fixedConfig, prefs.userName, options.now());
        status.sequence = sequence;
    }
    queuedTests = SequencePlan::buildQueue(sequence, station);
    Q_UNUSED(service)
    status.resultsSaved = false;
    status.operatingMode = S::ZV_MODE_SEQUENCE;
    seqErr = ErrorCodeString();
    gotoNextTest();
    answer(ErrorCodeString(), retLambda);
}

void KevaruCore::processSequenceMode()
{
    if (status.userInputState != S::ZV_WAIT_NONE || autoResetRealysAfterWfg)
        return;
    if (seqErr.errorCode != ERR_NONE) {
        const ErrorCodeString error = seqErr;
        seqErr = ErrorCodeString();
        if (const std::optional<qint32> option = prompt.takeMultiOptionReply()) {
            const bool siteScan = status.activeTestResult.isSiteScanTestResult();
            if (siteScan && *option == 0) {
                cancelSequence(ErrorCodeString(ERR_TEST_SKIPPED, QStringLiteral("Skipped")), eLambda());
                return;
            }
            if (siteScan)
                siteScanByPassMinLoad = *option == 2;
        } else if (!prompt.boolReply()) {
            cancelSequence(ErrorCodeString(ERR_TEST_SKIPPED, QStringLiteral("Skipped")), eLambda());
            return;
        } else if (error.errorCode == ERR_WFG_FEEDBACK || error.errorCode == ERR_WFG_OPEN_CIRCUIT) {
            setSubState(0);
        }
    }
    switch (status.activeTestResult.testType()) {
    case TestSetup::MeterAccuracy:
    case TestSetup::MeterTimeRun:
        meterTests.processMeterAccuracyTimeRunTest();
        return;
    case TestSetup::MeterDrive:
        meterTests.processMeterDriveTest();
        return;
    case TestSetup::MeterTimedRegister:
        meterTests.processMeterTimedRegTest();
        return;
    case TestSetup::MeterEnergyDelivery:
        meterTests.processMeterEnergyDeliveryTest();
        return;
    case TestSetup::MeterDemand:
        meterTests.processMeterDemandTest();
        return;
    case TestSetup::CtRatio:
    case TestSetup::CtBurden:
    case TestSetup::CtRatioAndBurden:
        ctTests.processCtBurdenAndRatioTest();
        return;
    case TestSetup::CtAdmittance:
        ctTests.processCtAdmittanceTest();
        return;
    case TestSetup::CtDemagnetization:
        ctTests.processCtDemagTest();
        return;
    case TestSetup::CtVerification:
        verifications.processCtVerificationTest();
        return;
    case TestSetup::VtVerification:
        verifications.processVtVerificationTest();
        return;
    case TestSetup::SiteScanSimple:
    case TestSetup::SiteScanPlus:
        siteScan.processSiteScanTest();
        return;
    default:
        qWarning() << Q_FUNC_INFO << "Invalid test type";
        goIdle();
        setPrompt(S::ZV_WAIT_ERROR_MSG, QStringLiteral("Internal error! Unknown test type!"));
        return;
    }
}

void KevaruCore::gotoNextTest()
{
    if (queuedTests.isEmpty()) {
        qInfo() << Q_FUNC_INFO << "Finished sequence";
        goIdle();
        return;
    }
    if (status.latitude != 0 && status.longitude != 0) {
        status.stationSequenceResults.gpsLatitude = status.latitude;
        status.stationSequenceResults.gpsLongitude = status.longitude;
    }
    status.activeTestSetup = queuedTests.takeFirst();
    status.activeTestResult = GenTestResult(status.activeTestSetup);
    if (status.activeTestResult.isCtTestResult())
        status.activeTestResult.castAsCtTestResult().accClassMultiplier = prefs.defaultMultiplierLimit;
    if (status.activeTestResult.isCtAdmittanceTestResult())
        ctTests.resetAdmittance();
    setSubState(0);
    seqErr = ErrorCodeString();
    setPrompt(S::ZV_WAIT_NONE, QString());
    const TestSetup& run = status.activeTestSetup;
    const bool phased = run.isCtTest() || run.isVtTest();
    qInfo().noquote() << Q_FUNC_INFO << "Starting next test."
                      << "Index:" << run.testIndex << "Itter:" << run.testIterations
                      << (phased ? QStringLiteral("Phase: %1").arg(run.phase) : QString())
                      << "TestType:" << TestSetup::toTestTypeString(run.testType);
}

void KevaruCore::saveActiveTestResultAndGoToNextTest()
{
    status.stationSequenceResults.appendTestResult(status.activeTestResult);
    if (queuedTests.isEmpty()) {
        qInfo() << Q_FUNC_INFO << "Finished sequence";
        beep();
        goIdle();
        if (prefs.captureTestNotes)
            setPrompt(S::ZV_WAIT_FOR_STRING_REPLY, QStringLiteral("Enter the Post test notes."));
        return;
    }
    const TestSetup& finished = status.activeTestSetup;
    const TestSetup& next = queuedTests.first();
    if (finished.testType == TestSetup::MeterDrive
        || (next.testIndex == finished.testIndex && next.testIterations == finished.testIterations)) {
        gotoNextTest();
        return;
    }
    wfgPowerOffSequence(true);
    setAndStartAcquire(0, 0, false);
    const QString message = QStringLiteral("Press CONTINUE to start the next test");
    if (prefs.delayBetweenTests < 1) {
        setPrompt(S::ZV_WAIT_PAUSED, message);
    } else {
        setPrompt(S::ZV_WAIT_DELAY, message);
        seqDelayTimer->start(prefs.delayBetweenTests * 1000);
    }
}

void KevaruCore::fileUnlessHeld(const TestSetup& run, const QString& errorText)
{
    if (status.stationSequenceResults.containsTestResult(run.testIndex, run.testIterations, quint8(run.phase)))
        return;
    GenTestResult skipped(run);
    skipped.testError() = errorText;
    status.stationSequenceResults.appendTestResult(skipped);
}

void KevaruCore::skipCurrentTest(const eLambda& retLambda)
{
    if (status.operatingMode != S::ZV_MODE_SEQUENCE)
        return answer(ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Not in sequence mode")), retLambda);
    const QString text = testErrorText(ErrorCodeString(ERR_TEST_SKIPPED, QStringLiteral("Skipped")));
    const TestSetup running = status.activeTestSetup;
    fileUnlessHeld(running, text);
    while (!queuedTests.isEmpty() && queuedTests.first().testIndex == running.testIndex)
        fileUnlessHeld(queuedTests.takeFirst(), text);
    gotoNextTest();
    answer(ErrorCodeString(), retLambda);
}

void KevaruCore::cancelSequence(const ErrorCodeString& testError, const eLambda& retLambda)
{
    if (status.operatingMode != S::ZV_MODE_SEQUENCE)
        return answer(ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Not in sequence mode")), retLambda);
    const QString text = testErrorText(testError);
    if (status.activeTestSetup.testType != TestSetup::TestTypeUnknown)
        fileUnlessHeld(status.activeTestSetup, text);
    while (!queuedTests.isEmpty())
        fileUnlessHeld(queuedTests.takeFirst(), text);
    MeterStationSequenceResult& results = status.stationSequenceResults;
    results.endTime = options.now();
    results.meterSequenceResult.endTime = results.endTime;
    for (int phase = 0; phase < 3; ++phase) {
        results.ctSequenceResult[phase].endTime = results.endTime;
        results.vtSequenceResult[phase].endTime = results.endTime;
    }
    if (status.latitude != 0 && status.longitude != 0) {
        results.gpsLatitude = status.latitude;
        results.gpsLongitude = status.longitude;
    }
    status.activeTestSetup = TestSetup();
    status.activeTestResult = GenTestResult();
    status.operatingMode = S::ZV_MODE_IDLE;
    gotoIdleMode(retLambda);
}

void KevaruCore::redoTest(qint32 index, qint32 iteration, qint32 redoMode, quint8 phase, const eLambda& retLambda)
{
    const ErrorCodeString guard = runGuards(true);
    if (guard.errorCode != ERR_NONE)
        return answer(guard, retLambda);
    for (const TestSetup& queued : qAsConst(queuedTests)) {
        if (queued.testIndex == index && queued.testIterations == iteration)
            return answer(ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Cannot redo test while it is still in queue!")),
                          retLambda);
    }
    const auto found = std::find_if(status.sequence.setups.begin(), status.sequence.setups.end(),
                                    [index](const TestSetup& s) { return s.testIndex == index; });
    if (found == status.sequence.setups.end())
        return answer(ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Unknown test!")), retLambda);
    if (found->isCtTest() && phase > 2 && redoMode != 1)
        return answer(ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Unknown test!")), retLambda);
    TestSetup copy = *found;
    copy.testIterations = iteration;
    if (copy.isCtTest()) {
        const Service service = stationService();
        QVector<qint32> phases;
        if (redoMode == 1) {
            phases << 0;
            if (service.chan(4).rms() != 0)
                phases << 1;
            if (service.chan(5).rms() != 0)
                phases << 2;
        } else {
            phases << phase;
        }
        const MeterStation stored = db->getMeterStation(status.stationInfo.recordKey, false);
        for (qint32 p : qAsConst(phases)) {
            Ct& ct = status.stationInfo.ct[p];
            const qint32 row = ct.ctDefaultRatioIndex;
            if (row >= 0 && row < ct.ctRatios.size() && row < stored.ct[p].ctRatios.size()
                && stored.ct[p].ctRatios[row].priNoml == 0)
                ct.ctRatios[row].priNoml = 0;
            TestSetup run = copy;
            run.phase = p;
            queuedTests.append(run);
        }
    } else {
        queuedTests.append(copy);
    }
    if (status.operatingMode != S::ZV_MODE_SEQUENCE) {
        status.resultsSaved = false;
        status.operatingMode = S::ZV_MODE_SEQUENCE;
        seqErr = ErrorCodeString();
        gotoNextTest();
    }
    answer(ErrorCodeString(), retLambda);
}

void KevaruCore::setStationInfo(const MeterStation& station, const eLambda& retLambda)
{
    if (status.operatingMode != S::ZV_MODE_IDLE)
        return answer(ErrorCodeString(ERR_BUSY, QStringLiteral("Device is busy! Cannot set meter ") + prefs.nomSite
                                                    + QStringLiteral(" information while test is in progress")),
                      retLambda);
    if (station == status.stationInfo)
        return answer(ErrorCodeString(), retLambda);
    const bool dropsUnsaved = !status.resultsSaved && !ResultSaving::isEmpty(status.stationSequenceResults);
    if (MeterFormInfo(static_cast<unsigned char>(station.meter.meterForm)).sc())
        return answer(ErrorCodeString(ERR_BAD_DATA,
                                      QStringLiteral("Invalid meter form. This unit can only test transformer rated meters")),
                      retLambda);
    const ErrorCodeString invalid = station.isValid(false);
    if (invalid.errorCode != ERR_NONE)
        return answer(invalid, retLambda);
    if (station.recordKey != 0) {
        const MeterStation stored = db->getMeterStation(station.meterStationId);
        if (stored.recordKey != 0 && stored != station)
            return answer(ErrorCodeString(ERR_BAD_DATA, QStringLiteral("This ") + prefs.nomSite
                                                            + QStringLiteral(" does not match the one in the database with the same key")),
                          retLambda);
        if (stored.recordKey == 0) {
            const ErrorCodeString saved = db->saveMeterStation(station);
            if (saved.errorCode != ERR_NONE)
                return answer(saved, retLambda);
        }
    }
    if (dropsUnsaved)
        qWarning().noquote() << Q_FUNC_INFO << "Unsaved results of station" << status.stationInfo.meterStationId
                             << "dropped for" << station.meterStationId;
    status.stationInfo = station;
    status.sequence = Sequence();
    status.stationSequenceResults = MeterStationSequenceResult();
    status.resultsSaved = true;
    setAndStartAcquire(0, 0, false);
    answer(ErrorCodeString(), retLambda);
}

void KevaruCore::databaseUpdated()
{
    if (status.stationInfo.recordKey == 0)
        return;
    const MeterStation stored = db->getMeterStation(status.stationInfo.meterStationId);
    if (stored.recordKey != 0)
        status.stationInfo = stored;
}

// ---------------------------------------------------------------- saving

void KevaruCore::saveTestResults(const eLambda& retLambda)
{
    const ResultSaving::Stamp stamp{prefs.userName, options.now()};
    if (status.operatingMode != S::ZV_MODE_IDLE)
        return answer(ErrorCodeString(ERR_BUSY,
                                      QStringLiteral("Device is busy! Cannot save sequence data while test is in progress.")),
                      retLambda);
    if (ResultSaving::isEmpty(status.stationSequenceResults))
        return answer(ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Can't save an empty sequence result!")), retLambda);
    const ResultSaving::KeyMaker newKey = [] { return DatabaseHandle::generateUniqueKey(); };
    if (status.stationInfo.recordKey == 0) {
        const ResultSaving::NewSite site{prefs.defaultCountry, prefs.defaultState, status.latitude, status.longitude};
        const MeterStation stored = ResultSaving::stationToStore(status.stationInfo, site, stamp, newKey);
        const ErrorCodeString saved = db->saveMeterStation(stored);
        if (saved.errorCode != ERR_NONE)
            return answer(saved, retLambda);
        status.stationInfo = stored;
    }
    MeterStationSequenceResult tree = status.stationSequenceResults;
    ResultSaving::stampTree(tree, status.stationInfo, stamp, newKey);
    const ErrorCodeString saved = db->saveMeterStationSequenceResult(tree);
    if (saved.errorCode == ERR_NONE) {
        status.resultsSaved = true;
        status.stationSequenceResults = tree;
    }
    answer(saved, retLambda);
}

void KevaruCore::removeTestResultFromSequenceResult(qint32 index, qint32 iteration, const eLambda& retLambda)
{
    if (!ResultSaving::removeRun(status.stationSequenceResults, index, iteration))
        return answer(ErrorCodeString(ERR_INTERNAL, QStringLiteral("Failed to find result in status")), retLambda);
    answer(ErrorCodeString(), retLambda);
}

// ---------------------------------------------------------------- test waveforms, generator, acquisition

void KevaruCore::updateWfgSetup(const QString& name, WfgSetup& setup, const Service& service) const
{
    TestWaveforms::updateWfgSetup(name, setup, service, status.stationInfo.meter.meterTA, status.metResultsFd.chanAvg);
}

ErrorCodeString KevaruCore::verifyWfgSetup(const QString& name, const WfgSetup& setup) const
{
    const Service service = stationService();
    if (!service.wfgSetupNames().contains(name))
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Unknonwn wfgSetupName"));
    const ErrorCodeString invalid = setup.isValid(false, service);
    if (invalid.errorCode != ERR_NONE)
        return invalid;
    const double limit = 1.1 * status.stationInfo.meter.meterClass;
    if (setup.rmsIa > limit || setup.rmsIb > limit || setup.rmsIc > limit)
        return ErrorCodeString(ERR_CURRENT_METER_CLASS, QStringLiteral("This meter class can not exceed the given amps"));
    // A direct call: the engine guards the calibration it checks against.
    return WFG ? WFG->verifySetup(setup, eLambda()) : ErrorCodeString();
}

double KevaruCore::calculateTotalPower(const WfgSetup& setup, TestSetup::MeasureType measureType) const
{
    return TestWaveforms::totalPower(setup, measureType, status.stationInfo.meter.meterForm, status.metResultsFd.chanInst);
}

double KevaruCore::calculateSecondsPerPulse(const WfgTarget& target, TestSetup::MeasureType measureType) const
{
    return TestWaveforms::secondsPerPulse(status.stationInfo.meter.meterKt,
                                          calculateTotalPower(WfgSetup(target), measureType));
}

void KevaruCore::wfgPowerOnSequence(const WfgTarget& target, bool resetMetrology, bool errorDetect,
                                    bool applyCorrections, bool enableLineLock)
{
    const WfgSetup setup(target);
    emit wfgPowerOnReq(setup, errorDetect, applyCorrections, applyCorrections, enableLineLock, eLambda());
    status.activeWfgSetup = setup;
    if (resetMetrology) {
        emit metSetAdcsEnabledReq(false);
        emit metSetAdcsEnabledReq(true);
        setAndStartAcquire(0, 0, false);
    }
}

void KevaruCore::wfgPowerOffSequence(bool waitForWfg)
{
    emit wfgPowerOffReq(false, eLambda());
    status.activeWfgSetup = WfgSetup();
    autoResetRealysAfterWfg = waitForWfg;
}

void KevaruCore::newWfgEngineSetup(const WfgSetup& setup)
{
    if (autoResetRealysAfterWfg && setup == WfgSetup()) {
        autoResetRealysAfterWfg = false;
        relayController.enterCustomerState();
        ctFpga.setAdmittanceEnabled(false);
        burdenController->setBurdenEnabled(false);
        burdenController->setBurden(0);
        beep();
    }
    wfgTarget = setup;
}

void KevaruCore::setAndStartAcquire(qint32 pulses, qint32 seconds, bool startAquire)
{
    MetAcquire acquire;
    const MeterFormInfo form(static_cast<unsigned char>(status.stationInfo.meter.meterForm));
    for (int pair = 0; pair < 3; ++pair)
        acquire.powerPair[pair] = form.powerPair(pair);
    const qint32 meterForm = status.stationInfo.meter.meterForm;
    if (prefs.set5sAnd45sPowerPairV2ToVb && (meterForm == 5 || meterForm == 45)) {
        acquire.powerPair[0].v2 = 1;
        acquire.powerPair[2].v2 = 1;
    }
    if (status.probesAsCurrentChans && meterForm == 3) {
        for (MetPowerPair& pair : acquire.powerPair) {
            if (pair.i1 >= 3 && pair.i1 <= 5) {
                pair.ena = true;
                pair.i1 += 3;
            }
        }
    }
    acquire.seconds = seconds;
    acquire.pulses = pulses;
    // A stored configuration from before the check may hold a frequency the
    // converters cannot be clocked for; the line's usual 60 Hz stands in.
    const double frequency = config.defaultFrequency;
    acquire.fundamentalFrequency = frequency == 50.0 || frequency == 60.0 ? frequency : 60.0;
    emit metSetAndStartAcquireReq(acquire, startAquire, eLambda());
    expectedFdsPerSecond = acquire.fundamentalFrequency * 0.25;
}

void KevaruCore::updateMetResults(MetrologyResult& r) const
{
    const MetTdResults& td = status.metResultsTd;
    const MetFdResults& fd = status.metResultsFd;
    const MetTdPowerSummary& t1 = td.powerSum[0];
    const MetTdPowerSummary& t2 = td.powerSum[1];
    const MetTdPowerSummary& t3 = td.powerSum[2];
    r.pp1VRms = t1.vAcRms;
    r.pp2VRms = t2.vAcRms;
    r.pp3VRms = t3.vAcRms;
    r.pp1IRms = t1.iAcRms;
    r.pp2IRms = t2.iAcRms;
    r.pp3IRms = t3.iAcRms;
    r.pp1VPhase = fd.powerSum[0].vPhase;
    r.pp2VPhase = fd.powerSum[1].vPhase;
    r.pp3VPhase = fd.powerSum[2].vPhase;
    r.pp1IPhase = fd.powerSum[0].iPhase;
    r.pp2IPhase = fd.powerSum[1].iPhase;
    r.pp3IPhase = fd.powerSum[2].iPhase;
    r.pp1Wh = t1.realEnergy;
    r.pp2Wh = t2.realEnergy;
    r.pp3Wh = t3.realEnergy;
    r.pp1Varh = t1.reactiveEnergy;
    r.pp2Varh = t2.reactiveEnergy;
    r.pp3Varh = t3.reactiveEnergy;
    r.pp1Vah = t1.apparentEnergy;
    r.pp2Vah = t2.apparentEnergy;
    r.pp3Vah = t3.apparentEnergy;
    r.totalWh = r.pp1Wh + r.pp2Wh + r.pp3Wh;
    r.totalVarh = r.pp1Varh + r.pp2Varh + r.pp3Varh;
    r.totalVah = std::sqrt(r.totalWh * r.totalWh + r.totalVarh * r.totalVarh);
    r.pF = r.totalVah != 0 ? r.totalWh / r.totalVah : 0.0;
    const auto tdRms = [&](int c) { return c < td.chanSum.size() ? td.chanSum[c].acRms : 0.0; };
    const auto fdPhase = [&](int c) { return c < fd.chanSum.size() ? fd.chanSum[c].phase : 0.0; };
    r.rmsVa = tdRms(0);
    r.rmsVb = tdRms(1);
    r.rmsVc = tdRms(2);
    r.rmsIa = tdRms(3);
    r.rmsIb = tdRms(4);
    r.rmsIc = tdRms(5);
    r.phaseVb = fdPhase(1);
    r.phaseVc = fdPhase(2);
    r.phaseIa = fdPhase(3);
    r.phaseIb = fdPhase(4);
    r.phaseIc = fdPhase(5);
    r.seconds = t1.seconds;
    r.frequency = t1.seconds != 0 ? t1.numTds / t1.seconds : r.frequency;
    r.pulses = t1.pulses;
}

bool KevaruCore::relaysInCustomerState() const
{
    return relayController.getState() == CtBoardRelayController::CT_BOARD_CUSTOMER_STATE;
}

void KevaruCore::relaysPerPhase(const WfgTarget& target)
{
    const auto state = [](double rms) {
        return rms != 0 ? CtBoardFpga::RLY_STATE_DRIVE_FROM_LOADBOX : CtBoardFpga::RLY_STATE_CUSTOMER_LOAD;
    };
    relayController.enterRelayState(state(target.rmsIa), state(target.rmsIb), state(target.rmsIc), false);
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
    ErrorCodeString guard = runGuards(false);
    if (guard.errorCode == ERR_BUSY)
        guard = ErrorCodeString(ERR_BUSY, QStringLiteral("Device is busy"));
    if (guard.errorCode != ERR_NONE)
        return answer(guard, retLambda);
    WfgSetup prepared = setup;
    updateWfgSetup(setupName, prepared, stationService());
    const ErrorCodeString wrong = verifyWfgSetup(setupName, prepared);
    if (wrong.errorCode != ERR_NONE)
        return answer(wrong, retLambda);
    status.pulseAlignModePulses = 0;
    status.operatingMode = S::ZV_MODE_PULSE_ALIGN;
    status.activeWfgSetupName = setupName;
    status.activeWfgSetup = prepared;
    setSubState(0);
    answer(ErrorCodeString(), retLambda);
}

void KevaruCore::processPulseAlignMode()
{
    enum { PA_VERIFY, PA_ENTER_CL_STATE, PA_POWER_ON, PA_UPDATE_DRV_STATE, PA_COUNT };
    using R = CtBoardFpga;
    if (status.userInputState != S::ZV_WAIT_NONE)
        return;
    if (seqErr.errorCode != ERR_NONE) {
        seqErr = ErrorCodeString();
        if (!prompt.boolReply()) {
            goIdle();
            return;
        }
    }
    const QString cancel = QStringLiteral("CANCEL");
    const WfgSetup& setup = status.activeWfgSetup;
    switch (subState) {
    case PA_VERIFY:
        if (customerVoltageCounter < 5) {
            failurePrompt(ERR_WRONG_STATE, QStringLiteral("No voltage detected. Connect the unit to the test switches"),
                          cancel, QStringLiteral("TRY AGAIN"));
            return;
        }
        if (setup.rmsIa == 0 && setup.rmsIb == 0 && setup.rmsIc == 0) {
            if (wfgIsOff() && relaysInCustomerState()) {
                if (customerCurrentCounter < 5)
                    failurePrompt(ERR_WRONG_STATE, QStringLiteral("Connect the current cables, and enable customer load to meter"),
                                  cancel, QStringLiteral("CONTINUE"));
                else
                    setSubState(PA_POWER_ON);
            } else {
                wfgPowerOffSequence(false);
                setSubState(PA_ENTER_CL_STATE);
            }
            return;
        }
        if (relaysInCustomerState() && customerCurrentCounter != 0) {
            failurePrompt(ERR_WRONG_STATE, QStringLiteral("Bypass the CTs, connect current jumpers at test switch"), cancel,
                          QStringLiteral("TRY AGAIN"));
            return;
        }
        relayController.enterRelayState(R::RLY_STATE_DRIVE_FROM_LOADBOX, R::RLY_STATE_DRIVE_FROM_LOADBOX,
                                        R::RLY_STATE_DRIVE_FROM_LOADBOX, false);
        setSubState(PA_POWER_ON);
        return;
    case PA_ENTER_CL_STATE:
        if (wfgIsOff()) {
            relayController.enterCustomerState();
            failurePrompt(ERR_WRONG_STATE, QStringLiteral("Connect the current cables, and enable customer load to meter"),
                          cancel, QStringLiteral("CONTINUE"));
            setSubState(PA_VERIFY);
        }
        return;
    case PA_POWER_ON: {
        const WfgSetup active = status.activeWfgSetup;
        wfgPowerOnSequence(WfgTarget(active), true, true, true, true);
        setAndStartAcquire(2147483647, 0, true);
        setSubState(PA_UPDATE_DRV_STATE);
        return;
    }
    case PA_UPDATE_DRV_STATE:
        if (wfgTarget == setup) {
            relaysPerPhase(WfgTarget(setup));
            setSubState(PA_COUNT);
        }
        return;
    case PA_COUNT:
        status.pulseAlignModePulses = status.metResultsFd.powerSum[0].pulses + 1;
        return;
    default:
        qWarning() << Q_FUNC_INFO << "Invalid PA sub state";
        goIdle();
        setPrompt(S::ZV_WAIT_ERROR_MSG, QStringLiteral("Internal error! Unknown error!"));
        return;
    }
}

// ---------------------------------------------------------------- CT and VT results

void KevaruCore::setAndStartAdmittanceAcquire(qint32 phase, qint32 seconds)
{
    MetAcquire acquire;
    acquire.seconds = seconds;
    acquire.pulses = 0;
    acquire.fundamentalFrequency = 60.0;
    acquire.powerPair[0] = MetPowerPair(true, 9, NA, qint8(phase + 3), NA, 1.0);
    emit metSetAndStartAcquireReq(acquire, true, eLambda());
    expectedFdsPerSecond = 60.0 * 0.25;
}

WfgTarget KevaruCore::admittanceTestTone() const
{
    const double engUnits = wfgCal.chan.size() > 3 ? wfgCal.chan[3].engUnits : 0.0;
    const double mask = WFG ? double(WFG->getDatapointMask()) : 0.0;
    return CtTestProcedures::admittanceTone(engUnits != 0 ? mask / engUnits * 0.5714285714285714 : 0.0);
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
