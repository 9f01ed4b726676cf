#pragma once

#include "Common/rules/ThermalCutoff.h"
#include "Common/structs/CallbackTypes.h"
#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/MetAcquire.h"
#include "Common/structs/MetCalibration_3_0_0.h"
#include "Common/structs/MetFdResults.h"
#include "Common/structs/Network.h"
#include "Common/structs/SerialMcDeviceInfo.h"
#include "Common/structs/db/Ct.h"
#include "Common/structs/db/Vt.h"
#include "Common/structs/mcStructs/McDeviceData.h"
#include "Common/structs/mcStructs/McSwRevName.h"
#include "Linux/drivers/linuxDrivers/GPIO.h"
#include "Linux/workers/ProgramCore.h"
#include "Projects/Yarlo/BoraltStatsCalculator.h"
#include "Projects/Yarlo/BurdenStatsCalculator.h"
#include "Projects/Yarlo/YarloConfig.h"
#include "Projects/Yarlo/YarloFixedConfig.h"
#include "Projects/Yarlo/YarloPreferences.h"
#include "Projects/Yarlo/YarloStatus.h"
#include "drivers/SharedConsoleRecords.h"
#include "drivers/deviceDrivers/RelayBoardController.h"
#include "drivers/deviceDrivers/YarloFpga.h"
#include "workers/BoraltFaultCheck.h"
#include "workers/ConsoleBeeper.h"
#include "workers/ConsoleBoards.h"
#include "workers/ConsoleModes.h"
#include "workers/HoldAndMeasure.h"
#include "workers/SerialComm.h"

#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QTcpServer>
#include <QTimer>

#include <memory>

class ClientConnections;
class M4Simulator;
class MetrologyEngine;
class QTcpSocket;
class UnitMonitor;

// The console's hub: owns the instrument state (status, preferences,
// configuration, fixed configuration, the calibration's copy), the main-board
// FPGA, the relay board and three digital outputs; starts the other workers,
// wires the window, the workers and the servers to itself, turns every
// metrology result into one comparison, burden reading, statistics update,
// fault check and hold-and-measure step, and broadcasts the state records.
// Everything here runs on the core's own thread "Core".
class YarloCore : public ProgramCore
{
    Q_OBJECT

public:
    // The workers and the window the core wires together.
    struct Parts
    {
        UnitMonitor* mon = nullptr;
        MetrologyEngine* met = nullptr;
        M4Simulator* m4Sim = nullptr;
        SerialComm* scm = nullptr;
    };
    // The line frequency the instrument's converters are clocked for.
    static constexpr double instrumentLineFrequency = 60;
    // What differs between the instrument and a test: the ports, the long
    // intervals, and whether the end of the deletion chain ends the program.
    struct Options
    {
        bool simulate = false; // "-sim": the sample-stream simulator runs
        // The line the acquisition and so the converter clock are set for;
        // the simulated console takes its bench's.
        double lineFrequency = instrumentLineFrequency;
        quint16 jsonPort = 1235;
        quint16 httpPort = 80;
        int metTimeoutMs = 300;
        int autoRundownMs = 15000;
        int rebootDelayMs = 15000;
        bool quitWhenWorkersGone = true;
    };

    static const QString rebootMarker;
    static constexpr double expectedFdsPerSecond = 15;

    // The single core with the program's single workers and window, made on
    // first call with its servers on those ports; "-sim" is taken from the
    // program's arguments.
    static YarloCore* getInstance(double lineFrequency = instrumentLineFrequency, quint16 jsonPort = 1235,
                                  quint16 httpPort = 80);

    YarloCore(const Parts& parts, const Options& options);
    ~YarloCore() override;

    // Read only from the core's thread (tests read it after the thread ends).
    const YarloStatus& currentStatus() const { return status; }
    bool jsonServerListening() const;
    quint16 jsonServerPort() const;
    bool httpServerListening() const;
    quint16 httpServerPort() const;

    static SerialMcDeviceInfo createDeviceInfo(quint8 address, const McDeviceData& devData, const McSwRevName& running);
    static QString getBoardNameFromType(SerialComm::SCM_BOARD boardType);

signals:
    void systemStatusChanged(const YarloStatus& status);
    void userPrefChanged(const YarloPreferences& prefs);
    void configChanged(const YarloConfig& config, const YarloFixedConfig& fixedConfig);
    void metSetAdcsEnabled(bool enabled);
    void metSetAcquire(const MetAcquire& acquire, bool start, const eLambda& retLambda);
    void sendData(const YarloBoralt& boralt, const eLambda& retLambda);

public slots:
    void startLinuxRebootProcess() override;

    // Operating modes.
    void gotoNormalMode(const eLambda& retLambda);
    void goto1ARefMode(const eLambda& retLambda);
    void gotoDemagMode(const eLambda& retLambda);
    void gotoRatioMisMatchMode(const eLambda& retLambda);
    void gotoExternalCalMode(const eLambda& retLambda);
    void gotoExternalCal1AMode(const eLambda& retLambda);
    void newMetEngineCal(const MetCalibration& nCal);

