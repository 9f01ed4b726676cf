#include "drivers/deviceDrivers/Iso1Exchange.h"

#include "drivers/deviceDrivers/EVCC.h"
#include "drivers/deviceDrivers/ExiStringWriter.h"
#include "drivers/deviceDrivers/PlcError.h"
#include "drivers/exi/Iso1Codec.h"
#include "drivers/exi/Iso1Document.h"
#include "drivers/exi/PhysicalValue.h"

#include <algorithm>

namespace {
using IsoCode = Iso1ResponseCode;
using IsoStatus = Iso1DC_EVSEStatusCode;

constexpr int8_t isoFixedSoc = 20;
constexpr int8_t isoFinishedSoc = 80;

ErrorCodeString isoNotOk()
{
    return PlcError::failure("Failed to get OK response!");
}

Iso1PhysicalValueType isoValue(double physical, int8_t multiplier, Iso1UnitSymbol unit)
{
    Iso1PhysicalValueType value;
    value.Multiplier = multiplier;
    value.Unit = unit;
    value.Value = PhysicalValue::valueFor(physical, multiplier);
    return value;
}

double isoPhysical(const Iso1PhysicalValueType& value)
{
    return PhysicalValue::toDouble(value.Value, value.Multiplier);
}

Iso1DC_EVStatusType isoEvStatus(bool ready, int8_t soc)
{
    Iso1DC_EVStatusType status;
    status.EVReady = ready;
    status.EVErrorCode = Iso1DC_EVErrorCode::NO_ERROR;
    status.EVRESSSOC = soc;
    return status;
}

ErrorCodeString isoStatusCheck(const Iso1DC_EVSEStatusType& status)
{
    return EVCC::checkEvseStatus(qint32(status.EVSEStatusCode));
}

bool isoStillProcessing(Iso1EVSEProcessing processing)
{
    return processing == Iso1EVSEProcessing::Ongoing
           || processing == Iso1EVSEProcessing::Ongoing_WaitingForCustomerInteraction;
}

// The charger's present limit when it sent one; a limit left out keeps the last.
void takeIsoLimit(double& limit, const Iso1PhysicalValueType& value, bool present)
{
    if (present)
        limit = isoPhysical(value);
}
}

struct Iso1Exchange::Documents
{
    Iso1EXIDocument exiIso1In;
    Iso1EXIDocument exiIso1Out;
};

Iso1Exchange::Iso1Exchange(V2gMessageLink& link, EvccSessionValues& session)
    : link(link), session(session), documents(std::make_unique<Documents>())
{
    initIso1EXIDocument(&documents->exiIso1In);
    initIso1EXIDocument(&documents->exiIso1Out);
    documents->exiIso1In.V2G_Message_isUsed = true;
}

Iso1Exchange::~Iso1Exchange() = default;

Iso1BodyType& Iso1Exchange::newRequest()
{
    Iso1BodyType& body = documents->exiIso1In.V2G_Message.Body;
    initIso1BodyType(&body);
    documents->exiIso1In.V2G_Message_isUsed = true;
    return body;
}

const Iso1BodyType& Iso1Exchange::answer() const
{
    return documents->exiIso1Out.V2G_Message.Body;
}

ErrorCodeString Iso1Exchange::exchange(bool Iso1BodyType::*expected)
{
    const ErrorCodeString result = link.exchange(
        [this](uint8_t* buffer, size_t capacity, size_t& position) {
            return Iso1Codec::encode(documents->exiIso1In, buffer, capacity, &position);
        },
        [this](const uint8_t* buffer, size_t length, size_t& position) {
            return Iso1Codec::decode(buffer, length, &position, &documents->exiIso1Out);
        },
        V2gMessageLink::responseWindowMs, true);
    if (result.errorCode != 0)
        return result;
    if (!documents->exiIso1Out.V2G_Message_isUsed || !(answer().*expected))
        return PlcError::failure("Wrong response type received!");
    return ErrorCodeString();
}

ErrorCodeString Iso1Exchange::iso1SessionSetup()
{
    ExiBytes<Iso1Capacity::sessionID>& sessionId = documents->exiIso1In.V2G_Message.Header.SessionID;
    sessionId = ExiBytes<Iso1Capacity::sessionID>();
    sessionId.bytesLen = Iso1Capacity::sessionID;
    Iso1BodyType& body = newRequest();
    body.SessionSetupReq_isUsed = true;
    std::copy_n(session.macAddr.begin(), Iso1Capacity::evccID, body.SessionSetupReq.EVCCID.bytes);
    body.SessionSetupReq.EVCCID.bytesLen = Iso1Capacity::evccID;
    ErrorCodeString result = exchange(&Iso1BodyType::SessionSetupRes_isUsed);
    if (result.errorCode != 0)
        return result;
    const IsoCode code = answer().SessionSetupRes.ResponseCode;
    if (code != IsoCode::OK && code != IsoCode::OK_NewSessionEstablished)
        return isoNotOk();
    // Echoed exactly as the charger gave it: a 4-byte identifier is sent as
    // 4 bytes, not padded to 8.
    sessionId = documents->exiIso1Out.V2G_Message.Header.SessionID;
    session.inSession = true;
    return ErrorCodeString();
}

