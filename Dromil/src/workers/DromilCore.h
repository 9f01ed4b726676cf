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
#include "Common/structs/StdPulseParams.h"
#include "Linux/workers/CoreOptions.h"
#include "Linux/workers/ProgramCore.h"
#include "Projects/Dromil/DromilConfig.h"
#include "Projects/Dromil/DromilFixedConfig.h"
#include "Projects/Dromil/DromilPreferences.h"
#include "Projects/Dromil/DromilStatus.h"
#include "drivers/deviceDrivers/GFCI.h"
#include "drivers/deviceDrivers/MBoardFpga.h"
#include "workers/DromilClientRecords.h"
#include "workers/DromilCoreWiring.h"
#include "workers/BacklightRule.h"
#include "workers/BatteryRule.h"
#include "workers/DromilPowerPins.h"
#include "workers/FanRule.h"
#include "Common/rules/GpsClockRule.h"
#include "workers/PowerLineCapture.h"
#include "workers/ReadingGate.h"
#include "workers/ThermalRule.h"
#include "workers/UnitAlarmReactions.h"
#include "structs/ChargeParameter.h"
#include "structs/ChargerControllerStatus.h"
#include "structs/SerialComGfciStatus.h"
#include "structs/SerialComPerifStatus.h"
#include "structs/UnitMonitorStatus.h"

#include <QDate>
#include <QDateTime>
#include <QTimer>

#include <functional>
#include <memory>

class AdcPin;
class ChargerController;
class ClientConnections;
class DatabaseHandle;
class DromilEvseBench;
class EvseRunControl;
class MetrologyEngine;
class SerialComm;
class I_StdPulseOutEngine;
class UnitMonitor;

// The charger tester's hub on its own thread "Core": it owns the status,
// configuration and preferences, the power lines and the main-board FPGA,
// the database and the JSON server, and starts the workers. Its tick runs on
// every frequency-domain result, or every 300 ms from the watchdog while
// none comes, and ends with the whole status broadcast to the window and the
// JSON connections. Requests arrive as queued slot calls and are answered
// once through their callbacks.
class DromilCore : public ProgramCore
{
    Q_OBJECT

public:
    // Where the engine's thread leaves a cycle's results: taken when the
    // core next acts, so that a cycle alone does not wake it. Shared, so
    // that an engine still running as the core goes leaves them in no freed
    // memory.
    const std::shared_ptr<LatestRecord<MetTdResults>>& waitingTdResults() const { return waitingTd; }
    // The workers the core wires; a test may leave any out.
    using Parts = DromilCoreWiring::Workers;
    // What differs between the instrument and a test.
    struct Options : CoreOptions
    {
        qint64 inactivityLimitMs = 900000;
    };

    static const QString databaseFile;
    static const QString archiveFolder;
    static const QString logsFolder;
    static const QString tempPortName;

    // The single core with the program's single workers and window.
    static DromilCore* getInstance(quint16 jsonPort = 1235);

    DromilCore(const Parts& parts, const Options& options);
    ~DromilCore() override;

    // Read only from the core's thread (tests read them after joining it).
    const DromilStatus& currentStatus() const { return status; }
    const DromilConfig& configuration() const { return config; }
    const DromilPreferences& preferences() const { return prefs; }
    // The first error the start left; none after a clean start.
    ErrorCodeString initializationError() const { return initErrors.value(0); }
    bool jsonServerListening() const;
    quint16 jsonServerPort() const;

    // Halves away from zero.
    static double roundOff(double value, qint32 digits);

