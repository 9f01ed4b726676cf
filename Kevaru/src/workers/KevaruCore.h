#pragma once

#include "Common/drivers/I_Clock.h"
#include "Common/drivers/LatestRecord.h"
#include "Common/drivers/SteadyClock.h"
#include "Common/structs/BatteryInfo.h"
#include "Common/structs/CallbackTypes.h"
#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/MetAcquire.h"
#include "Common/structs/MetCalibration_3_0_0.h"
#include "Common/structs/MetFdResults.h"
#include "Common/structs/MetHarmonics.h"
#include "Common/structs/MetTdResults.h"
#include "Common/structs/Network.h"
#include "Common/structs/StdPulseParams.h"
#include "Common/structs/WfgCalibration_1_0_0.h"
#include "Common/structs/db/MeterStation.h"
#include "Common/structs/db/Sequence.h"
#include "Common/structs/db/WfgSetup.h"
#include "Common/structs/db/WfgTarget.h"
#include "Common/structs/jsonable/JArray.h"
#include "Common/structs/mcStructs/ProbeCalStruct_1_1.h"
#include "Linux/drivers/linuxDrivers/PowerSavePins.h"
#include "Linux/workers/CoreOptions.h"
#include "Linux/workers/ProgramCore.h"
#include "Projects/Kevaru/KevaruConfig_2_0_0.h"
#include "Projects/Kevaru/KevaruFixedConfig.h"
#include "Projects/Kevaru/KevaruPreferences1_0_1.h"
#include "Projects/Kevaru/KevaruStatus.h"
#include "Projects/Kevaru/KevaruTemperatures.h"
#include "drivers/Beeper.h"
#include "drivers/BurdenController.h"
#include "drivers/CtBoardRelayController.h"
#include "drivers/MBoardFpga.h"
#include "Linux/workers/SequenceEngine.h"
#include "workers/CalibrationModes.h"
#include "workers/CtBoardControl.h"
#include "workers/DeviceErrors.h"
#include "workers/GeneratorControl.h"
#include "workers/I_KevaruBench.h"
#include "workers/IdleModes.h"
#include "workers/KevaruClientRecords.h"
#include "workers/CtTestProcedures.h"
#include "workers/MeterTestProcedures.h"
#include "workers/PulseAlignProcedure.h"
#include "workers/ResultStorage.h"
#include "workers/SequenceRules.h"
#include "workers/SiteScanProcedure.h"
#include "workers/StationSelection.h"
#include "workers/UnitSettings.h"
#include "workers/VerificationProcedures.h"

#include <QDateTime>
#include <QPointer>
#include <QTimer>
#include <QVector>

#include <functional>
#include <memory>
#include <utility>

class DatabaseHandle;
class JsonClient;
class ClientConnections;
class I_JsonClient;
class I_WfgEngine;
class MetrologyEngine;
class QTcpSocket;
class I_StdPulseOutEngine;
class UnitEvents;
class UnitMonitor;
class u_MainWindow;

// The field tester's hub on its own thread "Core": it owns the instrument
// state (the status, and the settings and calibrations in UnitSettings), the
// board drivers and the power pins, starts the workers, and advances its
// state machine once per frequency-domain metrology result (or watchdog
// expiry): the idle and power-save modes (IdleModes), pulse align and the
// sequence engine, whose procedures run on the core as their test bench; the
// generator and the acquisition they drive are GeneratorControl's. Requests
// of the window and of the JSON connections arrive as queued slot calls and
// are answered once through their callbacks; settings land here too, and the
// unit's own reports pass on to UnitEvents. After every tick the whole status
// goes to the window and the JSON connections.
class KevaruCore : public ProgramCore, public I_KevaruBench
{
    Q_OBJECT

public:
    // Where the engine's thread leaves a cycle's results: taken when the
    // core next acts, so that a cycle alone does not wake it. Shared, so
    // that an engine still running as the core goes leaves them in no freed
    // memory.
    const std::shared_ptr<LatestRecord<MetTdResults>>& waitingTdResults() const { return waitingTd; }
    // The workers the core wires together; a test may leave any of them
    // out and play it itself.
    struct Parts
    {
        UnitMonitor* mon = nullptr;
        MetrologyEngine* met = nullptr;
        I_StdPulseOutEngine* stp = nullptr;
        I_WfgEngine* wfg = nullptr;
    };
    // What differs between the instrument and a test.
    struct Options : CoreOptions
    {
        bool sleepBeforeTearDown = true;
    };

    static const QString rebootMarker;
    static const QString databaseFile;
    static const QString archiveFolder;
    static constexpr double customerVoltageLevel = IdleModes::siteVoltageLevel;
    static constexpr double customerCurrentLevel = IdleModes::siteCurrentLevel;
    static constexpr qint64 inactivityLimitMs = IdleModes::inactivityLimitMs;

