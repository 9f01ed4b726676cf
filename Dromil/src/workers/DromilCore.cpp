/*
 * Keeps the unit's status record and acts on it as a state machine. Workers report by signal, the
 * reports are stored in status, and a tick then does what the operating mode asks. Ticks come with
 * Fd measurements or, when none arrive, from the metrology timeout, and end by copying status to
 * the client records and emitting it. Requests are checked before they change anything and answer
 * through their lambda; orders to the workers leave as signals. The charger tests run in a bench
 * object that shares the same status by reference, so a change on either side is seen at once by
 * the other.
 */
#include "workers/DromilCore.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/database/DatabaseStart.h"
#include "Common/drivers/MessageLogger.h"
#include "Common/drivers/RootPath.h"
#include "Common/drivers/SigActionListener.h"
#include "Common/drivers/WorkerLifetimes.h"
#include "Common/structs/StatusAverages.h"
#include "Linux/workers/CalibrationDateReset.h"
#include "Linux/drivers/ClientConnections.h"
#include "Linux/drivers/SharedClientRows.h"
#include "Linux/drivers/SystemSettings.h"
#include "Linux/drivers/linuxDrivers/AdcPin.h"
#include "Linux/drivers/linuxDrivers/ComplexSystemCommand.h"
#include "Linux/workers/CoreStartSteps.h"
#include "Linux/workers/StoredSettings.h"
#include "drivers/DromilClientWiring.h"
#include "drivers/DromilSettingsFiles.h"
#include "structs/M4Shared.h"
#include "workers/CalibrationFileMerge.h"
#include "Common/structs/staticStructs/DromilModel.h"
#include "workers/ChargerController.h"
#include "workers/ChargerSelection.h"
#include "workers/ConfigurationCheck.h"
#include "workers/Dornel7CalibrationEntry.h"
#include "workers/DromilCoreWiring.h"
#include "workers/DromilEvseBench.h"
#include "workers/DromilStartNotice.h"
#include "workers/FixedIdentity.h"
#include "workers/InactivityRule.h"
#include "workers/MainBoardPartNumber.h"
#include "workers/MetrologyEngine.h"
#include "workers/PeripheralReports.h"
#include "workers/PortAcquisition.h"
#include "workers/PortCalibrationFile.h"
#include "workers/PowerLineTools.h"
#include "workers/SerialComm.h"
#include "Linux/workers/FpgaStdPulseOutEngine.h"
#include "workers/UnitAlarmReactions.h"
#include "workers/UnitMonitor.h"
#include "workers/sequencer/EvseRunControl.h"

#include <QCoreApplication>
#include <QDebug>
#include <QRegularExpression>

#include <cmath>

using S = DromilStatus;

DromilCore* DromilCore::singleton = nullptr;

const QString DromilCore::databaseFile = QStringLiteral("/home/root/Dromil/Dromil.db");
const QString DromilCore::archiveFolder = QStringLiteral("/home/root//Dromil//logs/");
const QString DromilCore::logsFolder = QStringLiteral("/home/root//Dromil//logs/");
const QString DromilCore::tempPortName = QStringLiteral("TMP-PORT");

namespace {
const QStringList serialPortLocks{QStringLiteral("/var/lock/LCK..ttymxc0"), QStringLiteral("/var/lock/LCK..ttymxc1")};
}

DromilCore* DromilCore::getInstance(quint16 jsonPort)
{
    // The constructor stores itself in singleton, which is why the new object is not assigned
    // here. jsonPort counts only in the call that creates the core; later calls get the existing
    // one whatever port they pass.
    if (!singleton) {
        Parts parts;
        parts.mon = UnitMonitor::getInstance();
        parts.met = MetrologyEngine::getInstance();
        parts.ccm = ChargerController::getInstance();
        parts.scm = SerialComm::getInstance();
        parts.stp = FpgaStdPulseOutEngine<MBoardFpga>::getInstance();
        Options options;
        options.jsonPort = jsonPort;
        new DromilCore(parts, options);
        setupSigActionListener(singleton);
    }
    return singleton;
}

