/*
 * Models a DIN 70121 message as a tree of plain structs: a document holds one V2G message, which
 * pairs a header with a body, and the body has a slot for each supported request and response.
 * DinCodec::encode reads such a tree and DinCodec::decode fills one. Presence is carried by flags
 * beside the values, so a reader goes from the document's flag to the body's message flag and then
 * to the flags of optional elements before using what they guard. Enumerations come with a literal
 * count that has to stay in step with their enumerators.
 */
#pragma once

#include "drivers/exi/ExiFixedTypes.h"

#include <cstdint>

// The DIN 70121 message documents the vehicle side sends and receives, fixed
// in size. Type, field and literal names are the schema's; an optional
// element has an _isUsed flag, a repeated one is an ExiArray whose capacity
// bounds what a decoder takes.

enum class DinResponseCodeType : uint8_t {
    // Order is part of the wire format: EXI sends an enumeration as the literal's index, so
    // inserting or sorting entries would change what the charger reads. The four OK variants hold
    // 0 to 3 and FAILED is 4, so comparing with OK alone misses the other three successes.
    OK, OK_NewSessionEstablished, OK_OldSessionJoined, OK_CertificateExpiresSoon, FAILED, FAILED_SequenceError,
    FAILED_ServiceIDInvalid, FAILED_UnknownSession, FAILED_ServiceSelectionInvalid, FAILED_PaymentSelectionInvalid,
    FAILED_CertificateExpired, FAILED_SignatureError, FAILED_NoCertificateAvailable, FAILED_CertChainError,
    FAILED_ChallengeInvalid, FAILED_ContractCanceled, FAILED_WrongChargeParameter, FAILED_PowerDeliveryNotApplied,
    FAILED_TariffSelectionInvalid, FAILED_ChargingProfileInvalid, FAILED_EVSEPresentVoltageToLow,
    FAILED_MeteringSignatureNotValid, FAILED_WrongEnergyTransferType,
};
// Must equal the number of enumerators above; nothing ties the two together at compile time. In
// bit-packed EXI, 23 literals take 5 bits, so the patterns 23 to 31 can arrive but name no
// literal.
constexpr unsigned dinResponseCodeLiterals = 23;

// Index 8 is "W/s".
enum class DinUnitSymbolType : uint8_t { h, m, s, A, Ah, V, VA, W, W_s, Wh };
// Ten literals need 4 bits, which leaves 10 to 15 without a unit.
constexpr unsigned dinUnitSymbolLiterals = 10;

enum class DinEVSEProcessingType : uint8_t { Finished, Ongoing };
constexpr unsigned dinEVSEProcessingLiterals = 2;

enum class DinIsolationLevelType : uint8_t { Invalid, Valid, Warning, Fault };
// Four literals fill 2 bits exactly, so no received pattern falls outside this enumeration.
constexpr unsigned dinIsolationLevelLiterals = 4;

enum class DinDC_EVSEStatusCodeType : uint8_t {
    // The digit in a reserved name is not its index: Reserved_8 has the value 7 and Reserved_C has
    // 11.
    EVSE_NotReady, EVSE_Ready, EVSE_Shutdown, EVSE_UtilityInterruptEvent, EVSE_IsolationMonitoringActive,
    EVSE_EmergencyShutdown, EVSE_Malfunction, Reserved_8, Reserved_9, Reserved_A, Reserved_B, Reserved_C,
};
constexpr unsigned dinDC_EVSEStatusCodeLiterals = 12;

enum class DinDC_EVErrorCodeType : uint8_t {
    NO_ERROR, FAILED_RESSTemperatureInhibit, FAILED_EVShiftPosition, FAILED_ChargerConnectorLockFault,
    // The reserved names sit in the middle, at 7 to 9, so FAILED_ChargingSystemIncompatibility is
    // 10 and NoData is 11. Dropping them as unused would shift both.
    FAILED_EVRESSMalfunction, FAILED_ChargingCurrentdifferential, FAILED_ChargingVoltageOutOfRange, Reserved_A,
    Reserved_B, Reserved_C, FAILED_ChargingSystemIncompatibility, NoData,
};
constexpr unsigned dinDC_EVErrorCodeLiterals = 12;

