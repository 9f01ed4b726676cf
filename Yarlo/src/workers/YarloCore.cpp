/*
 * Gathers what the metrology engine, the unit monitor and the serial boards report into one
 * status, and turns it into prompts, relay modes, output pins and signals. getInstance builds the
 * core with its workers, and startSteps lists the start-up in the order it depends on. From then
 * on newFdMeasurement drives the loop, or missingFdSignal when results stay away; both call
 * processStateMachine, which publishes the status. Several slots only store into the status and
 * leave the sending to that next pass. Requested mode changes go through enterMode, which can
 * refuse them.
 */
#include "workers/YarloCore.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/drivers/RootPath.h"
#include "Common/drivers/SigActionListener.h"
#include "Common/drivers/SteadyClock.h"
#include "Common/rules/CalibrationDue.h"
#include "Common/drivers/math/euclideanModulo.h"
#include "Linux/drivers/SystemSettings.h"
#include "Linux/drivers/linuxDrivers/ComplexSystemCommand.h"
#include "Linux/workers/CoreStartSteps.h"
#include "Linux/workers/StoredSettings.h"
#include "Linux/drivers/ClientConnections.h"
#include "drivers/ClientWiring.h"
#include "drivers/YarloSettingsFiles.h"
#include "workers/ConsoleModes.h"
#include "workers/ConsoleStartChecks.h"
#include "workers/M4Simulator.h"
#include "workers/TransformerUnderTest.h"
#include "workers/MetrologyEngine.h"
#include "workers/UnitMonitor.h"
#include "workers/YarloComparison.h"
#include "workers/YarloVersion.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTcpSocket>


YarloCore* YarloCore::singleton = nullptr;
const QString YarloCore::rebootMarker = CoreStartSteps::rebootMarker;

namespace {
// Pins are given by their number on the SODIMM connector; the constructor converts each with
// GPIO::sodimToLinux.
constexpr qint32 autoRunDownSodimm = 102;
constexpr qint32 ratioMismatchSodimm = 186;
constexpr qint32 interLockSodimm = 104;
constexpr quint32 sharedRecordBytes = 245848;
const QString boardsPortLock = QStringLiteral("/var/lock/LCK..ttymxc0");
}

namespace {
using S = YarloStatus;
}

// The arguments and the -sim switch count only on the call that builds the core. Later calls hand
// back the existing one and ignore what they are given.
YarloCore* YarloCore::getInstance(double lineFrequency, quint16 jsonPort, quint16 httpPort)
{
    if (!singleton) {
        Parts parts{UnitMonitor::getInstance(), MetrologyEngine::getInstance(), M4Simulator::getInstance(),
                    SerialComm::getInstance()};
        Options options;
        options.simulate = QCoreApplication::arguments().contains(QStringLiteral("-sim"));
        options.lineFrequency = lineFrequency;
        options.httpPort = httpPort;
        options.jsonPort = jsonPort;
        // The pointer is not kept here because the constructor sets singleton itself, in time for
        // the next line to read it.
        new YarloCore(parts, options);
        setupSigActionListener(singleton);
    }
    return singleton;
}

YarloCore::YarloCore(const Parts& parts, const Options& opts)
    : ProgramCore(QStringLiteral("Core"), OperatorPrompt::wireNameTable(YarloStatus::userInputStateValMap.values(),
                                                                             YarloStatus::userInputStateValMap.names())),
      options(opts),
      MON(parts.mon),
      MET(parts.met),
      M4Sim(parts.m4Sim),
      SCM(parts.scm),
      prefs(YarloSettingsFiles::readPrefsFile()),
      config(YarloSettingsFiles::readConfigFile(&serialsMerged)),
      clientRecords(std::make_shared<SharedConsoleRecords>()),
      clients(new ClientConnections(ClientWiring::jsonClients(clientRecords, this),
                                    ClientWiring::httpClients(clientRecords, SCM), this)),
      relayController(std::make_unique<RelayBoardController>(fixedConfig.model.borxType())),
      metTimeoutTimer(new QTimer(this)),
      autoRundownTimer(new QTimer(this)),
      rebootTimer(new QTimer(this)),
      autoRunDownPin(GPIO::sodimToLinux(autoRunDownSodimm)),
      ratioMismatchPin(GPIO::sodimToLinux(ratioMismatchSodimm)),
      interLockPin(GPIO::sodimToLinux(interLockSodimm))
{
    singleton = this;
    // A direct connection runs mirrorPrompt inside the signal, so the status holds the new prompt
    // at once. deviceError counts on this when it logs userInputStateMsg straight after setPrompt.
    connect(&prompt, &OperatorPrompt::changed, this, &YarloCore::mirrorPrompt, Qt::DirectConnection);
    // Started once; checkForBoraltErrors hands the time elapsed since this point to the fault
    // check as its clock.
    boraltErrorTimer.start();
    // All three outputs begin low. The interlock stays low until the last start step raises it.
    for (GPIO* pin : {&autoRunDownPin, &ratioMismatchPin, &interLockPin}) {
        pin->setDirection(GPIO_OUT);
        pin->setValue(GPIO_LOW);
    }
    for (QObject* worker : std::initializer_list<QObject*>{MON, MET, M4Sim, SCM})
        worker->setParent(this);
    clients->wireSharedRows(this, MET);
    // The clients' threads run on processor core 0 with the window, not on the core's core 1.
    clients->setClientThreadCore(0);
    connectWorkers();
    metTimeoutTimer->setInterval(options.metTimeoutMs);
    autoRundownTimer->setSingleShot(true);
    autoRundownTimer->setInterval(options.autoRundownMs);
    rebootTimer->setSingleShot(true);
}

