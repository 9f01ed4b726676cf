/*
 * Turns one EXI-coded DIN request into one framed reply. The message is reduced to a step with a
 * target voltage or a start flag, the charger decides on it, and its Answer is spread over the
 * fields of the matching DIN response. Nothing is remembered here between calls: session
 * identifier, limits and progress all come from the charger. An empty result means no reply,
 * whether the request could not be decoded, held no known step, or the reply could not be encoded.
 */
#include "sim/SimSeccDin.h"

#include "drivers/exi/DinCodec.h"
#include "drivers/exi/PhysicalValue.h"
#include "sim/SimSeccFrame.h"

#include <algorithm>
#include <limits>
#include <memory>

// Named, not anonymous: the unity build puts both protocols in one unit.
namespace SimSeccDinParts {
using Step = SimDcCharger::Step;
using Code = DinResponseCodeType;

// Tenths of a volt and an ampere: the present current within 1 % down to 5 A.
constexpr int8_t fine = -1;
// Powers go out in kilowatts, since the value field has only 16 bits: 50000 W is sent as 50 with
// multiplier 3, while in tenths of a watt it would be 500000 and not fit.
constexpr int8_t kilo = 3;

// With the multiplier of -1, 400.5 V travels as the integer 4005.
DinPhysicalValueType volts(double value)
{
    return PhysicalValue::din(value, fine, DinUnitSymbolType::V);
}

DinPhysicalValueType amps(double value)
{
    return PhysicalValue::din(value, fine, DinUnitSymbolType::A);
}

// Isolation and status code are cast by number, so the charger's values have to be the DIN codes
// themselves. The isolation level is marked as present only once the charger knows it.
DinDC_EVSEStatusType status(const SimDcCharger::Answer& answer)
{
    DinDC_EVSEStatusType status;
    status.EVSEIsolationStatus = DinIsolationLevelType(answer.isolation);
    status.EVSEIsolationStatus_isUsed = answer.isolationKnown;
    status.EVSEStatusCode = DinDC_EVSEStatusCodeType(answer.statusCode);
    return status;
}

// Ongoing tells the vehicle to repeat the same request; Finished lets it move on to the next step.
DinEVSEProcessingType processing(const SimDcCharger::Answer& answer)
{
    return answer.ongoing ? DinEVSEProcessingType::Ongoing : DinEVSEProcessingType::Finished;
}

// A failure overrides whichever success code the caller passes. Only session setup passes one of
// its own, the others take plain OK.
Code okOr(const SimDcCharger::Answer& answer, Code ok = Code::OK)
{
    return answer.failed ? Code::FAILED : ok;
}

// Offers a single schedule with a single entry, so the vehicle has nothing to choose between. The
// limits come from the charger's answer, and the peak ripple is given as 0 A.
void chargeParameters(const SimDcCharger::Answer& answer, DinChargeParameterDiscoveryResType& res)
{
    res.ResponseCode = okOr(answer);
    res.EVSEProcessing = processing(answer);
    res.SAScheduleList.SAScheduleTuple.arrayLen = 1;
    DinSAScheduleTupleType& tuple = res.SAScheduleList.SAScheduleTuple.array[0];
    tuple.SAScheduleTupleID = 1;
    tuple.PMaxSchedule.PMaxScheduleID = 1;
    tuple.PMaxSchedule.PMaxScheduleEntry.arrayLen = 1;
    // PMax is a plain 16-bit number of kilowatts here, without a multiplier: 50000 W becomes 50.
    // The cap at 32767 comes before the cast, because converting a double beyond the range of
    // int16_t is undefined.
    tuple.PMaxSchedule.PMaxScheduleEntry.array[0].PMax =
        int16_t(std::min<double>(answer.maxPower / 1000, std::numeric_limits<int16_t>::max()));
    DinDC_EVSEChargeParameterType& evse = res.DC_EVSEChargeParameter;
    evse.DC_EVSEStatus = status(answer);
    evse.EVSEMaximumCurrentLimit = amps(answer.maxCurrent);
    evse.EVSEMaximumPowerLimit = PhysicalValue::din(answer.maxPower, kilo, DinUnitSymbolType::W);
    evse.EVSEMaximumPowerLimit_isUsed = true;
    evse.EVSEMaximumVoltageLimit = volts(answer.maxVoltage);
    evse.EVSEMinimumCurrentLimit = amps(answer.minCurrent);
    evse.EVSEMinimumVoltageLimit = volts(answer.minVoltage);
    evse.EVSEPeakCurrentRipple = amps(0);
}

// Finds the step by walking a table of presence flags; the first flag that is set decides. A
// message kind without a row returns false and so gets no reply, and supporting one takes a row
// here and a case in fill().
bool requestOf(const DinBodyType& body, SimDcCharger::Request& request)
{
    const struct
    {
        bool DinBodyType::*used;
        Step step;
    } steps[] = {
        {&DinBodyType::SessionSetupReq_isUsed, Step::SessionSetup},
        {&DinBodyType::ServiceDiscoveryReq_isUsed, Step::ServiceDiscovery},
        {&DinBodyType::ServicePaymentSelectionReq_isUsed, Step::PaymentSelection},
        {&DinBodyType::ContractAuthenticationReq_isUsed, Step::Authorization},
        {&DinBodyType::ChargeParameterDiscoveryReq_isUsed, Step::ChargeParameterDiscovery},
        {&DinBodyType::CableCheckReq_isUsed, Step::CableCheck},
        {&DinBodyType::PreChargeReq_isUsed, Step::PreCharge},
        {&DinBodyType::PowerDeliveryReq_isUsed, Step::PowerDelivery},
        {&DinBodyType::CurrentDemandReq_isUsed, Step::CurrentDemand},
        {&DinBodyType::WeldingDetectionReq_isUsed, Step::WeldingDetection},
        {&DinBodyType::SessionStopReq_isUsed, Step::SessionStop},
    };
    for (const auto& entry : steps) {
        if (body.*entry.used) {
            request.step = entry.step;
            // Only these two requests carry a voltage that the charger is given. For the other
            // steps targetVoltage keeps the default of Request.
            if (entry.step == Step::PreCharge)
                request.targetVoltage = PhysicalValue::toDouble(body.PreChargeReq.EVTargetVoltage);
            else if (entry.step == Step::CurrentDemand)
                request.targetVoltage = PhysicalValue::toDouble(body.CurrentDemandReq.EVTargetVoltage);
            // False for any step other than power delivery. Within power delivery it separates the
            // request to start charging from the one to stop.
            request.start = entry.step == Step::PowerDelivery && body.PowerDeliveryReq.ReadyToChargeState;
            return true;
        }
    }
    return false;
}

// Chooses the response by the step in the charger's answer, not by the request. The encoder goes
// by the _isUsed flags, so setting the right one matters as much as filling the fields.
void fill(const SimDcCharger::Answer& answer, DinBodyType& body)
{
    switch (answer.step) {
    case Step::SessionSetup:
        body.SessionSetupRes_isUsed = true;
        body.SessionSetupRes.ResponseCode = okOr(answer, Code::OK_NewSessionEstablished);
        // The identifier is one zero byte; bytesLen must agree with the number of bytes written.
        body.SessionSetupRes.EVSEID.bytes[0] = 0;
        body.SessionSetupRes.EVSEID.bytesLen = 1;
        break;
    case Step::ServiceDiscovery: {
        body.ServiceDiscoveryRes_isUsed = true;
        DinServiceDiscoveryResType& res = body.ServiceDiscoveryRes;
        res.ResponseCode = okOr(answer);
        // External payment is the single option offered, so no contract certificate comes into
        // play.
        res.PaymentOptions.PaymentOption.arrayLen = 1;
        res.PaymentOptions.PaymentOption.array[0] = DinPaymentOptionType::ExternalPayment;
        res.ChargeService.ServiceTag.ServiceID = 1;
        res.ChargeService.ServiceTag.ServiceCategory = DinServiceCategoryType::EVCharging;
        res.ChargeService.EnergyTransferType = DinEVSESupportedEnergyTransferType::DC_extended;
        break;
    }
    case Step::PaymentSelection:
        body.ServicePaymentSelectionRes_isUsed = true;
        body.ServicePaymentSelectionRes.ResponseCode = okOr(answer);
        break;
    case Step::Authorization:
        body.ContractAuthenticationRes_isUsed = true;
        body.ContractAuthenticationRes.ResponseCode = okOr(answer);
        body.ContractAuthenticationRes.EVSEProcessing = processing(answer);
        break;
    case Step::ChargeParameterDiscovery:
        body.ChargeParameterDiscoveryRes_isUsed = true;
        chargeParameters(answer, body.ChargeParameterDiscoveryRes);
        break;
    case Step::CableCheck:
        body.CableCheckRes_isUsed = true;
        body.CableCheckRes.ResponseCode = okOr(answer);
        body.CableCheckRes.DC_EVSEStatus = status(answer);
        body.CableCheckRes.EVSEProcessing = processing(answer);
        break;
    case Step::PreCharge:
        body.PreChargeRes_isUsed = true;
        body.PreChargeRes.ResponseCode = okOr(answer);
        body.PreChargeRes.DC_EVSEStatus = status(answer);
        // The vehicle compares this voltage with its battery's before it closes its contactors, so
        // it has to be the present value and not the target.
        body.PreChargeRes.EVSEPresentVoltage = volts(answer.presentVoltage);
        break;
    case Step::PowerDelivery:
        body.PowerDeliveryRes_isUsed = true;
        body.PowerDeliveryRes.ResponseCode = okOr(answer);
        body.PowerDeliveryRes.DC_EVSEStatus = status(answer);
        break;
    case Step::CurrentDemand: {
        body.CurrentDemandRes_isUsed = true;
        DinCurrentDemandResType& res = body.CurrentDemandRes;
        res.ResponseCode = okOr(answer);
        res.DC_EVSEStatus = status(answer);
        res.EVSEPresentVoltage = volts(answer.presentVoltage);
        res.EVSEPresentCurrent = amps(answer.presentCurrent);
        // Reached counts as achieved: with a limit of 125 A, 125 A gives true and 124.9 A gives
        // false.
        res.EVSECurrentLimitAchieved = answer.presentCurrent >= answer.maxCurrent;
        res.EVSEMaximumVoltageLimit = volts(answer.maxVoltage);
        // The three limits are optional in this response and would be left out of the message
        // without their flags.
        res.EVSEMaximumVoltageLimit_isUsed = true;
        res.EVSEMaximumCurrentLimit = amps(answer.maxCurrent);
        res.EVSEMaximumCurrentLimit_isUsed = true;
        res.EVSEMaximumPowerLimit = PhysicalValue::din(answer.maxPower, kilo, DinUnitSymbolType::W);
        res.EVSEMaximumPowerLimit_isUsed = true;
        break;
    }
    case Step::WeldingDetection:
        body.WeldingDetectionRes_isUsed = true;
        body.WeldingDetectionRes.ResponseCode = okOr(answer);
        body.WeldingDetectionRes.DC_EVSEStatus = status(answer);
        body.WeldingDetectionRes.EVSEPresentVoltage = volts(answer.presentVoltage);
        break;
    case Step::SessionStop:
        body.SessionStopRes_isUsed = true;
        body.SessionStopRes.ResponseCode = okOr(answer);
        break;
    }
}
}