DromilCore::DromilCore(const Parts& parts, const Options& opts)
    : ProgramCore(QStringLiteral("Core"), I_EvseBench::waitStateNames()),
      options(opts),
      MON(parts.mon),
      MET(parts.met),
      CCM(parts.ccm),
      SCM(parts.scm),
      STP(parts.stp),
      clientRecords(std::make_shared<DromilClientRecords>()),
      clients(new ClientConnections(
          [this](QTcpSocket* socket, const JsonClientSettings& settings) {
              // The records hold what is current before the first broadcast.
              clientRecords->setStatus(status);
              clientRecords->setPrefs(prefs);
              clientRecords->setConfig(config, fixedConfig);
              auto* client = new JsonClient(socket, clientRecords, settings);
              // Wiring is finished before jsonClientMade goes out, so whoever listens to that
              // signal receives a client that already reaches the core and the workers.
              DromilClientWiring::wireCore(client, this);
              DromilClientWiring::wireEngine(client, MET);
              DromilClientWiring::wireSerialWorker(client, SCM);
              DromilClientWiring::wirePulseEngine(client, STP);
              emit jsonClientMade(client);
              return client;
          },
          {}, this)),
      fpga(options.clock),
      db(std::make_unique<DatabaseHandle>(RootPath::resolve(databaseFile))),
      metTimeoutTimer(new QTimer(this)),
      lsTimer(new QTimer(this)),
      config(DromilSettingsFiles::readConfigFile()),
      prefs(DromilSettingsFiles::readPrefsFile()),
      temperatureReadings(UnitMonitor::temperaturePeriodMs),
      batteryReadings(UnitMonitor::batteryPeriodMs)
{
    // Set before the steps below, so a getInstance call made during them finds this core instead
    // of building a second one.
    singleton = this;
    // The bench receives references to these records, not copies, so it must not outlive them. The
    // lambdas lend it single steps of the core, among them enterIdleMode, which goes idle without
    // cancelling a sequence as gotoIdleMode would.
    evseBench = std::make_unique<DromilEvseBench>(
        *this, DromilBenchAccess{status, fixedConfig, metCal, ccmStatus, scmGfciStatus, scmPerifStatus, prompt,
                                 [this] { return nowMs(); }, [this] { return options.now(); },
                                 [this] {
                                     return startErrorsRefusal(
                                         QStringLiteral("Please fix MET error and try again.\r\n\r\n"));
                                 },
                                 [this](DromilStatus::EV_USER_INPUT_STATE state, const QString& message) {
                                     setPrompt(state, message);
                                 },
                                 [this] { enterIdleMode(); }});
    runControl = &evseBench->runControl();
    // Direct, so status carries the new prompt as soon as the signal has been emitted. With a
    // queued connection, a test of userInputState right after a prompt opens could still see the
    // old state.
    connect(&prompt, &OperatorPrompt::changed, this, &DromilCore::mirrorPrompt, Qt::DirectConnection);
    gotoPowerSaveMode(false);
    status.avgChanResults.resize(8);
    if (options.ownsWorkers) {
        // A worker may be null and is then skipped. When ownsWorkers is false the workers stay
        // with the caller, and the destructor leaves them alone too.
        for (QObject* worker : std::initializer_list<QObject*>{MON, MET, CCM, SCM, STP}) {
            if (worker)
                worker->setParent(this);
        }
    }
    metTimeoutTimer->setInterval(options.metTimeoutMs);
    lastActivityMs = nowMs();
    connect(clients, &ClientConnections::clientCountsChanged, this,
            [this](qint32 jsonClients, qint32) { status.numOfJClients = jsonClients; });
    clients->setClientThreadCore(0);
    connectWorkers();
}

void DromilCore::connectWorkers()
{
    DromilCoreWiring::wireWorkers(this, {MON, MET, CCM, SCM, STP});
    // The timeout starts when MET reports that it is initialized, so its start-up time does not
    // count as missing measurements. metStarted also releases the ADC requests in
    // gotoPowerSaveMode.
    if (MET)
        connect(MET, &ThreadedWorker::initialized, this, [this] {
            metStarted = true;
            metTimeoutTimer->start(options.metTimeoutMs);
        });
    connect(metTimeoutTimer, &QTimer::timeout, this, &DromilCore::missingFdSignal);
    connect(lsTimer, &QTimer::timeout, this, &DromilCore::newBackLight);
}

// Takes the core down from the outside in: clients first, since their factory uses this object,
// then the signals, the running mode and the hardware, and the workers at the end.
DromilCore::~DromilCore()
{
    clients->closeAll(); // stops listening and asks every client to disconnect
    delete clients;
    clients = nullptr;
    // Nothing this core emits from here on reaches a receiver, so the idle and power-save steps
    // below work on its own state and pins. They still need the bench and the workers' objects,
    // which is why those go later.
    disconnect(this, nullptr, nullptr, nullptr);
    capture.stop();
    gotoIdleMode(eLambda());
    gotoPowerSaveMode(true);
    fpga.setFpgaEnabled(false);
    if (options.ownsWorkers) {
        // The serial worker first, the unit monitor last, each on its own thread.
        WorkerLifetimes::end(SCM, this);
        WorkerLifetimes::end(CCM, this);
        WorkerLifetimes::end(STP, this);
        WorkerLifetimes::end(MET, this);
        WorkerLifetimes::end(MON, this);
    }
    // Quitting is left to the event loop, so this destructor finishes first.
    if (options.quitWhenDestroyed)
        QTimer::singleShot(30, qApp, &QCoreApplication::quit);
    // Another core may have taken the pointer meanwhile, so it is cleared only when it still names
    // this one.
    if (singleton == this)
        singleton = nullptr;
}

bool DromilCore::jsonServerListening() const
{
    return clients && clients->isJsonListening();
}

quint16 DromilCore::jsonServerPort() const
{
    // 0 means that there is no server, which includes the time after the destructor has dropped
    // clients.
    return clients ? clients->jsonServerPort() : 0;
}

// Shifts the wanted digits in front of the decimal point, rounds halves away from zero and shifts
// back: roundOff(2.346, 2) goes through 234.6 and 235 to 2.35. Negative digits round to tens or
// hundreds, so roundOff(1234, -2) gives 1200.
double DromilCore::roundOff(double value, qint32 digits)
{
    const double scale = std::pow(10.0, digits);
    return std::round(value * scale) / scale;
}