    // The calibration of the port type's family (a default one when its file
    // is missing).
    MetCalibration readMetCalFile(PortType::PORT_TYPE chargerType) const;
    // A new capture file of the power-line interface in the folder; the
    // capture this core started before ends.
    void createTcpDump(const QString& folder);
    // The test flows' acquisition for the selected port.
    void setAndStartAcquire(bool isDc, bool start);

signals:
    void systemStatusChanged(const DromilStatus& status);
    void userPrefChanged(const DromilPreferences& prefs);
    void configChanged(const DromilConfig& config, const DromilFixedConfig& fixedConfig);
    void metSetAdcsEnabled(bool enabled);
    void metSetAndStartAcquireReq(const MetAcquire& acquire, bool start, const eLambda& retLambda);
    void metSetCalibrationReq(const MetCalibration& cal, bool saveToFile, const eLambda& retLambda);
    void metStopAcquireReq();
    void stpSetStdOutPulseReq(const StdPulseParams& params, const eLambda& retLambda);
    void gfciSetTeslaAcEnableReq(bool enable, const eLambda& retLambda);

    // The test machines' requests to the workers.
    void ccmStartTestReq(const ChargeParameter& param, const eLambda& retLambda);
    void ccmStopTestReq(const eLambda& retLambda);
    void ccmExitErrorReq(const eLambda& retLambda);
    void ccmUpdateChargeValuesReq(double voltage, double current);
    void ccmSetBattPercentReq(qint32 percent);
    void perifInitReq(PortType::PORT_TYPE portType, const eLambda& retLambda);
    void perifStopReq(const eLambda& retLambda);
    void perifExitErrorReq(const eLambda& retLambda);
    void gfciExitErrorReq(const eLambda& retLambda);
    void gfciSetGfciTestingEnableReq(bool enable, const eLambda& retLambda);
    void gfciSetDiodeBypassEnableReq(bool enable, const eLambda& retLambda);
    void gfciSetCpStateReq(const EVSE_CP_STATE& state, const eLambda& retLambda);
    void gfciSetActuatorLockReq(GFCI_ACTUATOR actuator, bool lock, const eLambda& retLambda);
    void gfciSetModeReq(GFCI_MODE mode, const eLambda& retLambda);
    void mitmSetProxSwitchBtnReq(bool pressed, const eLambda& retLambda);

public slots:
    // Main loop and modes.
    void newFdMeasurement(const MetFdResults& results);
    void newTdMeasurement(const MetTdResults& results);
    void missingFdSignal();
    void gotoIdleMode(const eLambda& retLambda);
    void gotoPowerSaveMode(bool powerSave);
    void userInteracted();
    void startLinuxRebootProcess() override;
    void beep();

    // Settings.
    void setConfiguration(const DromilConfig& nConfig, const eLambda& retLambda);
    void setUserPreferences(const DromilPreferences& nPrefs, const eLambda& retLambda);
    void setDateTime(const QDateTime& dateTime, const QString& timezone, const eLambda& retLambda);
    void setNetworkInfo(const Network& network, const eLambda& retLambda);
    void databaseUpdated();
    void setEvseCharger(const EvseCharger& charger, const QString& portName, const eLambda& retLambda);

    // Device reports.
    void deviceError(const ErrorCodeString& err);
    // The engine lost frames of the ring: the running test's figures are unsound.
    void samplesLost();
    void newMetCal(const MetCalibration& cal);
    void newMonStatus(const UnitMonitorStatus& monStatus);
    void newCcmStatus(const ChargerControllerStatus& nStatus) { ccmStatus = nStatus; }
    void newScmGfciStatus(const SerialComGfciStatus& nStatus);
    void newScmPerifStatus(const SerialComPerifStatus& nStatus);
    // One step of the backlight's regulation on a light reading: the unit
    // monitor's every 100 ms, or the core's own read of the sensor.
    void newLightSensorValue(double volts);
    void newBackLight();

