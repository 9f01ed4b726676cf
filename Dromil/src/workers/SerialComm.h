#pragma once

#include "Common/drivers/DeviceDeadline.h"
#include "Common/drivers/I_Clock.h"
#include "Common/drivers/LatestRecord.h"
#include "Common/drivers/SoleInstance.h"
#include "Common/structs/CallbackTypes.h"
#include "Common/structs/MetTdResults.h"
#include "Common/structs/PartNumber.h"
#include "Common/structs/SerialNumber.h"
#include "Common/structs/staticStructs/EvsePilot.h"
#include "Common/structs/staticStructs/PortType.h"
#include "Linux/workers/SerialBusWorker.h"
#include "Projects/Dromil/DromilConfig.h"
#include "Projects/Dromil/DromilFixedConfig.h"
#include "Projects/Dromil/DromilPreferences.h"
#include "Projects/Dromil/DromilTemperatures.h"
#include "drivers/deviceDrivers/Dornel5.h"
#include "drivers/deviceDrivers/Dornel7.h"
#include "drivers/deviceDrivers/GFCI.h"
#include "drivers/deviceDrivers/MITM.h"
#include "structs/ChargerControllerStatus.h"
#include "structs/SerialComGfciStatus.h"
#include "structs/SerialComPerifStatus.h"
#include "workers/ClockElapsedTimer.h"

#include <QByteArray>
#include <QMetaType>

#include <functional>
#include <memory>
#include <optional>

class QTimer;
class SerialPort;
class SerialPacketController;

// The charger tester's worker for its serial peripherals: the GFCI board and
// the one peripheral behind it (a Dornel7 or Dornel5 load box or the MITM
// cable), all four clients on one shared port. Every tick advances the GFCI
// board's machine, then the peripheral's, then reports the peripherals'
// temperatures; between ticks it answers the requests of the core, the
// charger controller, the pages and the JSON clients, each exactly once.
class SerialComm : public SerialBusWorker, public SoleInstance<SerialComm>
{
    Q_OBJECT

public:
    // The instrument's timings; tests drive the ticks themselves, on a
    // virtual clock, without the boards' settling waits.
    struct Timings
    {
        qint32 tickMs = 200;        // 0: no tick timer
        qint32 jumpSettleMs = 1000; // after each jump between boot loader and application
        qint32 timeoutScale = 1;    // stretches every exchange's time-out (a loaded host)
        std::shared_ptr<I_Clock> clock;
    };

    static constexpr qint32 gfciResetSettleMs = 1000;
    static constexpr qint32 customReplyCapacity = 4096;
    // A peripheral's power cycle: off this long, then pinged in this window.
    static constexpr qint64 perifPowerOffMs = 200;
    static constexpr qint64 perifPingFromMs = 1300;
    static constexpr qint64 perifPingUntilMs = 2000;

    explicit SerialComm(QObject* parent = nullptr);
    explicit SerialComm(const Timings& timings, QObject* parent = nullptr);
    ~SerialComm() override;

    // Read on the worker's own thread only (or before it is started).
    SerialComGfciStatus gfciRecord() const { return scmGfciStatus; }
    SerialComPerifStatus perifRecord() const { return scmPerifStatus; }

    // The charger controller's status and the measurements, put from their
    // own threads: only the newest counts, and only at the next tick, so
    // the ones in between cost this thread no wake.
    const std::shared_ptr<LatestRecord<ChargerControllerStatus>>& waitingCcmStatus() const { return waitingCcm; }
    const std::shared_ptr<LatestRecord<MetTdResults>>& waitingTdResults() const { return waitingTd; }

public slots:
    // One tick: the GFCI machine, the peripheral machine, the temperatures.
    void processStateMachine();

    void userPrefChanged(const DromilPreferences& nPrefs) { prefs = nPrefs; }
    void configChanged(const DromilConfig& nConfig, const DromilFixedConfig& nFixedConfig);
    void newCcmStatus(const ChargerControllerStatus& status) { ccmStatus = status; }
    void newTdMeasurement(const MetTdResults& results) { tdData = results; }