// ---------------------------------------------------------------- start-up

QVector<ProgramCore::StartStep> DromilCore::startSteps()
{
    // Only builds the list; the lambdas run later, when their step's turn comes. FPGA and database
    // stand before the stored settings, because generateFixedConfig reads the version of one and
    // the schema revision of the other. The stored settings stand before the configuration check,
    // which tests the part number they fill in. The temporary charger follows the workers, since
    // selecting it sends them calibration and acquisition requests.
    QVector<StartStep> steps{
        processorStep(),
        rebootMarkerStep(),
        step(QStringLiteral("power-line tools"), [this] { unpackPowerLineTools(); }),
        companionCoreStep(CoreStartSteps::companionCoreImage, sizeof(M4Shared), options.clock),
        // The FPGA is reached through the companion core: left alone when it failed.
        step(QStringLiteral("FPGA"), [this] {
            if (initErrors.isEmpty())
                checkFpga();
        }),
        databaseStep(*db, archiveFolder),
        step(QStringLiteral("stored settings"), [this] { applyStoredSettings(); }),
        step(QStringLiteral("configuration"), [this] {
            if (initErrors.isEmpty())
                keepInitError(ConfigurationCheck::startError(config));
        }),
        step(QStringLiteral("calibration files"), [this] { metCalError = CalibrationFileMerge::mergeAll(); }),
        step(QStringLiteral("workers"), [this] {
            qInfo() << Q_FUNC_INFO << "Starting workers";
            startWorkers();
        }),
        step(QStringLiteral("temporary charger"), [this] { selectTemporaryCharger(); }),
        step(QStringLiteral("JSON server"), [this] { clients->listenJson(options.jsonPort); }),
        step(QStringLiteral("second ethernet"), [] {
            ComplexSystemCommand::execute(QStringLiteral("ifconfig"), {QStringLiteral("eth1"), QStringLiteral("0")});
        }),
        keyMapStep(),
    };
    for (const QString& lock : serialPortLocks)
        steps << staleLockStep(lock);
    steps << step(QStringLiteral("idle"), [this] {
        gotoPowerSaveMode(false);
        // Idle comes before the first notice: enterIdleMode closes the prompt and would take a
        // notice shown earlier with it.
        gotoIdleMode(eLambda());
        emit metSetAndStartAcquireReq(PortAcquisition::atStart(), false, eLambda());
        showFirstNotice();
        createTcpDump(logsFolder);
        lsTimer->start(options.lightSensorMs);
        beep();
    });
    return steps;
}

bool DromilCore::isIdle() const
{
    return status.operatingMode == S::EV_MODE_IDLE;
}

void DromilCore::unpackPowerLineTools()
{
    const ErrorCodeString unpacked = PowerLineTools::unpack();
    // A failed unpack is logged and not kept as an initialization error, so the start goes on and
    // no later request is refused because of it.
    if (unpacked.errorCode != ERR_NONE)
        qWarning().noquote() << Q_FUNC_INFO << unpacked.toString();
}

void DromilCore::checkFpga()
{
    keepInitError(CoreStartSteps::reprogramIfOutdated(fpga, [this] {
        setPrompt(S::EV_WAIT_INFO_MSG, QStringLiteral("Initializing FPGA...\r\nDO NOT TURN OF THE DEVICE"));
        // The workers start in a later step, so no measurement brings a tick yet that would
        // publish this prompt. It has to be sent by hand.
        emitStatus();
    }));
}

void DromilCore::applyStoredSettings()
{
    // A copy is changed, because config itself should change only through setConfiguration, which
    // also saves it, rebuilds the fixed part and tells the clients.
    DromilConfig stored = config;
    stored.mainBoardPN = MainBoardPartNumber::current(config.mainBoardPN);
    setConfiguration(stored, eLambda());
    setUserPreferences(prefs, eLambda());
    // Reads config after setConfiguration has run, so the decision rests on the part number now in
    // force.
    if (MainBoardPartNumber::isFirstRevision(config.mainBoardPN))
        PortCalibrationFile::seedCcs1FromMain();
}

void DromilCore::startWorkers()
{
    // The unit monitor comes up first here and is ended last in the destructor.
    WorkerLifetimes::startInOrder({MON, MET, CCM, SCM, STP});
}

void DromilCore::selectTemporaryCharger()
{
    EvsePort port;
    port.portName = tempPortName;
    // The first configured type wins: a list of CCS1_AC and TESLA_AC gives a CCS1_AC port, an
    // empty list gives UNKNOWN.
    port.portType = config.availableChargerTypes.isEmpty() ? PortType::UNKNOWN : config.availableChargerTypes.first();
    EvseCharger charger;
    charger.ports << port;
    // A unit with no charger type still shows its temporary port, of type
    // UNKNOWN, which no charger check accepts; nothing is measured on it.
    if (ChargerSelection::refusal(status.operatingMode, charger, tempPortName).errorCode != ERR_NONE) {
        // Written straight into status, without the calibration and acquisition requests that
        // setEvseCharger sends for an accepted charger.
        status.chargerInfo = charger;
        status.portInfo = port;
        return;
    }
    setEvseCharger(charger, tempPortName, eLambda());
}