    // Comparison loop and hold-and-measure.
    void newFdMeasurement(const MetFdResults& results);
    void startHoldAndMeasure(qint32 seconds, const eLambda& retLambda);
    void stopHoldAndMeasure(const eLambda& retLambda);
    void missingFdSignal();
    // Records were lost on the way from the converters.
    void samplesLost();

    // Board errors, heat and the transformer under test.
    void setCtInfo(const Ct& ct, qint32 ratioIndex, const eLambda& retLambda);
    void setVtInfo(const Vt& vt, qint32 ratioIndex, const eLambda& retLambda);
    void beep();
    void sendSerialData();
    void deviceError(const ErrorCodeString& err);
    void deviceError(const ErrorCodeString& err, SerialComm::SCM_BOARD boardType);
    void criticalBoardError(const ErrorCodeString& err, SerialComm::SCM_BOARD board);
    void newTemperatures(const YarloTemperatures& nTemps);
    void newSerialCommActiveCompStatus(const SerialCommActiveCompStatus& scmStatus);
    void newSerialCommActiveBurdenStatus(const SerialCommActiveBurdenStatus& scmStatus);

    // Settings.
    void setConfiguration(const YarloConfig& nConfig, const eLambda& retLambda);
    void setUserPreferences(const YarloPreferences& nPrefs, const eLambda& retLambda);
    void setDateTime(const QDateTime& dateTime, const QString& timezone, const eLambda& retLambda);
    void setNetworkInfo(const Network& network, const eLambda& retLambda);
    void newEthernetInfo(const Network& network);

protected:
    QVector<StartStep> startSteps() override;
    bool isIdle() const override { return status.operatingMode == YarloStatus::YRL_MODE_NORMAL; }

    // Steps of the initialisation.
    void disableSerialGetty();
    void migrateSerialsFile();
    void startWorkers();
    void applySettings();
    void checkPlausibility();
    void startMeasuring();
    void showFirstProblem();

    void setAcquire();
    void generateFixedConfig();

private:
    static YarloCore* singleton;

    void connectWorkers();

    // The requests' work, answered by the slots; the start-up calls them directly.
    ErrorCodeString applyConfiguration(const YarloConfig& nConfig);
    ErrorCodeString applyPreferences(const YarloPreferences& nPrefs);

    // Modes.
    ErrorCodeString enterMode(const ConsoleModes::Request& request);
    ErrorCodeString modeRefusal(const ConsoleModes::Request& request) const;
    ErrorCodeString initRefusal() const;
    bool isMeasuring() const;
    bool hasMetCalError() const { return metCalError.errorCode != ERR_NONE; }
    void rebuildRelayController();

    // Comparison loop.
    ErrorCodeString checkForBoraltErrors();
    // One step on a new comparison, or on the watchdog without one.
    void processStateMachine(bool newResult);
    bool runInProgress() const;
    void stopRunningHoldAndMeasure();
    void startAutoRundownPulse();
    void setPrompt(YarloStatus::YRL_USER_INPUT_STATE state, const QString& message);
    void emitStatus();
    void emitConfig();

    // The prompt is the master of the wait state; the status carries a copy.
    void mirrorPrompt(qint32 state, const QString& message);

    Options options;
    UnitMonitor* MON;
    MetrologyEngine* MET;
    M4Simulator* M4Sim;
    SerialComm* SCM;

    // Set while the configuration is read, so declared before it.
    bool serialsMerged = false;
    YarloStatus status;
    YarloPreferences prefs;
    YarloConfig config;
    YarloFixedConfig fixedConfig;
    MetCalibration metCal;
    // Shared with every client connection, which answers from it.
    std::shared_ptr<SharedConsoleRecords> clientRecords;
    ClientConnections* clients;
    YarloFpga mbFpga;
    std::unique_ptr<RelayBoardController> relayController;
    QTimer* metTimeoutTimer;
    QTimer* autoRundownTimer;
    QTimer* rebootTimer;
    QElapsedTimer boraltErrorTimer;
    GPIO autoRunDownPin;
    GPIO ratioMismatchPin;
    GPIO interLockPin;
    ErrorCodeString metCalError;
    qint32 missingFdErrorCounter = 0;
    YarloBoralt prevBoraltInst;
    BoraltStatsCalculator boraltStatsCalcLive{5};
    BurdenStatsCalculator burdenStatsCalcLive{15};
    HoldAndMeasure holdAndMeasure;
    ConsoleBoards boards;
    // The comparator is too hot above 90 °C, cool again below 70 °C.
    static constexpr double comparatorHotAbove = 90;
    static constexpr double comparatorCoolBelow = 70;
    ThermalCutoff<YarloTemperatures> thermalGuard;
    bool prvUnitTooHot = false;
    BoraltFaultCheck boraltFaults;
    ConsoleBeeper beeper{mbFpga, this};
};