enum class DinEVSENotificationType : uint8_t { None, StopCharging, ReNegotiation };
constexpr unsigned dinEVSENotificationLiterals = 3;

enum class DinPaymentOptionType : uint8_t { Contract, ExternalPayment };
constexpr unsigned dinPaymentOptionLiterals = 2;

enum class DinServiceCategoryType : uint8_t { EVCharging, Internet, ContractCertificate, OtherCustom };
constexpr unsigned dinServiceCategoryLiterals = 4;

// What the vehicle requests, numbered separately from what the charger supports in
// DinEVSESupportedEnergyTransferType. The two agree from 0 to 4 and then part: 5 is DC_unique here
// and DC_dual there. Compare them through a mapping by literal, not by casting one to the other.
enum class DinEVRequestedEnergyTransferType : uint8_t {
    AC_single_phase_core, AC_three_phase_core, DC_core, DC_extended, DC_combo_core, DC_unique,
};
constexpr unsigned dinEVRequestedEnergyTransferLiterals = 6;

enum class DinEVSESupportedEnergyTransferType : uint8_t {
    AC_single_phase_core, AC_three_phase_core, DC_core, DC_extended, DC_combo_core, DC_dual, AC_core1p_DC_extended,
    AC_single_DC_core, AC_single_phase_three_phase_core_DC_extended, AC_core3p_DC_extended,
};
// Ten literals travel in 4 bits, while the six of the request enumeration travel in 3, so the two
// counts can't be swapped.
constexpr unsigned dinEVSESupportedEnergyTransferLiterals = 10;

enum class DinFaultCodeType : uint8_t { ParsingError, NoTLSRootCertificatAvailable, UnknownError };
constexpr unsigned dinFaultCodeLiterals = 3;

enum class DinCostKindType : uint8_t { relativePricePercentage, RenewableGenerationPercentage, CarbonDioxideEmission };
constexpr unsigned dinCostKindLiterals = 3;

// Strings without a length in the schema (IDREF, genChallengeType) get this many characters.
constexpr size_t dinOpenStringCapacity = 64;

// A decimal number in integers: the quantity is Value times ten to the power Multiplier. 400.5 V
// is Value 4005 with Multiplier -1. Value ends at 32767, so 50000 W needs a positive exponent,
// such as 5000 with Multiplier 1. Two quantities can be equal with different fields, so scale them
// before comparing.
struct DinPhysicalValueType
{
    int8_t Multiplier = 0;
    DinUnitSymbolType Unit = DinUnitSymbolType::h;
    // When false, Unit still reads as h, its default, which says nothing about the quantity.
    bool Unit_isUsed = false;
    int16_t Value = 0;
};

struct DinNotificationType
{
    DinFaultCodeType FaultCode = DinFaultCodeType::ParsingError;
    ExiString<64> FaultMsg;
    bool FaultMsg_isUsed = false;
};

// A signature in the header is refused by the decoder (the session runs
// without one).
struct DinMessageHeaderType
{
    ExiBytes<8> SessionID;
    DinNotificationType Notification;
    // FaultCode defaults to ParsingError, so without this flag an absent notification would look
    // like a reported fault.
    bool Notification_isUsed = false;
};

// Vehicle state that recurs in the requests from charge parameter discovery to welding detection;
// in power delivery it sits inside the optional DC parameter.
struct DinDC_EVStatusType
{
    bool EVReady = false;
    bool EVCabinConditioning = false;
    bool EVCabinConditioning_isUsed = false;
    bool EVRESSConditioning = false;
    bool EVRESSConditioning_isUsed = false;
    DinDC_EVErrorCodeType EVErrorCode = DinDC_EVErrorCodeType::NO_ERROR;
    // State of charge in percent. It has no flag, so a value left unset goes out as an empty
    // battery.
    int8_t EVRESSSOC = 0;
};

// Charger state shared by the DC responses. The default is the cautious one, EVSE_NotReady,
// although the ResponseCode next to it defaults to OK.
struct DinDC_EVSEStatusType
{
    DinIsolationLevelType EVSEIsolationStatus = DinIsolationLevelType::Invalid;
    // Tells a charger that reported Invalid from one that reported no isolation status, since both
    // read as Invalid in the field above.
    bool EVSEIsolationStatus_isUsed = false;
    DinDC_EVSEStatusCodeType EVSEStatusCode = DinDC_EVSEStatusCodeType::EVSE_NotReady;
    uint32_t NotificationMaxDelay = 0;
    DinEVSENotificationType EVSENotification = DinEVSENotificationType::None;
};