    void gfciSetGfciProx(const GfciProxStruct& prox, const eLambda& retLambda);
    void gfciSetGfciProxDiagnostics(const GfciProxStruct& prox, const eLambda& retLambda);
    void gfciSetGroundFaultTest(const GfciGroundFaultParams& params, const eLambda& retLambda);
    void gfciSetGroundFaultTestDiagnostics(const GfciGroundFaultParams& params, const eLambda& retLambda);
    void gfciSetDiagControl(int32_t index, bool enable, const eLambda& retLambda);
    void gfciSetMode(GFCI_MODE mode, const eLambda& retLambda);
    void gfciSetTeslaAcEnable(bool enable, const eLambda& retLambda);
    void gfciSetCpState(const EVSE_CP_STATE& state, const eLambda& retLambda);
    void gfciSetActuatorLocked(GFCI_ACTUATOR actuator, bool locked, const eLambda& retLambda);
    void gfciSetCanRlyEnabled(bool enable, const eLambda& retLambda);
    void gfciSetDiodeBypassEnabled(bool bypass, const eLambda& retLambda);
    void gfciSetVehChargePerm(bool permit, const eLambda& retLambda);
    void gfciSetGfciTestEnabled(bool enable, const eLambda& retLambda);
    void gfciExitFromError(const eLambda& retLambda);

    void perifInit(PortType::PORT_TYPE portType, const eLambda& retLambda);
    void perifStop(const eLambda& retLambda);
    void perifExitFromError(const eLambda& retLambda);
    void mitmSetProductInfo(const MitmProductInfo& info, const eLambda& retLambda);
    void mitmSetProxSwitchBtn(bool pressed, const eLambda& retLambda);

    void customBppPacket(uint8_t address, uint8_t cmd0, uint8_t cmd1, const QByteArray& payload,
                         int32_t expectedLenReturnBody, int32_t timeout, const ErrorByteArrayLambda& retLambda);
    void setMcDeviceSerialPartNumber(uint8_t address, const PartNumber& partNumber,
                                     const SerialNumber& serialNumber, const eLambda& retLambda);

signals:
    void scmError(const ErrorCodeString& err);
    void testingError(const QString& source, const ErrorCodeString& err);
    void newScmGfciStatus(const SerialComGfciStatus& status);
    void newScmPerifStatus(const SerialComPerifStatus& status);
    void newPerifTemps(const DromilTemperatures& temps);

protected:
    void _initialize() override;

private:
    // What was put for the tick since the last one.
    void takeWaitingInputs();
    // GFCI board machine.
    void processGfciStateMachine();
    void setNextGfciState(SerialComGfciStatus::SCM_GFCI_STATE state);
    void gotoGfciScanningState();
    // Forgets the board: identity, status, firmware, currents and error.
    void resetGfciRecord();
    void gotoGfciMonitoringState();
    // The ground-fault test ended with a measurement (a trip, the ramp's top).
    void endGroundFault(SerialComGfciStatus::GROUND_FAULT_END end);
    // The running ground-fault test ends unmeasured, for the reason given.
    void interruptGroundFault(const QString& reason);
    void gotoGfciErrorState(const ErrorCodeString& err, SerialComGfciStatus::SCM_GFCI_STATE returnState);
    void gotoGfciFwUpdateErrorState(const ErrorCodeString& err);
    void emitGfciStatus();
    void processGfciScanning();
    void processGfciFwUpdateError();
    ErrorCodeString updateGfciFirmware();
    void processGroundFaultTest();
    double gfciTestVoltageNow() const;
    ErrorCodeString sendGroundFault(double voltage, double current);

