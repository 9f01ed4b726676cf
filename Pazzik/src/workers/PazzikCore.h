#pragma once

#include "Common/drivers/I_Clock.h"
#include "Common/drivers/LatestRecord.h"
#include "Common/drivers/SteadyClock.h"
#include "Common/structs/CallbackTypes.h"
#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/MetAcquire.h"
#include "Common/structs/MetCalibration_3_0_0.h"
#include "Common/structs/MetFdResults.h"
#include "Common/structs/MetTdResults.h"
#include "Common/structs/Network.h"
#include "Common/structs/SerialMcDeviceInfo.h"
#include "Common/structs/WfgCalibration_1_0_0.h"
#include "Common/structs/db/Meter.h"
#include "Common/structs/db/Sequence.h"
#include "Common/structs/db/WfgSetup.h"
#include "Linux/workers/CoreOptions.h"
#include "Linux/workers/ProgramCore.h"
#include "Projects/Pazzik/PazzikConfig.h"
#include "Projects/Pazzik/PazzikFixedConfig.h"
#include "Projects/Pazzik/PazzikPreferences.h"
#include "Projects/Pazzik/PazzikStatus.h"
#include "Projects/Pazzik/PazzikTemperatures.h"
#include "Projects/Pazzik/AmpXfrmState.h"
#include "Projects/Pazzik/AuxXfrmState.h"
#include "Projects/Pazzik/currentModeFlags.h"
#include "Projects/Pazzik/VrmStatus.h"
#include "Projects/Pazzik/XfrmStatus.h"
#include "drivers/deviceDrivers/PazzikFpga.h"
#include "workers/BuzzerQueue.h"
#include "workers/DriveModeEntry.h"
#include "workers/PazzikUnitIdentity.h"
#include "workers/PazzikClientRecords.h"
#include "workers/PazzikCoreWiring.h"
#include "workers/PazzikWorkerSet.h"
#include "workers/PazzikUnitTemperatures.h"

#include <QDate>
#include <QDateTime>
#include <QTimer>
#include <QVector>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class ClientConnections;
class I_MetrologyAdcControl;
class DatabaseHandle;
class GeneratorPowerSequence;
class GeneratorSetupRules;
class PazzikTestBench;
class SequenceEntryRules;
class Ludran3SerialServer;
class MetrologyEngine;
class ModuleSupplyModes;
class SerialComm;
class UnitCalibrationModes;
class UnitMonitor;
class WfgEngine;
class PazzikDriveModes;
class PazzikModeEntries;
class PazzikSettingsRequests;
class PazzikSocketMeters;
class PazzikStartSteps;
class PazzikWorkerRequests;

// The meter test board's hub on its own thread "Core": it owns the status,
// the configuration, fixed configuration and preferences, the calibrations
// and module records, the database and the JSON server, and starts the
// workers of the model its main-board FPGA names. Its state machine ticks on
// every frequency-domain result, or from the watchdog while none comes (on a
// generator unit every 70 ms), and each tick ends with the whole status
// broadcast. Requests arrive as queued slot calls and are answered once
// through their callbacks.
class PazzikCore : public ProgramCore
{
    Q_OBJECT

public:
    // Where the engine's thread leaves a cycle's results: taken when the
    // core next acts, so that a cycle alone does not wake it. Shared, so
    // that an engine still running as the core goes leaves them in no freed
    // memory.
    const std::shared_ptr<LatestRecord<MetTdResults>>& waitingTdResults() const { return waitingTd; }
    // The workers the core wires; a test may leave any out. The window
    // wires itself to the core.
    using Parts = PazzikCoreWiring::Workers;
    // What differs between the instrument and a test.
    struct Options : CoreOptions
    {
        int listeningTickMs = 70;
        int buzzerStepMs = 30;
        // How long a generator power step waits for its worker's answer.
        qint64 wfgRequestBoundMs = 30000;
    };

    static const QString databaseFile;
    static const QString logsFolder;
    static const QString oldConfigFolder;
    static const QString oldLogsFolder;
    static const QString serialPortLock;

    static PazzikCore* getInstance(quint16 jsonPort = 1235,
                                   std::shared_ptr<I_MetrologyAdcControl> adcs = {});

    PazzikCore(const Parts& parts, const Options& options);
    ~PazzikCore() override;

    // Read only from the core's thread (tests read them after joining it).
    const PazzikStatus& currentStatus() const { return status; }
    const PazzikConfig& configuration() const { return config; }
    const PazzikFixedConfig& fixedConfiguration() const { return fixedConfig; }
    const PazzikPreferences& preferences() const { return prefs; }
    bool jsonServerListening() const;
    quint16 jsonServerPort() const;
    DatabaseHandle& database() { return *db; }
    // The watchdog's period: 300 ms, or the 70 ms tick of a generator unit.
    int watchdogIntervalMs() const { return metTimeoutTimer->interval(); }
    bool isGeneratorUnit() const;