QByteArray SimSeccDin::answer(const uint8_t* exi, size_t length, SimDcCharger& charger)
{
    using namespace SimSeccDinParts;
    auto in = std::make_unique<DinExiDocument>();
    size_t position = 0;
    // A payload may decode without holding a V2G message, so the flag is tested before the body is
    // read.
    if (DinCodec::decode(exi, length, &position, in.get()) != 0 || !in->V2G_Message_isUsed)
        return QByteArray();
    SimDcCharger::Request request;
    if (!requestOf(in->V2G_Message.Body, request))
        return QByteArray();
    // The charger is consulted only after the request has been recognised, so an unreadable or
    // unknown message does not reach it.
    const SimDcCharger::Answer answer = charger.answer(request);
    auto out = std::make_unique<DinExiDocument>();
    out->V2G_Message_isUsed = true;
    ExiBytes<8>& id = out->V2G_Message.Header.SessionID;
    // The identifier field holds 8 bytes. A longer one is cut to its first 8, a shorter one keeps
    // its own length, and an empty one gives length 0.
    id.bytesLen = uint16_t(std::min<int>(answer.sessionId.size(), int(id.capacity)));
    std::copy_n(answer.sessionId.constData(), id.bytesLen, id.bytes);
    fill(answer, out->V2G_Message.Body);
    // wrap() calls the encoder before it returns, so capturing out by reference is sound. An
    // encoder error gives an empty array, which receive() leaves out of its replies.
    return SimSeccFrame::wrap([&](uint8_t* buffer, size_t capacity, size_t* at) {
        return DinCodec::encode(*out, buffer, capacity, at);
    });
}