ErrorCodeString Iso1Exchange::iso1ServiceDiscovery()
{
    Iso1BodyType& body = newRequest();
    body.ServiceDiscoveryReq_isUsed = true;
    writeStringToEXIString(serviceScope, body.ServiceDiscoveryReq.ServiceScope);
    body.ServiceDiscoveryReq.ServiceScope_isUsed = true;
    body.ServiceDiscoveryReq.ServiceCategory = Iso1ServiceCategory::EVCharging;
    body.ServiceDiscoveryReq.ServiceCategory_isUsed = true;
    ErrorCodeString result = exchange(&Iso1BodyType::ServiceDiscoveryRes_isUsed);
    if (result.errorCode != 0)
        return result;
    session.serviceID = answer().ServiceDiscoveryRes.ChargeService.ServiceID;
    if (answer().ServiceDiscoveryRes.ResponseCode != IsoCode::OK)
        return isoNotOk();
    return ErrorCodeString();
}

ErrorCodeString Iso1Exchange::iso1ServicePaymentSelection()
{
    Iso1BodyType& body = newRequest();
    body.PaymentServiceSelectionReq_isUsed = true;
    Iso1PaymentServiceSelectionReqType& request = body.PaymentServiceSelectionReq;
    request.SelectedPaymentOption = Iso1PaymentOption::ExternalPayment;
    request.SelectedServiceList.SelectedService.arrayLen = 1;
    request.SelectedServiceList.SelectedService.array[0].ServiceID = uint16_t(session.serviceID);
    ErrorCodeString result = exchange(&Iso1BodyType::PaymentServiceSelectionRes_isUsed);
    if (result.errorCode != 0)
        return result;
    if (answer().PaymentServiceSelectionRes.ResponseCode != IsoCode::OK)
        return isoNotOk();
    return ErrorCodeString();
}

ErrorCodeString Iso1Exchange::iso1Authorization()
{
    newRequest().AuthorizationReq_isUsed = true;
    ErrorCodeString result = exchange(&Iso1BodyType::AuthorizationRes_isUsed);
    if (result.errorCode != 0)
        return result;
    const Iso1AuthorizationResType& response = answer().AuthorizationRes;
    if (response.ResponseCode != IsoCode::OK)
        return isoNotOk();
    if (isoStillProcessing(response.EVSEProcessing))
        return PlcError::busy("Still processing!");
    return ErrorCodeString();
}

ErrorCodeString Iso1Exchange::iso1ChargeParameterDiscovery()
{
    Iso1BodyType& body = newRequest();
    body.ChargeParameterDiscoveryReq_isUsed = true;
    Iso1ChargeParameterDiscoveryReqType& request = body.ChargeParameterDiscoveryReq;
    request.RequestedEnergyTransferMode = Iso1EnergyTransferMode::DC_extended;
    request.DC_EVChargeParameter_isUsed = true;
    Iso1DC_EVChargeParameterType& ev = request.DC_EVChargeParameter;
    ev.DC_EVStatus = isoEvStatus(false, isoFixedSoc);
    ev.EVMaximumCurrentLimit = isoValue(session.evMaxCurrent, 0, Iso1UnitSymbol::A);
    ev.EVMaximumVoltageLimit = isoValue(session.evMaxVoltage, 0, Iso1UnitSymbol::V);
    ev.EVMaximumPowerLimit = isoValue(session.evMaxPower, 3, Iso1UnitSymbol::W);
    ev.EVMaximumPowerLimit_isUsed = true;
    ev.EVEnergyCapacity = isoValue(100000, 3, Iso1UnitSymbol::Wh);
    ev.EVEnergyCapacity_isUsed = true;
    ev.EVEnergyRequest = isoValue(100000, 3, Iso1UnitSymbol::Wh);
    ev.EVEnergyRequest_isUsed = true;
    ev.FullSOC = 100;
    ev.FullSOC_isUsed = true;
    ev.BulkSOC = 80;
    ev.BulkSOC_isUsed = true;
    ErrorCodeString result = exchange(&Iso1BodyType::ChargeParameterDiscoveryRes_isUsed);
    if (result.errorCode != 0)
        return result;
    const Iso1ChargeParameterDiscoveryResType& response = answer().ChargeParameterDiscoveryRes;
    if (response.ResponseCode != IsoCode::OK)
        return isoNotOk();
    if (response.DC_EVSEChargeParameter_isUsed) {
        const Iso1DC_EVSEChargeParameterType& evse = response.DC_EVSEChargeParameter;
        ChargerStatus& charger = session.chgrStatus;
        charger.origMaxLimitVoltage = isoPhysical(evse.EVSEMaximumVoltageLimit);
        charger.origMaxLimitCurrent = isoPhysical(evse.EVSEMaximumCurrentLimit);
        charger.origMaxLimitPower = isoPhysical(evse.EVSEMaximumPowerLimit);
        charger.origMinLimitVoltage = isoPhysical(evse.EVSEMinimumVoltageLimit);
        charger.origMinLimitCurrent = isoPhysical(evse.EVSEMinimumCurrentLimit);
        charger.liveMaxLimitVoltage = charger.origMaxLimitVoltage;
        charger.liveMaxLimitCurrent = charger.origMaxLimitCurrent;
        charger.liveMaxLimitPower = charger.origMaxLimitPower;
    }
    if (isoStillProcessing(response.EVSEProcessing))
        return PlcError::busy("Still processing!");
    return ErrorCodeString();
}