    // The single core with the program's single workers and window, made on
    // the first call with its JSON server on jsonPort.
    static KevaruCore* getInstance(quint16 jsonPort = 1235);

    KevaruCore(const Parts& parts, const Options& options);
    ~KevaruCore() override;

    // Read only from the core's thread (tests read them after joining it).
    const KevaruStatus& currentStatus() const { return status; }
    const QVector<ErrorCodeString>& initializationErrors() const override { return initErrors; }
    const KevaruConfig_2_0_0& configuration() const override { return unitSettings->config(); }
    const KevaruFixedConfig& fixedConfiguration() const { return unitSettings->fixed(); }
    const KevaruPreferences1_0_1& preferences() const override { return unitSettings->prefs(); }
    const MetCalibration_3_0_0& metCalibration() const { return std::as_const(*unitSettings).metCalibration(); }
    const ErrorCodeString& metCalibrationVerdict() const override { return unitSettings->metVerdict(); }
    const ErrorCodeString& wfgCalibrationVerdict() const override { return unitSettings->wfgVerdict(); }
    const QVector<TestSetup>& queue() const { return sequences.queue(); }
    qint32 currentSubState() const { return activeSubState; }
    double fdsPerSecond() const override { return generator->fdsPerSecond(); }
    bool jsonServerListening() const;
    quint16 jsonServerPort() const;

signals:
    void wfgPowerOnReq(const WfgSetup& setup, bool errDetect, bool applyRmsCorrections, bool applyPhaseCorrections,
                       bool enableLineLock, const eLambda& retLambda);
    void wfgPowerOffReq(bool force, const eLambda& retLambda);
    void wfgSetCalibrationReq(const WfgCalibration_1_0_0& cal, bool saveToFile, const eLambda& retLambda);
    void metSetAdcsEnabledReq(bool enabled);
    void configChanged(const KevaruConfig_2_0_0& config, const KevaruFixedConfig& fixedConfig);
    void metSetAndStartAcquireReq(const MetAcquire& acquire, bool start, const eLambda& retLambda);
    void metStopAcquireReq();
    void setProbeRange(quint8 chan, qint32 range);
    void setStdOutPulseReq(const StdPulseParams& params, const eLambda& retLambda);
    void metSetCalibrationReq(const MetCalibration_3_0_0& cal, bool saveToFile, const eLambda& retLambda);
    void setSumProbeAProbeCRms(bool enabled);
    void systemStatusChanged(const KevaruStatus& status);
    void userPrefChanged(const KevaruPreferences1_0_1& prefs);
    // "setM4SimChannel" of a JSON client, emitted on the JSON thread. Only a
    // simulated companion core listens; on the instrument it goes nowhere.
    void simChannelRequested(quint8 chan, double phase, const MetHarmonics& harms, qint32 noiseLevel);

public slots:
    // Main loop and modes.
    void newFdMeasurement(const MetFdResults& results);
    void newTdMeasurement(const MetTdResults& results);
    void missingFdSignal();
    void gotoIdleMode(const eLambda& retLambda);
    void userInteracted();
    void newTestSession(const eLambda& retLambda);
    void startLinuxRebootProcess() override;

    // Settings and device events.
    void setConfiguration(const KevaruConfig_2_0_0& nConfig, const eLambda& retLambda);
    void setUserPreferences(const KevaruPreferences1_0_1& nPrefs, const eLambda& retLambda);
    void resetCalDate(const QDate& date, const QString& technician, const eLambda& retLambda);
    void setDateTime(const QDateTime& dateTime, const QString& timezone, const eLambda& retLambda);
    void setNetworkInfo(const Network& network, const eLambda& retLambda);
    void reqUnmountFlashDrive(const QString& name, const eLambda& retLambda);
    void setPhaseProbeRange(quint8 chan, quint8 range);
    void beep() override;
    void newTemperatures(const KevaruTemperatures& temps);
    void newBatterInfo(const BatteryInfo& info);
    void newEthernetInfo(const Network& network);
    void newLightSensorValue(double voltage);
    void newGpsData(const QDateTime& timeUtc, double latitude, double longitude);
    void newProbeStatus(quint8 chan, const ProbeCalStruct_1_1_1& probe);
    void newFlashDriveAvailable(bool available);
    void deviceError(const ErrorCodeString& err);
    // The metrology engine lost records on the way from the converters.
    void samplesLost();
    void newMetEngineCal(const MetCalibration_3_0_0& cal);
    void newWfgEngineCal(const WfgCalibration_1_0_0& cal);

