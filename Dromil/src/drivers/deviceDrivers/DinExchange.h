#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "drivers/deviceDrivers/EvccSessionValues.h"
#include "drivers/deviceDrivers/V2gMessageLink.h"

#include <memory>

struct DinBodyType;

// The vehicle's requests of a DC session under DIN 70121 and its judgement of
// the charger's answers. Code 7 (busy) marks an answer the worker asks again.
class DinExchange
{
public:
    DinExchange(V2gMessageLink& link, EvccSessionValues& session);
    ~DinExchange();

    ErrorCodeString dinSessionSetup();
    ErrorCodeString dinServiceDiscovery();
    ErrorCodeString dinServicePaymentSelection();
    ErrorCodeString dinContractAuthentication();
    ErrorCodeString dinChargeParameterDiscovery();
    ErrorCodeString dinCableCheck();
    ErrorCodeString dinPreCharge(double voltage, double current);
    ErrorCodeString dinPowerDelivery(bool start);
    ErrorCodeString dinCurrentDemand(double voltage, double current);
    ErrorCodeString dinWeldingDetection();
    ErrorCodeString dinSessionStop();

private:
    struct Documents;

    // The body of a new request, the header keeping the session's identifier.
    DinBodyType& newRequest();
    const DinBodyType& answer() const;
    // Sends the request; fails unless the answer is the message expected.
    ErrorCodeString exchange(bool DinBodyType::*expected);

    V2gMessageLink& link;
    EvccSessionValues& session;
    std::unique_ptr<Documents> documents;
};