void YarloCore::connectWorkers()
{
    // The deletion chain: each worker goes in its own thread after the one
    // before it, and the program ends when the last is gone.
    connect(this, &QObject::destroyed, SCM, &QObject::deleteLater);
    connect(SCM, &QObject::destroyed, MET, &QObject::deleteLater);
    connect(MET, &QObject::destroyed, MON, &QObject::deleteLater);
    connect(MON, &QObject::destroyed, M4Sim, &QObject::deleteLater);
    if (options.quitWhenWorkersGone)
        connect(M4Sim, &QObject::destroyed, qApp, &QCoreApplication::quit);

    connect(MET, &I_MetrologyEngine::metrologyError, this, QOverload<const ErrorCodeString&>::of(&YarloCore::deviceError));
    connect(MET, &I_MetrologyEngine::newMetCal, this, &YarloCore::newMetEngineCal);
    connect(MET, &I_MetrologyEngine::fdMeasured, this, &YarloCore::newFdMeasurement);
    connect(MET, &SampleRingMetrologyEngine::samplesLost, this, &YarloCore::samplesLost);
    connect(MET, &I_MetrologyEngine::gotPulseSig, this, &YarloCore::beep);
    // The timer first runs when the engine is initialized, so the engine's own start does not
    // count as missing results. It is not single-shot: it fires every metTimeoutMs until a result
    // restarts it.
    connect(MET, &ThreadedWorker::initialized, this, [this] { metTimeoutTimer->start(options.metTimeoutMs); });
    connect(MON, &UnitMonitor::monitorError, this, QOverload<const ErrorCodeString&>::of(&YarloCore::deviceError));
    connect(MON, &UnitMonitor::newTemperatures, this, &YarloCore::newTemperatures);
    connect(MON, &UnitMonitor::newTemperatures, MET, &MetrologyEngine::updateTemperatures);
    connect(MON, &UnitMonitor::newEthernetIP, this, &YarloCore::newEthernetInfo);
    connect(SCM, &SerialComm::scmError, this,
            QOverload<const ErrorCodeString&, SerialComm::SCM_BOARD>::of(&YarloCore::deviceError));
    connect(SCM, &SerialComm::criticalBoardError, this, &YarloCore::criticalBoardError);
    connect(SCM, QOverload<const SerialCommActiveCompStatus&>::of(&SerialComm::newBoardStatus), this,
            &YarloCore::newSerialCommActiveCompStatus);
    connect(SCM, QOverload<const SerialCommActiveBurdenStatus&>::of(&SerialComm::newBoardStatus), this,
            &YarloCore::newSerialCommActiveBurdenStatus);
    connect(this, &YarloCore::metSetAdcsEnabled, MET, &I_MetrologyEngine::setAdcEnabled);
    connect(this, &YarloCore::metSetAcquire, MET, &I_MetrologyEngine::setAndStartAcquire);
    connect(this, &YarloCore::sendData, SCM, &SerialComm::sendResultsData);
    connect(this, &YarloCore::systemStatusChanged, SCM, &SerialComm::onSystemStatusChange);
    connect(this, &YarloCore::userPrefChanged, SCM, &SerialComm::onPrefsUpdated);
    connect(this, &YarloCore::configChanged, SCM, &SerialComm::onConfigsUpdated);
    // Each lambda holds its own shared pointer to the records instead of reaching through the
    // core. With clients as the context object, Qt drops these connections when clients is
    // destroyed.
    connect(this, &YarloCore::systemStatusChanged, clients,
            [records = clientRecords](const YarloStatus& status) { records->setStatus(status); });
    connect(this, &YarloCore::userPrefChanged, clients,
            [records = clientRecords](const YarloPreferences& prefs) { records->setPrefs(prefs); });
    connect(this, &YarloCore::configChanged, clients,
            [records = clientRecords](const YarloConfig& config, const YarloFixedConfig& fixedConfig) {
                records->setConfig(config, fixedConfig);
            });
    // The counts are only stored; clients see them with the next emitStatus.
    connect(clients, &ClientConnections::clientCountsChanged, this, [this](qint32 json, qint32 http) {
        status.numOfJClients = json;
        status.numOfHClients = http;
    });
    connect(metTimeoutTimer, &QTimer::timeout, this, &YarloCore::missingFdSignal);
    // Ends the pulse that startAutoRundownPulse began.
    connect(autoRundownTimer, &QTimer::timeout, this, [this] { autoRunDownPin.setValue(GPIO_LOW); });
    connect(rebootTimer, &QTimer::timeout, this, [] { ComplexSystemCommand::execute(QStringLiteral("reboot"), {}); });
}

YarloCore::~YarloCore()
{
    interLockPin.setValue(GPIO_LOW);
    clients->closeAll(); // stops listening and asks every client to disconnect
    // Comes before the FPGA is disabled, because an accepted mode change still switches relays and
    // asks for the converters.
    enterMode(ConsoleModes::request(S::YRL_MODE_NORMAL));
    mbFpga.setFpgaEnabled(false);
    // Each constructor call takes over singleton, so an older core must not clear a pointer that
    // already names a newer one.
    if (singleton == this)
        singleton = nullptr;
}

bool YarloCore::jsonServerListening() const
{
    return clients->isJsonListening();
}

quint16 YarloCore::jsonServerPort() const
{
    return clients->jsonServerPort();
}

bool YarloCore::httpServerListening() const
{
    return clients->isHttpListening();
}