    // Sequences, saving and pulse align.
    void gotoSequenceMode(const Sequence& sequence, const eLambda& retLambda);
    void cancelSequence(const ErrorCodeString& testError, const eLambda& retLambda);
    void redoTest(qint32 index, qint32 iteration, qint32 redoMode, quint8 phase, const eLambda& retLambda);
    void skipCurrentTest(const eLambda& retLambda);
    void setStationInfo(const MeterStation& station, const eLambda& retLambda);
    void databaseUpdated();
    void saveTestResults(const eLambda& retLambda);
    void removeTestResultFromSequenceResult(qint32 index, qint32 iteration, const eLambda& retLambda);
    void gotoPulseAlignMode(const QString& setupName, const WfgSetup& setup, const eLambda& retLambda);
    void setStdPulseParams(const StdPulseParams& params, const eLambda& retLambda);
    void newWfgEngineSetup(const WfgSetup& setup);

    // Calibration modes.
    void gotoExternalCalMode(const eLambda& retLambda);
    void gotoWfgCalMode(const eLambda& retLambda);
    void gotoAdmCalMode(const eLambda& retLambda);
    void gotoBurdenCalMode(const eLambda& retLambda);

    // Changes to finished CT and VT results.
    void passFailAdmittanceTestResult(qint32 index, qint32 iteration, quint8 phase, bool passed,
                                      const eLambda& retLambda);
    void passFailBurdenRatioTestResult(qint32 index, qint32 iteration, quint8 phase, double accClassMultiplier,
                                       const eLambda& retLambda);
    void passFailCtVerificationTestResult(qint32 index, qint32 iteration, quint8 phase, const CtRatio& ratio,
                                          const eLambda& retLambda);
    void passFailVtVerificationTestResult(qint32 index, qint32 iteration, quint8 phase, const VtRatio& ratio,
                                          const eLambda& retLambda);

protected:
    void takeWaitingResults() override;
    QVector<StartStep> startSteps() override;
    void promptAnswered(OperatorPrompt::Answer answer, const QString& message) override;

    // Steps of the initialisation of the program's own.
    void announceFpgaWrite();
    void startWorkers();
    void checkPartNumbers();
    void showFirstNotice();

private:
    std::shared_ptr<LatestRecord<MetTdResults>> waitingTd = std::make_shared<LatestRecord<MetTdResults>>();
    static KevaruCore* singleton;

    void connectWorkers();
    void connectUnitEvents();
    qint64 nowMs() const { return options.clock->nowMs(); }

    // Main loop.
    // One tick of the running mode, on a new result or on the watchdog.
    void processStateMachine(bool newResult);
    void gotoPowerSaveMode(bool enabled);
    void goIdle() override;
    void restartActivity() { idleModes.restartActivity(); }
    void emitStatus();

    // Settings.
    ErrorCodeString applyConfiguration(const KevaruConfig_2_0_0& nConfig);

    // Prompts.
    OperatorPrompt& operatorPrompt() override { return prompt; }
    void setPrompt(qint32 state, const QString& message) override;
    void failurePrompt(qint32 code, const QString& message, const QString& declineButton,
                       const QString& acceptButton) override;
    ErrorCodeString takeFailure() override { return std::exchange(seqErr, ErrorCodeString()); }
    void setFailure(const ErrorCodeString& failure) override { seqErr = failure; }
    // The prompt is the master of the wait state; the status carries a copy.
    void mirrorPrompt(qint32 state, const QString& message);

    // The sequence engine's bench.
    qint32 subState() const override { return activeSubState; }
    void setSubState(qint32 state) override;
    QDateTime now() const override { return options.now(); }
    MeterStation& station() override { return status.stationInfo; }
    Sequence& runningSequence() override { return status.sequence; }
    MeterStationSequenceResult& sequenceResults() override { return status.stationSequenceResults; }
    TestSetup& activeSetup() override { return status.activeTestSetup; }
    GenTestResult& activeResult() override { return status.activeTestResult; }
    bool isIdle() const override { return status.operatingMode == KevaruStatus::ZV_MODE_IDLE; }
    bool inSequenceMode() const override { return status.operatingMode == KevaruStatus::ZV_MODE_SEQUENCE; }
    void setSequenceMode(bool on) override;
    void setResultsSaved(bool saved) override { status.resultsSaved = saved; }
    Position position() const override { return {status.latitude, status.longitude}; }
    SequenceSettings sequenceSettings() const override { return unitSettings->sequenceSettings(); }
    SequencePlan::Device device() const override { return unitSettings->device(); }
    ErrorCodeString readyToRun(bool redo) const override;
    ErrorCodeString checkSequence(const Sequence& sequence) const override;
    void prepareSetup(TestSetup& setup, const QString& service) const override;
    void testStarting(const TestSetup& setup) override;
    void startDelay(qint32 ms) override { seqDelayTimer->start(ms); }
    MeterStation storedStation(qint64 recordKey) const override;
    bool noResults() const override;
    ErrorCodeString storeResults() override;
    SequenceEngine& sequenceEngine() override { return sequences; }
    void addProcedures();