void DromilCore::showFirstNotice()
{
    // One kind of notice is shown per start: an initialization error hides a calibration error,
    // and either of them hides the reminders below.
    if (!initErrors.isEmpty()) {
        deviceError(initErrors.first());
        return;
    }
    if (metCalError.errorCode != ERR_NONE) {
        deviceError(metCalError);
        return;
    }
    for (const QString& notice : DromilStartNotice::notices(metCal.calDate, prefs.calDueNotifyDays, options.now(),
                                                            config.availableChargerTypes))
        setPrompt(S::EV_WAIT_INFO_MSG, notice);
}

// ---------------------------------------------------------------- main loop

void DromilCore::newFdMeasurement(const MetFdResults& results)
{
    // The new values and averages go in before the tick, so the mode's step works on this
    // measurement and not on the one before. The missing count returns to 0, so only timeouts in a
    // row add up. The timer restarts after the tick, which keeps processing time out of the
    // timeout.
    status.metResultsFd = results;
    StatusAverages::takeFd(status, results);
    missingFdErrorCounter = 0;
    processStateMachine();
    metTimeoutTimer->start(options.metTimeoutMs);
}

void DromilCore::takeWaitingResults()
{
    // Waiting Td results are collected on the tick, not on arrival. A tick takes at most one set,
    // and when none is waiting the last Td values stay in status.
    if (const std::optional<MetTdResults> results = waitingTd->take())
        newTdMeasurement(*results);
}

void DromilCore::newTdMeasurement(const MetTdResults& results)
{
    status.metResultsTd = results;
    StatusAverages::takeTd(status, results);
    StatusAverages::takeTdTrueValues(status, results);
}

void DromilCore::missingFdSignal()
{
    if (status.operatingMode != S::EV_MODE_POWER_SAVE && metStarted) {
        qCritical() << Q_FUNC_INFO;
        // The first and second timeouts only count. The third makes the count 3 and switches the
        // ADCs off and on again, and so does each further timeout until an Fd measurement resets
        // the count.
        if (++missingFdErrorCounter > 2) {
            emit metSetAdcsEnabled(false);
            emit metSetAdcsEnabled(true);
            // A running sequence has its own handling of lost measurements, other active modes
            // fall back to idle, and an idle unit just gets the ADC restart.
            if (status.operatingMode == S::EV_MODE_SEQUENCE)
                metrologyMissing();
            else if (status.operatingMode != S::EV_MODE_IDLE)
                gotoIdleMode(eLambda());
        }
    }
    // The tick runs without a measurement too. In power save the ADCs are off, so this call is
    // what keeps the inactivity rule, a due reboot and the status broadcast going.
    processStateMachine();
}

void DromilCore::processStateMachine()
{
    takeWaitingResults();
    // A negative due time means that no reboot is pending. It is reset before the command runs, so
    // later ticks do not issue the reboot again.
    if (rebootDueMs >= 0 && nowMs() >= rebootDueMs) {
        rebootDueMs = -1;
        ComplexSystemCommand::execute(QStringLiteral("reboot"), {});
    }
    // Runs before the switch, so a unit that has just entered power save takes the empty branch in
    // this same tick.
    applyInactivityRule();
    switch (status.operatingMode) {
    case S::EV_MODE_IDLE:
    case S::EV_MODE_POWER_SAVE:
        break;
    case S::EV_MODE_DORNEL7_CALIBRATION:
        if (status.userInputState == S::EV_WAIT_NONE)
            finishDornel7Calibration();
        break;
    case S::EV_MODE_SEQUENCE:
        runControl->processSequenceMode();
        break;
    case S::EV_MODE_EXT_CALIBRATION:
        break;
    }
    // Fan and broadcast come last, so both follow what the mode's step has just changed, such as a
    // test current cleared by going idle.
    applyFanRule();
    emitStatus();
}

void DromilCore::applyInactivityRule()
{
    switch (InactivityRule::next(status.operatingMode, idleMs(), options.inactivityLimitMs, status.resultsSaved)) {
    case InactivityRule::Action::None:
        return;
    case InactivityRule::Action::EnterPowerSave:
        // The activity time restarts with the action, so the next tick does not find the same
        // limit still exceeded.
        lastActivityMs = nowMs();
        status.operatingMode = S::EV_MODE_POWER_SAVE;
        gotoPowerSaveMode(true);
        return;
    case InactivityRule::Action::Reboot:
        lastActivityMs = nowMs();
        ComplexSystemCommand::execute(QStringLiteral("reboot"), {});
        return;
    case InactivityRule::Action::KeepResults:
        // Restarting the time here makes the log line appear once per inactivity limit instead of
        // on every tick.
        lastActivityMs = nowMs();
        qInfo() << Q_FUNC_INFO << "No reboot while the sequence results are not saved";
        return;
    }
}

void DromilCore::emitStatus()
{
    status.currentDateTime = options.now();
    // The records are updated before the signal, so a connection that answers a query while
    // handling it reads the same status that was sent.
    clientRecords->setStatus(status);
    emit systemStatusChanged(status);
}

