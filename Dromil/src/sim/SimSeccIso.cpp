/*
 * Serves the ISO 15118-2 messages of a session, one request and one reply per call. requestOf()
 * strips the decoded body down to what the charger needs, the charger advances its own session,
 * and fill() writes its Answer into the ISO response. The structure follows the DIN side, but the
 * message names, the optional fields and the form of the power limit differ, so a change to the
 * charger's Answer usually concerns both. No state is kept between calls, and an empty array means
 * that nothing is sent.
 */
#include "sim/SimSeccIso.h"

#include "drivers/deviceDrivers/ExiStringWriter.h"
#include "drivers/exi/Iso1Codec.h"
#include "drivers/exi/PhysicalValue.h"
#include "sim/SimSeccFrame.h"

#include <algorithm>
#include <memory>

// Named, not anonymous: the unity build puts both protocols in one unit.
namespace SimSeccIsoParts {
using Step = SimDcCharger::Step;
using Code = Iso1ResponseCode;

// Tenths of a volt and an ampere: the present current within 1 % down to 5 A.
constexpr int8_t fine = -1;
// Scales power to kilowatts so that it fits the 16-bit value field: 150000 W is sent as 150 with
// multiplier 3.
constexpr int8_t kilo = 3;
// Session setup and current demand both report this identifier, so the vehicle sees the same
// charger throughout a session.
const char* const evseId = "ZZ00000";

// Value and multiplier have to belong together, so the same multiplier is both stored and used for
// scaling: 32.5 A with -1 gives 325, which the receiver reads as 325 times 0.1.
Iso1PhysicalValueType physical(double value, int8_t multiplier, Iso1UnitSymbol unit)
{
    Iso1PhysicalValueType result;
    result.Multiplier = multiplier;
    result.Unit = unit;
    result.Value = PhysicalValue::valueFor(value, multiplier);
    return result;
}

Iso1PhysicalValueType volts(double value)
{
    return physical(value, fine, Iso1UnitSymbol::V);
}

Iso1PhysicalValueType amps(double value)
{
    return physical(value, fine, Iso1UnitSymbol::A);
}

Iso1PhysicalValueType watts(double value)
{
    return physical(value, kilo, Iso1UnitSymbol::W);
}

// Reverses the scaling with the multiplier the vehicle sent, which need not be the one used for
// replies: 4000 with -1 and 400 with 0 both give 400 V.
double toDouble(const Iso1PhysicalValueType& value)
{
    return PhysicalValue::toDouble(value.Value, value.Multiplier);
}

// The numbers of the charger's isolation and status values pass straight into the ISO
// enumerations, so they must match the ISO codes. While the isolation is unknown its field is left
// out of the message.
Iso1DC_EVSEStatusType status(const SimDcCharger::Answer& answer)
{
    Iso1DC_EVSEStatusType status;
    status.EVSEIsolationStatus = Iso1IsolationLevel(answer.isolation);
    status.EVSEIsolationStatus_isUsed = answer.isolationKnown;
    status.EVSEStatusCode = Iso1DC_EVSEStatusCode(answer.statusCode);
    return status;
}

// Used for authorization, charge parameters and cable check, the steps that may take several
// rounds. The vehicle keeps asking until it reads Finished.
Iso1EVSEProcessing processing(const SimDcCharger::Answer& answer)
{
    return answer.ongoing ? Iso1EVSEProcessing::Ongoing : Iso1EVSEProcessing::Finished;
}

// The success code is a parameter because session setup reports a new session instead of plain OK;
// a failed answer gives FAILED in either case.
Code okOr(const SimDcCharger::Answer& answer, Code ok = Code::OK)
{
    return answer.failed ? Code::FAILED : ok;
}

// Fills in one schedule and the DC limits. Both parts are optional in this message, so their flags
// have to be set along with the contents.
void chargeParameters(const SimDcCharger::Answer& answer, Iso1ChargeParameterDiscoveryResType& res)
{
    res.ResponseCode = okOr(answer);
    res.EVSEProcessing = processing(answer);
    res.SAScheduleList_isUsed = true;
    res.SAScheduleList.SAScheduleTuple.arrayLen = 1;
    Iso1SAScheduleTupleType& tuple = res.SAScheduleList.SAScheduleTuple.array[0];
    // Current demand repeats this number as its SAScheduleTupleID, so the two must stay equal.
    tuple.SAScheduleTupleID = 1;
    tuple.PMaxSchedule.PMaxScheduleEntry.arrayLen = 1;
    Iso1PMaxScheduleEntryType& entry = tuple.PMaxSchedule.PMaxScheduleEntry.array[0];
    // The duration is in seconds, so the one entry spans 24 hours.
    entry.RelativeTimeInterval.duration = 86400;
    entry.RelativeTimeInterval.duration_isUsed = true;
    // Unlike the DIN message, PMax carries its own unit and multiplier here, so it takes the same
    // conversion as the power limit below.
    entry.PMax = watts(answer.maxPower);
    res.DC_EVSEChargeParameter_isUsed = true;
    Iso1DC_EVSEChargeParameterType& evse = res.DC_EVSEChargeParameter;
    evse.DC_EVSEStatus = status(answer);
    evse.EVSEMaximumCurrentLimit = amps(answer.maxCurrent);
    evse.EVSEMaximumPowerLimit = watts(answer.maxPower);
    evse.EVSEMaximumVoltageLimit = volts(answer.maxVoltage);
    evse.EVSEMinimumCurrentLimit = amps(answer.minCurrent);
    evse.EVSEMinimumVoltageLimit = volts(answer.minVoltage);
    evse.EVSEPeakCurrentRipple = amps(0);
}

// Translates the body into a Request by the first presence flag found set in the table. False
// means that the message kind has no row, and the caller then sends nothing.
bool requestOf(const Iso1BodyType& body, SimDcCharger::Request& request)
{
    const struct
    {
        bool Iso1BodyType::*used;
        Step step;
    } steps[] = {
        {&Iso1BodyType::SessionSetupReq_isUsed, Step::SessionSetup},
        {&Iso1BodyType::ServiceDiscoveryReq_isUsed, Step::ServiceDiscovery},
        {&Iso1BodyType::PaymentServiceSelectionReq_isUsed, Step::PaymentSelection},
        {&Iso1BodyType::AuthorizationReq_isUsed, Step::Authorization},
        {&Iso1BodyType::ChargeParameterDiscoveryReq_isUsed, Step::ChargeParameterDiscovery},
        {&Iso1BodyType::CableCheckReq_isUsed, Step::CableCheck},
        {&Iso1BodyType::PreChargeReq_isUsed, Step::PreCharge},
        {&Iso1BodyType::PowerDeliveryReq_isUsed, Step::PowerDelivery},
        {&Iso1BodyType::CurrentDemandReq_isUsed, Step::CurrentDemand},
        {&Iso1BodyType::WeldingDetectionReq_isUsed, Step::WeldingDetection},
        {&Iso1BodyType::SessionStopReq_isUsed, Step::SessionStop},
    };
    for (const auto& entry : steps) {
        if (body.*entry.used) {
            request.step = entry.step;
            // The voltage is read only after the flag has shown that its message is the one
            // present. Steps without a target leave the field at its default.
            if (entry.step == Step::PreCharge)
                request.targetVoltage = toDouble(body.PreChargeReq.EVTargetVoltage);
            else if (entry.step == Step::CurrentDemand)
                request.targetVoltage = toDouble(body.CurrentDemandReq.EVTargetVoltage);
            // ISO has a three-way progress value where DIN has a flag. Only Start gives true; Stop
            // and Renegotiate both reach the charger as false.
            request.start = entry.step == Step::PowerDelivery
                            && body.PowerDeliveryReq.ChargeProgress == Iso1ChargeProgress::Start;
            return true;
        }
    }
    return false;
}

// Writes exactly one response, picked by the step the charger reports. A new step needs its flag,
// its response code and, where the message has one, the DC status.
void fill(const SimDcCharger::Answer& answer, Iso1BodyType& body)
{
    switch (answer.step) {
    case Step::SessionSetup:
        body.SessionSetupRes_isUsed = true;
        body.SessionSetupRes.ResponseCode = okOr(answer, Code::OK_NewSessionEstablished);
        writeStringToEXIString(evseId, body.SessionSetupRes.EVSEID);
        break;
    case Step::ServiceDiscovery: {
        body.ServiceDiscoveryRes_isUsed = true;
        Iso1ServiceDiscoveryResType& res = body.ServiceDiscoveryRes;
        res.ResponseCode = okOr(answer);
        // The arrays have a fixed capacity and a separate length; an entry counts only if arrayLen
        // covers it. One payment option and one transfer mode are offered.
        res.PaymentOptionList.PaymentOption.arrayLen = 1;
        res.PaymentOptionList.PaymentOption.array[0] = Iso1PaymentOption::ExternalPayment;
        res.ChargeService.ServiceID = 1;
        res.ChargeService.ServiceCategory = Iso1ServiceCategory::EVCharging;
        res.ChargeService.SupportedEnergyTransferMode.EnergyTransferMode.arrayLen = 1;
        res.ChargeService.SupportedEnergyTransferMode.EnergyTransferMode.array[0] = Iso1EnergyTransferMode::DC_extended;
        break;
    }
    case Step::PaymentSelection:
        body.PaymentServiceSelectionRes_isUsed = true;
        body.PaymentServiceSelectionRes.ResponseCode = okOr(answer);
        break;
    case Step::Authorization:
        body.AuthorizationRes_isUsed = true;
        body.AuthorizationRes.ResponseCode = okOr(answer);
        body.AuthorizationRes.EVSEProcessing = processing(answer);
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
        body.PreChargeRes.EVSEPresentVoltage = volts(answer.presentVoltage);
        break;
    case Step::PowerDelivery:
        body.PowerDeliveryRes_isUsed = true;
        body.PowerDeliveryRes.ResponseCode = okOr(answer);
        body.PowerDeliveryRes.DC_EVSEStatus = status(answer);
        // The DC status is optional in this ISO response, so it needs a flag that the DIN
        // counterpart does without.
        body.PowerDeliveryRes.DC_EVSEStatus_isUsed = true;
        break;
    case Step::CurrentDemand: {
        body.CurrentDemandRes_isUsed = true;
        Iso1CurrentDemandResType& res = body.CurrentDemandRes;
        res.ResponseCode = okOr(answer);
        res.DC_EVSEStatus = status(answer);
        res.EVSEPresentVoltage = volts(answer.presentVoltage);
        res.EVSEPresentCurrent = amps(answer.presentCurrent);
        // Compares the measured current with the charger's maximum, not with what the vehicle
        // asked for: at a maximum of 200 A, 80 A gives false even if 80 A was requested.
        res.EVSECurrentLimitAchieved = answer.presentCurrent >= answer.maxCurrent;
        res.EVSEMaximumVoltageLimit = volts(answer.maxVoltage);
        res.EVSEMaximumVoltageLimit_isUsed = true;
        res.EVSEMaximumCurrentLimit = amps(answer.maxCurrent);
        res.EVSEMaximumCurrentLimit_isUsed = true;
        res.EVSEMaximumPowerLimit = watts(answer.maxPower);
        res.EVSEMaximumPowerLimit_isUsed = true;
        writeStringToEXIString(evseId, res.EVSEID);
        // Refers to the single schedule announced with the charge parameters.
        res.SAScheduleTupleID = 1;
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

QByteArray SimSeccIso::answer(const uint8_t* exi, size_t length, SimDcCharger& charger)
{
    using namespace SimSeccIsoParts;
    auto in = std::make_unique<Iso1EXIDocument>();
    size_t position = 0;
    // Decoding errors and documents without a V2G message end here, before the charger has seen
    // anything.
    if (Iso1Codec::decode(exi, length, &position, in.get()) != 0 || !in->V2G_Message_isUsed)
        return QByteArray();
    SimDcCharger::Request request;
    if (!requestOf(in->V2G_Message.Body, request))
        return QByteArray();
    const SimDcCharger::Answer answer = charger.answer(request);
    auto out = std::make_unique<Iso1EXIDocument>();
    // Comes before the first field is written, so that it cannot undo anything filled in below.
    initIso1EXIDocument(out.get());
    out->V2G_Message_isUsed = true;
    ExiBytes<Iso1Capacity::sessionID>& id = out->V2G_Message.Header.SessionID;
    // The copy is limited to the capacity of the header field, and bytesLen tells the encoder how
    // many of its bytes count.
    id.bytesLen = uint16_t(std::min<int>(answer.sessionId.size(), int(id.capacity)));
    std::copy_n(answer.sessionId.constData(), id.bytesLen, id.bytes);
    fill(answer, out->V2G_Message.Body);
    // The encoder writes behind the space kept for the transport header, which wrap() fills in
    // once the payload length is known. If encoding fails, the charger has already acted on the
    // request although no reply goes out.
    return SimSeccFrame::wrap([&](uint8_t* buffer, size_t capacity, size_t* at) {
        return Iso1Codec::encode(*out, buffer, capacity, at);
    });
}