    // Sequences and their results.
    void gotoSequenceMode(const Sequence& sequence, const eLambda& retLambda);
    void redoTest(qint32 index, qint32 iteration, qint32 redoMode, quint8 phase, const eLambda& retLambda);
    void skipCurrentTest(const eLambda& retLambda);
    void cancelCurrentTest(const ErrorCodeString& testError, const eLambda& retLambda);
    void cancelSequence(const ErrorCodeString& testError, const eLambda& retLambda);
    void testingError(const QString& source, const ErrorCodeString& error);
    void testResultPopupClosed(double unitPrice, double kwhDelivered, double totalSale, const eLambda& retLambda);
    void testVehiclePopupClosed(const CompanyVehicleLibrary& vehicle, const eLambda& retLambda);
    void passFailEvseTestResult(qint32 index, qint32 iteration, double pricePerKWh, double energyWh, double sale,
                                const eLambda& retLambda);
    void saveTestResults(const eLambda& retLambda);

    // Calibration.
    void resetCalDate(const QDate& date, const QString& user, const eLambda& retLambda);
    void gotoDornel7CalMode(const eLambda& retLambda);
    void gotoExternalCalMode(PortType::PORT_TYPE pType, const eLambda& retLambda);
    void getCalibrationWithPort(PortType::PORT_TYPE pType, const MetCalLambda& retLambda);

protected:
    void takeWaitingResults() override;
    QVector<StartStep> startSteps() override;
    bool isIdle() const override;
    void promptAnswered(OperatorPrompt::Answer answer, const QString& message) override;

private:
    std::shared_ptr<LatestRecord<MetTdResults>> waitingTd = std::make_shared<LatestRecord<MetTdResults>>();
    static DromilCore* singleton;

    // Idle without cancelling a sequence: a sequence's own end.
    void enterIdleMode();
    void metrologyMissing();

    void connectWorkers();
    void unpackPowerLineTools();
    void checkFpga();
    void applyStoredSettings();
    void startWorkers();
    void selectTemporaryCharger();
    void showFirstNotice();
    void processStateMachine();
    void applyInactivityRule();
    void generateFixedConfig();
    void emitStatus();
    void setPrompt(DromilStatus::EV_USER_INPUT_STATE state, const QString& message);
    void finishDornel7Calibration();
    void processNewTemperatures(const DromilTemperatures& temps);
    void processNewBatterInfo(const BatteryInfo& battery);
    void react(const UnitAlarmReactions::Reaction& reaction);
    void processNewEthernetInfo(const Network& ethernet);
    void processNewGpsData(const QDateTime& gpsUtc);
    void applyFanRule();
    ErrorCodeString startErrorsRefusal(const QString& metPrefix) const;
    void mirrorPrompt(qint32 state, const QString& message);
    qint64 nowMs() const { return options.clock->nowMs(); }
    qint64 idleMs() const { return nowMs() - lastActivityMs; }

    const Options options;
    UnitMonitor* MON;
    MetrologyEngine* MET;
    ChargerController* CCM;
    SerialComm* SCM;
    I_StdPulseOutEngine* STP;
    std::shared_ptr<DromilClientRecords> clientRecords;
    ClientConnections* clients;
    MBoardFpga fpga;
    std::unique_ptr<DatabaseHandle> db;
    QTimer* metTimeoutTimer;
    DromilPowerPins powerPins;
    DromilStatus status;
    DromilFixedConfig fixedConfig;
    DromilConfig config;
    DromilPreferences prefs;
    MetCalibration metCal;
    ChargerControllerStatus ccmStatus;
    SerialComGfciStatus scmGfciStatus;
    SerialComPerifStatus scmPerifStatus;
    std::unique_ptr<AdcPin> lightSensor;
    BacklightRule backlightRule;
    PowerLineCapture capture;
    std::unique_ptr<DromilEvseBench> evseBench;
    // The bench's, which runs the charger tests.
    EvseRunControl* runControl = nullptr;
    qint32 missingFdErrorCounter = 0;
    ErrorCodeString metCalError;
    bool metStarted = false;
    qint64 lastActivityMs = 0;
    qint64 rebootDueMs = -1;
    ReadingGate temperatureReadings;
    ReadingGate batteryReadings;
    ThermalRule thermalRule;
    BatteryRule batteryRule;
    FanRule fanRule;
    GpsClockRule gpsClockRule;
};