struct DinSessionSetupReqType
{
    ExiBytes<8> EVCCID;
};

struct DinSessionSetupResType
{
    // OK is also what an unused response holds, here and in the other responses, so the code means
    // something only once the message's flag in DinBodyType is set.
    DinResponseCodeType ResponseCode = DinResponseCodeType::OK;
    ExiBytes<32> EVSEID;
    int64_t DateTimeNow = 0;
    // Separates a missing time from a real time of 0.
    bool DateTimeNow_isUsed = false;
};

struct DinServiceDiscoveryReqType
{
    ExiString<32> ServiceScope;
    bool ServiceScope_isUsed = false;
    DinServiceCategoryType ServiceCategory = DinServiceCategoryType::EVCharging;
    bool ServiceCategory_isUsed = false;
};

struct DinServiceTagType
{
    uint16_t ServiceID = 0;
    ExiString<32> ServiceName;
    bool ServiceName_isUsed = false;
    DinServiceCategoryType ServiceCategory = DinServiceCategoryType::EVCharging;
    ExiString<32> ServiceScope;
    bool ServiceScope_isUsed = false;
};

struct DinServiceType
{
    DinServiceTagType ServiceTag;
    bool FreeService = false;
};

struct DinServiceChargeType
{
    DinServiceTagType ServiceTag;
    bool FreeService = false;
    DinEVSESupportedEnergyTransferType EnergyTransferType = DinEVSESupportedEnergyTransferType::DC_extended;
};

struct DinServiceTagListType
{
    // Room for eight further services; the charging service is not among them, as it has its own
    // ChargeService field in the response.
    ExiArray<DinServiceType, 8> Service;
};

struct DinPaymentOptionsType
{
    ExiArray<DinPaymentOptionType, 5> PaymentOption;
};

struct DinServiceDiscoveryResType
{
    DinResponseCodeType ResponseCode = DinResponseCodeType::OK;
    DinPaymentOptionsType PaymentOptions;
    DinServiceChargeType ChargeService;
    DinServiceTagListType ServiceList;
    bool ServiceList_isUsed = false;
};

struct DinSelectedServiceType
{
    uint16_t ServiceID = 0;
    int16_t ParameterSetID = 0;
    bool ParameterSetID_isUsed = false;
};

struct DinSelectedServiceListType
{
    ExiArray<DinSelectedServiceType, 16> SelectedService;
};

struct DinServicePaymentSelectionReqType
{
    // The default is literal 1, not 0. Clearing the struct bytewise instead of value-initialising
    // it would select Contract.
    DinPaymentOptionType SelectedPaymentOption = DinPaymentOptionType::ExternalPayment;
    DinSelectedServiceListType SelectedServiceList;
};

struct DinServicePaymentSelectionResType
{
    DinResponseCodeType ResponseCode = DinResponseCodeType::OK;
};

struct DinContractAuthenticationReqType
{
    ExiString<dinOpenStringCapacity> Id;
    bool Id_isUsed = false;
    ExiString<dinOpenStringCapacity> GenChallenge;
    bool GenChallenge_isUsed = false;
};

struct DinContractAuthenticationResType
{
    DinResponseCodeType ResponseCode = DinResponseCodeType::OK;
    // Finished is the default, so a response built by hand reads as completed unless Ongoing is
    // set.
    DinEVSEProcessingType EVSEProcessing = DinEVSEProcessingType::Finished;
};

struct DinDC_EVChargeParameterType
{
    DinDC_EVStatusType DC_EVStatus;
    DinPhysicalValueType EVMaximumCurrentLimit;
    DinPhysicalValueType EVMaximumPowerLimit;
    bool EVMaximumPowerLimit_isUsed = false;
    DinPhysicalValueType EVMaximumVoltageLimit;
    DinPhysicalValueType EVEnergyCapacity;
    bool EVEnergyCapacity_isUsed = false;
    DinPhysicalValueType EVEnergyRequest;
    bool EVEnergyRequest_isUsed = false;
    int8_t FullSOC = 0;
    bool FullSOC_isUsed = false;
    int8_t BulkSOC = 0;
    bool BulkSOC_isUsed = false;
};

