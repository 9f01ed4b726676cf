#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "drivers/deviceDrivers/EvccSessionValues.h"
#include "drivers/deviceDrivers/V2gMessageLink.h"

#include <memory>

struct Iso1BodyType;

// The vehicle's requests of a DC session under ISO 15118-2 and its judgement
// of the charger's answers. Code 7 (busy) marks an answer the worker asks again.
class Iso1Exchange
{
public:
    // The service scope the vehicle names in service discovery: its maker.
    static constexpr const char* serviceScope = "Orvane";

    Iso1Exchange(V2gMessageLink& link, EvccSessionValues& session);
    ~Iso1Exchange();

    ErrorCodeString iso1SessionSetup();
    ErrorCodeString iso1ServiceDiscovery();
    ErrorCodeString iso1ServicePaymentSelection();
    ErrorCodeString iso1Authorization();
    ErrorCodeString iso1ChargeParameterDiscovery();
    ErrorCodeString iso1CableCheck();
    ErrorCodeString iso1PreCharge(double voltage, double current);
    ErrorCodeString iso1PowerDelivery(bool start);
    ErrorCodeString iso1CurrentDemand(double voltage, double current);
    ErrorCodeString iso1WeldingDetection();
    ErrorCodeString iso1SessionStop();

private:
    struct Documents;

    // The body of a new request, the header keeping the session's identifier.
    Iso1BodyType& newRequest();
    const Iso1BodyType& answer() const;
    // Sends the request; fails unless the answer is the message expected.
    ErrorCodeString exchange(bool Iso1BodyType::*expected);

    V2gMessageLink& link;
    EvccSessionValues& session;
    std::unique_ptr<Documents> documents;
};