ErrorCodeString Iso1Exchange::iso1CableCheck()
{
    Iso1BodyType& body = newRequest();
    body.CableCheckReq_isUsed = true;
    body.CableCheckReq.DC_EVStatus = isoEvStatus(true, isoFixedSoc);
    ErrorCodeString result = exchange(&Iso1BodyType::CableCheckRes_isUsed);
    if (result.errorCode != 0)
        return result;
    const Iso1CableCheckResType& response = answer().CableCheckRes;
    if (response.ResponseCode != IsoCode::OK)
        return isoNotOk();
    result = isoStatusCheck(response.DC_EVSEStatus);
    if (result.errorCode != 0)
        return result;
    if (response.EVSEProcessing != Iso1EVSEProcessing::Finished)
        return PlcError::busy("EVSE is still processing cable check");
    return ErrorCodeString();
}

ErrorCodeString Iso1Exchange::iso1PreCharge(double voltage, double current)
{
    Iso1BodyType& body = newRequest();
    body.PreChargeReq_isUsed = true;
    Iso1PreChargeReqType& request = body.PreChargeReq;
    request.DC_EVStatus = isoEvStatus(true, session.battPercent);
    request.EVTargetVoltage = isoValue(voltage, 0, Iso1UnitSymbol::V);
    request.EVTargetCurrent = isoValue(current, 0, Iso1UnitSymbol::A);
    ErrorCodeString result = exchange(&Iso1BodyType::PreChargeRes_isUsed);
    if (result.errorCode != 0)
        return result;
    const Iso1PreChargeResType& response = answer().PreChargeRes;
    if (response.ResponseCode != IsoCode::OK)
        return isoNotOk();
    result = isoStatusCheck(response.DC_EVSEStatus);
    if (result.errorCode != 0)
        return result;
    if (!response.DC_EVSEStatus.EVSEIsolationStatus_isUsed
        || response.DC_EVSEStatus.EVSEIsolationStatus != Iso1IsolationLevel::Valid)
        return PlcError::busy("EVSE isolation status is not valid!");
    if (isoPhysical(response.EVSEPresentVoltage) < double(request.EVTargetVoltage.Value) - 20)
        return PlcError::busy("EVSE is still adjusting voltage!");
    return ErrorCodeString();
}

