#pragma once

#include "Common/drivers/I_Clock.h"
#include "Common/drivers/LatestRecord.h"
#include "Common/drivers/ThreadedWorker.h"
#include "Common/structs/CallbackTypes.h"
#include "Common/structs/MetTdResults.h"
#include "Common/structs/staticStructs/EvsePilot.h"
#include "Linux/drivers/linuxDrivers/GPIO.h"
#include "Projects/Dromil/DromilConfig.h"
#include "Projects/Dromil/DromilFixedConfig.h"
#include "Projects/Dromil/DromilPreferences.h"
#include "drivers/deviceDrivers/GFCI.h"
#include "structs/ChargeParameter.h"
#include "structs/ChargerControllerStatus.h"
#include "structs/SerialComGfciStatus.h"
#include "structs/SerialComPerifStatus.h"
#include "workers/ClockElapsedTimer.h"
#include "workers/PlcComm.h"

#include <cstdint>
#include <memory>

class ChademoCan;
class QTimer;
class TeslaCan;

// The vehicle's side of a charging session. Ten times a second it advances
// the sequence of the port type under test by one step and broadcasts its
// status. It acts on the hardware only through requests: the pilot and the
// latches through the serial peripheral worker, the DC session through the
// power-line worker; it sees the boards only through their status copies.
class ChargerController : public ThreadedWorker
{
    Q_OBJECT

public:
    struct Timings
    {
        qint32 tickMs = 100; // 0: no tick timer, the tests tick
        std::shared_ptr<I_Clock> clock;
    };

    // Main-board lines: the CAN relay enable and the CHAdeMO transceiver enable.
    static constexpr qint32 canRelayEnablePin = 111;
    static constexpr qint32 chademoCanEnablePin = 176;

    static ChargerController* getInstance();

    // plc: the power-line worker the requests go to, started with this
    // worker; nullptr leaves the request signals to whoever connects them.
    ChargerController(const Timings& timings, PlcComm* plc, QObject* parent = nullptr);
    ~ChargerController() override;

    // The test current a sequence uses for a test name, a target (a negative
    // one is a percentage of maxCurrent for the load tests) and the charger's
    // maximum.
    static double deriveActualTestCurrent(const QString& testName, double targetCurrent, double maxCurrent);

    // Read on the worker's own thread only (or before it is started).
    const ChargerControllerStatus& currentStatus() const { return status; }
    qint32 preChargeRetries() const { return preChargeRetryCount; }
    // The measurements and the serial worker's records, put from their
    // threads: only the newest counts, and only at the next tick, so the
    // ones in between cost no wake.
    const std::shared_ptr<LatestRecord<MetTdResults>>& waitingTdResults() const { return waitingTd; }
    const std::shared_ptr<LatestRecord<SerialComGfciStatus>>& waitingGfciStatus() const { return waitingGfci; }
    const std::shared_ptr<LatestRecord<SerialComPerifStatus>>& waitingPerifStatus() const { return waitingPerif; }

public slots:
    void startTest(const ChargeParameter& param, const eLambda& retLambda);
    void stopTest(const eLambda& retLambda);
    void exitFromError(const eLambda& retLambda);
    void setBattPercent(qint32 percent) { battPercent = percent; }
    void updateChargeValues(double voltage, double current);
    void userPrefChanged(const DromilPreferences& prefs) { corePrefs = prefs; }
    void configChanged(const DromilConfig& config, const DromilFixedConfig&) { coreConfig = config; }
    void newScmGfciStatus(const SerialComGfciStatus& gfciStatus) { scmGfciStatus = gfciStatus; }
    void newScmPerifStatus(const SerialComPerifStatus& perifStatus) { scmPerifStatus = perifStatus; }
    void newTdMeasurement(const MetTdResults& results) { metTdResults = results; }
    void processStateMachine();

signals:
    void newCcmStatus(const ChargerControllerStatus& status);
    void testingError(const QString& source, const ErrorCodeString& err);

    void gfciSetCpStateReq(const EVSE_CP_STATE& state, const eLambda& retLambda);
    void gfciSetActuatorLockReq(GFCI_ACTUATOR actuator, bool lock, const eLambda& retLambda);
    void gfciSetVehChargePermReq(bool permit, const eLambda& retLambda);

    void plcInitReq(double maxVoltage, double maxCurrent, double maxPower, bool includeDin, bool includeIso2,
                    bool includeIso20, eLambda retLambda);
    void plcStartSlacReq(eLambda retLambda);
    void plcSeccDiscoveryReq(eLambda retLambda);
    void plcProcessSupportedAppProtocolReq(eLambda retLambda);
    void plcProcessSessionSetupReq(eLambda retLambda);
    void plcProcessServiceDiscoveryReq(eLambda retLambda);
    void plcProcessServicePaymentSelectionReq(eLambda retLambda);
    void plcProcessContractAuthenticationReq(eLambda retLambda);
    void plcProcessChargeParameterDiscoveryReq(sLambda specsLambda);
    void plcCableCheckReq(eLambda retLambda);
    void plcPreChargeReq(double voltage, double current, eLambda retLambda);
    void plcMaintainPreChargeReq(double voltage, double current, eLambda retLambda);
    void plcStartChargeReq(double voltage, double current, sLambda specsLambda);
    void plcMaintainChargeReq(double voltage, double current, int8_t percent, sLambda specsLambda);
    void plcStopChargeReq(eLambda retLambda);
    void plcWeldingDetectionReq(eLambda retLambda);
    void plcStopSessionReq(eLambda retLambda);
    void plcCloseSocketsReq(eLambda retLambda);
    // Connected as a direct call: it runs at once in this thread.
    void plcForceStopReq();

protected:
    void _initialize() override;

private:
    using CCM_STATE = ChargerControllerStatus::CCM_STATE;
    // Metrology channels the sequences read: AC voltage and current, DC
    // voltage and current.
    static constexpr int channelVa = 0;
    static constexpr int channelIa = 3;
    static constexpr int channelVd = 6;
    static constexpr int channelId = 7;
    // Timings and thresholds both sequences share.
    static constexpr qint64 latchWaitMs = 4999;    // more than this: go on regardless of the latch
    static constexpr qint64 releaseWaitMs = 15000; // more than this: the charger is let go
    static constexpr qint64 stayInStateBMs = 2499; // more than this
    static constexpr double minVoltage = 10.0;
    // What a request's answer does when it still belongs to the state entry
    // that sent it; a late answer only frees the worker it came from.
    using AnswerAction = std::function<void(const ErrorCodeString&)>;
    using SpecsAnswerAction = std::function<void(const ErrorCodeString&, const ChargerStatus&)>;