    // Enters a mode whose handler runs from the next tick. The requests that
    // enter the generating modes, with their checks, come with those modes.
    void enterMode(PazzikStatus::PZ_OPERATING_MODE mode);

signals:
    void systemStatusChanged(const PazzikStatus& status);
    void userPrefChanged(const PazzikPreferences& prefs);
    void configChanged(const PazzikConfig& config, const PazzikFixedConfig& fixedConfig);
    void wfgPowerOnReq(const WfgSetup& setup, const AmpXfrmState& ampXfrmState, bool errDetect,
                       bool applyRmsCorrections, bool applyPhaseCorrections, bool enableLineLock,
                       const eLambda& retLambda);
    void wfgPowerOffReq(bool forced, const eLambda& retLambda);
    void wfgSetCalibrationReq(const WfgCalibration& cal, bool saveToFile, const eLambda& retLambda);
    void setMcDevicesFormNoneReq(const eLambda& retLambda);
    void setMcDevicesNormalModeReq(quint8 form, const currentModeFlags& iModeTop, const currentModeFlags& iModeBottom,
                                   const AmpXfrmState& ampXfrmState, const AuxXfrmState& auxXfrmState,
                                   const eLambda& retLambda);
    void setMcDevicesDisconnectModeReq(quint8 form, const currentModeFlags& iMode, const eLambda& retLambda);
    void setMcDevicesPlcModeReq(quint8 form, qint32 voltage, const currentModeFlags& iMode, const eLambda& retLambda);
    void setMcDevicesExternalCalModeReq(const eLambda& retLambda);
    void metSetAdcsEnabledReq(bool enabled);
    void metSetAndStartAcquireReq(const MetAcquire& acquire, bool start, const eLambda& retLambda);
    void metStopAcquireReq();
    void metSetCalibration(const MetCalibration& cal, bool saveToFile, const eLambda& retLambda);
    void ludran3SetNetworkInfoReq(const Network& network, const eLambda& retLambda);
    void ludran3SetDateTimeReq(const QDateTime& dateTime, const QString& timezone, const eLambda& retLambda);
    void ludran3ClearStatusErrorsReq(const eLambda& retLambda);

public slots:
    // The tick and the two simplest modes.
    void newFdMeasurement(const MetFdResults& results);
    void newTdMeasurement(const MetTdResults& results);
    void missingFdSignal();
    void gotoIdleMode(const eLambda& retLambda);
    void gotoDriveMode(const QString& nWfgSetupName, const WfgSetup& nCdefs, const QString& nService,
                       const eLambda& retLambda);
    void gotoPulseAlignMode(const QString& nWfgSetupName, const WfgSetup& nCdefs, const QString& nService,
                            const eLambda& retLambda);
    void gotoDisconnectMode(double current, bool enaBV, const eLambda& retLambda);
    void gotoPlcMode(double voltage, double current, const eLambda& retLambda);
    void gotoExternalCalMode(const eLambda& retLambda);
    void gotoWfgCalMode(const eLambda& retLambda);
    void beep();
    void startLinuxRebootProcess() override;
    void newFlashDriveAvailable(bool available);

    // Settings.
    void setConfiguration(const PazzikConfig& nConfig, const eLambda& retLambda);
    void setUserPreferences(const PazzikPreferences& nPrefs, const eLambda& retLambda);
    void setDateTime(const QDateTime& dateTime, const QString& timezone, const eLambda& retLambda);
    void setNetworkInfo(const Network& mNet, const Network& sNet, const eLambda& retLambda);
    void newEthernetInfo(const Network& mEth);
    void newGpsData(const QDateTime& timeUTC, double latitude, double longitude);

    // Stored data.
    void reqBackupDb(const QString& filePath, const eLambda& retLambda);
    void reqUnmountFlashDrive(const QString& deviceName, const eLambda& retLambda);
    void databaseUpdated();
    void resetCalDate(const QDate& date, const QString& user, const eLambda& retLambda);

    // Device reports.
    void newVrmStatus(const VrmStatus& nStatus);
    void newXfrmStatus(const XfrmStatus& nStatus) { xfrmStatus = nStatus; }
    void newLudran3Status(const PazzikStatus& unitStatus);
    void newLudran3FixedConfig(const PazzikFixedConfig& unitFixedConfig);
    void newSerialMcDeviceInfo(const SerialMcDeviceInfo& info);
    void newBusDiscovery(const QVector<SerialMcDeviceInfo>& vrmInfos, const SerialMcDeviceInfo& xfrmInfo,
                         const PazzikFixedConfig& unitFixedConfig);
    void newTemperatures(const PazzikTemperatures& nTemps);
    void newMetEngineCal(const MetCalibration& nCal);
    // The metrology engine lost records: what averages them is void.
    void metSamplesLost();
    // Lost while a test acquires: its energies and pulses measure nothing.
    void metSamplesLostWhileAcquiring();
    void newWfgEngineCal(const WfgCalibration_1_0_0& nCal);
    void newWfgEngineSetup(const WfgSetup& setup);
    void deviceError(const ErrorCodeString& err);

