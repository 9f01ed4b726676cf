#pragma once

#include "Common/drivers/I_Clock.h"
#include "Common/drivers/ThreadedWorker.h"
#include "Common/structs/CallbackTypes.h"
#include "drivers/deviceDrivers/EVCC.h"
#include "structs/ChargerStatus.h"
#include "workers/PlcRetryLoop.h"

#include <QMetaType>

#include <cstdint>
#include <functional>
#include <memory>

using sLambda = std::function<void(ErrorCodeString, ChargerStatus)>;
Q_DECLARE_METATYPE(sLambda)

// The power-line worker: one slot per step of a CCS1 DC session, each run
// blocking in the worker's thread through the vehicle's communication
// controller and answered once. Busy answers of the multi-attempt steps are
// asked again here; plcForceStop is the one call made from another thread.
class PlcComm : public ThreadedWorker
{
    Q_OBJECT

public:
    static PlcComm* getInstance();

    // clock: the pauses between attempts and the controller's waits.
    explicit PlcComm(QObject* parent = nullptr, std::shared_ptr<I_Clock> clock = nullptr);
    // slacOptions: where the SLAC start finds its interface, modem tool and
    // clocks (a bench's virtual ones); else the installed platform's.
    PlcComm(SlacStarter::Options slacOptions, QObject* parent, std::shared_ptr<I_Clock> clock);

    // For tests, on the worker's thread or before it starts.
    EVCC& controller() { return evcc; }

public slots:
    void plcInit(double maxVoltage, double maxCurrent, double maxPower, bool includeDin, bool includeIso2,
                 bool includeIso20, eLambda retLambda);
    void plcStartSlac(eLambda retLambda);
    void plcSeccDiscovery(eLambda retLambda);
    void plcProcessSupportedAppProtocol(eLambda retLambda);
    void plcProcessSessionSetup(eLambda retLambda);
    void plcProcessServiceDiscovery(eLambda retLambda);
    void plcProcessServicePaymentSelection(eLambda retLambda);
    void plcProcessContractAuthentication(eLambda retLambda);
    void plcProcessChargeParameterDiscovery(sLambda specsLambda);
    void plcCableCheck(eLambda retLambda);
    void plcPreCharge(double voltage, double current, eLambda retLambda);
    void plcMaintainPreCharge(double voltage, double current, eLambda retLambda);
    void plcStartCharge(double voltage, double current, sLambda specsLambda);
    void plcMaintainCharge(double voltage, double current, int8_t percent, sLambda specsLambda);
    void plcStopCharge(eLambda retLambda);
    void plcWeldingDetection(eLambda retLambda);
    void plcStopSession(eLambda retLambda);
    void plcCloseSockets(eLambda retLambda);
    // Direct call from the controller's thread: only raises the cancel flag.
    void plcForceStop();

protected:
    void _initialize() override {}

private:
    std::shared_ptr<I_Clock> clock;
    EVCC evcc;
    PlcRetryLoop retry;
};