// The vehicle side charges DC: an AC charge parameter is refused by the decoder.
struct DinChargeParameterDiscoveryReqType
{
    DinEVRequestedEnergyTransferType EVRequestedEnergyTransferType = DinEVRequestedEnergyTransferType::DC_extended;
    DinDC_EVChargeParameterType DC_EVChargeParameter;
};

struct DinRelativeTimeIntervalType
{
    uint32_t start = 0;
    uint32_t duration = 0;
    // Keeps an interval with no stated duration apart from one whose duration is 0.
    bool duration_isUsed = false;
};

struct DinPMaxScheduleEntryType
{
    DinRelativeTimeIntervalType RelativeTimeInterval;
    // A bare 16-bit number without the multiplier of DinPhysicalValueType, so the highest power it
    // can express is 32767 W.
    int16_t PMax = 0;
};

struct DinPMaxScheduleType
{
    int16_t PMaxScheduleID = 0;
    ExiArray<DinPMaxScheduleEntryType, 5> PMaxScheduleEntry;
};

struct DinCostType
{
    DinCostKindType costKind = DinCostKindType::relativePricePercentage;
    uint32_t amount = 0;
    int8_t amountMultiplier = 0;
    // When false, amount stands unscaled; otherwise it is scaled by ten to the power
    // amountMultiplier.
    bool amountMultiplier_isUsed = false;
};

struct DinConsumptionCostType
{
    uint32_t startValue = 0;
    ExiArray<DinCostType, 3> Cost;
};

struct DinSalesTariffEntryType
{
    DinRelativeTimeIntervalType RelativeTimeInterval;
    uint8_t EPriceLevel = 0;
    ExiArray<DinConsumptionCostType, 3> ConsumptionCost;
};

struct DinSalesTariffType
{
    ExiString<dinOpenStringCapacity> Id;
    int16_t SalesTariffID = 0;
    ExiString<32> SalesTariffDescription;
    bool SalesTariffDescription_isUsed = false;
    uint8_t NumEPriceLevels = 0;
    ExiArray<DinSalesTariffEntryType, 5> SalesTariffEntry;
};

struct DinSAScheduleTupleType
{
    // The identifier by which DinChargingProfileType::SAScheduleTupleID refers to this schedule.
    // It is a value from the charger, not an index into the list.
    int16_t SAScheduleTupleID = 0;
    DinPMaxScheduleType PMaxSchedule;
    DinSalesTariffType SalesTariff;
    bool SalesTariff_isUsed = false;
};

struct DinSAScheduleListType
{
    // The capacities multiply: five tuples with five tariff entries, three consumption blocks and
    // three costs make room for 225 DinCostType, held whether used or not. Raising one capacity on
    // this path grows the whole document, which matters if it lives on a small stack.
    ExiArray<DinSAScheduleTupleType, 5> SAScheduleTuple;
};

struct DinDC_EVSEChargeParameterType
{
    DinDC_EVSEStatusType DC_EVSEStatus;
    DinPhysicalValueType EVSEMaximumCurrentLimit;
    DinPhysicalValueType EVSEMaximumPowerLimit;
    bool EVSEMaximumPowerLimit_isUsed = false;
    DinPhysicalValueType EVSEMaximumVoltageLimit;
    DinPhysicalValueType EVSEMinimumCurrentLimit;
    DinPhysicalValueType EVSEMinimumVoltageLimit;
    DinPhysicalValueType EVSECurrentRegulationTolerance;
    bool EVSECurrentRegulationTolerance_isUsed = false;
    DinPhysicalValueType EVSEPeakCurrentRipple;
    DinPhysicalValueType EVSEEnergyToBeDelivered;
    bool EVSEEnergyToBeDelivered_isUsed = false;
};

// Schedules come as an SAScheduleList and charge parameters as DC ones; the
// decoder refuses the others.
struct DinChargeParameterDiscoveryResType
{
    DinResponseCodeType ResponseCode = DinResponseCodeType::OK;
    DinEVSEProcessingType EVSEProcessing = DinEVSEProcessingType::Finished;
    DinSAScheduleListType SAScheduleList;
    DinDC_EVSEChargeParameterType DC_EVSEChargeParameter;
};

