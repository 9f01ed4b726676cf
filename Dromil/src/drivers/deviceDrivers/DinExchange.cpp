#include "drivers/deviceDrivers/DinExchange.h"

#include "drivers/deviceDrivers/EVCC.h"
#include "drivers/deviceDrivers/PlcError.h"
#include "drivers/exi/DinCodec.h"
#include "drivers/exi/DinDocument.h"
#include "drivers/exi/PhysicalValue.h"

#include <algorithm>

namespace {
using DinCode = DinResponseCodeType;
using DinStatus = DinDC_EVSEStatusCodeType;

constexpr int8_t dinFixedSoc = 20;
constexpr int8_t dinFinishedSoc = 80;

ErrorCodeString dinNotOk()
{
    return PlcError::failure("Failed to get OK response!");
}

DinDC_EVStatusType dinEvStatus(bool ready, int8_t soc)
{
    DinDC_EVStatusType status;
    status.EVReady = ready;
    status.EVErrorCode = DinDC_EVErrorCodeType::NO_ERROR;
    status.EVRESSSOC = soc;
    return status;
}

ErrorCodeString dinStatusCheck(const DinDC_EVSEStatusType& status)
{
    return EVCC::checkEvseStatus(qint32(status.EVSEStatusCode));
}

// The charger's present limit when it sent one; a limit left out keeps the last.
void takeDinLimit(double& limit, const DinPhysicalValueType& value, bool present)
{
    if (present)
        limit = PhysicalValue::toDouble(value);
}
}

struct DinExchange::Documents
{
    DinExiDocument exiDinIn;
    DinExiDocument exiDinOut;
};

DinExchange::DinExchange(V2gMessageLink& link, EvccSessionValues& session)
    : link(link), session(session), documents(std::make_unique<Documents>())
{
    documents->exiDinIn.V2G_Message_isUsed = true;
}

DinExchange::~DinExchange() = default;

DinBodyType& DinExchange::newRequest()
{
    DinBodyType& body = documents->exiDinIn.V2G_Message.Body;
    body = DinBodyType();
    documents->exiDinIn.V2G_Message_isUsed = true;
    return body;
}

const DinBodyType& DinExchange::answer() const
{
    return documents->exiDinOut.V2G_Message.Body;
}

ErrorCodeString DinExchange::exchange(bool DinBodyType::*expected)
{
    const ErrorCodeString result = link.exchange(
        [this](uint8_t* buffer, size_t capacity, size_t& position) {
            return DinCodec::encode(documents->exiDinIn, buffer, capacity, &position);
        },
        [this](const uint8_t* buffer, size_t length, size_t& position) {
            return DinCodec::decode(buffer, length, &position, &documents->exiDinOut);
        },
        V2gMessageLink::responseWindowMs, true);
    if (result.errorCode != 0)
        return result;
    if (!documents->exiDinOut.V2G_Message_isUsed || !(answer().*expected))
        return PlcError::failure("Wrong response type received!");
    return ErrorCodeString();
}

ErrorCodeString DinExchange::dinSessionSetup()
{
    ExiBytes<8>& sessionId = documents->exiDinIn.V2G_Message.Header.SessionID;
    sessionId = ExiBytes<8>();
    sessionId.bytesLen = 8;
    DinBodyType& body = newRequest();
    body.SessionSetupReq_isUsed = true;
    std::copy_n(session.macAddr.begin(), 6, body.SessionSetupReq.EVCCID.bytes);
    body.SessionSetupReq.EVCCID.bytesLen = 6;
    ErrorCodeString result = exchange(&DinBodyType::SessionSetupRes_isUsed);
    if (result.errorCode != 0)
        return result;
    const DinCode code = answer().SessionSetupRes.ResponseCode;
    if (code != DinCode::OK && code != DinCode::OK_NewSessionEstablished)
        return dinNotOk();
    // Echoed exactly as the charger gave it, however long.
    sessionId = documents->exiDinOut.V2G_Message.Header.SessionID;
    session.inSession = true;
    return ErrorCodeString();
}

