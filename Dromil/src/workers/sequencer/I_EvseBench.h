#pragma once

#include "Common/structs/CallbackTypes.h"
#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/MetCalibration_3_0_0.h"
#include "Common/structs/staticStructs/EvsePilot.h"
#include "Common/structs/staticStructs/PortType.h"
#include "Projects/Dromil/DromilConfig.h"
#include "Projects/Dromil/DromilFixedConfig.h"
#include "Projects/Dromil/DromilPreferences.h"
#include "Projects/Dromil/DromilStatus.h"
#include "drivers/deviceDrivers/GFCI.h"
#include "structs/ChargeParameter.h"
#include "structs/ChargerControllerStatus.h"
#include "structs/SerialComGfciStatus.h"
#include "structs/SerialComPerifStatus.h"

#include <QDateTime>

// What the sequencer and the charger tests need of the unit they run on:
// its records, the worker status copies, the operator prompt, the
// acquisition and the requests to the charger controller, the GFCI board
// and the peripheral. The core implements it; tests script it. Requests
// return at once; their callbacks come back on the core's thread later.
class I_EvseBench
{
public:
    virtual ~I_EvseBench() = default;

    virtual DromilStatus& status() = 0;
    virtual const DromilPreferences& preferences() const = 0;
    virtual const DromilConfig& configuration() const = 0;
    virtual const DromilFixedConfig& fixedConfiguration() const = 0;
    virtual const MetCalibration& calibration() const = 0;
    virtual const ChargerControllerStatus& ccm() const = 0;
    virtual const SerialComGfciStatus& gfci() const = 0;
    virtual const SerialComPerifStatus& perif() const = 0;
    virtual QDateTime now() const = 0;
    // Monotonic milliseconds, for the steps' time-outs.
    virtual qint64 nowMs() const = 0;
    // A pending initialisation or metrology calibration error, as the
    // refusal to start a test names it; success when none.
    virtual ErrorCodeString pendingStartError() const = 0;

    // The operator prompt in the status's wait states.
    virtual void setWaitState(DromilStatus::EV_USER_INPUT_STATE state, const QString& message) = 0;
    virtual void clearWaitState() = 0;
    // "Cancel" / "Try again" after an error; boolReply() holds the answer.
    virtual void askTryAgain(const QString& message) = 0;
    virtual bool boolReply() const = 0;
    // Idle without cancelling anything (the sequencer has ended its work).
    virtual void enterIdle() = 0;
    virtual void beep() = 0;
    // New log files (and capture) for the run about to start.
    virtual void beginRunLogs() = 0;

    virtual void setAndStartAcquire(bool dc, bool start) = 0;
    virtual void stopAcquire() = 0;

    virtual void ccmStartTest(const ChargeParameter& param, const eLambda& retLambda) = 0;
    virtual void ccmStopTest(const eLambda& retLambda) = 0;
    virtual void ccmExitError() = 0;
    virtual void ccmUpdateChargeValues(double voltage, double current) = 0;
    virtual void ccmSetBattPercent(qint32 percent) = 0;
    virtual void perifInit(PortType::PORT_TYPE portType, const eLambda& retLambda) = 0;
    virtual void perifStop(const eLambda& retLambda) = 0;
    virtual void perifExitError() = 0;
    virtual void gfciExitError() = 0;
    virtual void gfciSetGfciTestingEnable(bool enable, const eLambda& retLambda) = 0;
    virtual void gfciSetDiodeBypassEnable(bool enable, const eLambda& retLambda) = 0;
    virtual void gfciSetCpState(EVSE_CP_STATE state, const eLambda& retLambda) = 0;
    virtual void gfciSetActuatorLock(GFCI_ACTUATOR actuator, bool lock, const eLambda& retLambda) = 0;
    virtual void gfciSetMode(GFCI_MODE mode, const eLambda& retLambda) = 0;
    virtual void mitmSetProxSwitchBtn(bool pressed, const eLambda& retLambda) = 0;
};