void DromilCore::gotoIdleMode(const eLambda& retLambda)
{
    qInfo() << Q_FUNC_INFO;
    lastActivityMs = nowMs();
    // A sequence is ended by cancelSequence, which also takes over the caller's lambda. This
    // method must return then, or the lambda would be answered a second time.
    if (status.operatingMode == S::EV_MODE_SEQUENCE) {
        cancelSequence(ErrorCodeString(ERR_TEST_SKIPPED, QStringLiteral("Skipped")), retLambda);
        return;
    }
    enterIdleMode();
    answer(ErrorCodeString(), retLambda);
}

void DromilCore::enterIdleMode()
{
    lastActivityMs = nowMs();
    // Has to be tested before the mode is overwritten below; otherwise the pins and ADCs would
    // stay in power save while the unit claims to be idle.
    if (status.operatingMode == S::EV_MODE_POWER_SAVE)
        gotoPowerSaveMode(false);
    status.operatingMode = S::EV_MODE_IDLE;
    prompt.close();
    // Only the active test is cleared. The sequence and its results stay in status after the
    // return to idle, until another charger is set or a new run replaces them.
    status.activeTestSetup = TestSetup();
    status.activeTestResult = EvseTestResult();
}

void DromilCore::gotoPowerSaveMode(bool powerSave)
{
    powerPins.setPowerSave(powerSave);
    // Before MET is initialized only the power pins are switched, and the ADC request is held
    // back.
    if (metStarted)
        emit metSetAdcsEnabled(!powerSave);
}

void DromilCore::userInteracted()
{
    lastActivityMs = nowMs();
    // Waking goes through gotoIdleMode, which powers the pins and ADCs up again. In the other
    // modes an interaction just restarts the inactivity time.
    if (status.operatingMode == S::EV_MODE_POWER_SAVE)
        gotoIdleMode(eLambda());
}

void DromilCore::startLinuxRebootProcess()
{
    const ErrorCodeString reboot(ERR_CORE_REBOOT_NEEDED, QStringLiteral("Reboot required. Shutting down..."));
    // Refusals show the reboot from now on, before any error the start left.
    initErrors.prepend(reboot);
    deviceError(reboot);
    // Ticks must keep coming for the due time to be checked. The timer is started here because it
    // may not be running yet, for example when the start failed before MET was initialized.
    metTimeoutTimer->start(options.metTimeoutMs);
    // Checked on every tick against the core's clock.
    rebootDueMs = nowMs() + options.rebootDelayMs;
}

void DromilCore::beep()
{
    if (prefs.beeperSound)
        fpga.beep();
}

// ---------------------------------------------------------------- prompts

void DromilCore::setPrompt(S::EV_USER_INPUT_STATE state, const QString& message)
{
    prompt.open(state, message);
}

void DromilCore::mirrorPrompt(qint32 state, const QString& message)
{
    // Status holds a copy of the prompt, which the tick and the alarm reactions read. Code that
    // wants to change the prompt goes through setPrompt or prompt.close, so that prompt and copy
    // stay equal.
    status.userInputStateMsg = message;
    status.userInputState = S::EV_USER_INPUT_STATE(state);
}

// ---------------------------------------------------------------- settings

void DromilCore::setConfiguration(const DromilConfig& nConfig, const eLambda& retLambda)
{
    // Nothing is applied or saved while the unit is busy, as only the chosen branch is evaluated.
    // The change is recorded under the user of the current preferences.
    const ErrorCodeString applied =
        isIdle() ? StoredSettings::apply<DromilConfig>(config, nConfig, prefs.userName, options.now(),
                                                      &DromilSettingsFiles::saveConfig)
                 : ErrorCodeString(ERR_BUSY, QStringLiteral("Device is busy! Cannot set config information while the test is in progress!"));
    if (applied.errorCode == ERR_NONE) {
        // The fixed part is rebuilt before both go out, so clients never get a new configuration
        // paired with the old fixed one.
        generateFixedConfig();
        clientRecords->setConfig(config, fixedConfig);
        emit configChanged(config, fixedConfig);
    }
    answer(applied, retLambda);
}

void DromilCore::generateFixedConfig()
{
    FixedIdentity::refresh(fixedConfig, metCal, fpga.getFpgaVersion(), db->getSchemaRev());
}

void DromilCore::setUserPreferences(const DromilPreferences& nPrefs, const eLambda& retLambda)
{
    // The name passed along is the one in the new preferences, so a change of user is already
    // recorded under the new user.
    const ErrorCodeString applied =
        isIdle() ? StoredSettings::apply<DromilPreferences>(prefs, nPrefs, nPrefs.userName, options.now(),
                                                           &DromilSettingsFiles::savePrefs)
                 : ErrorCodeString(ERR_BUSY, QStringLiteral("Device is busy! Cannot set user preferences while the test is in progress!"));
    if (applied.errorCode == ERR_NONE) {
        // Database rows written from now on carry the new user name, so this goes with each
        // accepted change of preferences.
        DatabaseHandle::setInsertedByUsername(prefs.userName);
        clientRecords->setPrefs(prefs);
        emit userPrefChanged(prefs);
    }
    answer(applied, retLambda);
}

void DromilCore::setDateTime(const QDateTime& dateTime, const QString& timezone, const eLambda& retLambda)
{
    answer(SystemSettings::setDateTime(dateTime, timezone), retLambda);
}