    // The procedures' bench: the unit's state, generator, acquisition and CT board.
    KevaruStatus& unitStatus() override { return status; }
    Service stationService() const override { return generator->stationService(); }
    void prepareWfgSetup(const QString& name, WfgSetup& setup, const Service& service) const override
    {
        generator->prepareWfgSetup(name, setup, service);
    }
    ErrorCodeString checkWfgSetup(const QString& name, const WfgSetup& setup) const override
    {
        return generator->checkWfgSetup(name, setup);
    }
    double totalPower(const WfgSetup& setup, TestSetup::MeasureType measureType) const override
    {
        return generator->totalPower(setup, measureType);
    }
    double secondsPerPulse(const WfgTarget& target, TestSetup::MeasureType measureType) const override
    {
        return generator->secondsPerPulse(target, measureType);
    }
    void wfgPowerOn(const WfgTarget& target, bool resetMetrology, bool errorDetect, bool applyCorrections,
                    bool enableLineLock) override
    {
        generator->powerOn(target, resetMetrology, errorDetect, applyCorrections, enableLineLock);
    }
    void wfgPowerOff(bool waitForWfg) override { generator->powerOff(waitForWfg); }
    const WfgSetup& wfgTarget() const override { return generator->reported(); }
    bool restoringAfterWfg() const override { return generator->restoringAfterWfg(); }
    void startAcquire(qint32 pulses, qint32 seconds, bool startAquire) override
    {
        generator->startAcquire(pulses, seconds, startAquire);
    }
    qint64 siteVoltageTicks() const override { return idleModes.siteVoltageTicks(); }
    qint64 siteCurrentTicks() const override { return idleModes.siteCurrentTicks(); }
    I_CtBoard& ctBoard() override { return ctBoardControl; }
    // The acquisition of the admittance tone on a phase, and the tone itself.
    void startAdmittanceAcquire(qint32 phase, qint32 seconds) override
    {
        generator->startAdmittanceAcquire(phase, seconds);
    }
    WfgTarget admittanceTestTone() const override { return generator->admittanceTestTone(); }
    void resetConverters() override { generator->resetConverters(); }
    MetCalibration_3_0_0& metCalibrationToEdit() override { return unitSettings->metCalibration(); }
    WfgCalibration_1_0_0& wfgCalibrationToEdit() override { return unitSettings->wfgCalibration(); }
    WfgCalibration_1_0_0 emptyWfgCalibration() const override { return generator->emptyWfgCalibration(); }
    quint32 generatorDatapointMask() const override { return generator->datapointMask(); }
    void storeMetCalibration(const MetCalibration_3_0_0& cal, const Answer& answer) override;
    void storeWfgCalibration(const WfgCalibration_1_0_0& cal, const Answer& answer) override;
    void clearStation() override { setStationInfo(MeterStation(), eLambda()); }

    Options options;
    UnitMonitor* MON;
    MetrologyEngine* MET;
    I_StdPulseOutEngine* STP;
    I_WfgEngine* WFG;

    // Shared with every client connection, which answers from it.
    std::shared_ptr<KevaruClientRecords> clientRecords;
    ClientConnections* clients;
    MBoardFpga mbFpga;
    CtBoardFpga ctFpga;
    CtBoardRelayController relayController;
    BurdenController* burdenController;
    Beeper* beeper;
    std::unique_ptr<DatabaseHandle> db;
    QTimer* seqDelayTimer;
    QTimer* metTimeoutTimer;
    qint64 rebootDueMs = -1;
    // The CT board is the board power save switches.
    PowerSavePins powerPins{56};
    // Exported at start and left as it is.
    GPIO uartTxEnaPin{91};

    KevaruStatus status;
    UnitSettings* unitSettings;
    qint32 missingFdErrorCounter = 0;
    ErrorCodeString seqErr;
    qint32 activeSubState = 0;
    qint32 subStateCounter = 0;
    qint64 subStateStartMs = 0;

    // Everything the unit reports about itself; forwarded by the slots above.
    UnitEvents* unitEvents = nullptr;
    CtBoardControl ctBoardControl;
    GeneratorControl* generator;
    MeterTestProcedures meterTests;
    CtTestProcedures ctTests;
    VerificationProcedures verifications;
    SiteScanProcedure siteScan;
    CalibrationModes calibrations;
    PulseAlignProcedure pulseAlign;
    SequenceEngine sequences;
    SequenceRules rules;
    StationSelection stations;
    IdleModes idleModes;
    DeviceErrors deviceErrors;
    ResultStorage resultStorage;
};