quint16 YarloCore::httpServerPort() const
{
    return clients->httpServerPort();
}

// ---------------------------------------------------------------- start-up

QVector<ProgramCore::StartStep> YarloCore::startSteps()
{
    // The order carries dependencies. The port lock is dealt with before the workers start,
    // because the serial boards need that port. The stored settings follow the workers, so their
    // signals go to started workers. The plausibility check reads metCal, which newMetEngineCal
    // fills once the engine runs. The notice comes last, so it can show what the earlier steps
    // collected in initErrors.
    return {
        step(QStringLiteral("serial getty"), [this] { disableSerialGetty(); }),
        processorStep(),
        rebootMarkerStep(),
        companionCoreStep(CoreStartSteps::companionCoreImage, sharedRecordBytes, SteadyClock::shared()),
        fpgaCheckStep(mbFpga,
                      [this] {
                          setPrompt(S::YRL_WAIT_INFO_MSG, QStringLiteral("Initializing FPGA...\r\nDO NOT TURN OF THE DEVICE"));
                          // No measuring loop is running yet to publish the prompt, so the status
                          // is sent explicitly.
                          emitStatus();
                      }),
        step(QStringLiteral("serials file"), [this] { migrateSerialsFile(); }),
        keyMapStep(),
        // A lock left by a process that died would keep the boards' port closed.
        staleLockStep(boardsPortLock),
        step(QStringLiteral("workers"),
             [this] {
                 startWorkers();
                 // JSON clients are admitted once the workers have started. HTTP waits for the
                 // next step, since applyPreferences reads from the preferences whether to listen.
                 clients->listenJson(options.jsonPort);
             }),
        step(QStringLiteral("stored settings"), [this] { applySettings(); }),
        step(QStringLiteral("plausibility"), [this] { checkPlausibility(); }),
        step(QStringLiteral("measuring"), [this] { startMeasuring(); }),
        step(QStringLiteral("first notice"),
             [this] {
                 showFirstProblem();
                 // Raised only here, after every other step has had its turn; the destructor
                 // lowers it first.
                 interLockPin.setValue(GPIO_HIGH);
                 beep();
             }),
    };
}

void YarloCore::disableSerialGetty()
{
    // The boards' bus and the printer line must not carry a login prompt.
    for (const char* getty : {"serial-getty@ttymxc0", "serial-getty@ttymxc1"})
        ComplexSystemCommand::execute(QStringLiteral("systemctl"), {QStringLiteral("disable"), QString::fromLatin1(getty)});
}

// Deletes the serials file only after its numbers are merged and the configuration holding them is
// stored. A failure on the way leaves the file in place, so the next start can try again.
void YarloCore::migrateSerialsFile()
{
    if (!YarloSettingsFiles::hasReadableSerialsFile())
        return;
    if (!serialsMerged) {
        // The numbers it holds are not in the configuration: keep it for the next start.
        qWarning() << Q_FUNC_INFO << "Keeping" << YarloSettingsFiles::serialsFile << "until it can be merged";
        return;
    }
    const ErrorCodeString applied = applyConfiguration(config);
    if (applied.errorCode != ERR_NONE) {
        keepInitError(applied);
        return;
    }
    keepInitError(YarloSettingsFiles::removeSerialsFile());
}

void YarloCore::startWorkers()
{
    qInfo() << Q_FUNC_INFO << "Starting workers";
    // The simulator runs only with -sim, and is started ahead of the workers below.
    if (options.simulate)
        M4Sim->startWorkerBlocking();
    for (ThreadedWorker* worker : std::initializer_list<ThreadedWorker*>{MON, MET, SCM}) {
        worker->startWorkerBlocking();
        // Starting blocks this thread, so signals the worker has queued for the core are delivered
        // here, before the next worker starts. A calibration among them reaches newMetEngineCal
        // before later steps read metCal.
        QCoreApplication::processEvents();
    }
}

void YarloCore::applySettings()
{
    applyConfiguration(config);
    applyPreferences(prefs);
}

void YarloCore::checkPlausibility()
{
    // Whatever is found joins initErrors, which makes startHoldAndMeasure refuse and gives
    // showFirstProblem something to show.
    initErrors << ConsoleStartChecks::plausibility(metCal, config, fixedConfig);
}

void YarloCore::startMeasuring()
{
    // The acquisition first: it clocks the converters for the line, which
    // then start at that clock rather than at 60 Hz for a moment.
    setAcquire();
    // These signals and the acquisition go to the same engine, so they are handled in the order
    // sent. Off and then on makes the converters start afresh with the new setting.
    emit metSetAdcsEnabled(false);
    emit metSetAdcsEnabled(true);
    enterMode(ConsoleModes::request(S::YRL_MODE_NORMAL));
}

// Passes on a single problem: the first start-up error, else the calibration error, else the
// calibration notice. The log gets all start-up errors first, because the later ones are not shown
// to the operator.
void YarloCore::showFirstProblem()
{
    if (!initErrors.isEmpty()) {
        for (const ErrorCodeString& error : qAsConst(initErrors))
            qCritical().noquote() << Q_FUNC_INFO << error.toString();
        deviceError(initErrors.first());
        return;
    }
    if (hasMetCalError()) {
        deviceError(metCalError);
        return;
    }
    const QString notice = CalibrationDue::notice(metCal.calDate, prefs.calDueNotifyDays, QDateTime::currentDateTime());
    if (!notice.isEmpty())
        setPrompt(S::YRL_WAIT_INFO_MSG, notice);
}