void DromilCore::setNetworkInfo(const Network& network, const eLambda& retLambda)
{
    // The all-zero setting (no address, DHCP off) changes nothing.
    if (network == Network()) {
        answer(ErrorCodeString(), retLambda);
        return;
    }
    answer(SystemSettings::setNetworkInfo(network), retLambda);
}

// A page changed the database: the selected charger is taken again as stored,
// or the temporary one when it or its port is gone.
void DromilCore::databaseUpdated()
{
    // A charger with key 0, such as the temporary one, has no stored record that could have
    // changed.
    if (status.chargerInfo.recordKey == 0)
        return;
    const EvseCharger stored = db->getEvseCharger(status.chargerInfo.chargerSerial);
    // The port is found again by its name, so a changed type or other detail comes from the stored
    // record while the operator's choice of port stays.
    const EvsePort port = stored.getPort(status.portInfo.portName);
    if (stored.chargerSerial.isEmpty() || port.portName.isEmpty()) {
        selectTemporaryCharger();
        return;
    }
    // An unchanged record is left alone, so an edit to some other charger does not disturb the
    // selected one.
    if (stored != status.chargerInfo)
        setEvseCharger(stored, port.portName, eLambda());
}

// ---------------------------------------------------------------- charger

void DromilCore::setEvseCharger(const EvseCharger& charger, const QString& portName, const eLambda& retLambda)
{
    qInfo() << Q_FUNC_INFO;
    // All checks come before the first write to status: a refused or mismatched charger leaves the
    // earlier selection, its results and the measuring setup as they were.
    const ErrorCodeString refusal = ChargerSelection::refusal(status.operatingMode, charger, portName);
    if (refusal.errorCode != ERR_NONE) {
        answer(refusal, retLambda);
        return;
    }
    const EvsePort port = charger.getPort(portName);
    // Choosing the same charger and port again succeeds without doing anything. Without this
    // shortcut it would wipe the results of the last sequence.
    if (charger == status.chargerInfo && port == status.portInfo) {
        answer(ErrorCodeString(), retLambda);
        return;
    }
    // Key 0 marks a charger that is not from the database and skips the lookup. With key 7, say,
    // the charger must equal the record stored under its serial number.
    if (charger.recordKey != 0) {
        const ErrorCodeString mismatch =
            ChargerSelection::storedMismatch(charger, db->getEvseCharger(charger.chargerSerial));
        if (mismatch.errorCode != ERR_NONE) {
            answer(mismatch, retLambda);
            return;
        }
    }
    status.chargerInfo = charger;
    status.portInfo = port;
    // Results belong to the charger they were measured on, so they go with it. With none left,
    // resultsSaved is true, and the inactivity rule no longer sees unsaved results.
    status.sequence = Sequence();
    status.evseSequenceResult = EvseSequenceResult();
    status.resultsSaved = true;
    // The calibration for the new port type is sent ahead of the acquisition setup, in that order.
    emit metSetCalibrationReq(readMetCalFile(port.portType), false, eLambda());
    setAndStartAcquire(PortType::isDcTest(port.portType), false);
    answer(ErrorCodeString(), retLambda);
}

// ---------------------------------------------------------------- device reports

void DromilCore::deviceError(const ErrorCodeString& err)
{
    qWarning().noquote() << Q_FUNC_INFO << err.toString();
    if (err.errorCode == ERR_NONE)
        return;
    // An internal error is shown without leaving what the unit is doing.
    if (err.errorCode != ERR_INTERNAL)
        gotoIdleMode(eLambda());
    // Opened after the step to idle, which closes prompts; the other way round the message would
    // vanish at once. An error without text shows its code, so code 12 reads "Error: 12."
    setPrompt(S::EV_WAIT_ERROR_MSG,
              err.errorString.isEmpty() ? QStringLiteral("Error: %1.").arg(err.errorCode) : err.errorString);
}

void DromilCore::newScmGfciStatus(const SerialComGfciStatus& nStatus)
{
    scmGfciStatus = nStatus;
    // The configuration is sent out again only when the report calls for it; otherwise the changes
    // in status wait for the next tick's broadcast.
    if (PeripheralReports::takeGfci(nStatus, status, fixedConfig)) {
        clientRecords->setConfig(config, fixedConfig);
        emit configChanged(config, fixedConfig);
    }
    // Tests whether there is a request, not its value: an optional holding false still asks for
    // Tesla AC to be switched off, and an empty one sends nothing.
    if (const std::optional<bool> teslaAc = PeripheralReports::teslaAcToAsk(nStatus, status, fixedConfig))
        emit gfciSetTeslaAcEnableReq(*teslaAc, eLambda());
}

void DromilCore::newScmPerifStatus(const SerialComPerifStatus& nStatus)
{
    scmPerifStatus = nStatus;
    if (PeripheralReports::takePeripheral(nStatus, status, fixedConfig)) {
        clientRecords->setConfig(config, fixedConfig);
        emit configChanged(config, fixedConfig);
    }
}

// Reads the port type from status, so portInfo must be set before the call, as setEvseCharger
// does.
void DromilCore::setAndStartAcquire(bool isDc, bool start)
{
    Q_UNUSED(isDc) // the channels follow the port's type alone
    emit metSetAndStartAcquireReq(PortAcquisition::forPort(status.portInfo.portType, prefs.use50HzFreq), start,
                                  eLambda());
}