    // Meters in the sockets.
    void setMeterInfo(const QVector<Meter>& meters, const QString& service, const eLambda& retLambda);

    // Sequences of meter tests.
    void gotoSequenceMode(const Sequence& sequence, const eLambda& retLambda);
    void redoTest(qint32 index, qint32 iteration, qint32 redoMode, quint8 phase, const eLambda& retLambda);
    void skipCurrentTest(const eLambda& retLambda);
    void cancelSequence(const ErrorCodeString& reason, const eLambda& retLambda);
    void meterReadingsConfirmed(double kWhrF, double kWhrR, double kW, double kVarHrF, double kVarHrR, double cKVar,
                                const eLambda& retLambda);

public:
    ErrorCodeString isSequenceApplicable(const Sequence& sequence) const;
    // The sequences' bench, for tests that follow a procedure's steps.
    const PazzikTestBench& testBench() const { return *sequenceBench; }

protected:
    void takeWaitingResults() override
    {
        if (const std::optional<MetTdResults> results = waitingTd->take())
            newTdMeasurement(*results);
    }
    QVector<StartStep> startSteps() override;
    bool isIdle() const override { return status.operatingMode == PazzikStatus::PZ_MODE_IDLE; }
    void promptAnswered(OperatorPrompt::Answer answer, const QString& message) override;
    // The live status, for the sequence's classes as they join the core.
    PazzikStatus& statusRecord() { return status; }

private:
    std::shared_ptr<LatestRecord<MetTdResults>> waitingTd = std::make_shared<LatestRecord<MetTdResults>>();
    static PazzikCore* singleton;

    void buildFixedConfig();
    void applyStoredSettings();
    void finishStart();
    void showFirstNotice();
    void processStateMachine();
    void processIdleMode();
    void makeModes();
    void makeStartSteps();
    void makeSettingsRequests();
    ErrorCodeString storeTestResults();
    void enterDriveOrPulseAlign(bool pulseAlign, const QString& nWfgSetupName, const WfgSetup& nCdefs,
                                const QString& nService, const eLambda& retLambda);
    DriveModeEntry::PendingErrors pendingErrors() const;
    void endWorker(QObject*& worker);
    void emitStatus();
    void refresh();
    // The fixed configuration built again; with checks, the bus' and the
    // generator calibration's errors it leaves.
    void rebuildFixedConfig(bool checks);
    void announceConfig();
    // Refused while the modules that take the form are still to be
    // identified (a start whose discovery missed one): applied at the
    // refresh that finds the form, unless a client set meters before.
    void setDefaultMeterInfo(quint8 form);
    void setPrompt(PazzikStatus::PZ_USER_INPUT_STATE state, const QString& message);
    void mirrorPrompt(qint32 state, const QString& message);
    // The unit's boards reported anew: the fixed configuration and the checks follow.
    void identityChanged();

    const Options options;
    PazzikWorkerSet workers;
    std::shared_ptr<PazzikClientRecords> clientRecords;
    ClientConnections* clients;
    PazzikFpga fpga;
    std::unique_ptr<DatabaseHandle> db;
    QTimer* metTimeoutTimer;
    BuzzerQueue buzzer;
    PazzikUnitTemperatures temperatures;
    PazzikStatus status;
    PazzikFixedConfig fixedConfig;
    PazzikConfig config;
    PazzikPreferences prefs;
    MetCalibration_3_0_0 metCal;
    WfgCalibration_1_0_0 wfgCal;
    PazzikUnitIdentity identity;
    quint8 pendingDefaultForm = 0;
    XfrmStatus xfrmStatus;
    PazzikStatus ludran3Status;
    qint32 missingFdErrorCounter = 0;
    ErrorCodeString metCalError;
    ErrorCodeString wfgCalError;
    ErrorCodeString serialBusError;
    qint64 rebootDueMs = -1;
    std::unique_ptr<PazzikWorkerRequests> requests;
    std::unique_ptr<PazzikSocketMeters> socketMeters;
    std::unique_ptr<GeneratorSetupRules> setupRules;
    std::unique_ptr<GeneratorPowerSequence> power;
    std::unique_ptr<ModuleSupplyModes> supplyModes;
    std::unique_ptr<UnitCalibrationModes> calibrationModes;
    std::unique_ptr<PazzikDriveModes> driveModes;
    std::unique_ptr<PazzikModeEntries> modeEntries;
    std::unique_ptr<SequenceEntryRules> sequenceRules;
    std::unique_ptr<PazzikStartSteps> start;
    std::unique_ptr<PazzikSettingsRequests> settings;
    std::unique_ptr<PazzikTestBench> sequenceBench;
    // The tick in progress comes from the watchdog, without a new result.
    bool watchdogTick = false;
};