void YarloCore::startLinuxRebootProcess()
{
    const ErrorCodeString reboot(ERR_CORE_REBOOT_NEEDED, QStringLiteral("Reboot required. Shutting down..."));
    // Recorded as a start-up error so that startHoldAndMeasure refuses new runs during the
    // rebootDelayMs before the restart.
    initErrors << reboot;
    deviceError(reboot);
    metTimeoutTimer->start(options.metTimeoutMs);
    rebootTimer->start(options.rebootDelayMs);
}

// ---------------------------------------------------------------- modes

bool YarloCore::isMeasuring() const
{
    // One live reading above the threshold is enough, even when the other is zero. A reading
    // exactly at the threshold does not count.
    const double threshold = fixedConfig.model.hamMinRef();
    return status.boraltLive.rmsRef > threshold || status.boraltLive.rmsTutMeasured > threshold;
}

ErrorCodeString YarloCore::initRefusal() const
{
    return initErrorRefusal(QStringLiteral("Please fix initialization error and reboot.\r\n\r\n"));
}

ErrorCodeString YarloCore::modeRefusal(const ConsoleModes::Request& request) const
{
    // Takes a snapshot of the unit for ConsoleModes::refusal to judge. The status must therefore
    // be up to date before a mode is requested; newTemperatures stores unitTooHot first for that
    // reason.
    ConsoleModes::Unit unit;
    unit.model = &fixedConfig.model;
    unit.initRefusal = initErrors.isEmpty() ? ErrorCodeString() : initRefusal();
    unit.metCalError = metCalError;
    unit.tooHot = status.unitTooHot;
    unit.measuring = isMeasuring();
    return ConsoleModes::refusal(request, unit);
}

// A refused request returns before anything changes, so mode, prompt and relays stay as they were.
// An accepted one clears the prompt, so a caller with a message must call setPrompt afterwards, as
// newTemperatures does.
ErrorCodeString YarloCore::enterMode(const ConsoleModes::Request& request)
{
    const ErrorCodeString refused = modeRefusal(request);
    if (refused.errorCode != ERR_NONE)
        return refused;
    // Asking for the mode the unit is in (the options page does so on every
    // save) keeps a held summary; any other change discards it.
    const bool keepHeld = request.mode == status.operatingMode && status.holdAndMeasureMode == S::YRL_HAM_HOLDING;
    // keepHeld has to be worked out before this assignment, after which the two modes are always
    // equal. Only a held summary is kept: an accepted request for the same mode in the middle of a
    // run still ends that run.
    status.operatingMode = request.mode;
    if (!keepHeld)
        status.holdAndMeasureMode = S::YRL_HAM_IDLE;
    setPrompt(S::YRL_WAIT_NONE, QString());
    relayController->setRelayBoard(request.relayMode);
    if (fixedConfig.model == YarloModel::model_Boralt_A1X()) {
        if (request.mode == S::YRL_MODE_NORMAL)
            ratioMismatchPin.setValue(GPIO_LOW);
        else if (request.mode == S::YRL_MODE_DEMAG)
            ratioMismatchPin.setValue(GPIO_HIGH);
    }
    // Sent on every accepted change, including a repeat of the present mode; true alone restarts
    // the converters, as at a threshold crossing.
    emit metSetAdcsEnabled(true);
    return ErrorCodeString();
}

// The mode slots from here on differ only in the request they build. The client receives
// enterMode's result, either the refusal or no error.
void YarloCore::gotoNormalMode(const eLambda& retLambda)
{
    answer(enterMode(ConsoleModes::request(S::YRL_MODE_NORMAL)), retLambda);
}

void YarloCore::goto1ARefMode(const eLambda& retLambda)
{
    answer(enterMode(ConsoleModes::request(S::YRL_MODE_1A_REF)), retLambda);
}

void YarloCore::gotoDemagMode(const eLambda& retLambda)
{
    answer(enterMode(ConsoleModes::request(S::YRL_MODE_DEMAG)), retLambda);
}

void YarloCore::gotoRatioMisMatchMode(const eLambda& retLambda)
{
    answer(enterMode(ConsoleModes::request(S::YRL_MODE_RATIO_MISMATCH)), retLambda);
}

void YarloCore::gotoExternalCalMode(const eLambda& retLambda)
{
    answer(enterMode(ConsoleModes::request(S::YRL_MODE_EXT_CALIBRATION)), retLambda);
}

void YarloCore::gotoExternalCal1AMode(const eLambda& retLambda)
{
    answer(enterMode(ConsoleModes::request(S::YRL_MODE_EXT_CALIBRATION_1A)), retLambda);
}

void YarloCore::setAcquire()
{
    MetAcquire acquire;
    acquire.referenceChannel = 0;
    // Joins index 0 with 3, 1 with 4 and 2 with 5.
    for (int pair = 0; pair < 3; ++pair)
        acquire.powerPair[pair] = MetPowerPair(true, pair, -99, true, pair + 3, -99, true, 1.0);
    acquire.referencePowPair = 0;
    acquire.useMeteringPhasors = false;
    acquire.fundamentalFrequency = options.lineFrequency;
    // The result arrives through this callback, after setAcquire may have returned. A failure is
    // only logged, so the start-up goes on.
    emit metSetAcquire(acquire, false, [](const ErrorCodeString& result) {
        if (result.errorCode != ERR_NONE)
            qWarning().noquote() << Q_FUNC_INFO << "Failed to set Acquite struct to MET: " + result.toString();
    });
}