void DromilCore::createTcpDump(const QString& folder)
{
    capture.restart(folder, MessageLogger::getDateTimeUsed());
}

void DromilCore::newMetCal(const MetCalibration& cal)
{
    metCal = cal;
    // Replaces whatever error was held before. A valid calibration thus lifts an earlier refusal
    // to start, and an invalid one causes refusals through startErrorsRefusal until a better one
    // arrives.
    metCalError = cal.isValid();
    if (metCalError.errorCode != ERR_NONE)
        return;
    if (cal.model != DromilModel::model_Fexo1().model() && cal.model != DromilModel::model_Fexo2().model()) {
        metCalError = ErrorCodeString(ERR_INTERNAL, QStringLiteral("Metrology calibration is invalid - cal.model is invalid"));
        return;
    }
    // The fixed configuration draws on the calibration, so it is rebuilt and sent out again once
    // the new one has passed both checks.
    generateFixedConfig();
    clientRecords->setConfig(config, fixedConfig);
    emit configChanged(config, fixedConfig);
}

// ---------------------------------------------------------------- calibration

MetCalibration DromilCore::readMetCalFile(PortType::PORT_TYPE chargerType) const
{
    return PortCalibrationFile::read(chargerType, config.model, metCal.serialNo);
}

void DromilCore::getCalibrationWithPort(PortType::PORT_TYPE pType, const MetCalLambda& retLambda)
{
    callReturnLambda(readMetCalFile(pType), retLambda);
}

void DromilCore::gotoExternalCalMode(PortType::PORT_TYPE pType, const eLambda& retLambda)
{
    qInfo() << Q_FUNC_INFO << PortType::toQString(pType);
    // The calibration mode itself is allowed, so the operator can go from one port type to another
    // without returning to idle first.
    const ErrorCodeString refusal =
        ChargerSelection::externalCalibrationRefusal(status.operatingMode, config.availableChargerTypes, pType);
    if (refusal.errorCode != ERR_NONE) {
        answer(refusal, retLambda);
        return;
    }
    const QString portName = QStringLiteral("External Cal");
    EvseCharger charger;
    charger.ports << EvsePort(0, portName, pType);
    setEvseCharger(charger, portName, [](const ErrorCodeString& result) {
        if (result.errorCode != ERR_NONE)
            qWarning().noquote() << "External calibration charger:" << result.toString();
    });
    // Closes prompts and clears the active test, but also sets the mode to idle. The calibration
    // mode must therefore be set after it, or it would be lost.
    gotoIdleMode(eLambda());
    status.operatingMode = S::EV_MODE_EXT_CALIBRATION;
    answer(ErrorCodeString(), retLambda);
}

ErrorCodeString DromilCore::startErrorsRefusal(const QString& metPrefix) const
{
    // An initialization error outranks a calibration error. Only the calibration text takes the
    // caller's prefix, because the two callers word that advice differently.
    const ErrorCodeString initRefusal = initErrorRefusal(QStringLiteral("Please fix initialization error and reboot.\r\n\r\n"));
    if (initRefusal.errorCode != ERR_NONE)
        return initRefusal;
    if (metCalError.errorCode != ERR_NONE)
        return ErrorCodeString(ERR_INTERNAL, metPrefix + metCalError.toString());
    return ErrorCodeString();
}

void DromilCore::resetCalDate(const QDate& date, const QString& user, const eLambda& retLambda)
{
    ErrorCodeString refusal;
    if (status.operatingMode != S::EV_MODE_IDLE)
        refusal = ErrorCodeString(ERR_BUSY, QStringLiteral("Device is busy! Cannot set calibration information while not in Idle Mode"));
    else
        refusal = startErrorsRefusal(QStringLiteral("Please fix: MET error and try again.\r\n\r\n"));
    // The date and user are looked at only when the mode and the start errors raise no objection,
    // so the operator gets the most basic obstacle first.
    if (refusal.errorCode == ERR_NONE)
        refusal = CalibrationDateReset::refusal(date, user, options.now().date());
    if (refusal.errorCode != ERR_NONE) {
        answer(refusal, retLambda);
        return;
    }
    // The caller is answered when MET replies, not here. The lambda is captured by copy because
    // this method may have returned by then.
    emit metSetCalibrationReq(CalibrationDateReset::reset(metCal, date, user), true, [this, retLambda](const ErrorCodeString& result) { answer(result, retLambda); });
}

void DromilCore::gotoDornel7CalMode(const eLambda& retLambda)
{
    const ErrorCodeString refusal = Dornel7CalibrationEntry::refusal(
        status, startErrorsRefusal(QStringLiteral("Please fix MET error and try again.\r\n\r\n")));
    const Sequence sequence = Dornel7CalibrationEntry::sequence();
    // The sequence is validated only when nothing else refuses, so the first refusal keeps its own
    // text.
    const ErrorCodeString invalid = refusal.errorCode != ERR_NONE ? refusal : sequence.isValid(false);
    if (invalid.errorCode != ERR_NONE) {
        answer(invalid, retLambda);
        return;
    }
    // Status is untouched up to this point. The result copies the charger and port from it, and
    // the mode changes last, once sequence and result are both in place.
    status.sequence = sequence;
    status.evseSequenceResult = Dornel7CalibrationEntry::result(status, metCal, prefs.userName);
    status.operatingMode = S::EV_MODE_DORNEL7_CALIBRATION;
    answer(ErrorCodeString(), retLambda);
}