    // Peripheral machine; the load boxes' test steps (from state 8) are
    // their own machines.
    void processPerifStateMachine();
    void processNoPerifStateMachine();
    void processMitmStateMachine();
    void processDornel7StateMachine();
    void processDornel5StateMachine();
    void processLoadBoxStateMachine(PeripheralBusClient& client, McDeviceData& devData, qint32& errCntr);
    void processLoadBoxTestState();
    void processLoadBoxWaitSelfTest(bool isDornel5);
    void processLoadBoxWaitSubState(bool isDornel5);
    void processLoadBoxTrim(bool isDornel5);
    void processDornel7SupplyWait();
    void sendDornel5PostCharge();
    ErrorCodeString sendLoadBoxOperatingPoint(bool isDornel5);
    ErrorCodeString getLastErrFromDornel7();
    ErrorCodeString getLastErrFromDornel5();
    ErrorCodeString lastErrFromBox(McController& client, qint32 lastErrCode);
    void gotoLoadBoxDroppedError(bool isDornel5);
    // The states every peripheral shares (1 to 7); false when the state is
    // not one of them.
    bool processSharedPerifState(PeripheralBusClient& client);
    void idleLoadBoxIfBusy();
    void switchPerifPower(bool on, SerialComPerifStatus::SCM_PERIF_STATE next);
    // The status poll and device-data read before a polled state's action;
    // false when the action is to be skipped this tick.
    bool pollPerifIfDue(PeripheralBusClient& client, McDeviceData& devData, qint32& errCntr);
    bool pollPerif(PeripheralBusClient& client, McDeviceData& devData, qint32& errCntr);
    ErrorCodeString readPerifStatus();
    void processPerifFirmwareUpdate(PeripheralBusClient& client);
    void setNextPerifState(SerialComPerifStatus::SCM_PERIF_STATE state);
    void gotoPerifScanningState();
    void gotoPerifMonitoringState();
    void gotoPerifErrorState(const ErrorCodeString& err, SerialComPerifStatus::SCM_PERIF_STATE returnState);
    void emitPerifStatus();
    ErrorCodeString verifyAndUpdate(McController& client, McDeviceData& devData, McSwRevName& runningApp,
                                    const Version& maRev, const QString& maName, const QString& maImage,
                                    const Version& blRev, const QString& blName, const QString& blImage);
    PeripheralBusClient* connectedClient();
    McDeviceData* connectedDevData();
    QString perifName() const;

    // Only a change: the monitor keeps the last reading.
    void emitPerifTemps();
    // A controller for any address on the shared port, as the clients are.
    std::unique_ptr<SerialPacketController> temporaryController(quint8 address);

    const Timings timings;
    std::shared_ptr<I_Clock> clock;
    DromilPreferences prefs;
    DromilConfig config;
    DromilFixedConfig fixedConfig;
    SerialComGfciStatus scmGfciStatus;
    SerialComPerifStatus scmPerifStatus;
    ChargerControllerStatus ccmStatus;
    MetTdResults tdData;
    std::shared_ptr<LatestRecord<ChargerControllerStatus>> waitingCcm =
        std::make_shared<LatestRecord<ChargerControllerStatus>>();
    std::shared_ptr<LatestRecord<MetTdResults>> waitingTd = std::make_shared<LatestRecord<MetTdResults>>();
    GFCI gfci;
    Dornel7 dornel7;
    Dornel5 dornel5;
    MITM mitm;
    QTimer* stateTickTimer = nullptr;
    ClockElapsedTimer gfciElapsedTimer;
    ClockElapsedTimer gfciFwUpdateRetryTimer;
    ClockElapsedTimer perifElapsedTimer;
    // The end of a peripheral's ping window after its power cycle.
    std::optional<DeviceDeadline> perifPingDeadline;

    qint32 gfciErrCntr = 0;
    // Polls in a row the board left unacknowledged; only a run of them is a
    // board gone (one late answer on a busy host is polled on).
    qint32 gfciAckLost = 0;
    qint32 perifAckLost = 0;
    qint32 dornel7ErrCntr = 0;
    qint32 dornel5ErrCntr = 0;
    qint32 mitmErrCntr = 0;
    qint32 numOfTries = 0;
    double gfciTestVoltage = 0;
    double gfciRatioVoltage = 1.0;
    QByteArray customReply;
    std::optional<DromilTemperatures> sentTemps;
};