void YarloCore::rebuildRelayController()
{
    const YarloModel::BORX_TYPE type = fixedConfig.model.borxType();
    relayController = std::make_unique<RelayBoardController>(type);
}

void YarloCore::newMetEngineCal(const MetCalibration& nCal)
{
    // metCal is replaced even by an invalid calibration. The two early returns below leave
    // fixedConfig on the former model and send no configuration; metCalError then tells the fault
    // check and the mode checks.
    metCal = nCal;
    metCalError = metCal.isValid();
    if (hasMetCalError())
        return;
    if (!YarloModel::allYarloModelNames.contains(metCal.model)) {
        metCalError = ErrorCodeString(ERR_INTERNAL, QStringLiteral("Metrology calibration is invalid - cal.model is invalid"));
        return;
    }
    // The calibration names the model: the fixed configuration, the relay
    // board and the channels to check all follow the new one.
    const YarloModel::BORX_TYPE previousType = fixedConfig.model.borxType();
    // The previous type had to be read first, because this call replaces fixedConfig.model with
    // the one named by metCal.
    generateFixedConfig();
    if (fixedConfig.model.borxType() != previousType) {
        // The relays of the present mode may not exist on the other type.
        status.operatingMode = S::YRL_MODE_NORMAL;
        status.holdAndMeasureMode = S::YRL_HAM_IDLE;
        rebuildRelayController();
    }
    const bool vt = fixedConfig.model.borxType() == YarloModel::VoltageComparator;
    // A voltage comparator is checked on channels 0 to 2, the other type on 3 to 5. A coefficient
    // of exactly 1.0 counts as uncalibrated, and channels beyond the calibration's list are
    // skipped.
    const int first = vt ? 0 : 3;
    for (int c = first; c < first + 3; ++c) {
        if (c < metCal.chan.size() && metCal.chan[c].engCoef[1] == 1.0) {
            // Unlike the early returns above, this error still lets the configuration go out,
            // since the model itself is known.
            metCalError = ErrorCodeString(ERR_INTERNAL, QStringLiteral("Metrology is not calibrated!"));
            break;
        }
    }
    emitConfig();
}

// ---------------------------------------------------------------- settings

ErrorCodeString YarloCore::applyConfiguration(const YarloConfig& nConfig)
{
    const ErrorCodeString busy = busyRefusal(QStringLiteral("Device is busy! Can only set config in idle mode"));
    if (busy.errorCode != ERR_NONE)
        return busy;
    // At start-up nConfig is config itself, so both references name one object. The steps below
    // read config and therefore run only when apply reports success.
    const ErrorCodeString applied = StoredSettings::apply<YarloConfig>(
        config, nConfig, prefs.userName, QDateTime::currentDateTime(), &YarloSettingsFiles::saveConfig);
    if (applied.errorCode != ERR_NONE)
        return applied;
    // Must precede the relay controller, which is built for the type found in fixedConfig.model.
    generateFixedConfig();
    rebuildRelayController();
    emitConfig();
    return ErrorCodeString();
}

void YarloCore::setConfiguration(const YarloConfig& nConfig, const eLambda& retLambda)
{
    answer(applyConfiguration(nConfig), retLambda);
}

ErrorCodeString YarloCore::applyPreferences(const YarloPreferences& nPrefs)
{
    // The change is filed under the name in the new preferences, whereas a configuration change
    // uses the name already in force.
    const ErrorCodeString applied = StoredSettings::apply<YarloPreferences>(
        prefs, nPrefs, nPrefs.userName, QDateTime::currentDateTime(), &YarloSettingsFiles::savePrefs);
    if (applied.errorCode != ERR_NONE)
        return applied;
    // The HTTP server follows the preference on every successful save, and this is also what first
    // opens it at start-up.
    clients->setHttpListening(prefs.enableHttpServer, options.httpPort);
    emit userPrefChanged(prefs);
    return ErrorCodeString();
}

void YarloCore::setUserPreferences(const YarloPreferences& nPrefs, const eLambda& retLambda)
{
    answer(applyPreferences(nPrefs), retLambda);
}

// Must run again whenever metCal changes, because the serial number, model and calibration date
// are copied from it. It sends nothing: the callers follow it with emitConfig.
void YarloCore::generateFixedConfig()
{
    fixedConfig.softwareRev = YarloVersion::software();
    fixedConfig.linuxRev = QString::fromUtf8(ComplexSystemCommand::execute(QStringLiteral("uname"), {QStringLiteral("-r")}));
    fixedConfig.mbFpgaRev = mbFpga.getFpgaVersion();
    fixedConfig.deviceSerial = metCal.serialNo;
    fixedConfig.deviceModel = metCal.model;
    fixedConfig.deviceCalDate = metCal.calDate;
    fixedConfig.model = YarloModel(metCal.model);
    fixedConfig.buildDate = YarloVersion::buildDate();
    fixedConfig.buildTime = YarloVersion::buildTime();
}

SerialMcDeviceInfo YarloCore::createDeviceInfo(quint8 address, const McDeviceData& devData, const McSwRevName& running)
{
    return SerialMcDeviceInfo(address, devData, running);
}

QString YarloCore::getBoardNameFromType(SerialComm::SCM_BOARD boardType)
{
    return ConsoleBoards::boardName(boardType);
}

void YarloCore::setDateTime(const QDateTime& dateTime, const QString& timezone, const eLambda& retLambda)
{
    answer(SystemSettings::setDateTime(dateTime, timezone), retLambda);
}

void YarloCore::setNetworkInfo(const Network& network, const eLambda& retLambda)
{
    answer(SystemSettings::setNetworkInfo(network), retLambda);
}