struct DinProfileEntryType
{
    uint32_t ChargingProfileEntryStart = 0;
    // Limited to 32767 like PMax, and likewise without an exponent.
    int16_t ChargingProfileEntryMaxPower = 0;
};

struct DinChargingProfileType
{
    int16_t SAScheduleTupleID = 0;
    ExiArray<DinProfileEntryType, 24> ProfileEntry;
};

struct DinDC_EVPowerDeliveryParameterType
{
    DinDC_EVStatusType DC_EVStatus;
    bool BulkChargingComplete = false;
    bool BulkChargingComplete_isUsed = false;
    bool ChargingComplete = false;
};

struct DinPowerDeliveryReqType
{
    bool ReadyToChargeState = false;
    DinChargingProfileType ChargingProfile;
    // A profile is optional, so SAScheduleTupleID 0 means a chosen schedule only when this is
    // true.
    bool ChargingProfile_isUsed = false;
    DinDC_EVPowerDeliveryParameterType DC_EVPowerDeliveryParameter;
    bool DC_EVPowerDeliveryParameter_isUsed = false;
};

// The status comes as a DC one; the decoder refuses an AC status.
struct DinPowerDeliveryResType
{
    DinResponseCodeType ResponseCode = DinResponseCodeType::OK;
    DinDC_EVSEStatusType DC_EVSEStatus;
};

struct DinCableCheckReqType
{
    DinDC_EVStatusType DC_EVStatus;
};

struct DinCableCheckResType
{
    DinResponseCodeType ResponseCode = DinResponseCodeType::OK;
    DinDC_EVSEStatusType DC_EVSEStatus;
    DinEVSEProcessingType EVSEProcessing = DinEVSEProcessingType::Finished;
};

struct DinPreChargeReqType
{
    DinDC_EVStatusType DC_EVStatus;
    // Voltage comes before current here, but DinCurrentDemandReqType has current near its start
    // and voltage last. Both are DinPhysicalValueType, so a positional initialiser in the wrong
    // order still compiles; assign by field name.
    DinPhysicalValueType EVTargetVoltage;
    DinPhysicalValueType EVTargetCurrent;
};

struct DinPreChargeResType
{
    DinResponseCodeType ResponseCode = DinResponseCodeType::OK;
    DinDC_EVSEStatusType DC_EVSEStatus;
    DinPhysicalValueType EVSEPresentVoltage;
};

struct DinCurrentDemandReqType
{
    DinDC_EVStatusType DC_EVStatus;
    DinPhysicalValueType EVTargetCurrent;
    DinPhysicalValueType EVMaximumVoltageLimit;
    bool EVMaximumVoltageLimit_isUsed = false;
    DinPhysicalValueType EVMaximumCurrentLimit;
    bool EVMaximumCurrentLimit_isUsed = false;
    DinPhysicalValueType EVMaximumPowerLimit;
    bool EVMaximumPowerLimit_isUsed = false;
    bool BulkChargingComplete = false;
    bool BulkChargingComplete_isUsed = false;
    // Unlike BulkChargingComplete this has no flag: false is a statement that charging goes on,
    // not an absent element.
    bool ChargingComplete = false;
    DinPhysicalValueType RemainingTimeToFullSoC;
    bool RemainingTimeToFullSoC_isUsed = false;
    DinPhysicalValueType RemainingTimeToBulkSoC;
    bool RemainingTimeToBulkSoC_isUsed = false;
    DinPhysicalValueType EVTargetVoltage;
};

struct DinCurrentDemandResType
{
    DinResponseCodeType ResponseCode = DinResponseCodeType::OK;
    DinDC_EVSEStatusType DC_EVSEStatus;
    DinPhysicalValueType EVSEPresentVoltage;
    DinPhysicalValueType EVSEPresentCurrent;
    bool EVSECurrentLimitAchieved = false;
    bool EVSEVoltageLimitAchieved = false;
    bool EVSEPowerLimitAchieved = false;
    DinPhysicalValueType EVSEMaximumVoltageLimit;
    // The three limits below are optional one by one; an unused one reads as 0, which must not be
    // taken for a limit of zero.
    bool EVSEMaximumVoltageLimit_isUsed = false;
    DinPhysicalValueType EVSEMaximumCurrentLimit;
    bool EVSEMaximumCurrentLimit_isUsed = false;
    DinPhysicalValueType EVSEMaximumPowerLimit;
    bool EVSEMaximumPowerLimit_isUsed = false;
};