    void connectPowerLineWorker();
    void processStateMachineCcs1Ac();
    void processStateMachineCcs1Dc();
    void processCcs1AcPilotCheck();
    void processCcs1AcStableVoltage();
    void processCcs1AcCharging();
    void judgeChargeParameters(const ChargerStatus& charger);
    void processCcs1DcPreChargeVoltage();
    void processCcs1DcCharging();
    void processStateMachineTeslaAc();
    void processTeslaAcPilotCheck();
    void startTeslaCan();
    void judgeTeslaCurrent();
    void processTeslaAcStableVoltage();
    void processTeslaAcCharging();
    void takeTeslaBilling();
    void processStateMachineChademo();
    // The connector, sequence signal 2 and the link, in that order; false
    // once one has failed and become the error.
    bool chademoLinkChecked();
    void startChademoCan();
    void judgeChademoOutput();
    void processChademoCharging();

    void setNextState(CCM_STATE nState);
    void setCpState(EVSE_CP_STATE cpState, const AnswerAction& retLambda);
    void setActuatorLock(GFCI_ACTUATOR actuator, bool lock, const AnswerAction& retLambda);
    void setChargePermission(bool permit, const AnswerAction& retLambda);
    // A power-line request: marks the worker busy and hands the signal an
    // answer that frees it first.
    eLambda plcAnswer(const AnswerAction& action);
    sLambda plcSpecsAnswer(const SpecsAnswerAction& action);
    void gotoErrorState(const ErrorCodeString& err, CCM_STATE returnState);
    void gotoErrorState(const ErrorCodeString& err) { gotoErrorState(err, status.ccmState); }
    void gotoIdleState();
    void emitStatus();
    CCM_STATE stopTargetFor(CCM_STATE current) const;
    ErrorCodeString checkChargingError(bool dontIncludeProx, bool dontIncludeStateCCheck,
                                       bool dontIncludeCurrentCheck);
    double measuredVoltage() const;
    double measuredCurrent() const;
    double channelAverage(int channel, bool dc) const;
    bool isFirstTick() const { return status.stateCounter == 0; }

    // What was put for the tick since the last one.
    void takeWaitingInputs();

    static ChargerController* singleton;

    const Timings timings;
    std::shared_ptr<I_Clock> clock;
    DromilPreferences corePrefs;
    DromilConfig coreConfig;
    SerialComGfciStatus scmGfciStatus;
    SerialComPerifStatus scmPerifStatus;
    MetTdResults metTdResults;
    std::shared_ptr<LatestRecord<MetTdResults>> waitingTd = std::make_shared<LatestRecord<MetTdResults>>();
    std::shared_ptr<LatestRecord<SerialComGfciStatus>> waitingGfci = std::make_shared<LatestRecord<SerialComGfciStatus>>();
    std::shared_ptr<LatestRecord<SerialComPerifStatus>> waitingPerif =
        std::make_shared<LatestRecord<SerialComPerifStatus>>();
    qint32 battPercent = 0;
    ChargerControllerStatus status;
    bool hasPendingStopStateChange = false;
    CCM_STATE pendingCcmState = ChargerControllerStatus::IDLE;
    bool busyGfciBoard = false;
    bool busyPlcWorker = false;
    bool cancelPlcCommHandled = false;
    PlcComm* PLC = nullptr;
    bool ownsPlc = false;
    GPIO canRlyEnaPin;
    // Judged with the CAN links: on the "0B" main boards this line also sets
    // a Tesla transceiver's mode, so only the CHAdeMO sequence may drive it.
    GPIO chademoCanEnaPin;
    QTimer* stateTickTimer = nullptr;
    // The CAN link of a Tesla AC or CHAdeMO session, children of the controller.
    TeslaCan* teslaCan = nullptr;
    ChademoCan* chademoCan = nullptr;
    ClockElapsedTimer elapsedTimer;

    // One per entry of a state and one per request, so that an answer can
    // tell whether its state is still the one that asked.
    quint64 stateEntry = 0;
    quint64 gfciRequestSerial = 0;
    quint64 plcRequestSerial = 0;

    // Charging supervision: how long each condition has failed without a break.
    ClockElapsedTimer buttonFailTimer;
    ClockElapsedTimer connectorFailTimer;
    ClockElapsedTimer stateCFailTimer;
    ClockElapsedTimer voltageFailTimer;
    ClockElapsedTimer currentFailTimer;

    qint32 preChargeRetryCount = 0;
};