void YarloCore::newEthernetInfo(const Network& network)
{
    if (network == status.ethernet)
        return;
    // Must come before the assignment, since it needs the old address to find the clients still
    // connected through it.
    clients->disconnectClientsOn(status.ethernet.toInt());
    status.ethernet = network;
}

void YarloCore::emitConfig()
{
    emit configChanged(config, fixedConfig);
}

// ---------------------------------------------------------------- comparison loop

void YarloCore::newFdMeasurement(const MetFdResults& results)
{
    const YarloModel& model = fixedConfig.model;
    // A result turned away here does not restart metTimeoutTimer either, so a stream of such
    // results ends up in missingFdSignal like no results at all.
    if (!YarloComparison::hasChannels(results, model)) {
        qWarning() << Q_FUNC_INFO << "Result without the model's channels:" << results.chanInst.size();
        return;
    }
    status.metResults = results;
    const YarloComparison comparison(results, model, status.lowVoltageReference);
    status.thdRef = comparison.thdRef;
    status.thdError = comparison.thdError;
    status.thdTutMeas = comparison.thdTutMeas;
    status.boraltLive = comparison.boralt;
    boraltStatsCalcLive.computeStats(status.boraltLive);
    status.boraltAvg = boraltStatsCalcLive.getAverage();
    status.boraltStd = boraltStatsCalcLive.getStdev();
    // Kept for the next result: a burden reading of 1.5 lies between the two limits and leaves the
    // range as it was, so it needs this memory.
    status.lowVoltageReference = comparison.lowVoltageReference;
    status.burdenLive = comparison.burden;
    burdenStatsCalcLive.computeStats(status.burdenLive);
    status.burdenAvg = burdenStatsCalcLive.getAverage();
    status.burdenStd = burdenStatsCalcLive.getStdev();
    status.burdenAvg.impedancePhase = wrapPhase180(status.burdenAvg.impedancePhase);
    status.burdenStd.impedancePhase = wrapPhase180(status.burdenStd.impedancePhase);

    // Both checks read the status, so they come after the new values are stored. They also come
    // before processStateMachine: a fault idles the run first, and step no longer finds it under
    // way when it handles this result.
    const ErrorCodeString boraltError = checkForBoraltErrors();
    const ErrorCodeString boardError = boards.criticalError(status, fixedConfig.model);
    if (boraltError.errorCode != ERR_NONE) {
        // A comparison fault outranks a board error and is the only one of the two that starts the
        // rundown pulse. While the fault lasts, each result starts the pulse again.
        startAutoRundownPulse();
        beep();
        stopRunningHoldAndMeasure();
        setPrompt(S::YRL_WAIT_MEASURE_ERROR_MSG, boraltError.errorString);
    } else if (boardError.errorCode != ERR_NONE) {
        beep();
        stopRunningHoldAndMeasure();
        setPrompt(S::YRL_WAIT_MEASURE_ERROR_MSG, boardError.errorString);
    } else if (status.userInputState == S::YRL_WAIT_MEASURE_ERROR_MSG) {
        // A result without faults withdraws only the prompt that a faulty one raised. Other
        // errors, such as disconnected boards, stay until something else replaces them.
        setPrompt(S::YRL_WAIT_NONE, QString());
    }
    processStateMachine(true);

    // Every crossing of the threshold, up or down, restarts the converters once.
    if (!hasMetCalError()) {
        // With a threshold of 1, going from 0.9 to 1.1 restarts the converters and going on to 1.2
        // does not.
        const bool wasAbove = prevBoraltInst.rmsRef >= model.hamMinRef();
        const bool isAbove = status.boraltLive.rmsRef >= model.hamMinRef();
        if (wasAbove != isAbove)
            emit metSetAdcsEnabled(true);
    }
    // Stored after the comparison above, and also while the calibration is invalid, so the next
    // result is compared with its direct predecessor.
    prevBoraltInst = status.boraltLive;
    // Only consecutive time-outs add up: one usable result clears the count and gives the engine a
    // full metTimeoutMs again.
    missingFdErrorCounter = 0;
    metTimeoutTimer->start(options.metTimeoutMs);
}

bool YarloCore::runInProgress() const
{
    return HoldAndMeasure::runInProgress(status);
}

void YarloCore::samplesLost()
{
    // Without a run there is no summary the gap could spoil, so the loss passes without a prompt.
    if (!runInProgress())
        return;
    qWarning() << Q_FUNC_INFO << "Hold and measure stopped";
    stopRunningHoldAndMeasure();
    setPrompt(S::YRL_WAIT_ERROR_MSG, QStringLiteral("Critical Error: samples were lost while measuring!"));
}

ErrorCodeString YarloCore::checkForBoraltErrors()
{
    // The reading is copied from the status, so newFdMeasurement has to store the live values and
    // distortions before it calls this. The temperatures are those of the latest monitor report.
    BoraltFaultCheck::Reading reading;
    reading.live = status.boraltLive;
    reading.thdRef = status.thdRef;
    reading.thdTut = status.thdTutMeas;
    reading.temperatures = status.temperatures;
    reading.mode = status.operatingMode;
    reading.calibrationInvalid = hasMetCalError();
    return boraltFaults.check(reading, fixedConfig.model, boraltErrorTimer.elapsed());
}