// The calibration's one run ends on the first tick without a prompt: the
// load box keeps what it measured, and the unit goes back to idle.
void DromilCore::finishDornel7Calibration()
{
    // Cleared so that the calibration leaves no sequence or result behind. The mode is not
    // EV_MODE_SEQUENCE, so the gotoIdleMode call below enters idle directly instead of cancelling.
    status.sequence = Sequence();
    status.evseSequenceResult = EvseSequenceResult();
    qInfo() << "Finished Dornel7 cal";
    gotoIdleMode(eLambda());
}

// ---------------------------------------------------------------- unit rules

void DromilCore::newMonStatus(const UnitMonitorStatus& monStatus)
{
    if (temperatureReadings.fresh(nowMs()))
        processNewTemperatures(monStatus.temperatures);
    if (batteryReadings.fresh(nowMs()))
        processNewBatterInfo(monStatus.battery);
    // Compares the report with status.ethernet, so it has to run before the new values are copied
    // into status below.
    processNewEthernetInfo(monStatus.ethernet);
    processNewGpsData(monStatus.gpsTimeUTC);
    status.temperatures = monStatus.temperatures;
    status.battery = monStatus.battery;
    status.ethernet = monStatus.ethernet;
    status.latitude = monStatus.latitude;
    status.longitude = monStatus.longitude;
    status.flashDriveAvailable = monStatus.flashDriveAvailable;
}

void DromilCore::processNewTemperatures(const DromilTemperatures& temps)
{
    const ThermalRule::Change change =
        thermalRule.report(temps, fixedConfig.thermalCutoff, fixedConfig.thermalRestore);
    // The alarm is stored before the reactions run, so a cancelled sequence or a change to idle
    // caused by them already sees the new state.
    status.unitTooHot = thermalRule.tooHot();
    react(UnitAlarmReactions::thermal(status.operatingMode, change, status.unitTooHot));
}

void DromilCore::processNewBatterInfo(const BatteryInfo& battery)
{
    const BatteryRule::Change change = batteryRule.report(battery);
    status.unitLowBat = batteryRule.low();
    // The battery reading is handed over directly, because status.battery still holds the previous
    // one until newMonStatus copies the report.
    react(UnitAlarmReactions::battery(status.operatingMode, change, status.unitLowBat, battery));
}

void DromilCore::react(const UnitAlarmReactions::Reaction& reaction)
{
    // The order is fixed: end the sequence, go idle, then show the prompts. Going idle closes the
    // open prompt, so a warning shown earlier would be lost.
    if (reaction.cancelSequence.errorCode != ERR_NONE)
        cancelSequence(reaction.cancelSequence, eLambda());
    if (reaction.leaveToIdle)
        gotoIdleMode(eLambda());
    if (reaction.keepAwake)
        lastActivityMs = nowMs();
    for (const UnitAlarmReactions::Prompt& shown : reaction.prompts) {
        // Tested anew for each prompt, so one opened earlier in this loop can hold back a later
        // one that asks for a free screen.
        if (!shown.onlyWhenNoneOpen || status.userInputState == S::EV_WAIT_NONE)
            setPrompt(shown.state, shown.text);
    }
}

// The connections made through the old address end whatever the DHCP flag
// said: a lease that moved leaves them as dead as a manual change does.
void DromilCore::processNewEthernetInfo(const Network& ethernet)
{
    if (ethernet == status.ethernet)
        return;
    // This is still the old address, the one the dead connections were made through. A value of 0
    // means there was none, so there is nothing to disconnect.
    if (status.ethernet.toInt() != 0)
        clients->disconnectClientsOn(status.ethernet.toInt());
}

void DromilCore::processNewGpsData(const QDateTime& gpsUtc)
{
    // The rule compares GPS time with the unit's own clock and decides whether to set it; most of
    // the method's work lies in that answer.
    if (!gpsClockRule.report(gpsUtc, options.now()))
        return;
    qInfo() << "Updating time base on GPS";
    setDateTime(gpsUtc, QString(), eLambda());
}

void DromilCore::newBackLight()
{
    // The sensor pin is opened on the first timer tick and then kept for later ones.
    if (!lightSensor)
        lightSensor = std::make_unique<AdcPin>(0, 0);
    PWM& backlight = powerPins.backlight();
    const std::optional<double> duty = backlightRule.update(lightSensor->readInputVoltage(), prefs.brightnessAutoAdjust,
                                                            prefs.brightnessLevel, backlight.getDutyCycle());
    // An empty result leaves the backlight as it is. The test is for presence, so a duty of 0
    // would still be written.
    if (duty)
        backlight.setDutyCycle(*duty);
}

void DromilCore::applyFanRule()
{
    // The old state must be read first, because update changes it. The pin is written only on a
    // switch: off to on gives one write, on to on gives none.
    const bool wasOn = fanRule.on();
    if (fanRule.update(status.temperatures.getMaxGfciTemp(), status.activeTestResult.avgCurrent) != wasOn)
        powerPins.fan().setEnabled(fanRule.on());
}