struct DinWeldingDetectionReqType
{
    DinDC_EVStatusType DC_EVStatus;
};

struct DinWeldingDetectionResType
{
    DinResponseCodeType ResponseCode = DinResponseCodeType::OK;
    DinDC_EVSEStatusType DC_EVSEStatus;
    DinPhysicalValueType EVSEPresentVoltage;
};

// The message has no content of its own, so SessionStopReq_isUsed in the body is all that tells it
// was sent.
struct DinSessionStopReqType
{
};

struct DinSessionStopResType
{
    DinResponseCodeType ResponseCode = DinResponseCodeType::OK;
};

// At most one message is used; none is an empty body.
struct DinBodyType
{
    // The messages lie side by side rather than in a union, and setting one flag leaves the others
    // as they were. When a document is reused for another message, clear the previous flag or
    // start from a fresh document, or two messages will be marked as used.
    DinSessionSetupReqType SessionSetupReq;
    bool SessionSetupReq_isUsed = false;
    DinSessionSetupResType SessionSetupRes;
    bool SessionSetupRes_isUsed = false;
    DinServiceDiscoveryReqType ServiceDiscoveryReq;
    bool ServiceDiscoveryReq_isUsed = false;
    DinServiceDiscoveryResType ServiceDiscoveryRes;
    bool ServiceDiscoveryRes_isUsed = false;
    DinServicePaymentSelectionReqType ServicePaymentSelectionReq;
    bool ServicePaymentSelectionReq_isUsed = false;
    DinServicePaymentSelectionResType ServicePaymentSelectionRes;
    bool ServicePaymentSelectionRes_isUsed = false;
    DinContractAuthenticationReqType ContractAuthenticationReq;
    bool ContractAuthenticationReq_isUsed = false;
    DinContractAuthenticationResType ContractAuthenticationRes;
    bool ContractAuthenticationRes_isUsed = false;
    DinChargeParameterDiscoveryReqType ChargeParameterDiscoveryReq;
    bool ChargeParameterDiscoveryReq_isUsed = false;
    DinChargeParameterDiscoveryResType ChargeParameterDiscoveryRes;
    bool ChargeParameterDiscoveryRes_isUsed = false;
    DinCableCheckReqType CableCheckReq;
    bool CableCheckReq_isUsed = false;
    DinCableCheckResType CableCheckRes;
    bool CableCheckRes_isUsed = false;
    DinPreChargeReqType PreChargeReq;
    bool PreChargeReq_isUsed = false;
    DinPreChargeResType PreChargeRes;
    bool PreChargeRes_isUsed = false;
    DinPowerDeliveryReqType PowerDeliveryReq;
    bool PowerDeliveryReq_isUsed = false;
    DinPowerDeliveryResType PowerDeliveryRes;
    bool PowerDeliveryRes_isUsed = false;
    DinCurrentDemandReqType CurrentDemandReq;
    bool CurrentDemandReq_isUsed = false;
    DinCurrentDemandResType CurrentDemandRes;
    bool CurrentDemandRes_isUsed = false;
    DinWeldingDetectionReqType WeldingDetectionReq;
    bool WeldingDetectionReq_isUsed = false;
    DinWeldingDetectionResType WeldingDetectionRes;
    bool WeldingDetectionRes_isUsed = false;
    DinSessionStopReqType SessionStopReq;
    bool SessionStopReq_isUsed = false;
    DinSessionStopResType SessionStopRes;
    bool SessionStopRes_isUsed = false;
};

struct DinV2G_MessageType
{
    // Header and body have no flags, as both belong to any message; only the document's flag
    // covers them.
    DinMessageHeaderType Header;
    DinBodyType Body;
};

struct DinExiDocument
{
    DinV2G_MessageType V2G_Message;
    // The outermost flag, to be set before encoding and checked after decoding, ahead of anything
    // in V2G_Message.
    bool V2G_Message_isUsed = false;
};