ErrorCodeString DinExchange::dinServiceDiscovery()
{
    DinBodyType& body = newRequest();
    body.ServiceDiscoveryReq_isUsed = true;
    body.ServiceDiscoveryReq.ServiceCategory = DinServiceCategoryType::EVCharging;
    body.ServiceDiscoveryReq.ServiceCategory_isUsed = true;
    ErrorCodeString result = exchange(&DinBodyType::ServiceDiscoveryRes_isUsed);
    if (result.errorCode != 0)
        return result;
    session.serviceID = answer().ServiceDiscoveryRes.ChargeService.ServiceTag.ServiceID;
    if (answer().ServiceDiscoveryRes.ResponseCode != DinCode::OK)
        return dinNotOk();
    return ErrorCodeString();
}

ErrorCodeString DinExchange::dinServicePaymentSelection()
{
    DinBodyType& body = newRequest();
    body.ServicePaymentSelectionReq_isUsed = true;
    DinServicePaymentSelectionReqType& request = body.ServicePaymentSelectionReq;
    request.SelectedPaymentOption = DinPaymentOptionType::ExternalPayment;
    request.SelectedServiceList.SelectedService.arrayLen = 1;
    request.SelectedServiceList.SelectedService.array[0].ServiceID = uint16_t(session.serviceID);
    ErrorCodeString result = exchange(&DinBodyType::ServicePaymentSelectionRes_isUsed);
    if (result.errorCode != 0)
        return result;
    if (answer().ServicePaymentSelectionRes.ResponseCode != DinCode::OK)
        return dinNotOk();
    return ErrorCodeString();
}

ErrorCodeString DinExchange::dinContractAuthentication()
{
    newRequest().ContractAuthenticationReq_isUsed = true;
    ErrorCodeString result = exchange(&DinBodyType::ContractAuthenticationRes_isUsed);
    if (result.errorCode != 0)
        return result;
    const DinContractAuthenticationResType& response = answer().ContractAuthenticationRes;
    if (response.ResponseCode != DinCode::OK)
        return dinNotOk();
    if (response.EVSEProcessing == DinEVSEProcessingType::Ongoing)
        return PlcError::busy("Still processing!");
    return ErrorCodeString();
}

ErrorCodeString DinExchange::dinChargeParameterDiscovery()
{
    DinBodyType& body = newRequest();
    body.ChargeParameterDiscoveryReq_isUsed = true;
    DinChargeParameterDiscoveryReqType& request = body.ChargeParameterDiscoveryReq;
    request.EVRequestedEnergyTransferType = DinEVRequestedEnergyTransferType::DC_extended;
    DinDC_EVChargeParameterType& ev = request.DC_EVChargeParameter;
    ev.DC_EVStatus = dinEvStatus(false, dinFixedSoc);
    ev.EVMaximumCurrentLimit = PhysicalValue::din(session.evMaxCurrent, 0, DinUnitSymbolType::A);
    ev.EVMaximumVoltageLimit = PhysicalValue::din(session.evMaxVoltage, 0, DinUnitSymbolType::V);
    ev.EVMaximumPowerLimit = PhysicalValue::din(session.evMaxPower, 3, DinUnitSymbolType::W);
    ev.EVMaximumPowerLimit_isUsed = true;
    ev.EVEnergyCapacity = PhysicalValue::din(100000, 3, DinUnitSymbolType::Wh);
    ev.EVEnergyCapacity_isUsed = true;
    ev.EVEnergyRequest = PhysicalValue::din(100000, 3, DinUnitSymbolType::Wh);
    ev.EVEnergyRequest_isUsed = true;
    ev.FullSOC = 100;
    ev.FullSOC_isUsed = true;
    ev.BulkSOC = 80;
    ev.BulkSOC_isUsed = true;
    ErrorCodeString result = exchange(&DinBodyType::ChargeParameterDiscoveryRes_isUsed);
    if (result.errorCode != 0)
        return result;
    const DinChargeParameterDiscoveryResType& response = answer().ChargeParameterDiscoveryRes;
    if (response.ResponseCode != DinCode::OK)
        return dinNotOk();
    // The decoder takes only DC charge parameters: they are always there.
    const DinDC_EVSEChargeParameterType& evse = response.DC_EVSEChargeParameter;
    ChargerStatus& charger = session.chgrStatus;
    charger.origMaxLimitVoltage = PhysicalValue::toDouble(evse.EVSEMaximumVoltageLimit);
    charger.origMaxLimitCurrent = PhysicalValue::toDouble(evse.EVSEMaximumCurrentLimit);
    charger.origMaxLimitPower = PhysicalValue::toDouble(evse.EVSEMaximumPowerLimit);
    charger.origMinLimitVoltage = PhysicalValue::toDouble(evse.EVSEMinimumVoltageLimit);
    charger.origMinLimitCurrent = PhysicalValue::toDouble(evse.EVSEMinimumCurrentLimit);
    charger.liveMaxLimitVoltage = charger.origMaxLimitVoltage;
    charger.liveMaxLimitCurrent = charger.origMaxLimitCurrent;
    charger.liveMaxLimitPower = charger.origMaxLimitPower;
    if (response.EVSEProcessing == DinEVSEProcessingType::Ongoing)
        return PlcError::busy("Still processing!");
    return ErrorCodeString();
}

