/*
 * Runs the steps of a charging session on the communication controller and passes each result to
 * the caller's callback. Single-exchange steps return whatever the controller answers, while the
 * steps wrapped in the retry loop repeat on a busy answer. These calls block until the step ends,
 * so later queued steps wait their turn. The controller and the retry loop share one clock.
 */
#include "workers/PlcComm.h"

#include "Common/drivers/SteadyClock.h"
#include "drivers/deviceDrivers/PlcError.h"
#include "workers/DromilMetaTypes.h"

namespace {
PlcComm* plcCommSingleton = nullptr;
}

PlcComm* PlcComm::getInstance()
{
    if (!plcCommSingleton)
        plcCommSingleton = new PlcComm();
    return plcCommSingleton;
}

PlcComm::PlcComm(QObject* parent, std::shared_ptr<I_Clock> givenClock)
    : PlcComm(SlacStarter::Options(), parent, std::move(givenClock))
{
}

// The order in which the members are declared matters: clock comes first, so evcc and retry
// receive the resolved clock and not an empty pointer. The retry loop keeps only a reference,
// which the clock member keeps valid. A null givenClock selects the shared steady clock.
PlcComm::PlcComm(SlacStarter::Options slacOptions, QObject* parent, std::shared_ptr<I_Clock> givenClock)
    : ThreadedWorker(QStringLiteral("PlcComm"), parent),
      clock(givenClock ? std::move(givenClock) : SteadyClock::shared()),
      evcc(std::move(slacOptions), this, clock),
      retry(*clock)
{
    // Qt must know the argument types before it can queue a call between threads.
    DromilMetaTypes::registerAll();
}

void PlcComm::plcInit(double maxVoltage, double maxCurrent, double maxPower, bool includeDin, bool includeIso2,
                      bool includeIso20, eLambda retLambda)
{
    callReturnLambda(evcc.init(maxVoltage, maxCurrent, maxPower, includeDin, includeIso2, includeIso20), retLambda);
}

void PlcComm::plcStartSlac(eLambda retLambda)
{
    callReturnLambda(evcc.startSlac(), retLambda);
}

void PlcComm::plcSeccDiscovery(eLambda retLambda)
{
    callReturnLambda(evcc.seccDiscovery(), retLambda);
}

void PlcComm::plcProcessSupportedAppProtocol(eLambda retLambda)
{
    callReturnLambda(evcc.processSupportedAppProtocol(), retLambda);
}

void PlcComm::plcProcessSessionSetup(eLambda retLambda)
{
    callReturnLambda(evcc.processSessionSetup(), retLambda);
}

void PlcComm::plcProcessServiceDiscovery(eLambda retLambda)
{
    callReturnLambda(evcc.processServiceDiscovery(), retLambda);
}

void PlcComm::plcProcessServicePaymentSelection(eLambda retLambda)
{
    callReturnLambda(evcc.processServicePaymentSelection(), retLambda);
}

void PlcComm::plcProcessContractAuthentication(eLambda retLambda)
{
    // There is no attempt limit here: the loop goes on for as long as the answer is busy, and
    // success or any other error ends it.
    callReturnLambda(retry.runUnbounded([this] { return evcc.processContractAuthentication(); }), retLambda);
}

void PlcComm::plcProcessChargeParameterDiscovery(sLambda specsLambda)
{
    // At most 400 attempts are made with 399 pauses of 250 ms between them, so the pauses alone
    // can last 99.75 s before the time-out is given.
    const ErrorCodeString result = retry.run([this] { return evcc.processChargeParameterDiscovery(); },
                                             PlcError::failure("Timed out trying to charge parameter discovery!"));
    // The charger's status goes along with the result even when the step failed, so the receiver
    // should look at the error code first.
    callReturnLambda(result, evcc.getChargerStatus(), specsLambda);
}

void PlcComm::plcCableCheck(eLambda retLambda)
{
    callReturnLambda(retry.run([this] { return evcc.processCableCheck(); }, PlcError::failure("Timed out trying to cable check!")),
                     retLambda);
}

void PlcComm::plcPreCharge(double voltage, double current, eLambda retLambda)
{
    // Capturing by reference is sound because run finishes before this method returns.
    callReturnLambda(retry.run([&] { return evcc.processPreCharge(voltage, current); },
                               PlcError::failure("Timed out trying to precharge!")),
                     retLambda);
}

// Makes the same exchange as plcPreCharge but only once, so a busy answer goes straight back to
// the caller.
void PlcComm::plcMaintainPreCharge(double voltage, double current, eLambda retLambda)
{
    callReturnLambda(evcc.processPreCharge(voltage, current), retLambda);
}

// Power delivery has to succeed before the first current demand is sent; if it fails, its error is
// reported and no demand is made. Only the power delivery is repeated on busy, the demand is tried
// once.
void PlcComm::plcStartCharge(double voltage, double current, sLambda specsLambda)
{
    ErrorCodeString result = retry.run([this] { return evcc.processPowerDelivery(true); },
                                       PlcError::failure("Timed out during power delivery!"));
    if (result.errorCode == 0)
        result = evcc.processCurrentDemand(voltage, current);
    callReturnLambda(result, evcc.getChargerStatus(), specsLambda);
}

void PlcComm::plcMaintainCharge(double voltage, double current, int8_t percent, sLambda specsLambda)
{
    // Set before the exchange, so the new percentage is already in place when the demand is made.
    evcc.setBattPercent(percent);
    const ErrorCodeString result = evcc.processCurrentDemand(voltage, current);
    callReturnLambda(result, evcc.getChargerStatus(), specsLambda);
}

// A charger still busy after every attempt has not stopped: that is told as
// a time-out, which the wind-down passes over.
void PlcComm::plcStopCharge(eLambda retLambda)
{
    // The same step as in plcStartCharge, here with false to end the delivery.
    callReturnLambda(retry.run([this] { return evcc.processPowerDelivery(false); },
                               PlcError::failure("Timed out trying to stop charging!")),
                     retLambda);
}

void PlcComm::plcWeldingDetection(eLambda retLambda)
{
    callReturnLambda(retry.run([this] { return evcc.processWeldingDetection(); },
                               PlcError::failure("Timed out trying to detect welding!")),
                     retLambda);
}

// Outside a session no exchange takes place and a default ErrorCodeString is the answer, so this
// step can be called during any wind-down.
void PlcComm::plcStopSession(eLambda retLambda)
{
    callReturnLambda(evcc.isInSession() ? evcc.processSessionStop() : ErrorCodeString(), retLambda);
}

void PlcComm::plcCloseSockets(eLambda retLambda)
{
    callReturnLambda(evcc.closeSockets(), retLambda);
}

// Must be called directly: as a queued slot it would wait behind the very step it is meant to
// interrupt. It has no callback; the interrupted step still gives its own answer.
void PlcComm::plcForceStop()
{
    evcc.forceStop();
}