ErrorCodeString Iso1Exchange::iso1PowerDelivery(bool start)
{
    Iso1BodyType& body = newRequest();
    body.PowerDeliveryReq_isUsed = true;
    Iso1PowerDeliveryReqType& request = body.PowerDeliveryReq;
    request.ChargeProgress = start ? Iso1ChargeProgress::Start : Iso1ChargeProgress::Stop;
    request.SAScheduleTupleID = 1;
    request.DC_EVPowerDeliveryParameter_isUsed = true;
    Iso1DC_EVPowerDeliveryParameterType& ev = request.DC_EVPowerDeliveryParameter;
    ev.DC_EVStatus = isoEvStatus(true, start ? isoFixedSoc : isoFinishedSoc);
    ev.BulkChargingComplete = !start;
    ev.BulkChargingComplete_isUsed = true;
    ev.ChargingComplete = !start;
    ErrorCodeString result = exchange(&Iso1BodyType::PowerDeliveryRes_isUsed);
    if (result.errorCode != 0)
        return result;
    // A DC charger answers with a DC status; an AC one reads as not ready.
    const Iso1PowerDeliveryResType& response = answer().PowerDeliveryRes;
    const IsoStatus status = response.DC_EVSEStatus.EVSEStatusCode;
    if (!start) {
        if (response.ResponseCode == IsoCode::FAILED)
            return PlcError::busy("EVSE is trying to shut down!");
        if (response.ResponseCode != IsoCode::OK)
            return isoNotOk();
        if (status == IsoStatus::EVSE_Ready || status == IsoStatus::EVSE_Shutdown)
            return ErrorCodeString();
        return PlcError::busy("EVSE is shutting down!");
    }
    if (response.ResponseCode != IsoCode::OK)
        return isoNotOk();
    result = isoStatusCheck(response.DC_EVSEStatus);
    if (result.errorCode != 0)
        return result;
    if (status == IsoStatus::EVSE_NotReady)
        return PlcError::busy("EVSE is not yet ready!");
    if (status == IsoStatus::EVSE_IsolationMonitoringActive)
        return PlcError::busy("EVSE is still in isolation monitoring state!");
    return ErrorCodeString();
}

ErrorCodeString Iso1Exchange::iso1CurrentDemand(double voltage, double current)
{
    Iso1BodyType& body = newRequest();
    body.CurrentDemandReq_isUsed = true;
    Iso1CurrentDemandReqType& request = body.CurrentDemandReq;
    request.DC_EVStatus = isoEvStatus(true, session.battPercent);
    request.EVTargetCurrent = isoValue(current, 0, Iso1UnitSymbol::A);
    request.EVTargetVoltage = isoValue(voltage, 0, Iso1UnitSymbol::V);
    request.EVMaximumVoltageLimit = isoValue(session.evMaxVoltage, 0, Iso1UnitSymbol::V);
    request.EVMaximumVoltageLimit_isUsed = true;
    request.EVMaximumCurrentLimit = isoValue(session.evMaxCurrent, 0, Iso1UnitSymbol::A);
    request.EVMaximumCurrentLimit_isUsed = true;
    request.EVMaximumPowerLimit = isoValue(session.evMaxPower, 3, Iso1UnitSymbol::W);
    request.EVMaximumPowerLimit_isUsed = true;
    request.BulkChargingComplete = false;
    request.BulkChargingComplete_isUsed = true;
    request.ChargingComplete = false;
    ErrorCodeString result = exchange(&Iso1BodyType::CurrentDemandRes_isUsed);
    if (result.errorCode != 0)
        return result;
    const Iso1CurrentDemandResType& response = answer().CurrentDemandRes;
    ChargerStatus& charger = session.chgrStatus;
    takeIsoLimit(charger.liveMaxLimitVoltage, response.EVSEMaximumVoltageLimit, response.EVSEMaximumVoltageLimit_isUsed);
    takeIsoLimit(charger.liveMaxLimitCurrent, response.EVSEMaximumCurrentLimit, response.EVSEMaximumCurrentLimit_isUsed);
    takeIsoLimit(charger.liveMaxLimitPower, response.EVSEMaximumPowerLimit, response.EVSEMaximumPowerLimit_isUsed);
    if (response.ResponseCode != IsoCode::OK)
        return isoNotOk();
    return isoStatusCheck(response.DC_EVSEStatus);
}

ErrorCodeString Iso1Exchange::iso1WeldingDetection()
{
    Iso1BodyType& body = newRequest();
    body.WeldingDetectionReq_isUsed = true;
    body.WeldingDetectionReq.DC_EVStatus = isoEvStatus(true, isoFinishedSoc);
    ErrorCodeString result = exchange(&Iso1BodyType::WeldingDetectionRes_isUsed);
    if (result.errorCode != 0)
        return result;
    if (answer().WeldingDetectionRes.ResponseCode != IsoCode::OK)
        return PlcError::busy("Waiting for welding detection to finish!");
    return ErrorCodeString();
}

ErrorCodeString Iso1Exchange::iso1SessionStop()
{
    Iso1BodyType& body = newRequest();
    body.SessionStopReq_isUsed = true;
    body.SessionStopReq.ChargingSession = Iso1ChargingSession::Terminate;
    ErrorCodeString result = exchange(&Iso1BodyType::SessionStopRes_isUsed);
    if (result.errorCode != 0)
        return result;
    if (answer().SessionStopRes.ResponseCode != IsoCode::OK)
        return isoNotOk();
    session.inSession = false;
    return ErrorCodeString();
}