ErrorCodeString DinExchange::dinCableCheck()
{
    DinBodyType& body = newRequest();
    body.CableCheckReq_isUsed = true;
    body.CableCheckReq.DC_EVStatus = dinEvStatus(true, dinFixedSoc);
    ErrorCodeString result = exchange(&DinBodyType::CableCheckRes_isUsed);
    if (result.errorCode != 0)
        return result;
    const DinCableCheckResType& response = answer().CableCheckRes;
    if (response.ResponseCode != DinCode::OK)
        return dinNotOk();
    if (response.EVSEProcessing != DinEVSEProcessingType::Finished)
        return PlcError::busy("EVSE is still processing cable check");
    return dinStatusCheck(response.DC_EVSEStatus);
}

ErrorCodeString DinExchange::dinPreCharge(double voltage, double current)
{
    DinBodyType& body = newRequest();
    body.PreChargeReq_isUsed = true;
    DinPreChargeReqType& request = body.PreChargeReq;
    request.EVTargetVoltage = PhysicalValue::din(voltage, 0, DinUnitSymbolType::V);
    request.EVTargetCurrent = PhysicalValue::din(current, 0, DinUnitSymbolType::A);
    request.DC_EVStatus = dinEvStatus(true, dinFixedSoc);
    ErrorCodeString result = exchange(&DinBodyType::PreChargeRes_isUsed);
    if (result.errorCode != 0)
        return result;
    const DinPreChargeResType& response = answer().PreChargeRes;
    if (response.ResponseCode != DinCode::OK)
        return dinNotOk();
    if (!response.DC_EVSEStatus.EVSEIsolationStatus_isUsed
        || response.DC_EVSEStatus.EVSEIsolationStatus != DinIsolationLevelType::Valid)
        return PlcError::busy("EVSE isolation status is not valid!");
    result = dinStatusCheck(response.DC_EVSEStatus);
    if (result.errorCode != 0)
        return result;
    if (PhysicalValue::toDouble(response.EVSEPresentVoltage) < double(request.EVTargetVoltage.Value) - 20)
        return PlcError::busy("EVSE is still adjusting voltage!");
    return ErrorCodeString();
}