void YarloCore::processStateMachine(bool newResult)
{
    // newResult is true for a fresh measurement and false for a time-out, so the run is stepped
    // even when no data arrives.
    switch (holdAndMeasure.step(status, fixedConfig.model, newResult)) {
    case HoldAndMeasure::SummaryComplete:
        if (prefs.enableAutoRundown)
            startAutoRundownPulse();
        // Sent before the mode becomes HOLDING, which is why sendSerialData picks the summary in
        // MEASURING too.
        if (prefs.enableAutoPrint)
            sendSerialData();
        status.holdAndMeasureMode = S::YRL_HAM_HOLDING;
        break;
    case HoldAndMeasure::UnknownState:
        qWarning() << Q_FUNC_INFO << "Unknown status.holdAndMeasureMode";
        enterMode(ConsoleModes::request(S::YRL_MODE_NORMAL));
        break;
    case HoldAndMeasure::Going:
        break;
    }
    // Reached in every case, so clients get a status after each usable result and after each
    // time-out.
    emitStatus();
}

void YarloCore::startHoldAndMeasure(qint32 seconds, const eLambda& retLambda)
{
    // Start-up errors are checked apart from HoldAndMeasure::refusal, which is given only the
    // status and the model and cannot see them.
    if (!initErrors.isEmpty())
        return answer(initRefusal(), retLambda);
    if (refused(HoldAndMeasure::refusal(status, fixedConfig.model), retLambda))
        return;
    holdAndMeasure.start(seconds, options.lineFrequency, status);
    answer(ErrorCodeString(), retLambda);
}

void YarloCore::stopHoldAndMeasure(const eLambda& retLambda)
{
    // A client's stop goes to idle from any state, so it discards a held summary too.
    // stopRunningHoldAndMeasure changes the mode only when runInProgress reports a run.
    status.holdAndMeasureMode = S::YRL_HAM_IDLE;
    answer(ErrorCodeString(), retLambda);
}

void YarloCore::stopRunningHoldAndMeasure()
{
    if (runInProgress())
        status.holdAndMeasureMode = S::YRL_HAM_IDLE;
}

void YarloCore::missingFdSignal()
{
    if (mbFpga.isEnabled() && runInProgress()) {
        qCritical() << Q_FUNC_INFO;
        // The first two time-outs in a row are only logged. The third makes the count 3, which
        // restarts the converters and ends the run.
        if (++missingFdErrorCounter > 2) {
            emit metSetAdcsEnabled(false);
            emit metSetAdcsEnabled(true);
            status.holdAndMeasureMode = S::YRL_HAM_IDLE;
            setPrompt(S::YRL_WAIT_ERROR_MSG, QStringLiteral("Critical Error: ADCs are not responding!"));
        }
    }
    // Runs outside a measurement too, so the status and its time keep going out while no results
    // arrive.
    processStateMachine(false);
}

void YarloCore::startAutoRundownPulse()
{
    autoRunDownPin.setValue(GPIO_HIGH);
    // Starting a running timer begins its interval again, so the pin falls autoRundownMs after the
    // latest call, not the first.
    autoRundownTimer->start(options.autoRundownMs);
}

void YarloCore::setPrompt(YarloStatus::YRL_USER_INPUT_STATE state, const QString& message)
{
    // Does not write the status itself; the prompt's changed signal leads to mirrorPrompt, which
    // does.
    prompt.open(state, message);
}

void YarloCore::mirrorPrompt(qint32 state, const QString& message)
{
    status.userInputState = YarloStatus::YRL_USER_INPUT_STATE(state);
    status.userInputStateMsg = message;
}

void YarloCore::emitStatus()
{
    // Stamped at sending, so the time is that of this copy and not of the last measurement.
    status.currentDateTime = QDateTime::currentDateTime();
    emit systemStatusChanged(status);
}

// ---------------------------------------------------------------- prompts and boards

void YarloCore::deviceError(const ErrorCodeString& err)
{
    // With no board named, codes 201 to 208 can still stop a run, but they return before the count
    // of disconnected boards is consulted.
    deviceError(err, SerialComm::SCM_UNKNOWN_BOARD);
}

void YarloCore::deviceError(const ErrorCodeString& err, SerialComm::SCM_BOARD boardType)
{
    const qint32 code = err.errorCode;
    if (code == ERR_NONE)
        return;
    // These codes concern boards that do not answer. They are handled apart because a single one
    // ends a run but does not by itself mean that the board is gone.
    if (code >= 201 && code <= 208) {
        const bool calibrating = status.operatingMode == S::YRL_MODE_EXT_CALIBRATION
                                 || status.operatingMode == S::YRL_MODE_EXT_CALIBRATION_1A;
        if (calibrating)
            return;
        // A board that stopped answering is scanned again and reset on its
        // way back: a run under way would go on comparing without the
        // compensation or burden it started with.
        if (runInProgress()) {
            stopRunningHoldAndMeasure();
            setPrompt(S::YRL_WAIT_ERROR_MSG, err.toString());
            qWarning().noquote() << Q_FUNC_INFO << "Hold and measure stopped:" << err.toString();
        }
        // Outside a run, a single failure passes without a prompt until timedOut confirms it for a
        // known board. The list of disconnected boards is read from the status afterwards.
        if (boardType == SerialComm::SCM_UNKNOWN_BOARD || !boards.timedOut(boardType, status))
            return;
        stopRunningHoldAndMeasure();
        setPrompt(S::YRL_WAIT_ERROR_MSG, QStringLiteral("Internal Error. One or more boards are disconnected: \n\t")
                                             + status.disconnectedBoards.join(QStringLiteral(", ")));
        qWarning().noquote() << Q_FUNC_INFO << "Board Timeouts:" << status.userInputStateMsg;
        return;
    }
    if (code == ERR_SERIAL_PORT_OPEN_FAILED) {
        // Kept as a start-up error, which makes startHoldAndMeasure refuse. A repeat finds the
        // list filled and adds nothing.
        if (initErrors.isEmpty())
            initErrors << err;
        return;
    }
    // Everything else ends a run and is shown at once, whichever board it came from.
    stopRunningHoldAndMeasure();
    setPrompt(S::YRL_WAIT_ERROR_MSG, err.toString());
    qWarning().noquote() << Q_FUNC_INFO << "Board Type:" << QVariant::fromValue(boardType).toString()
                         << "Device Error:" << err.toString();
}

void YarloCore::criticalBoardError(const ErrorCodeString& err, SerialComm::SCM_BOARD board)
{
    // Nothing is shown here. newFdMeasurement asks boards.criticalError with each result, and
    // raises the prompt and stops the run there.
    boards.takeCriticalError(err, board, fixedConfig.model, status);
}

void YarloCore::newSerialCommActiveCompStatus(const SerialCommActiveCompStatus& scmStatus)
{
    // The configuration is sent only when takeStatus asks for it by returning true; the board's
    // status itself goes out with the next emitStatus.
    if (boards.takeStatus(scmStatus, status, fixedConfig))
        emitConfig();
}

void YarloCore::newSerialCommActiveBurdenStatus(const SerialCommActiveBurdenStatus& scmStatus)
{
    if (boards.takeStatus(scmStatus, status, fixedConfig))
        emitConfig();
}

void YarloCore::newTemperatures(const YarloTemperatures& nTemps)
{
    status.temperatures = nTemps;
    thermalGuard.report(nTemps, comparatorHotAbove, comparatorCoolBelow);
    const bool comparatorIsTooHot = thermalGuard.tooHot();
    // Either source is enough, but the overheating flag counts only on a model with active
    // compensation. Stored before the switch, because the mode change below reads it in
    // modeRefusal.
    status.unitTooHot = comparatorIsTooHot
                        || (fixedConfig.model.hasActiveCompensation() && status.activeCompStatus.isOverheating);
    switch (status.operatingMode) {
    case S::YRL_MODE_DEMAG:
        if (status.unitTooHot) {
            // The mode is changed first because enterMode clears the prompt; the other way round
            // the operator would not see why the demagnetization ended.
            enterMode(ConsoleModes::request(S::YRL_MODE_NORMAL));
            setPrompt(S::YRL_WAIT_ERROR_MSG, QStringLiteral("Unit is too hot!\n\rCancelling Demagnetization."));
        }
        break;
    case S::YRL_MODE_RATIO_MISMATCH:
        if (status.unitTooHot) {
            enterMode(ConsoleModes::request(S::YRL_MODE_NORMAL));
            setPrompt(S::YRL_WAIT_ERROR_MSG, QStringLiteral("Unit is too hot!"));
        }
        break;
    default:
        // Here only changes are announced: reports of cool, hot, hot, cool give one warning at the
        // second and one notice at the fourth.
        if (!prvUnitTooHot && status.unitTooHot)
            setPrompt(S::YRL_WAIT_INFO_MSG, QStringLiteral("Unit is too hot! Unit needs to cool down."));
        else if (prvUnitTooHot && !status.unitTooHot)
            setPrompt(S::YRL_WAIT_INFO_MSG, QStringLiteral("Unit is cool enough to use."));
        break;
    }
    // Updated in every mode. After a cancelled demagnetization it is already true, so the next hot
    // report in normal mode does not replace that message with the general warning.
    prvUnitTooHot = status.unitTooHot;
}

void YarloCore::setCtInfo(const Ct& ct, qint32 ratioIndex, const eLambda& retLambda)
{
    // The check may replace an index of -1 with the default through the pointer, so ratioIndex is
    // stored only after it.
    if (refused(TransformerUnderTest::checkCt(ct, &ratioIndex, status, fixedConfig.model), retLambda))
        return;
    status.ctInfo = ct;
    status.ratioIndex = ratioIndex;
    // Sent at once, so clients see the new transformer without waiting for the next result.
    emitStatus();
    answer(ErrorCodeString(), retLambda);
}

void YarloCore::setVtInfo(const Vt& vt, qint32 ratioIndex, const eLambda& retLambda)
{
    if (refused(TransformerUnderTest::checkVt(vt, &ratioIndex, status, fixedConfig.model), retLambda))
        return;
    status.vtInfo = vt;
    // Shares one field with the current transformer's index. The type check lets only one of the
    // two slots succeed on a given model.
    status.ratioIndex = ratioIndex;
    emitStatus();
    answer(ErrorCodeString(), retLambda);
}

void YarloCore::beep()
{
    beeper.beep();
}

void YarloCore::sendSerialData()
{
    // During a run and while its result is held, the averages of the run are sent; otherwise the
    // running averages of the live comparison.
    const bool summary = status.holdAndMeasureMode == S::YRL_HAM_MEASURING
                         || status.holdAndMeasureMode == S::YRL_HAM_HOLDING;
    // The values go out with the signal, and the callback comes back with the outcome. Success is
    // silent; a failure becomes a prompt, whether a client or enableAutoPrint asked for the data.
    emit sendData(summary ? status.boraltSummaryAvg : status.boraltAvg, [this](const ErrorCodeString& result) {
        if (result.errorCode != ERR_NONE)
            setPrompt(S::YRL_WAIT_ERROR_MSG, result.errorString);
    });
}