ErrorCodeString DinExchange::dinPowerDelivery(bool start)
{
    DinBodyType& body = newRequest();
    body.PowerDeliveryReq_isUsed = true;
    DinPowerDeliveryReqType& request = body.PowerDeliveryReq;
    request.ReadyToChargeState = start;
    request.DC_EVPowerDeliveryParameter_isUsed = true;
    DinDC_EVPowerDeliveryParameterType& ev = request.DC_EVPowerDeliveryParameter;
    ev.DC_EVStatus = dinEvStatus(true, start ? dinFixedSoc : dinFinishedSoc);
    ev.BulkChargingComplete = !start;
    ev.BulkChargingComplete_isUsed = true;
    ev.ChargingComplete = !start;
    ErrorCodeString result = exchange(&DinBodyType::PowerDeliveryRes_isUsed);
    if (result.errorCode != 0)
        return result;
    const DinPowerDeliveryResType& response = answer().PowerDeliveryRes;
    const DinStatus status = response.DC_EVSEStatus.EVSEStatusCode;
    if (!start) {
        if (response.ResponseCode == DinCode::FAILED)
            return PlcError::busy("EVSE is trying to shut down!");
        if (response.ResponseCode != DinCode::OK)
            return dinNotOk();
        if (status == DinStatus::EVSE_Ready || status == DinStatus::EVSE_Shutdown)
            return ErrorCodeString();
        return PlcError::busy("EVSE is shutting down!");
    }
    if (response.ResponseCode != DinCode::OK)
        return dinNotOk();
    result = dinStatusCheck(response.DC_EVSEStatus);
    if (result.errorCode != 0)
        return result;
    if (status == DinStatus::EVSE_NotReady)
        return PlcError::busy("EVSE is not yet ready!");
    if (status == DinStatus::EVSE_IsolationMonitoringActive)
        return PlcError::busy("EVSE is still in isolation monitoring state!");
    return ErrorCodeString();
}

ErrorCodeString DinExchange::dinCurrentDemand(double voltage, double current)
{
    DinBodyType& body = newRequest();
    body.CurrentDemandReq_isUsed = true;
    DinCurrentDemandReqType& request = body.CurrentDemandReq;
    request.DC_EVStatus = dinEvStatus(true, session.battPercent);
    request.EVTargetCurrent = PhysicalValue::din(current, 0, DinUnitSymbolType::A);
    request.EVTargetVoltage = PhysicalValue::din(voltage, 0, DinUnitSymbolType::V);
    request.EVMaximumVoltageLimit = PhysicalValue::din(session.evMaxVoltage, 0, DinUnitSymbolType::V);
    request.EVMaximumVoltageLimit_isUsed = true;
    request.EVMaximumCurrentLimit = PhysicalValue::din(session.evMaxCurrent, 0, DinUnitSymbolType::A);
    request.EVMaximumCurrentLimit_isUsed = true;
    request.EVMaximumPowerLimit = PhysicalValue::din(session.evMaxPower, 3, DinUnitSymbolType::W);
    request.EVMaximumPowerLimit_isUsed = true;
    request.ChargingComplete = false;
    ErrorCodeString result = exchange(&DinBodyType::CurrentDemandRes_isUsed);
    if (result.errorCode != 0)
        return result;
    const DinCurrentDemandResType& response = answer().CurrentDemandRes;
    ChargerStatus& charger = session.chgrStatus;
    takeDinLimit(charger.liveMaxLimitVoltage, response.EVSEMaximumVoltageLimit, response.EVSEMaximumVoltageLimit_isUsed);
    takeDinLimit(charger.liveMaxLimitCurrent, response.EVSEMaximumCurrentLimit, response.EVSEMaximumCurrentLimit_isUsed);
    takeDinLimit(charger.liveMaxLimitPower, response.EVSEMaximumPowerLimit, response.EVSEMaximumPowerLimit_isUsed);
    if (response.ResponseCode != DinCode::OK)
        return dinNotOk();
    return dinStatusCheck(response.DC_EVSEStatus);
}

ErrorCodeString DinExchange::dinWeldingDetection()
{
    DinBodyType& body = newRequest();
    body.WeldingDetectionReq_isUsed = true;
    body.WeldingDetectionReq.DC_EVStatus = dinEvStatus(true, dinFinishedSoc);
    ErrorCodeString result = exchange(&DinBodyType::WeldingDetectionRes_isUsed);
    if (result.errorCode != 0)
        return result;
    if (answer().WeldingDetectionRes.ResponseCode != DinCode::OK)
        return PlcError::busy("Waiting for welding detection to finish!");
    return ErrorCodeString();
}

ErrorCodeString DinExchange::dinSessionStop()
{
    newRequest().SessionStopReq_isUsed = true;
    ErrorCodeString result = exchange(&DinBodyType::SessionStopRes_isUsed);
    if (result.errorCode != 0)
        return result;
    if (answer().SessionStopRes.ResponseCode != DinCode::OK)
        return dinNotOk();
    session.inSession = false;
    return ErrorCodeString();
}
